#pragma once
// What a letter or template is stored as (document, letter template, list template), the folder it goes to, its
// title and note, and for a serial letter whether the properties go to every recipient's copy. The panel only
// writes these choices into the document item; the editor stores it.

#include <QWidget>

#include <memory>

class basisCheckbox;
class clsADRESSEN;
class basisMultiline;
class basisTextbox;
class clsTXDOKUMENTEItem;
class QLabel;
class QRadioButton;

namespace textscreens {
class bapiTXOrdnerTreeView;
}

namespace texts {

class bapiTXSpeichernUnter : public QWidget
{
    Q_OBJECT
public:
    explicit bapiTXSpeichernUnter(QWidget *parent = nullptr);

    clsTXDOKUMENTEItem *ParentObj() const { return m_document; }
    // Nothing selects "Dokument" and empties title and note; a document fills the panel.
    void setParentObj(clsTXDOKUMENTEItem *document);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value);
    bool IsDirty() const { return false; }

    // Writes title, note, kind, folder and "apply to all" into the document; false (with an error entry) when no
    // folder is chosen, the apply-to-all choice then not written.
    bool DataToBapi();
    // The chosen folder's ID; 0 for none, the caption node included.
    qint32 SelectedTreeViewItem() const;

    textscreens::bapiTXOrdnerTreeView *folders() const { return m_folders; }

Q_SIGNALS:
    void SwitchToDokument();
    void SwitchToVorlage();
    void ApplyChangesToAll(bool Value);

private:
    void chooseKind(qint32 art);
    void fillTree();
    qint32 rowCount() const;

    clsTXDOKUMENTEItem *m_document = nullptr;
    bool m_readOnly = false;
    QRadioButton *m_optDokument;
    QRadioButton *m_optVorlage;
    QRadioButton *m_optListenvorlage;
    basisTextbox *m_txtTitel;
    basisMultiline *m_txtNotiz;
    basisCheckbox *m_chkApplyChangesToAll;
    QLabel *m_lblApplyChangesToAll;
    textscreens::bapiTXOrdnerTreeView *m_folders;
    std::shared_ptr<clsADRESSEN> m_recipient; // the one recipient whose folders the tree shows
};

} // namespace texts
