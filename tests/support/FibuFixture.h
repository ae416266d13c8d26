#pragma once
// A club with its accounting: the member database (for the user record that keeps the user's last client) and the
// accounting master database copied from the program folder's templates into a temporary club folder, with the
// empty fiscal-year database beside them, the schema dictionary registered, and both roots initialised.

#include "dblayer/clsDbLayer.h"
#include "ddc/clsDDCApplication.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "pattern/HistoryWriter.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "platform/FileVersion.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsUSERItem.h"

#include "QtPrinters.h"
#include "RecordingHistory.h"
#include "SharedFolder.h"
#include "WriteCheck.h"

#include <gtest/gtest.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

// A date as the tables hold it.
inline QDateTime fibuDay(int y, int m, int d)
{
    return conv::dateTime(QDate(y, m, d));
}

class FibuFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        platform::setFixedNow(QDateTime(QDate(2026, 12, 13), QTime(10, 30, 0)));
        const QDir program(platform::programFolder());
        for (const char *name : {"tavoro2005.mdb", "tavorofibu2005.mdb", "XXXX.mdb"}) {
            const QString target = clubPath(QString::fromLatin1(name));
            ASSERT_TRUE(
                QFile::copy(program.filePath(QStringLiteral("voreinstellungen/") + QLatin1String(name)), target));
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("FIBU")));
        schema = std::make_unique<clsDDCApplication>();
        schema->setErrors(&errors);
        ASSERT_TRUE(schema->Initialize(program.filePath(QStringLiteral("DDC.mdb"))));
        clsDbLayer::setSchemaHook(schema.get());
        if (!openAtSetUp)
            return;
        openMembers();
        ASSERT_FALSE(HasFatalFailure());
        const qint32 userId = basAllgemein::DBLayer()->GetNewId(QStringLiteral("USER"), QStringLiteral("ID"),
                                                                QStringLiteral("Test"), QStringLiteral("SetUp"));
        {
            const writecheck::TestWrites planted("the fixture's user, planted");
            ASSERT_TRUE(basAllgemein::DBLayer()->ExecuteSQL(
                QStringLiteral("INSERT INTO [USER] (ID, LOGIN) VALUES (?, ?)"), {userId, QStringLiteral("admin")},
                QStringLiteral("Test"), QStringLiteral("SetUp")));
        }
        user = members->CurrentUserItem();
        ASSERT_TRUE(user);
        open();
    }

    // The member side for the login "admin", whose user record the accounting reads and writes.
    void openMembers()
    {
        members = std::make_unique<clsApplication>();
        members->setErrors(&errors);
        members->setLOGIN(QStringLiteral("admin"));
        members->setPfadVEREIN(folder.path() + QLatin1Char('/'));
        members->Initialize(clubPath(QStringLiteral("tavoro2005.mdb")));
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    void TearDown() override
    {
        application.reset();
        user.reset();
        members.reset();
        clsDbLayer::setSchemaHook(nullptr);
        schema.reset();
        platform::setFixedNow(QDateTime());
    }

    void open()
    {
        application = std::make_unique<clsFIBUApplication>();
        application->setErrors(&errors);
        application->setLOGIN(QStringLiteral("admin"));
        application->setPfadPROGRAMM(platform::programFolder());
        application->setPfadVEREIN(folder.path() + QLatin1Char('/'));
        application->setPfadFIBU(folder.path() + QStringLiteral("/FIBU/"));
        application->Initialize(clubPath(QStringLiteral("tavorofibu2005.mdb")), QStringLiteral("admin"),
                                QStringLiteral("geheim"), QString(), user.get());
        ASSERT_TRUE(application->IsInitialized()) << errorText();
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    QString clubPath(const QString &name) const { return QDir(folder.path()).filePath(name); }
    QString yearFile(qint32 clientNr, qint32 jahr) const
    {
        return QDir(folder.path()).filePath(QStringLiteral("FIBU/%1/%2.mdb").arg(clientNr).arg(jahr));
    }

    clsDbLayer &master() { return *fibu::GlobalDbLayer(); }

    QVariant scalar(const QString &sql, const QVariantList &values = {})
    {
        const DBRecordsetPtr rows =
            master().OpenRecordset(sql, values, QStringLiteral("Test"), QStringLiteral("scalar"));
        return rows && rows->RecordCount() > 0 ? rows->Value(0) : QVariant();
    }

    // A client as the client screen fills it: a calendar fiscal year unless told otherwise.
    std::shared_ptr<clsFIBUMANDANTENItem> newClient(qint32 nr, const QString &name,
                                                    const QString &von = QStringLiteral("01.01"),
                                                    const QString &bis = QStringLiteral("31.12"))
    {
        auto client = application->MANDANTEN()->Add(pattern::StatusNew);
        client->setNR(nr);
        client->setKURZNAME(name);
        client->setWJ_VON(von);
        client->setWJ_BIS(bis);
        client->setERSTES_BJ(fibuDay(2025, 1, 1));
        client->setWKZ(QStringLiteral("EUR"));
        return client;
    }

    // A saved client with saved fiscal years (each with its database).
    std::shared_ptr<clsFIBUMANDANTENItem> clientWithYears(qint32 nr, std::initializer_list<qint32> years,
                                                          const QString &von = QStringLiteral("01.01"),
                                                          const QString &bis = QStringLiteral("31.12"))
    {
        auto client = newClient(nr, QStringLiteral("Mandant %1").arg(nr), von, bis);
        client->Apply();
        for (qint32 jahr : years)
            client->NeuesBuchungsjahr(jahr)->Apply();
        return client;
    }

    QString errorText() const { return errorLines(errors); }

    // A booking row written by statement, as the consolidation and the imports write theirs, without a batch and
    // without the booking's checks: the master data's tests need rows that name accounts the chart lacks. Columns
    // left out are empty, amounts 0 and the row unposted.
    qint32 storeBooking(clsFIBUBUCHUNGSJAHRItem &year, QVariantMap columns)
    {
        clsDbLayer *layer = year.myDbLayer();
        const qint32 id = layer->GetNewId(QStringLiteral("BUCHUNGEN"), QStringLiteral("ID"), QStringLiteral("Test"),
                                          QStringLiteral("storeBooking"));
        columns.insert(QStringLiteral("ID"), id);
        for (const char *zero : {"BETRAGSOLL", "BETRAGHABEN", "STEUERBETRAG"})
            columns.insert(QLatin1String(zero), columns.value(QLatin1String(zero), 0.0));
        columns.insert(QStringLiteral("KZGEBUCHT"), columns.value(QStringLiteral("KZGEBUCHT"), false));
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        const writecheck::TestWrites planted("a booking planted by statement");
        EXPECT_TRUE(
            layer->ExecuteSQL(QStringLiteral("INSERT INTO BUCHUNGEN (%1) VALUES (%2)")
                                  .arg(columns.keys().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                              columns.values(), QStringLiteral("Test"), QStringLiteral("storeBooking")));
        return id;
    }

    // False: SetUp copies the files and reads the dictionary only (a test whose other user must open the club
    // itself, in a process of its own).
    bool openAtSetUp = true;
    SharedFolder folder;
    clsErrors errors;
    std::unique_ptr<clsDDCApplication> schema;
    std::unique_ptr<clsApplication> members;
    std::shared_ptr<clsUSERItem> user;
    std::unique_ptr<clsFIBUApplication> application;
};
