/*
 * Gives the accounting backup tests a club whose fiscal years carry a recognisable account name,
 * so that a test can tell restored data from changed data. A test makes a client with its years,
 * lets a scripted dialog back them up below the backup folder, overwrites the account name and
 * reads it again after the restore. SetUp swaps the accounting window's restarter for a counter,
 * and TearDown puts the old one back before the club goes away.
 */
#pragma once
// A club with its accounting (AccountingClubFixture), a client with fiscal years whose databases hold one account
// each, the accounting backup program's lists on the club, and the accounting window's restarts counted instead
// of run. The login "admin" holds the accounting backup's rights unless a test takes them.

#include "AccountingClubFixture.h"

#include "accounting/window/ClientCommands.h"
#include "backup/accounting/AccountingBackupClub.h"
#include "backup/accounting/bapiFIBUDatensicherungGrid.h"
#include "backup/accounting/conFIBUDASI.h"
#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "dblayer/clsDbLayer.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUDATENSICHERUNG.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/DataGrid.h"
#include "WriteCheck.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QRadioButton>

class AccountingBackupFixture : public AccountingClubFixture
{
protected:
    void SetUp() override
    {
        AccountingClubFixture::SetUp();
        // The call hands back the restarter it replaces, which TearDown needs. The lambda captures
        // this fixture, so it must not stay installed after the test.
        previousRestarter = accounting::window::setRestarter([this] { ++restarts; });
        backupFolder = folder.filePath(QStringLiteral("DASI/FIBU"));
    }

    void TearDown() override
    {
        // Events still queued run here, while the counting restarter and the club both exist.
        QApplication::processEvents();
        accounting::window::setRestarter(previousRestarter);
        AccountingClubFixture::TearDown();
    }

    std::initializer_list<qint32> rights() const override
    {
        // An initializer_list doesn't own its elements; being static keeps the array alive after
        // the return.
        static const std::initializer_list<qint32> backupRights{
            backupscreens::accounting::RechtFibuDatensicherung,
            backupscreens::accounting::RechtFibuDatenruecksicherung};
        return backupRights;
    }

    backupscreens::accounting::AccountingBackupClub club() const
    {
        return {application.get(), accounting.get(), backupFolder, QStringLiteral("admin")};
    }

    // A saved, current client with saved fiscal years (each with its database and one account "Vorher <year>"),
    // its business year from `von` to `bis`.
    std::shared_ptr<clsFIBUMANDANTENItem> clientWithYears(qint32 nr, std::initializer_list<qint32> years,
                                                          const QString &von = QStringLiteral("01.01"),
                                                          const QString &bis = QStringLiteral("31.12"))
    {
        auto client = accounting->MANDANTEN()->Add(pattern::StatusNew);
        client->setNR(nr);
        client->setKURZNAME(QStringLiteral("TuS Beispiel"));
        client->setORT(QStringLiteral("Münster"));
        client->setFA(QStringLiteral("Finanzamt Münster-Außenstadt"));
        client->setWJ_VON(von);
        client->setWJ_BIS(bis);
        // Any start other than 01.01 counts as deviating, so "01.07" sets the flag.
        client->setKZABWEICHEND(von != QLatin1String("01.01"));
        // The first year listed becomes the client's first business year, so the list must not be
        // empty and should start with the earliest.
        client->setERSTES_BJ(QDateTime(QDate(*years.begin(), 1, 1), QTime()));
        client->setWKZ(QStringLiteral("EUR"));
        client->setKZBU_UST(true);
        client->Apply();
        // The client is saved before its years are made. Each year then gets its mark, such as
        // "Vorher 2025" for 2025.
        for (qint32 jahr : years) {
            auto year = client->NeuesBuchungsjahr(jahr);
            year->Apply(nullptr, false);
            setAccountName(*year, QStringLiteral("Vorher %1").arg(jahr), true);
        }
        // A fatal ASSERT can't be used in a function that returns a value, so an error is reported
        // here and the client is returned all the same.
        EXPECT_EQ(errors.Count(), 0) << errorText();
        // With several calls in one test, the client made last ends up as the current one.
        accounting::window::switchClient(*accounting, client->ColIndex());
        return client;
    }

    // Positions count from 1. A year the client lacks gives a null pointer, so check the result
    // before dereferencing it unless the year is known to exist.
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> yearOf(clsFIBUMANDANTENItem &client, qint32 jahr)
    {
        const auto years = client.Buchungsjahre(true);
        for (qint32 i = 1; i <= years->CountAll(); ++i)
            if (years->Item(i)->JAHR() == jahr)
                return years->Item(i);
        return nullptr;
    }

    // The name of account 4711 in the year's database (read through a connection of its own, as another program).
    QString accountName(clsFIBUMANDANTENItem &client, qint32 jahr)
    {
        clsDbLayer layer;
        layer.setErrors(&errors);
        // A database that doesn't open yields this marker, while a missing account yields an empty
        // string, so a failed comparison shows which of the two happened.
        if (!layer.OpenIt(client.MANDANT_PFAD() + QString::number(jahr) + QStringLiteral(".mdb"), true, true))
            return QStringLiteral("<keine Datenbank>");
        const DBRecordsetPtr rows = layer.OpenRecordset(QStringLiteral("SELECT NAME FROM KONTEN WHERE NR = 4711"), {},
                                                        QStringLiteral("Test"), QStringLiteral("accountName"));
        const QString name = rows && rows->RecordCount() > 0 ? rows->Value(0).toString() : QString();
        layer.CloseIt();
        return name;
    }

    void setAccountName(clsFIBUBUCHUNGSJAHRItem &year, const QString &name, bool insert = false)
    {
        // Both statements take the name as their only parameter, so one call serves either. The
        // UPDATE changes nothing when account 4711 was never inserted.
        const QString sql = insert ? QStringLiteral("INSERT INTO KONTEN (ID, NR, NAME) VALUES (4711, 4711, ?)")
                                   : QStringLiteral("UPDATE KONTEN SET NAME = ? WHERE NR = 4711");
        {
            // The inner block limits this object's life to the one statement written by hand.
            const writecheck::TestWrites planted(
                "an account's name written by hand, as the test's mark of the year's state");
            ASSERT_TRUE(
                year.myDbLayer()->ExecuteSQL(sql, {name}, QStringLiteral("Test"), QStringLiteral("setAccountName")))
                << errorText();
        }
        year.Terminate();
    }

    // The backup dialog filled and started: one client with all its years, or every client.
    static void startBackup(QDialog &dialog, const QString &name, const QString &note, qint32 client = 0)
    {
        dialog.findChild<basisTextbox *>(QStringLiteral("txtNAME"))->setText(name);
        dialog.findChild<basisMultiline *>(QStringLiteral("txtNOTIZ"))->setText(note);
        // Without a client number the dialog's own preselection stays, which covers every client.
        if (client > 0) {
            dialog.findChild<QRadioButton *>(QStringLiteral("optNurMandant"))->setChecked(true);
            auto *clients = dialog.findChild<QComboBox *>(QStringLiteral("cboMandant"));
            const int index = clients->findData(client);
            // findData gives -1 for a client not in the list. The ASSERT then leaves this function
            // before "Starten" is pressed.
            ASSERT_GE(index, 0);
            clients->setCurrentIndex(index);
            // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal
            // is sent by hand.
            Q_EMIT clients->activated(index);
        }
        click(dialog, "cmdStarten");
    }

    // The files below the backup folder, by name, with their folders.
    QStringList backupFiles() const
    {
        QStringList found;
        QDirIterator it(backupFolder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(backupFolder).relativeFilePath(it.next());
        // QDirIterator promises no order; sorting lets tests compare whole lists. A backup folder
        // that doesn't exist yet gives an empty list.
        found.sort();
        return found;
    }

    QString backupFolder;
    accounting::window::Restarter previousRestarter;
    // GoogleTest builds a new fixture object for each test, so the count starts at 0 every time.
    int restarts = 0;
};
