#include "dblayer/AttachedDatabase.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/TableDefs.h"
#include "SqliteDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// The number the layer reports a transaction's misuse under.
constexpr qint32 errJoinRefused = 3034;

// Whether the two connections have one file open: by the file each opened, as SQLite names it (through the folder it
// holds, where it lies in a club's folder).
bool sameFile(sqlite3 *one, sqlite3 *other)
{
    struct stat first = {};
    struct stat second = {};
    return ::stat(sqlite3_db_filename(one, "main"), &first) == 0 &&
           ::stat(sqlite3_db_filename(other, "main"), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

} // namespace

AttachedDatabase::AttachedDatabase(clsDbLayer &host, clsDbLayer &partner, const QString &Objekt, const QString &Routine)
    : m_host(host), m_partner(partner), m_objekt(Objekt), m_routine(Routine)
{
    if (!m_host.requireOpen(Objekt, Routine) || !m_partner.requireOpen(Objekt, Routine))
        return;
    QString refusal;
    if (m_host.IsReadOnly() || m_partner.IsReadOnly())
        refusal = QStringLiteral("Die Datenbank %1 ist nur zum Lesen geöffnet.")
                      .arg(m_host.IsReadOnly() ? m_host.DBName() : m_partner.DBName());
    else if (m_host.m_transactionLevel > 0 || !sqlite3_get_autocommit(m_host.m_db->handle()))
        refusal = QStringLiteral("Während einer offenen Transaktion kann keine zweite Datenbank verbunden werden.");
    else if (m_host.m_partner)
        refusal = QStringLiteral("Mit der Datenbank %1 ist schon eine zweite verbunden.").arg(m_host.DBName());
    else if (sameFile(m_host.m_db->handle(), m_partner.m_db->handle()))
        refusal = QStringLiteral("Die Datenbank %1 kann nicht mit sich selbst verbunden werden.").arg(m_host.DBName());
    if (!refusal.isEmpty()) {
        m_host.reportError(errJoinRefused, refusal, Objekt, Routine);
        return;
    }
    // By the name SQLite opened the partner's file under, without a link in it: the host's connection never follows
    // one for a file it writes (a data folder reached through a link included, which that name has resolved).
    const SqliteDatabase::Outcome joined =
        m_host.m_db->attach(QString::fromUtf8(sqlite3_db_filename(m_partner.m_db->handle(), "main")), schema());
    if (!joined.ok) {
        m_host.reportError(joined.code,
                           QStringLiteral("Die Datenbank %1 kann nicht mit %2 verbunden werden: %3")
                               .arg(m_partner.DBName(), m_host.DBName(), joined.message),
                           Objekt, Routine);
        return;
    }
    m_host.m_partner = &m_partner;
    m_attached = true;
}

AttachedDatabase::~AttachedDatabase()
{
    if (!m_attached)
        return;
    // A host that was closed meanwhile took the joined file with its connection.
    if (!m_host.m_db)
        return;
    m_host.m_partner = nullptr;
    if (m_host.m_transactionLevel > 0 || !sqlite3_get_autocommit(m_host.m_db->handle())) {
        m_host.reportError(errJoinRefused,
                           QStringLiteral("Die Datenbank %1 bleibt verbunden: die Transaktion über beide Dateien ist "
                                          "noch offen.")
                               .arg(m_partner.DBName()),
                           m_objekt, m_routine);
        return;
    }
    const SqliteDatabase::Outcome parted = m_host.m_db->execute(QStringLiteral("DETACH DATABASE ") + schema(), {});
    if (!parted.ok)
        m_host.reportError(parted.code,
                           QStringLiteral("Die Datenbank %1 kann nicht wieder getrennt werden: %2")
                               .arg(m_partner.DBName(), parted.message),
                           m_objekt, m_routine);
}

QString AttachedDatabase::table(const QString &name) const
{
    return schema() + QLatin1Char('.') + TableDefs::quoted(name);
}

QString AttachedDatabase::schema()
{
    return QString::fromLatin1(schemaName);
}
