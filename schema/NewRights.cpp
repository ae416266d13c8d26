#include "NewRights.h"

#include "dblayer/clsDbLayer.h"
#include "pattern/RunInsertRow.h"
#include "pattern/TableLayout.h"
#include "pattern/WriterStamp.h"

#include <utility>

namespace NewRights {

namespace {

const QString objekt = QStringLiteral("clsDDCApplication");
const QString routine = QStringLiteral("XX_NeueRechte");

// Daten exportieren, Daten importieren; Daten sichern and zurücksichern; Buchhaltung sichern and zurücksichern.
const QList<qint32> formerlyOpen = {117, 118, 130, 131, 132, 133};

// Grundeinstellungen ändern, and the dictionary version whose program began to test it in the settings window.
const std::pair<qint32, qint64> laterTested[] = {{53, 24}};

// A right granted by the upgrade: the columns it writes. No user is logged in while the upgrade runs, so the row
// carries the time of the grant alone.
enum GrantColumn { GrantUser = 1, GrantGroup, GrantRight };
const pattern::RunInsertRow &grantRow()
{
    using pattern::ColType;
    static const pattern::TableLayout layout = pattern::makeLayout("RECHTEZUORDNUNG", "", "clsDDCApplication",
                                                                   {{"ID", "ID", ColType::Int32},
                                                                    {"ID_USER", "ID_USER", ColType::Int32},
                                                                    {"ID_USERGRUPPE", "ID_USERGRUPPE", ColType::Int32},
                                                                    {"NR_RECHT", "NR_RECHT", ColType::Int32},
                                                                    {"LAENDERUNG", "LAENDERUNG", ColType::Date}});
    static const pattern::RunInsertRow row(layout);
    return row;
}

// Grants each of `rights` to every user the statement names (ID_USER) who lacks it.
bool grantTo(clsDbLayer &Quelle, const QString &holderStatement, const QList<qint32> &rights)
{
    if (rights.isEmpty() || !Quelle.TableExists(QStringLiteral("RECHTEZUORDNUNG")) ||
        !Quelle.TableExists(QStringLiteral("USER")))
        return true;
    QList<qint32> users;
    const DBRecordsetPtr holders = Quelle.OpenNative(holderStatement, {}, objekt, routine);
    if (!holders)
        return false;
    for (; !holders->Eof(); holders->MoveNext())
        users << holders->Value(0).toInt();
    for (const qint32 user : users) {
        for (const qint32 right : rights) {
            const DBRecordsetPtr held = Quelle.OpenNative(
                QStringLiteral("SELECT COUNT(*) FROM RECHTEZUORDNUNG WHERE ID_USER = ? AND NR_RECHT = ?"),
                {user, right}, objekt, routine);
            if (!held)
                return false;
            if (held->Value(0).toLongLong() > 0)
                continue;
            const pattern::RunInsertRow &grant = grantRow();
            QVariantList row = grant.values(pattern::WriterStamp::now(QString()),
                                            {{GrantUser, user}, {GrantGroup, 0}, {GrantRight, right}});
            if (grant.key(Quelle, row, objekt, routine) < 1 || !grant.write(Quelle, row, objekt, routine))
                return false;
        }
    }
    return true;
}

} // namespace

QList<qint32> missing(clsDbLayer &Quelle)
{
    if (!Quelle.TableExists(QStringLiteral("RECHTE")))
        return formerlyOpen;
    QList<qint32> lacking;
    for (const qint32 right : formerlyOpen) {
        const DBRecordsetPtr found =
            Quelle.OpenNative(QStringLiteral("SELECT COUNT(*) FROM RECHTE WHERE NR = ?"), {right}, objekt, routine);
        if (found && found->Value(0).toLongLong() == 0)
            lacking << right;
    }
    return lacking;
}

bool grant(clsDbLayer &Quelle, const QList<qint32> &rights)
{
    // Who holds any right may start the program, and so could reach every function these rights now guard.
    return grantTo(Quelle,
                   QStringLiteral("SELECT DISTINCT ID_USER FROM RECHTEZUORDNUNG WHERE ID_USER IN (SELECT ID FROM "
                                  "\"USER\") ORDER BY ID_USER"),
                   rights);
}

QList<qint32> testedSince(qint64 databaseVersion)
{
    QList<qint32> rights;
    for (const auto &[right, version] : laterTested)
        if (databaseVersion < version)
            rights << right;
    return rights;
}

bool grantToAdministrators(clsDbLayer &Quelle, const QList<qint32> &rights)
{
    return grantTo(Quelle,
                   QStringLiteral("SELECT DISTINCT ID_USER FROM RECHTEZUORDNUNG WHERE NR_RECHT = 51 AND ID_USER IN "
                                  "(SELECT ID FROM \"USER\") ORDER BY ID_USER"),
                   rights);
}

} // namespace NewRights
