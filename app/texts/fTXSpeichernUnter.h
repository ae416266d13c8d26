#pragma once
// "Speichern unter": shown before the editor stores a letter or template. The caller sets the document, shows the
// dialog modally and stores the document only when Cancel() is false; "Abbrechen" and the window's close box both
// cancel. "Speichern als neue Vorlage" turns the text into a new letter template first.

#include <QDialog>

class clsTXDOKUMENTEItem;
class QPushButton;

namespace texts {

class bapiTXSpeichernUnter;

class fTXSpeichernUnter : public QDialog
{
    Q_OBJECT
public:
    explicit fTXSpeichernUnter(QWidget *parent = nullptr);

    clsTXDOKUMENTEItem *ParentObj() const;
    void setParentObj(clsTXDOKUMENTEItem *document);
    bool ReadOnly() const;
    void setReadOnly(bool value);
    bool IsDirty() const { return false; }
    // True unless the user chose "Speichern" or "Speichern als neue Vorlage".
    bool Cancel() const { return m_cancel; }

    bapiTXSpeichernUnter *panel() const { return m_panel; }

    void cmdOK_Click();
    void cmdAbbrechen_Click();
    void cmdSpeichernAlsVorlage_Click();

private:
    bapiTXSpeichernUnter *m_panel;
    QPushButton *m_cmdSpeichernAlsVorlage;
    bool m_cancel = true; // the close box and Escape leave it so: nothing is stored
};

// Shows the dialog on the document; true when the document is to be stored with the choices written into it.
bool askSaveAs(clsTXDOKUMENTEItem &document, QWidget *parent = nullptr);

} // namespace texts
