#include "fibu/lifecycle/YearRows.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/root/basAllgemein.h"
#include "pattern/TableLayout.h"

namespace fibu {

YearRows::YearRows(clsDbLayer &year, const QString &objekt, const QString &routine)
    : m_year(year), m_objekt(objekt), m_routine(routine), m_stamp(pattern::WriterStamp::now(CurrentUser()))
{}

qint32 YearRows::addBatch(BatchColumns &row)
{
    return add(clsFIBUSTAPELItem::tableLayout(), row.data());
}

qint32 YearRows::addBooking(BookingColumns &row)
{
    return add(clsFIBUBUCHUNGENItem::tableLayout(), row.data());
}

qint32 YearRows::add(const pattern::TableLayout &layout, QVariant *values)
{
    const qint32 id = m_year.GetNewId(layout.table, QStringLiteral("ID"), m_objekt, m_routine);
    if (id < 1)
        return 0;
    values[layout.idColumn] = id;
    m_stamp.apply(layout, [values](int column, const QVariant &value) { values[column] = value; });
    if (&layout == &clsFIBUBUCHUNGENItem::tableLayout() && values[clsFIBUBUCHUNGENItem::Col_LFD_NR].isNull())
        values[clsFIBUBUCHUNGENItem::Col_LFD_NR] = double(id);
    m_values.clear();
    // A column the row leaves empty gets what a new item of the class starts with.
    for (const int c : layout.insertedColumns)
        m_values.append(values[c].isNull() ? layout.initialValues[c] : values[c]);
    return m_year.ExecuteNative(layout.insertSql, m_values, m_objekt, m_routine) ? id : 0;
}

} // namespace fibu
