/*
 * Shows account groups as a folder tree beside a list of the current folder's accounts, and turns
 * clicks, menu choices and drops into changes of the stored records. Selecting a node leads to
 * XX_LoadListView, which reads the accounts anew; opening one leads to loadChildren, which swaps a
 * placeholder for the real subfolders. m_nodeGroups ties nodes to their groups and must change
 * together with the tree, while m_filling marks changes made by code so that the tree's signals
 * are not taken for user input. Dragging carries account IDs as text, from dragText to dropOnTree
 * or dropOnList.
 */
#include "accounting/chart/bapiFIBUKontenrahmenLVIEW.h"

#include "accounting/chart/ChartAccess.h"
#include "accounting/chart/ChartScreens.h"
#include "accounting/chart/FolderTree.h"
#include "dblayer/clsDbLayer.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUKONTENGRUPPEN.h"
#include "fibu/masterdata/clsFIBUKONTENGRUPPENItem.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/YearTable.h"
#include "forms/Layout.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "shell/ErrorSink.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace accounting::chart {

namespace {

// Serves as the widget's object name and also as the source name given to the units of work.
const QString objectNameOfExplorer = QStringLiteral("bapiFIBUKontenrahmenLVIEW");
const QString placeholderText = QStringLiteral("DUMMY");
const QString unassignedText = QStringLiteral("nicht zugewiesen");
// Holds different things in the two widgets: a text key such as "KR-12" on a tree node, the
// numeric account ID on a list entry.
constexpr int keyRole = Qt::UserRole;

// The accounts' IDs of a drag text, in order; what is no number above 0 is left out.
QList<qint32> idsOf(const QString &text)
{
    QList<qint32> ids;
    for (const QString &part : fibu::ParseString(text, QLatin1Char(';'))) {
        // toInt gives 0 for text that is no number, so one test drops words, empty parts and
        // negative numbers alike: "12;x;-3;7;" yields 12 and 7.
        const qint32 id = part.trimmed().toInt();
        if (id > 0)
            ids << id;
    }
    return ids;
}

QString dateText(const QDateTime &value)
{
    // An invalid date, or one whose Jet value is not above 0, shows as an empty cell.
    return value.isValid() && conv::toJetDate(value) > 0 ? value.date().toString(QStringLiteral("dd.MM.yyyy"))
                                                         : QString();
}

// The tree: a drop on a node moves the dragged accounts into its folder; hovering over a closed folder opens it.
class ExplorerTree : public QTreeWidget
{
public:
    ExplorerTree(QWidget *parent, std::function<void(QTreeWidgetItem *, const QString &)> dropped,
                 std::function<void()> folded)
        : QTreeWidget(parent), m_dropped(std::move(dropped))
    {
        setAcceptDrops(true);
        viewport()->setAcceptDrops(true);
        setDropIndicatorShown(true);
        foldOnBackspace(*this, std::move(folded));
    }

protected:
    // Accepted without looking at the content, because Qt sends move events only after the enter
    // event was accepted; the node and the text are checked while moving.
    void dragEnterEvent(QDragEnterEvent *event) override { takeAsCopy(*event); }
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        QTreeWidgetItem *node = nodeUnder(*event);
        if (!node || !event->mimeData()->hasText() || event->mimeData()->text().isEmpty())
            return;
        // Making the hovered node current also reloads the account list, which is the source of
        // the drag. The dragged IDs survive this because they were copied into the mime data when
        // the drag began.
        setCurrentItem(node);
        // Expanding emits itemExpanded, so an unread folder gets its subfolders during the drag
        // and they can be reached as targets.
        if (!node->isExpanded())
            node->setExpanded(true);
        takeAsCopy(*event);
    }
    void dropEvent(QDropEvent *event) override
    {
        if (QTreeWidgetItem *node = nodeUnder(*event)) {
            takeAsCopy(*event);
            m_dropped(node, event->mimeData()->text());
        }
    }

private:
    // The accounts do change folder, yet the drop is reported as a copy: after a move action Qt's
    // item view would remove the dragged rows from the source list by itself.
    static void takeAsCopy(QDropEvent &event)
    {
        event.setDropAction(Qt::CopyAction);
        event.accept();
    }
    // The node under the pointer; none refuses the drop there.
    QTreeWidgetItem *nodeUnder(QDropEvent &event) const
    {
        QTreeWidgetItem *node = itemAt(event.position().toPoint());
        if (!node)
            event.ignore();
        return node;
    }

    std::function<void(QTreeWidgetItem *, const QString &)> m_dropped;
};

// The account list: dragging takes the selected accounts' IDs along; a drop is taken only on free space while
// Shift is held, and copies the first dragged account.
class ExplorerList : public QTreeWidget
{
public:
    ExplorerList(QWidget *parent, std::function<QString()> dragText, std::function<void(const QString &)> dropped)
        : QTreeWidget(parent), m_dragText(std::move(dragText)), m_dropped(std::move(dropped))
    {
        setDragEnabled(true);
        setAcceptDrops(true);
        viewport()->setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setDefaultDropAction(Qt::CopyAction);
    }

protected:
    QStringList mimeTypes() const override { return {QStringLiteral("text/plain")}; }
    // The items passed in are not used; the text comes from the callback, which reads the list's
    // selection and leaves out entries without a usable ID.
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &) const override
    {
        auto *data = new QMimeData;
        data->setText(m_dragText());
        return data;
    }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
    // Accepted everywhere, even over an entry or without Shift, so that move events follow and the
    // drop can become possible while the pointer travels.
    void dragEnterEvent(QDragEnterEvent *event) override { event->accept(); }
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        if (takesDrop(*event)) {
            event->setDropAction(Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
    }
    void dropEvent(QDropEvent *event) override
    {
        // Tested again at the drop itself, since Shift may have been released or the pointer moved
        // since the last move event.
        if (!takesDrop(*event)) {
            event->ignore();
            return;
        }
        // The event is answered before the callback runs, because that callback can open the
        // account dialog.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        m_dropped(event->mimeData()->text());
    }

private:
    bool takesDrop(const QDropEvent &event) const
    {
        // Free space means no entry under the pointer. Without the Shift condition, letting go of
        // a drag inside the list by accident would start a copy.
        return !itemAt(event.position().toPoint()) && event.modifiers().testFlag(Qt::ShiftModifier) &&
               event.mimeData()->hasText();
    }

    std::function<QString()> m_dragText;
    std::function<void(const QString &)> m_dropped;
};

} // namespace

// The drag and drop callbacks capture this while later members are still being set up. That works
// because they run from drag events, which arrive after construction.
bapiFIBUKontenrahmenLVIEW::bapiFIBUKontenrahmenLVIEW(QWidget *parent)
    : QWidget(parent), m_tree(new ExplorerTree(
                           this, [this](QTreeWidgetItem *node, const QString &ids) { dropOnTree(node, ids); },
                           [this] { XX_LoadListView(); })),
      m_list(new ExplorerList(
          this, [this] { return dragText(); }, [this](const QString &ids) { dropOnList(ids); })),
      m_new(new QToolButton(this)), m_delete(new QToolButton(this)), m_folderUp(new QToolButton(this))
{
    setObjectName(objectNameOfExplorer);
    m_tree->setObjectName(QStringLiteral("TreeView"));
    m_tree->setHeaderHidden(true);
    // Renaming starts with the platform's edit key, not with a double click, which is left to
    // opening and closing folders. A new folder is put into editing by code.
    m_tree->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_list->setObjectName(QStringLiteral("ListView"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHeaderLabels(
        {QStringLiteral("Nr"), QStringLiteral("Name"), QStringLiteral("Geändert am"), QStringLiteral("Speicherort")});
    m_list->header()->resizeSection(0, 70);
    m_list->header()->resizeSection(1, 240);
    m_list->header()->resizeSection(2, 100);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);

    QStyle *look = style();
    m_new->setObjectName(QStringLiteral("NEW"));
    m_new->setToolTip(QStringLiteral("Eintrag hinzufügen"));
    m_new->setIcon(look->standardIcon(QStyle::SP_FileDialogNewFolder));
    // The button has no action of its own; a click opens the menu with the two kinds of entry.
    m_new->setPopupMode(QToolButton::InstantPopup);
    auto *newMenu = new QMenu(m_new);
    QAction *newGroup = newMenu->addAction(QStringLiteral("Neue Kontengruppe"));
    newGroup->setObjectName(QStringLiteral("KONTENGRUPPE"));
    QAction *newAccount = newMenu->addAction(QStringLiteral("Neues Konto"));
    newAccount->setObjectName(QStringLiteral("KONTO"));
    m_new->setMenu(newMenu);
    m_delete->setObjectName(QStringLiteral("DEL"));
    m_delete->setToolTip(QStringLiteral("Eintrag löschen"));
    m_delete->setIcon(look->standardIcon(QStyle::SP_TrashIcon));
    m_folderUp->setObjectName(QStringLiteral("FOLDERUP"));
    m_folderUp->setToolTip(QStringLiteral("Ebene höher"));
    m_folderUp->setIcon(look->standardIcon(QStyle::SP_FileDialogToParent));
    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar"));
    for (QToolButton *button : {m_new, m_delete, m_folderUp})
        toolbar->addWidget(button);

    auto *split = new QSplitter(this);
    split->addWidget(m_tree);
    split->addWidget(m_list);
    split->setStretchFactor(1, 2);
    split->setSizes({260, 520});
    forms::column(this, {toolbar, split});
    layout()->setContentsMargins(0, 0, 0, 0);

    connect(newGroup, &QAction::triggered, this, &bapiFIBUKontenrahmenLVIEW::XX_NeueKontengruppe);
    connect(newAccount, &QAction::triggered, this, &bapiFIBUKontenrahmenLVIEW::XX_NeuesKonto);
    connect(m_delete, &QToolButton::clicked, this, &bapiFIBUKontenrahmenLVIEW::XX_Loeschen);
    connect(m_folderUp, &QToolButton::clicked, this, &bapiFIBUKontenrahmenLVIEW::XX_FolderUp);
    connect(m_tree, &QTreeWidget::itemExpanded, this, &bapiFIBUKontenrahmenLVIEW::loadChildren);
    // itemChanged is emitted for changes made by code as well as for the user's edits. Without the
    // m_filling test, filling the tree would be taken for renaming.
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *node) {
        if (!m_filling)
            nodeRenamed(node);
    });
    // A click on the node that is already current does not emit currentItemChanged, so this second
    // connection is what lets such a click refresh the list.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this] { nodeSelected(); });
    // Clearing the tree or deleting nodes moves the current item too; the flag keeps the list from
    // being loaded while the tree is half built.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_filling)
            nodeSelected();
    });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { XX_ShowProperties(); });

    auto *popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("mnuPopUp"));
    popup->addAction(QStringLiteral("Kopieren"), this, &bapiFIBUKontenrahmenLVIEW::XX_ListViewKopieren)
        ->setObjectName(QStringLiteral("mnuPopUpKopieren"));
    popup->addAction(QStringLiteral("Löschen"), this, &bapiFIBUKontenrahmenLVIEW::XX_ListViewLoeschen)
        ->setObjectName(QStringLiteral("mnuPopUpLoeschen"));
    popup->addSeparator();
    popup->addAction(QStringLiteral("Eigenschaften"), this, &bapiFIBUKontenrahmenLVIEW::XX_ShowProperties)
        ->setObjectName(QStringLiteral("mnuPopUpEigenschaften"));
    // The entry under the pointer becomes the sole selection and the current one before the menu
    // opens, because the menu's actions work on the current entry. On free space the selection is
    // dropped and no menu appears.
    connect(m_list, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint &point) {
        QTreeWidgetItem *entry = m_list->itemAt(point);
        m_list->clearSelection();
        if (!entry)
            return;
        m_list->setCurrentItem(entry);
        popup->popup(m_list->viewport()->mapToGlobal(point));
    });
}

bapiFIBUKontenrahmenLVIEW::~bapiFIBUKontenrahmenLVIEW() = default;

void bapiFIBUKontenrahmenLVIEW::setParentObj(const std::shared_ptr<clsFIBUKONTENGRUPPEN> &groups)
{
    m_groups = groups;
    if (groups)
        XX_DataToForm();
    else
        XX_ClearForm();
}

std::shared_ptr<clsFIBUKONTENGRUPPENItem> bapiFIBUKontenrahmenLVIEW::groupOf(QTreeWidgetItem *node) const
{
    // An unknown node or nullptr gives an empty pointer, so callers can pass the tree's current
    // item without checking it first.
    return m_nodeGroups.value(node);
}

QTreeWidgetItem *bapiFIBUKontenrahmenLVIEW::nodeOfGroup(qint32 id) const
{
    // The map is keyed by node, so finding a node by its group's ID means walking through it.
    for (auto it = m_nodeGroups.cbegin(); it != m_nodeGroups.cend(); ++it) {
        if (it.value()->ID() == id)
            return it.key();
    }
    // The folder for unassigned accounts has no group and therefore no map entry; it is found by
    // its key among the top-level nodes.
    if (id == 0) {
        for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
            if (m_tree->topLevelItem(i)->data(0, keyRole).toString() == QStringLiteral("KR-0"))
                return m_tree->topLevelItem(i);
        }
    }
    return nullptr;
}

void bapiFIBUKontenrahmenLVIEW::XX_ClearForm()
{
    // Set for the whole clearing, since emptying the tree changes its current item and would
    // otherwise start a list load.
    m_filling = true;
    // The map's keys are plain pointers to the nodes, so it has to be emptied whenever the tree's
    // nodes are deleted.
    m_nodeGroups.clear();
    m_tree->clear();
    m_list->clear();
    m_filling = false;
}

// Callers set m_filling before calling, because the texts and icons set here make the tree emit
// itemChanged. A null parent makes a top-level node, a null group the folder for unassigned
// accounts.
QTreeWidgetItem *bapiFIBUKontenrahmenLVIEW::addGroupNode(QTreeWidgetItem *parent,
                                                         const std::shared_ptr<clsFIBUKONTENGRUPPENItem> &group,
                                                         const QString &key, bool withPlaceholder)
{
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    node->setText(0, group ? group->NAME() : unassignedText);
    node->setData(0, keyRole, key);
    node->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    // Editable flag and map entry go together: a node without a group cannot be renamed, and
    // groupOf finds nothing for it.
    if (group) {
        node->setFlags(node->flags() | Qt::ItemIsEditable);
        m_nodeGroups.insert(node, group);
    }
    if (withPlaceholder) {
        auto *placeholder = new QTreeWidgetItem(node);
        placeholder->setText(0, placeholderText);
    }
    return node;
}

void bapiFIBUKontenrahmenLVIEW::XX_DataToForm()
{
    XX_ClearForm();
    m_filling = true;
    // These collections count from 1, so the last index is CountAll itself. Entries marked as
    // deleted are still in the collection and are skipped.
    for (int i = 1; i <= m_groups->CountAll(); ++i) {
        const auto group = m_groups->Item(i);
        if (group && group->Status() != pattern::StatusDeleted)
            addGroupNode(nullptr, group, QStringLiteral("KR-%1").arg(group->ID()), true);
    }
    // Added after the groups, so it stands last. It gets a placeholder like the others, which
    // simply disappears on first opening because there is no group to read subfolders from.
    addGroupNode(nullptr, nullptr, QStringLiteral("KR-0"), true);
    m_filling = false;
}

void bapiFIBUKontenrahmenLVIEW::loadChildren(QTreeWidgetItem *node)
{
    // A folder without children, or whose first child is a real folder, has been read already.
    // This also ends the nested call that setExpanded below can cause through itemExpanded.
    if (!node || node->childCount() == 0 || node->child(0)->text(0) != placeholderText)
        return;
    m_filling = true;
    // takeChild detaches the placeholder and hands it over, so it has to be deleted here.
    delete node->takeChild(0);
    if (const auto group = groupOf(node)) {
        if (const auto children = subFoldersOf(*group)) {
            for (int i = 1; i <= children->CountAll(); ++i) {
                const auto child = children->Item(i);
                if (child && child->Status() != pattern::StatusDeleted)
                    addGroupNode(node, child, QStringLiteral("KR-%1").arg(child->ID()), true);
            }
        }
    }
    node->setExpanded(true);
    m_filling = false;
}

void bapiFIBUKontenrahmenLVIEW::nodeSelected()
{
    platform::ShowBitteWarten();
    XX_LoadListView();
    platform::HideBitteWarten();
}

void bapiFIBUKontenrahmenLVIEW::XX_LoadListView()
{
    m_list->clear();
    QTreeWidgetItem *node = m_tree->currentItem();
    const auto year = currentYear();
    if (!node || !year)
        return;
    std::shared_ptr<clsFIBUKONTEN> accounts;
    const auto group = groupOf(node);
    // A node with neither a group nor this key, such as a placeholder, leads to an empty list.
    const bool unassigned = !group && node->data(0, keyRole).toString() == QStringLiteral("KR-0");
    // The group supplies its own accounts. Accounts without a folder need a query that covers both
    // ways of saying so, the value 0 and NULL.
    if (group)
        accounts = group->Kontenrahmen();
    else if (unassigned)
        accounts = year->Kontenrahmen(QStringLiteral("SELECT * FROM KONTEN WHERE ID_KONTENGRUPPE = 0 OR "
                                                     "ID_KONTENGRUPPE IS NULL ORDER BY NR ASC"));
    if (!accounts)
        return;
    QList<QTreeWidgetItem *> entries;
    for (int i = 1; i <= accounts->CountAll(); ++i) {
        const auto account = accounts->Item(i);
        auto *entry = new QTreeWidgetItem;
        // Inside a group the number is padded to four digits: 85 becomes "0085", while 12000 stays
        // as it is. Among the unassigned accounts 85 is shown as "85".
        entry->setText(0, group ? QStringLiteral("%1").arg(account->NR(), 4, 10, QLatin1Char('0'))
                                : QString::number(account->NR()));
        // dragText and currentAccount rely on this ID; the shown number is not used to find the
        // account again.
        entry->setData(0, keyRole, account->ID());
        entry->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
        entry->setText(1, account->NAME());
        entry->setText(2, dateText(account->LAENDERUNG()));
        entry->setText(3, group ? account->KontengruppenText() : unassignedText);
        entries << entry;
    }
    // The entries are built without a parent and handed over in one go; from here on the tree
    // widget owns them.
    m_list->addTopLevelItems(entries);
}

// The list keeps no account objects, just IDs. Going through the year's chart means the result is
// that chart's own item, so XX_ListViewKopieren can use its ColIndex with the same chart.
std::shared_ptr<clsFIBUKONTENItem> bapiFIBUKontenrahmenLVIEW::currentAccount() const
{
    QTreeWidgetItem *entry = m_list->currentItem();
    const qint32 id = entry ? entry->data(0, keyRole).toInt() : 0;
    const auto year = currentYear();
    const auto chart = year && id > 0 ? year->Kontenrahmen() : nullptr;
    const qint32 position = chart ? chart->GetPosByValue(QString::number(id), clsFIBUKONTENItem::Prop::ID, true) : 0;
    // A position of 0 covers every miss: no current entry, no year, or an ID that the chart does
    // not hold.
    return position > 0 ? chart->Item(position) : nullptr;
}

bool bapiFIBUKontenrahmenLVIEW::showAccountDialog(const std::shared_ptr<clsFIBUKONTENItem> &account)
{
    return editAccount(account, this);
}

void bapiFIBUKontenrahmenLVIEW::XX_NeuesKonto()
{
    if (!mayDo(RechtNeuesKonto))
        return;
    const auto year = currentYear();
    if (!year)
        return;
    // The new account is added to the year's chart before the dialog opens, and the dialog then
    // works on that item.
    const auto account = year->Kontenrahmen()->Add(pattern::StatusNew);
    // The account starts in the selected folder. Key and ID both name the group and are set as a
    // pair, as dropOnTree does; without a group selected they are left as Add made them.
    if (const auto group = groupOf(m_tree->currentItem())) {
        account->setKEY_KONTENGRUPPE(group->Key());
        account->setID_KONTENGRUPPE(group->ID());
    }
    if (showAccountDialog(account))
        XX_LoadListView();
}

void bapiFIBUKontenrahmenLVIEW::XX_NeueKontengruppe()
{
    if (!mayDo(RechtNeuesKonto))
        return;
    QTreeWidgetItem *node = m_tree->currentItem();
    const auto parentGroup = groupOf(node);
    const auto year = currentYear();
    // A group must be selected, so new folders arise below an existing one; with "nicht
    // zugewiesen" selected nothing happens.
    if (!parentGroup || !year)
        return;
    // The folder's children are read before the new one is stored, so that it is not read again as a second node;
    // the new group joins them.
    loadChildren(node);
    const auto children = parentGroup->Kontengruppen();
    if (!children)
        return;
    const auto group = children->Add(pattern::StatusNew);
    // The key is formed from the parent's key, while ID_ID links the new group to the parent by
    // record ID.
    group->setKey(parentGroup->GetNextKey(parentGroup->Key(), parentGroup->ID()));
    group->setID_ID(parentGroup->ID());
    group->setNAME(QStringLiteral("Neue Kontengruppe"));
    // Getting the parent's own key back means there is no new key to use. The entry is taken out
    // of the collection again before anything is saved.
    if (group->Key() == parentGroup->Key()) {
        children->Remove(group->ColIndex());
        return;
    }
    shell::ErrorOperation operation;
    // Opened before Apply so that failed() answers for this save. After a failure the errors are
    // shown and the tree gets no node.
    pattern::ErrorScope scope(group->context());
    group->Apply(nullptr);
    if (scope.failed()) {
        showErrors();
        return;
    }
    group->SetOldValues();
    m_filling = true;
    // No placeholder, since a folder just made has no subfolders to read. The key starts with "C"
    // instead of "KR-"; the lookups here compare keys only with "KR-0" and find groups through
    // m_nodeGroups.
    QTreeWidgetItem *created = addGroupNode(node, group, QStringLiteral("C%1").arg(group->ID()), false);
    m_filling = false;
    node->setExpanded(true);
    m_tree->setCurrentItem(created);
    m_tree->scrollToItem(created);
    XX_LoadListView();
    // Opens the name for typing straight away. The folder is already saved under its default name,
    // so the typed name arrives in nodeRenamed as an ordinary rename.
    m_tree->editItem(created);
}

// Reached from itemChanged for changes not made under m_filling. At this point the node already
// shows the typed text while the group still has its old name.
void bapiFIBUKontenrahmenLVIEW::nodeRenamed(QTreeWidgetItem *node)
{
    const auto group = groupOf(node);
    if (!group)
        return;
    const QString text = node->text(0).trimmed();
    // Writes the group's name back to the node under m_filling; otherwise setText would emit
    // itemChanged and lead back into this method.
    const auto restore = [this, node, &group] {
        m_filling = true;
        node->setText(0, group->NAME());
        m_filling = false;
    };
    // An unchanged name is restored too, because the comparison uses the trimmed text: "Kasse "
    // counts as "Kasse", and the node loses the blank without a save.
    if (text.isEmpty() || text == group->NAME()) {
        restore();
        return;
    }
    const QString before = group->NAME();
    shell::ErrorOperation operation;
    pattern::ErrorScope scope(group->context());
    group->KontenGruppenNameSetzen(text);
    if (scope.failed()) {
        // The group must get its old name back before restore runs, since restore copies whatever
        // name the group holds.
        group->setNAME(before);
        restore();
        showErrors();
        return;
    }
    group->SetOldValues();
}

void bapiFIBUKontenrahmenLVIEW::XX_Loeschen()
{
    if (!mayDo(RechtOrdnerLoeschen))
        return;
    QTreeWidgetItem *node = m_tree->currentItem();
    if (!node)
        return;
    // This folder stands for no stored group, so there is no record to delete and the user is told
    // so.
    if (node->data(0, keyRole).toString() == QStringLiteral("KR-0")) {
        platform::MsgBox(QStringLiteral("Dieser Ordner kann nicht gelöscht werden."), platform::vbInformation,
                         platform::noticeTitle);
        return;
    }
    const auto group = groupOf(node);
    const auto year = currentYear();
    // The group's account list covers its subfolders as well, so the count below also stops a
    // folder that is empty itself but has accounts further down.
    const auto accounts = group ? group->Kontenrahmen() : nullptr;
    if (!accounts || !year)
        return;
    if (accounts->CountAll() > 0) {
        platform::MsgBox(QStringLiteral("Dieser Ordner kann nicht gelöscht werden, da er zugeordnete Konten hat.\r\n"
                                        "Wenn Sie diesen Ordner löschen wollen müssen Sie erst alle Verbindungen zu "
                                        "diesem Ordner aufheben."),
                         platform::vbInformation, platform::noticeTitle);
        return;
    }
    if (platform::MsgBox(QStringLiteral("Wollen Sie den aktuellen Ordner wirklich löschen?"),
                         platform::vbYesNo | platform::vbQuestion, QStringLiteral("Frage")) != platform::vbYes)
        return;
    // The folders below go with it: left behind, they would stand in the table without a parent, never shown
    // again, and their keys would still count as taken. None of them holds an account (counted above).
    const auto below = fibu::yearTable<clsFIBUKONTENGRUPPEN>(
        year.get(), QStringLiteral("SELECT * FROM KONTENGRUPPEN WHERE KEY LIKE ? ORDER BY KEY DESC"),
        {QString(clsDbLayer::SQLLikeLiteral(group->Key()) + QStringLiteral(".*"))});
    shell::ErrorOperation operation;
    {
        // The subfolders and the folder are deleted in one unit of work. The enclosing block ends
        // it before the tree is touched, and a failed commit returns with the nodes still in
        // place.
        pattern::UnitOfWork work(group->context(), objectNameOfExplorer, QStringLiteral("XX_Loeschen"));
        work.keep(*group);
        if (!work.begun())
            return;
        for (int i = 1; i <= below->CountAll(); ++i) {
            const auto child = below->Item(i);
            child->setStatus(pattern::StatusDeleted);
            child->Apply(nullptr);
        }
        group->setStatus(pattern::StatusDeleted);
        group->Apply(nullptr);
        if (!work.commit()) {
            showErrors();
            return;
        }
    }
    // Deleting the current node makes the tree choose another one; the flag holds back the list
    // load until nodes and map agree again.
    m_filling = true;
    m_nodeGroups.remove(node);
    for (QTreeWidgetItem *child : node->takeChildren()) {
        // Walks the subtree with a stack to drop every node from the map while the nodes still
        // exist. For A with children B and C it takes A, then C, then B; deleting A afterwards
        // frees all three.
        QList<QTreeWidgetItem *> pending{child};
        while (!pending.isEmpty()) {
            QTreeWidgetItem *next = pending.takeLast();
            m_nodeGroups.remove(next);
            for (int i = 0; i < next->childCount(); ++i)
                pending << next->child(i);
        }
        delete child;
    }
    delete node;
    m_filling = false;
    // Loads the list for whichever node became current after the deletion, which the suppressed
    // signal did not do.
    XX_LoadListView();
}

void bapiFIBUKontenrahmenLVIEW::XX_FolderUp()
{
    QTreeWidgetItem *node = m_tree->currentItem();
    // A top-level folder has no parent node, so the command does nothing there.
    if (!node || !node->parent())
        return;
    m_tree->setCurrentItem(node->parent());
    XX_LoadListView();
}

void bapiFIBUKontenrahmenLVIEW::XX_ShowProperties()
{
    const auto account = currentAccount();
    if (!account)
        return;
    // The row is remembered as a number because reloading deletes the entries. If the account has
    // left the folder, the entry that moved up into its row is selected, and when it was the last
    // row, none is.
    const int position = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (!showAccountDialog(account))
        return;
    XX_LoadListView();
    m_list->clearSelection();
    if (QTreeWidgetItem *entry = m_list->topLevelItem(position)) {
        m_list->setCurrentItem(entry);
        m_list->scrollToItem(entry);
    }
}

void bapiFIBUKontenrahmenLVIEW::XX_ListViewKopieren()
{
    const auto account = currentAccount();
    const auto year = currentYear();
    if (!account || !year)
        return;
    const auto chart = year->Kontenrahmen();
    // CreateCopy returns a general item type, hence the cast. ColIndex is the account's position
    // in this same chart, which currentAccount guarantees.
    const auto copy = std::static_pointer_cast<clsFIBUKONTENItem>(chart->CreateCopy(chart.get(), account->ColIndex()));
    if (!copy)
        return;
    // The copy does not take over the account number; it goes into the dialog with 0. The name
    // shows its origin: "Kasse" becomes "Kasse (KOPIE)".
    copy->setNR(0);
    copy->setNAME(account->NAME() + QStringLiteral(" (KOPIE)"));
    if (showAccountDialog(copy))
        XX_LoadListView();
}

void bapiFIBUKontenrahmenLVIEW::XX_ListViewLoeschen()
{
    const auto account = currentAccount();
    const auto year = currentYear();
    if (!account || !year)
        return;
    // Deleting an account weighs as much as deleting a folder: the same right guards both.
    if (!mayDo(RechtOrdnerLoeschen))
        return;
    if (platform::MsgBox(QStringLiteral("Wollen Sie dieses Konto wirklich löschen?"),
                         platform::vbYesNo | platform::vbQuestion, QStringLiteral("Frage")) == platform::vbYes) {
        // Checked after the confirmation and right before the deletion; an account in use is
        // refused with a message and stays unchanged.
        if (account->IsUsed()) {
            platform::MsgBox(QStringLiteral("Bebuchte Konten können nicht mehr gelöscht werden."),
                             platform::vbInformation, platform::noticeTitle);
        } else {
            shell::ErrorOperation operation;
            pattern::ErrorScope scope(account->context());
            // The deletion is done by marking the account and applying it, the same way folders
            // are deleted.
            account->setStatus(pattern::StatusDeleted);
            account->Apply(nullptr);
            if (scope.failed())
                account->GetOldValues();
            // Runs after success and failure alike, so the year's chart does not go on holding the
            // item whose status was changed here.
            year->Reload_Kontenrahmen();
        }
    }
    // The list is read again even if the user declined or the account was in use.
    XX_LoadListView();
}

QString bapiFIBUKontenrahmenLVIEW::dragText() const
{
    QString text;
    // Selected accounts 12 and 7 give "12;7;", which idsOf takes apart again at the drop. With
    // nothing usable selected the text is empty, and the tree does not accept it while hovering.
    for (QTreeWidgetItem *entry : m_list->selectedItems()) {
        const qint32 id = entry->data(0, keyRole).toInt();
        if (id > 0)
            text += QString::number(id) + QLatin1Char(';');
    }
    return text;
}

void bapiFIBUKontenrahmenLVIEW::dropOnList(const QString &ids)
{
    const QList<qint32> dropped = idsOf(ids);
    const auto year = currentYear();
    if (dropped.isEmpty() || !year)
        return;
    // One account per drop: the first of the dragged ones.
    const auto chart = year->Kontenrahmen();
    // The text may come from anywhere, so the ID is looked up in the current year's chart; an
    // unknown one ends the drop without a message.
    const qint32 position = chart->GetPosByValue(QString::number(dropped.first()), clsFIBUKONTENItem::Prop::ID, true);
    if (position <= 0)
        return;
    m_list->setCurrentItem(nullptr);
    const auto account = chart->Item(position);
    const auto copy = std::static_pointer_cast<clsFIBUKONTENItem>(chart->CreateCopy(chart.get(), position));
    if (!copy)
        return;
    // As with the menu's copy, the number is cleared and the name marked before the dialog opens.
    copy->setNR(0);
    copy->setNAME(account->NAME() + QStringLiteral(" (KOPIE)"));
    if (showAccountDialog(copy))
        XX_LoadListView();
}

void bapiFIBUKontenrahmenLVIEW::dropOnTree(QTreeWidgetItem *node, const QString &ids)
{
    clsFIBUApplication *root = accountingRoot();
    const auto year = currentYear();
    if (!node || !root || !year)
        return;
    platform::ShowBitteWarten();
    // The target becomes the current folder, so the list load at the end shows the accounts in
    // their new place.
    m_tree->setCurrentItem(node);
    const auto group = groupOf(node);
    // Some nodes, such as a placeholder, are no folder to move into. The wait indicator is already
    // showing, so this exit has to hide it as well.
    if (!group && node->data(0, keyRole).toString() != QStringLiteral("KR-0")) {
        platform::HideBitteWarten();
        return;
    }
    // The accounts dropped move together or not at all: one unit of work, so that a failure leaves none of them
    // moved and the message is shown once.
    std::vector<std::shared_ptr<clsFIBUKONTEN>> lists;
    std::vector<std::shared_ptr<clsFIBUKONTENItem>> dropped;
    for (const qint32 id : idsOf(ids)) {
        // Each account is read from the table on its own and not taken from the year's cached
        // chart, which is why that chart has to be reloaded afterwards.
        const auto accounts =
            fibu::yearTable<clsFIBUKONTEN>(year.get(), QStringLiteral("SELECT * FROM KONTEN WHERE ID = ?"), {id});
        // An ID without a record is passed over, and the remaining accounts still move.
        if (!accounts || accounts->CountAll() == 0)
            continue;
        // Keeps the one-account table alive alongside the item taken from it until the method
        // ends.
        lists.push_back(accounts);
        dropped.push_back(accounts->Item(1));
    }
    if (!dropped.empty()) {
        shell::ErrorOperation operation;
        pattern::UnitOfWork work(dropped.front()->context(), objectNameOfExplorer,
                                 QStringLiteral("TreeView_OLEDragDrop"));
        // All accounts are registered with the unit of work before the first of them is changed.
        for (const auto &account : dropped)
            work.keep(*account);
        if (work.begun()) {
            for (const auto &account : dropped) {
                // Without a group the accounts go to ID 0 and key "0", and ID 0 is what the query
                // in XX_LoadListView looks for among unassigned accounts.
                account->setID_KONTENGRUPPE(group ? group->ID() : 0);
                account->setKEY_KONTENGRUPPE(group ? group->Key() : QStringLiteral("0"));
                account->Apply(nullptr);
            }
        }
        if (work.commit()) {
            // Done only once the commit has succeeded for all: inside the loop above, a later
            // account's failure could still undo the earlier ones.
            for (const auto &account : dropped)
                account->SetOldValues();
        } else {
            platform::MsgBox(QStringLiteral("Dieses Konto konnte nicht hinzugefügt werden"), platform::vbCritical,
                             QStringLiteral("Fehler"));
        }
    }
    // The cached chart and the root's accounts without a group hold the old folders.
    year->Reload_Kontenrahmen();
    // The root may have no such list; if it has one, it is read again so that accounts moved into
    // or out of a folder show up correctly there.
    if (const auto unassigned = root->NichtZugewieseneKonten())
        unassigned->Refresh();
    XX_LoadListView();
    platform::HideBitteWarten();
}

} // namespace accounting::chart
