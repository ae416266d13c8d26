/*
 * Loads the rows of database statements into an ordered list of items and keeps three vectors in
 * step, the items, their row IDs and their keys, with two hash indexes from key to zero-based
 * position. A statement comes in through OpenCollection or Refresh and ends in load, which fills
 * an item from each row or, on demand, notes only ID and key and leaves the place null. made later
 * fills such places page by page, so code that touches m_items directly has to expect null
 * entries. m_onDemand counts those null places and has to change whenever one is filled or
 * removed. Apply saves item by item, while saveState and rolledBack let a caller put the list back
 * after a save.
 */
#include "pattern/CollectionBase.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"
#include "platform/BasicConversions.h"
#include "platform/clsErrors.h"
#include "platform/CsvCells.h"
#include "platform/TextFiles.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <QRegularExpression>
#include <unordered_set>

namespace pattern {

namespace {

// The ID whose key the text is: the ID in decimal, without sign, blanks or leading zeros; 0 for any other text.
qint32 idOfKey(QStringView key)
{
    // Ten digits at most keep the sum below far inside qint64, so the loop needs no overflow
    // check. "7" gives 7, while "07" and "0" give 0 and are left to the look-up by text.
    if (key.isEmpty() || key.size() > 10 || key.front() == u'0')
        return 0;
    qint64 id = 0;
    for (const QChar c : key) {
        if (c < u'0' || c > u'9')
            return 0;
        id = id * 10 + (c.unicode() - u'0');
    }
    // Ten digits can still exceed a qint32: "2147483647" is accepted, "2147483648" gives 0.
    return id <= std::numeric_limits<qint32>::max() ? qint32(id) : 0;
}

// How the rows of one statement go into the items of one table.
struct PlannedLoad
{
    LoadPlan plan;
    // Both positions stay -1 when the layout has no such column or the load does not keep it; load
    // tests for that before it reads the row.
    int idPosition = -1;
    int keyPosition = -1;
};

// Resolves column names to row positions once for a whole statement. kept needs one entry for each
// column of the table; a column not kept counts as absent even if the row has it.
PlannedLoad planLoad(const TableLayout &table, const DBRow &row, const std::vector<bool> &kept)
{
    PlannedLoad planned;
    planned.plan = ItemBase::loadPlan(table, row, kept);
    const auto positionOf = [&](int column) {
        return column >= 0 && kept[size_t(column)]
                   ? row.indexOf(QString::fromLatin1(table.columns[size_t(column)].column))
                   : -1;
    };
    planned.idPosition = positionOf(table.idColumn);
    planned.keyPosition = positionOf(table.keyColumn);
    return planned;
}

// A load on demand keeps only the ID and key of each row, and producing a row of a hundred columns costs more than
// keeping it: the statement selects those columns alone where that cannot change its rows or their order. That holds
// for all columns of one table ("SELECT [DISTINCT] T.* FROM ...", or "*" over a single table); a statement that names
// its columns, groups, unites or orders by position is read as it stands.
QString onDemandStatement(const QString &statement, const TableLayout &table)
{
    // The table name must be followed by WHERE, ORDER or the end, so a comma, a join or an alias
    // after it prevents the match.
    static const QRegularExpression singleTable(
        QStringLiteral(R"(^\s*SELECT\s+(?:DISTINCT\s+)?(\*)\s+FROM\s+\[?\w+\]?\s*(?:WHERE\b|ORDER\b|$))"),
        QRegularExpression::CaseInsensitiveOption);
    // A qualified star names the table its columns belong to, so joins may follow FROM here.
    static const QRegularExpression oneTablesColumns(
        QStringLiteral(R"(^\s*SELECT\s+(?:DISTINCT\s+)?(\w+\.\*)\s+FROM\s)"),
        QRegularExpression::CaseInsensitiveOption);
    // With fewer columns selected, ORDER BY 3 would point at another column or at none, and one
    // part of a UNION would no longer have as many columns as the other.
    static const QRegularExpression reordered(QStringLiteral(R"(\bUNION\b|\bGROUP\s+BY\b|\bORDER\s+BY\s+\d)"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (table.idColumn < 0 || reordered.match(statement).hasMatch())
        return statement;
    QRegularExpressionMatch match = singleTable.match(statement);
    if (!match.hasMatch())
        match = oneTablesColumns.match(statement);
    if (!match.hasMatch())
        return statement;
    const QString star = match.captured(1);
    const QString prefix = star.chopped(1); // "T." or nothing
    QString columns = prefix + QString::fromLatin1(table.columns[size_t(table.idColumn)].column);
    // A key column that is the ID column itself is selected only once.
    if (table.keyColumn >= 0 && table.keyColumn != table.idColumn)
        columns += QStringLiteral(", ") + prefix + QString::fromLatin1(table.columns[size_t(table.keyColumn)].column);
    // Everything around the star is copied unchanged. With ID and KEY as the two columns, "SELECT
    // T.* FROM A T ORDER BY T.X" becomes "SELECT T.ID, T.KEY FROM A T ORDER BY T.X".
    return statement.left(match.capturedStart(1)) + columns + statement.mid(match.capturedEnd(1));
}

} // namespace

// A run loads the same statement again and again (an address read whole for each member it charges), and working
// out the plan from the column names cost more than reading the row: a layout keeps its plans per shape of the
// statement's rows and kept columns. Shared, so that a load nested in another keeps its plan while the cache makes
// room.
class LoadPlanCache
{
public:
    std::shared_ptr<const PlannedLoad> plan(const TableLayout &table, const DBRow &row, const std::vector<bool> &kept)
    {
        // The table is not part of the key because each layout holds a cache of its own.
        Key key{row.shape(), kept};
        const auto found = m_plans.find(key);
        if (found != m_plans.end())
            return found->second;
        // The map is emptied as a whole instead of dropping single entries, which keeps it at 64
        // plans or fewer without recording their use.
        if (m_plans.size() >= 64)
            m_plans.clear();
        auto planned = std::make_shared<const PlannedLoad>(planLoad(table, row, kept));
        m_plans.emplace(std::move(key), planned);
        return planned;
    }

private:
    using Key = std::pair<quint64, std::vector<bool>>;
    std::map<Key, std::shared_ptr<const PlannedLoad>> m_plans;
};

// Defined after LoadPlanCache, so that the code which builds and destroys the held cache sees the
// complete type.
TableLayout::LoadPlans::LoadPlans() = default;

// A copied layout starts without plans and works them out again at its first load; they are only a
// cache, so nothing is lost.
TableLayout::LoadPlans::LoadPlans(const LoadPlans &) {}

TableLayout::LoadPlans::~LoadPlans() = default;

// The target's plans were made for the columns it had before the assignment, so they are dropped,
// and none are taken from the source.
TableLayout::LoadPlans &TableLayout::LoadPlans::operator=(const LoadPlans &)
{
    held.reset();
    return *this;
}

namespace {

std::shared_ptr<const PlannedLoad> cachedLoadPlan(const TableLayout &table, const DBRow &row,
                                                  const std::vector<bool> &kept)
{
    // Rows with shape 0 get a plan of their own on each call and stay out of the cache, where they
    // would all share one key.
    if (row.shape() == 0)
        return std::make_shared<const PlannedLoad>(planLoad(table, row, kept));
    if (!table.loadPlans.held)
        table.loadPlans.held = std::make_unique<LoadPlanCache>();
    return table.loadPlans.held->plan(table, row, kept);
}

} // namespace

CollectionBase::CollectionBase() = default;

CollectionBase::~CollectionBase() = default;

// The cached cast belongs to the former parent; if it were kept, context() would go on asking that
// one.
void CollectionBase::setParent(QObject *value)
{
    m_parent = value;
    m_contextOwner = nullptr;
}

// A context set on the collection itself comes first, then that of a parent which is a
// ContextOwner, then the default one. The cast of the parent is done once and remembered; if it
// fails, it is tried again on the next call.
DataContext &CollectionBase::context() const
{
    if (m_context)
        return *m_context;
    // The parent is tested before the remembered cast is used, because that pointer is only good
    // as long as the parent exists.
    if (m_parent) {
        if (!m_contextOwner)
            m_contextOwner = dynamic_cast<const ContextOwner *>(m_parent.data());
        if (m_contextOwner)
            return m_contextOwner->context();
    }
    return defaultContext();
}

void CollectionBase::setContext(std::shared_ptr<DataContext> context)
{
    // The plain pointer is taken before the move empties the parameter. Passing null makes
    // context() fall back to the parent or the default.
    m_context = context.get();
    m_heldContext = std::move(context);
}

std::shared_ptr<DataContext> CollectionBase::sharedContext() const
{
    // If a context is set but not held here, the result is null and not the parent's context,
    // which would differ from the one context() returns.
    if (m_heldContext || m_context)
        return m_heldContext;
    if (m_parent) {
        if (!m_contextOwner)
            m_contextOwner = dynamic_cast<const ContextOwner *>(m_parent.data());
        if (m_contextOwner)
            return m_contextOwner->sharedContext();
    }
    return nullptr;
}

void CollectionBase::reportError(const QString &description, const QString &routine) const
{
    context().ErrorHandling(457, description, layout().collectionClass, routine);
}

// Under the rule None the key is empty: takeKey accepts it without an index entry, and the item
// can be found by position only.
ItemKey CollectionBase::keyFor(qint32 ID, const QVariant &key) const
{
    switch (layout().key) {
    case KeyRule::ById:
        return ItemKey::ofId(ID);
    case KeyRule::ByColumn:
        return ItemKey::ofText(key.toString().trimmed());
    case KeyRule::None:
        break;
    }
    return {};
}

ItemPtr CollectionBase::addItem(qint16 Status, qint32 ID, const QVariant &key)
{
    return addItem(Status, ID, key, false);
}

// Appends an item, or returns null when a handler of BeforeAdd cancels or the key is already
// taken. In both cases the list is unchanged.
ItemPtr CollectionBase::addItem(qint16 Status, qint32 ID, const QVariant &key, bool filledByLoad)
{
    bool cancel = false;
    Q_EMIT BeforeAdd(cancel);
    if (cancel)
        return nullptr;
    ItemKey itemKey = keyFor(ID, key);
    // takeKey records the current count as the position of the key, so nothing else may be
    // appended between this call and the push_back below.
    if (!takeKey(itemKey))
        return nullptr;
    ItemPtr item;
    if (filledByLoad) {
        // The scope object lives in this block only, so it covers createItem but not the handlers
        // of AfterAdd, which may make items of their own.
        const ItemBase::FilledByLoad filled;
        item = createItem();
    } else {
        item = createItem();
    }
    item->setParentCollection(this);
    item->setStatus(Status);
    m_items.push_back(item);
    // The ID of an item that exists is asked from the item itself, see IdAt; m_ids counts only for
    // places not made yet.
    m_ids.push_back(0);
    m_keys.push_back(std::move(itemKey));
    // ColIndex counts from 1, so the count after appending is the index of the new item.
    item->setColIndex(qint32(m_items.size()));
    Q_EMIT AfterAdd();
    return item;
}

// Appends a place without an item: the ID is what made needs later to read the row. False means
// that a handler cancelled or the key is taken, and the list is then unchanged.
bool CollectionBase::addOnDemand(qint32 ID, const QVariant &key)
{
    bool cancel = false;
    Q_EMIT BeforeAdd(cancel);
    if (cancel)
        return false;
    ItemKey itemKey = keyFor(ID, key);
    if (!takeKey(itemKey))
        return false;
    m_items.emplace_back();
    m_ids.push_back(ID);
    m_keys.push_back(std::move(itemKey));
    ++m_onDemand;
    Q_EMIT AfterAdd();
    return true;
}

// Claims the key for the position the next item will get and reports an error if another item has
// it. Keys with an ID of 1 or more go into m_byId, others into m_byKey with their case folded, so
// "Abc" and "ABC" collide.
bool CollectionBase::takeKey(const ItemKey &key)
{
    if (key.isEmpty())
        return true;
    // One look-up: the entry is made if the key is new, and found if another item has it.
    const auto take = [&](auto &index, const auto &indexed) {
        // The index operator inserts a missing entry, so an unchanged size proves that the key was
        // there already. Its position is then left alone and the first holder keeps the key.
        const qsizetype before = index.size();
        qsizetype &position = index[indexed];
        if (index.size() == before)
            return false;
        position = qsizetype(m_items.size());
        return true;
    };
    if (key.id >= 1 ? take(m_byId, key.id) : take(m_byKey, key.text.toCaseFolded()))
        return true;
    reportError(QStringLiteral("Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet (%1).")
                    .arg(key.toString()),
                QStringLiteral("Add"));
    return false;
}

// The index is chosen and the text folded just as in takeKey; otherwise the entry would stay
// behind and block the key for later items.
void CollectionBase::dropKey(const ItemKey &key)
{
    if (key.id >= 1)
        m_byId.remove(key.id);
    else if (!key.text.isEmpty())
        m_byKey.remove(key.text.toCaseFolded());
}

// Closes the gap in the indexes after entries were taken out: positions above the given one fall
// by count. With position 2 and count 1, an entry at 3 becomes 2 and one at 1 stays.
void CollectionBase::moveKeysUp(qsizetype position, qsizetype count)
{
    // An index without keys is left alone: walking it for writing would allocate one.
    const auto moveUp = [&](auto &index) {
        if (index.isEmpty())
            return;
        for (qsizetype &later : index) {
            if (later > position)
                later -= count;
        }
    };
    moveUp(m_byKey);
    moveUp(m_byId);
}

// Returns the item at a zero-based position, which must lie inside the list. If the place is
// empty, the page around it is read; places on that page which already have an item are skipped,
// so changes in them survive.
const ItemPtr &CollectionBase::made(size_t position) const
{
    if (m_items[position])
        return m_items[position];
    // Filling a place changes how the list is stored but not what it holds for a caller, so the
    // method is const and writes through this pointer.
    auto *self = const_cast<CollectionBase *>(this);
    // The items not made yet of the position's page, read together; one whose row another user deleted meanwhile
    // gets the initial values, so that it is still a sound item.
    const size_t first = position - position % onDemandPage;
    // If a page held 50 places, position 120 would give the places 100 to 149, or fewer where the
    // list ends earlier.
    const size_t end = std::min(first + onDemandPage, m_items.size());
    std::vector<size_t> positions;
    std::vector<ItemPtr> fresh;
    std::vector<ItemBase *> page;
    {
        // Items read with some columns keep only those; the read fills them.
        const std::vector<bool> &columns = onDemandColumns();
        // This scope and the one for the columns end with the block, so they cover the making of
        // the items and not the reading of the rows after it.
        ItemBase::FilledByLoad filled;
        std::optional<ItemBase::KeepingColumns> keeping;
        if (std::find(columns.begin(), columns.end(), false) != columns.end()) {
            // The places are worked out again only when the set of kept columns has changed;
            // otherwise one page after another uses the same ones.
            if (!m_columnPlaces || m_placedColumns != columns) {
                m_placedColumns = columns;
                m_columnPlaces = ItemBase::columnPlaces(layout(), columns);
            }
            keeping.emplace(layout(), m_columnPlaces);
        }
        for (size_t p = first; p < end; ++p) {
            if (m_items[p])
                continue;
            ItemPtr item = self->createItem();
            item->setParentCollection(self);
            // The ID has to be set before the read, because readStored builds its query from the
            // IDs of the items it is given.
            item->setStoredID(m_ids[p]);
            page.push_back(item.get());
            fresh.push_back(std::move(item));
            positions.push_back(p);
        }
    }
    const std::vector<ItemBase *> read = self->readOnDemand(page);
    for (size_t i = 0; i < fresh.size(); ++i) {
        ItemBase &item = *fresh[i];
        if (std::find(read.begin(), read.end(), &item) == read.end()) {
            const qint32 id = m_ids[positions[i]];
            item.setInitialValues();
            // The ID is set again after the initial values, so that the place still answers with
            // the ID it was loaded with.
            item.setStoredID(id);
        }
        item.SetOldValues();
        item.setStatus(StatusUnchanged);
        item.setColIndex(qint32(positions[i] + 1));
        // One null place turns into an item in each pass, and the count has to follow: items()
        // stops looking for places to make when it reaches 0.
        --m_onDemand;
        m_items[positions[i]] = std::move(fresh[i]);
    }
    return m_items[position];
}

// Fills the item with all columns of its row, whichever columns the collection itself keeps. False
// when there is no database layer, no row was delivered or the row could not be loaded.
bool CollectionBase::readStored(ItemBase &item, qint32 ID) const
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return false;
    const TableLayout &table = layout();
    bool read = false;
    layer->ReadRows(QStringLiteral("Select * from %1 where ID=?").arg(table.table), {ID}, table.collectionClass,
                    QStringLiteral("OpenCollection"), [&](const DBRow &row) {
                        const std::vector<bool> every(table.columns.size(), true);
                        read = item.loadRow(row, cachedLoadPlan(table, row, every)->plan);
                        return false;
                    });
    return read;
}

// A place not made yet has no item that could have been changed, so it is passed over and not
// read.
bool CollectionBase::HoldsUnsavedWork() const
{
    return std::any_of(m_items.begin(), m_items.end(),
                       [](const ItemPtr &item) { return item && item->Status() != StatusUnchanged; });
}

// An item that is new, changed or marked deleted is refused, because reading the row would
// overwrite what has not been saved yet.
bool CollectionBase::ReadAgain(ItemBase &item) const
{
    if (item.Status() != StatusUnchanged || item.IsDirty())
        return false;
    return readStored(item, item.ID());
}

// The item gets this collection as its parent but is not entered in the list; keepItem can put it
// into the place with its ID. IDs below 1 give null without a query.
ItemPtr CollectionBase::ReadStoredItem(qint32 ID)
{
    if (ID < 1)
        return nullptr;
    ItemPtr item = createItem();
    item->setParentCollection(this);
    if (!readStored(*item, ID))
        return nullptr;
    item->SetOldValues();
    item->setStatus(StatusUnchanged);
    return item;
}

// Fills the given items, which must already have their IDs, and returns those whose row was found
// and loaded. The result follows the order of the rows, not that of the items, so callers search
// it for an item and do not go by index.
std::vector<ItemBase *> CollectionBase::readStored(const std::vector<ItemBase *> &items,
                                                   const std::vector<bool> &kept) const
{
    std::vector<ItemBase *> found;
    clsDbLayer *layer = context().DBLayer();
    if (!layer || items.empty() || layout().idColumn < 0)
        return found;
    const TableLayout &table = layout();
    std::vector<bool> read = kept;
    // The ID is read even if it is not among the kept columns, since it is what matches a row to
    // its item.
    read[size_t(table.idColumn)] = true;
    // Many items of a page hold the same few texts in a column.
    const ItemBase::SharingTexts sharing;
    // One statement for every page: the IDs a page lacks are bound as NULL, which no ID equals. Every column is
    // read as the table has them.
    QStringList columns;
    for (size_t c = 0; c < table.columns.size(); ++c) {
        if (read[c])
            columns << QString::fromLatin1(table.columns[c].column);
    }
    const bool every = std::find(read.begin(), read.end(), false) == read.end();
    // For a page of three the list in brackets would read "?, ?, ?": the repeated part supplies
    // all markers but the last, which has no comma.
    const QString statement = QStringLiteral("SELECT %1 FROM %2 WHERE ID IN (%3)")
                                  .arg(every ? QStringLiteral("*") : columns.join(QStringLiteral(", ")), table.table,
                                       QStringLiteral("?, ").repeated(qsizetype(onDemandPage) - 1) + QLatin1Char('?'));
    for (size_t from = 0; from < items.size(); from += onDemandPage) {
        const size_t to = std::min(from + onDemandPage, items.size());
        std::vector<qint32> pageIds;
        QVariantList values;
        values.reserve(qsizetype(onDemandPage));
        for (size_t i = from; i < to; ++i) {
            pageIds.push_back(items[i]->ID());
            values << pageIds.back();
        }
        // With markers for three and only the IDs 7 and 9 left, the values bound are 7, 9 and
        // NULL.
        while (values.size() < qsizetype(onDemandPage))
            values << QVariant();
        std::shared_ptr<const PlannedLoad> planned;
        layer->ReadRowsNative(statement, values, table.collectionClass, QStringLiteral("OpenCollection"),
                              [&](const DBRow &row) {
                                  if (!planned)
                                      planned = cachedLoadPlan(table, row, read);
                                  const qint32 id = qint32(row.integer(planned->idPosition));
                                  // Rows may arrive in any order. pageIds begins with the item at
                                  // from, so index k in it stands for items[from + k].
                                  const auto at = std::find(pageIds.begin(), pageIds.end(), id);
                                  if (at != pageIds.end()) {
                                      ItemBase *item = items[from + size_t(at - pageIds.begin())];
                                      if (item->loadRow(row, planned->plan))
                                          found.push_back(item);
                                  }
                                  return true;
                              });
    }
    return found;
}

// By default all columns are kept. The vector is a member because a reference to it is returned,
// and it is filled again if the layout has a different number of columns.
const std::vector<bool> &CollectionBase::onDemandColumns() const
{
    if (m_everyColumn.size() != layout().columns.size())
        m_everyColumn.assign(layout().columns.size(), true);
    return m_everyColumn;
}

// Gives the ID at a one-based position without making the item, so walking all IDs of a list
// loaded on demand costs no further query. A position outside the list gives 0.
qint32 CollectionBase::IdAt(qint32 position) const
{
    if (position < 1 || size_t(position) > m_items.size())
        return 0;
    const ItemPtr &item = m_items[size_t(position - 1)];
    return item ? item->ID() : m_ids[size_t(position - 1)];
}

// Walks the list because m_byId is filled only where items are keyed by ID and lacks items without
// a key. An id below 1 ends the loop at once, and 0 means not found.
qint32 CollectionBase::PositionOfId(qint32 id) const
{
    for (qint32 position = 1; id >= 1 && position <= CountAll(); ++position)
        if (IdAt(position) == id)
            return position;
    return 0;
}

// Puts the item into the place that has the same ID, replacing the one there. Key and index
// entries of the place stay as they are; false when the ID does not occur in the list.
bool CollectionBase::keepItem(const ItemPtr &item)
{
    const qint32 position = item ? PositionOfId(item->ID()) : 0;
    if (position < 1)
        return false;
    ItemPtr &place = m_items[size_t(position - 1)];
    // Tested before the assignment, after which it could no longer be seen that the place was
    // empty.
    if (!place)
        --m_onDemand;
    place = item;
    item->setColIndex(position);
    return true;
}

// Takes in an item made elsewhere, provided it has the status new and is not in the list yet, so a
// repeated call does not add it twice.
bool CollectionBase::keepNewItem(const ItemPtr &item)
{
    if (!item || item->Status() != StatusNew || std::find(m_items.begin(), m_items.end(), item) != m_items.end())
        return false;
    // Keyless, as Add makes a new item.
    item->setParentCollection(this);
    m_items.push_back(item);
    m_ids.push_back(0);
    m_keys.emplace_back();
    item->setColIndex(qint32(m_items.size()));
    return true;
}

// Makes all missing items first, so the vector handed out has no null places. Each call of made
// can fill a whole page, and the loop ends as soon as none is missing.
const std::vector<ItemPtr> &CollectionBase::items() const
{
    for (size_t i = 0; m_onDemand > 0 && i < m_items.size(); ++i)
        made(i);
    return m_items;
}

// Turns an index into a zero-based position, or -1 if there is none. A text is taken as a key and
// any other value as a one-based position: "3" looks for the key 3, the number 3 for the third
// item.
qsizetype CollectionBase::positionOf(const QVariant &index) const
{
    if (index.typeId() == QMetaType::QString) {
        const QString key = index.toString();
        // Digits can also be the text of a column key, so a number not found among the IDs is
        // still looked up in m_byKey.
        if (!m_byId.isEmpty()) {
            const qint32 id = idOfKey(key);
            if (id >= 1) {
                const qsizetype position = m_byId.value(id, -1);
                if (position >= 0)
                    return position;
            }
        }
        return m_byKey.value(key.toCaseFolded(), -1);
    }
    bool ok = false;
    // A value that is no number fails the conversion, and 0 or a number above the count fails the
    // range test.
    const qint64 position = index.toLongLong(&ok);
    if (!ok || position < 1 || position > qint64(m_items.size()))
        return -1;
    return qsizetype(position - 1);
}

ItemPtr CollectionBase::entryAt(const QVariant &Index) const
{
    const qsizetype position = positionOf(Index);
    return position < 0 ? nullptr : made(size_t(position));
}

// The signal is sent for an unknown index too, with a null item. An item the handler puts in goes
// to the caller only; the list keeps the one it had.
ItemPtr CollectionBase::ItemAt(const QVariant &Index)
{
    ItemPtr item = entryAt(Index);
    // A handler may load or replace the item before it is handed out.
    Q_EMIT GetItem(item);
    return item;
}

// Takes an entry out of the list only, not out of the database; an unknown index is ignored. The
// items after it keep their old ColIndex until RefreshColIndex runs.
void CollectionBase::Remove(const QVariant &Item)
{
    const qsizetype position = positionOf(Item);
    if (position < 0)
        return;
    // The key is read and dropped while m_keys still has the entry; after the erase this position
    // would belong to the next item.
    dropKey(m_keys[size_t(position)]);
    // The keys of the positions after it move up one; removing the last one (a rollback, a cancelled new row) moves
    // none.
    if (size_t(position) + 1 < m_items.size())
        moveKeysUp(position, 1);
    if (!m_items[size_t(position)])
        --m_onDemand;
    m_items.erase(m_items.begin() + position);
    m_ids.erase(m_ids.begin() + position);
    m_keys.erase(m_keys.begin() + position);
}

// Takes several entries off the front while walking the indexes only once, where repeated calls of
// Remove would walk them for each entry. A count above the size empties the list.
void CollectionBase::removeFirst(qsizetype count)
{
    count = std::min(count, qsizetype(m_items.size()));
    if (count <= 0)
        return;
    for (qsizetype position = 0; position < count; ++position) {
        dropKey(m_keys[size_t(position)]);
        if (!m_items[size_t(position)])
            --m_onDemand;
    }
    // The dropped positions are 0 to count - 1. With a count of 3, the key at position 3 moves to
    // 0 and the one at 5 to 2.
    moveKeysUp(count - 1, count);
    m_items.erase(m_items.begin(), m_items.begin() + count);
    m_ids.erase(m_ids.begin(), m_ids.begin() + count);
    m_keys.erase(m_keys.begin(), m_keys.begin() + count);
}

// Places not made yet count as not deleted, since the mark is the status of an item.
qint32 CollectionBase::CountDeleted() const
{
    qint32 count = 0;
    for (const ItemPtr &item : m_items) {
        if (item && item->Status() == StatusDeleted)
            ++count;
    }
    return count;
}

// Needed after removals, which leave gaps in the numbering. Places without an item are skipped;
// made numbers them when it fills them.
void CollectionBase::RefreshColIndex()
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i])
            m_items[i]->setColIndex(qint32(i + 1));
    }
}

// An ID of 1 or more takes precedence and SQL is then ignored. Otherwise an empty SQL stands for
// the whole table.
void CollectionBase::OpenCollection(const QString &SQL, qint32 ID)
{
    if (ID >= 1) {
        const QString statement = QStringLiteral("Select * from %1 where ID=%2").arg(layout().table).arg(ID);
        // Remembered with the ID in its text, so a later Refresh without SQL reads the same single
        // row again.
        m_sql = statement;
        m_sqlValues.clear();
        load(statement, {});
        return;
    }
    OpenCollection(SQL.isEmpty() ? QStringLiteral("Select * from ") + layout().table : SQL, QVariantList());
}

// The rows are added to those already in the list; Refresh is the way to replace them, as it
// clears the list first.
void CollectionBase::OpenCollection(const QString &SQL, const QVariantList &values)
{
    setStatement(SQL, values);
    load(SQL, values);
}

// Only sets what the next Refresh without SQL will run; nothing is read here.
void CollectionBase::setStatement(const QString &SQL, const QVariantList &values)
{
    m_sql = SQL;
    m_sqlValues = values;
}

void CollectionBase::load(const QString &statement, const QVariantList &values)
{
    DataContext &data = context();
    clsDbLayer *layer = data.DBLayer();
    if (!layer)
        return;
    const TableLayout &table = layout();
    if (table.timedOpen) {
        layer->Stopwatch().Start();
        layer->Stopwatch().Reset();
    }
    // The rows go straight into the items: each kept column converted once, by a plan made from the statement's
    // columns on the first row. A load on demand keeps only the ID and key of a row that has an ID.
    std::shared_ptr<const PlannedLoad> planned;
    // Looked up apart from the plan, which gives -1 for columns that are not kept, while a load on
    // demand needs ID and key in any case.
    int onDemandId = -1;
    int onDemandKey = -1;
    const bool onDemand = loadsOnDemand();
    layer->ReadRows(onDemand ? onDemandStatement(statement, table) : statement, values, table.collectionClass,
                    QStringLiteral("OpenCollection"), [&](const DBRow &row) {
                        if (!planned) {
                            std::vector<bool> kept(table.columns.size());
                            for (size_t c = 0; c < table.columns.size(); ++c)
                                kept[c] = loadsColumn(int(c));
                            planned = cachedLoadPlan(table, row, kept);
                            if (onDemand && table.idColumn >= 0) {
                                const auto positionOf = [&](int column) {
                                    return column >= 0
                                               ? row.indexOf(QString::fromLatin1(table.columns[size_t(column)].column))
                                               : -1;
                                };
                                onDemandId = positionOf(table.idColumn);
                                onDemandKey = positionOf(table.keyColumn);
                            }
                        }
                        if (onDemandId >= 0) {
                            const qint32 id = row.value(onDemandId).toInt();
                            // Without a usable ID the row could not be read again later, so it
                            // goes on to the full load below.
                            if (id >= 1) {
                                // The result is not needed: a row refused by a handler or for its
                                // key is skipped, and the next one follows.
                                addOnDemand(id, onDemandKey >= 0 ? row.value(onDemandKey) : QVariant());
                                return true;
                            }
                        }
                        const int idPosition = planned->idPosition;
                        const int keyPosition = planned->keyPosition;
                        const ItemPtr item =
                            addItem(StatusUnchanged, idPosition >= 0 ? row.value(idPosition).toInt() : 0,
                                    keyPosition >= 0 ? row.value(keyPosition) : QVariant(), true);
                        if (!item)
                            return true; // a cancelled Add or a key already present: the row is not loaded
                        if (!item->loadRow(row, planned->plan)) {
                            // The item was appended last, so the count is its one-based position.
                            // It is taken out again because it is incompletely filled, and the
                            // load ends here.
                            Remove(qint32(m_items.size()));
                            return false;
                        }
                        // Done after loadRow, so that the old values are those of the stored row
                        // and the item begins as unchanged.
                        item->SetOldValues();
                        item->setStatus(StatusUnchanged);
                        return true;
                    });
    if (table.timedOpen) {
        layer->Stopwatch().Stop();
        if (data.KZLog() && layer->Stopwatch().ElapsedTime() > 0)
            data.WriteLogFile(table.collectionClass, QStringLiteral("OpenCollection"),
                              QStringLiteral("Dauer: ") + layer->Stopwatch().ElapsedTimeText() + QStringLiteral(" - ") +
                                  statement);
    }
}

// The vectors, the indexes and the count are emptied together; an index left over would point at
// places that no longer exist. The remembered statement stays, so Refresh can run it.
void CollectionBase::clearItems()
{
    m_items.clear();
    m_ids.clear();
    m_keys.clear();
    m_byKey.clear();
    m_byId.clear();
    m_onDemand = 0;
}

// A handler that cancels leaves the list untouched, and AfterRefresh is then not sent. A statement
// passed in replaces the remembered one and its values.
void CollectionBase::Refresh(const QString &SQL)
{
    bool cancel = false;
    Q_EMIT BeforeRefresh(cancel);
    if (cancel)
        return;
    clearItems();
    if (!SQL.isEmpty())
        OpenCollection(SQL, QVariantList());
    else
        OpenCollection(m_sql, m_sqlValues);
    Q_EMIT AfterRefresh();
}

bool CollectionBase::RefreshOrKeep()
{
    // The state is copied, not moved away, because a handler of BeforeRefresh may cancel; the list
    // must then still be whole, and the result is true as no error occurred.
    const ErrorScope reading(context());
    std::vector<ItemPtr> items = m_items;
    std::vector<qint32> ids = m_ids;
    const size_t onDemand = m_onDemand;
    std::vector<ItemKey> keys = m_keys;
    QHash<QString, qsizetype> byKey = m_byKey;
    QHash<qint32, qsizetype> byId = m_byId;
    Refresh();
    if (!reading.failed())
        return true;
    // All six members go back as one set, since the positions in the indexes fit only these
    // vectors. The items are the same objects as before, so pointers held elsewhere still match
    // them.
    m_items = std::move(items);
    m_ids = std::move(ids);
    m_onDemand = onDemand;
    m_keys = std::move(keys);
    m_byKey = std::move(byKey);
    m_byId = std::move(byId);
    return false;
}

void CollectionBase::Apply(HistoryWriter *HisObject)
{
    ErrorScope save(context());
    const SharedStampScope stamp(context());
    // An item not made is as stored: nothing to save.
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (!m_items[i])
            continue;
        // Items are reached by index because a save can append to this list, which would
        // invalidate an iterator. The first failure ends the loop and later items are not saved.
        m_items[i]->Apply(HisObject);
        if (save.failed())
            return;
    }
}

// Each state is stored beside its item, which keeps the item alive and lets rolledBack recognise
// it by address. Places not made have no state to keep.
CollectionBase::SaveState CollectionBase::saveState() const
{
    SaveState state;
    state.reserve(m_items.size());
    for (const ItemPtr &item : m_items) {
        if (item)
            state.emplace_back(item, item->saveState());
    }
    return state;
}

// First restores the items held before, then removes those that the state does not contain,
// compared by object and not by ID.
void CollectionBase::rolledBack(const SaveState &before)
{
    for (const auto &[item, state] : before)
        item->rolledBack(state);
    // Items added during the save (an automatic membership, a transfer row) go again.
    std::unordered_set<const ItemBase *> heldBefore;
    for (const auto &entry : before)
        heldBefore.insert(entry.first.get());
    bool removed = false;
    // Going from the end to the front, a removal shifts only positions that have been visited
    // already.
    for (qint32 position = CountAll(); position >= 1; --position) {
        const ItemBase *item = m_items[size_t(position - 1)].get();
        if (item && !heldBefore.count(item)) {
            Remove(position);
            removed = true;
        }
    }
    // Remove does not renumber the items behind the gap.
    if (removed)
        RefreshColIndex();
}

// Places not made are left out; they get their old values when made reads them.
void CollectionBase::SetOldValues()
{
    for (const ItemPtr &item : m_items) {
        if (item)
            item->SetOldValues();
    }
}

void CollectionBase::GetOldValues()
{
    for (const ItemPtr &item : m_items) {
        if (item)
            item->GetOldValues();
    }
}

// Goes through IdAt, so nothing is read for places not made. Three items give a text such as
// "3,7,12", an empty list the empty text.
QString CollectionBase::GetIDs() const
{
    QStringList ids;
    for (qint32 position = 1; position <= CountAll(); ++position)
        ids << QString::number(IdAt(position));
    return ids.join(QLatin1Char(','));
}

// Gives the one-based position of the first item in which one of the named properties matches, or
// 0. BinaryCompare asks for the same text exactly; otherwise part of the text is enough and case
// is ignored, so an empty Value already matches the first item.
qint32 CollectionBase::GetPosByValue(const QString &Value, const QString &Property1, const QString &Property2,
                                     const QString &Property3, bool BinaryCompare)
{
    const QString properties[] = {Property1, Property2, Property3};
    for (size_t i = 0; i < m_items.size(); ++i) {
        for (const QString &property : properties) {
            if (property.isEmpty())
                continue;
            // Items are made only as the search reaches them, so an early match leaves the later
            // pages unread.
            const QString text = conv::CStr(made(i)->valueByName(property));
            const bool matches = BinaryCompare ? text == Value : text.contains(Value, Qt::CaseInsensitive);
            if (matches)
                return qint32(i + 1);
        }
    }
    return 0;
}

// Checks the name against the layout first, so that a property the table lacks is reported and not
// taken for a value that was not found. Both cases return 0.
qint32 CollectionBase::GetPosByValue(const QString &Value, const Property &Property1, bool BinaryCompare)
{
    const QString name = QString::fromLatin1(Property1.name());
    if (layout().propertyIndex(name) < 0) {
        reportError(QStringLiteral("Die Tabelle %1 hat keine Eigenschaft %2.").arg(layout().table, name),
                    QStringLiteral("GetPosByValue"));
        return 0;
    }
    return GetPosByValue(Value, name, QString(), QString(), BinaryCompare);
}

// Writes one line for each item, with the columns in the order of the layout and semicolons
// between them. All missing items are read first through items().
bool CollectionBase::SaveToFile(const QString &Filename)
{
    QStringList lines;
    const TableLayout &table = layout();
    for (const ItemPtr &item : items()) {
        QStringList values;
        for (size_t c = 0; c < table.columns.size(); ++c) {
            // For columns A, B and C, NotInFile on B gives "a;c", while BlankInFile keeps its
            // place and gives "a;;c".
            const unsigned flags = table.columns[c].flags;
            if (!(flags & NotInFile))
                values << ((flags & BlankInFile) ? QString()
                                                 : platform::spreadsheetText(conv::CStr(item->get(int(c)))));
        }
        lines << values.join(QLatin1Char(';'));
    }
    QString content = lines.join(QStringLiteral("\r\n"));
    // The last line is ended too, but an empty list gives an empty file and not a blank line.
    if (!lines.isEmpty())
        content += QStringLiteral("\r\n");
    QString failure;
    // The export is read by spreadsheets on the users' desktops, which would run a text beginning like a formula.
    if (!platform::writeTextFile(Filename, content, platform::TextEncoding::Windows1252, &failure)) {
        reportError(failure, QStringLiteral("SaveToFile"));
        return false;
    }
    return true;
}

ItemPtr CollectionBase::CreateCopy(CollectionBase *Parent, const QVariant &Index, bool WithChilds)
{
    if (!Parent)
        return nullptr;
    // A null index copies the items one after another through the part below; as there is no
    // single copy to hand back, the result is null.
    if (Index.isNull()) {
        for (size_t i = 0; i < m_items.size(); ++i)
            CreateCopy(Parent, qint32(i + 1), true);
        return nullptr;
    }
    ItemPtr target = Parent->addItem(StatusNew);
    const ItemPtr source = ItemAt(Index);
    if (!target || !source)
        return target;
    const TableLayout &table = layout();
    for (size_t c = 0; c < table.columns.size(); ++c) {
        // The copy must not take over the ID, or it would stand for the row of its source.
        if (int(c) == table.idColumn || (table.columns[c].flags & NotCopied))
            continue;
        target->let(int(c), source->get(int(c)));
    }
    if (WithChilds)
        copyChildren(*source, *target);
    return target;
}

QString CollectionBase::searchCondition(const QString &, QVariantList &) const
{
    return QString();
}

// Chooses in this order: a given SQL runs as it is, an empty text shows the whole table, and any
// other text goes through the condition of the class.
void CollectionBase::Search(const QString &SearchFor, const QString &SQL)
{
    if (!SQL.isEmpty()) {
        Refresh(SQL);
        return;
    }
    const QString all = QStringLiteral("Select * from ") + layout().table;
    if (SearchFor.isEmpty()) {
        Refresh(all);
        return;
    }
    // What was typed is searched for as it stands: a wildcard in it matches only itself.
    const QString value = conv::IsNumeric(SearchFor)
                              ? SearchFor
                              : QStringLiteral("*") + clsDbLayer::SQLLikeLiteral(SearchFor) + QStringLiteral("*");
    // At this point "42" is still "42" and has to match as a number, while "abc" has become
    // "*abc*". The class adds the values its condition needs to this list.
    QVariantList values;
    const QString condition = searchCondition(value, values);
    // A class without a search condition shows all its rows for a search text.
    if (condition.isEmpty()) {
        Refresh(all);
        return;
    }
    // Follows the same steps as Refresh, which cannot be called here because it takes no values
    // along with a statement.
    bool cancel = false;
    Q_EMIT BeforeRefresh(cancel);
    if (cancel)
        return;
    clearItems();
    // OpenCollection remembers statement and values, so a later Refresh without SQL repeats this
    // search.
    OpenCollection(QStringLiteral("SELECT * FROM ") + layout().table + QStringLiteral(" WHERE ") + condition, values);
    Q_EMIT AfterRefresh();
}

// Saves all items of a child collection. Unlike CollectionBase::Apply it goes through items(), so
// places not made yet are read first.
void ApplyChilds(CollectionBase *collection, HistoryWriter *HisObject)
{
    if (!collection)
        return;
    const DataContext &data = collection->context();
    // By position: a save may add rows to the collection it walks (an automatic membership).
    for (size_t i = 0; i < collection->items().size(); ++i) {
        // Asked before each item, so an error already present in the context stops the save before
        // the first one.
        if (data.HasErrors())
            return;
        // The local pointer keeps the item alive during its save, even if the collection changes
        // meanwhile.
        if (const ItemPtr item = collection->items()[i])
            item->Apply(HisObject);
    }
}

// Marks and applies one item after another. items() makes the missing ones first, so rows nobody
// has looked at yet are deleted as well.
void DeleteChilds(CollectionBase *collection, HistoryWriter *HisObject)
{
    if (!collection)
        return;
    for (size_t i = 0; i < collection->items().size(); ++i) {
        const ItemPtr item = collection->items()[i];
        item->setStatus(StatusDeleted);
        item->Apply(HisObject);
    }
}

// Null is accepted, so a caller need not test whether the optional child exists.
void DeleteChild(ItemBase *item, HistoryWriter *HisObject)
{
    if (!item)
        return;
    item->setStatus(StatusDeleted);
    item->Apply(HisObject);
}

// An empty ValCol means that nothing has been objected to so far. If it already has entries, or
// there is no collection, it is returned unchanged and no item is checked.
ValCollectionPtr ValidateChilds(ValCollectionPtr ValCol, CollectionBase *collection)
{
    if (!ValCol)
        return nullptr;
    if (!ValCol->isEmpty() || !collection)
        return ValCol;
    ValCollectionPtr result = ValCol;
    for (const ItemPtr &item : collection->items()) {
        // Each item is given the same ValCol, and the first result with entries ends the loop, so
        // later items are not checked.
        result = item->Validate(ValCol);
        if (!result->isEmpty())
            break;
    }
    return result;
}

} // namespace pattern
