// Collection runs: the run record and its lists, the execution of direct-debit and invoice runs, their progress, the
// counter-bookings and the undo.

#include "CollectionRunFixture.h"

#include "tavoro/collection/clsRECHNUNGEN.h"
#include "tavoro/collection/clsRECHNUNGEN_POS.h"
#include "tavoro/collection/CollectionBankFile.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"

// Runs direct-debit, invoice and dunning runs against a test database and checks what they leave
// there and in their own lists. A test usually adds addresses, keys and bookings, makes a run with
// newRun, calls Execute and then compares the run's Protokoll and Fehler with the links on the
// bookings. The tables and the error list are shared by all runs of one test, so what an earlier
// run has linked or written decides what a later one finds. Later steps build on an executed run:
// the bank file, the counter-bookings of BelasteKonten, which lock the run, and Undo, which works
// while it is unlocked.
class CollectionRuns : public CollectionRunFixture
{
protected:
    // Anna Müller pays for herself (30 on key 10) and for Ben, whose account holds 20 and a credit of 10 on key 10.
    // Carl has no bank code (two bookings); Dora pays by invoice.
    void addPayers()
    {
        addAddress(1, QStringLiteral("Anna"), QStringLiteral("Müller"));
        // The last argument makes address 1 Ben's payer, so his bookings below carry payer 1 and
        // member 2.
        addAddress(2, QStringLiteral("Ben"), QStringLiteral("Müller"), 1);
        // The empty last argument is the bank code; without it both of Carl's bookings end up in
        // Fehler instead of Protokoll.
        addAddress(3, QStringLiteral("Carl"), QStringLiteral("Adam"), 0, QStringLiteral("LS"), QString());
        addAddress(4, QStringLiteral("Dora"), QStringLiteral("Berg"), 0, QStringLiteral("RE"));
        for (const qint32 adrInr : {1, 2, 3, 4})
            addKeyOf(adrInr, 1, 10);
        // Booking number, payer, member, key, debit, credit. Payer 1 thus has 30 + 20 - 10 = 40
        // open, spread over three bookings.
        addBooking(101, 1, 1, 10, 30, 0);
        addBooking(102, 1, 2, 10, 20, 0);
        addBooking(103, 1, 2, 10, 0, 10, QStringLiteral("Gutschrift"));
        addBooking(104, 3, 3, 10, 15, 0);
        addBooking(105, 3, 3, 10, 15, 0);
        addBooking(106, 4, 4, 10, 30, 0);
    }

    // The payers and Emil, whose invoice holds a position of each department (Dora's one of Fußball only), in an
    // executed invoice run.
    std::shared_ptr<clsBEITRAGSEINZUEGEItem> invoiceRunWithEmil()
    {
        addPayers();
        addAddress(5, QStringLiteral("Emil"), QStringLiteral("Zahn"), 0, QStringLiteral("RE"));
        addKeyOf(5, 1, 10);
        // The second key lies in department 2, so Emil's 30 and 40 become two positions of
        // different departments on one invoice.
        addKeyOf(5, 2, 20);
        addBooking(107, 5, 5, 10, 30, 0);
        addBooking(108, 5, 5, 20, 40, 0);
        const auto run = newRun(clsBEITRAGSEINZUEGEItem::Rechnung);
        // A helper that returns a value cannot use ASSERT macros, so the calling test has to check
        // the error list itself.
        run->Execute(nullptr, false);
        return run;
    }

    qint32 count(const char *table)
    {
        // A table name cannot be bound as a parameter and is put into the statement as it stands;
        // pass literals.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
};

TEST_F(CollectionRuns, ADunningRunNeedsAnAmountAndACutOffAndTheListsHoldOneKindEach)
{
    const auto dunning = newRun(clsBEITRAGSEINZUEGEItem::Mahnlauf);
    // Both fields are made invalid at once, which shows that Validate gathers every message
    // instead of stopping at the first.
    dunning->setMAHNBETRAG(-1);
    dunning->setOPOSDATUM(QDateTime());
    EXPECT_EQ(texts(*dunning->Validate()),
              (QStringList{QStringLiteral("MAHNBETRAG:0:Bitte geben Sie einen gültigen Mahnbetrag ein."),
                           QStringLiteral("OPOSDATUM:0:Bitte geben Sie an, bis welchem Rechnungsdatum gemahnt werden "
                                          "soll.")}));
    const auto debit = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
    // An empty NAMEVEREIN is no obstacle for a direct-debit run, nor are the dunning fields asked
    // of it.
    debit->setNAMEVEREIN(QString());
    EXPECT_TRUE(debit->Validate()->isEmpty());
    debit->Apply(nullptr);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Apply gives the stored run its number; the comparison with the reloaded list below needs it.
    ASSERT_GT(debit->ID(), 0);

    application->Reload();
    const auto facade = application->Beitragseinzug();
    // The dunning run was never applied, so the one stored record is the direct debit, and it must
    // not show up among the invoices.
    EXPECT_EQ(facade->Lastschriften()->CountAll(), 1);
    EXPECT_EQ(facade->Rechnungen()->CountAll(), 0);
    EXPECT_EQ(facade->Lastschriften()->Item(1)->ID(), debit->ID());
    // A run's own ABTEILUNGVon names the department of its criterion.
    facade->Lastschriften()->Item(1)->setSELKRITERIUM1(QStringLiteral("1"));
    EXPECT_EQ(facade->Lastschriften()->Item(1)->ABTEILUNGVon(), QStringLiteral("Fußball"));
}

TEST_F(CollectionRuns, ADirectDebitRunCollectsOpenDebitsLessCreditsAndSkipsPayersWithoutBankData)
{
    addPayers();
    const auto run = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
    run->Execute(nullptr, true);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Payer, member, key, amount and text. The credit is a line of its own with a negative amount,
    // not netted against Ben's 20. Dora appears in neither list because she pays by invoice.
    const QStringList protocol{QStringLiteral("1:1:10:30,00:Beitrag 2026"), QStringLiteral("1:2:10:20,00:Beitrag 2026"),
                               QStringLiteral("1:2:10:-10,00:Guthaben")};
    // One error per booking, not per payer: bookings 104 and 105 give the same text twice.
    const QStringList fehler{QStringLiteral("3:10:4:BLZ ist nicht eingetragen."),
                             QStringLiteral("3:10:4:BLZ ist nicht eingetragen.")};
    // Payers by name: Adam before Müller.
    EXPECT_EQ(linesOf(*run->Protokoll()), protocol);
    EXPECT_EQ(linesOf(*run->Fehler()), fehler);
    // A test run writes nothing.
    EXPECT_EQ(count("BEITRAGSEINZUEGE_LOG"), 0);
    EXPECT_EQ(count("BEITRAGSEINZUEGE"), 0);
    EXPECT_EQ(linksOf(101), QStringLiteral("0/0/0"));

    // The same object runs again, now for real. The lists must equal those of the test run, so
    // Execute has to replace the earlier lines, not append to them.
    run->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(linesOf(*run->Protokoll()), protocol);
    EXPECT_EQ(linesOf(*run->Fehler()), fehler);
    // The first part of the link is the number of the direct-debit run that collected the booking.
    const QString linked = QStringLiteral("%1/0/0").arg(run->ID());
    EXPECT_EQ(linksOf(101), linked);
    EXPECT_EQ(linksOf(102), linked);
    // The credit is not collected; the bookings of the payer without a bank code stay open.
    EXPECT_EQ(linksOf(103), QStringLiteral("0/0/0"));
    EXPECT_EQ(linksOf(104), QStringLiteral("0/0/0"));
    EXPECT_EQ(linksOf(106), QStringLiteral("0/0/0"));

    // A second run finds nothing left to collect of Anna's.
    const auto second = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
    second->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Credit 103 is still open, but with 101 and 102 linked there is no debit left to set it
    // against, so it yields no line.
    EXPECT_TRUE(linesOf(*second->Protokoll()).isEmpty());
    // Carl's two bookings were never linked, so each new run reports them again.
    EXPECT_EQ(linesOf(*second->Fehler()).size(), 2);
}

TEST_F(CollectionRuns, ABookingOfAKeyHeldInTwoDepartmentsIsCollectedOnce)
{
    addAddress(1, QStringLiteral("Anna"), QStringLiteral("Müller"));
    addKeyOf(1, 1, 10);
    // Anna holds key 10 in Tennis as well.
    execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG) VALUES (12, 1, 2)"));
    // Key 10 now belongs to Anna under departments 1 and 2. A plain join of bookings to keys would
    // find booking 101 twice and collect 60 instead of 30.
    execute(
        QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS) VALUES (199, 'B', 1, "
                       "2, 10)"));
    addBooking(101, 1, 1, 10, 30, 0);
    const auto run = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
    run->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(linesOf(*run->Protokoll()), QStringList{QStringLiteral("1:1:10:30,00:Beitrag 2026")});
    // The stored lines are counted as well, since a double could be in the table without showing
    // in the list.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE_LOG")).toInt(), 1);
    EXPECT_EQ(linksOf(101), QStringLiteral("%1/0/0").arg(run->ID()));
}

TEST_F(CollectionRuns, AnEmptySelectionOrAMissingRightCollectsFromNobody)
{
    addPayers();
    const auto run = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
    run->setSELEKTIONSTYP(2);
    FixedSelection nobody{QString()};
    run->Execute(&nobody, false);
    // Selecting nobody is a valid outcome, not an error, and must not be taken for no restriction
    // at all.
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(run->Protokoll()->CountAll(), 0);
    EXPECT_EQ(linksOf(101), QStringLiteral("0/0/0"));

    FixedSelection anna{QStringLiteral("1")};
    run->Execute(&anna, true);
    // Address 1 alone brings three lines, 101, 102 and 103: the selection goes by payer, so Ben's
    // bookings come along. Being a test run, it leaves 101 open for the check further down.
    EXPECT_EQ(run->Protokoll()->CountAll(), 3);

    // With no rights assigned, Execute must refuse with an error before it links or stores
    // anything.
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG"));
    const auto refused = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
    refused->Execute(nullptr, false);
    EXPECT_GT(errors.Count(), 0);
    EXPECT_EQ(linksOf(101), QStringLiteral("0/0/0"));
    // This also covers the first call: although it was no test run, a run that selected nobody
    // left no record.
    EXPECT_EQ(count("BEITRAGSEINZUEGE"), 0);
}

TEST_F(CollectionRuns, AnInvoiceRunWritesOneInvoicePerPayerAndMarksAFullyCreditedOnePaid)
{
    addPayers();
    addAddress(5, QStringLiteral("Emil"), QStringLiteral("Zahn"), 0, QStringLiteral("RE"));
    addKeyOf(5, 1, 10);
    addBooking(107, 5, 5, 10, 30, 0);
    // The credit equals the debit: 30 - 30 = 0, so Emil's invoice has nothing open from the start.
    addBooking(108, 5, 5, 10, 0, 30, QStringLiteral("Gutschrift"));
    const auto run = newRun(clsBEITRAGSEINZUEGEItem::Rechnung);
    run->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(linesOf(*run->Protokoll()),
              (QStringList{QStringLiteral("4:4:10:30,00:Beitrag 2026"), QStringLiteral("5:5:10:30,00:Beitrag 2026"),
                           QStringLiteral("5:5:10:-30,00:Guthaben")}));
    // No bank data are asked of invoice payers.
    EXPECT_TRUE(run->Fehler()->items().empty());
    // An invoice run marks the second part of the link, where a direct debit fills the first.
    EXPECT_EQ(linksOf(106), QStringLiteral("0/1/0"));
    EXPECT_EQ(linksOf(107), QStringLiteral("0/1/0"));

    clsRECHNUNGEN invoices;
    // Sorting by address number fixes the positions used below: Dora (4) comes first, Emil (5)
    // second.
    invoices.OpenCollection(QStringLiteral("SELECT * FROM RECHNUNGEN ORDER BY ADR_INR"), QVariantList{});
    ASSERT_EQ(invoices.CountAll(), 2);
    const auto dora = invoices.Item(1);
    const auto emil = invoices.Item(2);
    EXPECT_EQ(dora->Summe(), money::Amount::fromCents(3000));
    EXPECT_FALSE(dora->KZBEZAHLT());
    // The credit is a position of its own, so the invoice shows 30 and -30 rather than being left
    // out.
    EXPECT_EQ(emil->Positionen()->CountAll(), 2);
    EXPECT_TRUE(emil->SummeOffen().isZero());
    EXPECT_TRUE(emil->KZBEZAHLT());
    // Invoices written by one run share their grouping value.
    EXPECT_EQ(dora->GRUPPIERUNG(), emil->GRUPPIERUNG());
    EXPECT_EQ(dora->Datum().date(), QDate(2026, 12, 13));
}

TEST_F(CollectionRuns, CounterBookingsCreditTheLinesGivenMarkASettledKeyAndLockTheRun)
{
    addAddress(1, QStringLiteral("Anna"), QStringLiteral("Müller"));
    addKeyOf(1, 1, 10);
    addBooking(101, 1, 1, 10, 30, 0);
    addBooking(102, 1, 1, 10, 0, 10, QStringLiteral("Gutschrift"));
    const auto run = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
    run->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_EQ(linesOf(*run->Protokoll()),
              (QStringList{QStringLiteral("1:1:10:30,00:Beitrag 2026"), QStringLiteral("1:1:10:-10,00:Guthaben")}));
    std::vector<qint32> lineIds;
    // The line numbers exist because the run was executed for real; BelasteKonten is told by them
    // what to book.
    for (const pattern::ItemPtr &line : run->Protokoll()->items())
        lineIds.push_back(line->ID());

    // Only the first line went into the file: the second is not booked.
    run->BelasteKonten({lineIds[0]});
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The lock must be set on the object in memory and, as the next check shows, in the table too.
    EXPECT_TRUE(run->KZGESPERRT());
    EXPECT_EQ(scalar(QStringLiteral("SELECT KZGESPERRT FROM BEITRAGSEINZUEGE WHERE ID = ?"), {run->ID()}).toBool(),
              true);
    // The counter-booking stands on the credit side and carries the run's number.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE HABEN = 30 AND ID_LASTSCHRIFTENPOS = ?"),
                     {run->ID()})
                  .toInt(),
              1);
    // 30 debit - 10 credit - 30 counter-booking = -10. As the key is not settled yet, the last
    // part of the link stays 0 below.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT OFFEN FROM ADRESSEN WHERE ADR_INR = 1")).toDouble(), -10);
    EXPECT_EQ(linksOf(101), QStringLiteral("%1/0/0").arg(run->ID()));

    // The second call books the rest: the account is settled and the key's bookings are done with.
    run->BelasteKonten(lineIds);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The first line is not booked again. The second adds a credit of -10, which brings the
    // account from -10 to 0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE ID_LASTSCHRIFTENPOS = ? AND HABEN <> 0"),
                     {run->ID()})
                  .toInt(),
              2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT OFFEN FROM ADRESSEN WHERE ADR_INR = 1")).toDouble(), 0);
    // With the balance at 0 the last part of the link turns to 1.
    EXPECT_EQ(linksOf(101), QStringLiteral("%1/0/1").arg(run->ID()));
    // A third call books nothing.
    run->BelasteKonten(lineIds);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE ID_LASTSCHRIFTENPOS = ? AND HABEN <> 0"),
                     {run->ID()})
                  .toInt(),
              2);
    // Locked: the undo changes nothing.
    run->Undo();
    EXPECT_EQ(count("BEITRAGSEINZUEGE"), 1);
}

// Each kind of run, and a direct-debit run's bank file, report how far they are from the start to the end, over the
// open bookings read, the invoices dunned and the protocol lines written.
TEST_F(CollectionRuns, RunsAndTheBankFileReportTheirProgress)
{
    addPayers();
    // An old unpaid invoice of Dora's gives the dunning run something to dun besides the one
    // written by the invoice run in the table below.
    execute(QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR, DATUM, KZBEZAHLT, MAHNSTUFE, GRUPPIERUNG) VALUES "
                           "(900, 4, ?, False, 0, 1)"),
            {day(2026, 1, 1)});
    execute(QStringLiteral("INSERT INTO RECHNUNGEN_POS (ID, ID_RECHNUNG, POS, BS_NR, BETRAG) VALUES (900, 900, 1, 10, "
                           "30)"));
    using Reports = std::vector<std::pair<qint32, qint32>>;
    const struct
    {
        const char *what;
        qint32 art;
        std::function<void(clsBEITRAGSEINZUEGEItem &)> work;
        // Totals from addPayers: 5 open direct-debit bookings (101 to 105, with the credit and
        // Carl's), 3 protocol lines for the file, 1 invoice booking (106), and 2 invoices to dun,
        // number 900 and Dora's new one.
        Reports expected; // the first report and the last
    } cases[] = {
        {"direct-debit run",
         clsBEITRAGSEINZUEGEItem::Lastschrift,
         [](clsBEITRAGSEINZUEGEItem &run) { run.Execute(nullptr, false); },
         {{0, 5}, {5, 5}}},
        {"its bank file",
         clsBEITRAGSEINZUEGEItem::Lastschrift,
         [this](clsBEITRAGSEINZUEGEItem &run) { EXPECT_TRUE(collection::writeBankFile(run, folder.path()).ok); },
         {{0, 3}, {3, 3}}},
        {"invoice run",
         clsBEITRAGSEINZUEGEItem::Rechnung,
         [](clsBEITRAGSEINZUEGEItem &run) { run.Execute(nullptr, false); },
         {{0, 1}, {1, 1}}},
        {"dunning run",
         clsBEITRAGSEINZUEGEItem::Mahnlauf,
         [](clsBEITRAGSEINZUEGEItem &run) { run.Execute(nullptr, false); },
         {{0, 2}, {2, 2}}},
    };
    std::shared_ptr<clsBEITRAGSEINZUEGEItem> run;
    // The order of the cases matters: the bank file needs the executed run before it, and the
    // dunning total of 2 needs the invoice run to have come first.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The bank file is that of the direct-debit run before it.
        if (c.art != clsBEITRAGSEINZUEGEItem::Lastschrift || !run)
            run = newRun(c.art);
        Reports reported;
        run->setProgress([&reported](qint32 done, qint32 total) { reported.emplace_back(done, total); });
        c.work(*run);
        // The callback refers to the local list of this pass, while the run lives on into the
        // next; it must be taken off before the list goes.
        run->setProgress(nullptr);
        EXPECT_EQ(errors.Count(), 0) << errorText();
        // front and back need a filled list, and two entries make sure that start and end are
        // separate reports.
        ASSERT_GE(reported.size(), 2u);
        EXPECT_EQ((Reports{reported.front(), reported.back()}), c.expected);
    }
}

TEST_F(CollectionRuns, UndoOfAnUnlockedRunOpensItsBookingsAgainAndLeavesOtherRuns)
{
    addPayers();
    const auto first = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
    first->Execute(nullptr, false);
    // Fritz is added after the first run, so his booking 109 can belong to the second run alone.
    addAddress(6, QStringLiteral("Fritz"), QStringLiteral("Kurz"));
    addKeyOf(6, 2, 20);
    addBooking(109, 6, 6, 20, 12.34, 0);
    const auto second = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
    second->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_EQ(linksOf(109), QStringLiteral("%1/0/0").arg(second->ID()));

    first->Undo();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The object stays usable after the undo but is marked deleted; its lines and its record are
    // gone from the tables.
    EXPECT_EQ(first->Status(), pattern::StatusDeleted);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE_LOG WHERE ID_BEITRAGSEINZUG = ?"), {first->ID()})
            .toInt(),
        0);
    EXPECT_EQ(count("BEITRAGSEINZUEGE"), 1);
    EXPECT_EQ(linksOf(101), QStringLiteral("0/0/0"));
    EXPECT_EQ(linksOf(102), QStringLiteral("0/0/0"));
    EXPECT_EQ(linksOf(109), QStringLiteral("%1/0/0").arg(second->ID()));

    // A new run collects them again.
    const auto third = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
    third->Execute(nullptr, false);
    // Bookings 101, 102 and 103 again; 109 is still linked to the second run and stays out.
    EXPECT_EQ(third->Protokoll()->CountAll(), 3);
}

TEST_F(CollectionRuns, TheLinesOfAnInvoiceRunTellWhetherTheirInvoiceIsPaidOneByOneAsAllTogether)
{
    const auto run = invoiceRunWithEmil();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const auto protocol = run->Protokoll();
    ASSERT_EQ(protocol->CountAll(), 3);
    EXPECT_TRUE(protocol->paidInvoicePositions().isEmpty());

    // The invoice is marked paid behind the list's back. The list already answered once, so it
    // must read the state anew and not keep its first answer.
    execute(QStringLiteral("UPDATE RECHNUNGEN SET KZBEZAHLT = TRUE WHERE ADR_INR = 5"));
    const QSet<qint32> paid = protocol->paidInvoicePositions();
    // Emil's invoice has two positions, Dora's none that is paid; the fixed size keeps the
    // comparison in the loop from passing on an empty set.
    EXPECT_EQ(paid.size(), 2);
    // Positions in these lists start at 1, hence the loop up to and including the count.
    for (qint32 position = 1; position <= protocol->CountAll(); ++position) {
        const auto line = protocol->Item(position);
        EXPECT_EQ(line->KZRechnungBezahlt(), line->ADRINR() == 5) << position;
        EXPECT_EQ(paid.contains(line->ID_RECHNUNGENPOS()), line->KZRechnungBezahlt()) << position;
    }
    // A direct-debit run's lines have no invoice.
    const auto debit = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
    debit->Execute(nullptr, true);
    // Anna's bookings were not touched by the invoice run, so there are lines here; without any,
    // the empty set below would prove nothing.
    ASSERT_GT(debit->Protokoll()->CountAll(), 0);
    EXPECT_TRUE(debit->Protokoll()->paidInvoicePositions().isEmpty());
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(CollectionRuns, TheLinesOfAnInvoiceRunTellTheDepartmentsOfTheirInvoices)
{
    const auto run = invoiceRunWithEmil();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const auto protocol = run->Protokoll();
    ASSERT_EQ(protocol->CountAll(), 3);
    EXPECT_EQ(protocol->Item(1)->ADRINR(), 4);
    EXPECT_EQ(protocol->Item(1)->AbteilungsCount(), 1);
    EXPECT_EQ(protocol->Item(2)->AbteilungsCount(), 2);
    EXPECT_FALSE(protocol->Item(1)->KZRechnungBezahlt());
    // Both flags are set for a list that mixes an invoice of one department with one of two.
    EXPECT_TRUE(protocol->KZRechnungGES());
    EXPECT_TRUE(protocol->KZRechnungABT());
    EXPECT_EQ(protocol->Item(3)->BSText(), QStringLiteral("Beitrag Tennis"));
    EXPECT_EQ(protocol->Item(3)->Beitragsschluessel()->CountAll(), 1);
    // A direct-debit run's lines have no invoice.
    const auto debit = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
    debit->Execute(nullptr, true);
    EXPECT_FALSE(debit->Protokoll()->KZRechnungGES());
    EXPECT_FALSE(debit->Protokoll()->KZRechnungABT());
    // Rechnung returns null for such a line, so callers have to check before using it.
    EXPECT_EQ(debit->Protokoll()->Item(1)->Rechnung(), nullptr);
}
