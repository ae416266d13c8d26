/*
 * Puts a sample backup and restore into the club's catalogues, then builds the backup windows for
 * the member data and for the accounting and saves a picture of each. saveBackupScreens does the
 * member part first and hands over to the accounting part as its last step; each part takes its
 * application object from clsDatenbank and ends early without it. The accounting part also runs a
 * backup into the club's accounting backup folder, because the restore dialog needs a folder and a
 * database file to select. Sample data is added before the window that shows it is built, and each
 * dialog has a block of its own, so it is gone before the next one opens.
 */
#include "BackupScreens.h"

#include "GalleryShot.h"

#include "backup/accounting/AccountingBackupRun.h"
#include "backup/accounting/conFIBUDASI.h"
#include "backup/accounting/fFIBUDatenimport.h"
#include "backup/accounting/fFIBUDatensicherungBackup.h"
#include "backup/accounting/fFIBUDatensicherungRestore.h"
#include "backup/conDASI.h"
#include "backup/conDASIIM.h"
#include "backup/fDASIImportDetails.h"
#include "backup/fDatensicherungBackup.h"
#include "backup/fDatensicherungRestore.h"
#include "backup/FolderList.h"
#include "backup/IdleViews.h"
#include "dasi/clsDASIApplication.h"
#include "dasi/clsDASIBACKUP.h"
#include "dasi/clsDASIIMEX.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUDATENSICHERUNG.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/Clock.h"
#include "platform/ClubFolder.h"
#include "platform/MakeFolders.h"
#include "platform/WinPath.h"
#include "SampleAccounting.h"
#include "shell/clsDatenbank.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QString>

namespace {

// A backup and a restore in the sample club's catalogues.
void sampleCatalogues(clsDASIApplication &backups, const QString &folder)
{
    // A catalogue that already holds a backup is left as it is, so a second run adds nothing
    // twice. Only the backups are counted; the restore row is added or skipped together with them.
    if (backups.Backup()->CountAll() > 0)
        return;
    const auto backup = backups.Backup()->Add(pattern::StatusNew, 0);
    backup->setNAME(QStringLiteral("Jahresabschluss"));
    backup->setTyp(1);
    backup->setBENUTZER(QStringLiteral("admin"));
    backup->setDATUM(platform::now());
    backup->setGRUND(QStringLiteral("Vor dem Beitragslauf"));
    // The folder's name is joined on without a separator, so `folder` has to end with one.
    backup->setSPEICHERORT(folder + QStringLiteral("Kalvera_Dasi_31_12_2025_1805\\"));
    const auto restore = backups.Restore()->Add(pattern::StatusNew, 0);
    restore->setNAME(QStringLiteral("Rücksicherung von Jahresabschluss"));
    restore->setTyp(2);
    restore->setBENUTZER(QStringLiteral("admin"));
    restore->setDATUM(platform::now());
    restore->setGRUND(QStringLiteral("Fehlerhafte Massenänderung"));
    // The restore takes its place from the backup's row, so the backup must be filled first and
    // both rows name the same folder.
    restore->setSPEICHERORT(backup->SPEICHERORT());
    backups.Backup()->Apply();
    backups.Restore()->Apply();
}

// The first database file below the folder `folder`, at any depth, looked for through the club's folder as held.
QString firstDatabaseBelow(const QString &folder)
{
    // The search goes depth first in the order namesAt gives: a subfolder is searched to its end
    // before the next name is looked at. If the names are "a" (a folder holding x.mdb) and then
    // "b.mdb", the result is a/x.mdb.
    for (const QString &name : platform::namesAt(folder)) {
        const QString path = QDir(folder).filePath(name);
        const platform::HeldFolder::Entry entry = platform::entryAt(path);
        // The type of the entry is tested as well as the ending, so a folder called "old.mdb" is
        // searched like any other folder and not returned as a file. "DATA.MDB" matches too.
        if (entry == platform::HeldFolder::Entry::File && name.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
            return path;
        // An empty answer from a subfolder means that nothing was found there, and the loop goes
        // on with the next name.
        if (entry == platform::HeldFolder::Entry::Folder)
            if (const QString found = firstDatabaseBelow(path); !found.isEmpty())
                return found;
    }
    // The empty string stands for "no database file"; the restore picture tests for it before it
    // selects anything.
    return QString();
}

// One backup of the sample accounting's current year in the club's accounting backup folder; the file of its
// database.
QString sampleAccountingBackup(clsFIBUApplication &accounting, const QString &target)
{
    const auto client = accounting.MyMandant();
    const auto year = accounting.MyBuchungsjahr();
    if (!client || !year)
        return QString();
    // The target comes as a Windows path. The local form serves for making folders, for the backup
    // itself and for the search below; only the catalogue row gets native separators again.
    const QString local = platform::fromWindowsPath(target);
    // The backup is run only for a client without one. Otherwise the search at the end finds a
    // file that an earlier backup left in the folder.
    if (client->Backup()->CountAll() == 0) {
        const auto row = client->Backup()->Add(pattern::StatusNew, 0);
        row->setART(1);
        row->setNAME(QStringLiteral("Jahresabschluss"));
        row->setDATUM(platform::now());
        row->setVON(QStringLiteral("admin"));
        row->setSpeicherort(QDir::toNativeSeparators(local));
        row->setNOTIZ(QStringLiteral("Vor dem Buchen der Abschreibungen"));
        // With NR 1 and KURZNAME "Abc" the row reads "[ 1 ] - Abc".
        row->setMandant(QStringLiteral("[ %1 ] - %2").arg(client->NR()).arg(client->KURZNAME()));
        row->setBuchungsjahr(year->NAME());
        row->Apply(nullptr);
        // The folder has to exist before backUpYears writes into it.
        platform::makeFolders(accounting.PfadVEREIN(), local);
        backupscreens::accounting::backUpYears({{client, year}}, *row, local, accounting.PfadVEREIN());
        client->TerminateDASI();
    }
    return firstDatabaseBelow(local);
}

void saveAccountingBackupScreens(clsDatenbank &club, QWidget *frame, const QString &folder)
{
    clsFIBUApplication *accounting = club.ApplicationFIBU();
    // The year is only tested here; sampleAccountingBackup reads client and year from the
    // application itself.
    if (!accounting || !sampleAccountingYear(*accounting))
        return;
    const backupscreens::accounting::AccountingBackupClub fibuClub{club.Application(), accounting, club.PfadDASI_FIBU,
                                                                   club.Username};
    // This comes before the windows so that the list has a row to show. The result may be empty,
    // and then the restore picture is taken without a selection.
    const QString backupFile = sampleAccountingBackup(*accounting, club.PfadDASI_FIBU);
    {
        backupscreens::accounting::conFIBUDASI view;
        view.setParentObj(fibuClub);
        view.resize(1000, 600);
        gallery::saveShot(view, folder, "fibu-datensicherung.png");
    }
    {
        backupscreens::accounting::fFIBUDatensicherungBackup dialog(fibuClub, frame);
        dialog.LoadData();
        gallery::saveShot(dialog, folder, "fibu-datensicherung_backup.png");
    }
    {
        backupscreens::accounting::fFIBUDatensicherungRestore dialog(fibuClub, frame);
        dialog.LoadData();
        // The order of the tests matters: the file list is read only once the folder has been set,
        // and item(0) of an empty QListWidget would be a null pointer.
        if (!backupFile.isEmpty() && dialog.Folders()->setPath(QFileInfo(backupFile).path()) &&
            dialog.Files()->count() > 0)
            dialog.Files()->item(0)->setSelected(true);
        gallery::saveShot(dialog, folder, "fibu-datensicherung_restore.png");
    }
    {
        backupscreens::accounting::fFIBUDatenimport dialog(fibuClub, frame);
        gallery::saveShot(dialog, folder, "fibu-datenimport.png");
    }
}

} // namespace

void saveBackupScreens(clsDatenbank &club, QWidget *frame, const QString &folder)
{
    clsDASIApplication *backups = club.ApplicationDASI();
    // Without this object the accounting pictures are left out as well, since they are started
    // from the end of this function.
    if (!backups)
        return;
    const backupscreens::MemberBackupClub member{club.Application(), backups, club.PfadDASI_MV, club.Username};
    {
        sampleCatalogues(*backups, club.PfadDASI_MV);
        backupscreens::conDASI view;
        view.setParentObj(member);
        view.resize(900, 600);
        gallery::saveShot(view, folder, "datensicherung.png");
    }
    {
        backupscreens::fDatensicherungBackup dialog(member, frame);
        gallery::saveShot(dialog, folder, "datensicherung_backup.png");
    }
    {
        backupscreens::fDatensicherungRestore dialog(member, frame);
        gallery::saveShot(dialog, folder, "datensicherung_restore.png");
    }
    {
        backupscreens::conDASIIM view;
        view.setParentObj(member);
        view.resize(900, 400);
        gallery::saveShot(view, folder, "datenimporte.png");
    }
    {
        // The run is there for this one picture. It is removed from DATENIMPORT by its position
        // once the picture is saved, so the import list does not keep it.
        const std::shared_ptr<clsDASIIMEXItem> run = backupscreens::newImportRun(member);
        run->setNAME(QStringLiteral("Import vom 15.12.2026"));
        backupscreens::fDASIImportDetails dialog(member, frame);
        dialog.setParentObj(run);
        gallery::saveShot(dialog, folder, "datenimport.png");
        backups->DATENIMPORT()->Remove(run->ColIndex());
    }
    // The views are three different classes, but the elements of a braced list must share one
    // type; that is why each pointer is converted to the base class IdleBackupView. The list holds
    // all three views until the loop ends.
    for (const auto &[name, view] :
         {std::pair{"datenexport.png", std::shared_ptr<backupscreens::IdleBackupView>(new backupscreens::conDASIEX)},
          std::pair{"datenruecksicherungen.png",
                    std::shared_ptr<backupscreens::IdleBackupView>(new backupscreens::conDASIRUECK)},
          std::pair{"datensicherung_uebersicht.png",
                    std::shared_ptr<backupscreens::IdleBackupView>(new backupscreens::conDASIOV)}}) {
        view->setParentObj(member);
        view->resize(900, 400);
        gallery::saveShot(*view, folder, name);
    }
    saveAccountingBackupScreens(club, frame, folder);
}
