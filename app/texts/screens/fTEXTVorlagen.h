#pragma once
// The template chooser: the letter templates whose files exist, as an icon list. A double click or "OK" on a chosen
// template answers with it; "Abbrechen" or closing the window answers with none (Cancel).

#include <memory>
#include <QDialog>
#include <QWidget>

class clsTXDOKUMENTE;
class clsTXDOKUMENTEItem;
class QGroupBox;
class QLabel;
class QListWidget;

namespace textscreens {

class bapiTXVorlagenDlg : public QWidget
{
    Q_OBJECT
public:
    explicit bapiTXVorlagenDlg(QWidget *parent = nullptr);

    const std::shared_ptr<clsTXDOKUMENTE> &ParentObj() const { return m_parentObj; }
    void setParentObj(std::shared_ptr<clsTXDOKUMENTE> templates);
    bool ReadOnly() const { return m_readOnly; }
    // The list takes choices only while the flag is off.
    void setReadOnly(bool value);
    bool IsDirty() const { return false; }
    // The chosen template; nullptr until an entry was clicked.
    const std::shared_ptr<clsTXDOKUMENTEItem> &Vorlage() const { return m_vorlage; }

    QListWidget *list() const { return m_list; }
    // The first page of the chosen template, small, in the frame "Vorschau"; empty when its file cannot be read.
    void XX_LoadPreview();
    QLabel *preview() const { return m_page; }

Q_SIGNALS:
    void DblClick();

private:
    std::shared_ptr<clsTXDOKUMENTEItem> itemOf(int row) const;

    std::shared_ptr<clsTXDOKUMENTE> m_parentObj;
    std::vector<std::shared_ptr<clsTXDOKUMENTEItem>> m_offered; // the templates of the list's rows
    std::shared_ptr<clsTXDOKUMENTEItem> m_vorlage;
    bool m_readOnly = true;
    QListWidget *m_list;
    QGroupBox *m_preview;
    QLabel *m_page;
};

class fTEXTVorlagen : public QDialog
{
    Q_OBJECT
public:
    explicit fTEXTVorlagen(QWidget *parent = nullptr);

    const std::shared_ptr<clsTXDOKUMENTE> &ParentObj() const { return m_parentObj; }
    void setParentObj(std::shared_ptr<clsTXDOKUMENTE> templates);
    bool ReadOnly() const { return m_chooser->ReadOnly(); }
    void setReadOnly(bool value) { m_chooser->setReadOnly(value); }
    bool IsDirty() const { return false; }
    // True when the user left without a template.
    bool Cancel = true;
    const std::shared_ptr<clsTXDOKUMENTEItem> &Vorlage() const { return m_chooser->Vorlage(); }

    bapiTXVorlagenDlg *chooser() const { return m_chooser; }
    void cmdOK_Click();

private:
    std::shared_ptr<clsTXDOKUMENTE> m_parentObj;
    bapiTXVorlagenDlg *m_chooser;
};

// Asks for a letter template of the club (the chooser, modal, through the dialog seam): the chosen template, or
// nullptr when the user gave up.
std::shared_ptr<clsTXDOKUMENTEItem> chooseLetterTemplate(QWidget *parent = nullptr);

} // namespace textscreens
