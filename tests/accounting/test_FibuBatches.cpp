/*
 * Takes batches through their life in the year object previous: a test adds a batch to the Stapel
 * list, hangs bookings into the batch's own list, and one Apply on the batch writes both. Outcomes
 * are mostly read back with SQL through count, so the stored rows are what is compared. Failed
 * saves report into errors, which has to be cleared before a later step can expect it to be empty.
 * Posted balances are held against two independent reckonings, the fixture's and hledger's.
 */
#include "FibuBalanceFixture.h"
#include "HledgerCheck.h"

// Batches of a fiscal year: their checks, their bookings saved, posted and deleted with them, and what they answer.
class FibuBatches : public FibuBalances
{
protected:
    // Reads the first column of the first row as a number, so it also serves to fetch a stored ID
    // or user number. A failed query or an empty result gives -1, which cannot be mistaken for a
    // COUNT(*) of 0.
    qint32 count(const QString &sql, const QVariantList &values = {})
    {
        const DBRecordsetPtr rows =
            previous->myDbLayer()->OpenRecordset(sql, values, QStringLiteral("Test"), QStringLiteral("count"));
        return rows && rows->RecordCount() > 0 ? rows->Value(0).toInt() : -1;
    }

    // Puts a booking into the batch's list in memory; nothing is stored until the batch is
    // applied. The row also goes into booked at once, even when a later save refuses the booking.
    std::shared_ptr<clsFIBUBUCHUNGENItem> add(clsFIBUSTAPELItem &target, const BookingRow &row, qint32 nrSteuer = 0)
    {
        auto booking = target.Buchungen()->Add(pattern::StatusNew);
        booking->setBELEG_DAT(conv::dateTime(row.date));
        booking->setHABEN_SOLL(row.side);
        booking->setKONTO(row.konto);
        booking->setGEGENKONTO(row.gegenkonto);
        booking->setBETRAGSOLL(row.soll);
        booking->setBETRAGHABEN(row.haben);
        booking->setSTEUERKONTO(row.steuerkonto);
        booking->setSTEUERBETRAG(row.steuer);
        booking->setNR_STEUER(nrSteuer);
        booking->setBUCHTEXT(QStringLiteral("Buchung"));
        booked.push_back(row);
        return booking;
    }
};

// Each step repairs just the field refused before, so the next message shows which check follows:
// name, start, end, then the order of the two dates. Validate gives one message at a time although
// several fields are still missing.
TEST_F(FibuBatches, TheChecksOfABatchInTheirOrder)
{
    auto item = previous->Stapel()->Add(pattern::StatusNew);
    ValCollectionPtr messages = item->Validate();
    ASSERT_EQ(messages->size(), 1);
    EXPECT_EQ(messages->at(0).Beschreibung,
              QStringLiteral("Sie müssen einen Namen vergeben! Bitte korrigieren Sie Ihre Eingabe."));
    EXPECT_EQ(messages->at(0).ART, vartMussfeld);
    item->setNAME(QStringLiteral("März"));
    EXPECT_EQ(item->Validate()->at(0).KEY, QStringLiteral("VON"));
    item->setVON(fibuDay(2025, 3, 1));
    EXPECT_EQ(item->Validate()->at(0).KEY, QStringLiteral("BIS"));
    // The end, 28 February, lies before the start, 1 March. The message points at VON and counts
    // as a wrong entry, not as a missing one.
    item->setBIS(fibuDay(2025, 2, 28));
    messages = item->Validate();
    ASSERT_EQ(messages->size(), 1);
    EXPECT_EQ(messages->at(0).KEY, QStringLiteral("VON"));
    EXPECT_EQ(messages->at(0).ART, vartFalscheingabe);
    // Start and end on the same day are allowed: a batch may cover a single day.
    item->setBIS(fibuDay(2025, 3, 1));
    EXPECT_TRUE(item->Validate()->isEmpty());
}

TEST_F(FibuBatches, ANewBatchIsWrittenWithItsBookingsAndDeletedWithThem)
{
    auto item = previous->Stapel()->Add(pattern::StatusNew);
    item->setNR(7);
    item->setNAME(QStringLiteral("März"));
    item->setVON(fibuDay(2025, 3, 1));
    item->setBIS(fibuDay(2025, 3, 31));
    item->setBuchungsjahr(QStringLiteral("2025"));
    // The gross of 119 is the net of 100 plus the tax of 19 on account 1776. The next row carries
    // no tax, so its two amounts are equal.
    add(*item, {{2025, 3, 2}, QStringLiteral("S"), 1200, 8400, 119, 100, 1776, 19});
    add(*item, {{2025, 3, 3}, QStringLiteral("S"), 1000, 1200, 50, 50});
    item->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Here count fetches a value: the year's ID, which the save has written into the batch's row.
    EXPECT_EQ(count(QStringLiteral("SELECT ID_BUCHUNGSJAHR FROM STAPEL WHERE ID = ?"), {item->ID()}), previous->ID());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE STAPELNR = ?"), {item->ID()}), 2);
    // The number 7 is padded to three digits and followed by the Buchungsjahr text.
    EXPECT_EQ(item->FormattedNumber(), QStringLiteral("007 - 2025"));
    EXPECT_EQ(item->Zeitraum(), QStringLiteral("01.03.2025 - 31.03.2025"));

    // A refused booking stops the whole save, reported: nothing of it is written.
    add(*item, {{2025, 3, 4}, QStringLiteral("S"), 1000, 4711, 5, 5});
    // The note gives the batch's own row something to write. Finding no row with this note
    // afterwards shows that the batch was held back together with the booking on the unknown
    // account 4711.
    item->setNOTIZ(QStringLiteral("geändert"));
    item->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.contains(QStringLiteral("Die Kontonummer ist nicht vorhanden")));
    errors.Clear();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAPEL WHERE NOTIZ = 'geändert'")), 0);
    // The two bookings of the first save are still there, and the refused third one has not been
    // added.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN")), 2);

    // Read again, without its bookings read: the delete reads and deletes them first.
    auto loaded = previous->Stapel(true)->Item(1);
    // Setting the status deletes nothing yet; the Apply that follows carries it out.
    loaded->setStatus(pattern::StatusDeleted);
    loaded->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAPEL")), 0);
}

// The four rows cover both sides, a booking with output tax, one with input tax and a transfer
// between two money accounts. Account 1200 gets 500.00 + 119.00 in debit and 59.50 + 200.00 in
// credit, which leaves 359.50 in debit.
TEST_F(FibuBatches, ABatchIsPostedWithItsBookingsAndGivesTheBalancesHledgerGives)
{
    auto item = batch(*previous, 1);
    add(*item, {{2025, 1, 1}, QStringLiteral("S"), 1200, 9000, 500.00, 500.00});
    add(*item, {{2025, 3, 1}, QStringLiteral("S"), 1200, 8400, 119.00, 100.00, 1776, 19.00});
    add(*item, {{2025, 4, 2}, QStringLiteral("H"), 1200, 4900, 50.00, 59.50, 1576, 9.50});
    add(*item, {{2025, 5, 3}, QStringLiteral("S"), 1000, 1200, 200.00, 200.00});
    item->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Saving alone posts nothing; the flag appears with Buchen below.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE KZGEBUCHT = TRUE")), 0);

    // The batch is read again first, so posting starts from the stored rows and not from the
    // objects built above. The 17 is the user's number, which turns up in GESCHLOSSEN_VON.
    previous->Stapel(true)->Item(1)->Buchen(17);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE KZGEBUCHT = TRUE")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT GESCHLOSSEN_VON FROM STAPEL WHERE KZGESCHLOSSEN = TRUE")), 17);

    const std::map<qint32, money::Amount> expected = reckoned(true);
    for (const auto &[nr, balance] : expected) {
        fibu::SaldoFilter filter;
        filter.Kontonummer = nr;
        filter.Gebucht = 1;
        EXPECT_EQ(application->GetSaldo(filter)->balance(), balance) << nr;
    }
    // GTEST_SKIP leaves the test at this point, so whatever needs no hledger has to stand above
    // it.
    if (hledger::executable().isEmpty())
        GTEST_SKIP() << "hledger ist nicht installiert (scripts/install-deps.sh installiert es): der Abgleich der "
                        "Salden mit hledger entfällt.";
    // The posted rows as stored.
    const hledger::Journal journal = hledger::storedJournal(*previous->myDbLayer());
    // Each of the four bookings becomes one transaction, with its tax as part of it.
    ASSERT_EQ(journal.transactions.size(), 4u);
    const QString path = clubPath(QStringLiteral("stapel.journal"));
    ASSERT_TRUE(hledger::writeJournal(path, journal));
    QString failure;
    const std::map<qint32, money::Amount> computed = hledger::balances(path, failure);
    // The loop below walks through hledger's accounts, so an account hledger left out would go
    // unnoticed without this comparison of sizes. If hledger fails, its message is shown here.
    ASSERT_EQ(computed.size(), expected.size()) << failure.toStdString();
    for (const auto &[nr, debitPositive] : computed) {
        fibu::SaldoFilter filter;
        filter.Kontonummer = nr;
        filter.Gebucht = 1;
        // The signs are opposite: hledger counts debit as positive, GetSaldo as negative. The
        // 359.50 in debit on account 1200 is therefore expected as -359.50.
        EXPECT_EQ(application->GetSaldo(filter)->balance(), -debitPositive) << nr;
    }
}

// The start page of a batch is the sum of the pages of the batches before it, kept apart for
// journal and Primanota.
TEST_F(FibuBatches, StartPagesRunOnFromBatchToBatch)
{
    auto batches = previous->Stapel();
    std::vector<qint32> ids;
    for (qint32 pages : {3, 5, 2}) {
        auto item = batch(*previous, qint32(ids.size()) + 1);
        item->setSEITEN_JOURNAL(pages);
        // Ten times the journal pages, so that a mix-up of the two counters would show in the
        // sums.
        item->setSEITEN_PRIMANOTA(pages * 10);
        item->Apply();
        ids.push_back(item->ID());
    }
    ASSERT_EQ(errors.Count(), 0) << errorText();
    batches = previous->Stapel(true);
    // For the third batch the first two count: 3 + 5 = 8 with kind 1, the journal, and 30 + 50 =
    // 80 with kind 0, the Primanota.
    EXPECT_EQ(batches->GetStartseitenzahl(ids[2], 1), 8);
    EXPECT_EQ(batches->GetStartseitenzahl(ids[2], 0), 80);
    EXPECT_EQ(batches->GetStartseitenzahl(ids[0], 1), 0);
    // An ID that is not in the list is never reached, so the pages of all three batches add up: 3
    // + 5 + 2 = 10.
    EXPECT_EQ(batches->GetStartseitenzahl(-5, 1), 10);
    // A kind other than 0 and 1 gives 0, and so does a list that belongs to no year.
    EXPECT_EQ(batches->GetStartseitenzahl(ids[2], 2), 0);
    EXPECT_EQ(clsFIBUSTAPEL().GetStartseitenzahl(ids[2], 1), 0);
}

TEST_F(FibuBatches, TaxSumsOfABatch)
{
    auto item = batch(*previous, 1);
    add(*item, {{2025, 3, 1}, QStringLiteral("S"), 1200, 8400, 119.00, 100.00, 1776, 19.00}, 1);
    add(*item, {{2025, 3, 2}, QStringLiteral("H"), 1200, 8400, 30.00, 35.70, 1776, 5.70}, 1);
    add(*item, {{2025, 3, 3}, QStringLiteral("S"), 1200, 8400, 50.00, 50.00}, 2);
    item->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The side decides the sign of the turnover: 100.00 from the S row less 30.00 from the H row.
    // The row with key 2 stays out.
    EXPECT_EQ(item->SteuerUmsatz(1), euro(70.00));
    // The tax amounts are added as entered, 19.00 + 5.70; the side does not turn the sign here.
    EXPECT_EQ(item->SteuerBetrag(1), euro(24.70));
    // A tax key without bookings gives a zero amount, not an error.
    EXPECT_TRUE(item->SteuerUmsatz(7).isZero());
    EXPECT_EQ(item->SteuersaetzeBuchungen(1)->CountAll(), 2);
    EXPECT_EQ(item->SteuersaetzeBuchungen(2)->CountAll(), 1);
}
