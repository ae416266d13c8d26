#pragma once
// What a table's collection and item classes declare about their table: the columns with their types and the
// points where the class departs from the common collection and item behaviour. Everything else is written once
// in CollectionBase and ItemBase.

#include "dblayer/DBStatement.h"

#include <functional>
#include <memory>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

class clsDbLayer;

namespace pattern {

enum class ColType { Text, Int16, Int32, Int64, Double, Date, Bool };

enum ColFlag : unsigned {
    NoFlags = 0,
    NotInserted = 1u << 0,    // left out of the INSERT
    NotUpdated = 1u << 1,     // never assigned by an UPDATE
    NotCopied = 1u << 2,      // CreateCopy leaves the new item's initial value
    NotInFile = 1u << 3,      // SaveToFile leaves it out
    NotAudited = 1u << 4,     // no change-history row for it
    NullIsError = 1u << 5,    // a NULL in the row ends the load with an error entry
    NullGivesValue = 1u << 6, // a NULL in the row loads as ColumnLayout::nullValue (else empty text, 0, date 0, False)
    BlankInFile = 1u << 7,    // SaveToFile writes an empty field for it (secrets never leave in an export)
    AlwaysUpdated = 1u << 8,  // every UPDATE assigns it, changed or not (values derived from other columns)
    // The number of a catalogue entry (or a reference to one): only whole numbers. A number column refuses a
    // Let of anything else (a text such as "6,5" or " 7 " that the conversions would round or trim, a fraction),
    // keeps its previous value and makes the item's validation name the refused entry, so that the save does
    // not go on with the previous number. A text column takes what it is given; the class validates it.
    WholeNumber = 1u << 9,
    // A text in the item, a number in the table: written as its number, and a text that is no whole number
    // stops the save, so that the database never holds a text in the number column.
    NumberInTable = 1u << 10,
    NotStored = 1u << 11, // the item computes it and the table has no field of it; needs NotInserted|NotUpdated
    // The accounting's year change carries it as it stands into the row it writes in the next fiscal year (an
    // asset's description and purchase); the columns it leaves unmarked the change computes or leaves empty.
    CarriedIntoNextYear = 1u << 12
};

struct ColumnLayout
{
    const char *property; // the property name, as by-name access and the "(Get)"/"(Let)" error routines use it
    const char *column;   // the database column, as statements and the Changed event name it
    ColType type;
    bool ownGetter = false; // the class's getter may give another value than the one stored
    unsigned flags = NoFlags;
    double nullValue = 0;
};

// How a collection keys its items.
enum class KeyRule {
    ById,     // the decimal text of ID when ID is 1 or more
    ByColumn, // the trimmed text of keyColumn when it is not empty
    None
};

// OnUpdateToCaller: only updates, each changed column (the change stamps too) to the history the caller hands to
// Apply, none when it hands none, without the row's ID: the accounting keeps its rows in databases of its own, and
// their IDs mean nothing beside the member database's rows that the history table names.
enum class HistoryRule { None, OnUpdate, OnInsertAndUpdate, OnUpdateToCaller };

class LoadPlanCache; // in CollectionBase.cpp

struct TableLayout
{
    QString table;
    QString collectionClass;
    QString itemClass;
    std::vector<ColumnLayout> columns;

    KeyRule key = KeyRule::ById;
    int keyColumn = -1;
    bool timedOpen = false; // the load is timed into the timing log
    HistoryRule history = HistoryRule::None;
    bool historyOfDeletes = false; // a deleted child row of a member leaves one "GELÖSCHT" history row
    bool setOldValuesAfterInsert = false;
    bool setOldValuesAfterUpdate = true;
    bool ownTransaction = false; // the item wraps its own save in a transaction
    // After its own transaction was rolled back the item (and every item of this table saved with it) keeps the
    // edits the save could not store, a changed item as well as a new one, so that the user corrects them and
    // saves again; otherwise a changed item shows again what the database holds.
    bool rollbackKeepsEdits = false;
    bool applyChildsWhenUnchanged = false;
    // Every Let raises Changed (the accounting's screens mark their fields on each one); otherwise only the first
    // change of an unchanged item.
    bool changedOnEveryLet = false;
    bool updateAlwaysWritesId = false; // the UPDATE starts with ID whether or not it changed
    // The message of a value that another row holds already, per column of a unique index ("%1" stands for the
    // item's value): the class's validation says it, and so does a save that the index refuses because another
    // user saved the same value in the meantime.
    std::vector<std::pair<int, QString>> uniqueMessages;
    // The rows of other tables a row of this table belongs to, each named by one of its columns: a member's
    // memberships, honours and bookings belong to his address, a meter reading to its dues key, a booking to its
    // batch, a batch to its fiscal year, an invoice's positions to the invoice, a run's lines to the run. A row is
    // written only while every row its owner columns name (a key of 1 or more) is stored under `key` in `table`, so
    // that nothing is written under a row another user deleted meanwhile; otherwise the save is refused with that
    // owner's `goneMessage` as a notice. The rows are looked up inside the write's own transaction (the save opens
    // one around the check and its statement when none is open), so that no other user deletes an owner between
    // the check and the write.
    struct Owner
    {
        int column = -1;
        QString table;
        QString key;
        QString goneMessage;
        // The database that holds `table` when it is not the row's own (a batch's fiscal year lies in the
        // accounting's master database); none: the row's own. Such an owner is looked up as the row is written,
        // but under its own file's lock, not the write's.
        clsDbLayer *(*database)() = nullptr;
        // What the owner's delete does with the rows of this table that name it. Empty: a child collection the
        // owner deletes with it (ChildDeleted) is read anew inside the delete's own transaction, so that the rows
        // another user stored after the owner was read go with it too; rows it does not delete stay. Set: the
        // owner's delete takes only the rows its reader knew, and while another row names the owner, looked up
        // inside the same transaction, the delete is refused with this notice and nothing is deleted.
        QString keptNotice;
        // The owner is a row of one kind of a table whose kinds number their rows each on their own (a department
        // is a row of STAMM1 whose ART is "A"): its `kindColumn` holds `kindValue`. Empty: any row of the table.
        QString kindColumn;
        QString kindValue;
        // Looked up only when the row is new or names another owner than it did: rows stored under an owner that is
        // gone (an earlier version's data) can still be saved.
        bool onlyWhenNamedAnew = false;
        // The notice when this program deleted the owner itself (DataContext::deletedHere): the same without
        // another user.
        QString goneHereMessage;
        // Sets keptNotice (for an owner of the row's own database).
        Owner &keepsOwner(const QString &notice)
        {
            keptNotice = notice;
            return *this;
        }
        Owner &ofKind(const QString &column, const QString &value)
        {
            kindColumn = column;
            kindValue = value;
            return *this;
        }
        Owner &whenNamedAnew()
        {
            onlyWhenNamedAnew = true;
            return *this;
        }
    };
    std::vector<Owner> owners;
    // Declares an owner of the rows by the name of the column that names it; `ownerNamed` begins its notice ("Der
    // Stapel, zu dem diese Buchung gehört"), which goes on ", wurde mittlerweile von einem anderen Benutzer gelöscht.
    // Die Änderungen wurden nicht gespeichert.", or ", wurde mittlerweile gelöscht. …" where this program deleted it.
    Owner &belongsTo(const char *column, const QString &ownerTable, const QString &ownerKey, const QString &ownerNamed,
                     clsDbLayer *(*database)() = nullptr);
    // Rows of the same database that a row names without belonging to them, and which must be stored whenever the
    // row is written naming them anew (a member's payer, the dues key of an assignment): what a unit of work commits
    // never names such a row that is not stored, nor deletes one that a row still names. The saves and deletes keep
    // them through their own checks; the declaration is what the tests' watch over the written rows holds every
    // commit to. A key below 1 names none.
    struct Reference
    {
        int column = -1;
        QString table;
        QString key;
        // As Owner::ofKind: the row named is one of the kind whose `kindColumn` holds `kindValue`.
        QString kindColumn;
        QString kindValue;
        Reference &ofKind(const QString &column, const QString &value)
        {
            kindColumn = column;
            kindValue = value;
            return *this;
        }
    };
    std::vector<Reference> references;
    Reference &refersTo(const char *column, const QString &table, const QString &key);

    int idColumn = -1;
    int luserColumn = -1;
    int laenderungColumn = -1;
    bool ownGetters = false; // any column has an own getter
    std::vector<QVariant> initialValues;
    // The INSERT of every inserted column in SQLite's own words, made once: names come from the column list only,
    // values are bound, and the layer runs it without translating or hashing its text per row.
    DBStatement insertSql;
    // The columns insertSql writes, in the order of its values, and their quoted names as its list of columns.
    std::vector<int> insertedColumns;
    QString insertedColumnList;
    // The text columns that the table holds as numbers.
    std::vector<int> numberTextColumns;
    // What loads of the table worked out from a statement's columns, kept for the next load of the same
    // statement. A copy of a layout starts without any: it may be changed before it loads.
    struct LoadPlans
    {
        LoadPlans();
        LoadPlans(const LoadPlans &);
        LoadPlans &operator=(const LoadPlans &);
        ~LoadPlans();
        mutable std::unique_ptr<LoadPlanCache> held;
    };
    LoadPlans loadPlans;

    // Fills the standard columns, ownGetters, the initial values and what resolveColumnFlags fills from the column
    // list.
    void resolveStandardColumns();
    // Fills insertSql, insertedColumns, insertedColumnList and numberTextColumns from the columns' flags.
    void resolveColumnFlags();
    int columnIndex(const QString &name) const;   // by column name, without regard to case; -1 when none
    int propertyIndex(const QString &name) const; // by property name, without regard to case; -1 when none
};

// The initial value of a column type: empty text, 0, the zero date, False.
QVariant initialValue(ColType type);

// A table class's layout from what only the class knows: its names, its columns and where it departs from the
// defaults. The variants run after the standard columns are resolved, so that they may look columns up by name
// and override what the column list implies (ownGetters).
TableLayout makeLayout(const char *table, const char *collectionClass, const char *itemClass,
                       std::vector<ColumnLayout> columns, const std::function<void(TableLayout &)> &variants = {});

// Every layout a library defines with PATTERN_TABLE_LAYOUT, so that all of them can be held against the schema
// dictionary. Registration happens when the library is loaded, not when a class is first used: a class no code
// path has reached yet is listed as well. The layouts themselves are made on the first call.
using LayoutAccess = const TableLayout &(*)();
std::vector<const TableLayout *> registeredLayouts();

// A table whose rows keep an owner of the same database from being deleted (TableLayout::Owner::keptNotice).
struct KeepingRows
{
    const TableLayout *layout;
    const TableLayout::Owner *owner;
};
// The tables whose rows keep a row of `ownerTable` (of their own database), from the registered layouts.
const std::vector<KeepingRows> &rowsKeeping(const QString &ownerTable);
// The columns by which the rows of other tables (of its own database) name a row of `ownerTable` as their owner
// (an address by its ADR_INR), in capitals.
const std::vector<QString> &ownerKeysOf(const QString &ownerTable);

class LayoutRegistration
{
public:
    explicit LayoutRegistration(LayoutAccess access);
};

} // namespace pattern

// Defines Item::tableLayout() through makeLayout and registers it. Use at namespace scope in the class's source:
//   PATTERN_TABLE_LAYOUT(clsPLZItem, "PLZ", "clsPLZ", CLSPLZ_COLUMNS);
//   PATTERN_TABLE_LAYOUT(clsUSERItem, "USER", "clsUSER", CLSUSER_COLUMNS, [](pattern::TableLayout &s) { ... });
// The variants lambda is written inside the member function, so it sees the class's own names (Col_...).
#define PATTERN_TABLE_LAYOUT(Item, Table, CollectionClass, Columns, ...)                                               \
    const pattern::TableLayout &Item::tableLayout()                                                                    \
    {                                                                                                                  \
        static const pattern::TableLayout layout = pattern::makeLayout(                                                \
            Table, CollectionClass, #Item, {Columns(PATTERN_COLUMN_LAYOUT)} __VA_OPT__(, ) __VA_ARGS__);               \
        return layout;                                                                                                 \
    }                                                                                                                  \
    static const pattern::LayoutRegistration Item##LayoutRegistration(&Item::tableLayout)
