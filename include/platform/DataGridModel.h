#pragma once
// The rows and columns behind the data grid. The screen gives a row count and fills a row's cells by column key
// when the grid first needs them (UnboundReadData), or hands the grid a source and a column map and the grid reads
// the cells from the source itself; the cells are kept until the rows are read again. Sorting
// reorders a permutation of the item positions and grouping adds group rows above runs of equal values, so a row
// always knows which item it shows. Rows, items and columns are counted from 1, as the screens count them:
// a row is a line of the grid as shown (group rows included), an item the screen's position of the data.

#include "platform/DataGridColumn.h"
#include "platform/DataGridRowValues.h"
#include "platform/DataGridTypes.h"
#include "platform/RowSource.h"

#include "platform/CallSite.h"
#include <array>
#include <functional>
#include <memory>
#include <QAbstractItemModel>
#include <QByteArray>
#include <QCollator>
#include <QHash>
#include <QStringList>
#include <vector>

namespace platform {

class ColumnOrder;

class DataGridModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    // What the view reads besides Qt's roles.
    enum Role { RowTypeRole = Qt::UserRole + 1, GroupLevelRole, ItemPositionRole, ValueRole };

    explicit DataGridModel(QObject *parent = nullptr);
    ~DataGridModel() override;

    // Columns. Keys are found without regard to case. Adding or clearing columns drops the cells read so far.
    DataGridColumn &AddColumn(const QString &key, const QString &caption = QString());
    // A column that shows an item property, keyed by its name: a source given later must hold that field.
    DataGridColumn &AddColumn(const pattern::Property &property, const QString &caption = QString());
    void ClearColumns();
    int ColumnCount() const { return int(m_columns.size()); }
    DataGridColumn *Column(const QString &key) const;
    DataGridColumn *Column(int index) const;
    std::vector<DataGridColumn *> ColumnsInDisplayOrder() const;

    // Rows. Setting the item count empties the cache; Refetch asks for every row again (and sorts and groups
    // anew when sort keys or groups are set).
    int ItemCount() const { return m_itemCount; }
    void setItemCount(int value);
    void Refetch();
    // Rows from a source instead of the screen: the item count is the source's row count, a row's cells are read
    // from it when first needed, and the source sorts the rows itself when it can (not while grouped; a source that
    // sorts compares by its values' own types, whatever the columns' sort types). A column is filled from the field
    // the map names for it, else from the source's field of the column's own key; the "ColIndex" column keeps the
    // item's position unless the map names it; the rest are left to UnboundReadData. Refetch asks the source to
    // read again and takes its new count. nullptr empties the grid. False when the map names a column or a field
    // that does not exist (that entry fills nothing) or the source lacks a column's item property; each such entry
    // is told to the map observer with the caller's place. Give the source after adding the columns.
    bool setSource(std::shared_ptr<RowSource> source, const DataGridColumnMap &map = {},
                   CallSite where = CallSite::here());
    const std::shared_ptr<RowSource> &Source() const { return m_source; }
    int RowCount() const;
    DataGridRowType RowType(int row) const;
    // The item a data row shows; 0 for a group row or a row that does not exist.
    int ItemPosition(int row) const;
    // The row that shows an item; 0 when there is none.
    int RowOfItem(int item) const;
    // A group row's level (1 for the outermost grouping); a data row's number of groupings.
    int GroupLevel(int row) const;
    QString GroupText(int row) const;
    // The value of a cell as the screen gave it, and its text as the grid shows it (empty for group rows and
    // for check-box cells).
    QVariant Value(int row, const QString &key) const;
    QString Text(int row, const QString &key) const;
    QVariant ItemValue(int item, const QString &key) const;
    // The name of the style the screen gave the row (RowFormat); empty when none.
    QString RowStyle(int row) const;

    // Sorting: keys in order of weight. Group columns always sort first, in their own direction.
    std::vector<DataGridSortKey> SortKeys() const { return m_sortKeys; }
    void setSortKeys(const std::vector<DataGridSortKey> &keys);
    void ClearSortKeys();
    void AddSortKey(const QString &key, Qt::SortOrder order = Qt::AscendingOrder);
    // A click on a column header: ascending without a sort; the first key's column flips its direction; any
    // other column becomes the only key, ascending.
    void SortByHeaderClick(const QString &key);

    std::vector<DataGridSortKey> Groups() const { return m_groupKeys; }
    void setGroups(const std::vector<DataGridSortKey> &groups);
    void ClearGroups();
    void AddGroup(const QString &key, Qt::SortOrder order = Qt::AscendingOrder);

    // Named row styles; a name given again replaces the style. Names are found without regard to case.
    void AddFormatStyle(const QString &name, const DataGridStyle &style);
    const DataGridStyle *FormatStyle(const QString &name) const;

    // In-place editing of editable columns; off until switched on.
    bool AllowEdit() const { return m_allowEdit; }
    void setAllowEdit(bool value) { m_allowEdit = value; }

    // The columns' order, widths and visibility, the sort keys and the groupings as compact JSON. Loading skips
    // keys the grid does not have and keeps columns the layout does not name; a text that is no layout changes
    // nothing and gives false.
    QByteArray SaveLayout() const;
    bool LoadLayout(const QByteArray &layout);

    // Between the grid's rows (1-based) and the view's indexes.
    QModelIndex indexOfRow(int row, int column = 0) const;
    int rowOfIndex(const QModelIndex &index) const;
    int columnOf(const QString &key) const;
    void setDisplayOrder(const std::vector<int> &columns);
    bool isGrouped() const { return m_grouped; }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // Connect directly: the handler fills Values before the grid goes on.
    void UnboundReadData(int Row, platform::DataGridRowValues &Values);
    // Asked right after a row was read; the handler names the row's style in Style (empty: none).
    void RowFormat(const platform::DataGridRowValues &Values, QString &Style);
    // A cell edited in place: the item's row (1-based), the column's key and the new value.
    void UnboundUpdate(int Row, const QString &Key, const QVariant &Value);
    // For the view: a column's width, visibility, position or look changed (-1: all columns).
    void columnChanged(int column);
    void sortKeysChanged();

private:
    friend class DataGridColumn;
    friend class DataGridRowValues;

    struct Group
    {
        int parent = -1;
        int level = 0;
        int rowInParent = 0;
        int flatRow = 0;
        int first = 0; // range of sorted positions
        int last = 0;
        std::vector<int> children;
        QString text;
    };

    void columnCaptionChanged(int column);
    void columnLookChanged(int column);
    void columnOrderingChanged(int column);
    void moveColumn(int column, int position);
    int positionOf(int column) const;
    void resetColumns();
    void clearCells();
    // The entries that fill nothing are described in unresolved when it is given.
    bool resolveSource(QStringList *unresolved = nullptr);
    bool sortInSource();

    void fetchItem(int item) const;
    void fetchAll() const;
    // The cells of an item's row; its page is made on first use.
    QVariant *rowCells(int item) const;
    // The order of a column's cells over all items, made once while they stay as they are.
    const ColumnOrder &columnOrder(int column) const;
    const QVariant &cell(int item, int column) const;
    QString cellText(int item, int column) const;
    int styleOf(int item) const;

    void rebuild(bool structural);
    void computeOrder();
    // compare(level, itemA, itemB) is 0 when both items belong in one group at that level.
    void buildGroups(const std::function<int(int, int, int)> &compare);
    void appendFlat(int group);
    std::vector<int> resolved(const std::vector<DataGridSortKey> &keys) const;
    std::vector<DataGridSortKey> known(const std::vector<DataGridSortKey> &keys) const;

    bool isGroupIndex(const QModelIndex &index) const;
    int groupOf(const QModelIndex &index) const;
    int sortedOf(const QModelIndex &index) const;
    int flatOf(const QModelIndex &index) const;
    int leafOfSorted(int sorted) const;
    QModelIndex indexOfFlat(int flat, int column) const;
    QModelIndex indexOfSorted(int sorted, int column) const;
    QModelIndex indexOfGroup(int group, int column) const;
    bool isLeaf(int group) const { return m_groups[size_t(group)].level + 1 == int(m_groupColumns.size()); }

    std::vector<std::unique_ptr<DataGridColumn>> m_columns;
    std::vector<int> m_displayOrder;
    QHash<QString, int> m_keys;      // case-folded key -> column
    QHash<QString, int> m_givenKeys; // key as added -> column: a screen names its columns as it added them
    // The keys a row request named last, kept with their columns: a screen fills every row with the same key
    // objects, found again by their address without hashing them (held here, so no other text takes it meanwhile).
    struct RecentKey
    {
        QString key;
        int column = -1;
    };
    mutable std::array<RecentKey, 16> m_recentKeys;
    mutable size_t m_nextRecentKey = 0;
    int m_positionColumn = -1;

    int m_itemCount = 0;
    // The cells in pages of rows, each made when a row of it is first read: a grid of many rows shows a screenful
    // and reads the others only to sort or group them.
    static constexpr int cellPageRows = 64;
    mutable std::vector<std::unique_ptr<QVariant[]>> m_cellPages;
    mutable std::vector<std::unique_ptr<ColumnOrder>> m_columnOrders; // by column; null until a sort needs it
    mutable std::vector<quint8> m_fetched;
    mutable std::vector<qint16> m_rowStyles; // 0 none, else style index + 1

    // A column the source fills: from which of its fields, and what it shows of the value.
    struct SourcedColumn
    {
        int column;
        int field;
        DataGridCellRule rule;
    };
    std::shared_ptr<RowSource> m_source;
    DataGridColumnMap m_map;
    std::vector<SourcedColumn> m_sourced;
    std::vector<int> m_sourcedFields; // the fields of m_sourced, as the source reads them
    mutable std::vector<QVariant> m_sourceRow;
    std::vector<DataGridSortKey> m_sourceOrder; // the sort keys the source holds its rows in

    std::vector<DataGridSortKey> m_sortKeys;
    std::vector<DataGridSortKey> m_groupKeys;
    std::vector<int> m_order; // sorted position -> item (0-based)
    std::vector<int> m_rank;  // item -> sorted position
    bool m_grouped = false;
    std::vector<int> m_groupColumns;
    std::vector<Group> m_groups;
    std::vector<int> m_topGroups;
    std::vector<int> m_leafGroups; // in display order; their ranges follow each other
    std::vector<int> m_flat;       // grouped rows as shown: sorted position, or -(group + 1)

    std::vector<std::pair<QString, DataGridStyle>> m_styles;
    QHash<QString, int> m_styleIndex;
    bool m_allowEdit = false;
    QCollator m_collator;
};

} // namespace platform
