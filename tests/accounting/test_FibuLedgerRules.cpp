// The ledger's rules hold whatever caller writes: a booking that does not balance, that holds a fraction of a cent
// or that lies outside its batch or fiscal year is not stored, and nothing posted or closed changes, so that the
// year's balances always sum to zero and the next year opens with the balances the previous one closed with. A
// closed state that cannot be read is no open year.
#include "FibuBookingFixture.h"
#include "FibuYearRows.h"
#include "SqliteShell.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/root/basAllgemein.h"

#include <functional>

class FibuLedgerRules : public FibuBookings
{
protected:
    // The sum of the balances of every account of the year (credit positive) over all its rows, posted or not.
    money::Amount sumOfBalances(clsFIBUBUCHUNGSJAHRItem &year)
    {
        money::Amount sum;
        for (const pattern::ItemPtr &entry : year.Kontenrahmen()->items()) {
            fibu::SaldoFilter filter;
            filter.Kontonummer = static_cast<const clsFIBUKONTENItem &>(*entry).NR();
            filter.Quelle = &year;
            sum += application->GetSaldo(filter)->balance();
        }
        return sum;
    }

    // What the year's database holds of batches and bookings, to see that a refused change left it alone.
    QString stored(clsFIBUBUCHUNGSJAHRItem &year)
    {
        clsDbLayer *layer = year.myDbLayer();
        return yearScalar(layer,
                          QStringLiteral("SELECT COUNT(*) || '/' || TOTAL(BETRAGSOLL) || '/' || TOTAL(BETRAGHABEN) "
                                         "|| '/' || TOTAL(BELEG_DAT) || '/' || TOTAL(KONTO) FROM BUCHUNGEN"))
                   .toString() +
               QLatin1Char('|') +
               yearScalar(layer,
                          QStringLiteral("SELECT COUNT(*) || '/' || TOTAL(VON) || '/' || TOTAL(BIS) FROM STAPEL"))
                   .toString();
    }

    // Whether exactly one error was raised since the last Clear, and it says `what`.
    ::testing::AssertionResult refusedWith(const QString &what)
    {
        if (errors.Count() == 1 && errors.Item(1)->DescriptionOriginal.contains(what))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "expected \"" << what.toStdString() << "\", got: " << errorText().toStdString();
    }
};

TEST_F(FibuLedgerRules, ABookingThatDoesNotBalanceIsNotStored)
{
    // A sale that balances, so that the sum below has something to sum.
    auto sale = entry();
    sale->setBETRAGSOLL(119.00);
    sale->setBETRAGHABEN(100.00);
    sale->setSTEUERBETRAG(19.00);
    sale->setSTEUERKONTO(1776);
    target->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    struct Case
    {
        const char *what;
        double gross, net, tax;
        qint32 taxAccount;
        const char *message;
    };
    const std::vector<Case> cases{
        {"gross against net without tax", 100.00, 90.00, 0, 0, "nicht ausgeglichen"},
        {"tax without a tax account", 119.00, 100.00, 19.00, 0, "Steuerkonto"},
        {"net and tax above the gross", 119.00, 100.00, 20.00, 1776, "nicht ausgeglichen"},
        {"fractions of a cent", 10.005, 10.005, 0, 0, "Bruchteile eines Cents"},
    };
    const QString before = stored(*previous);
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        // Saved with the batch, and on its own.
        for (const bool withBatch : {true, false}) {
            auto booking = entry();
            booking->setBETRAGSOLL(test.gross);
            booking->setBETRAGHABEN(test.net);
            booking->setSTEUERBETRAG(test.tax);
            booking->setSTEUERKONTO(test.taxAccount);
            if (withBatch)
                target->Apply();
            else
                booking->Apply();
            EXPECT_TRUE(refusedWith(QString::fromUtf8(test.message)));
            EXPECT_EQ(booking->Status(), pattern::StatusNew);
            errors.Clear();
            target->Buchungen()->Remove(booking->ColIndex());
        }
    }
    EXPECT_EQ(stored(*previous), before);
    EXPECT_TRUE(sumOfBalances(*previous).isZero());
}

TEST_F(FibuLedgerRules, ABookingLiesWithinItsFiscalYearAndNotAfterItsBatch)
{
    auto next = yearOf(2026);
    auto january = batch(*next, 1);
    january->setBIS(fibuDay(2026, 1, 31));
    // A batch whose period reaches back into the previous year.
    auto overlapping = batch(*next, 2);
    overlapping->setVON(fibuDay(2025, 12, 1));
    overlapping->setBIS(fibuDay(2026, 1, 31));
    auto march = batch(*next, 3);
    march->setVON(fibuDay(2026, 3, 1));
    march->setBIS(fibuDay(2026, 3, 31));
    january->Apply();
    overlapping->Apply();
    march->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    struct Case
    {
        const char *what;
        std::shared_ptr<clsFIBUSTAPELItem> batch;
        QDate date;
        const char *message; // none: stored
    };
    const std::vector<Case> cases{
        {"the last day of the previous year in the year's batch",
         january,
         {2025, 12, 31},
         "Das Belegdatum muss im Buchungsjahr 2026 (01.01.2026 bis 31.12.2026) liegen."},
        {"the last day of the previous year in a batch reaching back",
         overlapping,
         {2025, 12, 31},
         "Das Belegdatum muss im Buchungsjahr 2026 (01.01.2026 bis 31.12.2026) liegen."},
        {"after the batch's end", january, {2026, 2, 1}, "Zeitraum des zugeordneten Stapels"},
        {"the year's first day", overlapping, {2026, 1, 1}, nullptr},
        {"a late receipt of February in the March batch", march, {2026, 2, 15}, nullptr},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        auto booking = entry(conv::dateTime(test.date), test.batch.get());
        test.batch->Apply();
        if (!test.message) {
            EXPECT_EQ(errors.Count(), 0) << errorText();
            continue;
        }
        EXPECT_TRUE(refusedWith(QString::fromUtf8(test.message)));
        errors.Clear();
        test.batch->Buchungen()->Remove(booking->ColIndex());
    }
    // The balance of the year and the balance of the chart count the same rows.
    fibu::SaldoFilter filter;
    filter.Kontonummer = 1200;
    filter.JAHR = 2026;
    filter.Quelle = next.get();
    filter.Gebucht = 99;
    EXPECT_EQ(application->GetSaldo(filter)->balance(), euro(-20));
    EXPECT_EQ(yearScalar(next->myDbLayer(), QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN")).toInt(), 2);
}

TEST_F(FibuLedgerRules, WhatIsPostedOrClosedStaysAsItIs)
{
    // March is posted; April is open; the year is carried into 2026.
    for (const double amount : {100.00, 40.00}) {
        auto booking = entry();
        booking->setBETRAGSOLL(amount);
        booking->setBETRAGHABEN(amount);
    }
    target->Buchen(1);
    auto aprilBefore = batch(*previous, 2);
    aprilBefore->setVON(fibuDay(2025, 4, 1));
    aprilBefore->setBIS(fibuDay(2025, 4, 30));
    aprilBefore->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_TRUE(target->KZGESCHLOSSEN());

    // A booking of the older data, posted in a batch that is still open.
    storeBooking(*previous, {{QStringLiteral("STAPELNR"), aprilBefore->ID()},
                             {QStringLiteral("BELEG_DAT"), fibuDay(2025, 4, 1)},
                             {QStringLiteral("BUCHTEXT"), QStringLiteral("Altbestand")},
                             {QStringLiteral("HABEN_SOLL"), QStringLiteral("S")},
                             {QStringLiteral("KONTO"), 1000},
                             {QStringLiteral("GEGENKONTO"), 8400},
                             {QStringLiteral("BETRAGSOLL"), 25.0},
                             {QStringLiteral("BETRAGHABEN"), 25.0},
                             {QStringLiteral("KZGEBUCHT"), true}});

    auto next = yearOf(2026);
    // The switch closes 2025: its batches are read again.
    application->setBuchungsjahrNummer(2026);
    auto opening = batch(*next, 1);
    ASSERT_TRUE(application->EBBuchungen(previous.get(), opening.get()));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    target = previous->Stapel(true)->Item(1);
    auto april = previous->Stapel()->Item(2);
    ASSERT_EQ(april->NR(), 2);
    const auto closingOf = [this](qint32 nr) {
        fibu::SaldoFilter filter;
        filter.Kontonummer = nr;
        filter.Quelle = previous.get();
        filter.Gebucht = 1;
        return application->GetSaldo(filter)->balance();
    };
    const auto openingOf = [this, &next](qint32 nr) {
        fibu::SaldoFilter filter;
        filter.Kontonummer = nr;
        filter.Quelle = next.get();
        return application->GetSaldo(filter)->balance();
    };
    ASSERT_EQ(openingOf(1200), closingOf(1200));
    ASSERT_EQ(closingOf(1200), euro(-140));
    ASSERT_EQ(closingOf(1000), euro(-25));

    // Each is refused, in the year as it is and then in the closed year.
    struct Case
    {
        const char *what;
        bool yearClosed;
        std::function<void()> change;
        const char *message;
    };
    const auto posted = [this] { return target->Buchungen(true)->Item(1); };
    const std::vector<Case> cases{
        {"a posted booking of an open batch", false,
         [&april] {
             auto booking = april->Buchungen(true)->Item(1);
             booking->setBETRAGSOLL(30);
             booking->setBETRAGHABEN(30);
             booking->Apply();
         },
         "Die Buchung \"Altbestand\" vom 01.04.2025 ist gebucht und kann nicht mehr geändert werden."},
        {"a posted booking of an open batch deleted", false,
         [&april] {
             auto booking = april->Buchungen(true)->Item(1);
             booking->setStatus(pattern::StatusDeleted);
             april->Apply();
         },
         "ist gebucht und kann nicht mehr gelöscht werden."},
        {"a new booking in the posted batch", false, [this] { entry()->Apply(); }, "Der Stapel 1 ist gebucht"},
        {"a new booking saved with the posted batch", false,
         [this] {
             entry();
             target->Apply();
         },
         "Der Stapel 1 ist gebucht"},
        {"a posted booking's amount", false,
         [&posted] {
             auto booking = posted();
             booking->setBETRAGSOLL(1000);
             booking->setBETRAGHABEN(1000);
             booking->Apply();
         },
         "Der Stapel 1 ist gebucht"},
        {"a posted booking deleted", false,
         [&posted] {
             auto booking = posted();
             booking->setStatus(pattern::StatusDeleted);
             booking->Apply();
         },
         "Der Stapel 1 ist gebucht"},
        {"the posted batch's period", false,
         [this] {
             target->setBIS(fibuDay(2025, 5, 31));
             target->Apply();
         },
         "Der Stapel 1 ist gebucht und kann nicht mehr geändert werden."},
        {"the posted batch deleted", false,
         [this] {
             target->setStatus(pattern::StatusDeleted);
             target->Apply();
         },
         "Der Stapel 1 ist gebucht und kann nicht gelöscht werden."},
        {"a booking in an open batch of the closed year", true,
         [this, &april] {
             entry(fibuDay(2025, 4, 2), april.get());
             april->Apply();
         },
         "Das Buchungsjahr 2025 ist abgeschlossen"},
        {"a new batch in the closed year", true, [this] { batch(*previous, 3); },
         "Das Buchungsjahr 2025 ist abgeschlossen"},
        {"a posted booking in the closed year", true,
         [&posted] {
             auto booking = posted();
             booking->setKONTO(1000);
             booking->Apply();
         },
         "Das Buchungsjahr 2025 ist abgeschlossen"},
    };
    const QString before = stored(*previous);
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        if (test.yearClosed && !previous->KZGESCHLOSSEN()) {
            previous->setKZGESCHLOSSEN(true);
            previous->setGESCHLOSSEN_AM(fibuDay(2026, 1, 15));
            previous->Apply();
            ASSERT_EQ(errors.Count(), 0) << errorText();
        }
        test.change();
        EXPECT_TRUE(refusedWith(QString::fromUtf8(test.message)));
        errors.Clear();
        EXPECT_EQ(stored(*previous), before);
        target->GetOldValues();
        target->setStatus(pattern::StatusUnchanged);
        target->RefreshBuchungen();
        april->RefreshBuchungen();
        previous->Stapel(true);
    }

    // What a printout notes still changes: the page of the prima nota and the journal's page count.
    auto printed = posted();
    printed->setSEITE_PN(3);
    printed->Apply();
    target->setSEITEN_JOURNAL(2);
    target->Apply();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(yearScalar(previous->myDbLayer(), QStringLiteral("SELECT MAX(SEITE_PN) FROM BUCHUNGEN")).toInt(), 3);

    // The next year still opens with the balances the year closed with.
    for (const qint32 nr : {1000, 1200, 1576, 1776, 8400})
        EXPECT_EQ(openingOf(nr), nr == 8400 ? money::Amount() : closingOf(nr)) << nr;
    EXPECT_TRUE(sumOfBalances(*previous).isZero());
}

// Another program holds the accounting's master database, where a fiscal year's closed state stands, while a
// booking or a batch of the closed year is saved: a year that could not be read is no open year. Nothing is written
// to the year's file, as the sqlite3 shell reads, and no refusal is made up from the failed read; once the other
// program has let go, the same saves are refused as those of a closed year.
TEST_F(FibuLedgerRules, AClosedYearThatCouldNotBeReadIsNoOpenYear)
{
    previous->setKZGESCHLOSSEN(true);
    previous->setGESCHLOSSEN_AM(fibuDay(2026, 1, 15));
    previous->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const QString masterFile = fibu::GlobalDbLayer()->DBName();
    const QString yearFile = previous->myDbLayer()->DBName();
    ASSERT_TRUE(fibu::GlobalDbLayer()->ExecuteNative(QStringLiteral("PRAGMA busy_timeout = 200"), {},
                                                     QStringLiteral("Test"), QStringLiteral("wait")));
    const QString storedRows = QStringLiteral("SELECT (SELECT count(*) FROM BUCHUNGEN) || '|' || group_concat(BIS) "
                                              "FROM STAPEL");
    const QString before = sqliteshell::value(yearFile, storedRows);
    const auto booking = entry();
    const struct
    {
        const char *what;
        std::function<void()> save;
    } cases[] = {
        {"a new booking", [&booking] { booking->Apply(); }},
        {"the batch's period",
         [this] {
             target->setBIS(fibuDay(2025, 4, 30));
             target->Apply();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        {
            const sqliteshell::Holder other(masterFile, QStringLiteral("BEGIN EXCLUSIVE"));
            ASSERT_TRUE(other.held());
            c.save();
        }
        ASSERT_GT(errors.Count(), 0);
        for (int index = 1; index <= errors.Count(); ++index)
            EXPECT_TRUE(clsDbLayer::HeldByOthers(errors.Item(index)->NR)) << errorText().toStdString();
        EXPECT_EQ(sqliteshell::value(yearFile, storedRows), before);
        errors.Clear();

        c.save();
        EXPECT_TRUE(refusedWith(QStringLiteral("Das Buchungsjahr 2025 ist abgeschlossen")));
        errors.Clear();
        EXPECT_EQ(sqliteshell::value(yearFile, storedRows), before);
    }
}
