/*
 * Presents rows as a Qt item model, flat or under nested group rows, and reads a row's cells when
 * they are first needed. A row has three numberings: the item is its place in the source, the
 * sorted place is where ordering puts it, and the flat row also counts group rows; m_order, m_rank
 * and m_flat translate between them. New columns, a new source, a new row count and new sort keys
 * or groups lead to computeOrder, which renews these tables and the group tree. Cells pass from
 * the source into a paged cache in fetchItem, where signal handlers then get the row. Public rows
 * and items count from 1, with 0 for none, while the private helpers count from 0.
 */
#include "platform/DataGridModel.h"

#include "DataGridMapFaults.h"
#include "DataGridSortKeys.h"
#include "platform/BasicConversions.h"

#include <algorithm>
#include <numeric>
#include <QBrush>
#include <QFont>

namespace platform {

namespace {

// Column keys and style names are looked up in this form, so "Name" and "NAME" lead to the same
// entry.
QString folded(const QString &key)
{
    return key.toCaseFolded();
}

bool isPicture(const QVariant &value)
{
    return value.typeId() == QMetaType::QIcon || value.typeId() == QMetaType::QPixmap;
}

// A null value counts as unchecked, and so does one for which CBool does not report success
// through ok.
bool isChecked(const QVariant &value)
{
    if (value.isNull())
        return false;
    bool ok = false;
    const bool checked = conv::CBool(value, &ok);
    return ok && checked;
}

// Consumes the value and returns what the cell is to hold. Under PositiveOnly, 5 passes unchanged
// while 0, -3 and anything numberForSort rejects become null, which leaves the cell empty. Under
// Trimmed a value turns into text, but null stays null instead of becoming an empty string.
QVariant shown(DataGridCellRule rule, QVariant &&value)
{
    switch (rule) {
    case DataGridCellRule::AsIs:
        break;
    case DataGridCellRule::PositiveOnly: {
        double number = 0;
        if (!numberForSort(value, &number) || number <= 0)
            return QVariant();
        break;
    }
    case DataGridCellRule::Trimmed:
        if (!value.isNull())
            return conv::CStr(value).trimmed();
        break;
    }
    return std::move(value);
}

} // namespace

DataGridModel::DataGridModel(QObject *parent) : QAbstractItemModel(parent), m_collator(germanCollator()) {}

DataGridModel::~DataGridModel() = default;

// ---- columns

DataGridColumn &DataGridModel::AddColumn(const pattern::Property &property, const QString &caption)
{
    DataGridColumn &column = AddColumn(QString::fromLatin1(property.name()), caption);
    // The inner call has already resolved the source by now, but without collecting descriptions.
    // The flag takes effect in a later setSource, which reports a property column the source has
    // no field for.
    column.m_showsProperty = true;
    return column;
}

// The returned reference outlives further additions, because the vector owns the columns through
// pointers; ClearColumns ends it.
DataGridColumn &DataGridModel::AddColumn(const QString &key, const QString &caption)
{
    beginResetModel();
    const int index = int(m_columns.size());
    m_columns.push_back(std::unique_ptr<DataGridColumn>(new DataGridColumn(this, index, key, caption)));
    m_displayOrder.push_back(index);
    // Inserting replaces an equal key, so of two columns with the same key the later one is found
    // by name.
    m_keys.insert(folded(key), index);
    m_givenKeys.insert(key, index);
    // Misses are remembered too. Without this, a key looked up before its column existed would go
    // on answering -1.
    m_recentKeys = {};
    resetColumns();
    endResetModel();
    // The index -1 stands for a change that is not tied to a single column.
    Q_EMIT columnChanged(-1);
    return *m_columns.back();
}

void DataGridModel::ClearColumns()
{
    beginResetModel();
    m_columns.clear();
    m_displayOrder.clear();
    m_keys.clear();
    m_givenKeys.clear();
    m_recentKeys = {};
    // Sort and group keys name columns, so they must be gone before resetColumns: computeOrder
    // would resolve them to -1 and use that as a column index.
    m_sortKeys.clear();
    m_groupKeys.clear();
    resetColumns();
    endResetModel();
    Q_EMIT columnChanged(-1);
    Q_EMIT sortKeysChanged();
}

// The cells are laid out by column count, so a change of columns starts the cache afresh.
void DataGridModel::resetColumns()
{
    // The order of these steps matters. resolveSource skips the position column found here, and
    // computeOrder may read rows, which needs both the resolved fields and pages laid out for the
    // present column count.
    m_positionColumn = columnOf(QStringLiteral("ColIndex"));
    resolveSource();
    clearCells();
    computeOrder();
}

void DataGridModel::clearCells()
{
    // Emptying before resizing is what drops the old pages; resizing alone would keep those
    // already allocated. The same holds for m_columnOrders below.
    m_cellPages.clear();
    // Rounds up so that a partly filled last page is counted: with 100 rows to a page, 250 items
    // would need (250 + 99) / 100 = 3 pages. The pages stay null until rowCells touches them.
    m_cellPages.resize(size_t((m_itemCount + cellPageRows - 1) / cellPageRows));
    m_fetched.assign(size_t(m_itemCount), 0);
    m_rowStyles.assign(size_t(m_itemCount), 0);
    m_columnOrders.clear();
    m_columnOrders.resize(m_columns.size());
}

// Returns the first cell of the item's row; the cell of a column lies that many places further on.
// Pages are allocated on first touch with null values. The pointer holds until clearCells drops
// the page, and the call itself does not read the row, which is fetchItem's work.
QVariant *DataGridModel::rowCells(int item) const
{
    std::unique_ptr<QVariant[]> &page = m_cellPages[size_t(item / cellPageRows)];
    if (!page)
        page = std::make_unique<QVariant[]>(size_t(cellPageRows) * m_columns.size());
    return &page[size_t(item % cellPageRows) * m_columns.size()];
}

// Builds a column's ranking when it is first needed and keeps it until an edit, a change of the
// column's ordering or clearCells drops it.
const ColumnOrder &DataGridModel::columnOrder(int column) const
{
    std::unique_ptr<ColumnOrder> &order = m_columnOrders[size_t(column)];
    if (!order) {
        // The callback below looks straight into the cache, so all rows must have been read first;
        // unread ones would be ranked as null.
        fetchAll();
        order = std::make_unique<ColumnOrder>(m_columns[size_t(column)]->SortType(), m_collator, m_itemCount,
                                              [&](int item) -> const QVariant & { return rowCells(item)[column]; });
    }
    return *order;
}

DataGridColumn *DataGridModel::Column(const QString &key) const
{
    const int column = columnOf(key);
    return column < 0 ? nullptr : m_columns[size_t(column)].get();
}

// Counts from 1, unlike the column numbers used inside the model. Any other index gives null.
DataGridColumn *DataGridModel::Column(int index) const
{
    return index >= 1 && index <= ColumnCount() ? m_columns[size_t(index - 1)].get() : nullptr;
}

std::vector<DataGridColumn *> DataGridModel::ColumnsInDisplayOrder() const
{
    std::vector<DataGridColumn *> columns;
    columns.reserve(m_displayOrder.size());
    for (int column : m_displayOrder)
        columns.push_back(m_columns[size_t(column)].get());
    return columns;
}

// Returns the column number counted from 0, or -1 for an unknown key.
int DataGridModel::columnOf(const QString &key) const
{
    for (const RecentKey &recent : m_recentKeys) {
        // Compares buffer address and length instead of characters, so a caller passing the same
        // shared string again skips the hashing. The remembered QString holds on to its buffer,
        // which keeps that address from being reused for other text while the entry lives.
        if (recent.key.constData() == key.constData() && recent.key.size() == key.size() && !key.isNull())
            return recent.column;
    }
    const auto given = m_givenKeys.constFind(key);
    // The exact spelling wins over the folded one. With "Name" as column 0 and "NAME" as column 1,
    // "Name" gives 0, while "name" matches neither spelling and gives 1, the later insertion under
    // the folded key.
    const int column = given != m_givenKeys.cend() ? *given : m_keys.value(folded(key), -1);
    m_recentKeys[m_nextRecentKey] = {key, column};
    m_nextRecentKey = (m_nextRecentKey + 1) % m_recentKeys.size();
    return column;
}

int DataGridModel::positionOf(int column) const
{
    const auto it = std::find(m_displayOrder.begin(), m_displayOrder.end(), column);
    return int(it - m_displayOrder.begin());
}

// Changes only the display order; the column keeps its number in the model. The position counts
// after the column has been taken out: from 0, 1, 2, 3, moving column 0 to position 2 gives 1, 2,
// 0, 3. The column must be in the list, as erase needs an element to remove.
void DataGridModel::moveColumn(int column, int position)
{
    m_displayOrder.erase(m_displayOrder.begin() + positionOf(column));
    position = std::clamp(position, 0, int(m_displayOrder.size()));
    m_displayOrder.insert(m_displayOrder.begin() + position, column);
    Q_EMIT columnChanged(-1);
}

void DataGridModel::setDisplayOrder(const std::vector<int> &columns)
{
    std::vector<int> sorted = columns;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(m_columns.size());
    std::iota(all.begin(), all.end(), 0);
    // Accepts just a permutation of all column numbers: with three columns {2, 0, 1} is taken,
    // while {2, 0, 0} and {2, 0} leave the order as it is. An unchanged order sends no signal.
    if (sorted != all || columns == m_displayOrder)
        return;
    m_displayOrder = columns;
    Q_EMIT columnChanged(-1);
}

void DataGridModel::columnCaptionChanged(int column)
{
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    columnOrderingChanged(column);
}

void DataGridModel::columnLookChanged(int column)
{
    Q_EMIT columnChanged(column);
}

// Sort type and group caption shape the order and the group rows of a column that is sorted or grouped by.
void DataGridModel::columnOrderingChanged(int column)
{
    // The kept ranking has to go before the rebuild, or computeOrder would sort by the old one.
    if (size_t(column) < m_columnOrders.size())
        m_columnOrders[size_t(column)].reset();
    const auto uses = [&](const std::vector<DataGridSortKey> &keys) {
        return std::any_of(keys.begin(), keys.end(),
                           [&](const DataGridSortKey &k) { return columnOf(k.key) == column; });
    };
    // Grouping is asked first because the structural rebuild also covers a column that is a sort
    // key as well.
    if (uses(m_groupKeys))
        rebuild(true);
    else if (uses(m_sortKeys))
        rebuild(false);
}

// ---- rows and cells

void DataGridModel::setItemCount(int value)
{
    beginResetModel();
    // A negative count is taken as zero rows.
    m_itemCount = qMax(0, value);
    resetColumns();
    endResetModel();
}

void DataGridModel::Refetch()
{
    if (m_source) {
        m_source->Reread();
        const int count = m_source->RowCount();
        if (count != m_itemCount) {
            // A different row count changes the size of every per-row table, so it takes the full
            // reset. With the same count the tables are merely emptied, and an unsorted, ungrouped
            // view keeps its selection.
            setItemCount(count);
            return;
        }
    }
    clearCells();
    if (!m_sortKeys.empty() || m_grouped) {
        // New values may move rows and make or remove groups.
        rebuild(true);
        return;
    }
    if (m_itemCount > 0 && !m_columns.empty())
        Q_EMIT dataChanged(index(0, 0), index(m_itemCount - 1, ColumnCount() - 1));
}

// Installs the source even when some entries could not be resolved; the result tells whether all
// were. A null source gives true and zero rows.
bool DataGridModel::setSource(std::shared_ptr<RowSource> source, const DataGridColumnMap &map, CallSite where)
{
    beginResetModel();
    m_source = std::move(source);
    m_map = map;
    // The new source has not been sorted by this model yet, so sortInSource must not take the old
    // source's order for its own.
    m_sourceOrder.clear();
    QStringList unresolved;
    const bool complete = resolveSource(&unresolved);
    // The class's own parent(index) hides the QObject member, hence the qualified call. The list
    // is called even when there are no descriptions in it.
    reportMapFaults(where, QObject::parent(), unresolved);
    // Sorting needs the fields resolved above, and the rows are counted after it. clearCells then
    // sizes the cache by that count, and computeOrder may fill it.
    sortInSource();
    m_itemCount = m_source ? qMax(0, m_source->RowCount()) : 0;
    clearCells();
    computeOrder();
    endResetModel();
    return complete;
}

// Which columns the source fills, from which field: the map's entries first (the first entry of a column counts),
// then every other column whose key the source knows as a field. The position column is the grid's own.
bool DataGridModel::resolveSource(QStringList *unresolved)
{
    m_sourced.clear();
    m_sourcedFields.clear();
    if (!m_source)
        return true;
    bool complete = true;
    // Marks the result as incomplete even when the caller wants no descriptions.
    const auto fault = [&](const QString &description) {
        complete = false;
        if (unresolved)
            unresolved->append(description);
    };
    std::vector<quint8> taken(m_columns.size(), 0);
    for (const DataGridField &entry : m_map) {
        const int column = columnOf(entry.column);
        const int field = m_source->FieldIndex(entry.field);
        if (column < 0)
            fault(QStringLiteral("die Zuordnung nennt die Spalte \"%1\", die das Raster nicht hat").arg(entry.column));
        if (field < 0)
            fault(QStringLiteral("die Zuordnung der Spalte \"%1\" nennt das Feld \"%2\", das die Quelle nicht hat")
                      .arg(entry.column, entry.field));
        // Both checks have run by now, so an entry with an unknown column and an unknown field
        // yields two descriptions.
        if (column < 0 || field < 0)
            continue;
        // A further entry for a column already taken is dropped without a description.
        if (!taken[size_t(column)]) {
            taken[size_t(column)] = 1;
            m_sourced.push_back({column, field, entry.rule});
        }
    }
    for (int column = 0; column < ColumnCount(); ++column) {
        // fetchItem numbers the position column itself. This skip concerns matching by key; a map
        // entry that names the column is still honoured above, and its value then replaces the
        // number.
        if (taken[size_t(column)] || column == m_positionColumn)
            continue;
        const DataGridColumn &shown = *m_columns[size_t(column)];
        const int field = m_source->FieldIndex(shown.Key());
        if (field >= 0)
            m_sourced.push_back({column, field, DataGridCellRule::AsIs});
        else if (shown.ShowsProperty())
            fault(
                QStringLiteral("die Spalte \"%1\" zeigt eine Eigenschaft, die die Quelle nicht hat").arg(shown.Key()));
    }
    // Kept in step with m_sourced, since fetchItem pairs value i of a read row with entry i of
    // that list.
    for (const SourcedColumn &sourced : m_sourced)
        m_sourcedFields.push_back(sourced.field);
    return complete;
}

// Lets the source put its rows in the grid's order when it can, so that the grid need not read every row to sort
// them; grouped rows are always sorted by the grid. True when the source's rows changed places: the rows read so
// far no longer stand where they stood.
bool DataGridModel::sortInSource()
{
    // Equal keys mean the source already stands in this order, or that neither side asks for one.
    // After the sort keys are cleared the lists differ, and the source is called with an empty key
    // list.
    if (!m_source || !m_groupKeys.empty() || m_sortKeys == m_sourceOrder)
        return false;
    std::vector<RowSourceSortKey> keys;
    for (const DataGridSortKey &key : m_sortKeys) {
        const int column = columnOf(key.key);
        const auto sourced = std::find_if(m_sourced.begin(), m_sourced.end(),
                                          [column](const SourcedColumn &s) { return s.column == column; });
        // One sort column without a source field is enough to leave the whole sort to
        // computeOrder.
        if (sourced == m_sourced.end())
            return false;
        keys.push_back({sourced->field, key.order});
    }
    if (!m_source->SortRows(keys))
        return false;
    // While this equals m_sortKeys, computeOrder skips its own sort for ungrouped rows.
    m_sourceOrder = m_sortKeys;
    return true;
}

// Reading fills the cache, which the const members of the model share; the source and the screen's handler see a
// row once until the rows are read again.
void DataGridModel::fetchItem(int item) const
{
    if (m_fetched[size_t(item)])
        return;
    // Set before the signals go out, so a handler that asks the model for this same row gets the
    // cells filled so far instead of starting the read again without end.
    m_fetched[size_t(item)] = 1;
    QVariant *cells = m_columns.empty() ? nullptr : rowCells(item);
    if (m_positionColumn >= 0)
        cells[m_positionColumn] = item + 1;
    if (!m_sourced.empty()) {
        m_sourceRow.resize(m_sourced.size());
        // Source rows count from 1, so item 0 is row 1. m_sourceRow is a buffer reused from row to
        // row, and its values are moved out below.
        m_source->ReadRow(item + 1, m_sourcedFields, m_sourceRow.data());
        for (size_t i = 0; i < m_sourced.size(); ++i)
            cells[m_sourced[i].column] = shown(m_sourced[i].rule, std::move(m_sourceRow[i]));
    }
    DataGridRowValues values(*this, item + 1, cells);
    auto *self = const_cast<DataGridModel *>(this);
    // Runs after the source values are in place, and RowFormat follows it, so the style can depend
    // on what this handler supplied.
    Q_EMIT self->UnboundReadData(item + 1, values);
    QString style;
    Q_EMIT self->RowFormat(values, style);
    if (style.isEmpty())
        return;
    const auto it = m_styleIndex.constFind(folded(style));
    // Stored one higher, so that the 0 from clearCells means no style: style 0 is kept as 1, and
    // styleOf takes the 1 off again. The name is looked up while the row is read, so a style added
    // later does not reach rows already in the cache.
    m_rowStyles[size_t(item)] = it == m_styleIndex.cend() ? 0 : qint16(*it + 1);
}

void DataGridModel::fetchAll() const
{
    if (!m_sourced.empty()) {
        const auto first = std::find(m_fetched.begin(), m_fetched.end(), 0);
        if (first == m_fetched.end())
            return;
        const auto last = std::find(m_fetched.rbegin(), m_fetched.rend(), 0);
        // Announces the span from the first to the last unread row, both counted from 1. With the
        // flags 1, 0, 1, 0, 1 that is row 2 to row 4, including row 3, which is already there.
        m_source->ReadAhead(int(first - m_fetched.begin()) + 1, int(m_fetched.rend() - last));
    }
    for (int item = 0; item < m_itemCount; ++item)
        fetchItem(item);
}

// The reference points into the cache and ends with the next clearCells.
const QVariant &DataGridModel::cell(int item, int column) const
{
    fetchItem(item);
    return rowCells(item)[column];
}

QString DataGridModel::cellText(int item, int column) const
{
    const DataGridColumn &c = *m_columns[size_t(column)];
    const QVariant &value = cell(item, column);
    // Pictures reach the view through the decoration role, so they give no text here.
    if (isPicture(value))
        return QString();
    return conv::Format(value, c.Format());
}

// The style's index in m_styles, or -1 for a row without one.
int DataGridModel::styleOf(int item) const
{
    fetchItem(item);
    return m_rowStyles[size_t(item)] - 1;
}

int DataGridModel::RowCount() const
{
    return m_grouped ? int(m_flat.size()) : m_itemCount;
}

DataGridRowType DataGridModel::RowType(int row) const
{
    const QModelIndex index = indexOfRow(row);
    // A row number out of range also answers DataRow; ItemPosition tells the two apart by
    // returning 0.
    return index.isValid() && isGroupIndex(index) ? DataGridRowType::GroupHeader : DataGridRowType::DataRow;
}

int DataGridModel::ItemPosition(int row) const
{
    const QModelIndex index = indexOfRow(row);
    if (!index.isValid() || isGroupIndex(index))
        return 0;
    return m_order[size_t(sortedOf(index))] + 1;
}

// The way back from ItemPosition, through m_rank. If ungrouped items stand in the order 2, 0, 1
// counted from 0, item 3 has rank 0 and is row 1.
int DataGridModel::RowOfItem(int item) const
{
    if (item < 1 || item > m_itemCount)
        return 0;
    return flatOf(indexOfSorted(m_rank[size_t(item - 1)], 0)) + 1;
}

int DataGridModel::GroupLevel(int row) const
{
    const QModelIndex index = indexOfRow(row);
    if (!index.isValid())
        return 0;
    // Top groups are level 1 here, and a data row gets the number of grouping columns.
    return isGroupIndex(index) ? m_groups[size_t(groupOf(index))].level + 1 : int(m_groupColumns.size());
}

QString DataGridModel::GroupText(int row) const
{
    const QModelIndex index = indexOfRow(row);
    return index.isValid() && isGroupIndex(index) ? m_groups[size_t(groupOf(index))].text : QString();
}

QVariant DataGridModel::Value(int row, const QString &key) const
{
    // A group row has item position 0, for which ItemValue returns a null value.
    return ItemValue(ItemPosition(row), key);
}

QString DataGridModel::Text(int row, const QString &key) const
{
    const int item = ItemPosition(row);
    const int column = columnOf(key);
    if (item < 1 || column < 0 || m_columns[size_t(column)]->ColumnType() == DataGridColumnType::CheckBox)
        return QString();
    return cellText(item - 1, column);
}

QVariant DataGridModel::ItemValue(int item, const QString &key) const
{
    const int column = columnOf(key);
    if (item < 1 || item > m_itemCount || column < 0)
        return QVariant();
    return cell(item - 1, column);
}

QString DataGridModel::RowStyle(int row) const
{
    const int item = ItemPosition(row);
    if (item < 1)
        return QString();
    const int style = styleOf(item - 1);
    return style < 0 ? QString() : m_styles[size_t(style)].first;
}

// ---- sorting and grouping

std::vector<DataGridSortKey> DataGridModel::known(const std::vector<DataGridSortKey> &keys) const
{
    std::vector<DataGridSortKey> result;
    for (const DataGridSortKey &key : keys) {
        if (const DataGridColumn *column = Column(key.key))
            result.push_back({column->Key(), key.order});
    }
    return result;
}

std::vector<int> DataGridModel::resolved(const std::vector<DataGridSortKey> &keys) const
{
    std::vector<int> columns;
    for (const DataGridSortKey &key : keys)
        columns.push_back(columnOf(key.key));
    return columns;
}

void DataGridModel::setSortKeys(const std::vector<DataGridSortKey> &keys)
{
    m_sortKeys = known(keys);
    rebuild(false);
    Q_EMIT sortKeysChanged();
}

void DataGridModel::ClearSortKeys()
{
    setSortKeys({});
}

void DataGridModel::AddSortKey(const QString &key, Qt::SortOrder order)
{
    std::vector<DataGridSortKey> keys = m_sortKeys;
    // Appended last, the key has the least weight: it decides among rows that the earlier keys
    // leave equal.
    keys.push_back({key, order});
    setSortKeys(keys);
}

void DataGridModel::SortByHeaderClick(const QString &key)
{
    const DataGridColumn *column = Column(key);
    if (!column)
        return;
    std::vector<DataGridSortKey> keys = m_sortKeys;
    // A click on the leading sort column turns its direction and keeps the keys behind it; a click
    // on another column replaces the whole list. With A and B ascending, clicking A gives A
    // descending, then B; clicking B gives B ascending alone.
    if (!keys.empty() && columnOf(keys.front().key) == column->Index() - 1) {
        keys.front().order = keys.front().order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else {
        keys = {{column->Key(), Qt::AscendingOrder}};
    }
    setSortKeys(keys);
}

void DataGridModel::setGroups(const std::vector<DataGridSortKey> &groups)
{
    m_groupKeys = known(groups);
    rebuild(true);
}

void DataGridModel::ClearGroups()
{
    setGroups({});
}

void DataGridModel::AddGroup(const QString &key, Qt::SortOrder order)
{
    std::vector<DataGridSortKey> groups = m_groupKeys;
    groups.push_back({key, order});
    setGroups(groups);
}

// A new order with the same groups keeps the view's selection and current row: the persistent indexes follow
// their items. Anything that may change the groups starts the view afresh.
void DataGridModel::rebuild(bool structural)
{
    // Comes before the choice of path, because once the source has moved its rows the cached cells
    // stand at wrong positions and the milder path below cannot be used.
    const bool sortedBySource = sortInSource();
    if (structural || sortedBySource) {
        beginResetModel();
        if (sortedBySource) {
            m_itemCount = qMax(0, m_source->RowCount());
            clearCells();
        }
        computeOrder();
        endResetModel();
        return;
    }
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The indexes must be taken down as item numbers now, since computeOrder overwrites the order
    // and the groups they are read through. Group rows are marked with -1.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> items;
    items.reserve(size_t(before.size()));
    for (const QModelIndex &index : before)
        items.push_back(isGroupIndex(index) ? -1 : m_order[size_t(sortedOf(index))]);
    const size_t groupCount = m_groups.size();
    computeOrder();
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const QModelIndex &old = before[i];
        if (items[size_t(i)] >= 0)
            after.append(indexOfSorted(m_rank[size_t(items[size_t(i)])], old.column()));
        else if (m_groups.size() == groupCount)
            after.append(old); // the same values make the same groups in the same places
        else
            after.append(QModelIndex());
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Fills m_order (sorted place to item) and its inverse m_rank, then builds the groups. Without
// groups, keys or items to sort, m_order stays 0, 1, 2 and so on.
void DataGridModel::computeOrder()
{
    const std::vector<int> groupColumns = resolved(m_groupKeys);
    const std::vector<int> sortColumns = resolved(m_sortKeys);
    m_order.resize(size_t(m_itemCount));
    std::iota(m_order.begin(), m_order.end(), 0);
    m_groupColumns = groupColumns;
    m_grouped = !groupColumns.empty();

    std::vector<const ColumnOrder *> orders; // by weight: group columns first, then the sort keys
    std::vector<Qt::SortOrder> directions;
    const bool sortedBySource = !m_grouped && m_source && m_sortKeys == m_sourceOrder;
    // columnOrder reads all rows, so this condition is what keeps an unsorted, ungrouped grid, or
    // one sorted by its source, reading rows on demand.
    if (m_itemCount > 0 && (m_grouped || (!sortColumns.empty() && !sortedBySource))) {
        for (size_t i = 0; i < groupColumns.size(); ++i) {
            orders.push_back(&columnOrder(groupColumns[i]));
            directions.push_back(m_groupKeys[i].order);
        }
        for (size_t i = 0; i < sortColumns.size(); ++i) {
            orders.push_back(&columnOrder(sortColumns[i]));
            directions.push_back(m_sortKeys[i].order);
        }
        // One stable pass per key, the key of least weight first, each ordering the items by their ranks: items
        // equal in every key keep the order of their positions, and every sort is repeatable.
        std::vector<int> sorted(m_order.size());
        std::vector<int> starts;
        for (size_t k = orders.size(); k-- > 0;) {
            const std::vector<int> &ranks = orders[k]->ranks();
            const int highest = ranks.empty() ? 0 : *std::max_element(ranks.begin(), ranks.end());
            const bool ascending = directions[k] == Qt::AscendingOrder;
            // Descending order mirrors the rank instead of reversing the result, so that equal
            // items keep their relative order in both directions.
            const auto place = [&](int item) {
                return ascending ? ranks[size_t(item)] : highest - ranks[size_t(item)];
            };
            // A counting sort whose counts sit one slot higher, so the running sum gives the first
            // place of each rank. With ranks 1, 0, 1 the counts are 0, 1, 2 and the sums 0, 1, 3:
            // item 0 goes to place 1, item 1 to place 0, item 2 to place 2.
            starts.assign(size_t(highest) + 2, 0);
            for (int item : m_order)
                ++starts[size_t(place(item)) + 1];
            std::partial_sum(starts.begin(), starts.end(), starts.begin());
            for (int item : m_order)
                sorted[size_t(starts[size_t(place(item))]++)] = item;
            m_order.swap(sorted);
        }
    }
    m_rank.resize(size_t(m_itemCount));
    for (int sorted = 0; sorted < m_itemCount; ++sorted)
        m_rank[size_t(m_order[size_t(sorted)])] = sorted;

    // Group columns come first in orders, so a group level is also the index of its order. Without
    // items orders stays empty, but then the comparison is not called either.
    buildGroups([&](int level, int a, int b) { return orders[size_t(level)]->compare(a, b); });
}

// Walks the sorted items once and opens groups where values change. A change at one level opens
// new groups at all deeper levels too: for A/x, A/y, B/y the second item opens only y, the third
// opens both B and another y.
void DataGridModel::buildGroups(const std::function<int(int, int, int)> &compare)
{
    m_groups.clear();
    m_topGroups.clear();
    m_leafGroups.clear();
    m_flat.clear();
    if (!m_grouped)
        return;
    const int levels = int(m_groupColumns.size());
    std::vector<int> open(size_t(levels), -1);
    for (int sorted = 0; sorted < m_itemCount; ++sorted) {
        const int item = m_order[size_t(sorted)];
        int from = 0;
        if (sorted > 0) {
            const int previous = m_order[size_t(sorted - 1)];
            from = levels;
            for (int level = 0; level < levels; ++level) {
                if (compare(level, previous, item) != 0) {
                    from = level;
                    break;
                }
            }
        }
        for (int level = from; level < levels; ++level) {
            // The group that was open at this level ends here; last is one past its final sorted
            // place.
            if (open[size_t(level)] >= 0)
                m_groups[size_t(open[size_t(level)])].last = sorted;
            Group group;
            // Levels run from the outside in, so the entry above already names the group just
            // opened there.
            group.parent = level == 0 ? -1 : open[size_t(level - 1)];
            group.level = level;
            group.first = sorted;
            const int id = int(m_groups.size());
            if (group.parent < 0) {
                group.rowInParent = int(m_topGroups.size());
                m_topGroups.push_back(id);
            } else {
                std::vector<int> &siblings = m_groups[size_t(group.parent)].children;
                group.rowInParent = int(siblings.size());
                siblings.push_back(id);
            }
            // The siblings reference points into an element of m_groups, and growing the vector
            // may move that element, so the group is added after the last use of it.
            m_groups.push_back(std::move(group));
            open[size_t(level)] = id;
        }
    }
    for (int id : open) {
        if (id >= 0)
            m_groups[size_t(id)].last = m_itemCount;
    }
    // Waits until the ends are known, because the text carries the count of data rows, as in "Bonn
    // (3)" behind the group caption. The value shown is that of the group's first item.
    for (Group &group : m_groups) {
        const int column = m_groupColumns[size_t(group.level)];
        group.text = m_columns[size_t(column)]->GroupCaption() + cellText(m_order[size_t(group.first)], column) +
                     QStringLiteral(" (%1)").arg(group.last - group.first);
    }
    m_flat.reserve(m_groups.size() + size_t(m_itemCount));
    for (int id : m_topGroups)
        appendFlat(id);
}

// Lays the tree out depth first. A group is stored as -(id + 1), so that group 0 differs from
// sorted place 0. For A/x, A/y, B/y, with ids 0 to 4, m_flat becomes -1, -2, 0, -3, 1, -4, -5, 2.
void DataGridModel::appendFlat(int id)
{
    Group &group = m_groups[size_t(id)];
    group.flatRow = int(m_flat.size());
    m_flat.push_back(-(id + 1));
    if (isLeaf(id)) {
        // Leaves are added in the order of their first sorted place, which the binary search in
        // leafOfSorted relies on.
        m_leafGroups.push_back(id);
        for (int sorted = group.first; sorted < group.last; ++sorted)
            m_flat.push_back(sorted);
        return;
    }
    const std::vector<int> children = group.children;
    for (int child : children)
        appendFlat(child);
}

// ---- styles

void DataGridModel::AddFormatStyle(const QString &name, const DataGridStyle &style)
{
    const auto it = m_styleIndex.constFind(folded(name));
    if (it != m_styleIndex.cend()) {
        // Replacing in place keeps the style's index, so rows that already refer to it take the
        // new look.
        m_styles[size_t(*it)].second = style;
    } else {
        m_styleIndex.insert(folded(name), int(m_styles.size()));
        m_styles.emplace_back(name, style);
    }
}

const DataGridStyle *DataGridModel::FormatStyle(const QString &name) const
{
    const auto it = m_styleIndex.constFind(folded(name));
    return it == m_styleIndex.cend() ? nullptr : &m_styles[size_t(*it)].second;
}

// ---- indexes
// An index's internal id names its parent: 0 the root, g + 1 the group g. Group rows are the children of the root
// or of a group of the level above; data rows are the children of the root (no grouping) or of a leaf group.

bool DataGridModel::isGroupIndex(const QModelIndex &index) const
{
    if (!m_grouped)
        return false;
    const quintptr parent = index.internalId();
    return parent == 0 || !isLeaf(int(parent) - 1);
}

int DataGridModel::groupOf(const QModelIndex &index) const
{
    const quintptr parent = index.internalId();
    return parent == 0 ? m_topGroups[size_t(index.row())] : m_groups[parent - 1].children[size_t(index.row())];
}

// For data rows only. A top group's index has internal id 0, which names no group to start from.
int DataGridModel::sortedOf(const QModelIndex &index) const
{
    return m_grouped ? m_groups[index.internalId() - 1].first + index.row() : index.row();
}

int DataGridModel::flatOf(const QModelIndex &index) const
{
    if (!m_grouped)
        return index.row();
    if (isGroupIndex(index))
        return m_groups[size_t(groupOf(index))].flatRow;
    // The extra 1 steps over the leaf group's own row: under a leaf at flat row 3, the data row
    // with row 2 stands at flat row 6.
    return m_groups[index.internalId() - 1].flatRow + 1 + index.row();
}

// Finds the first leaf that begins after the place and steps one back. With leaves beginning at 0,
// 3 and 7, place 5 stops at 7 and yields the leaf from 3. The first leaf begins at 0, so there is
// one to step back to.
int DataGridModel::leafOfSorted(int sorted) const
{
    const auto it = std::upper_bound(m_leafGroups.begin(), m_leafGroups.end(), sorted,
                                     [&](int value, int group) { return value < m_groups[size_t(group)].first; });
    return *(it - 1);
}

QModelIndex DataGridModel::indexOfSorted(int sorted, int column) const
{
    if (!m_grouped)
        return createIndex(sorted, column, quintptr(0));
    const int leaf = leafOfSorted(sorted);
    return createIndex(sorted - m_groups[size_t(leaf)].first, column, quintptr(leaf + 1));
}

QModelIndex DataGridModel::indexOfGroup(int group, int column) const
{
    const Group &g = m_groups[size_t(group)];
    // A top group has parent -1, which becomes 0, the id of the root.
    return createIndex(g.rowInParent, column, quintptr(g.parent + 1));
}

QModelIndex DataGridModel::indexOfFlat(int flat, int column) const
{
    if (!m_grouped)
        return createIndex(flat, column, quintptr(0));
    const int entry = m_flat[size_t(flat)];
    return entry < 0 ? indexOfGroup(-entry - 1, column) : indexOfSorted(entry, column);
}

QModelIndex DataGridModel::indexOfRow(int row, int column) const
{
    if (row < 1 || row > RowCount() || column < 0 || column >= ColumnCount())
        return QModelIndex();
    return indexOfFlat(row - 1, column);
}

int DataGridModel::rowOfIndex(const QModelIndex &index) const
{
    // An index of another model, such as a proxy's, also gives 0.
    if (!index.isValid() || index.model() != this)
        return 0;
    return flatOf(index) + 1;
}

// ---- QAbstractItemModel

QModelIndex DataGridModel::index(int row, int column, const QModelIndex &parent) const
{
    // rowCount gives 0 for a data row as parent, so groupOf below is reached for group rows alone.
    if (row < 0 || column < 0 || column >= ColumnCount() || row >= rowCount(parent))
        return QModelIndex();
    if (!parent.isValid())
        return createIndex(row, column, quintptr(0));
    return createIndex(row, column, quintptr(groupOf(parent) + 1));
}

QModelIndex DataGridModel::parent(const QModelIndex &child) const
{
    const quintptr parent = child.isValid() ? child.internalId() : 0;
    if (parent == 0)
        return QModelIndex();
    // Parents are given in column 0, matching rowCount, which reports children for that column
    // only.
    return indexOfGroup(int(parent) - 1, 0);
}

int DataGridModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_grouped ? int(m_topGroups.size()) : m_itemCount;
    if (parent.column() != 0 || !isGroupIndex(parent))
        return 0;
    const int group = groupOf(parent);
    const Group &g = m_groups[size_t(group)];
    return isLeaf(group) ? g.last - g.first : int(g.children.size());
}

int DataGridModel::columnCount(const QModelIndex &parent) const
{
    return ColumnCount();
}

QVariant DataGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (isGroupIndex(index)) {
        const Group &group = m_groups[size_t(groupOf(index))];
        switch (role) {
        case Qt::DisplayRole:
            return index.column() == 0 ? QVariant(group.text) : QVariant();
        case Qt::FontRole: {
            QFont font;
            font.setBold(true);
            return font;
        }
        case RowTypeRole:
            return int(DataGridRowType::GroupHeader);
        case GroupLevelRole:
            // Counts from 0, whereas GroupLevel gives the same group one more.
            return group.level;
        case ItemPositionRole:
            return 0;
        default:
            return QVariant();
        }
    }

    const int item = m_order[size_t(sortedOf(index))];
    const DataGridColumn &column = *m_columns[size_t(index.column())];
    const bool checkBox = column.ColumnType() == DataGridColumnType::CheckBox;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return checkBox ? QVariant() : QVariant(cellText(item, index.column()));
    case Qt::CheckStateRole:
        if (!checkBox)
            return QVariant();
        return isChecked(cell(item, index.column())) ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole: {
        const QVariant &value = cell(item, index.column());
        return isPicture(value) ? value : QVariant();
    }
    case Qt::TextAlignmentRole:
        return int(column.Alignment() | Qt::AlignVCenter);
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
    case Qt::FontRole: {
        const int style = styleOf(item);
        if (style < 0)
            return QVariant();
        const DataGridStyle &s = m_styles[size_t(style)].second;
        if (role == Qt::ForegroundRole)
            return s.foreColor.isValid() ? QVariant(QBrush(s.foreColor)) : QVariant();
        if (role == Qt::BackgroundRole)
            return s.backColor.isValid() ? QVariant(QBrush(s.backColor)) : QVariant();
        if (!s.bold && !s.italic && s.fontFamily.isEmpty() && s.pointSize <= 0)
            return QVariant();
        // Only what the style sets is taken; the rest stays the grid's font.
        QFont font;
        if (s.bold)
            font.setBold(true);
        if (s.italic)
            font.setItalic(true);
        if (!s.fontFamily.isEmpty())
            font.setFamilies({s.fontFamily});
        if (s.pointSize > 0)
            font.setPointSizeF(s.pointSize);
        return font;
    }
    case RowTypeRole:
        return int(DataGridRowType::DataRow);
    case GroupLevelRole:
        return int(m_groupColumns.size());
    case ItemPositionRole:
        return item + 1;
    case ValueRole:
        // The cell as it is cached, without the column's format.
        return cell(item, index.column());
    default:
        return QVariant();
    }
}

bool DataGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || isGroupIndex(index) || !m_allowEdit)
        return false;
    const DataGridColumn &column = *m_columns[size_t(index.column())];
    if (!column.Editable())
        return false;
    QVariant stored;
    if (column.ColumnType() == DataGridColumnType::CheckBox) {
        if (role != Qt::CheckStateRole)
            return false;
        // A partly checked state is stored as false.
        stored = value.toInt() == Qt::Checked;
    } else {
        if (role != Qt::EditRole)
            return false;
        stored = value.toString();
    }
    const int item = m_order[size_t(sortedOf(index))];
    // The row must be read before the edit is written; otherwise its first read later on would
    // overwrite the new value.
    fetchItem(item);
    rowCells(item)[index.column()] = stored;
    // Drops the ranking but does not sort again, so the edited row stays in place until the next
    // rebuild.
    m_columnOrders[size_t(index.column())].reset();
    Q_EMIT dataChanged(index, index);
    // The edit lives in the cache, and this signal is how it gets out: nothing here writes to the
    // source, so a value nobody stores is lost when the rows are read again.
    Q_EMIT UnboundUpdate(item + 1, column.Key(), stored);
    return true;
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isGroupIndex(index))
        return flags;
    flags |= Qt::ItemNeverHasChildren;
    const DataGridColumn &column = *m_columns[size_t(index.column())];
    // Follows the same conditions as setData, so keep the two in step: a cell offered for editing
    // here must be accepted there.
    if (m_allowEdit && column.Editable())
        flags |= column.ColumnType() == DataGridColumnType::CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_columns[size_t(section)]->Caption();
    return QVariant();
}

} // namespace platform
