#pragma once
// The booking rows a printout lists, read straight from the fiscal year's database in the order of the statement
// (a year's journal holds tens of thousands of them), with what the printouts look up about them: tax keys and
// which cost centres and cost units exist.

#include "platform/Amount.h"

#include <map>
#include <optional>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <set>
#include <vector>

class clsDbLayer;
class clsFIBUBUCHUNGSJAHRItem;

namespace accreports {

struct BookingLine
{
    qint32 id = 0;
    QDateTime belegDat;
    double belegNr = 0;
    QString buchtext;
    qint32 konto = 0;
    qint32 gegenkonto = 0;
    qint32 steuerkonto = 0;
    QString habenSoll;
    money::Amount betragSoll;
    money::Amount betragHaben;
    money::Amount steuerBetrag;
    qint32 nrSteuer = 0;
    qint32 kostenstelle1 = 0;
    qint32 kostentraeger1 = 0;
    qint32 kostenstelle2 = 0;
    qint32 kostentraeger2 = 0;
    qint32 idMitglied = 0;
    bool gebucht = false;
    qint32 seitePN = 0;
    QString buchungsart;
};

// The rows of "SELECT * FROM BUCHUNGEN WHERE <condition> ORDER BY <order>", values bound to the condition's "?".
// None when the statement failed (reported under the report's procedure).
std::optional<std::vector<BookingLine>> readBookings(clsDbLayer &layer, const QString &condition,
                                                     const QVariantList &values, const QString &order,
                                                     const QString &procedure);

// The fiscal year's tax keys and cost objects as the printouts look them up.
struct YearLookups
{
    struct TaxKey
    {
        qint32 nr = 0;
        QString bezeichnung;
        qint32 typ = 0;
        QString ustkonto;
        double prozentsatz = 0;
    };
    std::map<qint32, TaxKey> taxKeys;               // by NR
    std::set<std::pair<qint32, qint32>> costGroups; // (NR, TYP)

    explicit YearLookups(clsFIBUBUCHUNGSJAHRItem &year);
    const TaxKey *taxKey(qint32 nr) const;
    // The number when the year has a cost centre (TYP 1) or cost unit (TYP 2) of it, else empty.
    QString costGroup(qint32 nr, qint32 typ) const;
};

// Every booking of the chosen batches, by date, voucher and running number: what the account sheets of a run list.
std::optional<std::vector<BookingLine>> chosenBatchBookings(clsDbLayer &layer, const QList<qint32> &batches);
// The bookings an account's sheet lists of those: its opening-balance bookings (contra account 9000) first, then
// its other bookings, each group in the order of `chosen`.
using AccountLines = std::vector<const BookingLine *>;
AccountLines accountSheetBookings(const std::vector<BookingLine> &chosen, qint32 account);

// The short text of a member-side booking kind ("ZA-R", "SP", ...); empty for any other kind.
QString bookingKindShort(const QString &buchungsart);

} // namespace accreports
