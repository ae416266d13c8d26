/*
 * Collects the marks that printing leaves on batches, bookings and accounts and writes them in one
 * transaction. set only queues a mark in memory; store opens the unit of work and has storeInto
 * load the marked rows table by table, put the values in and save the rows that changed.
 * restartAccountSheets goes the same way to take the account sheet marks back.
 */
#include "fibu/posting/PrintedMarks.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "pattern/UnitOfWork.h"

#include <QHash>

namespace fibu {

namespace {

const QString printedMarksObjekt = QStringLiteral("basFIBUDrucken");

// An index is valid only for the item class it comes from, so a mark must pair its column with the
// matching table: SeitePN with Booking, SeitenKontoblatt with Account, the other three with Batch.
int columnOf(PrintedMarks::Column column)
{
    switch (column) {
    case PrintedMarks::Column::SeitenJournal:
        return clsFIBUSTAPELItem::Col_SEITEN_JOURNAL;
    case PrintedMarks::Column::SeitenPrimanota:
        return clsFIBUSTAPELItem::Col_SEITEN_PRIMANOTA;
    case PrintedMarks::Column::KZKontoblatt:
        return clsFIBUSTAPELItem::Col_KZKONTOBLATT;
    case PrintedMarks::Column::SeitePN:
        return clsFIBUBUCHUNGENItem::Col_SEITE_PN;
    case PrintedMarks::Column::SeitenKontoblatt:
        return clsFIBUKONTENItem::Col_SEITEN_KONTOBLATT;
    }
    // The switch has no default, so that a compiler can warn about an enumerator added later and
    // not handled here.
    return -1;
}

QString tableOf(PrintedMarks::Table table)
{
    switch (table) {
    case PrintedMarks::Table::Batch:
        return QStringLiteral("STAPEL");
    case PrintedMarks::Table::Booking:
        return QStringLiteral("BUCHUNGEN");
    case PrintedMarks::Table::Account:
        return QStringLiteral("KONTEN");
    }
    return QString();
}

} // namespace

PrintedMarks::PrintedMarks(clsFIBUBUCHUNGSJAHRItem &year) : m_year(year.sharedYearContext()) {}

// Nothing reaches the database before store. Marks are applied in the order they were set, so the
// later of two for the same row and column wins.
void PrintedMarks::set(Table table, Column column, qint32 id, const QVariant &value)
{
    m_marks.push_back({table, column, id, value});
}

template <class Collection> bool PrintedMarks::storeInto(Table table) const
{
    QList<qint32> ids;
    for (const Mark &mark : m_marks)
        if (mark.table == table && !ids.contains(mark.id))
            ids << mark.id;
    // Without this return the query would end in an empty IN list, which is not valid SQL.
    if (ids.isEmpty())
        return true;
    QVariantList values;
    const QString sql =
        QStringLiteral("SELECT * FROM %1 WHERE ID IN (%2)").arg(tableOf(table), placeholders(ids, values));
    Collection rows;
    rows.setContext(m_year);
    rows.OpenCollection(sql, values);
    // The map holds plain pointers; the items belong to rows, which has to outlive it.
    QHash<qint32, pattern::ItemBase *> byId;
    for (qint32 i = 1; i <= rows.CountAll(); ++i)
        if (auto row = rows.Item(i))
            byId.insert(row->ID(), row.get());
    // A mark whose row was not found is passed over: value() gives a null pointer for an unknown
    // ID.
    for (const Mark &mark : m_marks)
        if (pattern::ItemBase *row = mark.table == table ? byId.value(mark.id) : nullptr)
            row->let(columnOf(mark.column), mark.value);
    for (pattern::ItemBase *row : std::as_const(byId)) {
        if (m_year->HasErrors())
            return false;
        if (row->IsDirty())
            row->Apply();
    }
    // Neither the load nor Apply is checked by a return value, so the context's errors decide
    // whether the table counts as stored.
    return !m_year->HasErrors();
}

bool PrintedMarks::store() const
{
    if (!m_year || !m_year->DBLayer())
        return false;
    pattern::UnitOfWork work(*m_year, printedMarksObjekt, QStringLiteral("Druckvermerke"));
    if (!work.begun())
        return false;
    // The first table that fails ends the chain, and the return skips the commit for all three.
    if (!storeInto<clsFIBUSTAPEL>(Table::Batch) || !storeInto<clsFIBUBUCHUNGEN>(Table::Booking) ||
        !storeInto<clsFIBUKONTEN>(Table::Account))
        return false;
    return work.commit();
}

bool PrintedMarks::restartAccountSheets(clsFIBUBUCHUNGSJAHRItem &year)
{
    PrintedMarks marks(year);
    clsDbLayer *layer = marks.m_year ? marks.m_year->DBLayer() : nullptr;
    if (!layer)
        return false;
    const QString routine = QStringLiteral("cmdDruckVonVorn_Click");
    const auto mark = [&](const QString &sql, Table table, Column column, const QVariant &value) {
        return layer->ReadRows(sql, {}, printedMarksObjekt, routine, [&](DBRecordset &row) {
            marks.set(table, column, row.Value(0).toInt(), value);
            return true;
        });
    };
    // NULL is asked for by name because a comparison with NULL is never true in SQL; such an
    // account would otherwise keep its empty value instead of 0.
    if (!mark(QStringLiteral("SELECT ID FROM STAPEL WHERE KZGESCHLOSSEN = TRUE AND KZKONTOBLATT = TRUE"), Table::Batch,
              Column::KZKontoblatt, false) ||
        !mark(QStringLiteral("SELECT ID FROM KONTEN WHERE SEITEN_KONTOBLATT IS NULL OR SEITEN_KONTOBLATT <> 0"),
              Table::Account, Column::SeitenKontoblatt, 0))
        return false;
    return marks.store();
}

} // namespace fibu
