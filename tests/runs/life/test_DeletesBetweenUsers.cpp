// Two volunteers of one club, each with a program of their own, on a club made only through the program's own runs
// (debit-position runs, collections and their bank files, invoice and dunning runs, payments). Every delete of a row
// that money points at is taken alone, while the other program has a row of it open in a window, and while the other
// program stores a row into it: the delete carries the money along or is refused with its true reason, and every
// save stores all it says or nothing and says which. After each the club is sound: the open amounts equal the
// journal, no dues stand for a member who is gone, the lines of a collection add up to its bank file, no receipt
// number is given twice in a year, and no row is left that belongs to nothing.

#include "MemberLetter.h"
#include "TwoVolunteersFixture.h"

namespace {

class DeletesBetweenUsers : public TwoVolunteers
{
};

// Anna, Bea and Carl pay for themselves; each has a letter of her own, and Anna with Emil a serial letter. Anna is
// deleted alone, Bea while the other program has a payment typed on her account sheet, Carl after the other program
// stored one there since his record was read: each goes with her account and her letters, the other program's
// payment on Bea is refused and said so, and the serial letter stays for Emil alone.
TEST_F(DeletesBetweenUsers, AMemberGoesWithHerAccountAndLettersWhateverTheOtherProgramHoldsOrStores)
{
    const qint32 anna = member(QStringLiteral("Anna"), QStringLiteral("Albrecht"));
    const qint32 bea = member(QStringLiteral("Bea"), QStringLiteral("Berger"));
    const qint32 carl = member(QStringLiteral("Carl"), QStringLiteral("Conrad"));
    const qint32 emil = member(QStringLiteral("Emil"), QStringLiteral("Ernst"));
    on(2026, 1, 15);
    ASSERT_NO_FATAL_FAILURE(debitRun());
    for (const qint32 adrInr : {anna, bea, carl})
        ASSERT_TRUE(savedLetterTo(*application, adrInr, QByteArrayLiteral("{\\rtf1 Beitrag}"))) << errorText();
    ASSERT_TRUE(savedLetterTo(*application, {anna, emil}, QByteArrayLiteral("{\\rtf1 Einladung}"))) << errorText();
    ASSERT_EQ(lettersOf(anna), "2|2|2");
    on(2026, 2, 1);
    said();

    const struct
    {
        const char *situation;
        qint32 adrInr;
        std::function<void()> meanwhile;           // while her record shows her, before "Löschen"
        std::function<std::string()> otherProgram; // what the other program was shown afterwards
    } cases[] = {
        {"alone", anna, {}, [] { return std::string(); }},
        {"the other program has a payment on her account typed", bea,
         [&] { otherHoldsOpen(QStringLiteral("barzahlung-offen %1 20,00").arg(bea)); }, [&] { return otherSaves(); }},
        {"the other program stored a payment on her account", carl,
         [&] { EXPECT_EQ(otherDoes(QStringLiteral("barzahlung %1 30,00").arg(carl)), ""); },
         [] { return std::string(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.situation);
        deleteFromTheRecord(c.adrInr, c.meanwhile);
        EXPECT_EQ(said(), deleteQuestion);
        const std::string shownThere = c.otherProgram();
        EXPECT_EQ(shownThere, c.adrInr == bea ? memberGoneNotice : std::string());
        EXPECT_EQ(rowsNaming(c.adrInr), "");
        EXPECT_EQ(lettersOf(c.adrInr), "0|0|0");
        expectSoundClub(c.situation);
    }
    // The serial letter stays Emil's, with his merge row alone.
    EXPECT_EQ(lettersOf(emil), "1|1|1");
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE WHERE ART = 1")), "1");
}

// The Fischers: Frank pays for Clara, Dirk and Gina. A payer is deleted only when he pays for nobody and no dues of
// others stand open on his account, a member paid for only when her dues on her payer's account are settled; the
// bank file of a collection that collects them settles them. Maria pays for herself.
TEST_F(DeletesBetweenUsers, PayersAndTheMembersTheyPayForGoOnlyWhenNoDuesAreLeftToNobody)
{
    const qint32 frank = member(QStringLiteral("Frank"), QStringLiteral("Fischer"));
    const qint32 clara = member(QStringLiteral("Clara"), QStringLiteral("Fischer"), frank);
    const qint32 dirk = member(QStringLiteral("Dirk"), QStringLiteral("Fischer"), frank);
    const qint32 gina = member(QStringLiteral("Gina"), QStringLiteral("Fischer"), frank);
    const qint32 maria = member(QStringLiteral("Maria"), QStringLiteral("Fischer"));
    on(2027, 1, 15);
    ASSERT_NO_FATAL_FAILURE(debitRun());
    on(2027, 1, 20);
    answers = {platform::vbYes};
    click(collectionList(), "cmdNeu");
    said();

    // Between the collection and its bank file Clara's dues stand on Frank's account, collected by that file.
    deleteFromTheList(clara);
    EXPECT_EQ(said(), deleteQuestion + " | Dieses Mitglied kann nicht gelöscht werden, da seine Beiträge auf dem Konto "
                                       "eines anderen Zahlers noch nicht ausgeglichen sind (Frank Fischer: 120,00 €). "
                                       "Sie werden mit der Bankdatei des Beitragseinzugs vom 20.01.2027 eingezogen; "
                                       "bitte löschen Sie das Mitglied erst danach.");
    EXPECT_NE(rowsNaming(clara), "");
    // The other program writes the bank file: now she goes, and the collection's lines stay its file's record.
    EXPECT_EQ(otherDoes(QStringLiteral("dtaus")), bankFileQuestion);
    deleteFromTheRecord(clara);
    EXPECT_EQ(said(), deleteQuestion);
    EXPECT_EQ(rowsNaming(clara), "");
    EXPECT_EQ(
        stored(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE_LOG WHERE ADRINR_ZAHLUNGFUER = %1").arg(clara)),
        "1");
    expectSoundClub("Clara after the bank file");

    // Frank pays for Dirk and Gina.
    deleteFromTheList(frank);
    EXPECT_EQ(said(), deleteQuestion + " | Dieses Mitglied kann nicht gelöscht werden, da es als Zahler für andere "
                                       "Mitglieder eingetragen ist.");

    // 2028: Dirk pays for himself and Gina's mother for her since the run; their dues of 2028 stand on Frank's
    // account. Frank's delete would take them from nobody, Gina's would leave them on him.
    on(2028, 1, 15);
    ASSERT_NO_FATAL_FAILURE(debitRun());
    said();
    on(2028, 2, 1);
    EXPECT_EQ(otherDoes(QStringLiteral("zahler %1 %1").arg(dirk)), "");
    EXPECT_EQ(otherDoes(QStringLiteral("zahler %1 %2").arg(gina).arg(maria)), "");
    const std::string franksRows = rowsNaming(frank);
    deleteFromTheRecord(frank);
    EXPECT_EQ(said(), deleteQuestion + " | Dieses Mitglied kann nicht gelöscht werden, da die Beiträge anderer "
                                       "Mitglieder auf seinem Konto noch nicht ausgeglichen sind (Dirk Fischer: "
                                       "120,00 €; Gina Fischer: 120,00 €). Bitte gleichen Sie sie zuerst mit einer "
                                       "passenden Gegenbuchung aus.");
    EXPECT_EQ(rowsNaming(frank), franksRows);
    deleteFromTheRecord(gina);
    EXPECT_EQ(said(), deleteQuestion + " | Dieses Mitglied kann nicht gelöscht werden, da seine Beiträge auf dem Konto "
                                       "eines anderen Zahlers noch nicht ausgeglichen sind (Frank Fischer: 120,00 €). "
                                       "Bitte gleichen Sie sie zuerst mit einer passenden Gegenbuchung aus.");
    // While his record shows him, the other program makes him Gina's payer again: still refused, now as her payer.
    deleteFromTheRecord(frank, [&] { EXPECT_EQ(otherDoes(QStringLiteral("zahler %1 %2").arg(gina).arg(frank)), ""); });
    EXPECT_EQ(said(), deleteQuestion + " | Dieses Mitglied kann nicht gelöscht werden, da es als Zahler für andere "
                                       "Mitglieder eingetragen ist.");
    EXPECT_EQ(rowsNaming(frank), franksRows);
    expectSoundClub("the refusals");

    // The next collection takes the open dues from Frank; its bank file settles them, and Dirk and Gina may go.
    on(2028, 2, 20);
    closeRunLists();
    ASSERT_NO_FATAL_FAILURE(collectionWithBankFile());
    said();
    for (const qint32 adrInr : {dirk, gina}) {
        deleteFromTheRecord(adrInr);
        EXPECT_EQ(said(), deleteQuestion);
        EXPECT_EQ(rowsNaming(adrInr), "");
    }
    deleteFromTheRecord(frank);
    EXPECT_EQ(said(), deleteQuestion);
    // The lines of the collections as their bank files hold them stay.
    EXPECT_EQ(rowsNaming(frank), "BEITRAGSEINZUEGE_LOG:7");
    expectSoundClub("the family gone");
}

// Bea, Dora and Emma are invoiced and dunned (120,00 and a fee of 2,50). Bea's invoice is deleted alone; Dora's by the
// other program while a payment of hers is typed in this one; Emma's after the other program stored a payment on it.
// Each goes with its dunning: its fee, its lines in the dunning run, the member's dunning level; the run goes with
// its last invoice, and nothing is stored of the payment whose invoice went.
TEST_F(DeletesBetweenUsers, AnInvoiceGoesWithItsDunningAndAPaymentOnItStoresAllOrNothing)
{
    const qint32 bea = member(QStringLiteral("Bea"), QStringLiteral("Berger"), 0, QStringLiteral("RE"));
    const qint32 dora = member(QStringLiteral("Dora"), QStringLiteral("Dietz"), 0, QStringLiteral("RE"));
    const qint32 emma = member(QStringLiteral("Emma"), QStringLiteral("Engel"), 0, QStringLiteral("RE"));
    on(2026, 1, 15);
    ASSERT_NO_FATAL_FAILURE(debitRun());
    on(2026, 2, 1);
    ASSERT_NO_FATAL_FAILURE(invoiceRun());
    on(2026, 3, 1);
    ASSERT_NO_FATAL_FAILURE(dunningRun());
    ASSERT_EQ(journalOf(dora), "120.0|0.0|0|1|0|Beitrag 2026\n2.5|0.0|0|0|-1|Mahnung #1 vom 01.03.2026");
    ASSERT_EQ(stored(QStringLiteral("SELECT MAHNSTUFE FROM ADRESSEN WHERE ADR_INR = %1").arg(bea)), "1");
    on(2026, 3, 10);
    said();
    const std::string deleteInvoice = "Möchten Sie die markierte Rechnung wirklich löschen? Eventuelle "
                                      "Zahlungseingänge zu dieser Rechnung werden mit entfernt.";

    // Alone.
    deleteTheInvoice(bea);
    EXPECT_EQ(said(), deleteInvoice);
    EXPECT_EQ(journalOf(bea), "120.0|0.0|0|0|0|Beitrag 2026");
    EXPECT_EQ(stored(QStringLiteral("SELECT IFNULL(MAHNSTUFE, 0) || '|' || IFNULL(LZT_MAHN, 'keine') FROM ADRESSEN "
                                    "WHERE ADR_INR = %1")
                         .arg(bea)),
              "0|keine");
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE_LOG WHERE ADRINR = %1").arg(bea)), "0");
    expectSoundClub("alone");

    // The other program deletes Dora's invoice while her payment of 122,50 is typed here.
    QString prefilled;
    payTheInvoice(dora, QString(), [&](QDialog &form) {
        prefilled = form.findChild<basisTextbox *>(QStringLiteral("txtHABEN"))->Text();
        EXPECT_EQ(otherDoes(QStringLiteral("rechnung-löschen %1").arg(dora)), deleteInvoice);
    });
    EXPECT_EQ(prefilled, QStringLiteral("122,50"));
    EXPECT_EQ(said(), "Die Rechnung wurde mittlerweile von einem anderen Benutzer gelöscht.");
    EXPECT_EQ(journalOf(dora), "120.0|0.0|0|0|0|Beitrag 2026");
    expectSoundClub("the other program deleted the invoice of a payment typed");

    // The other program pays 50,00 on Emma's invoice after it was listed here: the invoice changed, and its delete
    // is refused with that reason; listed anew, it goes with the payment, as its question says.
    deleteTheInvoice(emma, [&] {
        EXPECT_EQ(otherDoes(QStringLiteral("zahlungseingang %1 50,00").arg(emma)), "");
        EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM RECHNUNGEN_ZAHLUNGEN")), "1");
    });
    EXPECT_EQ(said(), deleteInvoice + " | Die Daten wurden mittlerweile von einem anderen Benutzer geändert. Die "
                                      "Änderungen wurden nicht gespeichert. Bitte laden Sie die Daten neu.");
    EXPECT_EQ(journalOf(emma), "120.0|0.0|0|1|0|Beitrag 2026\n2.5|0.0|0|0|-1|Mahnung #1 vom 01.03.2026\n0.0|50.0|0|0|0|"
                               "Zahlungseingang 10.03.2026");
    expectSoundClub("a payment stored since the invoice was listed");
    deleteTheInvoice(emma);
    EXPECT_EQ(said(), deleteInvoice);
    EXPECT_EQ(journalOf(emma), "120.0|0.0|0|0|0|Beitrag 2026");
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM RECHNUNGEN UNION ALL SELECT COUNT(*) FROM BEITRAGSEINZUEGE "
                                    "WHERE ART = 3")),
              "0\n0");
    expectSoundClub("the other program stored a payment");
}

// The latest debit-position run is taken back alone; taken back by the other program while this one's list shows
// it, it is said to be gone and the list is read anew; once the other program's collection used it, it is refused.
// A run started here after the other program charged the same dues charges nothing and is not kept, so that the other
// program's run can still be taken back.
TEST_F(DeletesBetweenUsers, ADebitRunIsTakenBackOnceAndARunThatChargesNothingIsNotKept)
{
    const qint32 anna = member(QStringLiteral("Anna"), QStringLiteral("Albrecht"));
    member(QStringLiteral("Bea"), QStringLiteral("Berger"));
    on(2026, 1, 15);
    ASSERT_NO_FATAL_FAILURE(debitRun());
    said();
    const std::string undoQuestion = "Möchten Sie die zuletzt ausgeführte Sollstellung wirklich rückgängig machen?";
    const std::string undone = "Die Sollstellung wurde erfolgreich rückgängig gemacht.";

    // Alone.
    undoDebitRun();
    EXPECT_EQ(said(), undoQuestion + " | " + undone);
    expectSoundClub("alone");

    // Taken back by the other program while the list here shows it.
    ASSERT_NO_FATAL_FAILURE(debitRun());
    said();
    ASSERT_EQ(debitRunList().list()->Grid()->RowCount(), 1);
    EXPECT_EQ(otherDoes(QStringLiteral("sollstellung-rückgängig")), undoQuestion + " | " + undone);
    undoDebitRun();
    EXPECT_EQ(said(), undoQuestion + " | Diese Sollstellung wurde mittlerweile von einem anderen Benutzer rückgängig "
                                     "gemacht.");
    EXPECT_EQ(debitRunList().list()->Grid()->RowCount(), 0);
    expectSoundClub("taken back by the other program");

    // "Neue Sollstellung" here while the other program charges the year: this run charges nothing and is not kept.
    beforeStarting = [&] { EXPECT_EQ(otherDoes(QStringLiteral("sollstellung")), debitRunQuestion); };
    answers = {platform::vbYes};
    click(debitRunList(), "cmdNeueSollstellung");
    beforeStarting = nullptr;
    EXPECT_EQ(said(), "Achtung! Sie belasten nun Mitgliederkonten. Sind Sie sicher, dass Sie fortfahren möchten? | Die "
                      "Sollstellung hat keinem Mitglied einen Beitrag belastet und wurde deshalb nicht gespeichert.");
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*), IFNULL(MAX(KZGESPERRT), 0) <> 0 FROM SOLLSTELLUNGEN")), "1|0");
    EXPECT_EQ(debitRunList().list()->Grid()->RowCount(), 0);
    expectSoundClub("a run that charged nothing");

    // The other program's collection uses its run: the run, listed here anew, is refused with its true reason, before
    // anything is asked.
    EXPECT_EQ(otherDoes(QStringLiteral("lastschrift")), collectionQuestion);
    closeRunLists();
    application->Reload();
    undoDebitRun();
    EXPECT_EQ(said(), "Diese Sollstellung kann nicht rückgängig gemacht werden, da es entweder nicht die letzte "
                      "Sollstellung ist oder aber bereits ein Beitragseinzug für diese Sollstellung erfolgte.");
    EXPECT_EQ(journalOf(anna), "120.0|0.0|0|0|1|Beitrag 2026");
    expectSoundClub("used by the other program's collection");
}

// A collection is taken back alone before its bank file; once the other program wrote its bank file while the list
// here showed it, it is refused; taken back by the other program first, it is said to be gone. The bank file's
// record stays whole whoever is deleted afterwards.
TEST_F(DeletesBetweenUsers, ACollectionIsTakenBackOnlyBeforeItsBankFileAndItsRecordStaysItsFile)
{
    const qint32 anna = member(QStringLiteral("Anna"), QStringLiteral("Albrecht"));
    const qint32 bea = member(QStringLiteral("Bea"), QStringLiteral("Berger"));
    on(2026, 1, 15);
    ASSERT_NO_FATAL_FAILURE(debitRun());
    on(2026, 1, 20);
    said();
    const std::string undoQuestion = "Möchten Sie die zuletzt ausgeführte Lastschrift wirklich rückgängig machen?";
    const auto collect = [&] {
        answers = {platform::vbYes};
        click(collectionList(), "cmdNeu");
        said();
    };

    // Alone.
    collect();
    undoCollection();
    EXPECT_EQ(said(), undoQuestion + " | Die Lastschrift wurde erfolgreich rückgängig gemacht.");
    expectSoundClub("alone");

    // Taken back by the other program first.
    collect();
    EXPECT_EQ(otherDoes(QStringLiteral("lastschrift-rückgängig")),
              undoQuestion + " | Die Lastschrift wurde erfolgreich rückgängig gemacht.");
    undoCollection();
    EXPECT_EQ(said(), undoQuestion + " | Diese Lastschrift wurde mittlerweile von einem anderen Benutzer rückgängig "
                                     "gemacht.");
    expectSoundClub("taken back by the other program");

    // Its bank file written by the other program while the list here shows it.
    closeRunLists();
    collect();
    EXPECT_EQ(otherDoes(QStringLiteral("dtaus")), bankFileQuestion);
    undoCollection();
    EXPECT_EQ(said(), undoQuestion + " | Diese Lastschrift kann nicht mehr rückgängig gemacht werden.");
    expectSoundClub("its bank file written by the other program");

    // Who was collected goes with her account; the collection's lines stay its bank file's record.
    for (const qint32 adrInr : {anna, bea}) {
        deleteFromTheList(adrInr);
        EXPECT_EQ(said(), deleteQuestion);
        EXPECT_EQ(rowsNaming(adrInr), "BEITRAGSEINZUEGE_LOG:1");
    }
    expectSoundClub("the collected deleted");
}

// Anna's donation of 50,00 gets receipt number 1 of 2026; she is deleted with it. The next receipts of the year,
// here and in the other program, get 2 and 3: a number is never given twice in a year, whatever was deleted.
TEST_F(DeletesBetweenUsers, AReceiptNumberIsNeverGivenAgainAfterItsDonorIsDeleted)
{
    const qint32 anna = member(QStringLiteral("Anna"), QStringLiteral("Albrecht"));
    const qint32 bea = member(QStringLiteral("Bea"), QStringLiteral("Berger"));
    const qint32 carl = member(QStringLiteral("Carl"), QStringLiteral("Conrad"));
    on(2026, 5, 2);
    for (const auto &[donor, amount] :
         {std::pair{anna, QStringLiteral("50,00")}, std::pair{bea, QStringLiteral("20,00")},
          std::pair{carl, QStringLiteral("30,00")}})
        ASSERT_NO_FATAL_FAILURE(donate(donor, amount));
    ASSERT_EQ(receiptFor(anna), 1);
    said();
    deleteFromTheRecord(anna);
    EXPECT_EQ(said(), deleteQuestion);
    EXPECT_EQ(rowsNaming(anna), "");
    EXPECT_EQ(receiptFor(bea), 2);
    // The other program prints Carl's receipt after Bea's record was read here; she goes with hers.
    deleteFromTheRecord(bea, [&] { EXPECT_EQ(otherDoes(QStringLiteral("spendenbescheinigung %1").arg(carl)), "3"); });
    EXPECT_EQ(said(), deleteQuestion);
    expectSoundClub("donors deleted");
}

// A department without members is deleted; one the other program's member record still offers in "Hinzufügen" is
// deleted here, and the membership chosen there afterwards is refused with its reason and stored nowhere; one in which
// the other program stored a membership since the catalogue was read here is refused.
TEST_F(DeletesBetweenUsers, ADepartmentGoesOnlyWithoutMembershipsAndNoneIsStoredInOneThatWent)
{
    const qint32 anna = member(QStringLiteral("Anna"), QStringLiteral("Albrecht"));
    const qint32 bea = member(QStringLiteral("Bea"), QStringLiteral("Berger"));
    for (const auto &[nr, name] : {std::pair{2, QStringLiteral("Tennis")}, std::pair{3, QStringLiteral("Turnen")},
                                   std::pair{4, QStringLiteral("Schwimmen")}})
        ASSERT_NO_FATAL_FAILURE(addDepartment(nr, name));
    said();
    const std::string deleteQuestion = "Möchten Sie diese Abteilung und deren zugehörige Datensätze wirklich löschen?";
    const auto departmentsStored = [this] {
        return stored(QStringLiteral("SELECT group_concat(NR, ',') FROM (SELECT CAST(NR AS INTEGER) AS NR FROM STAMM1 "
                                     "WHERE ART COLLATE BINARY = 'A' "
                                     "ORDER BY NR)"));
    };

    // Alone.
    deleteDepartment(2);
    EXPECT_EQ(said(), deleteQuestion);
    EXPECT_EQ(departmentsStored(), "0,1,3,4");

    // Offered by the other program's record while it is deleted here.
    EXPECT_EQ(otherDoes(QStringLiteral("abteilungen-zeigen %1").arg(anna)), "");
    deleteDepartment(3);
    EXPECT_EQ(said(), deleteQuestion);
    EXPECT_EQ(otherDoes(QStringLiteral("abteilung-wählen 3")),
              "Die Abteilung, zu der diese Mitgliedschaft gehört, wurde mittlerweile von einem anderen Benutzer "
              "gelöscht. Die Änderungen wurden nicht gespeichert.");
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM ABTEILUNGEN WHERE NR_ABTEILUNG = 3")), "0");

    // Stored into by the other program since the catalogue was read here.
    departmentCatalogue();
    EXPECT_EQ(otherDoes(QStringLiteral("abteilungen-zeigen %1").arg(bea)), "");
    EXPECT_EQ(otherDoes(QStringLiteral("abteilung-wählen 4")), "");
    deleteDepartment(4);
    EXPECT_EQ(said(), "Der Stammdatensatz kann nicht gelöscht werden, da er schon zugewiesen ist!");
    EXPECT_EQ(departmentsStored(), "0,1,4");
    expectSoundClub("departments");
}

// Four cash boxes without a link to the accounting. One holding a booking of its day is refused alone, an empty one
// goes; one the other program has a booking typed in goes here, and the booking saved there afterwards is refused with
// its reason and stored nowhere; one in which the other program stored a booking since the list was read here is
// refused and stays listed.
TEST_F(DeletesBetweenUsers, ACashBoxGoesOnlyWithoutBookingsAndNoneIsStoredInOneThatWent)
{
    on(2026, 6, 6);
    for (const auto &[nr, name] : {std::pair{1, QStringLiteral("Vereinsheim")}, std::pair{2, QStringLiteral("Kiosk")},
                                   std::pair{3, QStringLiteral("Sportfest")}, std::pair{4, QStringLiteral("Jugend")}})
        ASSERT_NO_FATAL_FAILURE(newCashBox(nr, name));
    typeCashBooking(1);
    ASSERT_EQ(said(), "");
    const std::string deleteQuestion = "Sind Sie sicher, dass Sie die aktuelle Kasse löschen möchten?";
    const std::string keptNotice = deleteQuestion + " | Die Kasse enthält noch 1 Buchung(en), die nicht in die "
                                                    "Finanzbuchhaltung übertragen wurden, und kann nicht gelöscht "
                                                    "werden.";
    const auto stays = [this](qint32 nr) {
        return stored(QStringLiteral("SELECT COUNT(*) FROM KASSE_EINSTELLUNGEN WHERE NR = %1").arg(nr)) == "1";
    };

    const struct
    {
        const char *situation;
        qint32 nr;
        std::function<void()> meanwhile;           // while the list shows the box, before "Löschen"
        std::string shown;                         // what "Löschen" showed here
        std::function<std::string()> otherProgram; // what the other program was shown afterwards
        std::string shownThere;
    } cases[] = {
        {"alone, with a booking of its day", 1, {}, keptNotice, [] { return std::string(); }, ""},
        {"alone, empty", 2, {}, deleteQuestion, [] { return std::string(); }, ""},
        {"the other program has a booking typed in it", 3,
         [&] { otherHoldsOpen(QStringLiteral("kassenbuchung-offen 3")); }, deleteQuestion, [&] { return otherSaves(); },
         "Die Kasse, zu der diese Buchung gehört, wurde mittlerweile von einem anderen Benutzer gelöscht. Die "
         "Änderungen wurden nicht gespeichert."},
        {"the other program stored a booking in it", 4,
         [&] { EXPECT_EQ(otherDoes(QStringLiteral("kassenbuchung 4")), ""); }, keptNotice, [] { return std::string(); },
         ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.situation);
        cashBook.reset();
        ASSERT_TRUE(chooseCashBox(c.nr));
        if (c.meanwhile)
            c.meanwhile();
        deleteCashBox(c.nr);
        EXPECT_EQ(said(), c.shown);
        EXPECT_EQ(c.otherProgram(), c.shownThere);
        const bool kept = c.shown == keptNotice;
        EXPECT_EQ(stays(c.nr), kept);
        // The list shows what is stored.
        EXPECT_EQ(chooseCashBox(c.nr), kept);
        expectSoundClub(c.situation);
    }
    EXPECT_EQ(stored(QStringLiteral("SELECT group_concat(K.NR || ':' || B.EINNAHMEN, ',') FROM KASSE_BUCHUNGEN AS B "
                                    "JOIN KASSE_EINSTELLUNGEN AS K ON K.ID = B.ID_KASSE")),
              "1:12.5,4:12.5");
}

} // namespace
