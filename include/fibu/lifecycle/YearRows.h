#pragma once
// Rows of a fiscal year's database written by the runs that make many of them at once (consolidation, import of
// the older data): batches and bookings above all, and the master data the import brings. The rows are built and
// written by pattern::RunInsertRow, as every run's new rows are, on the year's database; this is the one place such
// runs write batches and bookings, so that it can move to the posting objects' bulk path when that exists. The
// caller holds the transaction.

#include "fibu/posting/clsFIBUBUCHUNGENItem.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "pattern/RunInsertRow.h"
#include "pattern/WriterStamp.h"

#include <array>
#include <map>
#include <QString>
#include <QVariant>

class clsDbLayer;

namespace fibu {

using BatchColumns = std::array<QVariant, clsFIBUSTAPELItem::ColumnCount>;
using BookingColumns = std::array<QVariant, clsFIBUBUCHUNGENItem::ColumnCount>;

class YearRows
{
public:
    YearRows(clsDbLayer &year, const QString &objekt, const QString &routine);

    // Writes the row under a new ID of the year, stamped with the user and the time; the ID, 0 on failure
    // (reported). A booking without a running number gets its ID as its number.
    qint32 addBatch(const BatchColumns &row);
    qint32 addBooking(const BookingColumns &row);
    // A row of any table class of the year, one value per column of its layout (null: the class's initial value).
    qint32 add(const pattern::TableLayout &layout, const QVariant *values);

private:
    clsDbLayer &m_year;
    QString m_objekt;
    QString m_routine;
    // The user's stamp of the run's start on every row it writes.
    pattern::WriterStamp m_stamp;
    // The row builder of each table written, made on its first row.
    std::map<const pattern::TableLayout *, pattern::RunInsertRow> m_builders;
};

} // namespace fibu
