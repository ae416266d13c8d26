/*
 * Inserts single rows into a year's database: addBatch and addBooking pick the table layout, and
 * add merges the given values with the defaults, draws the key, stamps the row and writes it,
 * returning the new ID, or 0 on failure.
 */
#include "fibu/lifecycle/YearRows.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/root/basAllgemein.h"
#include "pattern/TableLayout.h"

namespace fibu {

YearRows::YearRows(clsDbLayer &year, const QString &objekt, const QString &routine)
    : m_year(year), m_objekt(objekt), m_routine(routine), m_stamp(pattern::WriterStamp::now(CurrentUser()))
{}

qint32 YearRows::addBatch(const BatchColumns &row)
{
    return add(clsFIBUSTAPELItem::tableLayout(), row.data());
}

qint32 YearRows::addBooking(const BookingColumns &row)
{
    return add(clsFIBUBUCHUNGENItem::tableLayout(), row.data());
}

qint32 YearRows::add(const pattern::TableLayout &layout, const QVariant *values)
{
    // Builders are kept by the layout's address, so a second row of the same table finds the
    // builder the first one made.
    const pattern::RunInsertRow &builder = m_builders.try_emplace(&layout, layout).first->second;
    // A column the row leaves empty keeps what a new item of the class starts with.
    QVariantList row = builder.values({});
    for (const int c : layout.insertedColumns)
        if (!values[c].isNull())
            builder.put(row, c, values[c]);
    const qint32 id = builder.key(m_year, row, m_objekt, m_routine);
    if (id < 1)
        return 0;
    builder.stamp(m_stamp, row);
    // A booking that brings no LFD_NR gets its own ID there, so ID 57 gives 57.0; the key must
    // therefore be drawn first.
    if (&layout == &clsFIBUBUCHUNGENItem::tableLayout() && values[clsFIBUBUCHUNGENItem::Col_LFD_NR].isNull())
        builder.put(row, clsFIBUBUCHUNGENItem::Col_LFD_NR, double(id));
    return builder.write(m_year, row, m_objekt, m_routine) ? id : 0;
}

} // namespace fibu
