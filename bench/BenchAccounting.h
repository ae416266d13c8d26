#pragma once
// The accounting of a benchmark's club: the master and year templates copied beside the club, the root opened for
// "admin", and one client 3001 with its calendar year 2025, saved.

#include "BenchClub.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "platform/BasicConversions.h"

inline std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> openBenchAccounting(BenchClub &members, clsFIBUApplication &fibu,
                                                                    pattern::ItemBase *user, bool openItems = false)
{
    const QDir program(platform::programFolder());
    for (const char *name : {"tavorofibu2005.mdb", "XXXX.mdb"}) {
        const QString target = members.folder.filePath(QLatin1String(name));
        QFile::copy(program.filePath(QStringLiteral("voreinstellungen/") + QLatin1String(name)), target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    fibu.setErrors(&members.errors);
    fibu.setLOGIN(QStringLiteral("admin"));
    fibu.setPfadPROGRAMM(program.path() + QLatin1Char('/'));
    fibu.setPfadVEREIN(members.folder.path() + QLatin1Char('/'));
    fibu.setPfadFIBU(members.folder.path() + QStringLiteral("/FIBU/"));
    fibu.Initialize(members.folder.filePath(QStringLiteral("tavorofibu2005.mdb")), QStringLiteral("admin"), QString(),
                    QString(), user);
    auto client = fibu.MANDANTEN()->Add(pattern::StatusNew);
    client->setNR(3001);
    client->setKURZNAME(QStringLiteral("Sportverein"));
    client->setWJ_VON(QStringLiteral("01.01"));
    client->setWJ_BIS(QStringLiteral("31.12"));
    client->setERSTES_BJ(conv::dateTime(QDate(2025, 1, 1)));
    client->setWKZ(QStringLiteral("EUR"));
    client->setKZBU_OP(openItems);
    client->Apply();
    auto year = client->NeuesBuchungsjahr(2025);
    year->Apply();
    return year;
}
