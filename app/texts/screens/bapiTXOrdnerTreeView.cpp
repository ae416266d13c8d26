/*
 * Shows a folder hierarchy as a tree and saves each new folder, rename and deletion at once. The
 * content comes from a folder list or from one address, never from both, and rebuild draws it from
 * whichever is set. m_nodes ties a node to its folder; the root has no entry, so folderOf gives
 * nullptr for it and the folder commands leave it alone. Changes run through saved, and the tree
 * is brought in line with the result afterwards. m_building is set while nodes are built or
 * relabelled by code, so that itemChanged is not taken for a typed rename.
 */
#include "bapiTXOrdnerTreeView.h"

#include "forms/Layout.h"
#include "pattern/CollectionBase.h"
#include "pattern/DataContext.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "shell/ErrorSink.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXORDNER.h"
#include "TextScreenServices.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QTreeWidget>

namespace textscreens {

namespace {

// Runs a save of the tree and tells whether it stood; its errors show once it is over.
template <class Work> bool saved(Work work)
{
    clsApplication *root = textRoot();
    // Without an application object the work is not run and counts as not saved, so callers take
    // their failure path.
    if (!root)
        return false;
    shell::ErrorOperation operation;
    // The scope has to stand before the work starts: callers judge the save by the errors it met,
    // as the work itself returns nothing.
    pattern::ErrorScope scope(root->context());
    work();
    return !scope.failed();
}

} // namespace

bapiTXOrdnerTreeView::bapiTXOrdnerTreeView(QWidget *parent)
    : QWidget(parent), m_tree(new QTreeWidget(this)), m_popUp(new QMenu(QStringLiteral("PopUp"), this))
{
    setObjectName(QStringLiteral("bapiTXOrdnerTreeView"));
    m_tree->setObjectName(QStringLiteral("TreeView"));
    m_tree->setHeaderHidden(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // No click or key starts editing: a name opens for typing only through editItem, from
    // "Umbenennen" or after NewFolder.
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Key releases go to the tree, which holds the focus, and not to this widget, so Backspace has
    // to be caught by a filter.
    m_tree->installEventFilter(this);
    forms::column(this, {m_tree})->setContentsMargins(0, 0, 0, 0);

    m_popUp->setObjectName(QStringLiteral("mnuPopUpTree"));
    m_popUp->addAction(QStringLiteral("Neuer Ordner"), this, &bapiTXOrdnerTreeView::NewFolder)
        ->setObjectName(QStringLiteral("mnuPopUpTreeNeuerOrdner"));
    // This entry only raises AddNewDocument; making the document is left to whoever is connected.
    m_popUp->addAction(QStringLiteral("Neues Dokument"), this, &bapiTXOrdnerTreeView::AddNewDocument)
        ->setObjectName(QStringLiteral("mnuPopUpTreeNeuesDokument"));
    m_popUp->addSeparator();
    m_rename = m_popUp->addAction(QStringLiteral("Umbenennen"), this, [this] {
        if (QTreeWidgetItem *node = SelectedTreeViewItem())
            m_tree->editItem(node);
    });
    m_rename->setObjectName(QStringLiteral("mnuPopUpTreeUmbenennen"));

    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) {
        if (!node)
            return;
        Q_EMIT RefreshListView(node);
        Q_EMIT NodeClick(node);
    });
    // The root has no folder, so a double click on it raises no DblClick.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *node) {
        if (const auto folder = folderOf(node))
            Q_EMIT DblClick(folder.get());
    });
    connect(m_tree, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *node) { node->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon)); });
    connect(m_tree, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem *node) { node->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon)); });
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        // The position counts from the viewport's corner, so the viewport and not the tree must
        // map it.
        contextOn(m_tree->itemAt(position), m_tree->viewport()->mapToGlobal(position));
    });
    // itemChanged comes for icons as well as for text. Expanding a folder swaps its icon and lands
    // here too, but the text still equals NAME, so nothing is saved. Only a differing text on the
    // current node goes on to RenameSelected.
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *node) {
        if (m_building || node != SelectedTreeViewItem())
            return;
        const auto folder = folderOf(node);
        const QString typed = node->text(0);
        if (!folder || typed == folder->NAME())
            return;
        RenameSelected(typed);
    });
}

bapiTXOrdnerTreeView::~bapiTXOrdnerTreeView() = default;

void bapiTXOrdnerTreeView::setParentObj(std::shared_ptr<clsTXORDNER> folders)
{
    m_folders = std::move(folders);
    // The address must go, because rebuild prefers it to the folder list when both are set.
    m_address.reset();
    rebuild();
}

void bapiTXOrdnerTreeView::setParentObj(std::shared_ptr<clsADRESSENItem> address)
{
    m_address = std::move(address);
    m_folders.reset();
    rebuild();
}

void bapiTXOrdnerTreeView::clear()
{
    m_folders.reset();
    m_address.reset();
    rebuild();
}

// Draws the whole tree again, so node pointers from before are void and the selection returns to
// the root. The signals for the list hang on clicks and commands, not on the current item, so
// setCurrentItem raises none of them.
void bapiTXOrdnerTreeView::rebuild()
{
    m_building = true;
    m_tree->clear();
    // The map's keys point to the nodes just deleted; a kept entry could match a later node at the
    // same memory address.
    m_nodes.clear();
    std::shared_ptr<clsTXORDNER> folders = m_folders;
    QString rootText = QStringLiteral("Standardordner");
    if (m_address) {
        folders = m_address->TXOrdner();
        rootText = m_address->FullNameNV();
    }
    // An address without a folder list still gets its root with the name; with neither source the
    // tree stays empty and has no current node.
    if (folders || m_address) {
        auto *root = new QTreeWidgetItem(m_tree, QStringList{rootText});
        root->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
        if (folders)
            addFolders(root, *folders);
        root->setExpanded(true);
        m_tree->setCurrentItem(root);
    }
    m_building = false;
}

// Works depth first, as a node has to exist before its sub-folders can hang below it. Positions
// count from 1: of three folders with the second marked deleted, 1 and 3 become nodes and the
// branch under 2 is not visited.
void bapiTXOrdnerTreeView::addFolders(QTreeWidgetItem *under, clsTXORDNER &folders)
{
    for (int position = 1; position <= folders.CountAll(); ++position) {
        const auto folder = folders.Item(position);
        if (!folder || folder->Status() == pattern::StatusDeleted)
            continue;
        QTreeWidgetItem *node = addNode(under, folder);
        if (const auto children = folder->TXOrdner())
            addFolders(node, *children);
    }
}

// Callers set m_building first, because icon and flags are set when the node already hangs in the
// tree and so raise itemChanged.
QTreeWidgetItem *bapiTXOrdnerTreeView::addNode(QTreeWidgetItem *under, const std::shared_ptr<clsTXORDNERItem> &folder)
{
    auto *node = new QTreeWidgetItem(under, QStringList{folder->NAME()});
    node->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    m_nodes[node] = folder;
    return node;
}

// Takes nullptr too, which is never a key, so callers may pass a missing node unchecked.
std::shared_ptr<clsTXORDNERItem> bapiTXOrdnerTreeView::folderOf(const QTreeWidgetItem *node) const
{
    const auto found = m_nodes.find(node);
    return found == m_nodes.end() ? nullptr : found->second;
}

bool bapiTXOrdnerTreeView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree && event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backspace)
        if (QTreeWidgetItem *node = SelectedTreeViewItem()) {
            node->setExpanded(false);
            Q_EMIT RefreshListView(node);
        }
    // The base class does not swallow the event, so the tree still gets the key release.
    return QWidget::eventFilter(watched, event);
}

QTreeWidgetItem *bapiTXOrdnerTreeView::SelectedTreeViewItem() const
{
    return m_tree->currentItem();
}

std::shared_ptr<clsTXORDNERItem> bapiTXOrdnerTreeView::selectedFolder() const
{
    return folderOf(SelectedTreeViewItem());
}

qint32 bapiTXOrdnerTreeView::ID_ORDNER() const
{
    const auto folder = selectedFolder();
    return folder ? folder->ID() : 0;
}

void bapiTXOrdnerTreeView::select(QTreeWidgetItem *node)
{
    m_tree->setCurrentItem(node);
    m_tree->scrollToItem(node);
}

// Searches entry by entry, since m_nodes is keyed by node and not by ID. An ID that is not in the
// tree leaves the selection as it is, and no signal goes out either way.
void bapiTXOrdnerTreeView::SetSelectedFolder(qint32 id)
{
    for (const auto &[node, folder] : m_nodes)
        if (folder->ID() == id) {
            select(const_cast<QTreeWidgetItem *>(node));
            return;
        }
}

void bapiTXOrdnerTreeView::FolderUp(bool setSelected)
{
    QTreeWidgetItem *node = SelectedTreeViewItem();
    if (!node || !node->parent())
        return;
    // The selection moves first, so that both signals below carry the parent.
    if (setSelected)
        select(node->parent());
    Q_EMIT RefreshListView(SelectedTreeViewItem());
    Q_EMIT NodeClick(SelectedTreeViewItem());
}

void bapiTXOrdnerTreeView::contextOn(QTreeWidgetItem *node, const QPoint &globalPosition)
{
    // Only nodes that stand for something: the root of a folder list stands for nothing.
    const auto folder = folderOf(node);
    // An address's root passes this test: it is selected and listed, but gets no menu. A click
    // beside the nodes ends here.
    if (!node || (!folder && !(m_address && !node->parent())))
        return;
    select(node);
    Q_EMIT RefreshListView(node);
    if (!folder)
        return;
    // A standard folder keeps its name, yet the menu's other entries stay open to it.
    m_rename->setEnabled(!folder->KZSTANDARD());
    if (!folder->KZVORLAGENORDNER() && ShowPopUp)
        m_popUp->popup(globalPosition);
}

// The folder is saved first and gets its node only then, so a failed save leaves no trace in the
// tree. The root has no folder and so cannot take a sub-folder here.
void bapiTXOrdnerTreeView::NewFolder()
{
    QTreeWidgetItem *parentNode = SelectedTreeViewItem();
    const auto parent = folderOf(parentNode);
    if (!parent)
        return;
    const auto children = parent->TXOrdner();
    std::shared_ptr<clsTXORDNERItem> folder;
    const bool stood = saved([&] {
        folder = children->Add(pattern::StatusNew);
        const QString key = parent->GetNextKey(parent->KEY(), parent->ID());
        folder->setKEY(key);
        folder->setID_ID(parent->ID());
        folder->setNAME(QStringLiteral("Neuer Ordner"));
        if (m_address)
            folder->setADR_INR(m_address->ADR_INR());
        // No new number for the key: the folder would share its parent's key, so it is not stored.
        if (key != parent->KEY())
            folder->Apply(nullptr);
    });
    // The folder must also have received an ID, which catches the skipped Apply above. The entry
    // then leaves the collection, or the next rebuild would show an unsaved folder.
    if (!stood || !folder || folder->ID() <= 0) {
        if (folder)
            children->Remove(folder->ColIndex());
        return;
    }
    folder->SetOldValues();
    m_building = true;
    QTreeWidgetItem *node = addNode(parentNode, folder);
    m_building = false;
    Q_EMIT RefreshListView(parentNode);
    // The node must be current before it is edited, since the itemChanged handler drops a text
    // typed into any other node.
    select(node);
    m_tree->editItem(node);
}

bool bapiTXOrdnerTreeView::RenameSelected(const QString &text)
{
    QTreeWidgetItem *node = SelectedTreeViewItem();
    const auto folder = folderOf(node);
    bool renamed = false;
    if (folder && !text.isEmpty()) {
        // Straight apostrophes become U+00B4 before saving: "Info's" is stored as "Info´s".
        const QString name = QString(text).replace(QLatin1Char('\''), QChar(0x00B4));
        renamed = saved([&] { folder->TXOrdnerNameSetzen(name); });
        if (renamed)
            folder->SetOldValues();
        else
            folder->GetOldValues();
    }
    // The label is taken from the folder, not from the typed text: this shows replaced apostrophes
    // after a save and brings the old name back after an empty text or a failed save.
    if (node && folder) {
        m_building = true;
        node->setText(0, folder->NAME());
        m_building = false;
    }
    if (node)
        Q_EMIT RefreshListView(node);
    return renamed;
}

// The root, standard folders and folders that still hold sub-folders or documents are turned down
// with a notice before the question is asked.
void bapiTXOrdnerTreeView::DelFolder()
{
    QTreeWidgetItem *node = SelectedTreeViewItem();
    if (!node)
        return;
    const auto folder = folderOf(node);
    const auto notice = [](const QString &text) {
        platform::MsgBox(text, platform::vbInformation, platform::noticeTitle);
    };
    if (!folder) {
        notice(QStringLiteral("Bitte wählen Sie einen Ordner aus, den Sie löschen möchten."));
        return;
    }
    if (folder->KZSTANDARD()) {
        notice(QStringLiteral("Dies ist ein Standardordner und kann nicht gelöscht werden. Bitte wählen Sie einen "
                              "benutzerdefinierten Ordner den Sie löschen möchten."));
        return;
    }
    const auto documents = folder->TXDokumente();
    if (folder->TXOrdner()->CountAll() > 0 || (documents && documents->CountAll() > 0)) {
        notice(clsTXORDNERItem::notEmptyNotice());
        return;
    }
    // No is the default button, so a hasty Enter deletes nothing.
    if (platform::MsgBox(QStringLiteral("Sind Sie sicher, dass Sie diesen Ordner löschen möchten?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    const bool stood = saved([&] {
        folder->setStatus(pattern::StatusDeleted);
        folder->Apply(nullptr);
    });
    if (!stood) {
        // The folder stands: it stays in the tree as it was.
        folder->setStatus(pattern::StatusUnchanged);
        return;
    }
    // The folder leaves its collection only after the save stood. Remove goes by ColIndex, and a
    // removal shifts the positions behind it, so they are refreshed at once.
    if (pattern::CollectionBase *parent = folder->ParentCollection()) {
        parent->Remove(folder->ColIndex());
        parent->RefreshColIndex();
    }
    rebuild();
}

} // namespace textscreens
