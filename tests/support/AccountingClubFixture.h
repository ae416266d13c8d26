#pragma once
// A club with its accounting beside it: the member database of UsersClubFixture with the administrator "admin"
// holding the rights the test names, the accounting master database and the empty fiscal-year database copied into
// the same folder, and the accounting root opened for the same login. Clients are the test's own.

#include "UsersClubFixture.h"

#include "dblayer/DBRecordset.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUApplication.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsUSERItem.h"

class AccountingClubFixture : public UsersClubFixture
{
protected:
    void SetUp() override
    {
        UsersClubFixture::SetUp();
        previousApplication = basAllgemein::currentApplication();
        basAllgemein::setCurrentApplication(application.get());
        const QDir program(platform::programFolder());
        for (const char *name : {"tavorofibu2005.mdb", "XXXX.mdb"}) {
            const QString target = folder.filePath(QString::fromLatin1(name));
            ASSERT_TRUE(
                QFile::copy(program.filePath(QStringLiteral("voreinstellungen/") + QLatin1String(name)), target));
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("FIBU")));
        admin = createUser(QStringLiteral("admin"), rights());
        openAccounting();
    }

    void TearDown() override
    {
        accounting.reset();
        admin.reset();
        basAllgemein::setCurrentApplication(previousApplication);
        UsersClubFixture::TearDown();
    }

    // The rights the test's administrator holds (a list that outlives the call: a static one).
    virtual std::initializer_list<qint32> rights() const { return {}; }

    // The accounting root of the club for the test's login, on the member root that is open.
    void openAccounting()
    {
        accounting = std::make_unique<clsFIBUApplication>();
        accounting->setErrors(&errors);
        accounting->setLOGIN(QStringLiteral("admin"));
        accounting->setPfadPROGRAMM(platform::programFolder());
        accounting->setPfadVEREIN(folder.path() + QLatin1Char('/'));
        accounting->setPfadFIBU(folder.path() + QStringLiteral("/FIBU/"));
        accounting->Initialize(folder.filePath(QStringLiteral("tavorofibu2005.mdb")), QStringLiteral("admin"),
                               QString(), QString(), application->CurrentUserItem().get());
        ASSERT_TRUE(accounting->IsInitialized()) << errorText();
    }

    // The rows of the accounting's backup catalogue of a kind (1 backups, 2 restores).
    qint32 catalogueRows(qint32 art)
    {
        const DBRecordsetPtr rows =
            fibu::GlobalDbLayer()->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM DATENSICHERUNG WHERE ART = ?"),
                                                 {art}, QStringLiteral("Test"), QStringLiteral("catalogueRows"));
        return rows && rows->RecordCount() > 0 ? rows->Value(0).toInt() : -1;
    }

    clsApplication *previousApplication = nullptr;
    std::shared_ptr<clsUSERItem> admin;
    std::unique_ptr<clsFIBUApplication> accounting;
};
