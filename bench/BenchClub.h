#pragma once
// A club of the benchmarks: the member library opened on a copy of the program folder's template database (or of a
// kept club, BenchClubFile.h), with the schema dictionary registered.

#include "dblayer/clsDbLayer.h"
#include "ddc/clsDDCApplication.h"
#include "platform/clsErrors.h"
#include "platform/FileVersion.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

#include "BenchMain.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A reference measured by callgrind under its own name: never inlined, and under GCC never cloned into a copy of
// another name (clang makes no such copies and knows no such attribute).
#if defined(__clang__)
#define BENCH_MEASURED_APART [[gnu::noinline]]
#else
#define BENCH_MEASURED_APART [[gnu::noinline, gnu::noclone]]
#endif

class BenchClub
{
public:
    BenchClub() : BenchClub(QDir(platform::programFolder()).filePath(QStringLiteral("voreinstellungen/tavoro2005.mdb")))
    {}
    // A copy of that club file, opened as the program opens a club.
    explicit BenchClub(const QString &clubFile)
    {
        const QString program = platform::programFolder();
        path = folder.filePath(QStringLiteral("tavoro2005.mdb"));
        QFile::copy(clubFile, path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        schema.setErrors(&errors);
        schema.Initialize(QDir(program).filePath(QStringLiteral("DDC.mdb")));
        clsDbLayer::setSchemaHook(&schema);
        application.setErrors(&errors);
        application.setLOGIN(QStringLiteral("admin"));
        application.setPfadVEREIN(folder.path() + QLatin1Char('/'));
        application.Initialize(path);
    }
    ~BenchClub()
    {
        noteErrors(errors);
        clsDbLayer::setSchemaHook(nullptr);
    }

    // Errors the layer reported while a benchmark filled or measured its club fail the program, whether or not the
    // benchmark looked at them: a fill that went wrong measures an empty table.
    static void noteErrors(const clsErrors &errors)
    {
        if (errors.Count() > 0)
            benchrun::noteFailure(QStringLiteral("%1 Fehler der Datenbankschicht, der erste: %2 (%3)")
                                      .arg(errors.Count())
                                      .arg(errors.Item(1)->DescriptionOriginal, errors.Item(1)->Routine));
    }

    clsDbLayer &db() { return *basAllgemein::DBLayer(); }

    // The first value of a native statement's first row (a count); 0 without one.
    qint64 count(const QString &sql)
    {
        const DBRecordsetPtr rows = db().OpenNative(sql, {}, QStringLiteral("Bench"), QStringLiteral("count"));
        return rows && rows->RecordCount() > 0 ? rows->Value(0).toLongLong() : 0;
    }

    // The login "admin" as a user holding every right of the catalogue.
    void addAdministrator()
    {
        db().ExecuteSQL(QStringLiteral("INSERT INTO [USER] (ID, LOGIN) VALUES (1, 'admin')"), {},
                        QStringLiteral("bench"), QStringLiteral("fill"));
        db().ExecuteSQL(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) SELECT NR, 1, NR FROM "
                                       "RECHTE"),
                        {}, QStringLiteral("bench"), QStringLiteral("fill"));
    }

    QTemporaryDir folder;
    QString path;
    clsErrors errors;
    clsDDCApplication schema;
    clsApplication application;
};
