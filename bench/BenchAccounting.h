#pragma once
// The accounting of a benchmark club: the master and year templates copied into the club's folder, the root opened
// for "admin", and client 3001 with its fiscal year 2025, saved (with its database). The benchmark fills the year as
// it needs.

#include "BenchClub.h"
#include "dblayer/clsDbLayer.h"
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
    ~BenchAccounting() { clsDbLayer::setSchemaHook(nullptr); }

    QTemporaryDir folder;
    clsErrors errors;
    clsDDCApplication schema;
    clsFIBUApplication application;
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year;
};
