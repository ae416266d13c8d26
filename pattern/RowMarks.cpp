#include "pattern/RowMarks.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/TableDefs.h"
#include "pattern/DataContext.h"
#include "pattern/TableLayout.h"
#include "platform/Clock.h"

namespace pattern {

bool markRows(DataContext &context, const TableLayout &layout, const RowMark &mark, const QString &Objekt,
              const QString &Routine)
{
    clsDbLayer *layer = mark.layer ? mark.layer : context.DBLayer();
    if (!layer)
        return false;
    const auto columnName = [&layout](int column) {
        return QString::fromLatin1(layout.columns[size_t(column)].column);
    };
    const QString column = columnName(mark.column);
    // The stamps take the numbered places before the caller's plain ones, which SQLite counts on from the highest.
    QString sql =
        QStringLiteral("UPDATE %1 SET %2 = ?1, %3 = ?2").arg(layout.table, column, columnName(layout.laenderungColumn));
    QVariantList values{mark.value, platform::now()};
    // Where the last writer is a number (the program registry) there is no login to write into it.
    if (layout.columns[size_t(layout.luserColumn)].type == ColType::Text) {
        sql += QStringLiteral(", %1 = ?3").arg(columnName(layout.luserColumn));
        values << context.CurrentUser();
    }
    if (layer->tableDefs().hasRowVersion(layout.table))
        sql += QStringLiteral(", %1 = %1 + 1").arg(TableDefs::rowVersionColumn());
    if (!mark.from.isEmpty())
        sql += QStringLiteral(" FROM ") + mark.from;
    sql += QStringLiteral(" WHERE %1.%2 IS NOT ?1").arg(layout.table, column);
    if (!mark.where.isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(mark.where);
    values << mark.values;
    return layer->ExecuteNative(sql, values, Objekt, Routine);
}

} // namespace pattern
