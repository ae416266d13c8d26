// What the users wait for in the backup library: the import of an old club of 20,000 members (addresses, member
// data, telephone and e-mail) with 60,000 membership rows (departments, dues keys, honours and functions) from the
// previous generation's dBASE files into a club whose data it replaces, backup before it included; goal under 20 s.
//
//   build/bin/bench_backup        (KALVERA_PROGRAM_DIR may point at another program folder)
//   valgrind --tool=callgrind --collect-atstart=no '--toggle-collect=clsDASIIMEXItem::Importieren(bool)'
//       build/bin/bench_backup

#include "BenchMain.h"
#include "OldDbfTable.h"

#include "dasi/clsDASIApplication.h"
#include "dasi/clsDASIIMEX.h"
#include "dblayer/clsDbLayer.h"
#include "ddc/clsDDCApplication.h"
#include "platform/clsErrors.h"
#include "platform/FileVersion.h"
#include "platform/MessageBoxes.h"
#include "tavoro/core/clsApplication.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Times one bulk import from a set of old dBASE tables into a freshly made club database. The
// tables are written once to a temporary folder, with every value computed from the row number, so
// each run reads the same input. Each iteration then builds its own club, sets up an import item
// on it and times only the import call. Row counts taken afterwards become the reported counters,
// and any collected error fails the measure.
constexpr int memberCount = 20000;
// Three times memberCount on purpose: the row number divided by the member count picks the kind of
// row, so each member gets one row of each of the three kinds.
constexpr int membershipCount = 60000;

// The modulus at the place of use must match the length of each array: 10 first names, 12
// surnames, 6 towns. Shortening a list without changing its modulus reads past the end.
const char *const firstNames[] = {"Anna", "Bernd", "Claudia", "Dieter", "Eva", "Frank", "Gabi", "Hans", "Ines", "Jan"};
const char *const surnames[] = {"Meier", "Schulz", "Becker",  "Hoffmann", "Koch",       "Richter",
                                "Wolf",  "Klein",  "Neumann", "Schwarz",  "Zimmermann", "Krause"};
const char *const towns[] = {"Koeln", "Bonn", "Bruehl", "Huerth", "Pulheim", "Frechen"};

// The old club's member folder (and its ZENTRAL beside it) below `root`.
QString writeOldClub(const QString &root)
{
    const QDir base(root);
    base.mkpath(QStringLiteral("MITGL"));
    // Nothing is written into this folder; all the tables go into MITGL.
    base.mkpath(QStringLiteral("ZENTRAL"));
    const QDir folder(base.filePath(QStringLiteral("MITGL")));
    std::vector<QStringList> addresses, memberData, memberships;
    const int members = benchrun::scaled(memberCount);
    // Numbering starts at 1, and the same number serves as address, member and membership key,
    // which ties the tables together. The birthday stays valid in every month because the day
    // never passes 28: i = 59 gives day 4, month 12, year 1999.
    for (int i = 1; i <= members; ++i) {
        const QString key = QString::number(i);
        addresses.push_back({key, key, QStringLiteral("T"), i % 3 ? QStringLiteral("Herr") : QStringLiteral("Frau"),
                             QString::fromLatin1(firstNames[i % 10]), QString::fromLatin1(surnames[i % 12]),
                             QStringLiteral("Hauptstrasse %1").arg(i % 200), QStringLiteral("DEU"),
                             QString::number(50000 + i % 900), QString::fromLatin1(towns[i % 6]),
                             QStringLiteral("%1.%2.19%3").arg(1 + i % 28).arg(1 + i % 12).arg(40 + i % 60),
                             QStringLiteral("0221 %1").arg(100000 + i),
                             QStringLiteral("mitglied%1@example.de").arg(i)});
        // Every fifth member is paid for by the member before.
        memberData.push_back({key, QString::number(i / 5 + 1), i % 5 == 0 ? QString::number(i - 1) : QString(), key,
                              i % 3 ? QStringLiteral("M") : QStringLiteral("W"), QStringLiteral("LS"),
                              QStringLiteral("1234%1").arg(i), QStringLiteral("37050198")});
    }
    // The rows run through all members once per kind. With 20,000 members, i = 6 and i = 20006
    // both belong to member 7, first as kind 0, then as kind 1.
    for (int i = 0; i < benchrun::scaled(membershipCount); ++i) {
        const int member = 1 + i % members;
        const int kind = i / members; // 0 department, 1 dues key, 2 honour or function
        // Padded with zeros to five digits, so that a dues key can append three more and fill the
        // eight characters of NR. Member 7 gets department 00002 and dues key 00002004.
        const QString department = QStringLiteral("%1").arg(1 + member % 6, 5, 10, QLatin1Char('0'));
        if (kind == 0)
            memberships.push_back(
                {QString::number(member), QStringLiteral("A"), department, QStringLiteral("01.01.2000")});
        else if (kind == 1)
            memberships.push_back({QString::number(member), QStringLiteral("B"),
                                   department + QStringLiteral("%1").arg(1 + member % 4, 3, 10, QLatin1Char('0')),
                                   QStringLiteral("01.01.2000")});
        else
            memberships.push_back({QString::number(member), member % 2 ? QStringLiteral("E") : QStringLiteral("F"),
                                   QString::number(1 + member % 3), QStringLiteral("01.01.2010")});
    }
    const auto path = [&](const char *name) { return folder.filePath(QString::fromLatin1(name)); };
    // Values are matched to columns by position alone, so the order here must follow the order in
    // which the rows were filled above.
    writeOldTable(path("ADRESSEN.DBF"),
                  {{"ADR_INR", 8},
                   {"MITGL_INR", 8},
                   {"MITGLIED", 1},
                   {"ANREDE", 10},
                   {"VORNAME", 20},
                   {"NAME1", 30},
                   {"STRASSE", 30},
                   {"LAND", 5},
                   {"PLZ", 5},
                   {"ORT", 25},
                   {"GEBTAG", 10},
                   {"TELENUM1", 20},
                   {"EMAIL", 40}},
                  addresses);
    // Columns but no records: the table exists in the folder and adds nothing to the expected
    // counts.
    writeOldTable(path("EHE_ADR.DBF"), {{"ADR_INR", 8}, {"NAME1", 30}}, {});
    writeOldTable(path("MITGL1.DBF"),
                  {{"ADR_INR", 8},
                   {"FAM_NR", 8},
                   {"ZAHL_ADINR", 8},
                   {"MITGL_NR", 8},
                   {"GESCHLECHT", 1},
                   {"ZAHLART", 2},
                   {"KONTO_NR", 12},
                   {"BLZ", 8}},
                  memberData);
    writeOldTable(path("EHE_MIT1.DBF"), {{"ADR_INR", 8}}, {});
    writeOldTable(path("MITGL2.DBF"), {{"MITGL_INR", 8}, {"ART", 1}, {"NR", 8}, {"EINTRITT", 10}}, memberships);
    writeOldTable(path("EHE_MIT2.DBF"), {{"MITGL_INR", 8}, {"ART", 1}, {"NR", 8}}, {});
    std::vector<QStringList> masterData;
    // Covers the departments 1 to 6 that the membership rows refer to, here without leading zeros.
    for (int d = 1; d <= 6; ++d)
        masterData.push_back(
            {QStringLiteral("A"), QString::number(d), QStringLiteral("Abteilung %1").arg(d), QString()});
    // Likewise the four dues keys, the last three digits of a "B" row.
    for (int k = 1; k <= 4; ++k)
        masterData.push_back(
            {QStringLiteral("B"), QString::number(k), QStringLiteral("Beitrag %1").arg(k), QStringLiteral("12")});
    writeOldTable(path("STAMM1.DBF"), {{"ART", 1}, {"NR", 5}, {"NAME", 30}, {"ZW", 3}}, masterData);
    writeOldTable(path("STAMM2.DBF"), {{"ART", 6}, {"NR", 5}, {"NAME", 30}},
                  {{QStringLiteral("EH"), QStringLiteral("1"), QStringLiteral("Ehrennadel Silber")},
                   {QStringLiteral("EH"), QStringLiteral("2"), QStringLiteral("Ehrennadel Gold")},
                   {QStringLiteral("FU"), QStringLiteral("3"), QStringLiteral("Kassenwart")}});
    return folder.path() + QLatin1Char('/');
}

// A club made from the program folder's template, opened as the program opens it.
class ImportClub
{
public:
    // The order matters: the database must be copied before anything opens it, and the schema is
    // initialized and hooked in before the two applications initialize on that same file.
    ImportClub()
    {
        const QDir program(platform::programFolder());
        database = folder.filePath(QStringLiteral("tavoro2005.mdb"));
        QFile::copy(program.filePath(QStringLiteral("voreinstellungen/tavoro2005.mdb")), database);
        // QFile::copy takes over the permissions of the source, so a write-protected template
        // would otherwise give a club that cannot be written.
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        schema.setErrors(&errors);
        schema.Initialize(program.filePath(QStringLiteral("DDC.mdb")));
        clsDbLayer::setSchemaHook(&schema);
        members.setErrors(&errors);
        members.setLOGIN(QStringLiteral("admin"));
        members.setPfadVEREIN(folder.path() + QLatin1Char('/'));
        members.Initialize(database);
        root.setErrors(&errors);
        root.setLOGIN(QStringLiteral("admin"));
        root.setPfadVEREIN(folder.path() + QLatin1Char('/'));
        root.Initialize(database, QStringLiteral("admin"));
    }
    // The hook is static and points into this object, so it is cleared here, before the members
    // are destroyed, and leaves no dangling pointer for the next club.
    ~ImportClub() { clsDbLayer::setSchemaHook(nullptr); }

    // Returns -1 when no recordset or no row comes back, which keeps a failed query apart from an
    // empty table. The table name goes into the SQL text as it stands.
    qint64 count(const QString &table)
    {
        const DBRecordsetPtr rows = root.DASI_DBLayer()->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + table);
        return rows && rows->RecordCount() > 0 ? rows->Value(0).toLongLong() : -1;
    }

    // Declared first and so destroyed last: the directory is removed only after the objects that
    // work on the database in it are gone. For the same reason errors stands before the objects
    // that hold its address.
    QTemporaryDir folder;
    QString database;
    clsErrors errors;
    clsDDCApplication schema;
    clsApplication members;
    clsDASIApplication root;
};

void ImportOldClub20000Members60000Memberships(benchmark::State &state)
{
    QTemporaryDir old;
    const QString oldFolder = writeOldClub(old.path());
    // Answers every message box with Yes, so that no question waits for a user during the run.
    platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::vbYes); });
    qint64 addresses = 0;
    qint64 memberships = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that the club can be destroyed at a chosen moment, while the clock is
        // stopped.
        auto club = std::make_unique<ImportClub>();
        const std::shared_ptr<clsDASIIMEXItem> run = club->root.DATENIMPORT()->Add(pattern::StatusNew, 0);
        run->setNAME(QStringLiteral("Import"));
        run->setTyp(2);
        run->setBENUTZER(QStringLiteral("admin"));
        run->setPfad(oldFolder);
        run->setSCHREIBTYP(1);
        run->setKZADRESSDATEN(true);
        run->setKZSTAMMDATEN(true);
        state.ResumeTiming();
        // The only step on the clock. After SkipWithError the loop has to be left by hand, since
        // the library does not end it.
        if (!run->Importieren()) {
            state.SkipWithError("Fehler beim Import");
            break;
        }
        state.PauseTiming();
        addresses = club->count(QStringLiteral("ADRESSEN"));
        // The membership rows end up in four tables, so their total is the sum of these counts.
        memberships = club->count(QStringLiteral("ABTEILUNGEN")) + club->count(QStringLiteral("BEITRAGSSCHLUESSEL")) +
                      club->count(QStringLiteral("EHRUNGEN")) + club->count(QStringLiteral("FUNKTIONEN"));
        // Checked after the counting, so errors collected by the import and by the count queries
        // both fail the measure, even if the import returned true. Items are numbered from 1.
        if (club->errors.Count() > 0) {
            state.SkipWithError(club->errors.Item(1)->DescriptionOriginal.toUtf8().constData());
            break;
        }
        // Closing the club and deleting its folder happens before the clock resumes, otherwise it
        // would count as import time.
        club.reset();
        state.ResumeTiming();
    }
    // Both figures are overwritten in each iteration, so the counters show the last club counted.
    state.counters["Adressen"] = double(addresses);
    state.counters["Mitgliedschaften"] = double(memberships);
}
// A fixed count keeps the library from choosing the number of iterations itself; each one needs a
// complete new club.
BENCHMARK(ImportOldClub20000Members60000Memberships)->Unit(benchmark::kSecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
