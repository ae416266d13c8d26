/*
 * Lets the user link accounts to evaluation rubrics by dragging them from a list onto a tree. The
 * chosen area decides which rubric tree is loaded, which link the list marks with an X, and which
 * link of an account a drop or an unlink changes. A drag carries account IDs as text; the event
 * filter on the rubric tree's viewport reads them back and passes them to dropAccounts, which
 * saves each account on its own and then refills the list. Group nodes, account rows and the drag
 * data hold only IDs, so groups are looked up in m_groupsById and accounts through the current
 * client. The trees stay empty until setParentObj supplies the groups.
 */
#include "accounting/rubrics/fFIBUZuordnungAuswertungen.h"

#include "accounting/chart/FolderTree.h"
#include "accounting/masterdata/MasterData.h"
#include "accounting/rubrics/RubricTree.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPEN.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPENItem.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUKONTENGRUPPEN.h"
#include "fibu/masterdata/clsFIBUKONTENGRUPPENItem.h"
#include "fibu/masterdata/clsFIBUKONTENItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "forms/Layout.h"
#include "pattern/DataContext.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "platform/WaitIndicator.h"
#include "shell/ErrorSink.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace accounting::rubrics {

namespace {

// What accounts dragged from the list carry: their IDs, each followed by ";".
const QString accountsMimeType = QStringLiteral("application/x-kalvera-konten");
// Group nodes and account rows both keep their ID in column 0 under this role. The node for
// accounts in no group holds 0, which is also what toInt() gives for a row without an ID.
constexpr int idRole = Qt::UserRole + 1;
const QString unassigned = QStringLiteral("nicht zugewiesen");

// Reads back what AccountDragList::mimeData wrote. "12;15;" splits into "12", "15" and an empty
// part; the empty part converts to 0 and is dropped, as is text that is no number. Null data or
// another format gives an empty list, which the drop handler ignores.
QList<qint32> accountIdsOf(const QMimeData *data)
{
    QList<qint32> ids;
    if (!data || !data->hasFormat(accountsMimeType))
        return ids;
    for (const QByteArray &part : data->data(accountsMimeType).split(';')) {
        const qint32 id = part.trimmed().toInt();
        if (id > 0)
            ids.append(id);
    }
    return ids;
}

} // namespace

// The account list hands its selected accounts to a drag as their IDs.
class AccountDragList : public QTreeWidget
{
public:
    // The list is a source of drags only and takes no drops itself. Extended selection lets one
    // drag carry several accounts.
    explicit AccountDragList(QWidget *parent) : QTreeWidget(parent)
    {
        setObjectName(QStringLiteral("ListView"));
        setRootIsDecorated(false);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragOnly);
        setDefaultDropAction(Qt::CopyAction);
        setHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Name"), QStringLiteral("Rubrik")});
        setColumnWidth(0, 70);
        setColumnWidth(1, 220);
    }

protected:
    // Rows with the IDs 12 and 15 give "12;15;", the form accountIdsOf expects. The returned
    // object passes to the caller, as Qt's drag code takes ownership of it.
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override
    {
        QByteArray ids;
        for (const QTreeWidgetItem *item : items) {
            const qint32 id = item->data(0, idRole).toInt();
            if (id > 0)
                ids += QByteArray::number(id) + ';';
        }
        auto *data = new QMimeData;
        data->setData(accountsMimeType, ids);
        return data;
    }
    // Copy is the only action offered: after a move, Qt's item view would remove the dragged rows
    // from the list.
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
};

fFIBUZuordnungAuswertungen::fFIBUZuordnungAuswertungen(QWidget *parent)
    : QDialog(parent), m_groupTree(new QTreeWidget(this)), m_accounts(new AccountDragList(this)),
      m_rubrics(new RubricTree(this)), m_popUp(new QMenu(this))
{
    setObjectName(QStringLiteral("fFIBUZuordnungAuswertungen"));
    setWindowTitle(QStringLiteral("Zuordnung der Konten zu den Auswertungsrubriken"));

    m_groupTree->setObjectName(QStringLiteral("TreeView"));
    m_groupTree->setHeaderHidden(true);
    // A group's name is read whole: wider than the tree, it scrolls rather than being cut.
    m_groupTree->header()->setStretchLastSection(false);
    m_groupTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Sub-groups are read on expanding and accounts on a change of the current node, so opening
    // the dialog reads neither.
    connect(m_groupTree, &QTreeWidget::itemExpanded, this, &fFIBUZuordnungAuswertungen::loadSubGroups);
    connect(m_groupTree, &QTreeWidget::currentItemChanged, this, [this] { XX_LoadListView(); });
    chart::foldOnBackspace(*m_groupTree, [this] { XX_LoadListView(); });
    m_rubrics->setObjectName(QStringLiteral("TreeView_Ziel"));
    // The tree takes the dropped accounts; what a drop does is this dialog's, not the tree's own moving of nodes.
    m_rubrics->setAcceptDrops(true);
    m_rubrics->setDragDropMode(QAbstractItemView::DropOnly);
    // Qt delivers drag and drop events of a scroll area to its viewport, so the filter has to sit
    // there and not on the tree itself.
    m_rubrics->viewport()->installEventFilter(this);

    QAction *unlink = m_popUp->addAction(QStringLiteral("Zuordnung löschen"));
    unlink->setObjectName(QStringLiteral("mnuPopUpZuordnungLoeschen"));
    connect(unlink, &QAction::triggered, this, &fFIBUZuordnungAuswertungen::mnuPopUpZuordnungLoeschen_Click);
    m_accounts->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point is in viewport coordinates, which is what itemAt and the mapping to the screen
    // both need. A click below the last row opens no menu.
    connect(m_accounts, &QWidget::customContextMenuRequested, this, [this](const QPoint &point) {
        if (m_accounts->itemAt(point))
            m_popUp->popup(m_accounts->viewport()->mapToGlobal(point));
    });
    connect(m_accounts, &QTreeWidget::itemDoubleClicked, this, [this] { XX_ShowProperties(); });

    // The order fixes the object names as well: GuV becomes optRubrik1 and Alle optRubrik5. Moving
    // an entry renames the buttons.
    const std::pair<Area, const char *> options[] = {{Area::GuV, "GuV"},
                                                     {Area::BWA, "BWA"},
                                                     {Area::PlanIst, "Plan-IST"},
                                                     {Area::Haushalt, "Haushalt"},
                                                     {Area::Alle, "Alle"}};
    auto *optionRow = new QHBoxLayout;
    auto *optionCaption = new platform::PlainLabel(QStringLiteral("Rubrikenauswahl:"), this);
    optionCaption->setObjectName(QStringLiteral("Label1"));
    optionRow->addWidget(optionCaption);
    int index = 1;
    for (const auto &[area, caption] : options) {
        auto *option = new QRadioButton(QString::fromUtf8(caption), this);
        option->setObjectName(QStringLiteral("optRubrik%1").arg(index++));
        // The handler listens to clicked and not to toggled because chooseArea calls setChecked
        // itself; that emits toggled but not clicked, so the handler is not entered again. The
        // area is copied into the lambda, which outlives the loop.
        connect(option, &QRadioButton::clicked, this, [this, area = area] { chooseArea(area); });
        m_options[area] = option;
        optionRow->addWidget(option);
    }
    optionRow->addStretch();
    // This matches the initial value of m_area. It only sets the button and loads nothing, since
    // no click is emitted.
    m_options[Area::GuV]->setChecked(true);

    auto *accountsFrame = new QGroupBox(QStringLiteral("Konten"), this);
    forms::column(accountsFrame, {forms::row({forms::wide(m_groupTree), forms::wide(m_accounts, 2)})});
    auto *rubricsFrame = new QGroupBox(QStringLiteral("Auswertungen"), this);
    forms::column(rubricsFrame, {forms::wide(m_rubrics)});
    auto *explanation = new platform::PlainLabel(
        QStringLiteral("Die Zuweisung der Konten zu den Auswertungsrubriken ist hier über Drag'n'Drop realisiert. Sie "
                       "können nun ein oder mehrere Konten markieren und auf die gewünschte Auswertungsrubrik ziehen. "
                       "Somit sind danach alle Konten dieser Rubrik zugeordnet."),
        this);
    explanation->setObjectName(QStringLiteral("lblBeschriftung1"));
    explanation->setWordWrap(true);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *frames = new QWidget(this);
    forms::column(frames, {forms::row({forms::wide(accountsFrame, 3), forms::wide(rubricsFrame, 2)})});
    forms::column(this, {optionRow, forms::wide(frames), explanation, forms::row({forms::stretch, ok})});
    resize(900, 560);
}

fFIBUZuordnungAuswertungen::~fFIBUZuordnungAuswertungen() = default;

QTreeWidget *fFIBUZuordnungAuswertungen::Groups() const
{
    return m_groupTree;
}

// This is defined here and not in the header because the conversion to QTreeWidget needs the full
// AccountDragList class, which the header only declares.
QTreeWidget *fFIBUZuordnungAuswertungen::Accounts() const
{
    return m_accounts;
}

// Fills the dialog. A null pointer empties both trees and the account list.
void fFIBUZuordnungAuswertungen::setParentObj(const std::shared_ptr<clsFIBUKONTENGRUPPEN> &groups)
{
    m_groups = groups;
    XX_DataToForm();
}

// Serves the option buttons and callers in code alike, so the button is set here to keep it in
// step with m_area. The whole dialog is refilled, because both the rubric tree and the X marks
// depend on the area.
void fFIBUZuordnungAuswertungen::chooseArea(Area area)
{
    m_area = area;
    m_options[area]->setChecked(true);
    XX_DataToForm();
}

// Rebuilds everything from m_groups and m_area. Without groups all parts stay empty; without an
// open fiscal year the groups appear but the rubric tree stays empty. The account list is left
// empty until a group node becomes current again.
void fFIBUZuordnungAuswertungen::XX_DataToForm()
{
    // Clearing the tree can change its current item, which would run XX_LoadListView in the middle
    // of the rebuild. The blocker holds such signals back until the method returns.
    const QSignalBlocker quiet(m_groupTree);
    m_groupTree->clear();
    m_groupsById.clear();
    m_accounts->clear();
    m_rubrics->unload();
    if (!m_groups)
        return;
    for (const pattern::ItemPtr &entry : m_groups->items())
        addGroupNode(nullptr, std::static_pointer_cast<clsFIBUKONTENGRUPPENItem>(entry));
    // This node is added after the groups and has no entry in m_groupsById. Its ID of 0 is what
    // makes XX_LoadListView ask for accounts without a group.
    auto *none = new QTreeWidgetItem(m_groupTree, {unassigned});
    none->setData(0, idRole, 0);
    none->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));

    clsFIBUApplication *root = accounts::cashbook::accountingRoot();
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = root ? root->MyBuchungsjahr() : nullptr;
    if (!year)
        return;
    switch (m_area) {
    case Area::GuV:
        m_rubrics->load(year->AuswertungsrubrikenGUV());
        break;
    case Area::BWA:
        m_rubrics->load(year->AuswertungsrubrikenBWA());
        break;
    case Area::PlanIst:
        m_rubrics->load(year->AuswertungsrubrikenPI());
        break;
    case Area::Haushalt:
        m_rubrics->load(year->AuswertungsrubrikenHH());
        break;
    // Alle has no tree of its own: it shows the GuV rubrics, and dropAccounts derives the matching
    // budget and plan/actual rubrics from their keys.
    case Area::Alle:
        m_rubrics->load(year->AuswertungsrubrikenGUV(), {.filtered = true});
        break;
    }
}

// Adds one group at the top level, or below the parent if one is given. Groups marked as deleted
// get no node. The map entry lets groupOf find the group from the ID in the node and keeps it
// alive as long as the tree shows it.
void fFIBUZuordnungAuswertungen::addGroupNode(QTreeWidgetItem *parent,
                                              const std::shared_ptr<clsFIBUKONTENGRUPPENItem> &group)
{
    if (group->Status() == pattern::StatusDeleted)
        return;
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_groupTree);
    node->setText(0, group->NAME());
    node->setData(0, idRole, group->ID());
    node->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    // Sub-groups are read when the group is first opened.
    node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    m_groupsById[group->ID()] = group;
}

// Runs on each expansion but reads only while the node has no children, so reopening a filled
// group adds no duplicates. The node for accounts in no group has no group object and returns at
// once.
void fFIBUZuordnungAuswertungen::loadSubGroups(QTreeWidgetItem *node)
{
    const auto group = groupOf(node);
    if (!group || node->childCount() > 0)
        return;
    const QSignalBlocker quiet(m_groupTree);
    if (const std::shared_ptr<clsFIBUKONTENGRUPPEN> children = chart::subFoldersOf(*group)) {
        for (const pattern::ItemPtr &entry : children->items())
            addGroupNode(node, std::static_pointer_cast<clsFIBUKONTENGRUPPENItem>(entry));
    }
    // Once the sub-groups have been read, the expand arrow stays only if there are some.
    node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// Gives null for a null node and for an ID without an entry, such as the 0 of the node for
// accounts in no group.
std::shared_ptr<clsFIBUKONTENGRUPPENItem> fFIBUZuordnungAuswertungen::groupOf(const QTreeWidgetItem *node) const
{
    if (!node)
        return nullptr;
    const auto found = m_groupsById.find(node->data(0, idRole).toInt());
    return found == m_groupsById.end() ? nullptr : found->second;
}

// Decides the X in the third column; an ID of 0 means no link. Alle wants the GuV, budget and
// plan/actual links all set: with ID_GUV 5, ID_HAUSHALT 0 and ID_PLANIST 7 the account gets no X.
// The BWA link does not count there.
bool fFIBUZuordnungAuswertungen::linked(const clsFIBUKONTENItem &account) const
{
    switch (m_area) {
    case Area::GuV:
        return account.ID_GUV() != 0;
    case Area::BWA:
        return account.ID_BWA() != 0;
    case Area::PlanIst:
        return account.ID_PLANIST() != 0;
    case Area::Haushalt:
        return account.ID_HAUSHALT() != 0;
    case Area::Alle:
        return account.ID_GUV() != 0 && account.ID_HAUSHALT() != 0 && account.ID_PLANIST() != 0;
    }
    return false;
}

// Refills the list from the current group node. The old rows are deleted first, so row pointers
// taken before this call must not be used after it. With no current node, no open year or an
// unknown group the list stays empty.
void fFIBUZuordnungAuswertungen::XX_LoadListView()
{
    const QTreeWidgetItem *node = m_groupTree->currentItem();
    m_accounts->clear();
    if (!node)
        return;
    platform::ShowBitteWarten();
    std::shared_ptr<clsFIBUKONTEN> accounts;
    const bool inNoGroup = node->data(0, idRole).toInt() == 0;
    if (inNoGroup) {
        clsFIBUApplication *root = accounts::cashbook::accountingRoot();
        const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = root ? root->MyBuchungsjahr() : nullptr;
        // A missing group can be stored as 0 or as NULL, and NULL never equals 0 in SQL, so both
        // are tested.
        if (year)
            accounts = year->Kontenrahmen(QStringLiteral("SELECT * FROM KONTEN WHERE ID_KONTENGRUPPE = 0 OR "
                                                         "ID_KONTENGRUPPE IS NULL ORDER BY NR ASC"));
    } else if (const auto group = groupOf(node)) {
        accounts = group->Kontenrahmen();
    }
    if (accounts) {
        for (const pattern::ItemPtr &entry : accounts->items()) {
            const auto &account = static_cast<const clsFIBUKONTENItem &>(*entry);
            // Inside a group the number is padded to four digits, so account 42 reads 0042; among
            // the accounts in no group it reads 42. Numbers with more digits are not cut.
            const QString number = inNoGroup ? QString::number(account.NR())
                                             : QStringLiteral("%1").arg(account.NR(), 4, 10, QLatin1Char('0'));
            auto *row = new QTreeWidgetItem(
                m_accounts, {number, account.NAME(), linked(account) ? QStringLiteral("X") : QString()});
            row->setData(0, idRole, account.ID());
        }
    }
    platform::HideBitteWarten();
}

// Writes one account whose link the caller has just changed. The error scope is opened before
// Apply so that failed() can report on it. SetOldValues runs only after a successful save; on
// failure the method returns false before reaching it.
bool fFIBUZuordnungAuswertungen::saveAccount(clsFIBUKONTENItem &account)
{
    const pattern::ErrorScope saving(account.context());
    account.setStatus(pattern::StatusChanged);
    account.Apply(nullptr);
    if (saving.failed())
        return false;
    account.SetOldValues();
    return true;
}

// Links the accounts to the rubric of the target node. Nothing happens unless the node has a
// rubric and both a client and a fiscal year are open. Each account is saved separately, so a
// failed one brings a message and the loop goes on with the next.
void fFIBUZuordnungAuswertungen::dropAccounts(QTreeWidgetItem *target, const QList<qint32> &accountIds)
{
    const auto rubric = m_rubrics->rubricOf(target);
    clsFIBUApplication *root = accounts::cashbook::accountingRoot();
    const std::shared_ptr<clsFIBUMANDANTENItem> client = root ? root->MyMandant() : nullptr;
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = root ? root->MyBuchungsjahr() : nullptr;
    if (!rubric || !client || !year)
        return;
    m_rubrics->setCurrentItem(target);
    platform::ShowBitteWarten();
    const shell::ErrorOperation operation;
    // In "Alle" a rubric stands for its twins of the same key in the budget and plan/actual trees.
    const QString rest = rubric->Key().mid(1);
    for (const qint32 id : accountIds) {
        const std::shared_ptr<clsFIBUKONTENItem> account = client->GetKontoByID(id);
        // IDs the client does not know are passed over without a message.
        if (!account)
            continue;
        switch (m_area) {
        case Area::GuV:
            account->setID_GUV(rubric->ID());
            break;
        case Area::BWA:
            account->setID_BWA(rubric->ID());
            break;
        case Area::PlanIst:
            account->setID_PLANIST(rubric->ID());
            break;
        case Area::Haushalt:
            account->setID_HAUSHALT(rubric->ID());
            break;
        case Area::Alle:
            // The first character of a key tells the trees apart: 1 for GuV, 3 for budget, 4 for
            // plan/actual. A rubric with the key 1020 leaves the rest 020, so the account is
            // linked to the rubrics 1020, 3020 and 4020.
            account->setID_GUV(year->AuswertungsrubrikIDbyKEY(QLatin1Char('1') + rest));
            account->setID_HAUSHALT(year->AuswertungsrubrikIDbyKEY(QLatin1Char('3') + rest));
            account->setID_PLANIST(year->AuswertungsrubrikIDbyKEY(QLatin1Char('4') + rest));
            break;
        }
        if (!saveAccount(*account))
            platform::MsgBox(QStringLiteral("Dieses Konto konnte nicht geändert werden!"), platform::vbCritical,
                             QStringLiteral("Fehler"));
    }
    // The refill brings the X marks up to date with the links just saved.
    XX_LoadListView();
    platform::HideBitteWarten();
}

// Removes the links of the selected accounts after a question. Anything but Yes, an empty
// selection or a missing client ends it without a change.
void fFIBUZuordnungAuswertungen::mnuPopUpZuordnungLoeschen_Click()
{
    const QList<QTreeWidgetItem *> selected = m_accounts->selectedItems();
    if (platform::MsgBox(QStringLiteral("Soll(en) die Auswertungsrubrik(en) wirklich gelöscht werden?"),
                         platform::vbYesNo | platform::vbQuestion, QStringLiteral("Frage")) != platform::vbYes ||
        selected.isEmpty())
        return;
    clsFIBUApplication *root = accounts::cashbook::accountingRoot();
    const std::shared_ptr<clsFIBUMANDANTENItem> client = root ? root->MyMandant() : nullptr;
    if (!client)
        return;
    const shell::ErrorOperation operation;
    for (const QTreeWidgetItem *row : selected) {
        const std::shared_ptr<clsFIBUKONTENItem> account = client->GetKontoByID(row->data(0, idRole).toInt());
        if (!account)
            continue;
        // Setting 0 is what linked() reads as no link. In a single area only that area's link is
        // cleared; in Alle each of the four conditions holds.
        if (m_area == Area::Alle || m_area == Area::GuV)
            account->setID_GUV(0);
        if (m_area == Area::Alle || m_area == Area::BWA)
            account->setID_BWA(0);
        if (m_area == Area::Alle || m_area == Area::PlanIst)
            account->setID_PLANIST(0);
        if (m_area == Area::Alle || m_area == Area::Haushalt)
            account->setID_HAUSHALT(0);
        saveAccount(*account);
    }
    // The refill deletes the rows that the selection points to, so it has to wait until the loop
    // is done.
    XX_LoadListView();
}

// Opens the editor for the current row, then refills the list, since the editor may have changed
// the account. Without a valid row, an open year or an installed editor nothing happens.
void fFIBUZuordnungAuswertungen::XX_ShowProperties()
{
    const QTreeWidgetItem *row = m_accounts->currentItem();
    const qint32 id = row ? row->data(0, idRole).toInt() : 0;
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = masterdata::currentYear();
    const masterdata::AccountEditor &editor = masterdata::accountEditor();
    if (id <= 0 || !year || !editor)
        return;
    // The chart is reloaded before the account is looked up, so the position found below belongs
    // to the list that is then read.
    year->Reload_Kontenrahmen();
    const std::shared_ptr<clsFIBUKONTEN> chart = year->Kontenrahmen();
    const qint32 position = chart ? chart->PositionOfId(id) : 0;
    // Positions count from 1, and 0 stands for an account that is not in the chart.
    if (position <= 0)
        return;
    // The row's index is noted now because XX_LoadListView deletes the row itself. With index 7
    // the eighth row is selected again afterwards; if the list has become shorter than that,
    // topLevelItem gives null and nothing is selected.
    const int at = m_accounts->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(row));
    editor(chart->Item(position), this);
    XX_LoadListView();
    if (QTreeWidgetItem *again = m_accounts->topLevelItem(at)) {
        m_accounts->setCurrentItem(again);
        m_accounts->scrollToItem(again);
    }
}

// Handles drags over the rubric tree in place of the tree. Returning true keeps the tree from
// seeing these events; events of other objects and of other types go on to QDialog.
bool fFIBUZuordnungAuswertungen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_rubrics->viewport())
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        QTreeWidgetItem *node = m_rubrics->itemAt(drag->position().toPoint());
        if (node && drag->mimeData()->hasFormat(accountsMimeType)) {
            // Making the node current shows the user which rubric would take the accounts.
            m_rubrics->setCurrentItem(node);
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        QTreeWidgetItem *node = m_rubrics->itemAt(drop->position().toPoint());
        const QList<qint32> ids = accountIdsOf(drop->mimeData());
        // A drop beside the nodes or without a usable ID is refused, but still counts as handled.
        if (!node || ids.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        dropAccounts(node, ids);
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}

} // namespace accounting::rubrics
