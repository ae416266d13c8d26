#pragma once
// The modal window of one user: the details panel on its page "Details" and "OK", which saves login and password.
// Every save tests the right the window was opened with again; closing with a changed login or a typed password
// asks whether to save.

#include "forms/EditDialog.h"

#include <memory>

class bapiBenutzerRechteDetails;
class clsUSERItem;
class QPushButton;

class fBenutzerRechteDetails : public forms::EditDialog
{
    Q_OBJECT
public:
    explicit fBenutzerRechteDetails(QWidget *parent = nullptr);

    std::shared_ptr<clsUSERItem> ParentObj() const;
    void setParentObj(const std::shared_ptr<clsUSERItem> &user);
    // Login and password of a saved user are locked by read-only; a new user's follow the value.
    void setReadOnly(bool value) override;
    // The right needed to change the user here: "Benutzer anlegen" for a user just created, else "Benutzer
    // bearbeiten" (the default).
    qint16 GuardRight() const;
    void setGuardRight(qint16 value);

    bapiBenutzerRechteDetails *Panel() const { return m_panel; }
    QPushButton *cmdSpeichern() const { return m_cmdSpeichern; }

private:
    bapiBenutzerRechteDetails *m_panel;
    QPushButton *m_cmdSpeichern;
};
