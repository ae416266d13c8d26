#pragma once
// The accounting of a benchmark club: the master database of the program folder's template in a temporary club
// folder, the schema dictionary hooked in, the root initialised, and client 3001 with its fiscal year 2025 saved
// (with its database). The benchmark fills the year as it needs.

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

class BenchAccounting
{
public:
    // The client's fiscal year runs from `von` to `bis` ("dd.mm"); 2025 begins on `first`.
    BenchAccounting(const QString &von, const QString &bis, const QDate &first)
    {
        const QDir program(platform::programFolder());
        for (const char *name : {"tavorofibu2005.mdb", "XXXX.mdb"}) {
            const QString target = folder.filePath(QLatin1String(name));
            QFile::copy(program.filePath(QStringLiteral("voreinstellungen/") + QLatin1String(name)), target);
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
        schema.setErrors(&errors);
        schema.Initialize(program.filePath(QStringLiteral("DDC.mdb")));
        clsDbLayer::setSchemaHook(&schema);
        application.setErrors(&errors);
        application.setLOGIN(QStringLiteral("admin"));
        application.setPfadPROGRAMM(program.path() + QLatin1Char('/'));
        application.setPfadVEREIN(folder.path() + QLatin1Char('/'));
        application.setPfadFIBU(folder.path() + QStringLiteral("/FIBU/"));
        application.Initialize(folder.filePath(QStringLiteral("tavorofibu2005.mdb")), QStringLiteral("admin"),
                               QString(), QString(), nullptr);
        auto client = application.MANDANTEN()->Add(pattern::StatusNew);
        client->setNR(3001);
        client->setKURZNAME(QStringLiteral("Sportverein"));
        client->setWJ_VON(von);
        client->setWJ_BIS(bis);
        client->setERSTES_BJ(conv::dateTime(first));
        client->setWKZ(QStringLiteral("EUR"));
        client->Apply();
        year = client->NeuesBuchungsjahr(2025);
        year->Apply();
    }
    ~BenchAccounting() { clsDbLayer::setSchemaHook(nullptr); }

    QTemporaryDir folder;
    clsErrors errors;
    clsDDCApplication schema;
    clsFIBUApplication application;
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year;
};
