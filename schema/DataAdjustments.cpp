#include "DataAdjustments.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"
#include "tavoro/dues/OpenAmounts.h"

#include <vector>

namespace DataAdjustments {

// The adjustments belong to the upgrade, which brings a database into line while it is being opened, before any
// window of this program holds one of its rows: their writes carry no stamp.

namespace {
const QString objekt = QStringLiteral("clsDDCApplication");

struct Repair
{
    const char *table; // the repair only runs when the database has this table
    const char *sql;
};

bool run(clsDbLayer &Quelle, const std::initializer_list<Repair> &repairs, const QString &routine)
{
    for (const Repair &repair : repairs) {
        if (!Quelle.TableExists(QLatin1String(repair.table)))
            continue;
        if (!Quelle.ExecuteSQL(QString::fromUtf8(repair.sql), objekt, routine))
            return false;
    }
    return true;
}

bool linkShippedTemplates(clsDbLayer &Quelle, const QString &routine);
bool updateBalances(clsDbLayer &Quelle, const QString &routine);

bool adjustMembers(clsDbLayer &Quelle)
{
    const QString routine = QStringLiteral("XX_AdjustDataMitglieder");
    if (!run(Quelle,
             {
                 // Communication entries without text are of no use.
                 {"KOMMUNIKATION", "DELETE FROM KOMMUNIKATION WHERE (KOMTEXT IS NULL OR KOMTEXT = '')"},
                 // An address without payer pays for itself.
                 {"ADRESSEN", "UPDATE ADRESSEN SET ZAHL_ADINR = ADR_INR WHERE (ZAHL_ADINR=0 OR ZAHL_ADINR IS NULL)"},
                 {"ADRESSEN", "UPDATE ADRESSEN SET MITGLIED = -1 WHERE (MITGL_NR > 0)"},
                 {"ADRESSEN", "UPDATE ADRESSEN SET GESCHLECHT = 'W' WHERE (GESCHLECHT = 'F' OR GESCHLECHT = 'f')"},
                 // The member flag follows the member number.
                 {"ADRESSEN", "UPDATE ADRESSEN SET MITGLIED = 0 WHERE (MITGL_NR = 0 OR MITGL_NR IS NULL)"},
                 // The payer flag is set exactly on addresses that pay for themselves.
                 {"ADRESSEN", "UPDATE ADRESSEN SET ZAHLER = -1 WHERE (ZAHL_ADINR=ADR_INR)"},
                 {"ADRESSEN", "UPDATE ADRESSEN SET ZAHLER = 0 WHERE (ZAHL_ADINR<>ADR_INR)"},
                 // The shipped letter templates lie in the standard folder of templates.
                 {"TXDOKUMENTE", "UPDATE TXDOKUMENTE SET ID_ORDNER = (SELECT MIN(ID) FROM TXORDNER WHERE KZSTANDARD "
                                 "<> 0 AND KZVORLAGENORDNER <> 0) WHERE ART = 2 AND DATEINAME IN "
                                 "('Standard_Mahnung.txv', 'Standard_Rechnung.txv') AND (ID_ORDNER IS NULL OR "
                                 "ID_ORDNER = 0)"},
             },
             routine))
        return false;
    return linkShippedTemplates(Quelle, routine) && updateBalances(Quelle, routine);
}

bool linkShippedTemplates(clsDbLayer &Quelle, const QString &routine)
{
    if (!Quelle.TableExists(QStringLiteral("EINSTELLUNGEN")) || !Quelle.TableExists(QStringLiteral("TXDOKUMENTE")) ||
        !Quelle.TableExists(QStringLiteral("ADRESSEN")))
        return true;
    // A new club's dunning and invoice runs write on the shipped templates. Only a club without addresses yet (the
    // template every new club is copied from) gets them: the text folder of a club that exists lacks their files,
    // and its settings are its own.
    const struct
    {
        const char *file;
        std::initializer_list<const char *> settings;
    } links[] = {
        {"Standard_Mahnung.txv",
         {"VORLAGEMAHNSTUFE1", "VORLAGEMAHNSTUFE2", "VORLAGEMAHNSTUFE3", "VORLAGEMAHNSTUFE1_GESAMT",
          "VORLAGEMAHNSTUFE2_GESAMT", "VORLAGEMAHNSTUFE3_GESAMT"}},
        {"Standard_Rechnung.txv", {"RECHNUNGSVORLAGE", "RECHNUNGSVORLAGE_GESAMT"}},
    };
    for (const auto &link : links) {
        for (const char *setting : link.settings) {
            const QString column = QString::fromLatin1(setting);
            if (!Quelle.ExecuteSQL(
                    QStringLiteral("UPDATE EINSTELLUNGEN SET %1 = (SELECT MIN(ID) FROM TXDOKUMENTE WHERE ART = 2 AND "
                                   "DATEINAME = ?) WHERE (%1 IS NULL OR %1 <= 0) AND NOT EXISTS (SELECT ADR_INR FROM "
                                   "ADRESSEN)")
                        .arg(column),
                    {QString::fromLatin1(link.file)}, objekt, routine))
                return false;
        }
    }
    return true;
}

bool updateBalances(clsDbLayer &Quelle, const QString &routine)
{
    if (!Quelle.TableExists(QStringLiteral("ADRESSEN")) || !Quelle.TableExists(QStringLiteral("BJOURNAL")))
        return true;
    // The open amounts of every address, written anew by their one writer from the journal as it stands: exact to the
    // cent, OFFEN_ZAHLER of an address another pays for too.
    std::vector<qint32> addresses;
    if (!Quelle.ReadRowsNative(QStringLiteral("SELECT ADR_INR FROM ADRESSEN"), {}, objekt, routine,
                               [&addresses](const DBRow &row) {
                                   addresses.push_back(qint32(row.integer(0)));
                                   return true;
                               }))
        return false;
    return journal::writeOpenAmounts(Quelle, std::move(addresses), QStringLiteral("clsADRESSENItem"),
                                     QStringLiteral("XX_Update"));
}

bool adjustFiscalYear(clsDbLayer &Quelle)
{
    // A booking without tax key carries no tax, and both its sides carry the amount of the side it was entered on.
    return run(Quelle,
               {
                   {"BUCHUNGEN", "UPDATE Buchungen SET STEUERBETRAG=0, STEUERKONTO=0, BETRAGHABEN=BETRAGSOLL "
                                 "WHERE NR_STEUER=0 AND HABEN_SOLL='S'"},
                   {"BUCHUNGEN", "UPDATE Buchungen SET STEUERBETRAG=0, STEUERKONTO=0, BETRAGSOLL=BETRAGHABEN "
                                 "WHERE NR_STEUER=0 AND HABEN_SOLL='H'"},
               },
               QStringLiteral("XX_AdjustDataMandanten"));
}
} // namespace

bool apply(clsDbLayer &Quelle, const QString &area)
{
    if (area == QLatin1String("MITGLIEDER"))
        return adjustMembers(Quelle);
    if (area == QLatin1String("MANDANTEN"))
        return adjustFiscalYear(Quelle);
    return true;
}

} // namespace DataAdjustments
