#pragma once
// The modal window of one user: the details panel on its page "Details" and "OK", which saves login and password.
// Every save tests the right the window was opened with again; closing with a changed login or a typed password
// asks whether to save.

#include <memory>
#include <QDialog>

class bapiBenutzerRechteDetails;
class clsUSERItem;
class QPushButton;
class QTabWidget;

class fBenutzerRechteDetails : public QDialog
{
    Q_OBJECT
public:
    explicit fBenutzerRechteDetails(QWidget *parent = nullptr);

    std::shared_ptr<clsUSERItem> ParentObj() const;
    void setParentObj(const std::shared_ptr<clsUSERItem> &user);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value);
    // The right needed to change the user here: "Benutzer anlegen" for a user just created, else "Benutzer
    // bearbeiten" (the default).
    qint16 GuardRight() const;
    void setGuardRight(qint16 value);
    bool IsDirty() const;
    void GoToField(const QString &field);
    void Apply() {}
    void DoPrint() {}
    // True when the last close was cancelled or the last save stopped at a validation message.
    bool Cancel() const { return m_cancel; }

    bapiBenutzerRechteDetails *Panel() const { return m_panel; }
    QPushButton *cmdSpeichern() const { return m_cmdSpeichern; }

    // "OK": saves and hides the window unless a validation message stopped it.
    void XX_Speichern();

    void reject() override;

private:
    // Saves the panel into the user; false when the save must not close the window.
    bool save();
    // The question on closing with unsaved changes; false when the window stays open.
    bool XX_Schliessen();

    bapiBenutzerRechteDetails *m_panel;
    QTabWidget *m_tab;
    QPushButton *m_cmdSpeichern;
    bool m_readOnly = false;
    bool m_cancel = false;
};
