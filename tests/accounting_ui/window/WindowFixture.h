#pragma once
// A club with its accounting opened for the login "admin", who holds the rights the test names, every modal question
// scripted, and the accounting window's restarts counted instead of run. Clients are made by the test.

#include "UsersClubFixture.h"

#include "accounting/window/ClientCommands.h"
#include "dblayer/clsDbLayer.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsUSERItem.h"

#include <QApplication>
#include <QComboBox>

class WindowFixture : public UsersClubFixture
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
        admin = createUser(QStringLiteral("admin"));
        for (const qint32 right : rights())
            grant(*admin, right);
        accounting = std::make_unique<clsFIBUApplication>();
        accounting->setErrors(&errors);
        accounting->setLOGIN(QStringLiteral("admin"));
        accounting->setPfadPROGRAMM(platform::programFolder());
        accounting->setPfadVEREIN(folder.path() + QLatin1Char('/'));
        accounting->setPfadFIBU(folder.path() + QStringLiteral("/FIBU/"));
        accounting->Initialize(folder.filePath(QStringLiteral("tavorofibu2005.mdb")), QStringLiteral("admin"),
                               QString(), QString(), application->CurrentUserItem().get());
        ASSERT_TRUE(accounting->IsInitialized()) << errorText();
        previousRestarter = accounting::window::setRestarter([this] { ++restarts; });
    }

    void TearDown() override
    {
        QApplication::processEvents();
        accounting::window::setRestarter(previousRestarter);
        accounting.reset();
        admin.reset();
        basAllgemein::setCurrentApplication(previousApplication);
        UsersClubFixture::TearDown();
    }

    // The rights the test's administrator holds: all of the accounting's unless a test says otherwise.
    virtual std::vector<qint32> rights() const { return {201, 203, 205}; }

    // A saved client with saved fiscal years, each with its database; the first year of a client that differs from
    // the calendar year begins on `von`.
    std::shared_ptr<clsFIBUMANDANTENItem> clientWithYears(qint32 nr, const QString &name,
                                                          std::initializer_list<qint32> years,
                                                          const QString &von = QStringLiteral("01.01"),
                                                          const QString &bis = QStringLiteral("31.12"))
    {
        auto item = accounting->MANDANTEN()->Add(pattern::StatusNew);
        item->setNR(nr);
        item->setKURZNAME(name);
        item->setWJ_VON(von);
        item->setWJ_BIS(bis);
        item->setKZABWEICHEND(von != QLatin1String("01.01"));
        item->setERSTES_BJ(day(*years.begin(), 1, 1));
        item->setWKZ(QStringLiteral("EUR"));
        item->setKZBU_UST(true);
        item->Apply();
        for (qint32 jahr : years)
            item->NeuesBuchungsjahr(jahr)->Apply(nullptr, false);
        EXPECT_EQ(errors.Count(), 0) << errorText();
        return item;
    }

    // Makes the client current through the commands, as the chooser does.
    void makeCurrent(const std::shared_ptr<clsFIBUMANDANTENItem> &item)
    {
        accounting::window::switchClient(*accounting, item->ColIndex());
        ASSERT_EQ(accounting->MyMandant(), item);
    }

    void yearRows(clsFIBUBUCHUNGSJAHRItem &year, const QString &sql, std::initializer_list<QVariantList> rows)
    {
        for (const QVariantList &values : rows)
            ASSERT_TRUE(year.myDbLayer()->ExecuteSQL(sql, values, QStringLiteral("Test"), QStringLiteral("yearRows")))
                << errorText();
    }

    QVariant yearScalar(clsFIBUBUCHUNGSJAHRItem &year, const QString &sql, const QVariantList &values = {})
    {
        const DBRecordsetPtr rows =
            year.myDbLayer()->OpenRecordset(sql, values, QStringLiteral("Test"), QStringLiteral("yearScalar"));
        return rows && rows->RecordCount() > 0 ? rows->Value(0) : QVariant();
    }

    QVariant masterScalar(const QString &sql, const QVariantList &values = {})
    {
        const DBRecordsetPtr rows =
            fibu::GlobalDbLayer()->OpenRecordset(sql, values, QStringLiteral("Test"), QStringLiteral("masterScalar"));
        return rows && rows->RecordCount() > 0 ? rows->Value(0) : QVariant();
    }

    // Whether another connection could hold the database exclusively: nobody, this process included, has it open.
    static bool databaseFree(const QString &file)
    {
        clsDbLayer other;
        if (!other.OpenIt(file, false, true))
            return false;
        QString reason;
        const bool free = other.HoldExclusively(QStringLiteral("Test"), &reason);
        if (free)
            other.ReleaseExclusively();
        other.CloseIt();
        return free;
    }

    // Chooses the entry of a combo field (or combo box) by its text.
    static void choose(QWidget &dialog, const char *name, const QString &text)
    {
        QComboBox *combo = dialog.findChild<QComboBox *>(QLatin1String(name));
        if (!combo)
            if (QWidget *field = dialog.findChild<QWidget *>(QLatin1String(name)))
                combo = field->findChild<QComboBox *>();
        ASSERT_NE(combo, nullptr) << name;
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << name << " " << text.toStdString();
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }

    QString rightMessage(qint16 right) const { return application->GetRightError(right); }

    clsApplication *previousApplication = nullptr;
    std::shared_ptr<clsUSERItem> admin;
    std::unique_ptr<clsFIBUApplication> accounting;
    accounting::window::Restarter previousRestarter;
    int restarts = 0;
};
