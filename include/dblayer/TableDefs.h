#pragma once
// The structure of an open database in the terms of the schema dictionary: tables with typed fields and named
// indexes. SQLite knows neither Jet's field types nor per-table index names, so this class keeps both in the
// declarations it writes (declared types, index names "TABLE.INDEX", primary indexes marked "TABLE.INDEX.PK").

#include <optional>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class clsDbLayer;

// Jet's field type codes, as the dictionary records them.
enum JetFieldType {
    jetBoolean = 1,
    jetByte = 2,
    jetInteger = 3,
    jetLong = 4,
    jetCurrency = 5,
    jetSingle = 6,
    jetDouble = 7,
    jetDate = 8,
    jetText = 10,
    jetMemo = 12,
    jetBigInt = 16, // the large number of later Jet versions: whole numbers in 64 bits
};

// A Jet field type by its names: the one a data dictionary writes (BOOLEAN, INTEGER, ...), the SQLite declaration of
// a column of the type (a text's with its length as %1), and Jet's size of the type (the longest text by default).
struct JetTypeName
{
    JetFieldType type;
    const char *name;
    const char *declaration;
    int size;
};
// Every Jet field type, in the order of the codes; the one table the database layer and the dictionary name types by.
const std::vector<JetTypeName> &jetTypeNames();
// The entry of a type code; none for a code Jet does not have.
const JetTypeName *jetTypeName(int type);

struct FieldDef
{
    QString name;
    int type = jetText;
    int size = 0; // bytes as Jet reports them; the length of a text field
};

struct IndexDef
{
    QString name;
    bool primary = false;
    bool unique = false;
    bool ignoreNulls = false;
    QStringList fields;
    // Which rows the index holds, in SQLite's words ("" for all): a unique index over some rows only, such as the
    // numbers of the current members.
    QString condition = {};
};

struct TableDef
{
    QString name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;

    const FieldDef *field(const QString &fieldName) const;
    const IndexDef *index(const QString &indexName) const;
};

class TableDefs
{
public:
    explicit TableDefs(clsDbLayer &layer) : m_layer(layer) {}

    // The tables the layer keeps for itself in a database (the numbers it reserved, the sort order its indexes were
    // built under) and those SQLite makes (its sequences and the query planner's statistics): in every database and
    // in every copy of one, yet no part of the club's structure. Names compared without regard to case.
    static bool isLayerTable(const QString &name);
    // Whether a stored statement of such a table or of its index is one the layer or SQLite makes them with.
    static bool isLayerStatement(const QString &sql);

    // The ordinary tables of the database in creation order; SQLite's and the layer's own tables are left out, and
    // so are the layer's own columns.
    std::vector<TableDef> read();
    std::optional<TableDef> table(const QString &name);

    // The layer's own column in every table it makes: how often the row was updated through a save. A save writes
    // only while the count is still the one it read, so that every version of a row is told apart, however many
    // saves fall into one second of the change stamp. Rows from before the column count from 0.
    static QString rowVersionColumn() { return QStringLiteral("ZR_VERSION"); }
    bool hasRowVersion(const QString &table);
    // Gives an older table the column; nothing to do when it has it.
    bool addRowVersion(const QString &table, const QString &Objekt, const QString &Routine);

    // The table with the fields and indexes given, and the layer's own column.
    bool createTable(const TableDef &table, const QString &Objekt, const QString &Routine);
    bool addField(const QString &table, const FieldDef &field, const QString &Objekt, const QString &Routine);
    // Gives the table the fields of `target` (types, sizes, order), keeping every value and every field that
    // `target` lacks at the end. Indexes are created anew from `target`.
    bool rebuildTable(const TableDef &current, const TableDef &target, const QString &Objekt, const QString &Routine);
    bool createIndex(const QString &table, const IndexDef &index, const QString &Objekt, const QString &Routine);
    bool dropIndex(const QString &table, const QString &indexName, const QString &Objekt, const QString &Routine);
    bool renameTable(const QString &from, const QString &to, const QString &Objekt, const QString &Routine);
    bool renameField(const QString &table, const QString &from, const QString &to, const QString &Objekt,
                     const QString &Routine);

    // The SQLite column declaration of a field, and the field a declaration stands for.
    static QString declaration(const FieldDef &field);
    static FieldDef fieldFromDeclaration(const QString &name, const QString &declaredType);
    // The statements this class makes tables, columns and indexes with; SQLite keeps them as written (a column added
    // later appended to its table's, a renamed table or column under its new name). The schema check of a file from
    // outside holds what the file stores against them.
    static QString columnDefinition(const FieldDef &field);
    static QString rowVersionDefinition();
    static QString createTableStatement(const QString &table, const QStringList &columnDefinitions);
    static QString createIndexStatement(const QString &table, const IndexDef &index);
    // An index of `table` as the database keeps it (its name in SQLite, the fields, the stored statement): the
    // dictionary's name, its flags and its WHERE read back into ignoreNulls and condition.
    static IndexDef storedIndex(const QString &table, const QString &sqliteName, bool unique, const QStringList &fields,
                                const QString &createSql);
    // Jet's size of a field type (the text length for text fields).
    static int defaultSize(int type);
    static QString quoted(const QString &identifier);
    // The WHERE of an index ("" for none): the fields not Null where it ignores Nulls, and its condition.
    static QString indexFilter(const IndexDef &index);

private:
    // What an index's WHERE says back into ignoreNulls and condition.
    static void readIndexFilter(const QString &createSql, IndexDef &index);
    clsDbLayer &m_layer;
    // hasRowVersion per table (folded, and as callers spell it), asked once while the structure stays as this object
    // last changed it.
    QHash<QString, bool> m_rowVersions;
    // The last table asked, as its caller holds the name (a save asks for every row it inserts): the same text is
    // told by its place without hashing it.
    QString m_lastAsked;
    bool m_lastAnswer = false;
    void forgetRowVersions();
};
