/*
 * Joins a tree view to a grid model and keeps the two in step for the screen that owns them. The
 * model's columns hold width, visibility and order; syncColumns writes them to the header, and
 * sectionResized and sectionMoved carry the user's drags back, with m_syncing stopping either
 * direction from answering the other. Rows and columns count from 1 here, header sections from 0.
 * Around a model reset rememberCurrent runs before the rows go and restoreCurrent after, and the
 * chosen row is found again by its key rather than its number.
 */
#include "platform/DataGrid.h"

#include "ColumnFit.h"
#include "DataGridView.h"
#include "platform/BasicConversions.h"

#include <algorithm>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace platform {

DataGrid::DataGrid(QWidget *parent) : QWidget(parent), m_model(new DataGridModel(this)), m_view(new DataGridView(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // The model goes in before the connections below: setModel gives the view a new selection
    // model, so a connection to an earlier one would hear nothing, and whenRowsInViewChange hooks
    // into the model it finds on the view.
    m_view->setModel(m_model);
    setFocusProxy(m_view);

    // Relayed inside the model's own emit, never queued, so that handlers connected directly have
    // run by the time the model goes on.
    connect(m_model, &DataGridModel::UnboundReadData, this, &DataGrid::UnboundReadData, Qt::DirectConnection);
    connect(m_model, &DataGridModel::RowFormat, this, &DataGrid::RowFormat, Qt::DirectConnection);
    connect(m_model, &DataGridModel::UnboundUpdate, this, &DataGrid::UnboundUpdate);
    connect(m_model, &DataGridModel::columnChanged, this, &DataGrid::syncColumns);
    connect(m_model, &DataGridModel::sortKeysChanged, this, &DataGrid::syncSortIndicator);
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &DataGrid::rememberCurrent);
    // The view has listened to modelReset since setModel, so it has already dropped its old rows
    // when restoreCurrent sets the cursor.
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::restoreCurrent);

    // A new layout can renumber the current row without currentRowChanged being emitted. If a sort
    // moves the current row from 3 to 7, the next RowColChange must report 7 as the row left.
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] { m_lastRow = Row(); });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // RowColChange reports the row that was left, while m_lastRow and the chosen key
                // already describe the new one, so a handler that moves the cursor again finds
                // them up to date.
                const int last = m_lastRow;
                m_lastRow = m_model->rowOfIndex(current);
                const int item = m_model->ItemPosition(m_lastRow);
                // Where the cursor stands on no item, the key of the last chosen item is kept.
                if (item > 0)
                    m_chosenKey = m_model->Source() ? m_model->Source()->RowKey(item) : QVariant();
                Q_EMIT RowColChange(last);
            });

    QHeaderView *header = m_view->header();
    connect(header, &QHeaderView::sectionClicked, this, &DataGrid::headerClicked);
    connect(header, &QHeaderView::sectionResized, this, &DataGrid::sectionResized);
    connect(header, &QHeaderView::sectionMoved, this, &DataGrid::sectionMoved);
    header->viewport()->installEventFilter(this);

    connect(m_view, &DataGridView::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &position) {
                // Positions leave the grid in its own coordinates, the ones HitTest expects.
                Q_EMIT MouseDown(button, modifiers, m_view->viewport()->mapTo(this, position));
            });
    connect(m_view, &DataGridView::dblClick, this, &DataGrid::DblClick);
    // Connected after restoreCurrent, so on a reset the columns are synced and the groups open
    // before the rows in view are measured.
    whenRowsInViewChange(*m_view, [this] { WidenToContents(); });
    connect(m_view, &DataGridView::keyDown, this, &DataGrid::KeyDown);
    connect(m_view, &DataGridView::keyUp, this, &DataGrid::KeyUp);
}

DataGrid::~DataGrid() = default;

QTreeView *DataGrid::View() const
{
    return m_view;
}

// ---- columns

// A new column starts wide enough for its caption; a width the screen sets afterwards is its own.
DataGridColumn &DataGrid::AddColumn(const QString &key, const QString &caption)
{
    return fitToCaption(m_model->AddColumn(key, caption));
}

DataGridColumn &DataGrid::AddColumn(const pattern::Property &property, const QString &caption)
{
    return fitToCaption(m_model->AddColumn(property, caption));
}

DataGridColumn &DataGrid::fitToCaption(DataGridColumn &column)
{
    // Only ever widens: a column 100 wide stays so when its caption needs 60, and becomes 140 when
    // it needs 140.
    column.setWidth(qMax(column.Width(), widthForCaption(*m_view->header(), column.Caption())));
    return column;
}

void DataGrid::ClearColumns()
{
    m_model->ClearColumns();
}

void DataGrid::AutoSizeColumn(const QString &key)
{
    const DataGridColumn *column = m_model->Column(key);
    // The resize comes back through sectionResized, which stores the new width in the column.
    if (column && column->Visible())
        m_view->resizeColumnToContents(column->Index() - 1);
}

void DataGrid::AutoSizeColumns()
{
    for (int index = 1; index <= ColumnCount(); ++index)
        AutoSizeColumn(m_model->Column(index)->Key());
}

void DataGrid::WidenToContents()
{
    // Nothing is lost by leaving here: whenRowsInViewChange calls this again once the view is
    // shown.
    if (!m_view->isVisible())
        return;
    // A group's caption runs over the whole row and asks nothing of its column.
    const auto groupCaption = [](const QModelIndex &cell) {
        return cell.data(DataGridModel::RowTypeRole).toInt() == int(DataGridRowType::GroupHeader);
    };
    for (int index = 1; index <= ColumnCount(); ++index) {
        DataGridColumn *column = m_model->Column(index);
        const int logical = index - 1;
        // A width the user has dragged stands, even when longer texts come into view.
        if (!column->Visible() || m_sizedByHand.count(logical))
            continue;
        const int needed = widthForRowsInView(*m_view, logical, groupCaption);
        if (needed > column->Width())
            column->setWidth(needed);
    }
}

// The logical section that carries the tree's branches and the cursor; 0 when no column is
// visible.
int DataGrid::firstShownColumn() const
{
    for (const DataGridColumn *column : m_model->ColumnsInDisplayOrder()) {
        if (column->Visible())
            return column->Index() - 1;
    }
    return 0;
}

// The header shows what the columns hold; a column's own width survives while it is hidden.
void DataGrid::syncColumns(int column)
{
    // Resizing and moving sections below emits sectionResized and sectionMoved, which would write
    // half-applied widths and orders back into the model; the flag makes those handlers return at
    // once.
    if (m_syncing)
        return;
    m_syncing = true;
    QHeaderView *header = m_view->header();
    const auto apply = [&](int logical) {
        const DataGridColumn *c = m_model->Column(logical + 1);
        if (!c || logical >= header->count())
            return;
        if (c->Visible()) {
            header->showSection(logical);
            header->resizeSection(logical, c->Width());
        } else {
            header->hideSection(logical);
        }
    };
    // A negative number stands for all columns, and only then is the order applied as well.
    if (column >= 0) {
        apply(column);
    } else {
        // Places are settled from left to right, so a section still to be placed is never left of
        // its target and moving it leaves the settled ones alone. With sections 0, 1, 2 and the
        // wanted order 2, 0, 1, section 2 moves from place 2 to place 0 and the others already
        // stand right.
        const std::vector<DataGridColumn *> order = m_model->ColumnsInDisplayOrder();
        for (int position = 0; position < int(order.size()) && position < header->count(); ++position) {
            apply(order[size_t(position)]->Index() - 1);
            const int visual = header->visualIndex(order[size_t(position)]->Index() - 1);
            if (visual != position)
                header->moveSection(visual, position);
        }
    }
    m_view->setTreePosition(firstShownColumn());
    m_view->viewport()->update();
    m_syncing = false;
}

void DataGrid::sectionResized(int section, int oldSize, int newSize)
{
    // Hiding a section reports a size of 0; taking it over would lose the width the column needs
    // when it is shown again.
    if (m_syncing || newSize <= 0 || m_view->header()->isSectionHidden(section))
        return;
    // A resize while the mouse button is down on the header counts as the user's, and
    // WidenToContents leaves that column alone from then on.
    if (m_headerPressed)
        m_sizedByHand.insert(section);
    // The header already has this width, so syncColumns must not answer a columnChanged that
    // setWidth sets off.
    if (DataGridColumn *column = m_model->Column(section + 1)) {
        m_syncing = true;
        column->setWidth(newSize);
        m_syncing = false;
    }
}

void DataGrid::sectionMoved()
{
    if (m_syncing)
        return;
    QHeaderView *header = m_view->header();
    // Logical sections from left to right: dragging the third of three columns to the front gives
    // 2, 0, 1.
    std::vector<int> order;
    for (int visual = 0; visual < header->count(); ++visual)
        order.push_back(header->logicalIndex(visual));
    m_syncing = true;
    m_model->setDisplayOrder(order);
    m_syncing = false;
    m_view->setTreePosition(firstShownColumn());
}

// ---- rows

void DataGrid::setItemCount(int value)
{
    m_model->setItemCount(value);
}

void DataGrid::Refetch()
{
    m_model->Refetch();
    // Read anew in place (the same number of rows), the rows keep their numbers: the chosen row is found by its key.
    const RowSource *source = m_model->Source().get();
    const int item = m_model->ItemPosition(Row());
    // Nothing to move when no key is held, the cursor is on no item, or its item still has the
    // chosen key.
    if (!source || !m_chosenKey.isValid() || item <= 0 || source->RowKey(item) == m_chosenKey)
        return;
    const int chosen = source->RowOfKey(m_chosenKey);
    // If the key is no longer found, the cursor stays where it is.
    const int row = chosen > 0 ? m_model->RowOfItem(chosen) : 0;
    if (row > 0)
        setRow(row);
}

void DataGrid::rememberCurrent()
{
    // Must be read before the reset, while the current index still belongs to the old rows. With
    // the cursor on no item the key is dropped, so that restoreCurrent does not jump to an item
    // chosen earlier.
    m_rememberedItem = m_model->ItemPosition(Row());
    if (m_rememberedItem <= 0)
        m_chosenKey = QVariant();
}

void DataGrid::restoreCurrent()
{
    // Columns come first, since setRow places the cursor in the first shown column; the groups are
    // opened before it too, as a reset leaves them closed.
    syncColumns(-1);
    m_view->setRootIsDecorated(m_model->isGrouped());
    if (m_model->isGrouped())
        m_view->expandAll();
    syncSortIndicator();
    // The number of the row left would refer to rows that are gone, so the next RowColChange
    // reports 0.
    m_lastRow = 0;
    const RowSource *source = m_model->Source().get();
    const int chosen = source && m_chosenKey.isValid() ? source->RowOfKey(m_chosenKey) : 0;
    int row = chosen > 0 ? m_model->RowOfItem(chosen) : 0;
    // Gone, it leaves the cursor at its place, or on the last row when it was the last.
    if (row <= 0 && m_rememberedItem > 0)
        row = m_model->RowOfItem(std::min(m_rememberedItem, ItemCount()));
    // Without a remembered item the cursor goes to the first row, or to 0 in an empty grid.
    setRow(row > 0 ? row : qMin(1, RowCount()));
}

int DataGrid::Row() const
{
    return m_model->rowOfIndex(m_view->currentIndex());
}

void DataGrid::setRow(int row)
{
    QItemSelectionModel *selection = m_view->selectionModel();
    const QModelIndex index = m_model->indexOfRow(row, firstShownColumn());
    // A number that names no row clears both the selection and the current index.
    if (!index.isValid()) {
        selection->clear();
        return;
    }
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->scrollTo(index);
}

// Gives 0 when the cursor is on no item, and the item's position when the grid has no column keyed
// "ColIndex". Otherwise the cell in that column decides: on item 3 with 12 in the cell the result
// is 12, and a value that does not convert gives 0.
int DataGrid::CurrentColIndex() const
{
    const int row = Row();
    const int item = m_model->ItemPosition(row);
    if (item < 1)
        return 0;
    if (!m_model->Column(QStringLiteral("ColIndex")))
        return item;
    bool ok = false;
    const qint32 value = conv::CLng(m_model->Value(row, QStringLiteral("ColIndex")), &ok);
    return ok ? value : 0;
}

// ---- selection

bool DataGrid::MultiSelect() const
{
    return m_view->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void DataGrid::setMultiSelect(bool value)
{
    m_view->setSelectionMode(value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

std::vector<DataGridSelectedItem> DataGrid::SelectedItems() const
{
    std::vector<int> rows;
    for (const QItemSelectionRange &range : m_view->selectionModel()->selection()) {
        // Range rows count within their parent, so row 0 of two groups are different grid rows;
        // the parent is needed to get the number.
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.push_back(m_model->rowOfIndex(m_model->index(r, 0, range.parent())));
    }
    // Ranges come in no useful order and several can touch the same row, so the numbers are sorted
    // first, which unique needs to drop the repeats.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<DataGridSelectedItem> items;
    items.reserve(rows.size());
    for (int row : rows)
        items.push_back({row, m_model->RowType(row), m_model->ItemPosition(row)});
    return items;
}

int DataGrid::SelectedItemsCount() const
{
    // Builds the whole list on each call, so a loop should keep the result.
    return int(SelectedItems().size());
}

bool DataGrid::IsRowSelected(int row) const
{
    const QModelIndex index = m_model->indexOfRow(row);
    return index.isValid() && m_view->selectionModel()->isSelected(index);
}

void DataGrid::SelectAll()
{
    m_view->selectAll();
}

// ---- sorting

void DataGrid::syncSortIndicator()
{
    // The header has a single arrow: sorted by A and then B, it stands on A. Section -1 takes it
    // away.
    const std::vector<DataGridSortKey> keys = m_model->SortKeys();
    if (keys.empty())
        m_view->header()->setSortIndicator(-1, Qt::AscendingOrder);
    else
        m_view->header()->setSortIndicator(m_model->columnOf(keys.front().key), keys.front().order);
}

void DataGrid::headerClicked(int section)
{
    const DataGridColumn *column = m_model->Column(section + 1);
    if (!column)
        return;
    const QString key = column->Key();
    if (m_sortOnHeaderClick)
        m_model->SortByHeaderClick(key);
    // The header turns its arrow on every click; it shows the grid's first sort key again.
    syncSortIndicator();
    // Emitted after the sort, so a handler already sees the rows in their new order.
    Q_EMIT ColumnHeaderClick(key);
}

// ---- hit test, looks, switches

DataGridHitArea DataGrid::HitTest(const QPoint &position) const
{
    const QWidget *header = m_view->header()->viewport();
    // A hidden header may still have a rectangle containing the point, hence the test for
    // visibility.
    if (header->isVisible() && header->rect().contains(header->mapFrom(this, position)))
        return DataGridHitArea::ColumnHeader;
    const QPoint inRows = m_view->viewport()->mapFrom(this, position);
    if (!m_view->viewport()->rect().contains(inRows))
        return DataGridHitArea::Nothing;
    const QModelIndex index = m_view->indexAt(inRows);
    // The empty space below the last row.
    if (!index.isValid())
        return DataGridHitArea::Nothing;
    return index.data(DataGridModel::RowTypeRole).toInt() == int(DataGridRowType::GroupHeader)
               ? DataGridHitArea::GroupHeader
               : DataGridHitArea::DataCell;
}

bool DataGrid::AlternatingRowColors() const
{
    return m_view->alternatingRowColors();
}

void DataGrid::setAlternatingRowColors(bool value)
{
    m_view->setAlternatingRowColors(value);
}

void DataGrid::setRowColors(const QColor &odd, const QColor &even)
{
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Base, odd);
    // Shows only while alternating row colors are on; otherwise every row is painted with the odd
    // color.
    palette.setColor(QPalette::AlternateBase, even);
    m_view->setPalette(palette);
}

void DataGrid::setAllowEdit(bool value)
{
    m_model->setAllowEdit(value);
    // The triggers decide which clicks and keys open an editor; with NoEditTriggers none does.
    m_view->setEditTriggers(value ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                                  : QAbstractItemView::NoEditTriggers);
    m_view->viewport()->update();
}

bool DataGrid::AllowColumnDrag() const
{
    return m_view->header()->sectionsMovable();
}

void DataGrid::setAllowColumnDrag(bool value)
{
    m_view->header()->setSectionsMovable(value);
}

// Presses and double clicks on the column headers are events of the grid too; screens hit-test them away.
bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->header()->viewport()) {
        // Press and release bracket a drag for sectionResized, which takes a resize between them
        // as made by hand.
        if (event->type() == QEvent::MouseButtonRelease)
            m_headerPressed = false;
        if (event->type() == QEvent::MouseButtonPress) {
            m_headerPressed = true;
            const auto *mouse = static_cast<QMouseEvent *>(event);
            Q_EMIT MouseDown(mouse->button(), mouse->modifiers(),
                             m_view->header()->viewport()->mapTo(this, mouse->position().toPoint()));
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            Q_EMIT DblClick();
        }
    }
    // The base class does not consume the event, so the header still sorts, drags and resizes.
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
