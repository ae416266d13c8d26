#pragma once
// The logged-in user's own options, kept in his row of USER: where the cursor goes when a text field gets the
// focus, and the commercial comma for amounts in the accounting screens. Only "Speichern" writes the row; values
// are taken from the controls into the user only then, so closing without saving leaves the user untouched.

#include "forms/Binder.h"
#include "forms/EditDialog.h"

class basisCheckbox;
class clsUSERItem;
class QPushButton;
class QRadioButton;

class fMeineEinstellungen : public forms::EditDialog
{
    Q_OBJECT
public:
    explicit fMeineEinstellungen(QWidget *parent = nullptr);

    std::shared_ptr<clsUSERItem> ParentObj() const;
    // An item fills the controls, nullptr empties them.
    void setParentObj(const std::shared_ptr<clsUSERItem> &user);

    QRadioButton *optLinks() const { return m_optLinks; }
    QRadioButton *optRechts() const { return m_optRechts; }
    QRadioButton *optMarkiert() const { return m_optMarkiert; }
    basisCheckbox *chkKomma() const { return m_chkKomma; }
    QPushButton *cmdSpeichern() const { return m_cmdSpeichern; }
    QPushButton *cmdAbbrechen() const { return m_cmdAbbrechen; }

private:
    forms::Binder m_binder;
    QRadioButton *m_optLinks;
    QRadioButton *m_optRechts;
    QRadioButton *m_optMarkiert;
    basisCheckbox *m_chkKomma;
    QPushButton *m_cmdSpeichern;
    QPushButton *m_cmdAbbrechen;
};
