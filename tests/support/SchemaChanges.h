#pragma once
// What anyone with a database tool can write into a backup's schema so that it runs on every later save of the
// restored club: a CHECK calling a function, an index over an expression, an index with a condition of its own, a
// generated column, a default computed by a function, an index of the dictionary's under its name but over other
// columns. Each as statements for the sqlite3 shell on a table of the backup's kind, with what the restore's refusal
// names. The functions' sizes are small here; what is refused is the schema, whatever it would compute.

#include "dblayer/clsDbLayer.h"
#include "WriteCheck.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace schemachanges {

// A table of the kind and what the changes use of it.
struct Table
{
    QStringList checked;     // the tables that get the CHECK
    QString name;            // the table the other changes go to
    QString number;          // a number column of it
    QString textDeclaration; // a text column's declaration as the program writes it
    QString index;           // an index of the dictionary on the table (its name without the table's)
    QString otherNumber;     // another number column, over which the index is made instead
};

struct Change
{
    const char *what;
    QString statements;
    QString found; // in the refusal's parentheses
};

// The version row of a backup set back, as the program's previous version left it: written through the program's
// layer, since the row's index sorts by the program's own collation. Whether it was written.
inline bool setVersion(const QString &file, const QString &version)
{
    clsDbLayer layer;
    const writecheck::TestWrites older("a database made to look older than the dictionary");
    return layer.OpenIt(file, false, true) &&
           layer.ExecuteSQL(QStringLiteral("UPDATE PARAMETER SET WERT = ? WHERE FELD = 'VERSION'"), {version},
                            QString(), QString());
}

inline QString writableSchema(const QString &update)
{
    return QStringLiteral("PRAGMA writable_schema=ON; ") + update + QStringLiteral(" PRAGMA writable_schema=OFF;");
}

inline std::vector<Change> changes(const Table &t)
{
    QStringList checked;
    for (const QString &table : t.checked)
        checked << QLatin1Char('\'') + table + QLatin1Char('\'');
    QStringList sorted = t.checked;
    sorted.sort();
    const QString declaration = t.textDeclaration;
    QString computedDefault = declaration;
    computedDefault.replace(QStringLiteral(" COLLATE"), QStringLiteral(" DEFAULT (printf('%.*c', 1000, 'x')) COLLATE"));
    QString quotedDefault = computedDefault;
    quotedDefault.replace(QLatin1Char('\''), QStringLiteral("''"));
    return {
        {"a CHECK calling a function",
         writableSchema(QStringLiteral("UPDATE sqlite_master SET sql = substr(sql, 1, length(sql) - 1) || ', CHECK "
                                       "(length(JET_SPACE(300000000)) > 0))' WHERE type = 'table' AND name IN (%1);")
                            .arg(checked.join(QStringLiteral(", ")))),
         QStringLiteral("anders angelegt: die Tabellen %1").arg(sorted.join(QStringLiteral(" und ")))},
        {"an index on an expression",
         QStringLiteral("CREATE INDEX \"%1.GROSS\" ON \"%1\" (printf('%.*c', 3000, 'x'));").arg(t.name),
         QStringLiteral("anders angelegt: der Index %1.GROSS").arg(t.name)},
        {"an index with a condition of its own",
         QStringLiteral("CREATE INDEX \"%1.TEIL\" ON \"%1\" (\"%2\") WHERE abs(\"%2\") > 0;").arg(t.name, t.number),
         QStringLiteral("anders angelegt: der Index %1.TEIL").arg(t.name)},
        {"a generated column",
         QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN GROSS TEXT GENERATED ALWAYS AS (printf('%.*c', 1000, 'x')) "
                        "VIRTUAL;")
             .arg(t.name),
         QStringLiteral("anders angelegt: die Tabelle %1").arg(t.name)},
        {"a default computed by a function",
         writableSchema(QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, '%1', '%2') WHERE type = 'table' "
                                       "AND name = '%3';")
                            .arg(declaration, quotedDefault, t.name)),
         QStringLiteral("anders angelegt: die Tabelle %1").arg(t.name)},
        {"an index of the dictionary's over other columns",
         QStringLiteral("DROP INDEX \"%1.%2\"; CREATE INDEX \"%1.%2\" ON \"%1\" (\"%3\");")
             .arg(t.name, t.index, t.otherNumber),
         QStringLiteral("anders angelegt: der Index %1.%2").arg(t.name, t.index)},
    };
}

} // namespace schemachanges
