#pragma once
// The batches and bookings of the older accounting (ABR_LFD.DBF and one ABR<nr>.DBF per batch) turned into rows of
// a new fiscal year: accounts decoded (a tax key in the account's own settings or in leading digits), gross amounts
// split into net and tax in whole cents, the taxed account put on the contra side, last-posting dates moved on.

#include "dblayer/DbfTable.h"

#include <QDate>
#include <QHash>
#include <QString>

namespace fibu {

class YearRows;

namespace oldimport {

// A tax key of the imported year as the bookings need it.
struct TaxKey
{
    qint32 nr = 0;
    double rate = 0;         // percent
    bool addedToNet = false; // "v.H.": the amount is the net, the tax is added to it; else "i.H.": tax included
    qint32 account = 0;      // the account that collects the tax
};

// What the bookings read of the year's master data.
struct YearKeys
{
    QHash<qint32, TaxKey> taxKeys;    // by number
    QHash<qint32, qint32> accountTax; // account number -> its tax key number
};

// One batch of ABR_LFD.DBF, checked.
struct OldBatch
{
    QString number; // the five digits of ABR_NR
    QDate von;
    QDate bis;
    bool posted = false;
    bool hasBookings = false; // its ABR file was there
    DbfTable bookings;
};

// The text of ABR_ZEITR at `from` (day, month, two-digit year) as a date; invalid when it is none.
QDate oldPeriodDate(const QString &period, int from);

// Writes the batch and its bookings; the number of bookings written, -1 when a write failed (reported).
// lastPosting collects, per account number, the end of the latest batch that names it.
qint64 importBatch(YearRows &rows, const OldBatch &batch, const QString &yearText, const YearKeys &keys,
                   QHash<qint32, QDate> &lastPosting);

} // namespace oldimport
} // namespace fibu
