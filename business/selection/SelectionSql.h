#pragma once
// How selections and free lists become statements. Table and column names come only from entries of the field
// dictionary that name a table (or saved query) and a column the club's database has, or one of the computed
// values below; every value a user typed is read in its field's type and bound; every condition that is spliced
// into another stands in parentheses, so that the joins and the exclusion of former members hold for every
// alternative of an OR.

#include "pattern/ItemBase.h"

#include <optional>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

class clsDbLayer;
class clsFELDERItem;

namespace selection {

constexpr qint32 errInvalidCall = 5;
constexpr qint32 errTypeMismatch = 13;

// A child of a selection or list counts until it is marked deleted.
inline bool counts(const pattern::ItemBase &item)
{
    return item.Status() != pattern::StatusDeleted;
}

// A table of the FROM list and the condition that ties its rows to the address row ("" for ADRESSEN).
struct TableEntry
{
    QString entry; // as the FROM list names it: "ABTEILUNGENALLEADRESSEN AS ABTEILUNGEN"
    QString alias; // the name its columns are addressed by: "ABTEILUNGEN"
    QString join;
};

// The tables (and saved queries) of the club's database with their columns, read once per statement.
class SchemaNames
{
public:
    explicit SchemaNames(clsDbLayer &layer) : m_layer(layer) {}
    // The table's name as the database spells it; "" when it has no table or saved query of that name.
    QString table(const QString &name);
    // The column's name as the table spells it; "" when the table lacks it.
    QString column(const QString &table, const QString &name);

private:
    const QStringList &columns(const QString &table);
    clsDbLayer &m_layer;
    QHash<QString, QStringList> m_columns; // by upper-case table name; an empty list for no table
    QHash<QString, QString> m_tables;
};

// Where a dictionary entry takes its value from.
struct FieldSource
{
    enum class Kind {
        Column,    // a column of ADRESSEN or of a joined table
        ChildRows, // "ALLE.": a condition over all child rows of the address
        Computed,  // TABELLE "DUMMY": worked out in SQL by the name in DBFELD
        Aggregate  // a sum or count over the joined rows (free lists only)
    };
    Kind kind = Kind::Column;
    std::optional<TableEntry> table; // none for a computed value that needs no table of its own
    QString column;                  // Column, ChildRows, Aggregate: the checked column
    QString computed;                // Computed: the value's name
    QString name;                    // the record-set name the entry gives it ("... AS NAME"); "" for none
    QString aggregate;               // Aggregate: "SUM" or "COUNT"

    // "ALIAS.COLUMN"
    QString qualified() const;
};

// The entry resolved against the database; false with a German message when it names a table, column or computed
// value the engine does not know. Aggregates and the computed values of lists only for lists.
bool resolve(const clsFELDERItem &entry, SchemaNames &names, bool forList, FieldSource *source, QString *message);

// The tables of one statement, each once (the entry text compared without regard to case), starting with ADRESSEN.
class TableList
{
public:
    TableList();
    void add(const TableEntry &table);
    void add(const TableList &other);
    bool contains(const QString &entry) const;
    const std::vector<TableEntry> &tables() const { return m_tables; }
    // "ADRESSEN, ABTEILUNGENALLEADRESSEN AS ABTEILUNGEN, ..."
    QString from() const;
    // The same without ADRESSEN: "ABTEILUNGENALLEADRESSEN AS ABTEILUNGEN, ..."; "" for ADRESSEN alone.
    QString joinedFrom() const;
    // Whether every address has a row of the joined tables: the saved queries of all addresses hold one for each
    // (a left join from ADRESSEN), unless departments and dues keys are paired.
    bool rowForEveryAddress() const;
    // The join conditions, each in parentheses, joined by AND; with the departments' and the dues keys' saved
    // queries both, a dues key row is paired only with the department row it belongs to. "" for ADRESSEN alone.
    QString joins() const;

private:
    std::vector<TableEntry> m_tables;
};

// What a statement reads at run time: the names of the database, the cut-off date, today, and the club setting
// MITGLIEDSCHAFTINJAHREN (read when first needed).
class Evaluation
{
public:
    Evaluation(clsDbLayer &layer, const QDate &stichtag);
    clsDbLayer &layer() { return m_layer; }
    SchemaNames &names() { return m_names; }
    QDate stichtag() const { return m_stichtag; }
    QDate today() const { return m_today; }
    int mitgliedschaftInJahren();

private:
    clsDbLayer &m_layer;
    SchemaNames m_names;
    QDate m_stichtag;
    QDate m_today;
    std::optional<int> m_years;
};

// The executable expression of a computed value, its values appended to `values`; "" for a name outside the
// known ones. Lists give yes/no values as "X"/"" or "J"/"N", selections compare them as conditions.
QString computedExpression(const QString &name, bool forList, Evaluation &evaluation, QVariantList &values);
// The table a computed value needs; none for JAHRESBEITRAG and PLZ_ORT.
std::optional<TableEntry> computedTable(const QString &name);

// One criterion as the engine reads it.
struct Criterion
{
    QString caption; // how messages name it: the field's caption
    FieldSource field;
    int datentyp = 0; // of the field dictionary: 0 text ... 6 restricted whole number
    QString operand;  // OPERAND1, upper case
    QString value;    // the value with the variable's value and the cut-off date in place
    bool orEmpty = false;
};

// What a criterion contributes to the statement of its selection.
struct CriterionCondition
{
    pattern::Statement condition;      // in parentheses
    std::optional<TableEntry> table;   // the table it needs joined; none for ADRESSEN and the sub-queries
    bool decidesFormerMembers = false; // it tests ADRESSEN.KZEHEMALIG itself
};

bool criterionCondition(const Criterion &criterion, Evaluation &evaluation, CriterionCondition *result,
                        QString *message);

// The connector between two criteria or levels in its upper-case form ("AND", "OR", "AND NOT"); "" for anything
// else.
QString connector(const QString &text);

// The members a selection finds, as parts of a statement.
struct Members
{
    // One alternative of the condition: the picked addresses, or levels chained by AND and AND NOT.
    struct Alternative
    {
        QString sql; // in parentheses
        QVariantList values;
        bool joined = false; // it reads a joined table
    };

    bool nobody = true; // the selection has no condition at all: it finds nobody
    TableList tables;   // the tables its criteria need
    QString condition;  // over the members, in parentheses: former members, picked addresses, levels
    QVariantList values;
    bool decidesFormerMembers = false;
    std::vector<Alternative> alternatives; // the condition's alternatives, one of which an address meets

    // "SELECT <columns> FROM <tables> WHERE <joins> AND <condition>", or a statement of no row for nobody.
    pattern::Statement statement(const QString &columns) const;
    // The keys of the addresses found, each once: the joined tables asked by an EXISTS of each address, each
    // alternative that reads them inside its own, the others beside one that only asks for a joined row. SQLite
    // thus stops at the first joined row that meets the condition, and decides on the address's own columns
    // before it reads others. The same addresses as statement() finds.
    pattern::Statement keyStatement() const;
};

// "(ADRESSEN.KZEHEMALIG = ? OR ADRESSEN.KZEHEMALIG IS NULL)", bound to false: the addresses that are no former
// members.
QString currentAddresses();

// The join of a table entry to ADRESSEN as the formulas the users read show it: the saved queries and the main
// club's membership by their known conditions, any other entry by its ADR_INR.
QString formulaJoin(const QString &entry);

// The text of a whole number in a key list: "12" for 12.0.
QString keyText(const QVariant &key);

} // namespace selection
