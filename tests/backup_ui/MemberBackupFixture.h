#pragma once
// A club with the backup library's root on it, the member backup program's lists and scripted dialogs. The login
// "admin" holds the rights the test gives it.

#include "UsersClubFixture.h"

#include "backup/BackupClub.h"
#include "backup/bapiDatensicherungGrid.h"
#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "dasi/clsDASIApplication.h"
#include "dasi/clsDASIBACKUP.h"
#include "platform/DataGrid.h"
#include "platform/WinPath.h"

#include <QDir>
#include <QFile>

class MemberBackupFixture : public UsersClubFixture
{
protected:
    void SetUp() override
    {
        UsersClubFixture::SetUp();
        execute(QStringLiteral(
            "INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1) VALUES (1, 1, 1, 1, 'Vorher')"));
        backupFolder = folder.filePath(QStringLiteral("DASI/MV"));
        openBackupRoot();
    }

    void TearDown() override
    {
        backups.reset();
        UsersClubFixture::TearDown();
    }

    void openBackupRoot()
    {
        backups = std::make_unique<clsDASIApplication>();
        backups->setErrors(&errors);
        backups->setLOGIN(QStringLiteral("admin"));
        backups->setPfadVEREIN(folder.path() + QLatin1Char('/'));
        ASSERT_TRUE(backups->Initialize(databasePath, QStringLiteral("admin"))) << errorText();
    }

    backupscreens::MemberBackupClub club() const
    {
        return {application.get(), backups.get(), backupFolder, QStringLiteral("admin")};
    }

    // The dialog's name and reason typed, then "Starten".
    static void fillAndStart(QDialog &dialog, const QString &name, const QString &reason = QString())
    {
        dialog.findChild<basisTextbox *>(QStringLiteral("txtNAME"))->setText(name);
        dialog.findChild<basisMultiline *>(QStringLiteral("txtGRUND"))->setText(reason);
        click(dialog, "cmdStarten");
    }

    static QString fileText(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QString name1() { return scalar(QStringLiteral("SELECT NAME1 FROM ADRESSEN WHERE ADR_INR = 1")).toString(); }

    QString backupFolder;
    std::unique_ptr<clsDASIApplication> backups;
};
