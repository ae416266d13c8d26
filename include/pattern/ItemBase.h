#pragma once
// One row of a table, with its edit state, the values as last loaded or saved, validation, and the writing of
// the row back with INSERT, UPDATE (changed columns only) or DELETE. A table's item class declares its columns
// (TableLayout) and only what departs from this behaviour.

#include "pattern/clsVALIDATE.h"
#include "pattern/DataContext.h"
#include "pattern/Property.h"
#include "pattern/TableLayout.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <utility>
#include <vector>

class DBRecordset;
class DBRow;
class clsDbLayer;

namespace pattern {

class CollectionBase;
class HistoryWriter;
struct HistoryChange;

// Item status.
enum ItemStatus : qint16 { StatusUnchanged = 0, StatusNew = 1, StatusChanged = 2, StatusDeleted = 3 };

// A statement with its values, as the item builds it for the database layer.
struct Statement
{
    QString sql;
    QVariantList values;
};

// A child collection an item holds in one of its members (created on first use, nullptr until then), reached
// without its class so that the pattern can take its state before a save and put it back after a rollback.
struct HeldChild
{
    std::function<std::shared_ptr<CollectionBase>()> get;
    std::function<void(const std::shared_ptr<CollectionBase> &)> set;
};

// What the item's own save, delete, validation and return to its saved values do with a child collection.
enum ChildRole : unsigned {
    ChildHeld = 0,            // only held: restored after a rollback and dropped with the others
    ChildSaved = 1u << 0,     // saved after the item's row, in the order declared, when held; its edits go
                              // back with the item's (GetOldValues)
    ChildValidated = 1u << 1, // validated with the item, when held
    ChildDeleted = 1u << 2,   // read through its getter and deleted row by row before the item's own row
};

// A child collection as its parent declares it, once: the member that holds it, the getter that reads it when the
// item needs it whole, and its roles.
struct ChildDeclaration
{
    HeldChild held;
    std::function<std::shared_ptr<CollectionBase>()> read;
    unsigned roles = ChildHeld;
};

template <class Children>
ChildDeclaration declareChild(const std::shared_ptr<Children> &slot, unsigned roles,
                              std::function<std::shared_ptr<Children>()> read = nullptr)
{
    auto &member = const_cast<std::shared_ptr<Children> &>(slot);
    ChildDeclaration declaration;
    declaration.held = {
        [&member] { return std::static_pointer_cast<CollectionBase>(member); },
        [&member](const std::shared_ptr<CollectionBase> &held) { member = std::static_pointer_cast<Children>(held); }};
    if (read)
        declaration.read = [read] { return std::static_pointer_cast<CollectionBase>(read()); };
    declaration.roles = roles;
    return declaration;
}

// How a load fills items from the rows of one statement, worked out from its columns once per load: the columns the
// items keep, their positions in the statement, the conversion each one's declared type and the layout's type call
// for, and what a NULL loads as.
struct LoadPlan
{
    enum class Conversion : unsigned char { Text, Int32, Int16, Int64, Double, Date, Bool, AsRead };
    struct Column
    {
        int column;   // in the layout
        int position; // in the statement
        Conversion conversion;
        bool nullIsError;
        QVariant nullValue;
    };
    std::vector<Column> columns; // in the order of the layout
    // The layout's columns the load leaves at their initial values (absent from the statement or not kept).
    std::vector<int> initial;
    // Where the statement has the row's change stamp and the layer's count of its updates (-1: it has none).
    int stampPosition = -1;
    int versionPosition = -1;
};

class ItemBase : public QObject, public ContextOwner
{
    Q_OBJECT
public:
    explicit ItemBase(const TableLayout &layout);
    ~ItemBase() override;

    const TableLayout &layout() const { return m_layout; }

    CollectionBase *ParentCollection() const;
    void setParentCollection(CollectionBase *parent);
    // The root's context the item works in: its own when set, else its collection's, else the default.
    DataContext &context() const override;
    void setContext(DataContext *context) { m_context = context; }
    // A context that may close before the item goes; an item made by a collection that holds one holds it too.
    void setContext(std::shared_ptr<DataContext> context);
    std::shared_ptr<DataContext> sharedContext() const override;
    qint32 ColIndex() const { return m_colIndex; }
    void setColIndex(qint32 value) { m_colIndex = value; }
    qint16 Status() const { return m_status; }
    void setStatus(qint16 value) { m_status = value; }

    qint32 ID() const { return value(m_layout.idColumn).toInt(); }
    void setID(qint32 value) { let(m_layout.idColumn, value); }
    // The ID of the stored row an item made on demand stands for, before its row is read: no change of the item.
    void setStoredID(qint32 value) { writable(m_layout.idColumn) = value; }
    // Every column's initial value, without events: an item made for a row that another user deleted meanwhile.
    void setInitialValues();

    // A column's value through its getter, and a Let of it; by position in the column list.
    QVariant get(int column) const
    {
        QVariant computed;
        return getterValue(column, computed);
    }
    // Virtual so that a class's own Let rules (a derived flag that keeps nothing, a cache dropped with its
    // column) also hold for Lets by name, default values and copies.
    virtual void let(int column, const QVariant &value);
    // By property name without regard to case, for merge fields, default values and searches.
    QVariant valueByName(const QString &property) const;
    bool letByName(const QString &property, const QVariant &value);
    // The same with the property named by its class's `Prop` constant; one the item lacks (a constant of another
    // class) is reported, gives null and takes nothing.
    QVariant valueByName(const Property &property) const;
    bool letByName(const Property &property, const QVariant &value);
    // Whether a Let of the value would be taken: it converts to the column's type, and a catalogue number is a
    // whole number. For callers that skip what does not fit instead of reporting it (default values).
    bool accepts(int column, const QVariant &value) const;
    // A whole number: a number without a fraction, or a text of digits with at most a leading minus, without
    // blanks, separators or exponent.
    static bool isWholeNumber(const QVariant &value);
    // The validation message for a catalogue number that is no whole number.
    static QString notAWholeNumber(const QString &entry);

    QVariant oldValue(int column) const { return old(size_t(column)); }

    bool IsChanged();
    // The next update expects the row as it is stored now (and still refuses when it changes again before the
    // save), for an item that holds what the row holds (a mark another statement wrote on it).
    void ExpectStoredVersion();
    // Shows on the item what a statement of this program wrote on its stored row beside a save of it (a batch
    // posted, a run locked): each column takes its value. An item that held no edits then holds its row as stored,
    // with the stamp the statement gave it, so that it is neither taken for edited nor refused on its next save; one
    // with edits keeps them, and its next save is refused as after any other save of its row.
    void ShowStoredMarks(std::initializer_list<std::pair<int, QVariant>> marks);
    // The user chose to save his changes over another user's version of the row: the item takes the row as it is
    // stored now, with the user's changes on top, each replacing the stored value (the one the change history names
    // as the old), and the next update expects that version. False, the item as it was, when the row is gone or
    // could not be read.
    bool RebaseOnStoredRow();
    // Whether the row the item was read from is no longer stored (another user deleted it); false for a new item and
    // when it cannot be told.
    bool RowGone() const;
    // The notice of the first row the item's row belongs to (TableLayout::owners: a member's address, a booking's
    // batch) that is no longer stored because another user deleted it; empty for a table without owners, a row that
    // names none, and when it cannot be told.
    QString OwnerGoneNotice() const;
    // What a save refused for a row another user deleted tells the user.
    static QString rowGoneMessage();
    // The same for this item's row: the common text, unless the class names the row (an address names its member).
    // A save refused for the gone row reports it, and so does every window that finds its row gone
    // (forms::tellWhenGone).
    virtual QString goneMessage() const;
    // The same when this program deleted the row itself (DataContext::deletedHere): without another user.
    virtual QString goneHereMessage() const;
    // Which of the two the row's user is told: goneHereMessage for a row this program deleted, else goneMessage.
    QString goneNotice() const;
    // Drops every child collection held; the next use reads the database again.
    void clearDeclaredChildren();
    virtual void Apply(HistoryWriter *HisObject = nullptr);
    bool IsDirty() const;
    virtual void SetOldValues();
    virtual void GetOldValues();
    // Appends one message per failed rule to ValCol (or a new collection) and returns it.
    ValCollectionPtr Validate(ValCollectionPtr ValCol = nullptr);
    // The check the save makes first: a new or changed item that its checks refuse is not to be written, and every
    // message the caller's last Validate did not hand out is reported as a notice under the save's routine
    // (XX_Insert, XX_Update); an item of any other status passes. The save runs it itself; a class whose save opens
    // work of its own before (a unit of work around its owner's rows) asks it first.
    bool validForSave();

    // What a save may change, taken before a save that runs in a transaction. After a rollback the item shows
    // again what the database holds (its saved copy), or, when it was new, what was typed into it.
    // The child collections it holds come back as they were too: a collection first read during the save is
    // dropped (its next use reads the database again), and children added during the save go again.
    struct HeldChildrenState;
    struct SaveState
    {
        qint16 status;
        std::vector<QVariant> values;
        std::vector<QVariant> old;
        bool oldIsCurrent;
        std::optional<QVariant> storedStamp;
        std::optional<qint64> storedVersion;
        std::shared_ptr<const HeldChildrenState> children; // nullptr: the class holds no children
    };
    SaveState saveState() const;
    void rolledBack(const SaveState &before);
    // Puts back exactly what the item held when the state was taken (its values, saved copy, status and stamp; the
    // child collections stay as they are): a form that took values into the item and closes without saving.
    void restoreState(const SaveState &state);
    // After a save of the same row through another item (one read afresh, whose state before the save was
    // `before`): where this item held the row as that one read it, it takes the saved values of those properties,
    // the last writer and the new change stamp as its saved values, so that its own later save is no conflict; its
    // edits of other columns stay. False, leaving the item as it was, where it held an older row.
    bool TakeColumnsSavedBy(const ItemBase &saved, const SaveState &before, const QStringList &properties);

    // The statements a save would run, for the save itself and for tests.
    Statement insertStatement(qint32 newId) const;
    // `counted`: the table keeps a count of updates, which the statement raises.
    Statement updateStatement(bool counted = true) const;
    Statement deleteStatement() const;

    // Fills the columns from the current row of a record set (NULLs by the column rules) without events; used by
    // the collections' loads. `positions` maps each column to its position in the record set (-1: absent).
    bool loadRow(DBRecordset &row, const std::vector<int> &positions);
    // The plan of a load: `kept` tells per column of the layout whether the load reads it.
    static LoadPlan loadPlan(const TableLayout &layout, const DBRow &row, const std::vector<bool> &kept);
    // The same from the row a load is reading, converted by the load's plan; the item was made while a
    // FilledByLoad was held.
    bool loadRow(const DBRow &row, const LoadPlan &plan);

    // While one is held, items made on this thread start without their initial values: a load fills every column.
    class FilledByLoad
    {
    public:
        FilledByLoad();
        ~FilledByLoad();
        FilledByLoad(const FilledByLoad &) = delete;
        FilledByLoad &operator=(const FilledByLoad &) = delete;
    };
    // While one is held, texts that loads on this thread place and that repeat from row to row (a kind of payment, a
    // town, a bank) are shared between the items that hold them: many thousand items hold each such text once.
    class SharingTexts
    {
    public:
        SharingTexts();
        ~SharingTexts();
        SharingTexts(const SharingTexts &) = delete;
        SharingTexts &operator=(const SharingTexts &) = delete;
    };
    // Where each column's value is kept by an item that keeps only some columns (a list item read with the columns
    // lists show): its place among the kept values, or -1 for a column that holds its initial value.
    using ColumnPlaces = std::shared_ptr<const std::vector<qint16>>;
    static ColumnPlaces columnPlaces(const TableLayout &layout, const std::vector<bool> &kept);
    // While one is held, items of the layout made on this thread keep only those columns, so that many thousand
    // list items take a fraction of the memory of whole rows; the first value set in any other column gives the item
    // every column.
    class KeepingColumns
    {
    public:
        KeepingColumns(const TableLayout &layout, ColumnPlaces places);
        ~KeepingColumns();
        KeepingColumns(const KeepingColumns &) = delete;
        KeepingColumns &operator=(const KeepingColumns &) = delete;

    private:
        const TableLayout *m_previousLayout;
        ColumnPlaces m_previous;
    };
    // The row's change stamp as read, whether or not the class keeps the column: every update is tested against it.
    void noteStoredStamp(const QVariant &stored) { m_storedStamp = stored; }
    // The row's count of updates as read (TableDefs::rowVersionColumn), when the statement has it; a statement that
    // reads the stamp without it leaves the count unknown, so that a stamp and a count of two reads never meet.
    void noteStoredVersion(const QVariant &stored, bool stampRead);
    // A value as an item of the layout holds it in the column (a time in whole seconds, a number as the column's
    // type); *ok false when it is none.
    static QVariant coerced(const TableLayout &layout, int column, const QVariant &value, bool *ok);

Q_SIGNALS:
    void BeforeInsert(bool &Cancel);
    void BeforeUpdate(bool &Cancel);
    void AfterInsert();
    void AfterUpdate();
    void Changed(const QString &Property, const QVariant &OldValue, const QVariant &NewValue);

protected:
    void connectNotify(const QMetaMethod &signal) override;
    // Typed reads for the generated accessors.
    QString textValue(int column) const { return value(column).toString(); }
    qint32 intValue(int column) const { return value(column).toInt(); }
    qint16 shortValue(int column) const { return qint16(value(column).toInt()); }
    qint64 int64Value(int column) const { return value(column).toLongLong(); }
    double doubleValue(int column) const { return value(column).toDouble(); }
    // A key (an address's number) that the table holds in a number column: read as an integer column is read,
    // rounded half to even, and 0 (no key) beyond the range of the keys.
    qint32 keyValue(int column) const;
    QDateTime dateValue(int column) const { return value(column).toDateTime(); }
    bool boolValue(int column) const { return value(column).toBool(); }
    // The value the item holds in a column, whatever its getter makes of it.
    const QVariant &heldValue(int column) const { return value(column); }
    // The getter's value of a column: the held one, or one that the class's own getter makes, placed in `computed`.
    // Given by reference, so that a save binds the held values where they are.
    virtual const QVariant &getterValue(int column, QVariant &computed) const;
    // Stores without Let rules or events (getters that tidy their value, loads).
    void store(int column, const QVariant &value);

    // Points where a class departs from the common behaviour.
    virtual void validateRules(ValCollection &messages) const;
    // The save's own points: after the row was stamped and before it is written (issue a number, hash a password;
    // false or an error stops the save), the value written for a column, and after the row was written (carry a
    // changed number into the tables that refer to it; an error then undoes a save that runs in a transaction).
    virtual bool beforeWrite(bool inserting) { return true; }
    // The ID an insert writes the row under, known from beforeWrite on (a number made from it).
    qint32 insertingId() const { return m_insertingId; }
    virtual const QVariant &valueForWrite(int column, QVariant &computed) const
    {
        return getterValue(column, computed);
    }
    // Whether an update writes a column flagged AlwaysUpdated. A column derived from others overrides this to
    // write only when its inputs changed, so that a save never writes a value derived from stale inputs.
    virtual bool alwaysUpdatedDue(int column) const { return true; }
    // Whether a column's value differs from the saved copy.
    bool columnChanged(int column) const { return value(column) != old(size_t(column)); }
    virtual void afterWrite(bool inserting) {}
    virtual void XX_Insert(HistoryWriter *HisObject);
    virtual void XX_Update(HistoryWriter *HisObject);
    virtual void XX_Delete(HistoryWriter *HisObject);
    virtual void XX_CreateHistory();
    // One history row per changed column into `writer`; the caller's history (HistoryRule::OnUpdateToCaller) also
    // takes the change stamp and no row ID.
    void writeHistory(HistoryWriter *writer, bool callersHistory);
    // Saves the declared children that are saved with the item; a class that must do more around them overrides it.
    virtual void applyChildren(HistoryWriter *HisObject);
    // Every child collection the item holds, each declared once, in the order they are saved, validated and
    // deleted. The pattern saves, deletes, validates, restores and drops them by these declarations.
    virtual std::vector<ChildDeclaration> childDeclarations() const { return {}; }
    // The declared children's steps, for classes that override applyChildren, XX_Delete or validateRules.
    void applyDeclaredChildren(HistoryWriter *HisObject);
    void deleteDeclaredChildren(HistoryWriter *HisObject);
    void validateDeclaredChildren(ValCollection &messages) const;
    // Whether the item's delete works on rows beside its own: children it deletes with it, or rows of other tables
    // that keep it (TableLayout::Owner::keptNotice). Such a delete is one unit of work.
    bool deleteSpansRows() const;
    // Whether a row of another table still names the item's row and keeps it (TableLayout::Owner::keptNotice):
    // reported with that table's notice, or with the error of a look-up that failed, so that the delete's unit
    // rolls back.
    bool keptByOtherRows(clsDbLayer &layer, const QString &routine) const;
    // After the item was filled from a row of a load, before its saved copy is taken.
    virtual void rowLoaded() {}
    // The member's address key for history rows; 0 for tables that do not belong to a member.
    virtual qint32 historyAdrInr() const { return 0; }

    void reportError(const QString &description, const QString &routine) const;
    // The layout's message for a value of `column` that another row holds already, with the item's value; "" when
    // the layout names none. A class whose message depends on more than the column overrides it.
    virtual QString uniqueMessage(int column) const;
    QVariant coerced(int column, const QVariant &value, bool *ok) const;
    // What the item's own validation says before the class's rules: the catalogue numbers whose Let was refused.
    void validateRefusedEntries(ValCollection &messages) const;

    HistoryChange historyChange(const QString &field, const QVariant &before, const QVariant &after) const;

private:
    void dispatchSave(HistoryWriter *HisObject);
    // Every message of the item's own validation, its rules' and its children's, appended to `messages`.
    void validate(ValCollection &messages) const;
    // Whether a save may go on: no message. The messages the caller's last Validate handed out are the caller's to
    // show; every other one (the caller never validated, or the message came up since: a number another user took
    // meanwhile) is reported under `routine` as a notice, so that the refusal does not pass for a save.
    bool validForSave(const QString &routine);
    // The message of a save of this item refused by a unique index of its table over `fields`.
    QString uniqueViolation(const QString &table, const QStringList &fields) const;
    class UniqueViolation;
    // Sets the writer's stamp (include/pattern/WriterStamp.h) as its Let sets it.
    void stampWriter();
    // Changed for a listener, if anything listens.
    void announceChange(int column, const QVariant &newValue);
    // The error for an update that found its row changed or deleted by another user.
    void reportConcurrentChange(clsDbLayer &layer, const QString &routine) const;
    // Whether the item's row is still in the table (also when it cannot be told).
    bool rowStored(clsDbLayer &layer) const;
    // After a write that the row's count of updates or stamp refused: whether every change of the row since this
    // item read it is the open work's own (an earlier step of the same unit of work wrote it, SQLite's lock keeping
    // every other writer out since the work began). Then the item takes the row as stored now, with its own edits
    // on top when `keepEdits`, and the write may be made again; another user's change is still refused.
    bool takeOwnEarlierWrites(clsDbLayer &layer, bool keepEdits);
    // Whether every row the item's row belongs to (TableLayout::owners) is stored; false, with the owner's notice,
    // when another user deleted one, and with the layer's error when one could not be read.
    bool ownersStored(clsDbLayer &layer, const QString &routine) const;
    // Whether the owner named by `key` is the row itself (an address that pays for itself).
    bool namesItself(const TableLayout::Owner &owner, qint64 key) const;
    // The owner's notice: its own for an owner this program deleted, else the one of another user's delete.
    QString ownerGoneNotice(const TableLayout::Owner &owner) const;
    // Notes the row's keys as deleted by this program (DataContext::noteDeletedHere).
    void noteDeletedHere() const;
    // The first owner whose row is not stored; nullptr when all are, or when one could not be read (`unread` set,
    // the error reported).
    const TableLayout::Owner *goneOwner(clsDbLayer &layer, const QString &routine, bool &unread) const;
    // The statement of a save (its INSERT or UPDATE) run once every owner of the row is found stored, the check and
    // the statement in one transaction; false when an owner is gone or the statement failed (reported).
    bool writeUnderOwners(clsDbLayer &layer, const QString &routine, const std::function<void()> &statement);
    void appendStoredVersionCondition(Statement &statement) const;
    // The value bound for a column: valueForWrite, a number for a text that the table holds as a number. Every
    // value of every save comes through here, so the usual column is answered without a further call.
    const QVariant &writtenValue(int column, QVariant &computed) const
    {
        const QVariant &value = valueForWrite(column, computed);
        return (m_layout.columns[size_t(column)].flags & NumberInTable) ? numberForTable(value, computed) : value;
    }
    const QVariant &numberForTable(const QVariant &value, QVariant &computed) const;
    // The values of the INSERT of a new row, in the order of its columns, read where the item holds them.
    class InsertValues;
    // False, with an error entry, when a text column that the table holds as a number has no whole number.
    bool numbersWritable(const QString &routine) const;
    void refuse(int column, const QVariant &value);
    // A value read by a load, NULLs by the column rules; false, with an error entry, when it does not fit.
    bool loadValue(size_t column, QVariant value);
    bool loadNull(size_t column);
    // The saved copy is taken only when a value is about to change: until then it equals the values.
    const QVariant &old(size_t column) const { return m_oldIsCurrent ? value(int(column)) : m_old[column]; }
    void keepOldValues();
    // The value of a column, kept or initial.
    const QVariant &value(int column) const
    {
        if (!m_places)
            return m_values[size_t(column)];
        const qint16 place = (*m_places)[size_t(column)];
        return place >= 0 ? m_values[size_t(place)] : m_layout.initialValues[size_t(column)];
    }
    // The place of a column's value to set: a kept column's, or, once any other column is set, every column's.
    QVariant &writable(int column)
    {
        if (m_places) {
            const qint16 place = (*m_places)[size_t(column)];
            if (place >= 0)
                return m_values[size_t(place)];
            keepEveryColumn();
        }
        return m_values[size_t(column)];
    }
    void keepEveryColumn();
    // Every column's value, whether the item keeps all of them or some.
    std::vector<QVariant> everyValue() const;

    const TableLayout &m_layout;
    QPointer<CollectionBase> m_parent;
    DataContext *m_context = nullptr;
    std::shared_ptr<DataContext> m_heldContext; // held past the collection: the collection's shared context
    qint32 m_colIndex = 0;
    qint32 m_insertingId = 0;
    qint16 m_status = StatusUnchanged;
    bool m_oldIsCurrent = true;
    // Whether anything was ever connected to the item's signals: a save of an item nothing listens to emits none of
    // them, and asks nothing of the object system.
    bool m_heard = false;
    std::vector<QVariant> m_values; // by column, or by place while the item keeps only some columns
    ColumnPlaces m_places;          // null: every column is kept
    std::vector<QVariant> m_old;
    // The messages the last Validate handed to its caller, who shows them before the save; null when it found none
    // (or none was made), as for most items.
    std::unique_ptr<QStringList> m_messagesHandedOut;
    // The change stamp of the row as this item last read or wrote it, and the row's count of updates with it; an
    // update is written only while the row still carries both, so that no save overwrites another user's, also
    // within one second of the stamp. Empty for an item not read from the table, or a table without the count.
    std::optional<QVariant> m_storedStamp;
    std::optional<qint64> m_storedVersion;
    // Catalogue numbers whose Let was refused, with the entry as given, until a Let of that column is taken or
    // the item returns to its saved values.
    std::vector<std::pair<int, QString>> m_refused;
};

// Accessors generated from a class's column list: X(Property, "COLUMN", Type, Getter, Flags).
#define PATTERN_COLUMN_ENUM(Prop, Col, Type, Getter, ...) Col_##Prop,
#define PATTERN_COLUMN_LAYOUT(Prop, Col, Type, Getter, ...)                                                            \
    pattern::ColumnLayout{#Prop, Col, pattern::ColType::Type, PATTERN_OWN_GETTER_##Getter, __VA_ARGS__},
#define PATTERN_OWN_GETTER_Std false
#define PATTERN_OWN_GETTER_Own true
#define PATTERN_OWN_GETTER_OwnLet false
#define PATTERN_OWN_GETTER_Key false
#define PATTERN_OWN_GETTER_OwnKey true
#define PATTERN_GET_Text(Prop)                                                                                         \
    QString Prop() const                                                                                               \
    {                                                                                                                  \
        return textValue(Col_##Prop);                                                                                  \
    }
#define PATTERN_GET_Int16(Prop)                                                                                        \
    qint16 Prop() const                                                                                                \
    {                                                                                                                  \
        return shortValue(Col_##Prop);                                                                                 \
    }
#define PATTERN_GET_Int32(Prop)                                                                                        \
    qint32 Prop() const                                                                                                \
    {                                                                                                                  \
        return intValue(Col_##Prop);                                                                                   \
    }
#define PATTERN_GET_Int64(Prop)                                                                                        \
    qint64 Prop() const                                                                                                \
    {                                                                                                                  \
        return int64Value(Col_##Prop);                                                                                 \
    }
#define PATTERN_GET_Double(Prop)                                                                                       \
    double Prop() const                                                                                                \
    {                                                                                                                  \
        return doubleValue(Col_##Prop);                                                                                \
    }
#define PATTERN_GET_Date(Prop)                                                                                         \
    QDateTime Prop() const                                                                                             \
    {                                                                                                                  \
        return dateValue(Col_##Prop);                                                                                  \
    }
#define PATTERN_GET_Bool(Prop)                                                                                         \
    bool Prop() const                                                                                                  \
    {                                                                                                                  \
        return boolValue(Col_##Prop);                                                                                  \
    }
#define PATTERN_SET_Text(Prop)                                                                                         \
    void set##Prop(const QString &value)                                                                               \
    {                                                                                                                  \
        let(Col_##Prop, value);                                                                                        \
    }
#define PATTERN_SET_Int16(Prop)                                                                                        \
    void set##Prop(qint16 value)                                                                                       \
    {                                                                                                                  \
        let(Col_##Prop, value);                                                                                        \
    }
#define PATTERN_SET_Int32(Prop)                                                                                        \
    void set##Prop(qint32 value)                                                                                       \
    {                                                                                                                  \
        let(Col_##Prop, value);                                                                                        \
    }
#define PATTERN_SET_Int64(Prop)                                                                                        \
    void set##Prop(qint64 value)                                                                                       \
    {                                                                                                                  \
        let(Col_##Prop, value);                                                                                        \
    }
#define PATTERN_SET_Double(Prop)                                                                                       \
    void set##Prop(double value)                                                                                       \
    {                                                                                                                  \
        let(Col_##Prop, value);                                                                                        \
    }
#define PATTERN_SET_Date(Prop)                                                                                         \
    void set##Prop(const QDateTime &value)                                                                             \
    {                                                                                                                  \
        let(Col_##Prop, value);                                                                                        \
    }
#define PATTERN_SET_Bool(Prop)                                                                                         \
    void set##Prop(bool value)                                                                                         \
    {                                                                                                                  \
        let(Col_##Prop, value);                                                                                        \
    }
#define PATTERN_GET_Key(Prop)                                                                                          \
    qint32 Prop() const                                                                                                \
    {                                                                                                                  \
        return keyValue(Col_##Prop);                                                                                   \
    }
#define PATTERN_SET_Key(Prop)                                                                                          \
    void set##Prop(qint32 value)                                                                                       \
    {                                                                                                                  \
        let(Col_##Prop, double(value));                                                                                \
    }
// Accessor kinds: Std both generated; Own: the class writes the getter itself (and routes get() to it); OwnLet:
// the class writes the Let itself. Key and OwnKey, for a Double column that holds keys: the same with qint32 in
// the getter and the Let, the column's values staying numbers as the table stores them.
#define PATTERN_ACCESSOR_Std(Prop, Type) PATTERN_GET_##Type(Prop) PATTERN_SET_##Type(Prop)
#define PATTERN_ACCESSOR_Own(Prop, Type) PATTERN_SET_##Type(Prop)
#define PATTERN_ACCESSOR_OwnLet(Prop, Type) PATTERN_GET_##Type(Prop)
#define PATTERN_ACCESSOR_Key(Prop, Type) PATTERN_GET_Key(Prop) PATTERN_SET_Key(Prop)
#define PATTERN_ACCESSOR_OwnKey(Prop, Type) PATTERN_SET_Key(Prop)
#define PATTERN_COLUMN_ACCESSORS(Prop, Col, Type, Getter, ...) PATTERN_ACCESSOR_##Getter(Prop, Type)

} // namespace pattern
