#pragma once
// The correspondence of one address: its folder tree beside (or above) the letters of the chosen folder, with a
// toolbar for a new letter, deleting, the view and going up one folder. A letter opens in the editor on a double
// click.

#include <memory>
#include <QWidget>
#include <vector>

class clsADRESSENItem;
class clsTXDOKUMENTE;
class clsTXDOKUMENTEItem;
class QSplitter;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace pattern {
class TableWatch;
}

namespace textscreens {

class bapiTXOrdnerTreeView;

class bapiTEXTLVIEW : public QWidget
{
    Q_OBJECT
public:
    explicit bapiTEXTLVIEW(QWidget *parent = nullptr);

    void ShowToolbar(bool show);
    // The address whose letters are listed; the list stays empty until a folder is chosen.
    const std::shared_ptr<clsADRESSENItem> &ParentObj() const { return m_address; }
    void setParentObj(std::shared_ptr<clsADRESSENItem> address);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    void DataToBapi() {}
    bool IsDirty() const { return false; }
    // 0: tree left, list right; any other value: tree on top, list below.
    qint32 ListViewPos() const { return m_listViewPos; }
    void setListViewPos(qint32 value);
    bool MDIActivate() const { return m_mdiActivate; }
    void setMDIActivate(bool value) { m_mdiActivate = value; }
    // Lists the folder chosen in the tree again.
    void RefreshListViewContent();

    // The letter of the selected entry, or nullptr.
    std::shared_ptr<clsTXDOKUMENTEItem> selectedDocument() const;
    void OpenDocument();
    void NewDocument();
    // Deletes what the focused part shows: the selected letter in the list, the selected folder in the tree.
    void Delete();
    // Deletes the selected letter after the questions; it stays listed when the user may not or the delete failed.
    void XX_Delete();

    bapiTXOrdnerTreeView *folderTree() const { return m_tree; }
    QTreeWidget *listView() const { return m_list; }
    QToolBar *toolbar() const { return m_toolbar; }

protected:
    // Backspace released in the list goes up one folder.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void XX_LoadListViewOrdner(QTreeWidgetItem *node);
    // The folder listed again after letters were stored, the chosen letter kept.
    void followStoredLetters();
    void setView(const QString &key);

    std::shared_ptr<clsADRESSENItem> m_address;
    bool m_readOnly = true;
    qint32 m_listViewPos = 0;
    bool m_mdiActivate = true;
    QSplitter *m_split;
    bapiTXOrdnerTreeView *m_tree;
    QTreeWidget *m_list;
    QToolBar *m_toolbar;
    std::shared_ptr<clsTXDOKUMENTE> m_documents; // the listed folder's letters
    // Lists the folder again once letters were stored.
    pattern::TableWatch *m_storedLetters = nullptr;
};

} // namespace textscreens
