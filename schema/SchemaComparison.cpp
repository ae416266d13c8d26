#include "SchemaComparison.h"

#include "dblayer/DatabaseFileCheck.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace ddc {

namespace {

// A statement as the comparison reads it: the double quotes around plain names gone, blanks simplified and the
// letters in upper case, none of which changes what SQLite makes of it (the program's statements hold no literal
// text), so that a field a club or an older program added in its own spelling is still the program's kind.
QString comparable(const QString &sql)
{
    static const QRegularExpression plainName(QStringLiteral("\"([A-Za-z_][A-Za-z0-9_]*)\""));
    QString text = sql;
    text.replace(plainName, QStringLiteral("\\1"));
    return text.simplified().toUpper();
}

const StoredTable *storedTable(const DatabaseFileCheck &check, const QString &name)
{
    for (const StoredTable &table : check.tableSchema) {
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    }
    return nullptr;
}

const TableDef *dictionaryTable(const std::vector<TableDef> &dictionary, const QString &name)
{
    for (const TableDef &table : dictionary) {
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    }
    return nullptr;
}

// The position of a column by its name without regard to case; -1 when the table has none.
qsizetype columnAt(const StoredTable &table, const QString &name)
{
    for (qsizetype i = 0; i < table.columns.size(); ++i) {
        if (table.columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool isRowVersion(const QString &column)
{
    return column.compare(TableDefs::rowVersionColumn(), Qt::CaseInsensitive) == 0;
}

// The statement the program makes the table with, for the columns SQLite reads from the stored one: a column of any
// other form (a constraint, a default, a collation, a generated column, a type the program does not declare) or
// anything after the columns makes the two differ.
QString programTableStatement(const StoredTable &table)
{
    QStringList columns;
    for (qsizetype i = 0; i < table.columns.size(); ++i) {
        const QString &column = table.columns.at(i);
        columns << (isRowVersion(column) ? TableDefs::rowVersionDefinition()
                                         : TableDefs::columnDefinition(
                                               TableDefs::fieldFromDeclaration(column, table.declaredTypes.at(i))));
    }
    return TableDefs::createTableStatement(table.name, columns);
}

// An index's condition as the dictionary writes one: comparisons of the table's columns with numbers, joined by AND.
bool isProgramCondition(const QString &condition, const StoredTable &table)
{
    if (condition.isEmpty())
        return true;
    static const QRegularExpression term(
        QStringLiteral("^(?:\"([^\"]+)\"|([A-Za-z_][A-Za-z0-9_]*)) ?(?:=|<>|<|>|<=|>=) ?-?[0-9]+(?:\\.[0-9]+)?$"));
    static const QRegularExpression conjunction(QStringLiteral(" AND "), QRegularExpression::CaseInsensitiveOption);
    for (const QString &part : condition.simplified().split(conjunction)) {
        const QRegularExpressionMatch match = term.match(part);
        const QString column = match.captured(1).isNull() ? match.captured(2) : match.captured(1);
        if (!match.hasMatch() || !table.columns.contains(column, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

// The index as the program would have made it, when the stored one is written so: its columns plain, its name
// "TABLE.INDEX", its condition the dictionary's kind. Nothing otherwise.
std::optional<IndexDef> programIndex(const StoredIndex &stored, const StoredTable &table)
{
    if (stored.sql.isEmpty() || stored.columns.isEmpty() || stored.columns.contains(QString()))
        return std::nullopt;
    const IndexDef index = TableDefs::storedIndex(table.name, stored.name, stored.unique, stored.columns, stored.sql);
    if (comparable(TableDefs::createIndexStatement(table.name, index)) != comparable(stored.sql) ||
        !isProgramCondition(index.condition, table))
        return std::nullopt;
    return index;
}

// Whether the stored index is the dictionary's, or the dictionary's unique one made plain because the rows of an
// older database broke it (the upgrade does so, and a later one makes it unique).
bool asTheDictionarySays(const IndexDef &stored, const IndexDef &wanted)
{
    if (sameIndex(stored, wanted))
        return true;
    IndexDef plain = wanted;
    plain.unique = false;
    return wanted.unique && !wanted.primary && sameIndex(stored, plain);
}

void compareWithDictionary(const DatabaseFileCheck &check, const TableDef &wanted, SchemaDifference &difference)
{
    const StoredTable *table = storedTable(check, wanted.name);
    if (!table) {
        difference.missingTables << wanted.name;
        return;
    }
    for (const FieldDef &field : wanted.fields) {
        const qsizetype at = columnAt(*table, field.name);
        if (at < 0)
            difference.missingFields << wanted.name + QLatin1Char('.') + field.name;
        else if (!sameField(TableDefs::fieldFromDeclaration(field.name, table->declaredTypes.at(at)), field))
            difference.otherFields << wanted.name + QLatin1Char('.') + field.name;
    }
    if (!std::any_of(table->columns.cbegin(), table->columns.cend(), isRowVersion))
        difference.missingFields << wanted.name + QLatin1Char('.') + TableDefs::rowVersionColumn();
    std::vector<const IndexDef *> found;
    for (const StoredIndex &stored : check.indexSchema) {
        if (stored.table.compare(table->name, Qt::CaseInsensitive) != 0)
            continue;
        const std::optional<IndexDef> index = programIndex(stored, *table);
        if (!index) {
            // Written otherwise, and counted so with the form; under a dictionary's name it is not missing too.
            const IndexDef named =
                TableDefs::storedIndex(table->name, stored.name, stored.unique, stored.columns, stored.sql);
            if (const IndexDef *defined = wanted.index(named.name))
                found.push_back(defined);
            continue;
        }
        const IndexDef *defined = wanted.index(index->name);
        if (defined)
            found.push_back(defined);
        if (!defined || defined->primary != index->primary || !asTheDictionarySays(*index, *defined))
            difference.otherIndexes << stored.name;
    }
    for (const IndexDef &index : wanted.indexes) {
        if (std::find(found.cbegin(), found.cend(), &index) == found.cend())
            difference.missingIndexes << wanted.name + QLatin1Char('.') + index.name;
    }
}

} // namespace

bool sameIndex(const IndexDef &a, const IndexDef &b)
{
    if (a.primary != b.primary || a.unique != b.unique || a.ignoreNulls != b.ignoreNulls ||
        a.fields.size() != b.fields.size() ||
        a.condition.simplified().compare(b.condition.simplified(), Qt::CaseInsensitive) != 0)
        return false;
    for (qsizetype i = 0; i < a.fields.size(); ++i) {
        if (a.fields.at(i).compare(b.fields.at(i), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

bool sameField(const FieldDef &a, const FieldDef &b)
{
    return a.type == b.type && (a.type != jetText || a.size == b.size);
}

SchemaDifference compareSchema(const DatabaseFileCheck &check, const std::vector<TableDef> &dictionary,
                               bool sameVersion)
{
    SchemaDifference difference;
    // The form, whatever the version: what the layer and SQLite keep for themselves as they make it, every table of
    // the dictionary's and every index on one as the program writes them. Tables the dictionary does not define are
    // refused as such before.
    for (const StoredTable &table : check.tableSchema) {
        const bool own = TableDefs::isLayerTable(table.name);
        if (own ? !TableDefs::isLayerStatement(table.sql)
                : dictionaryTable(dictionary, table.name) &&
                      comparable(table.sql) != comparable(programTableStatement(table)))
            difference.otherTables << table.name;
    }
    for (const StoredIndex &index : check.indexSchema) {
        const StoredTable *table = storedTable(check, index.table);
        if (!table)
            continue;
        const bool fits = TableDefs::isLayerTable(table->name)
                              ? TableDefs::isLayerStatement(index.sql) ||
                                    (index.sql.isEmpty() && TableDefs::isLayerStatement(table->sql))
                              : !dictionaryTable(dictionary, table->name) || programIndex(index, *table);
        if (!fits)
            difference.otherIndexes << index.name;
    }
    if (sameVersion) {
        for (const TableDef &wanted : dictionary)
            compareWithDictionary(check, wanted, difference);
    }
    return difference;
}

} // namespace ddc
