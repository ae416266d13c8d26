/*
 * Reads the structure of the tables out of SQLite's dictionary into TableDef, FieldDef and
 * IndexDef, and turns such definitions back into CREATE, ALTER and DROP statements. What SQLite
 * has no place for is carried in the text it keeps: a field's Jet type in the declared column
 * type, an index's table and primary mark in its name, its null rule in its WHERE clause. The
 * writing and the reading side must therefore change together. Renaming and rebuilding a table
 * combine these steps inside one transaction. The answers about row version columns are kept
 * between calls and must be forgotten before a table is made, renamed or given that column.
 */
#include "dblayer/TableDefs.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBTransaction.h"
#include "LayerTables.h"
#include "OwnWrites.h"

#include <QRegularExpression>

#include <optional>

namespace {
// Index names are unique per database in SQLite but per table in the dictionary: "TABLE.INDEX", and a primary
// index "TABLE.INDEX.PK".
const QString primaryMark = QStringLiteral(".PK");

// The layer's own tables and columns and SQLite's are no part of the club's structure.
bool isSystemTable(const QString &name)
{
    return name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) ||
           name.startsWith(QLatin1String("zr_"), Qt::CaseInsensitive);
}

bool isLayerColumn(const QString &name)
{
    return name.startsWith(QLatin1String("zr_"), Qt::CaseInsensitive);
}

// A CREATE statement as SQLite keeps it: the kind, the name (bare or in double quotes; a statement made with IF NOT
// EXISTS is kept without it, a table renamed under its new name in quotes) and the rest.
struct CreateStatement
{
    QString kind;
    // Without its quotes, and with doubled quotes inside it made single again.
    QString name;
    QString rest;
};

// Takes a stored statement apart so that two of them can be compared however their names are
// quoted. The optional blank after the name belongs to no part: T(a) and "T" (a) both leave (a) as
// the rest. Other kinds, a CREATE UNIQUE INDEX among them, give nullopt.
std::optional<CreateStatement> createStatement(const QString &sql)
{
    static const QRegularExpression form(
        QStringLiteral(
            "^CREATE (TABLE|INDEX) (?:IF NOT EXISTS )?(?:\"((?:[^\"]|\"\")+)\"|([A-Za-z_][A-Za-z_0-9]*)) ?(.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = form.match(sql);
    if (!match.hasMatch())
        return std::nullopt;
    // Only one of the two name groups takes part in a match, and the other is null: group 2 is the
    // quoted name, group 3 the bare one.
    QString name = match.captured(2).isNull() ? match.captured(3) : match.captured(2);
    name.replace(QLatin1String("\"\""), QLatin1String("\""));
    return CreateStatement{match.captured(1), name, match.captured(4)};
}

} // namespace

// Compares whole names against a fixed list, unlike isSystemTable, which goes by the prefix: a
// table zr_abc is hidden from read() but is no layer table here.
bool TableDefs::isLayerTable(const QString &name)
{
    static const QStringList own{QStringLiteral("zr_vergeben"),     QStringLiteral("zr_sortierung"),
                                 QStringLiteral("sqlite_sequence"), QStringLiteral("sqlite_stat1"),
                                 QStringLiteral("sqlite_stat2"),    QStringLiteral("sqlite_stat3"),
                                 QStringLiteral("sqlite_stat4")};
    return own.contains(name, Qt::CaseInsensitive);
}

// True only for a statement that makes one of the layer's own tables or indexes exactly as
// layertables::all() words it. The name may differ in case and quoting, but the rest must agree
// character by character, so that a table with a known name and other columns does not pass.
bool TableDefs::isLayerStatement(const QString &sql)
{
    const std::optional<CreateStatement> stored = createStatement(sql);
    if (!stored)
        return false;
    for (const QString &statement : layertables::all()) {
        const std::optional<CreateStatement> own = createStatement(statement);
        if (own && own->kind == stored->kind && own->name.compare(stored->name, Qt::CaseInsensitive) == 0 &&
            own->rest == stored->rest)
            return true;
    }
    return false;
}

// The pointer leads into `fields` and holds only until that vector changes; nullptr when no field
// has the name in any case.
const FieldDef *TableDef::field(const QString &fieldName) const
{
    for (const FieldDef &f : fields) {
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

const IndexDef *TableDef::index(const QString &indexName) const
{
    for (const IndexDef &i : indexes) {
        if (i.name.compare(indexName, Qt::CaseInsensitive) == 0)
            return &i;
    }
    return nullptr;
}

// Table, column and index names cannot be bound as parameters, so they go into the SQL text
// through here. A quote inside the name is doubled: a"b becomes "a""b".
QString TableDefs::quoted(const QString &identifier)
{
    QString name = identifier;
    name.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// One row per Jet type: its number, its name, the column declaration and the size. The text row's
// declaration has a %1 for the length, which declaration() fills in. The default in the Yes/No row
// is also what lets addField work on a table with rows, as SQLite adds a NOT NULL column only with
// a default that is not Null.
const std::vector<JetTypeName> &jetTypeNames()
{
    // Jet's Yes/No fields never hold Null.
    static const std::vector<JetTypeName> names = {
        {jetBoolean, "BOOLEAN", "BIT NOT NULL DEFAULT 0", 1},
        {jetByte, "BYTE", "BYTE", 1},
        {jetInteger, "INTEGER", "SHORT", 2},
        {jetLong, "LONG", "LONG", 4},
        {jetBigInt, "BIGINT", "BIGINT", 8},
        {jetCurrency, "CURRENCY", "CURRENCY", 8},
        {jetSingle, "SINGLE", "SINGLE", 4},
        {jetDouble, "DOUBLE", "DOUBLE", 8},
        {jetDate, "DATETIME", "DATETIME", 8},
        {jetText, "TEXT", "TEXT(%1) COLLATE JET_DE", 255},
        {jetMemo, "MEMO", "LONGTEXT COLLATE JET_DE", 0},
    };
    return names;
}

const JetTypeName *jetTypeName(int type)
{
    for (const JetTypeName &entry : jetTypeNames()) {
        if (entry.type == type)
            return &entry;
    }
    return nullptr;
}

int TableDefs::defaultSize(int type)
{
    const JetTypeName *entry = jetTypeName(type);
    return entry ? entry->size : 0;
}

// A text field of size 40 gives TEXT(40) COLLATE JET_DE, one of size 0 gets the length 255. A type
// that is not in the table is declared as text as well, so that the result is never empty.
QString TableDefs::declaration(const FieldDef &field)
{
    const JetTypeName *entry = jetTypeName(field.type);
    if (!entry || entry->type == jetText)
        return QString::fromLatin1(jetTypeName(jetText)->declaration).arg(field.size > 0 ? field.size : 255);
    return QString::fromLatin1(entry->declaration);
}

FieldDef TableDefs::fieldFromDeclaration(const QString &name, const QString &declaredType)
{
    FieldDef field;
    field.name = name;
    const QString type = declaredType.trimmed().toUpper();
    static const QRegularExpression textPattern(QStringLiteral("^(?:TEXT|VARCHAR|CHAR)\\s*\\(\\s*(\\d+)\\s*\\)"));
    const QRegularExpressionMatch text = textPattern.match(type);
    if (text.hasMatch()) {
        field.type = jetText;
        field.size = text.captured(1).toInt();
        return field;
    }
    // The order of the tests matters. LONGTEXT must be tried before LONG, or a memo would read as
    // a number, and BIGINT before the search for INT, or it would read as a Long. SQLite's own
    // INTEGER falls to that search and becomes jetLong, not jetInteger, which is declared as
    // SHORT. An empty or unknown type ends as a memo, which has no length limit.
    if (type.startsWith(QLatin1String("BIT")) || type.startsWith(QLatin1String("BOOL")))
        field.type = jetBoolean;
    else if (type.startsWith(QLatin1String("BYTE")))
        field.type = jetByte;
    else if (type.startsWith(QLatin1String("SHORT")))
        field.type = jetInteger;
    else if (type.startsWith(QLatin1String("LONGTEXT")) || type.startsWith(QLatin1String("MEMO")))
        field.type = jetMemo;
    else if (type.startsWith(QLatin1String("BIGINT")))
        field.type = jetBigInt;
    else if (type.startsWith(QLatin1String("LONG")) || type.contains(QLatin1String("INT")))
        field.type = jetLong;
    else if (type.startsWith(QLatin1String("CURRENCY")))
        field.type = jetCurrency;
    else if (type.startsWith(QLatin1String("SINGLE")))
        field.type = jetSingle;
    else if (type.startsWith(QLatin1String("DOUBLE")) || type.startsWith(QLatin1String("REAL")) ||
             type.startsWith(QLatin1String("FLOAT")))
        field.type = jetDouble;
    else if (type.startsWith(QLatin1String("DATE")))
        field.type = jetDate;
    else if (type.contains(QLatin1String("TEXT")) || type.contains(QLatin1String("CHAR")))
        field.type = jetText;
    else
        field.type = jetMemo;
    // A TEXT without a length arrives here and gets 255.
    field.size = defaultSize(field.type);
    return field;
}

// The tables come in the order of their dictionary entries. When the dictionary cannot be read,
// the list is empty, just as for a database without tables.
std::vector<TableDef> TableDefs::read()
{
    std::vector<TableDef> tables;
    const DBRecordsetPtr names =
        m_layer.OpenNative(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid"), {});
    if (!names)
        return tables;
    for (; !names->Eof(); names->MoveNext()) {
        const QString name = names->Value(0).toString();
        if (isSystemTable(name))
            continue;
        if (std::optional<TableDef> table = this->table(name))
            tables.push_back(*table);
    }
    return tables;
}

// The name is found without regard to ASCII case, and from then on the spelling SQLite keeps is
// used, so that the index prefix is made from the stored name. Returns nullopt when there is no
// such table. Columns whose names begin with zr_ are left out, so a definition read here does not
// describe the whole table.
std::optional<TableDef> TableDefs::table(const QString &name)
{
    const DBRecordsetPtr found = m_layer.OpenNative(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"), {name});
    if (!found || found->RecordCount() == 0)
        return std::nullopt;
    TableDef table;
    table.name = found->Value(0).toString();

    const DBRecordsetPtr columns =
        m_layer.OpenNative(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {table.name});
    for (; columns && !columns->Eof(); columns->MoveNext()) {
        const QString column = columns->Value(0).toString();
        if (!isLayerColumn(column))
            table.fields.push_back(fieldFromDeclaration(column, columns->Value(1).toString()));
    }

    // Origin 'c' means made by CREATE INDEX. The indexes SQLite makes by itself for UNIQUE and
    // PRIMARY KEY constraints stay out, since they can be neither dropped nor made again by a
    // statement. The join brings the CREATE text, the only place where the filter can be read.
    const DBRecordsetPtr indexes =
        m_layer.OpenNative(QStringLiteral("SELECT il.name, il.\"unique\", m.sql FROM pragma_index_list(?) AS il "
                                          "LEFT JOIN sqlite_master AS m ON m.type = 'index' AND m.name = il.name "
                                          "WHERE il.origin='c' ORDER BY il.name"),
                           {table.name});
    for (; indexes && !indexes->Eof(); indexes->MoveNext()) {
        const QString sqliteName = indexes->Value(0).toString();
        QStringList fields;
        const DBRecordsetPtr columnsOfIndex =
            m_layer.OpenNative(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {sqliteName});
        for (; columnsOfIndex && !columnsOfIndex->Eof(); columnsOfIndex->MoveNext())
            fields << columnsOfIndex->Value(0).toString();
        table.indexes.push_back(
            storedIndex(table.name, sqliteName, indexes->Value(1).toInt() != 0, fields, indexes->Value(2).toString()));
    }
    return table;
}

// Undoes the naming of createIndexStatement: for the table Person, Person.Name.PK becomes the
// index Name with `primary` set. A name that begins with another table's name keeps that prefix,
// which is how renameTable recognises the indexes it has to make anew. A primary index always
// reads back as unique, because it was created so.
IndexDef TableDefs::storedIndex(const QString &table, const QString &sqliteName, bool unique, const QStringList &fields,
                                const QString &createSql)
{
    IndexDef index;
    index.name = sqliteName;
    const QString prefix = table + QLatin1Char('.');
    if (index.name.startsWith(prefix, Qt::CaseInsensitive))
        index.name = index.name.mid(prefix.size());
    if (index.name.endsWith(primaryMark, Qt::CaseInsensitive)) {
        index.name.chop(primaryMark.size());
        index.primary = true;
    }
    index.unique = unique;
    index.fields = fields;
    // Must come after the fields are set: the null rule is recognised by the text that these
    // fields produce.
    readIndexFilter(createSql, index);
    return index;
}

// To be called before a change that could make a kept answer untrue. The last name asked is set to
// null, not just emptied, as hasRowVersion tests it with isNull.
void TableDefs::forgetRowVersions()
{
    m_layer.m_ownWrites->forgetPlaces();
    m_rowVersions.clear();
    m_lastAsked = QString();
}

// Answers from three places, the quickest first: the last name asked, the kept answers, the table
// itself. A table that does not exist has no columns and so answers false, and this is kept too;
// that is why createTable forgets the answers before it makes a table.
bool TableDefs::hasRowVersion(const QString &table)
{
    // A text shared with the one kept is that text: its characters cannot change while both hold them.
    if (!m_lastAsked.isNull() && table.constData() == m_lastAsked.constData() && table.size() == m_lastAsked.size())
        return m_lastAnswer;
    // Every insert asks, by the name its class spells: that name is looked up before the folded one is made.
    const auto asSpelled = m_rowVersions.constFind(table);
    if (asSpelled != m_rowVersions.cend()) {
        m_lastAsked = table;
        m_lastAnswer = asSpelled.value();
        return m_lastAnswer;
    }
    const QString key = table.toCaseFolded();
    const auto known = m_rowVersions.constFind(key);
    if (known != m_rowVersions.cend()) {
        m_rowVersions.insert(table, known.value());
        return known.value();
    }
    const DBRecordsetPtr found =
        m_layer.OpenNative(QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                           {table, rowVersionColumn()});
    // A failed read is not kept, so the next call asks the table again.
    if (!found)
        return false;
    const bool has = found->Value(0).toInt() > 0;
    // Kept under the folded name, which serves every spelling, and under the one asked for, which
    // the next call finds without folding.
    m_rowVersions.insert(key, has);
    m_rowVersions.insert(table, has);
    return has;
}

// Does nothing and succeeds when the column is there already, so it can be called repeatedly. Rows
// that exist start with the version 0.
bool TableDefs::addRowVersion(const QString &table, const QString &Objekt, const QString &Routine)
{
    if (hasRowVersion(table))
        return true;
    // The question just above has kept the answer false, which the new column makes untrue.
    forgetRowVersions();
    return m_layer.ExecuteNative(
        QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoted(table), rowVersionDefinition()), {}, Objekt, Routine);
}

QString TableDefs::columnDefinition(const FieldDef &field)
{
    return quoted(field.name) + QLatin1Char(' ') + declaration(field);
}

QString TableDefs::rowVersionDefinition()
{
    return quoted(rowVersionColumn()) + QStringLiteral(" INTEGER NOT NULL DEFAULT 0");
}

QString TableDefs::createTableStatement(const QString &table, const QStringList &columns)
{
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table), columns.join(QStringLiteral(", ")));
}

// The database-wide name is put together here: index Name of table Person becomes Person.Name, and
// Person.Name.PK when it is primary. storedIndex, dropIndex and renameTable rely on this form. A
// primary index is made UNIQUE even if its definition does not say so.
QString TableDefs::createIndexStatement(const QString &table, const IndexDef &index)
{
    QStringList columns;
    for (const QString &field : index.fields)
        columns << quoted(field);
    const QString name = table + QLatin1Char('.') + index.name + (index.primary ? primaryMark : QString());
    // All four parts are filled in by one call of arg(), so that a %1 inside a name is left alone
    // instead of being replaced by the next part.
    QString sql = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                      .arg(index.unique || index.primary ? QStringLiteral("UNIQUE ") : QString(), quoted(name),
                           quoted(table), columns.join(QStringLiteral(", ")));
    const QString filter = indexFilter(index);
    if (!filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter;
    return sql;
}

// Makes the table with its fields, the row version column as the last one, and then its indexes.
// It opens no transaction of its own: if an index fails, the table is already there, so a caller
// that wants all or nothing must have one open, as rebuildTable does.
bool TableDefs::createTable(const TableDef &table, const QString &Objekt, const QString &Routine)
{
    forgetRowVersions();
    QStringList columns;
    for (const FieldDef &field : table.fields)
        columns << columnDefinition(field);
    columns << rowVersionDefinition();
    if (!m_layer.ExecuteNative(createTableStatement(table.name, columns), {}, Objekt, Routine))
        return false;
    for (const IndexDef &index : table.indexes) {
        if (!createIndex(table.name, index, Objekt, Routine))
            return false;
    }
    return true;
}

bool TableDefs::addField(const QString &table, const FieldDef &field, const QString &Objekt, const QString &Routine)
{
    return m_layer.ExecuteNative(
        QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoted(table), columnDefinition(field)), {}, Objekt,
        Routine);
}

bool TableDefs::createIndex(const QString &table, const IndexDef &index, const QString &Objekt, const QString &Routine)
{
    return m_layer.ExecuteNative(createIndexStatement(table, index), {}, Objekt, Routine);
}

// Builds the WHERE text without the word itself, or an empty text for an index over all rows.
// Fields A and B with ignoreNulls and the condition C > 0 give "A" IS NOT NULL AND "B" IS NOT NULL
// AND (C > 0). The brackets keep an OR inside the condition from binding with the null tests.
QString TableDefs::indexFilter(const IndexDef &index)
{
    QStringList parts;
    if (index.ignoreNulls) {
        for (const QString &field : index.fields)
            parts << quoted(field) + QStringLiteral(" IS NOT NULL");
    }
    if (!index.condition.isEmpty())
        parts << QLatin1Char('(') + index.condition + QLatin1Char(')');
    return parts.join(QStringLiteral(" AND "));
}

// Takes apart what indexFilter put together. `index` must come with its fields filled and its
// condition still empty, because the null tests to look for are built from it. A statement without
// WHERE leaves it as it is.
void TableDefs::readIndexFilter(const QString &createSql, IndexDef &index)
{
    // SQLite keeps the statement as createIndex wrote it: the WHERE follows the column list.
    const qsizetype at = createSql.indexOf(QLatin1String(") WHERE "));
    if (at < 0)
        return;
    QString filter = createSql.mid(at + 8).trimmed();
    // A copy with the rule switched on yields the exact text that the rule would have written. If
    // the filter begins with it, the rule was set; what follows the AND is the condition.
    IndexDef ignoringNulls = index;
    ignoringNulls.ignoreNulls = true;
    const QString notNull = indexFilter(ignoringNulls);
    if (filter.startsWith(notNull, Qt::CaseInsensitive)) {
        index.ignoreNulls = true;
        filter = filter.mid(notNull.size()).trimmed();
        if (filter.startsWith(QLatin1String("AND "), Qt::CaseInsensitive))
            filter = filter.mid(4).trimmed();
    }
    // Takes off the one pair of brackets that indexFilter puts around the condition; left on, each
    // reading and making anew would add another pair.
    if (filter.startsWith(QLatin1Char('(')) && filter.endsWith(QLatin1Char(')')))
        filter = filter.mid(1, filter.size() - 2);
    index.condition = filter;
}

// Compares the name without table prefix and primary mark, as storedIndex reads it, but drops the
// index by its full SQLite name. An index that is not there counts as dropped, so the call can be
// repeated.
bool TableDefs::dropIndex(const QString &table, const QString &indexName, const QString &Objekt, const QString &Routine)
{
    const DBRecordsetPtr indexes = m_layer.OpenNative(
        QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE origin='c'"), {table}, Objekt, Routine);
    for (; indexes && !indexes->Eof(); indexes->MoveNext()) {
        QString name = indexes->Value(0).toString();
        const QString sqliteName = name;
        const QString prefix = table + QLatin1Char('.');
        if (name.startsWith(prefix, Qt::CaseInsensitive))
            name = name.mid(prefix.size());
        if (name.endsWith(primaryMark, Qt::CaseInsensitive))
            name.chop(primaryMark.size());
        if (name.compare(indexName, Qt::CaseInsensitive) == 0)
            return m_layer.ExecuteNative(QStringLiteral("DROP INDEX %1").arg(quoted(sqliteName)), {}, Objekt, Routine);
    }
    return true;
}

// Renames the table in two steps and then gives its indexes new names, all in one transaction, as
// SQLite has no statement for renaming an index.
bool TableDefs::renameTable(const QString &from, const QString &to, const QString &Objekt, const QString &Routine)
{
    forgetRowVersions();
    DBTransaction transaction(&m_layer, Objekt, Routine);
    if (!transaction.begun())
        return false;
    // SQLite compares table names without case; a change of case alone goes through a temporary name.
    const QString temporary = to + QStringLiteral("_zr_umbenennen");
    if (!m_layer.ExecuteNative(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(from), quoted(temporary)), {},
                               Objekt, Routine) ||
        !m_layer.ExecuteNative(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(temporary), quoted(to)), {},
                               Objekt, Routine))
        return false;
    // SQLite keeps the index names, which begin with the old table name: the indexes are made anew under the new
    // one, so that they keep their own names and the old table name is free for a table with the same indexes.
    const std::optional<TableDef> renamed = table(to);
    const QString oldPrefix = from + QLatin1Char('.');
    for (IndexDef index : renamed.value_or(TableDef()).indexes) {
        // After a change of case alone the names fit already.
        if (!index.name.startsWith(oldPrefix, Qt::CaseInsensitive))
            continue;
        // After renaming Alt to Neu, the index Alt.Name.PK was read as Alt.Name with `primary`
        // set, since only the prefix Neu. is taken off. The mark is put back for the DROP, and the
        // index Name is then made as Neu.Name.PK.
        const QString oldName = index.name + (index.primary ? primaryMark : QString());
        index.name = index.name.mid(oldPrefix.size());
        if (!m_layer.ExecuteNative(QStringLiteral("DROP INDEX %1").arg(quoted(oldName)), {}, Objekt, Routine) ||
            !createIndex(to, index, Objekt, Routine))
            return false;
    }
    return transaction.commit();
}

bool TableDefs::renameField(const QString &table, const QString &from, const QString &to, const QString &Objekt,
                            const QString &Routine)
{
    return m_layer.ExecuteNative(
        QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3").arg(quoted(table), quoted(from), quoted(to)), {},
        Objekt, Routine);
}

// Gives the table the types, field order, name and indexes of `target`. Fields that only the
// present table has are not lost: they follow after the wanted ones. Indexes come from `target`
// alone, so one that it does not list is gone afterwards.
bool TableDefs::rebuildTable(const TableDef &current, const TableDef &target, const QString &Objekt,
                             const QString &Routine)
{
    // SQLite cannot change a column's type in place: the table is copied into a new one of the wanted shape. One
    // transaction, so that a rebuild that cannot be finished leaves the table as it was and no half-made copy.
    DBTransaction transaction(&m_layer, Objekt, Routine);
    if (!transaction.begun())
        return false;
    TableDef rebuilt;
    rebuilt.name = current.name + QStringLiteral("_zr_neu");
    QStringList copied;
    QStringList values;
    // `copied` and `values` must grow in step, as the n-th value goes into the n-th column. A
    // field that is new in `target` enters neither and gets its column default: 0 for Yes/No,
    // otherwise Null. With the Yes/No conversion, 1 becomes -1, and Null becomes 0, which the NOT
    // NULL column needs.
    for (const FieldDef &field : target.fields) {
        rebuilt.fields.push_back(field);
        if (current.field(field.name)) {
            copied << quoted(field.name);
            // A yes/no field holds -1 or 0 and never Null: what was empty before becomes No, as Jet converts it.
            values << (field.type == jetBoolean
                           ? QStringLiteral("CASE WHEN %1 IS NULL OR %1 = 0 THEN 0 ELSE -1 END").arg(quoted(field.name))
                           : quoted(field.name));
        }
    }
    for (const FieldDef &field : current.fields) {
        if (!target.field(field.name)) {
            rebuilt.fields.push_back(field);
            copied << quoted(field.name);
            values << quoted(field.name);
        }
    }
    // The rows keep their count of updates, so that a save read before the rebuild is still tested against it.
    if (hasRowVersion(current.name)) {
        // createTable gives the copy this column by itself, so it is added to the column lists
        // only and not to the fields of `rebuilt`. Without an old column the rows start at 0.
        copied << quoted(rowVersionColumn());
        values << quoted(rowVersionColumn());
    }
    const QString columns = copied.join(QStringLiteral(", "));
    const DBRecordsetPtr before =
        m_layer.OpenNative(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(current.name)), {}, Objekt, Routine);
    // `rebuilt` has no indexes yet, so createTable makes only the table and its row version
    // column. It also forgets the kept row version answers, which matters for a table that had no
    // such column until now.
    if (!before || !createTable(rebuilt, Objekt, Routine))
        return false;
    if (!m_layer.ExecuteNative(
            QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                .arg(quoted(rebuilt.name), columns, values.join(QStringLiteral(", ")), quoted(current.name)),
            {}, Objekt, Routine))
        return false;
    // Must directly follow the INSERT, whose row count it asks for. The old table is dropped only
    // once as many rows have arrived as were counted before.
    if (m_layer.RecordsAffected() != before->Value(0).toLongLong()) {
        m_layer.reportError(
            3022,
            QStringLiteral("Beim Umbau der Tabelle %1 sind nicht alle Zeilen übernommen worden.").arg(current.name),
            Objekt, Routine);
        return false;
    }
    // Views that read the table must not stop the rename; they read the new table under the old name.
    if (!m_layer.ExecuteNative(QStringLiteral("PRAGMA legacy_alter_table=ON"), {}, Objekt, Routine))
        return false;
    const bool swapped =
        m_layer.ExecuteNative(QStringLiteral("DROP TABLE %1").arg(quoted(current.name)), {}, Objekt, Routine) &&
        m_layer.ExecuteNative(
            QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(rebuilt.name), quoted(target.name)), {}, Objekt,
            Routine);
    // Switched off before the result is looked at: the setting belongs to the connection and would
    // outlast a failed swap, as a rollback does not reset it.
    m_layer.ExecuteNative(QStringLiteral("PRAGMA legacy_alter_table=OFF"), {}, Objekt, Routine);
    if (!swapped)
        return false;
    // Possible only now: index names are unique in the whole database, and the old ones became
    // free when the old table was dropped with its indexes.
    for (const IndexDef &index : target.indexes) {
        if (!createIndex(target.name, index, Objekt, Routine))
            return false;
    }
    return transaction.commit();
}
