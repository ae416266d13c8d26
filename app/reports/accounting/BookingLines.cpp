#include "BookingLines.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "fibu/posting/clsFIBUBUCHUNGENItem.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"

namespace accreports {

namespace {

const char *const kColumns = "ID, BELEG_DAT, BELEG_NR, BUCHTEXT, KONTO, GEGENKONTO, STEUERKONTO, HABEN_SOLL, "
                             "BETRAGSOLL, BETRAGHABEN, STEUERBETRAG, NR_STEUER, nr_kostenstelle1, nr_kostentraeger1, "
                             "nr_kostenstelle2, nr_kostentraeger2, ID_MITGLIED, KZGEBUCHT, SEITE_PN, BUCHUNGSART";

money::Amount amountAt(DBRecordset &row, int column)
{
    return money::Amount::fromDouble(row.Value(column).toDouble());
}

} // namespace

std::optional<std::vector<BookingLine>> readBookings(clsDbLayer &layer, const QString &condition,
                                                     const QVariantList &values, const QString &order,
                                                     const QString &procedure)
{
    std::vector<BookingLine> lines;
    const QString sql =
        QStringLiteral("SELECT %1 FROM BUCHUNGEN WHERE %2 ORDER BY %3").arg(QLatin1String(kColumns), condition, order);
    const bool read =
        layer.ReadRows(sql, values, QStringLiteral("basFIBUDrucken"), procedure, [&lines](DBRecordset &row) {
            BookingLine line;
            line.id = row.Value(0).toInt();
            line.belegDat = row.Value(1).toDateTime();
            line.belegNr = row.Value(2).toDouble();
            line.buchtext = row.Value(3).toString();
            line.konto = row.Value(4).toInt();
            line.gegenkonto = row.Value(5).toInt();
            line.steuerkonto = row.Value(6).toInt();
            line.habenSoll = row.Value(7).toString();
            line.betragSoll = amountAt(row, 8);
            line.betragHaben = amountAt(row, 9);
            line.steuerBetrag = amountAt(row, 10);
            line.nrSteuer = row.Value(11).toInt();
            line.kostenstelle1 = row.Value(12).toInt();
            line.kostentraeger1 = row.Value(13).toInt();
            line.kostenstelle2 = row.Value(14).toInt();
            line.kostentraeger2 = row.Value(15).toInt();
            line.idMitglied = row.Value(16).toInt();
            line.gebucht = row.Value(17).toBool();
            line.seitePN = row.Value(18).toInt();
            line.buchungsart = row.Value(19).toString();
            lines.push_back(std::move(line));
            return true;
        });
    if (!read)
        return std::nullopt;
    return lines;
}

YearLookups::YearLookups(clsFIBUBUCHUNGSJAHRItem &year)
{
    clsDbLayer *layer = year.myDbLayer();
    if (!layer)
        return;
    const QString objekt = QStringLiteral("basFIBUDrucken");
    layer->ReadRows(QStringLiteral("SELECT NR, BEZEICHNUNG, TYP, USTKONTO, PROZENTSATZ FROM STEUERSAETZE ORDER BY NR"),
                    {}, objekt, QStringLiteral("Steuersaetze"), [this](DBRecordset &row) {
                        TaxKey key{row.Value(0).toInt(), row.Value(1).toString(), row.Value(2).toInt(),
                                   row.Value(3).toString(), row.Value(4).toDouble()};
                        // The first key of a number counts, as a search from the top finds it.
                        taxKeys.emplace(key.nr, key);
                        return true;
                    });
    layer->ReadRows(QStringLiteral("SELECT NR, TYP FROM KOSTENGRUPPEN"), {}, objekt, QStringLiteral("Kostengruppen"),
                    [this](DBRecordset &row) {
                        costGroups.insert({row.Value(0).toInt(), row.Value(1).toInt()});
                        return true;
                    });
}

const YearLookups::TaxKey *YearLookups::taxKey(qint32 nr) const
{
    const auto found = taxKeys.find(nr);
    return found == taxKeys.end() ? nullptr : &found->second;
}

QString YearLookups::costGroup(qint32 nr, qint32 typ) const
{
    return costGroups.count({nr, typ}) ? QString::number(nr) : QString();
}

QString bookingKindShort(const QString &buchungsart)
{
    static std::map<QString, QString> known;
    if (auto found = known.find(buchungsart); found != known.end())
        return found->second;
    clsFIBUBUCHUNGENItem probe;
    probe.setBUCHUNGSART(buchungsart);
    return known.emplace(buchungsart, probe.BuchungsartKurzform()).first->second;
}

} // namespace accreports
