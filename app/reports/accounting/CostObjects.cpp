#include "CostObjects.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"

namespace accreports {

std::vector<CostGroupRow> costGroupRows(clsFIBUBUCHUNGSJAHRItem &year, qint32 typ, qint32 from, qint32 to,
                                        std::optional<qint32> art, const QString &order, const QString &procedure)
{
    std::vector<CostGroupRow> result;
    QString sql = QStringLiteral("SELECT NR, NAME, ART, JANUAR, FEBRUAR, MAERZ, APRIL, MAI, JUNI, JULI, AUGUST, "
                                 "SEPTEMBER, OKTOBER, NOVEMBER, DEZEMBER FROM KOSTENGRUPPEN WHERE TYP = ? AND NR >= ? "
                                 "AND NR <= ?");
    QVariantList values{typ, from, to};
    if (art) {
        sql += QStringLiteral(" AND ART = ?");
        values << *art;
    }
    year.myDbLayer()->ReadRows(
        sql + QStringLiteral(" ORDER BY ") + order, values, QStringLiteral("basFIBUDrucken"), procedure,
        [&result](DBRecordset &row) {
            CostGroupRow group{row.Value(0).toInt(), row.Value(1).toString(), row.Value(2).toInt(), {}};
            for (int m = 0; m < 12; ++m)
                group.months.push_back(money::Amount::fromDouble(row.Value(3 + m).toDouble()));
            result.push_back(std::move(group));
            return true;
        });
    return result;
}

// The period a cost report covers: what was chosen, the fiscal year's bounds where a date was left open; none
// (with an error entry) when the end lies before the start.
std::optional<FiscalBounds> costPeriod(AccountingReport &report, const AccountingClub &club, const QDate &von,
                                       const QDate &bis)
{
    const FiscalBounds year = fiscalBounds(club);
    const FiscalBounds period{von.isValid() ? von : year.von, bis.isValid() ? bis : year.bis};
    if (period.bis < period.von) {
        report.fail(QStringLiteral("Das Ende des Zeitraums liegt vor seinem Anfang."));
        return std::nullopt;
    }
    return period;
}

bool deviatingClient(const AccountingClub &club)
{
    // The year knows it from its own bounds even where the client's flag was never set.
    auto client = club.FIBU.MyMandant();
    auto year = club.FIBU.MyBuchungsjahr();
    return (client && client->KZABWEICHEND()) || (year && year->KZABWEICHEND());
}

// The actual amount of a cost object with its sign: revenue credit minus debit, costs debit minus credit.
money::Amount signedActual(const fibu::Totals &totals, qint32 art)
{
    return art == 2 ? totals.debit - totals.credit : totals.credit - totals.debit;
}

fibu::Totals costTotals(const AccountingClub &club, qint32 typ, qint32 nr, qint32 account, const FiscalBounds *period,
                        const QString &batches, bool onlyWithCostObject)
{
    fibu::SaldoFilter filter;
    filter.Kontonummer = account;
    filter.StapelIDs = batches;
    if (period) {
        filter.VON = period->von;
        filter.BIS = period->bis;
    }
    filter.Gebucht = -1;
    (typ == 1 ? filter.NRKostenstelle : filter.NRKostentraeger) = nr;
    (typ == 1 ? filter.MitKST : filter.MitKTR) = onlyWithCostObject;
    filter.MitEBWerte = true;
    return club.FIBU.GetSaldo(filter).value_or(fibu::Totals{});
}

} // namespace accreports
