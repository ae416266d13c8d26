// Members' lives in a club, made only through the program's own roads: they join with a department and its dues key,
// are charged by the debit-position run, collected by a bank file or invoiced and dunned, pay part in cash, move to
// another payer and leave. On each state every road that deletes or takes back is taken as the volunteer takes it:
// it succeeds with the rows it names, or refuses with its true reason and leaves everything as it was. The balances
// the addresses carry equal the journal after every road.

#include "MemberLifeFixture.h"
#include "OpenAmountsCheck.h"

#include "backup/BackupClub.h"
#include "backup/bapiDatensicherungGrid.h"
#include "backup/conDASI.h"
#include "controls/basisTextbox.h"
#include "dasi/clsDASIApplication.h"

#include <QAction>
#include <QMenu>

namespace {

class MemberLife : public MemberLifeFixture
{
protected:
    void SetUp() override
    {
        MemberLifeFixture::SetUp();
        anna = member(QStringLiteral("Anna"), QStringLiteral("Albrecht"));
        bea = member(QStringLiteral("Bea"), QStringLiteral("Berger"), 0, QStringLiteral("RE"));
        carl = member(QStringLiteral("Carl"), QStringLiteral("Conrad"));
        dora = member(QStringLiteral("Dora"), QStringLiteral("Dietz"), 0, QStringLiteral("RE"));
        emil = member(QStringLiteral("Emil"), QStringLiteral("Ernst"));
    }

    // Every address's rows, as the address and its child tables hold them.
    std::string everyonesRows()
    {
        std::string rows;
        for (const qint32 adrInr : {anna, bea, carl, dora, emil})
            rows += std::to_string(adrInr) + ": " + rowsNaming(adrInr) + '\n';
        return rows;
    }

    qint32 anna = 0, bea = 0, carl = 0, dora = 0, emil = 0;
};

TEST_F(MemberLife, ARunIsTakenBackBeforeAnythingBuildsOnItAndRefusedAfterwards)
{
    on(2026, 1, 15);
    ASSERT_NO_FATAL_FAILURE(debitRun());
    ASSERT_EQ(journalOf(anna), "120.0|0.0|0|0|0|Beitrag 2026");
    said();
    undoDebitRun();
    EXPECT_EQ(said(), "Möchten Sie die zuletzt ausgeführte Sollstellung wirklich rückgängig machen? | Die Sollstellung "
                      "wurde erfolgreich rückgängig gemacht.");
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL UNION ALL SELECT COUNT(*) FROM SOLLSTELLUNGEN")),
              "0\n0");
    EXPECT_EQ(openamounts::disagreeing(databasePath), QStringList());

    ASSERT_NO_FATAL_FAILURE(debitRun());
    on(2026, 1, 20);
    answers = {platform::vbYes};
    click(collectionList(), "cmdNeu");
    // The collection holds the debit; the bank file has not collected it yet.
    ASSERT_EQ(journalOf(anna), "120.0|0.0|0|0|1|Beitrag 2026");
    said();
    undoCollection();
    EXPECT_EQ(said(), "Möchten Sie die zuletzt ausgeführte Lastschrift wirklich rückgängig machen? | Die Lastschrift "
                      "wurde erfolgreich rückgängig gemacht.");
    EXPECT_EQ(journalOf(anna), "120.0|0.0|0|0|0|Beitrag 2026");
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE UNION ALL SELECT COUNT(*) FROM "
                                    "BEITRAGSEINZUEGE_LOG")),
              "0\n0");
    EXPECT_EQ(openamounts::disagreeing(databasePath), QStringList());

    // Once a bank file collected the debits, neither run can be taken back: refused before anything is asked.
    ASSERT_NO_FATAL_FAILURE(collectionWithBankFile());
    said();
    const QString before = dump();
    undoCollection();
    EXPECT_EQ(said(), "Diese Lastschrift kann nicht mehr rückgängig gemacht werden.");
    undoDebitRun();
    EXPECT_EQ(said(), "Diese Sollstellung kann nicht rückgängig gemacht werden, da es entweder nicht die letzte "
                      "Sollstellung ist oder aber bereits ein Beitragseinzug für diese Sollstellung erfolgte.");
    EXPECT_EQ(dump(), before);
}

TEST_F(MemberLife, AnInvoicedDunnedAndPartlyPaidMemberGoesWithHerInvoiceOrHerInvoiceAlone)
{
    on(2026, 1, 15);
    ASSERT_NO_FATAL_FAILURE(debitRun());
    on(2026, 1, 20);
    ASSERT_NO_FATAL_FAILURE(collectionWithBankFile());
    on(2026, 2, 1);
    ASSERT_NO_FATAL_FAILURE(invoiceRun());
    on(2026, 3, 1);
    ASSERT_NO_FATAL_FAILURE(dunningRun());
    on(2026, 3, 10);
    ASSERT_NO_FATAL_FAILURE(payInCash(bea, QStringLiteral("50,00")));
    // Bea and Dora pay by invoice: invoiced, dunned at level 1 with its fee; Bea paid 50,00 of her 120,00.
    ASSERT_EQ(stored(QStringLiteral("SELECT ADR_INR, MAHNSTUFE, KZBEZAHLT FROM RECHNUNGEN ORDER BY ADR_INR")),
              QStringLiteral("%1|1|0\n%2|1|0").arg(bea).arg(dora).toStdString());
    ASSERT_EQ(journalOf(bea), "120.0|0.0|0|1|0|Beitrag 2026\n2.5|0.0|0|0|-1|Mahnung #1 vom 01.03.2026\n"
                              "0.0|50.0|0|0|0|Barzahlung");
    ASSERT_EQ(openamounts::disagreeing(databasePath), QStringList());
    said();

    // A booking of the account is never deleted: it is balanced by a counter-booking.
    const QString before = dump();
    deleteABooking(bea);
    EXPECT_EQ(said(), "Buchungen dürfen nicht gelöscht werden. Bitte gleichen Sie es mit einer passenden Gegenbuchung "
                      "aus.");
    EXPECT_EQ(dump(), before);

    // Bea's invoice goes with its notice and the fee's booking; her debit is open again, her payment stays.
    deleteTheInvoice(bea);
    EXPECT_EQ(said(), "Möchten Sie die markierte Rechnung wirklich löschen? Eventuelle Zahlungseingänge zu dieser "
                      "Rechnung werden mit entfernt.");
    EXPECT_EQ(stored(QStringLiteral("SELECT ADR_INR FROM RECHNUNGEN")), std::to_string(dora));
    EXPECT_EQ(journalOf(bea), "120.0|0.0|0|0|0|Beitrag 2026\n0.0|50.0|0|0|0|Barzahlung");
    EXPECT_EQ(stored(QStringLiteral("SELECT OFFEN FROM ADRESSEN WHERE ADR_INR = %1").arg(bea)), "70.0");
    EXPECT_EQ(openamounts::disagreeing(databasePath), QStringList());

    // Each goes with her account; Dora with her invoice, its position and notice.
    const std::string othersBefore = rowsNaming(anna) + rowsNaming(carl) + rowsNaming(emil);
    deleteFromTheRecord(bea);
    EXPECT_EQ(said(), "Adreß-/Mitglieds- und Zahlerdaten löschen?");
    deleteFromTheList(dora);
    EXPECT_EQ(said(), "Adreß-/Mitglieds- und Zahlerdaten löschen?");
    EXPECT_EQ(rowsNaming(bea), "");
    EXPECT_EQ(rowsNaming(dora), "");
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM RECHNUNGEN UNION ALL SELECT COUNT(*) FROM RECHNUNGEN_POS "
                                    "UNION ALL SELECT COUNT(*) FROM RECHNUNGEN_MAHNUNGEN")),
              "0\n0\n0");
    EXPECT_EQ(rowsNaming(anna) + rowsNaming(carl) + rowsNaming(emil), othersBefore);
    EXPECT_EQ(openamounts::disagreeing(databasePath), QStringList());
}

TEST_F(MemberLife, AMemberMovedToAnotherPayerAndThoseWhoLeftAreDeletedAndThePayerIsKept)
{
    on(2026, 1, 15);
    ASSERT_NO_FATAL_FAILURE(debitRun());
    on(2026, 1, 20);
    ASSERT_NO_FATAL_FAILURE(collectionWithBankFile());
    on(2026, 2, 1);
    ASSERT_NO_FATAL_FAILURE(save(carl, [this](clsADRESSENItem &carlsRow) { carlsRow.setZAHL_ADINR(anna); }));
    // Emil leaves at the end of June, Dora at the end of October.
    for (const auto &[leaver, month] : {std::pair{emil, 6}, std::pair{dora, 10}}) {
        const QDateTime end = conv::dateTime(QDate(2026, month, 1).addMonths(1).addDays(-1));
        on(2026, month, 1);
        ASSERT_NO_FATAL_FAILURE(save(leaver, [&end](clsADRESSENItem &row) {
            for (const pattern::ItemPtr &membership : row.Abteilungen(-1, -1)->items())
                membership->letByName(QStringLiteral("AUSTRITT"), end);
        }));
    }
    on(2026, 12, 13);
    said();

    // Anna pays for Carl now: she stays.
    const std::string annasRows = rowsNaming(anna);
    deleteFromTheList(anna);
    EXPECT_EQ(said(), "Adreß-/Mitglieds- und Zahlerdaten löschen? | Dieses Mitglied kann nicht gelöscht werden, da es "
                      "als Zahler für andere Mitglieder eingetragen ist.");
    EXPECT_EQ(rowsNaming(anna), annasRows);

    // Carl goes with the account he kept from before his move; the line of the bank file that collected him stays
    // the file's record.
    deleteFromTheRecord(carl);
    EXPECT_EQ(said(), "Adreß-/Mitglieds- und Zahlerdaten löschen?");
    EXPECT_EQ(rowsNaming(carl), "BEITRAGSEINZUEGE_LOG:1");
    EXPECT_EQ(openamounts::disagreeing(databasePath), QStringList());

    // Those who left by the end of July go into the archive of former members, with all their rows; those who left
    // by the end of the year are deleted with their accounts.
    const std::string emilsRows = rowsNaming(emil);
    removeLeavers(QStringLiteral("31.07.2026"), true);
    EXPECT_EQ(said(), "Achtung! Sie führen eine LÖSCHABFRAGE aus. Sind Sie sicher, dass Sie fortfahren möchten? | Es "
                      "wurden 1 Mitglieder ins Ehemaligen-Archiv verlagert.");
    EXPECT_EQ(stored(QStringLiteral("SELECT CAST(ADR_INR AS INTEGER) FROM ADRESSEN WHERE KZEHEMALIG <> 0")),
              std::to_string(emil));
    EXPECT_EQ(rowsNaming(emil), emilsRows);
    // Dora still owes her dues, invoiced to her: only a member whose account is settled is deleted.
    const std::string dorasRows = rowsNaming(dora);
    removeLeavers(QStringLiteral("31.12.2026"), false);
    EXPECT_EQ(said(), "Achtung! Sie führen eine LÖSCHABFRAGE aus. Sind Sie sicher, dass Sie fortfahren möchten? | Es "
                      "wurden 0 Mitglieder gelöscht.");
    EXPECT_EQ(rowsNaming(dora), dorasRows);
    ASSERT_NO_FATAL_FAILURE(payInCash(dora, QStringLiteral("120,00")));
    said();
    removeLeavers(QStringLiteral("31.12.2026"), false);
    EXPECT_EQ(said(), "Achtung! Sie führen eine LÖSCHABFRAGE aus. Sind Sie sicher, dass Sie fortfahren möchten? | Es "
                      "wurden 1 Mitglieder gelöscht.");
    EXPECT_EQ(rowsNaming(dora), "");
    EXPECT_EQ(rowsNaming(emil), emilsRows);
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")), "3");
    EXPECT_EQ(openamounts::disagreeing(databasePath), QStringList());
}

TEST_F(MemberLife, ARestoreOfTheBackupMadeBeforePutsTheClubBackAndItsRoadsWorkOnIt)
{
    on(2026, 1, 15);
    ASSERT_NO_FATAL_FAILURE(debitRun());
    // "Datensicherung" › "Neu" before the collection.
    const QString backupFolder = folder.filePath(QStringLiteral("DASI/MV"));
    ASSERT_TRUE(QDir().mkpath(backupFolder));
    clsDASIApplication backups;
    backups.setErrors(&errors);
    backups.setLOGIN(QStringLiteral("admin"));
    backups.setPfadVEREIN(folder.path() + QLatin1Char('/'));
    ASSERT_TRUE(backups.Initialize(databasePath, QStringLiteral("admin"))) << errorText();
    backupscreens::conDASI view;
    view.setParentObj({application.get(), &backups, backupFolder, QStringLiteral("admin")});
    windowScript = [](QDialog &dialog) {
        dialog.findChild<basisTextbox *>(QStringLiteral("txtNAME"))->setText(QStringLiteral("Vor dem Beitragseinzug"));
        click(dialog, "cmdStarten");
    };
    said();
    click(*view.Lists(), "cmdBackupNeu");
    windowScript = nullptr;
    EXPECT_EQ(said(), "Daten wurden gesichert.");
    const QString charged = dump();

    on(2026, 1, 20);
    ASSERT_NO_FATAL_FAILURE(collectionWithBankFile());
    deleteFromTheList(anna);
    ASSERT_EQ(rowsNaming(anna), "BEITRAGSEINZUEGE_LOG:1");
    said();

    // "Rücksichern" of the backup: the club holds what it held before the collection.
    view.Lists()->GridBackup()->setRow(1);
    windowScript = [](QDialog &dialog) { click(dialog, "cmdStarten"); };
    answers = {platform::vbYes};
    view.Lists()->PopUp()->findChild<QAction *>(QStringLiteral("mnuPopUpRuecksichern"))->trigger();
    windowScript = nullptr;
    EXPECT_EQ(said(),
              "Möchten Sie diese Datensicherung wieder rücksichern? | Daten wurden erfolgreich zurückgesichert.");
    EXPECT_EQ(dump(), charged);
    // As the frame does after a restore: every window closes and the club's objects are read anew.
    closeRunLists();
    application->Reload(false, true);

    // On the club put back, the debit-position run may be taken back again, and Anna goes with her debit.
    deleteFromTheRecord(anna);
    EXPECT_EQ(said(), "Adreß-/Mitglieds- und Zahlerdaten löschen?");
    EXPECT_EQ(rowsNaming(anna), "");
    undoDebitRun();
    EXPECT_EQ(said(), "Möchten Sie die zuletzt ausgeführte Sollstellung wirklich rückgängig machen? | Die Sollstellung "
                      "wurde erfolgreich rückgängig gemacht.");
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL")), "0");
    EXPECT_EQ(openamounts::disagreeing(databasePath), QStringList());
}

} // namespace
