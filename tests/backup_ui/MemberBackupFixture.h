#pragma once
// A club with the backup library's root on it, the member backup program's lists and scripted dialogs. The login
// "admin" holds the rights the test gives it. A fixture that sets openClub false opens the club itself (open and
// openBackupRoot with a login of its own).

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
        backupFolder = folder.filePath(QStringLiteral("DASI/MV"));
        if (!application)
            return;
        execute(QStringLiteral(
            "INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1) VALUES (1, 1, 1, 1, 'Vorher')"));
        openBackupRoot();
    }

    void TearDown() override
    {
        backups.reset();
        UsersClubFixture::TearDown();
    }

    void openBackupRoot(const QString &login = QStringLiteral("admin"))
    {
        backups = std::make_unique<clsDASIApplication>();
        backups->setErrors(&errors);
        backups->setLOGIN(login);
        backups->setPfadVEREIN(folder.path() + QLatin1Char('/'));
        ASSERT_TRUE(backups->Initialize(databasePath, login)) << errorText();
    }

    backupscreens::MemberBackupClub club(const QString &login = QStringLiteral("admin")) const
    {
        return {application.get(), backups.get(), backupFolder, login};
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
