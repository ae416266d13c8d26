#pragma once
// The chart-of-accounts explorer: the account groups of the current fiscal year as a tree of folders, read a level
// at a time when a folder is first opened, and the accounts of the chosen folder (with those of its subfolders) as
// a list. Folders are made, renamed and deleted here, accounts made, copied, opened and deleted, and accounts moved
// into another folder by dragging them onto it. Every change is saved at once; the explorer holds nothing unsaved.

#include <memory>
#include <QHash>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;
class QToolButton;
class clsFIBUKONTENGRUPPEN;
class clsFIBUKONTENGRUPPENItem;
class clsFIBUKONTENItem;

namespace accounting::chart {

class bapiFIBUKontenrahmenLVIEW : public QWidget
{
    Q_OBJECT

public:
    explicit bapiFIBUKontenrahmenLVIEW(QWidget *parent = nullptr);
    ~bapiFIBUKontenrahmenLVIEW() override;

    // The year's top-level account groups build the tree; nullptr empties tree and list.
    std::shared_ptr<clsFIBUKONTENGRUPPEN> ParentObj() const { return m_groups; }
    void setParentObj(const std::shared_ptr<clsFIBUKONTENGRUPPEN> &groups);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool IsDirty() const { return false; }
    void DataToBapi() {}

    QTreeWidget *TreeView() const { return m_tree; }
    QTreeWidget *ListView() const { return m_list; }
    // The folder shown by a tree node; none for "nicht zugewiesen" and placeholders.
    std::shared_ptr<clsFIBUKONTENGRUPPENItem> groupOf(QTreeWidgetItem *node) const;
    // The node of the folder with that record ID, among the nodes read so far; the folder "nicht zugewiesen" for 0.
    QTreeWidgetItem *nodeOfGroup(qint32 id) const;

    // The accounts of the selected folder read again.
    void XX_LoadListView();
    void XX_NeuesKonto();
    void XX_NeueKontengruppe();
    // Deletes the selected folder with the folders below it, when none of them holds an account.
    void XX_Loeschen();
    void XX_FolderUp();
    // The selected account in the account dialog; its copy; its deletion.
    void XX_ShowProperties();
    void XX_ListViewKopieren();
    void XX_ListViewLoeschen();

    // The drops: the text is the dragged accounts' IDs, each followed by ";".
    void dropOnTree(QTreeWidgetItem *node, const QString &ids);
    void dropOnList(const QString &ids);
    // The drag text of the list's selected accounts.
    QString dragText() const;

private:
    void XX_DataToForm();
    void XX_ClearForm();
    // Replaces the node's placeholder by its child folders; a node read before stays as it is.
    void loadChildren(QTreeWidgetItem *node);
    QTreeWidgetItem *addGroupNode(QTreeWidgetItem *parent, const std::shared_ptr<clsFIBUKONTENGRUPPENItem> &group,
                                  const QString &key, bool withPlaceholder);
    void nodeRenamed(QTreeWidgetItem *node);
    void nodeSelected();
    // The account of the list's current entry, looked up in the year's chart; none when there is none.
    std::shared_ptr<clsFIBUKONTENItem> currentAccount() const;
    // Shows the account dialog on the account; true when it saved.
    bool showAccountDialog(const std::shared_ptr<clsFIBUKONTENItem> &account);

    std::shared_ptr<clsFIBUKONTENGRUPPEN> m_groups;
    QHash<QTreeWidgetItem *, std::shared_ptr<clsFIBUKONTENGRUPPENItem>> m_nodeGroups;
    QTreeWidget *m_tree;
    QTreeWidget *m_list;
    QToolButton *m_new;
    QToolButton *m_delete;
    QToolButton *m_folderUp;
    bool m_readOnly = false;
    bool m_filling = false;
};

} // namespace accounting::chart
