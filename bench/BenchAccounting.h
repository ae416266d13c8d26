#pragma once
// The accounting of a benchmark club: the master and year templates copied into the club's folder, the root opened
// for "admin", and client 3001 with its fiscal year 2025, saved (with its database). The benchmark fills the year as
// it needs.

#include "BenchClub.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBStatement.h"
#include "ddc/clsDDCApplication.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "platform/BasicConversions.h"
#include "platform/clsErrors.h"
#include "platform/FileVersion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The client's fiscal year: from `von` to `bis` ("dd.mm"), 2025 beginning on `first`.
struct BenchFiscalYear
{
    QString von = QStringLiteral("01.01");
    QString bis = QStringLiteral("31.12");
    QDate first = QDate(2025, 1, 1);
};

inline std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> openBenchAccounting(const QTemporaryDir &folder, clsErrors &errors,
                                                                    clsFIBUApplication &fibu, pattern::ItemBase *user,
                                                                    const BenchFiscalYear &fiscal = {},
                                                                    bool openItems = false)
{
    const QDir program(platform::programFolder());
    for (const char *name : {"tavorofibu2005.mdb", "XXXX.mdb"}) {
        const QString target = folder.filePath(QLatin1String(name));
        QFile::copy(program.filePath(QStringLiteral("voreinstellungen/") + QLatin1String(name)), target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    fibu.setErrors(&errors);
    fibu.setLOGIN(QStringLiteral("admin"));
    fibu.setPfadPROGRAMM(program.path() + QLatin1Char('/'));
    fibu.setPfadVEREIN(folder.path() + QLatin1Char('/'));
    fibu.setPfadFIBU(folder.path() + QStringLiteral("/FIBU/"));
    fibu.Initialize(folder.filePath(QStringLiteral("tavorofibu2005.mdb")), QStringLiteral("admin"), QString(),
                    QString(), user);
    auto client = fibu.MANDANTEN()->Add(pattern::StatusNew);
    client->setNR(3001);
    client->setKURZNAME(QStringLiteral("Sportverein"));
    client->setWJ_VON(fiscal.von);
    client->setWJ_BIS(fiscal.bis);
    client->setERSTES_BJ(conv::dateTime(fiscal.first));
    client->setWKZ(QStringLiteral("EUR"));
    client->setKZBU_OP(openItems);
    client->Apply();
    auto year = client->NeuesBuchungsjahr(2025);
    year->Apply();
    return year;
}

// The accounting beside a benchmark's member club (whose user it books for).
inline std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> openBenchAccounting(BenchClub &members, clsFIBUApplication &fibu,
                                                                    pattern::ItemBase *user, bool openItems = false)
{
    return openBenchAccounting(members.folder, members.errors, fibu, user, {}, openItems);
}

// A year of `accounts` accounts (numbers 1000, 1009, 1018, ... up to 9991 for a thousand, past the template's
// opening-balance account 9000; every other one a balance-sheet account) and one closed
// batch of `bookings` posted bookings spread over the calendar year 2025, a third of them with output tax of 19 %.
inline void fillBenchYear(clsDbLayer &year, int accounts, int bookings)
{
    const QString objekt = QStringLiteral("bench");
    year.BeginTrans();
    const auto number = [](int i) { return 1000 + i * 9; };
    const DBStatement account(QStringLiteral("INSERT INTO KONTEN (ID, NR, NAME, BIL_GUV) VALUES (?, ?, ?, ?)"));
    for (int i = 0; i < accounts; ++i)
        year.ExecuteNative(account, {10000 + i, number(i), QStringLiteral("Konto %1").arg(number(i)), i % 2 + 1},
                           objekt, QStringLiteral("fill"));
    year.ExecuteSQL(QStringLiteral("INSERT INTO STEUERSAETZE (ID, NR, BEZEICHNUNG, PROZENTSATZ, ART, USTKONTO, "
                                   "TYP) VALUES (1, 1, 'Umsatzsteuer 19 %', 19, 'i.H.', '1776', 1)"),
                    {}, objekt, QStringLiteral("fill"));
    year.ExecuteSQL(QStringLiteral("INSERT INTO STAPEL (ID, NR, NAME, VON, BIS, KZGESCHLOSSEN, BUCHUNGSJAHR) "
                                   "VALUES (1, 1, 'Jahr', ?, ?, -1, '2025')"),
                    {conv::dateTime(QDate(2025, 1, 1)), conv::dateTime(QDate(2025, 12, 31))}, objekt,
                    QStringLiteral("fill"));
    const DBStatement booking(QStringLiteral(
        "INSERT INTO BUCHUNGEN (ID, STAPELNR, LFD_NR, KONTO, GEGENKONTO, WKZ, BETRAGSOLL, BETRAGHABEN, HABEN_SOLL, "
        "BELEG_DAT, BELEG_NR, BUCHTEXT, STEUERBETRAG, NR_STEUER, ID_BJOURNAL, ID_MITGLIED, ID_SPENDE, "
        "nr_kostenstelle1, nr_kostenstelle2, nr_kostentraeger1, nr_kostentraeger2, KZGEBUCHT, BUCHUNGSART, "
        "STEUERKONTO, SEITE_PN) VALUES (?, 1, ?, ?, ?, 'EUR', ?, ?, 'S', ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, -1, "
        "'', ?, 0)"));
    for (int id = 1; id <= bookings; ++id) {
        const double net = 10.0 + id % 997;
        const bool taxed = id % 3 == 0;
        year.ExecuteNative(booking,
                           {id, id, number(id % accounts), number((id * 7) % accounts), taxed ? net * 1.19 : net, net,
                            conv::dateTime(QDate(2025, 1, 1).addDays(id % 365)), id,
                            QStringLiteral("Beitrag Mitglied %1").arg(id % 5000), taxed ? net * 0.19 : 0.0,
                            taxed ? 1 : 0, taxed ? 1776 : 0},
                           objekt, QStringLiteral("fill"));
    }
    year.CommitTrans();
}

// The accounting alone, in a folder of its own with the schema dictionary hooked in.
class BenchAccounting
{
public:
    explicit BenchAccounting(const BenchFiscalYear &fiscal = {})
    {
        schema.setErrors(&errors);
        schema.Initialize(QDir(platform::programFolder()).filePath(QStringLiteral("DDC.mdb")));
        clsDbLayer::setSchemaHook(&schema);
        year = openBenchAccounting(folder, errors, application, nullptr, fiscal);
    }
    ~BenchAccounting()
    {
        BenchClub::noteErrors(errors);
        clsDbLayer::setSchemaHook(nullptr);
    }

    QTemporaryDir folder;
    clsErrors errors;
    clsDDCApplication schema;
    clsFIBUApplication application;
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year;
};
