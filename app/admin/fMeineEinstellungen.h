#pragma once
// The logged-in user's own options, kept in his row of USER: where the cursor goes when a text field gets the
// focus, and the commercial comma for amounts in the accounting screens. Only "Speichern" writes the row; values
// are taken from the controls into the user only then, so closing without saving leaves the user untouched.

#include <memory>
#include <QDialog>

class basisCheckbox;
class clsUSERItem;
class QButtonGroup;
class QPushButton;
class QRadioButton;
class QTabWidget;

class fMeineEinstellungen : public QDialog
{
    Q_OBJECT
public:
    explicit fMeineEinstellungen(QWidget *parent = nullptr);

    std::shared_ptr<clsUSERItem> ParentObj() const { return m_user; }
    // An item fills the controls, nullptr empties them.
    void setParentObj(const std::shared_ptr<clsUSERItem> &user);

    // True exactly when the commercial comma was changed; the cursor option takes no part.
    bool IsDirty() const;
    void GoToField(const QString &field);
    // True when the last save or close was stopped (validation message, cancelled question, failed save).
    bool Cancel() const { return m_cancel; }

    QRadioButton *optLinks() const { return m_optLinks; }
    QRadioButton *optRechts() const { return m_optRechts; }
    QRadioButton *optMarkiert() const { return m_optMarkiert; }
    basisCheckbox *chkKomma() const { return m_chkKomma; }
    QPushButton *cmdSpeichern() const { return m_cmdSpeichern; }
    QPushButton *cmdAbbrechen() const { return m_cmdAbbrechen; }

    void XX_Speichern();
    void XX_Schliessen();

private:
    void XX_DataToForm();
    void XX_ClearForm();
    void XX_DataToBapi();
    void XX_Abbrechen();
    // False when the dialog must stay open.
    bool save();
    void selectOption(QRadioButton *option);
    void reportError(const QString &description, const QString &routine);

    std::shared_ptr<clsUSERItem> m_user;
    QTabWidget *m_tab;
    QButtonGroup *m_cursorGroup;
    QRadioButton *m_optLinks;
    QRadioButton *m_optRechts;
    QRadioButton *m_optMarkiert;
    basisCheckbox *m_chkKomma;
    QPushButton *m_cmdSpeichern;
    QPushButton *m_cmdAbbrechen;
    bool m_cancel = false;
};
