#include "BackupScreens.h"

#include "GalleryShot.h"

#include "backup/conDASI.h"
#include "backup/conDASIIM.h"
#include "backup/fDASIImportDetails.h"
#include "backup/fDatensicherungBackup.h"
#include "backup/fDatensicherungRestore.h"
#include "dasi/clsDASIApplication.h"
#include "dasi/clsDASIBACKUP.h"
#include "dasi/clsDASIIMEX.h"
#include "platform/Clock.h"
#include "shell/clsDatenbank.h"

#include <QString>

namespace {

// A backup and a restore in the sample club's catalogues.
void sampleCatalogues(clsDASIApplication &backups, const QString &folder)
{
    if (backups.Backup()->CountAll() > 0)
        return;
    const auto backup = backups.Backup()->Add(pattern::StatusNew, 0);
    backup->setNAME(QStringLiteral("Jahresabschluss"));
    backup->setTyp(1);
    backup->setBENUTZER(QStringLiteral("admin"));
    backup->setDATUM(platform::now());
    backup->setGRUND(QStringLiteral("Vor dem Beitragslauf"));
    backup->setSPEICHERORT(folder + QStringLiteral("Kalvera_Dasi_31_12_2025_1805\\"));
    const auto restore = backups.Restore()->Add(pattern::StatusNew, 0);
    restore->setNAME(QStringLiteral("Rücksicherung von Jahresabschluss"));
    restore->setTyp(2);
    restore->setBENUTZER(QStringLiteral("admin"));
    restore->setDATUM(platform::now());
    restore->setGRUND(QStringLiteral("Fehlerhafte Massenänderung"));
    restore->setSPEICHERORT(backup->SPEICHERORT());
    backups.Backup()->Apply();
    backups.Restore()->Apply();
}

} // namespace

void saveBackupScreens(clsDatenbank &club, QWidget *frame, const QString &folder)
{
    clsDASIApplication *backups = club.ApplicationDASI();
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
        const std::shared_ptr<clsDASIIMEXItem> run = backupscreens::newImportRun(member);
        run->setNAME(QStringLiteral("Import vom 15.12.2026"));
        backupscreens::fDASIImportDetails dialog(member, frame);
        dialog.setParentObj(run);
        gallery::saveShot(dialog, folder, "datenimport.png");
        backups->DATENIMPORT()->Remove(run->ColIndex());
    }
}
