#pragma once
// The exchange fixture's club (client 3001 with its year 2026 and bookings, the export folder) with a text of its own
// and the backup library's root, and the roads the program copies files and makes folders on, each driven through its
// screen's own commands: the member backup and restore ("Neu" of the backup program's lists), the accounting backup
// and restore (the accounting backup program's lists), the tax-office and the DATEV export, the old-version import
// that clears the club (and backs it up first). The login "admin" holds the rights of all of them.

#include "exchange/ExchangeFixture.h"

#include "backup/accounting/AccountingBackupClub.h"
#include "backup/accounting/bapiFIBUDatensicherungGrid.h"
#include "backup/accounting/conFIBUDASI.h"
#include "backup/accounting/fFIBUDatensicherungRestore.h"
#include "backup/BackupClub.h"
#include "backup/bapiDatensicherungGrid.h"
#include "backup/conDASI.h"
#include "backup/conDASIIM.h"
#include "backup/exchange/DatevExport.h"
#include "backup/exchange/fFIBUDatev.h"
#include "backup/exchange/TaxOfficeExport.h"
#include "backup/fDASIImportDetails.h"
#include "backup/fDatensicherungRestore.h"
#include "backup/FolderList.h"
#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "dasi/clsDASIApplication.h"
#include "dasi/clsDASIBACKUP.h"
#include "FileBytes.h"
#include "FolderState.h"
#include "platform/WinPath.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QRadioButton>

class ClubFilesFixture : public ExchangeFixture
{
protected:
    std::initializer_list<qint32> rights() const override
    {
        static const std::initializer_list<qint32> all{exchange::RechtDatenexport,
                                                       backupscreens::RechtDatensicherung,
                                                       backupscreens::RechtDatenruecksicherung,
                                                       backupscreens::accounting::RechtFibuDatensicherung,
                                                       backupscreens::accounting::RechtFibuDatenruecksicherung,
                                                       backupscreens::RechtDatenimport};
        return all;
    }

    void SetUp() override
    {
        ExchangeFixture::SetUp();
        if (HasFatalFailure())
            return;
        texts = folder.filePath(QStringLiteral("TEXTE"));
        ASSERT_TRUE(QDir().mkpath(texts + QStringLiteral("/vorlagen")));
        application->setPfadTEXTE(texts + QLatin1Char('/'));
        ASSERT_TRUE(testfiles::write(texts + QStringLiteral("/brief.txd"), "Brief des Vereins"));
        ASSERT_TRUE(testfiles::write(texts + QStringLiteral("/vorlagen/rechnung.txd"), "Rechnung des Vereins"));
        backups = std::make_unique<clsDASIApplication>();
        backups->setErrors(&errors);
        backups->setLOGIN(QStringLiteral("admin"));
        backups->setPfadVEREIN(folder.path() + QLatin1Char('/'));
        ASSERT_TRUE(backups->Initialize(databasePath, QStringLiteral("admin"))) << errorText();
        memberBackups.setParentObj({application.get(), backups.get(), memberBackupFolder(), QStringLiteral("admin")});
        accountingBackups.setParentObj(
            {application.get(), accounting.get(), accountingBackupFolder(), QStringLiteral("admin")});
    }

    void TearDown() override
    {
        backups.reset();
        ExchangeFixture::TearDown();
    }

    // The club's folder as the tests compare it; the day's logs aside, which a refusal may write.
    QMap<QString, QString> clubState() const
    {
        QMap<QString, QString> state = testfiles::folderState(folder.path());
        for (auto it = state.begin(); it != state.end();)
            it = it.key().startsWith(QLatin1String("error_")) ? state.erase(it) : std::next(it);
        return state;
    }

    QString memberBackupFolder() const { return folder.filePath(QStringLiteral("DASI/MV")); }
    QString accountingBackupFolder() const { return folder.filePath(QStringLiteral("DASI/FIBU")); }

    // "Neu" of the member backup program's upper list, a name typed and "Starten"; the new backup's folder, "" when
    // none was made.
    QString memberBackup()
    {
        const qint32 before = backups->Backup()->CountAll();
        formScript = [](QDialog &dialog) { typeAndStart(dialog, "txtGRUND", QStringLiteral("Jahresende")); };
        click(*memberBackups.Lists(), "cmdBackupNeu");
        formScript = nullptr;
        const auto catalogue = backups->Backup();
        return catalogue->CountAll() > before
                   ? QDir::cleanPath(platform::findPath(catalogue->Item(catalogue->CountAll())->SPEICHERORT()))
                   : QString();
    }

    // A member backup of the club moved to a name of its own in the backup folder, so that the minute's name is free
    // for the next; its folder.
    QString memberBackupAside(const QString &name)
    {
        const QString made = memberBackup();
        EXPECT_FALSE(made.isEmpty()) << errorText().toStdString() << lastMessage().toStdString();
        const QString aside = QDir(memberBackupFolder()).filePath(name);
        EXPECT_TRUE(QDir().rename(made, aside));
        return aside;
    }

    // "Neu" of the restore list, the backup's folder opened, a name typed, "Starten", and "Abbrechen" when it was
    // refused; whether it restored.
    bool memberRestore(const QString &backupFolder)
    {
        bool restored = false;
        formScript = [&](QDialog &dialog) {
            auto &restore = static_cast<backupscreens::fDatensicherungRestore &>(dialog);
            ASSERT_TRUE(restore.Folders()->setPath(backupFolder));
            typeAndStart(dialog, "txtGRUND", QStringLiteral("Zurück zum Jahresende"));
            restored = restore.Restored();
            if (!restored)
                click(dialog, "cmdAbbrechen");
        };
        answers = {platform::vbYes};
        click(*memberBackups.Lists(), "cmdRestoreNeu");
        formScript = nullptr;
        return restored;
    }

    // "Neu" of the accounting backup program's upper list: client 3001 with all its years.
    void accountingBackup()
    {
        formScript = [](QDialog &dialog) {
            dialog.findChild<QRadioButton *>(QStringLiteral("optNurMandant"))->setChecked(true);
            auto *clients = dialog.findChild<QComboBox *>(QStringLiteral("cboMandant"));
            const int index = clients->findData(3001);
            ASSERT_GE(index, 0);
            clients->setCurrentIndex(index);
            Q_EMIT clients->activated(index);
            typeAndStart(dialog, "txtNOTIZ", QStringLiteral("Jahresende"));
        };
        click(*accountingBackups.Lists(), "cmdBackupNEW");
        formScript = nullptr;
    }

    // "Neu" of the accounting restore list, the folder opened, the files chosen, "Starten" (every question answered
    // "Ja"); whether it restored. `offered` gets the files the dialog listed.
    bool accountingRestore(const QString &backupFolder, const QStringList &files, QStringList *offered = nullptr)
    {
        bool restored = false;
        formScript = [&](QDialog &dialog) {
            auto &restore = static_cast<backupscreens::accounting::fFIBUDatensicherungRestore &>(dialog);
            ASSERT_TRUE(restore.Folders()->setPath(backupFolder));
            for (int row = 0; row < restore.Files()->count(); ++row) {
                QListWidgetItem *item = restore.Files()->item(row);
                item->setSelected(files.contains(item->text()));
                if (offered)
                    *offered << item->text();
            }
            click(dialog, "cmdStarten");
            restored = restore.Restored();
            if (!restored)
                click(dialog, "cmdAbbrechen");
        };
        answers = {platform::vbYes, platform::vbYes, platform::vbYes};
        click(*accountingBackups.Lists(), "cmdRestoreNEW");
        formScript = nullptr;
        return restored;
    }

    // The accounting backup's folder of client 3001 at the fixture's time.
    QString accountingTimeFolder() const
    {
        return QDir(accountingBackupFolder()).filePath(QStringLiteral("3001/2026-12-13-10-30"));
    }

    // "Datenexport für Finanzamt…" for client 3001 and its year 2026, answered "Ja".
    void taxOfficeExport()
    {
        answers = {platform::vbYes};
        exchange::DatenExportFinanzamt(club(), 3001, 2026);
    }

    // "Buchungen an DATEV…", the chooser's numbers typed and "Starten".
    void datevExport()
    {
        client->setDATEV_BERATERNR(QStringLiteral("29098"));
        client->setDATEV_MANDANTENNR(QStringLiteral("55003"));
        client->Apply();
        formScript = [](QDialog &form) {
            form.findChild<basisTextbox *>(QStringLiteral("txtAbrechnungsnummer"))->setText(QStringLiteral("12"));
            form.findChild<basisTextbox *>(QStringLiteral("txtDatentraegernummer"))->setText(QStringLiteral("3"));
            click(form, "cmdStarten");
        };
        answers = {platform::vbYes};
        exchange::BuchungenAnDatev(club(), nullptr);
        formScript = nullptr;
    }

    // "Neu" of the old-version import's list, the old club's folder opened, "vorhandene Daten löschen", "Import
    // starten" with every question answered "Ja" (the clearing's among them, which backs the club up first), and the
    // dialog left.
    void oldImportClearing(const QString &oldFolder)
    {
        backupscreens::conDASIIM imports;
        imports.setParentObj({application.get(), backups.get(), memberBackupFolder(), QStringLiteral("admin")});
        formScript = [&](QDialog &dialog) {
            dialog.findChild<basisTextbox *>(QStringLiteral("txtName"))->setText(QStringLiteral("Altdaten"));
            ASSERT_TRUE(static_cast<backupscreens::fDASIImportDetails &>(dialog).Folders()->setPath(oldFolder));
            dialog.findChild<QRadioButton *>(QStringLiteral("optDatenLoeschen"))->setChecked(true);
            answers = {platform::vbYes, platform::vbYes, platform::vbYes};
            click(dialog, "cmdImportStarten");
            answers = {platform::vbNo};
            click(dialog, "cmdAbbrechen");
        };
        imports.AddNew();
        formScript = nullptr;
    }

    QString texts;
    std::unique_ptr<clsDASIApplication> backups;
    backupscreens::conDASI memberBackups;
    backupscreens::accounting::conFIBUDASI accountingBackups;

private:
    // The dialog's name typed ("Name" of both backup dialogs), its reason or note, and "Starten".
    static void typeAndStart(QDialog &dialog, const char *reasonField, const QString &name)
    {
        dialog.findChild<basisTextbox *>(QStringLiteral("txtNAME"))->setText(name);
        dialog.findChild<basisMultiline *>(QLatin1String(reasonField))->setText(QStringLiteral("vor dem Test"));
        click(dialog, "cmdStarten");
    }
};
