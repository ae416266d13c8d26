#include "pattern/RowMarks.h"

#include "dblayer/AttachedDatabase.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/TableDefs.h"
#include "pattern/DataContext.h"
#include "pattern/TableLayout.h"

#include <QStringList>

namespace pattern {

namespace {

QString columnName(const TableLayout &layout, int column)
{
    return QString::fromLatin1(layout.columns[size_t(column)].column);
}

// "COLUMN = ?n", or a plain place when `place` is 0.
QString stampAssignment(const TableLayout &layout, int column, int place)
{
    return QStringLiteral("%1 = ?").arg(columnName(layout, column)) + (place > 0 ? QString::number(place) : QString());
}

// The stamp of a row written by `user` into the layer's table now, its values bound at the places numbered from
// `first` on, or at plain places when `first` is 0.
struct RowStamp
{
    QStringList assignments;
    QVariantList values;
};

RowStamp rowStamp(clsDbLayer &layer, const WriterStamp &writer, const TableLayout &layout, int first)
{
    RowStamp stamp;
    writer.apply(layout, [&](int column, const QVariant &value) {
        stamp.assignments << stampAssignment(layout, column, first > 0 ? first + int(stamp.values.size()) : 0);
        stamp.values << value;
    });
    // Named with its table: a statement that reads another table of the club (which has the count too) stays
    // unambiguous.
    if (layer.tableDefs().hasRowVersion(layout.table))
        stamp.assignments << QStringLiteral("%1 = %2.%1 + 1").arg(TableDefs::rowVersionColumn(), layout.table);
    return stamp;
}

// "UPDATE <table> SET <set>, <stamp> FROM <from> WHERE <where>".
QString updateText(const QString &table, const StampedUpdate &update, const RowStamp &stamp)
{
    QStringList assignments = stamp.assignments;
    if (!update.set.isEmpty())
        assignments.prepend(update.set);
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(table, assignments.join(QStringLiteral(", ")));
    if (!update.from.isEmpty())
        sql += QStringLiteral(" FROM ") + update.from;
    if (!update.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + update.where;
    return sql;
}

} // namespace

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
    const RowStamp stamp = rowStamp(*owner, context.writerStamp(), layout, 2);
    QString sql =
        QStringLiteral("UPDATE %1 SET %2 = ?1, ").arg(table, column) + stamp.assignments.join(QStringLiteral(", "));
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

bool updateStamped(DataContext &context, const TableLayout &layout, const StampedUpdate &update,
                   const QVariantList &values, const QString &Objekt, const QString &Routine, clsDbLayer *layer)
{
    if (!layer)
        layer = context.DBLayer();
    if (!layer)
        return false;
    const RowStamp stamp = rowStamp(*layer, context.writerStamp(), layout, int(values.size()) + 1);
    return layer->ExecuteNative(updateText(layout.table, update, stamp), values + stamp.values, Objekt, Routine);
}

StampedStatement::StampedStatement(DataContext &context, const TableLayout &layout, const StampedUpdate &update,
                                   clsDbLayer *layer)
{
    if (!layer)
        layer = context.DBLayer();
    if (layer)
        *this = StampedStatement(*layer, context.CurrentUser(), layout, update);
}

StampedStatement::StampedStatement(clsDbLayer &layer, const QString &user, const TableLayout &layout,
                                   const StampedUpdate &update)
{
    const RowStamp stamp = rowStamp(layer, WriterStamp::now(user), layout, 0);
    m_sql = DBStatement(updateText(layout.table, update, stamp));
    m_stamp = stamp.values;
}

QVariantList StampedStatement::values(const QVariantList &set, const QVariantList &conditions) const
{
    return set + m_stamp + conditions;
}

} // namespace pattern
