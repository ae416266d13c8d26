#include "pattern/RowMarks.h"

#include "dblayer/AttachedDatabase.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/TableDefs.h"
#include "pattern/DataContext.h"
#include "pattern/TableLayout.h"
#include "platform/Clock.h"

namespace pattern {

bool markRows(DataContext &context, const TableLayout &layout, const RowMark &mark, const QString &Objekt,
              const QString &Routine)
{
    // The database that holds the rows, and the connection that writes them.
    clsDbLayer *owner = mark.attached ? &mark.attached->partner() : mark.layer ? mark.layer : context.DBLayer();
    clsDbLayer *writer = mark.attached ? &mark.attached->host() : owner;
    if (!owner)
        return false;
    const auto columnName = [&layout](int column) {
        return QString::fromLatin1(layout.columns[size_t(column)].column);
    };
    const QString column = columnName(mark.column);
    const QString table = mark.attached ? mark.attached->table(layout.table) : layout.table;
    // The stamps take the numbered places before the caller's plain ones, which SQLite counts on from the highest.
    QString sql =
        QStringLiteral("UPDATE %1 SET %2 = ?1, %3 = ?2").arg(table, column, columnName(layout.laenderungColumn));
    QVariantList values{mark.value, platform::now()};
    // Where the last writer is a number (the program registry) there is no login to write into it.
    if (layout.columns[size_t(layout.luserColumn)].type == ColType::Text) {
        sql += QStringLiteral(", %1 = ?3").arg(columnName(layout.luserColumn));
        values << context.CurrentUser();
    }
    for (const auto &[alongside, value] : mark.alongside) {
        values << value;
        sql += QStringLiteral(", %1 = ?%2").arg(columnName(alongside)).arg(values.size());
    }
    if (owner->tableDefs().hasRowVersion(layout.table))
        sql += QStringLiteral(", %1 = %1 + 1").arg(TableDefs::rowVersionColumn());
    if (!mark.from.isEmpty())
        sql += QStringLiteral(" FROM ") + mark.from;
    sql += QStringLiteral(" WHERE %1.%2 IS NOT ?1").arg(layout.table, column);
    if (!mark.where.isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(mark.where);
    values << mark.values;
    return writer->ExecuteNative(sql, values, Objekt, Routine);
}

} // namespace pattern
