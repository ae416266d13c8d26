#pragma once
// The rows of a table loaded by SQL into items: handed out by position or key, searched, exported, copied and
// saved. A table's collection class declares its table (through its item class) and only what departs from this.
// A collection may make its items on demand (loadsOnDemand): a load then keeps each row's ID and key, and an item
// is made and read from its stored row (readOnDemand) when it is first handed out, together with the other items
// of its page of positions, so that a list of many thousand rows of which a screen shows a page costs one ID per
// row, and a walk over every item one statement per page.

#include "pattern/ItemBase.h"

#include <memory>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <vector>

namespace pattern {

using ItemPtr = std::shared_ptr<ItemBase>;

// An item's key in its collection: the ID of its row, handed out as its decimal text, or a text; neither for an item
// without key. An ID is indexed as a number, so that a load of many rows makes no text per row.
struct ItemKey
{
    qint32 id = 0; // 1 or more: the key is this ID
    QString text;  // the key when it is no ID

    static ItemKey ofId(qint32 id) { return {id >= 1 ? id : 0, QString()}; }
    static ItemKey ofText(QString text) { return {0, std::move(text)}; }
    bool isEmpty() const { return id < 1 && text.isEmpty(); }
    QString toString() const { return id >= 1 ? QString::number(id) : text; }
};

class CollectionBase : public QObject, public ContextOwner
{
    Q_OBJECT
public:
    CollectionBase();
    ~CollectionBase() override;

    virtual const TableLayout &layout() const = 0;

    QObject *Parent() const { return m_parent; }
    void setParent(QObject *value);
    // The root's context the collection works in: its own when set, else its parent's (an item or a root), else
    // the default.
    DataContext &context() const override;
    void setContext(DataContext *context) { m_context = context; }
    // A context that may close before the collection goes: the collection and the items it makes hold it.
    void setContext(std::shared_ptr<DataContext> context);
    std::shared_ptr<DataContext> sharedContext() const override;
    QString SQL() const { return m_sql; }

    // Add: raises BeforeAdd (a cancel gives nothing), appends a new item under its key; a key already present
    // is reported and gives nothing.
    ItemPtr addItem(qint16 Status, qint32 ID = 0, const QVariant &key = QVariant());
    // Position (number) or key (text); raises GetItem. Virtual for collections that complete an item first.
    virtual ItemPtr ItemAt(const QVariant &Index);
    void Remove(const QVariant &Item);
    qint32 CountAll() const { return qint32(m_items.size()); }
    // The ID of the item at a position (1-based) without making it; 0 when there is none.
    qint32 IdAt(qint32 position) const;
    // The position (1-based) of the row of that ID without making an item; 0 when the list has none.
    qint32 PositionOfId(qint32 id) const;
    qint32 CountDeleted() const;
    // Reads an item's stored row again after committed work elsewhere changed it (a booking that moved the balance
    // of a shown address). An item that holds edits, or a new one, keeps what it holds; false then, and when the
    // row is gone.
    bool ReadAgain(ItemBase &item) const;
    // Whether an item holds work not saved yet (new, changed or deleted): such a list is not read over.
    bool HoldsUnsavedWork() const;
    // Puts an item handed out before the list was read again back in the place of its row, so that a window that
    // holds it (with edits not saved yet) and the list go on sharing one item; false when its row is not in the
    // list.
    bool keepItem(const ItemPtr &item);
    // Puts a new item handed out before the list was read again back at the list's end, so that a window that holds
    // it (typed, not saved yet) and the list go on sharing one item; false when it is not new or the list holds it.
    bool keepNewItem(const ItemPtr &item);
    void RefreshColIndex();

    // With ID 1 or more that row alone; else SQL when given; else the whole table. Appends to the items held.
    void OpenCollection(const QString &SQL = QString(), qint32 ID = 0);
    // The same with values bound to "?" placeholders; Refresh binds them again.
    void OpenCollection(const QString &SQL, const QVariantList &values);
    virtual void Refresh(const QString &SQL = QString());
    // Refresh, judged by its errors: a read that fails (a file another user or program holds) is no empty list, and
    // the list keeps the items it held, which windows may be editing. False then (reported).
    bool RefreshOrKeep();
    void Apply(HistoryWriter *HisObject = nullptr);
    void SetOldValues();
    void GetOldValues();
    QString GetIDs() const;
    qint32 GetPosByValue(const QString &Value, const QString &Property1, const QString &Property2 = QString(),
                         const QString &Property3 = QString(), bool BinaryCompare = false);
    // The same over one property named by its class's `Prop` constant; a property the collection's items lack (a
    // constant of another class) is reported and finds nothing.
    qint32 GetPosByValue(const QString &Value, const Property &Property1, bool BinaryCompare = false);
    // One line per item, its columns joined by ";" (a text a spreadsheet would run as a formula marked as text).
    bool SaveToFile(const QString &Filename);
    // Copies the item at Index (every item when Index is null) into Parent as new items.
    ItemPtr CreateCopy(CollectionBase *Parent, const QVariant &Index = QVariant(), bool WithChilds = false);
    void Search(const QString &SearchFor, const QString &SQL = QString());

    // Every item; those not made yet are made first.
    const std::vector<ItemPtr> &items() const;
    // A new item of the collection's class read from the stored row of that ID, outside the list: a save through it
    // writes only what is set on it, against the row as it is stored now. None when there is no such row.
    ItemPtr ReadStoredItem(qint32 ID);

    // The items' states before a save that runs in an outer transaction, and their return after its rollback.
    using SaveState = std::vector<std::pair<ItemPtr, ItemBase::SaveState>>;
    SaveState saveState() const;
    void rolledBack(const SaveState &before);

Q_SIGNALS:
    void BeforeAdd(bool &Cancel);
    void BeforeRefresh(bool &Cancel);
    void AfterAdd();
    void AfterRefresh();
    void GetItem(pattern::ItemPtr &Item);

protected:
    virtual ItemPtr createItem() = 0;
    // The key of a new item; empty for none.
    virtual ItemKey keyFor(qint32 ID, const QVariant &key) const;
    // The class's search condition over SearchFor (with "?" for the values it appends); empty for none.
    virtual QString searchCondition(const QString &SearchFor, QVariantList &values) const;
    virtual void copyChildren(const ItemBase &source, ItemBase &target) {}
    // Whether a load reads the column; a list that reads only some columns leaves the others to be read when
    // an item is first handed out.
    virtual bool loadsColumn(int column) const { return true; }
    // Whether a load makes its items on demand; an item not made yet is as stored.
    virtual bool loadsOnDemand() const { return false; }
    // How many positions an item made on demand is made with: those of its page (position / onDemandPage).
    static constexpr size_t onDemandPage = 64;
    // The columns an item made on demand is read with and keeps (by position in the layout): every column unless
    // the class reads less.
    virtual const std::vector<bool> &onDemandColumns() const;
    // Reads the stored rows into items made on demand, a page of them, each holding its ID; gives the items whose
    // rows were there (the others get the initial values).
    virtual std::vector<ItemBase *> readOnDemand(const std::vector<ItemBase *> &items)
    {
        return readStored(items, onDemandColumns());
    }
    // Reads the stored row of that ID into the item, every column, without events; false when there is none.
    bool readStored(ItemBase &item, qint32 ID) const;
    // Reads the stored rows of the items' IDs into them, the `kept` columns (by position in the layout; the ID
    // always), without events, in one statement per page; gives the items whose rows were there.
    std::vector<ItemBase *> readStored(const std::vector<ItemBase *> &items, const std::vector<bool> &kept) const;
    void reportError(const QString &description, const QString &routine) const;

    // For collections with a load of their own: the statement kept for Refresh, the load without keeping it,
    // the item at a position or key without the GetItem event, and the emptying of the list.
    void setStatement(const QString &SQL, const QVariantList &values);
    const QVariantList &statementValues() const { return m_sqlValues; }
    void load(const QString &statement, const QVariantList &values);
    ItemPtr entryAt(const QVariant &Index) const;
    // Appends the position of a row written without an item; the item is made from the stored row when it is first
    // handed out.
    bool addStored(qint32 ID) { return addOnDemand(ID, QVariant()); }
    // Removes the first `count` positions at once, as that many Remove(1) would; the positions' ColIndex are not
    // renumbered (RefreshColIndex).
    void removeFirst(qsizetype count);
    void clearItems();
    // The items made so far, in their positions; nullptr where an item is not made yet. Work that leaves items as
    // stored alone (saving, dropping children, states) walks these.
    const std::vector<ItemPtr> &madeItems() const { return m_items; }

private:
    // filledByLoad: the item is made without its initial values, because the load fills every column.
    ItemPtr addItem(qint16 Status, qint32 ID, const QVariant &key, bool filledByLoad);
    // Appends a position for a row whose item is made on demand; false for a key already present.
    bool addOnDemand(qint32 ID, const QVariant &key);
    // Takes the key of a new position at the end; false (reported) when another item has it.
    bool takeKey(const ItemKey &key);
    // Drops the key of a position from the index.
    void dropKey(const ItemKey &key);
    // Moves the positions in the index after `position` up by `count`.
    void moveKeysUp(qsizetype position, qsizetype count);
    qsizetype positionOf(const QVariant &index) const; // 0-based, -1 when none
    // The item at a 0-based position, made first when it is not made yet.
    const ItemPtr &made(size_t position) const;

    QPointer<QObject> m_parent;
    // The parent as the owner of a data context, found on the first ask after the parent is set (not when it is
    // set: a parent may set itself while it is still being built): every save and load asks for the context, and
    // finding the interface of a QObject costs a cross cast. Used only while m_parent lives.
    mutable const ContextOwner *m_contextOwner = nullptr;
    DataContext *m_context = nullptr;
    std::shared_ptr<DataContext> m_heldContext; // the context of setContext(shared), which m_context then names
    QString m_sql;
    QVariantList m_sqlValues;
    // Making an item on demand changes what the collection holds, not what it shows: the storage is mutable.
    mutable std::vector<ItemPtr> m_items; // nullptr: made on demand
    std::vector<qint32> m_ids;            // parallel to m_items: the ID of a row whose item is not made yet
    mutable size_t m_onDemand = 0;        // how many items are not made yet
    std::vector<ItemKey> m_keys;          // parallel to m_items
    QHash<QString, qsizetype> m_byKey;    // case-folded text key -> 0-based position
    QHash<qint32, qsizetype> m_byId;      // ID key -> 0-based position
    // The places of onDemandColumns in the items made on demand, worked out once per set of columns.
    mutable std::vector<bool> m_placedColumns;
    mutable ItemBase::ColumnPlaces m_columnPlaces;
    mutable std::vector<bool> m_everyColumn;
};

// The typed face of a collection over items of class ItemT.
template <class ItemT> class Collection : public CollectionBase
{
public:
    const TableLayout &layout() const override { return ItemT::tableLayout(); }
    std::shared_ptr<ItemT> Add(qint16 Status, qint32 ID = 0) { return typed(addItem(Status, ID)); }
    std::shared_ptr<ItemT> Item(const QVariant &Index) { return typed(ItemAt(Index)); }
    std::shared_ptr<ItemT> Item(int Index) { return typed(ItemAt(Index)); }
    std::shared_ptr<ItemT> Item(const char *Key) { return typed(ItemAt(QString::fromUtf8(Key))); }

protected:
    ItemPtr createItem() override { return std::make_shared<ItemT>(); }
    static std::shared_ptr<ItemT> typed(const ItemPtr &item) { return std::dynamic_pointer_cast<ItemT>(item); }
};

// The child collection an item holds in `held`, read on first use and kept: the rows of `statement`, whose "?" takes
// the owner's ID. An owner not saved yet starts with none, so that rows of no owner never become children of a new
// one, and children added to it are saved with it.
template <class Children>
std::shared_ptr<Children> childrenOf(std::shared_ptr<Children> &held, ItemBase *owner, const QString &statement)
{
    if (held)
        return held;
    held = std::make_shared<Children>();
    held->setParent(owner);
    // Children kept past their owner still hold the context the owner works in.
    if (std::shared_ptr<DataContext> shared = owner->sharedContext())
        held->setContext(std::move(shared));
    // The list is made outside the call: clang 14 reads a one-number braced list in a call that depends on the
    // template's type as QList's size constructor, and would bind an empty value for the ID.
    const QVariantList ownerId{owner->ID()};
    if (owner->ID() >= 1)
        held->OpenCollection(statement, ownerId);
    return held;
}

// Saving, deleting and validating the child collections an item owns.
void ApplyChilds(CollectionBase *collection, HistoryWriter *HisObject);
void DeleteChilds(CollectionBase *collection, HistoryWriter *HisObject);
void DeleteChild(ItemBase *item, HistoryWriter *HisObject);
ValCollectionPtr ValidateChilds(ValCollectionPtr ValCol, CollectionBase *collection);

} // namespace pattern
