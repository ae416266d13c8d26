// The counter-bookings of a run's bank file: which keys they leave processed, of what kind the credits are, and
// the open balances they leave on the payers' addresses.

#include "CollectionRunFixture.h"

#include "dblayer/DBRow.h"
#include "tavoro/collection/CollectionBankFile.h"
#include "tavoro/dues/clsBJOURNAL.h"

class CollectionCounterBookings : public CollectionRunFixture
{
protected:
    // A payer's journal, debits first, each row as "key:kind:debit:credit:processed".
    QStringList journalOf(qint32 adrInr)
    {
        QStringList rows;
        db().ReadRowsNative(QStringLiteral("SELECT BS_NR || ':' || ART || ':' || SOLL || ':' || HABEN || ':' || "
                                           "(IFNULL(BJOKZVERARBEITET, 0) <> 0) FROM BJOURNAL WHERE ADR_INR = ? ORDER "
                                           "BY HABEN <> 0, BS_NR, ID"),
                            {adrInr}, QStringLiteral("Test"), QStringLiteral("journalOf"), [&rows](const DBRow &row) {
                                rows << row.text(0);
                                return true;
                            });
        return rows;
    }
};

// Anna owes on two keys and pays both in full: the rows of each key, its credit among them, are done with, the
// first key's too, though her whole dues come to 0 only with the second. Ben's key 10 is settled, his key 20 (not
// collected) keeps him owing; his fee key (kind 3) is credited as a fee: it lowers his open balance, not his dues.
TEST_F(CollectionCounterBookings, EveryKeyWhoseDuesComeToZeroIsProcessedAndFeesCountIntoTheOpenBalanceOnly)
{
    addKey(30, 1, "Aufnahmegebühr", 3);
    addAddress(1, QStringLiteral("Anna"), QStringLiteral("Müller"));
    addAddress(2, QStringLiteral("Ben"), QStringLiteral("Kurz"));
    addKeyOf(1, 1, 10);
    addKeyOf(1, 2, 20);
    addKeyOf(2, 1, 10);
    addKeyOf(2, 1, 30);
    addBooking(101, 1, 1, 10, 30, 0);
    addBooking(102, 1, 1, 20, 20, 0);
    addBooking(103, 2, 2, 10, 15, 0);
    addBooking(104, 2, 2, 20, 7, 0, QStringLiteral("ohne Beitragsschlüssel"));
    addBooking(105, 2, 2, 30, 8, 0, QStringLiteral("Aufnahme"));
    const auto run = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
    run->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();

    const collection::BankFile file = collection::writeBankFile(*run, folder.path());
    ASSERT_TRUE(file.ok) << file.Fehler.join(u'\n').toStdString() << errorText().toStdString();

    EXPECT_EQ(journalOf(1), (QStringList{QStringLiteral("10:1:30.0:0.0:1"), QStringLiteral("20:1:20.0:0.0:1"),
                                         QStringLiteral("10:1:0.0:30.0:1"), QStringLiteral("20:1:0.0:20.0:1")}));
    EXPECT_EQ(journalOf(2), (QStringList{QStringLiteral("10:1:15.0:0.0:1"), QStringLiteral("20:1:7.0:0.0:0"),
                                         QStringLiteral("30:1:8.0:0.0:0"), QStringLiteral("10:1:0.0:15.0:1"),
                                         QStringLiteral("30:3:0.0:8.0:0")}));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT OFFEN FROM ADRESSEN WHERE ADR_INR = 1")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT OFFEN FROM ADRESSEN WHERE ADR_INR = 2")).toDouble(), 7);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE LZT_ZAHL IS NOT NULL")).toInt(), 2);
}

// The settled rows are marked as a save of each would leave them: writer, time and a new count of updates, so that
// a window holding one of them from before the run is refused on its save instead of taking the mark back.
TEST_F(CollectionCounterBookings, SettledRowsCarryTheStampAndRefuseAStaleCopy)
{
    addAddress(1, QStringLiteral("Anna"), QStringLiteral("Müller"));
    addKeyOf(1, 1, 10);
    addBooking(101, 1, 1, 10, 30, 0);
    addBooking(102, 1, 1, 20, 12, 0, QStringLiteral("ohne Beitragsschlüssel"));
    clsBJOURNAL window;
    window.OpenCollection(QStringLiteral("SELECT * FROM BJOURNAL WHERE ID IN (101, 102) ORDER BY ID"), QVariantList{});
    ASSERT_EQ(window.CountAll(), 2);
    const auto run = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
    run->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const collection::BankFile file = collection::writeBankFile(*run, folder.path());
    ASSERT_TRUE(file.ok) << file.Fehler.join(u'\n').toStdString() << errorText().toStdString();

    EXPECT_EQ(scalar(QStringLiteral("SELECT (BJOKZVERARBEITET <> 0) || ':' || ZR_VERSION || ':' || LUSER FROM "
                                    "BJOURNAL WHERE ID = 101"))
                  .toString(),
              // Collected by the run and settled by the bank file: two marks, each counted.
              QStringLiteral("1:2:%1").arg(application->context().CurrentUser()));
    EXPECT_EQ(conv::CDate(scalar(QStringLiteral("SELECT LAENDERUNG FROM BJOURNAL WHERE ID = 101"))), platform::now());
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZR_VERSION FROM BJOURNAL WHERE ID = 102")).toInt(), 0);

    const auto settled = window.Item(1);
    const auto open = window.Item(2);
    settled->setBuch_Text(QStringLiteral("geändert"));
    settled->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.startsWith(
        QStringLiteral("Die Daten wurden mittlerweile von einem anderen Benutzer geändert.")));
    EXPECT_NE(scalar(QStringLiteral("SELECT BJOKZVERARBEITET FROM BJOURNAL WHERE ID = 101")).toInt(), 0);
    errors.Clear();
    open->setBuch_Text(QStringLiteral("geändert"));
    open->Apply();
    EXPECT_EQ(errors.Count(), 0) << errorText();
}
