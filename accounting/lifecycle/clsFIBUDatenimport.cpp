#include "fibu/lifecycle/clsFIBUDatenimport.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DbfTable.h"
#include "fibu/lifecycle/YearRows.h"
#include "fibu/masterdata/clsFIBUKONTENItem.h"
#include "fibu/masterdata/clsFIBUKOSTENGRUPPENItem.h"
#include "fibu/masterdata/clsFIBUSTEUERFESTKONTENItem.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZEItem.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "ImportBookings.h"
#include "pattern/DataContext.h"
#include "pattern/TableLayout.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/WinPath.h"

#include <cmath>
#include <optional>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

using namespace fibu::oldimport;

namespace {

const QString datenimportClass = QStringLiteral("clsFIBUDatenimport");

// What the import will write of one fiscal year, read and checked before anything is written.
struct OldYear
{
    qint32 jahr = 0;
    std::optional<DbfTable> taxKeys, costs, accounts, fixed;
    std::vector<OldBatch> batches;
};

struct OldClient
{
    qint32 oldNr = 0;
    qsizetype row = 0; // in MANDANT.DBF
    std::vector<OldYear> years;
    bool currentYear = false; // the current year is made besides (empty), as the client's own first year
};

// A folder or file named by a number of the files: digits only, and no more than the older program wrote.
bool datenimportDigits(const QString &text, int minimum, int maximum)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return text.size() >= minimum && text.size() <= maximum && digits.match(text).hasMatch();
}

// The whole number of a field, written as its digits; empty when it holds none.
QString datenimportWhole(const QVariant &value)
{
    if (value.isNull())
        return QString();
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    if (!ok || number != std::floor(number) || number < 0)
        return QString();
    return QString::number(qint64(number));
}

QString datenimportText(const QVariant &value)
{
    QString text = value.toString().trimmed();
    text.replace(QLatin1Char('\''), QChar(0x00B4));
    return text;
}

// "0107" of the older files is day and month, "01.07".
QString datenimportDayMonth(const QVariant &value, const QString &fallback)
{
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return fallback;
    return text.left(2) + QLatin1Char('.') + text.right(2);
}

// A file of a year folder: nothing when it is not there; false with the reason when it is damaged.
bool datenimportOptional(const QString &folder, const QString &name, std::optional<DbfTable> &table, QString *error)
{
    const QString path = DbfTable::findFile(folder, name);
    if (path.isEmpty())
        return true;
    table.emplace();
    return table->open(path, error);
}

} // namespace

void clsFIBUDatenimport::report(const QString &description, const QString &routine) const
{
    fibu::ErrorHandling(0, description, datenimportClass, routine);
}

bool clsFIBUDatenimport::readTable(const QString &Pfad, const QString &name, DbfTable &table,
                                   const QString &routine) const
{
    QString error;
    const QString path = DbfTable::findFile(platform::fromWindowsPath(Pfad), name);
    if (path.isEmpty() || !table.open(path, &error)) {
        report(path.isEmpty() ? QStringLiteral("Im Ordner %1 gibt es keine Datei %2.").arg(Pfad, name) : error,
               routine);
        return false;
    }
    return true;
}

QStringList clsFIBUDatenimport::MandantenDaten(const QString &Pfad)
{
    QStringList result;
    DbfTable table;
    if (!readTable(Pfad, QStringLiteral("MANDANT.DBF"), table, QStringLiteral("MandantenDaten")))
        return result;
    for (qsizetype r = 0; r < table.rowCount(); ++r) {
        const QString nr = datenimportWhole(table.value(r, QStringLiteral("NR")));
        const QString name = table.value(r, QStringLiteral("KURZNAME")).toString().trimmed();
        if (!nr.isEmpty() && !name.isEmpty())
            result << nr + QStringLiteral(" - ") + name;
    }
    return result;
}

QStringList clsFIBUDatenimport::BuchungsjahreDaten(const QString &Pfad)
{
    QStringList result;
    DbfTable table;
    if (!readTable(Pfad, QStringLiteral("BJ.DBF"), table, QStringLiteral("BuchungsjahreDaten")))
        return result;
    for (qsizetype r = 0; r < table.rowCount(); ++r) {
        const QString bj = datenimportWhole(table.value(r, QStringLiteral("BJ")));
        if (!bj.isEmpty())
            result << bj;
    }
    return result;
}

namespace {

// Reads and checks every file the import of one client will use; false with the reason when one is damaged.
bool datenimportReadClient(const QString &dataFolder, OldClient &client, const QString &yearChoice, bool bookings,
                           QStringList &notes, QString *error)
{
    const QString clientFolder = QDir(dataFolder).filePath(QString::number(client.oldNr));
    const QString choice = yearChoice.trimmed().toLower();
    client.currentYear = choice.isEmpty() || choice == QLatin1String("keine");
    if (choice == QLatin1String("keine"))
        return true;
    const QString bjPath = DbfTable::findFile(clientFolder, QStringLiteral("BJ.DBF"));
    if (bjPath.isEmpty()) {
        notes << QStringLiteral("Mandant %1: keine Datei BJ.DBF, keine Buchungsjahre eingelesen.").arg(client.oldNr);
        return true;
    }
    DbfTable years;
    if (!years.open(bjPath, error))
        return false;
    QSet<qint32> seen;
    for (qsizetype r = 0; r < years.rowCount(); ++r) {
        const QString bj = datenimportWhole(years.value(r, QStringLiteral("BJ")));
        if (!datenimportDigits(bj, 4, 4)) {
            if (!bj.isEmpty() || !years.value(r, QStringLiteral("BJ")).isNull())
                notes << QStringLiteral(
                             "Mandant %1: das Buchungsjahr \"%2\" ist keine Jahreszahl und wurde übersprungen.")
                             .arg(client.oldNr)
                             .arg(years.value(r, QStringLiteral("BJ")).toString());
            continue;
        }
        if ((choice != QLatin1String("alle") && !choice.isEmpty() && bj != choice) || seen.contains(bj.toInt()))
            continue;
        seen.insert(bj.toInt());
        OldYear year;
        year.jahr = bj.toInt();
        const QString yearFolder = QDir(clientFolder).filePath(bj);
        if (!QFileInfo(yearFolder).isDir()) {
            notes << QStringLiteral("Mandant %1, Buchungsjahr %2: der Ordner fehlt, das Jahr bleibt ohne Stammdaten.")
                         .arg(client.oldNr)
                         .arg(bj);
            client.years.push_back(std::move(year));
            continue;
        }
        if (!datenimportOptional(yearFolder, QStringLiteral("KONST1.DBF"), year.taxKeys, error) ||
            !datenimportOptional(yearFolder, QStringLiteral("KOST.DBF"), year.costs, error) ||
            !datenimportOptional(yearFolder, QStringLiteral("KONTEN.DBF"), year.accounts, error) ||
            !datenimportOptional(yearFolder, QStringLiteral("KONST2.DBF"), year.fixed, error))
            return false;
        std::optional<DbfTable> batches;
        if (bookings && !datenimportOptional(yearFolder, QStringLiteral("ABR_LFD.DBF"), batches, error))
            return false;
        for (qsizetype b = 0; batches && b < batches->rowCount(); ++b) {
            OldBatch batch;
            batch.number = batches->value(b, QStringLiteral("ABR_NR")).toString().trimmed();
            if (batch.number.size() != 5)
                continue;
            if (!datenimportDigits(batch.number, 5, 5)) {
                notes << QStringLiteral(
                             "Mandant %1, Buchungsjahr %2: der Stapel \"%3\" ist keine Stapelnummer und wurde "
                             "übersprungen.")
                             .arg(client.oldNr)
                             .arg(bj, batch.number);
                continue;
            }
            const QString period = batches->value(b, QStringLiteral("ABR_ZEITR")).toString().trimmed();
            batch.von = oldPeriodDate(period, 0);
            batch.bis = oldPeriodDate(period, 6);
            batch.posted =
                batches->value(b, QStringLiteral("GEBUCHT")).toString().trimmed().toUpper() == QLatin1String("J");
            if (batch.posted && !batch.bis.isValid()) {
                *error = QStringLiteral("Mandant %1, Buchungsjahr %2: der gebuchte Stapel %3 hat keinen gültigen "
                                        "Zeitraum (\"%4\").")
                             .arg(client.oldNr)
                             .arg(bj, batch.number, period);
                return false;
            }
            const QString file =
                DbfTable::findFile(yearFolder, QStringLiteral("ABR") + batch.number + QStringLiteral(".DBF"));
            if (file.isEmpty()) {
                notes << QStringLiteral("Mandant %1, Buchungsjahr %2: zum Stapel %3 gibt es keine Buchungsdatei.")
                             .arg(client.oldNr)
                             .arg(bj, batch.number);
            } else {
                if (!batch.bookings.open(file, error))
                    return false;
                batch.hasBookings = true;
            }
            year.batches.push_back(std::move(batch));
        }
        client.years.push_back(std::move(year));
    }
    return true;
}

// The year's master data and bookings, in one transaction of its database; a line of what was written, or the
// reason with false.
bool datenimportFillYear(clsFIBUBUCHUNGSJAHRItem &target, const OldYear &old, qint32 clientId, QString *line)
{
    clsDbLayer *layer = target.myDbLayer();
    if (!layer || !layer->IsOpen())
        return false;
    pattern::UnitOfWork transaction(fibu::masterContext(), layer);
    if (!transaction.begun())
        return false;
    const QString routine = QStringLiteral("Datenimport");
    fibu::YearRows rows(*layer, datenimportClass, routine);
    YearKeys keys;
    QStringList skipped;
    qint64 counts[5] = {};

    const auto write = [&rows](const pattern::TableLayout &layout, std::vector<QVariant> &values) {
        return rows.add(layout, values.data()) > 0;
    };
    if (old.taxKeys) {
        if (!layer->ExecuteSQL(QStringLiteral("DELETE FROM STEUERSAETZE"), {}, datenimportClass,
                               QStringLiteral("XX_ImportSteuerschlüsel")))
            return false;
        const pattern::TableLayout &layout = clsFIBUSTEUERSAETZEItem::tableLayout();
        for (qsizetype r = 0; r < old.taxKeys->rowCount(); ++r) {
            const DbfTable &f = *old.taxKeys;
            const QString nr = datenimportWhole(f.value(r, QStringLiteral("ST_SCHL")));
            if (nr.isEmpty() || keys.taxKeys.contains(nr.toInt())) {
                skipped
                    << QStringLiteral("Steuerschlüssel \"%1\"").arg(f.value(r, QStringLiteral("ST_SCHL")).toString());
                continue;
            }
            TaxKey key;
            key.nr = nr.toInt();
            key.rate = f.value(r, QStringLiteral("ST_SATZ")).toDouble();
            key.addedToNet =
                f.value(r, QStringLiteral("BEMESSUNG")).toString().trimmed().toLower() != QLatin1String("netto");
            key.account = datenimportWhole(f.value(r, QStringLiteral("UST_KTO"))).toInt();
            std::vector<QVariant> values(layout.columns.size());
            values[clsFIBUSTEUERSAETZEItem::Col_NR] = key.nr;
            values[clsFIBUSTEUERSAETZEItem::Col_BEZEICHNUNG] = datenimportText(f.value(r, QStringLiteral("NAME")));
            values[clsFIBUSTEUERSAETZEItem::Col_ART] = key.addedToNet ? QStringLiteral("v.H.") : QStringLiteral("i.H.");
            values[clsFIBUSTEUERSAETZEItem::Col_PROZENTSATZ] = key.rate;
            values[clsFIBUSTEUERSAETZEItem::Col_TYP] =
                f.value(r, QStringLiteral("ST_ART")).toString().trimmed().toLower() == QLatin1String("vorsteuer") ? 2
                                                                                                                  : 1;
            values[clsFIBUSTEUERSAETZEItem::Col_USTKONTO] = key.account > 0 ? QString::number(key.account) : QString();
            if (!write(layout, values))
                return false;
            keys.taxKeys.insert(key.nr, key);
            ++counts[0];
        }
    }
    if (old.costs) {
        const pattern::TableLayout &layout = clsFIBUKOSTENGRUPPENItem::tableLayout();
        const DbfTable &f = *old.costs;
        QSet<QString> seen;
        for (qsizetype r = 0; r < f.rowCount(); ++r) {
            const QString nr = datenimportWhole(f.value(r, QStringLiteral("NR")));
            const int typ =
                f.value(r, QStringLiteral("ART")).toString().trimmed().toLower() == QLatin1String("s") ? 1 : 2;
            if (nr.isEmpty() || seen.contains(QStringLiteral("%1/%2").arg(typ).arg(nr))) {
                skipped
                    << QStringLiteral("Kostenstelle/-träger \"%1\"").arg(f.value(r, QStringLiteral("NR")).toString());
                continue;
            }
            seen.insert(QStringLiteral("%1/%2").arg(typ).arg(nr));
            std::vector<QVariant> values(layout.columns.size());
            values[clsFIBUKOSTENGRUPPENItem::Col_ID_MANDANT] = clientId;
            values[clsFIBUKOSTENGRUPPENItem::Col_NR] = nr.toInt();
            values[clsFIBUKOSTENGRUPPENItem::Col_NAME] = datenimportText(f.value(r, QStringLiteral("NAME")));
            values[clsFIBUKOSTENGRUPPENItem::Col_TYP] = typ;
            values[clsFIBUKOSTENGRUPPENItem::Col_ART] =
                f.value(r, QStringLiteral("EA")).toString().trimmed().toLower() == QLatin1String("e") ? 1 : 2;
            values[clsFIBUKOSTENGRUPPENItem::Col_JAHR] = target.JAHR();
            for (int m = 0; m < 12; ++m)
                values[size_t(clsFIBUKOSTENGRUPPENItem::Col_JANUAR) + size_t(m)] =
                    money::Amount::fromDouble(f.value(r, QStringLiteral("ETAT%1").arg(m + 1)).toDouble()).toDouble();
            if (!write(layout, values))
                return false;
            ++counts[1];
        }
    }
    if (old.accounts) {
        const pattern::TableLayout &layout = clsFIBUKONTENItem::tableLayout();
        const DbfTable &f = *old.accounts;
        QSet<qint32> present;
        layer->ReadRows(QStringLiteral("SELECT NR FROM KONTEN"), {}, datenimportClass, routine,
                        [&present](DBRecordset &set) {
                            present.insert(set.Value(0).toInt());
                            return true;
                        });
        for (qsizetype r = 0; r < f.rowCount(); ++r) {
            const QString nr = datenimportWhole(f.value(r, QStringLiteral("NR")));
            if (nr.isEmpty() || present.contains(nr.toInt())) {
                skipped << QStringLiteral("Konto \"%1\"").arg(f.value(r, QStringLiteral("NR")).toString().trimmed());
                continue;
            }
            present.insert(nr.toInt());
            std::vector<QVariant> values(layout.columns.size());
            values[clsFIBUKONTENItem::Col_NR] = nr.toInt();
            values[clsFIBUKONTENItem::Col_NAME] = datenimportText(f.value(r, QStringLiteral("NAME")));
            values[clsFIBUKONTENItem::Col_BIL_GUV] =
                f.value(r, QStringLiteral("BIL_GUV")).toString().trimmed().toLower() == QLatin1String("b") ? 1 : 2;
            const qint32 tax = datenimportWhole(f.value(r, QStringLiteral("AUTO_UST"))).toInt();
            if (tax > 0 && keys.taxKeys.contains(tax)) {
                values[clsFIBUKONTENItem::Col_NR_STEUER] = tax;
                keys.accountTax.insert(nr.toInt(), tax);
            }
            values[clsFIBUKONTENItem::Col_KZKOSTENSTELLE] =
                f.value(r, QStringLiteral("BU_KOST1")).toString().trimmed().toLower() != QLatin1String("n");
            values[clsFIBUKONTENItem::Col_KZKOSTENTRAEGER] =
                f.value(r, QStringLiteral("BU_KOST2")).toString().trimmed().toLower() != QLatin1String("n");
            const QString kost1 = datenimportWhole(f.value(r, QStringLiteral("KOST1")));
            const QString kost2 = datenimportWhole(f.value(r, QStringLiteral("KOST2")));
            if (!kost1.isEmpty())
                values[clsFIBUKONTENItem::Col_nr_kostenstelle] = kost1.toInt();
            if (!kost2.isEmpty())
                values[clsFIBUKONTENItem::Col_nr_kostentraeger] = kost2.toInt();
            if (!write(layout, values))
                return false;
            ++counts[2];
        }
    }
    if (old.fixed) {
        if (!layer->ExecuteSQL(QStringLiteral("DELETE FROM STEUERFESTKONTEN"), {}, datenimportClass, routine))
            return false;
        const pattern::TableLayout &layout = clsFIBUSTEUERFESTKONTENItem::tableLayout();
        static const std::pair<const char *, int> kinds[] = {
            {"SV_SK", 1}, {"MAN_MWST1", 3}, {"MAN_MWST2", 3}, {"MAN_VST1", 2}, {"MAN_VST2", 2}};
        for (qsizetype r = 0; r < old.fixed->rowCount(); ++r)
            for (const auto &[field, typ] : kinds) {
                const qint32 konto = datenimportWhole(old.fixed->value(r, QLatin1String(field))).toInt();
                if (konto <= 0)
                    continue;
                std::vector<QVariant> values(layout.columns.size());
                values[clsFIBUSTEUERFESTKONTENItem::Col_KONTO] = konto;
                values[clsFIBUSTEUERFESTKONTENItem::Col_BEZEICHNUNG] = QString();
                values[clsFIBUSTEUERFESTKONTENItem::Col_KZSTANDARD] = true;
                values[clsFIBUSTEUERFESTKONTENItem::Col_TYP] = typ;
                if (!write(layout, values))
                    return false;
                ++counts[3];
            }
    }
    clsFIBUSTEUERSAETZEItem::RefreshTaxAccounts(*layer);

    QHash<qint32, QDate> lastPosting;
    for (const OldBatch &batch : old.batches) {
        const qint64 written = importBatch(rows, batch, target.NAME(), keys, lastPosting);
        if (written < 0)
            return false;
        counts[4] += written;
    }
    for (auto it = lastPosting.cbegin(); it != lastPosting.cend(); ++it) {
        if (!clsFIBUKONTENItem::RaiseLastPosted(*layer, QStringLiteral("NR"), it.key(), conv::dateTime(it.value()),
                                                datenimportClass, routine))
            return false;
    }
    if (!transaction.commit())
        return false;
    *line = QStringLiteral("%1 Steuerschlüssel, %2 Kostenstellen und -träger, %3 Konten, %4 Festkonten, %5 Stapel mit "
                           "%6 Buchungen")
                .arg(counts[0])
                .arg(counts[1])
                .arg(counts[2])
                .arg(counts[3])
                .arg(old.batches.size())
                .arg(counts[4]);
    if (!skipped.isEmpty())
        *line += QStringLiteral("; übersprungen (ohne Nummer oder doppelt): ") + skipped.join(QStringLiteral(", "));
    return true;
}

} // namespace

bool clsFIBUDatenimport::Datenimport(const QString &Pfad, const QString &Mandant, const QString &Buchungsjahr,
                                     bool KZBuchungen)
{
    const QString routine = QStringLiteral("Datenimport");
    m_bericht.clear();
    const auto progress = [this](int value, const QString &text) {
        if (m_fortschritt)
            m_fortschritt(value, text);
    };
    const auto refuse = [this, &routine](const QString &reason) {
        report(reason, routine);
        m_bericht << QStringLiteral("Es wurde nichts eingelesen: ") + reason;
        return false;
    };
    clsFIBUApplication *application = fibu::root();
    const std::shared_ptr<clsFIBUMANDANTEN> clients = application ? application->MANDANTEN() : nullptr;
    if (!clients)
        return refuse(QStringLiteral("Die Finanzbuchhaltung ist nicht geöffnet."));

    // Everything is read and checked before anything is written.
    progress(0, QStringLiteral("Dateien werden geprüft ..."));
    const QString dataFolder = platform::fromWindowsPath(Pfad);
    const QString mandantPath = DbfTable::findFile(dataFolder, QStringLiteral("MANDANT.DBF"));
    if (mandantPath.isEmpty())
        return refuse(QStringLiteral("Im Ordner %1 gibt es keine Datei MANDANT.DBF.").arg(Pfad));
    DbfTable mandanten;
    QString error;
    if (!mandanten.open(mandantPath, &error))
        return refuse(error);
    const bool all = Mandant.trimmed().compare(QLatin1String("alle"), Qt::CaseInsensitive) == 0;
    std::vector<OldClient> old;
    QStringList notes;
    for (qsizetype r = 0; r < mandanten.rowCount(); ++r) {
        const QString nr = datenimportWhole(mandanten.value(r, QStringLiteral("NR")));
        if (!all && (nr.isEmpty() || nr != datenimportWhole(Mandant)))
            continue;
        if (!datenimportDigits(nr, 1, 5)) {
            notes << QStringLiteral("Ein Mandant ohne gültige Nummer (\"%1\") wurde übersprungen.")
                         .arg(mandanten.value(r, QStringLiteral("NR")).toString());
            continue;
        }
        OldClient client;
        client.oldNr = nr.toInt();
        client.row = r;
        if (!datenimportReadClient(dataFolder, client, Buchungsjahr, KZBuchungen, notes, &error))
            return refuse(error);
        old.push_back(std::move(client));
    }
    if (old.empty())
        return refuse(QStringLiteral("In MANDANT.DBF steht kein Mandant %1.").arg(Mandant));

    bool complete = true;
    const qint32 currentYear = platform::now().date().year();
    for (size_t c = 0; c < old.size(); ++c) {
        const OldClient &source = old[c];
        const qsizetype r = source.row;
        const auto field = [&mandanten, r](const char *name) { return mandanten.value(r, QLatin1String(name)); };
        progress(int(100 * c / old.size()), QStringLiteral("Mandant %1 wird eingelesen ...").arg(source.oldNr));
        const std::shared_ptr<clsFIBUMANDANTENItem> client = clients->Add(pattern::StatusNew);
        client->setKURZNAME(QStringLiteral("Import - ") + field("KURZNAME").toString().trimmed());
        if (!field("USTVA_ZR").toString().trimmed().isEmpty()) {
            const QString interval = field("USTVA_ZR").toString().trimmed().toLower();
            client->setKZUSTVOR(true);
            client->setUSTVORINTERVALL(interval == QStringLiteral("1/4-jährlich") ? QStringLiteral("vierteljährlich")
                                       : interval == QLatin1String("monatlich")   ? QStringLiteral("monatlich")
                                                                                  : QStringLiteral("jährlich"));
        }
        client->setFA(field("FA").toString().trimmed());
        client->setSTEUERNUMMER(field("STNR").toString().trimmed());
        client->setWJ_VON(datenimportDayMonth(field("WJ_VON"), QStringLiteral("01.01")));
        client->setWJ_BIS(datenimportDayMonth(field("WJ_BIS"), QStringLiteral("31.12")));
        const QDate von = QDate::fromString(client->WJ_VON() + QLatin1Char('.') + QString::number(currentYear),
                                            QStringLiteral("dd.MM.yyyy"));
        const QDate bis = QDate::fromString(client->WJ_BIS() + QLatin1Char('.') + QString::number(currentYear),
                                            QStringLiteral("dd.MM.yyyy"));
        client->setKZABWEICHEND(von.isValid() && bis.isValid() && von > bis);
        client->setERSTES_BJ(
            conv::dateTime(field("ERSTES_BJ").isNull() ? QDate(currentYear, 1, 1) : field("ERSTES_BJ").toDate()));
        client->setWKZ(QStringLiteral("EUR"));
        client->setKZBU_KOST(field("BU_KOST").toString().trimmed() == QLatin1String("J"));
        client->setKZBU_UST(field("BU_UST").toString().trimmed() == QLatin1String("J"));
        client->setKZBU_OP(field("BU_OP").toString().trimmed() == QLatin1String("J"));
        client->setDATEV_BERATERNR(datenimportWhole(field("BERATER_NR")));
        client->setDATEV_BERATERNAME(field("BERAT_NAME").toString().trimmed());
        client->setDATEV_MANDANTENNR(datenimportWhole(field("MANDANT_NR")));
        client->setDATEV_KONTROLLZAHL(datenimportWhole(field("KONTR_ZAHL")));
        client->Apply(nullptr, true);
        if (client->Status() != pattern::StatusUnchanged) {
            m_bericht << QStringLiteral("Mandant %1 konnte nicht angelegt werden.").arg(source.oldNr);
            complete = false;
            continue;
        }
        m_bericht << QStringLiteral("Mandant %1 \"%2\" als Mandant %3 angelegt.")
                         .arg(source.oldNr)
                         .arg(field("KURZNAME").toString().trimmed())
                         .arg(client->NR());

        std::vector<const OldYear *> years;
        OldYear current;
        current.jahr = currentYear;
        bool currentListed = false;
        for (const OldYear &year : source.years) {
            years.push_back(&year);
            currentListed = currentListed || year.jahr == currentYear;
        }
        if (source.currentYear && !currentListed)
            years.insert(years.begin(), &current);
        qint32 last = 0;
        for (const OldYear *year : years) {
            if (client->IstBJVorhanden(year->jahr)) {
                m_bericht << QStringLiteral("  Buchungsjahr %1 gibt es schon, übersprungen.").arg(year->jahr);
                continue;
            }
            const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> item = client->NeuesBuchungsjahr(year->jahr);
            if (item)
                item->Apply(nullptr, false);
            if (!item || item->Status() != pattern::StatusUnchanged) {
                m_bericht << QStringLiteral("  Buchungsjahr %1 konnte nicht angelegt werden.").arg(year->jahr);
                complete = false;
                continue;
            }
            QString line;
            if (!datenimportFillYear(*item, *year, client->ID(), &line)) {
                // A year is there whole or not at all.
                item->setStatus(pattern::StatusDeleted);
                item->Apply(nullptr, false);
                m_bericht << QStringLiteral(
                                 "  Buchungsjahr %1 konnte nicht eingelesen werden und wurde wieder entfernt.")
                                 .arg(year->jahr);
                complete = false;
                continue;
            }
            item->Terminate();
            m_bericht << QStringLiteral("  Buchungsjahr %1: %2.").arg(year->jahr).arg(line);
            last = year->jahr;
        }
        client->Buchungsjahre(true);
        if (last > 0)
            client->setAktuellesBuchungsjahr(last);
        client->Reload();
    }
    m_bericht << notes;
    progress(100, QStringLiteral("Die Daten wurden eingelesen."));
    return complete;
}

std::unique_ptr<clsFIBUDatenimport> clsFIBUApplication::Datenimport() const
{
    return std::make_unique<clsFIBUDatenimport>();
}
