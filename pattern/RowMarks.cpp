#include "pattern/RowMarks.h"

#include "dblayer/AttachedDatabase.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/TableDefs.h"
#include "pattern/DataContext.h"
#include "pattern/TableLayout.h"
#include "platform/Clock.h"

namespace pattern {

namespace {

QString columnName(const TableLayout &layout, int column)
{
    return QString::fromLatin1(layout.columns[size_t(column)].column);
}

// ", COLUMN = ?n", or a plain place when `place` is 0.
QString stampAssignment(const TableLayout &layout, int column, int place)
{
    return QStringLiteral(", %1 = ?").arg(columnName(layout, column)) +
           (place > 0 ? QString::number(place) : QString());
}

} // namespace

RowStamp rowStamp(clsDbLayer &layer, const QString &user, const TableLayout &layout, int first)
{
    RowStamp stamp;
    stamp.assignments = stampAssignment(layout, layout.laenderungColumn, first);
    stamp.values << platform::now();
    // Where the last writer is a number (the program registry) there is no login to write into it.
    if (layout.columns[size_t(layout.luserColumn)].type == ColType::Text) {
        stamp.assignments += stampAssignment(layout, layout.luserColumn, first > 0 ? first + 1 : 0);
        stamp.values << user;
    }
    // Named with its table: a statement that reads another table of the club (which has the count too) stays
    // unambiguous.
    if (layer.tableDefs().hasRowVersion(layout.table))
        stamp.assignments += QStringLiteral(", %1 = %2.%1 + 1").arg(TableDefs::rowVersionColumn(), layout.table);
    return stamp;
}

RowStamp rowStamp(DataContext &context, const TableLayout &layout, int first, clsDbLayer *layer)
{
    if (!layer)
        layer = context.DBLayer();
    if (!layer)
        return {};
    return rowStamp(*layer, context.CurrentUser(), layout, first);
}

bool markRows(DataContext &context, const TableLayout &layout, const RowMark &mark, const QString &Objekt,
              const QString &Routine)
{
    // The database that holds the rows, and the connection that writes them.
    clsDbLayer *owner = mark.attached ? &mark.attached->partner() : mark.layer ? mark.layer : context.DBLayer();
    clsDbLayer *writer = mark.attached ? &mark.attached->host() : owner;
    if (!owner)
        return false;
    const QString column = columnName(layout, mark.column);
    const QString table = mark.attached ? mark.attached->table(layout.table) : layout.table;
    // The stamps take the numbered places after the value's, the columns written alongside those after them, and
    // all before the caller's plain ones, which SQLite counts on from the highest.
    const RowStamp stamp = rowStamp(context, layout, 2, owner);
    QString sql = QStringLiteral("UPDATE %1 SET %2 = ?1").arg(table, column) + stamp.assignments;
    QVariantList values = QVariantList{mark.value} + stamp.values;
    for (const auto &[alongside, value] : mark.alongside) {
        values << value;
        sql += QStringLiteral(", %1 = ?%2").arg(columnName(layout, alongside)).arg(values.size());
    }
    if (!mark.from.isEmpty())
        sql += QStringLiteral(" FROM ") + mark.from;
    sql += QStringLiteral(" WHERE %1.%2 IS NOT ?1").arg(layout.table, column);
    if (!mark.where.isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(mark.where);
    values << mark.values;
    return writer->ExecuteNative(sql, values, Objekt, Routine);
}

bool updateStamped(DataContext &context, const TableLayout &layout, const QString &sql, const QVariantList &values,
                   const QString &Objekt, const QString &Routine, clsDbLayer *layer)
{
    if (!layer)
        layer = context.DBLayer();
    if (!layer)
        return false;
    const RowStamp stamp = rowStamp(context, layout, int(values.size()) + 1, layer);
    return layer->ExecuteNative(sql.arg(stamp.assignments), values + stamp.values, Objekt, Routine);
}

} // namespace pattern
