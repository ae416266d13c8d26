#pragma once
// The folder tree of letters and templates: the standard folders with their sub-folders, either of a folder list
// (root "Standardordner") or of one address (root: the address's name, below it the address's own sub-folders).
// The user makes, renames and deletes folders here; every change is saved at once.

#include <map>
#include <memory>
#include <QWidget>

class clsADRESSENItem;
class clsTXORDNER;
class clsTXORDNERItem;
class QMenu;
class QAction;
class QTreeWidget;
class QTreeWidgetItem;

namespace textscreens {

class bapiTXOrdnerTreeView : public QWidget
{
    Q_OBJECT
public:
    explicit bapiTXOrdnerTreeView(QWidget *parent = nullptr);
    ~bapiTXOrdnerTreeView() override;

    // What the tree shows; each set builds it anew and selects the root without raising an event.
    void setParentObj(std::shared_ptr<clsTXORDNER> folders);
    void setParentObj(std::shared_ptr<clsADRESSENItem> address);
    void clear();
    const std::shared_ptr<clsADRESSENItem> &Address() const { return m_address; }
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool IsDirty() const { return false; }

    // The folder of the selected node (0 or nullptr without one).
    qint32 ID_ORDNER() const;
    std::shared_ptr<clsTXORDNERItem> selectedFolder() const;
    QTreeWidgetItem *SelectedTreeViewItem() const;
    std::shared_ptr<clsTXORDNERItem> folderOf(const QTreeWidgetItem *node) const;
    void SetSelectedFolder(qint32 id);
    // Selects the parent of the selected node and lists it; nothing on the root.
    void FolderUp(bool setSelected = true);
    // Deletes the selected user folder after the checks and the question.
    void DelFolder();
    // Makes a sub-folder "Neuer Ordner" under the selected folder and saves it.
    void NewFolder();
    // Renames the selected folder; false (the name stays) when the text is empty or the save failed.
    bool RenameSelected(const QString &text);
    // The right mouse button over a node: selects it and shows the menu where folders may be made.
    void contextOn(QTreeWidgetItem *node, const QPoint &globalPosition);

    bool ShowPopUp = true;
    QTreeWidget *tree() const { return m_tree; }
    QMenu *popUp() const { return m_popUp; }
    QAction *renameAction() const { return m_rename; }

Q_SIGNALS:
    void DblClick(clsTXORDNERItem *Item);
    void NodeClick(QTreeWidgetItem *Item);
    void RefreshListView(QTreeWidgetItem *Item);
    void AddNewDocument();

protected:
    // Backspace released in the tree closes the selected folder.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void addFolders(QTreeWidgetItem *under, clsTXORDNER &folders);
    QTreeWidgetItem *addNode(QTreeWidgetItem *under, const std::shared_ptr<clsTXORDNERItem> &folder);
    void select(QTreeWidgetItem *node);

    std::shared_ptr<clsTXORDNER> m_folders;
    std::shared_ptr<clsADRESSENItem> m_address;
    bool m_readOnly = false;
    bool m_building = false;
    QTreeWidget *m_tree;
    QMenu *m_popUp;
    QAction *m_rename;
    std::map<const QTreeWidgetItem *, std::shared_ptr<clsTXORDNERItem>> m_nodes;
};

} // namespace textscreens
