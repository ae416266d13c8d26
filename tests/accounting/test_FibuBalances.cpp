/*
 * Checks the balances of a fiscal year against sums the fixture reckons from its own list of
 * booked rows, and then their carry-forward into the next year. The same figures are asked for in
 * several ways: GetSaldo with a filter, Kontostand of the chart, the figures of the account sheet
 * and, where it is installed, hledger. Credits count as positive and debits as negative, so the
 * balances of all accounts add up to zero. EBBuchungen writes the closing balances of the previous
 * year into a batch of the new one, against account 9000. A test that moves on to another year
 * sets its number first and then ends the held year, so that the next access opens the new one.
 */
#include "FibuBalanceFixture.h"
#include "HledgerCheck.h"
#include "WriteCheck.h"

TEST_F(FibuBalances, EveryAccountOfABookingWithTaxGetsItsShareByTheOneRule)
{
    bookTheYear();
    const std::map<qint32, money::Amount> expected = reckoned(true);
    // The rows balance: debits and credits of the posted bookings match to the cent.
    money::Amount sum;
    for (const auto &[nr, balance] : expected)
        sum += balance;
    EXPECT_TRUE(sum.isZero());
    // Debits of 619.00 (500.00 opening and 119.00 sale) against credits of 259.50 leave -359.50, a
    // debit balance.
    EXPECT_EQ(expected.at(1200), euro(-359.50));
    EXPECT_EQ(expected.at(8400), euro(100.00));
    EXPECT_EQ(expected.at(1776), euro(19.00));

    auto chart = previous->Kontenrahmen();
    for (const auto &[nr, balance] : expected) {
        SCOPED_TRACE(nr);
        fibu::SaldoFilter filter;
        filter.Kontonummer = nr;
        filter.Gebucht = 1;
        const std::optional<fibu::Totals> saldo = application->GetSaldo(filter);
        ASSERT_TRUE(saldo);
        EXPECT_EQ(saldo->balance(), balance);
        EXPECT_EQ(saldo->side(), balance.sign() > 0 ? QStringLiteral("H") : QStringLiteral("S"));
        EXPECT_EQ(chart->Kontostand(nr), balance);
    }
    // Unposted rows count only where asked for.
    fibu::SaldoFilter all;
    all.Kontonummer = 8400;
    // Gebucht is left unset here, so the 100.00 posted and the 1000.00 unposted on 8400 both
    // count.
    EXPECT_EQ(application->GetSaldo(all)->balance(), reckoned(false).at(8400));
    // With a side given, Kontostand returns that side's turnover without a sign; the opening row
    // is part of it.
    EXPECT_EQ(chart->Kontostand(1200, QStringLiteral("SOLL")), euro(619.00));
    EXPECT_EQ(chart->Kontostand(1200, QStringLiteral("HABEN")), euro(259.50));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(FibuBalances, ABalanceIsExactWhereTheRowsSummedAsDoublesLoseACent)
{
    // A large opening balance and eight small sales: summed as doubles the rows come to ...,23 rather than ...,24.
    auto target = batch(*previous, 1);
    // The opening amount has to be this large: near 9e12 neighbouring doubles lie about 0.00195
    // apart, so 0.03 cannot be added exactly.
    book(*target, {{2025, 1, 1}, QStringLiteral("S"), 1200, 9000, 9e12, 9e12});
    for (int day = 2; day <= 9; ++day)
        book(*target, {{2025, 1, day}, QStringLiteral("S"), 1200, 8400, 0.03, 0.03});
    const money::Amount debits = money::Amount::fromCents(900'000'000'000'024);
    double drifted = 0;
    // Each 0.03 arrives as 15 steps of 0.001953125, that is 0.029296875. Eight of them make
    // 0.234375, which rounds to 0.23 instead of 0.24.
    for (const BookingRow &row : booked)
        drifted += row.soll;
    // Proves that the chosen rows really drift as doubles; without that the exact results below
    // would show nothing.
    ASSERT_EQ(money::Amount::fromDouble(drifted), debits - money::Amount::fromCents(1));
    ASSERT_EQ(reckoned(true).at(1200), -debits);

    auto chart = previous->Kontenrahmen();
    EXPECT_EQ(chart->Kontostand(1200), -debits);
    EXPECT_EQ(chart->Kontostand(1200, QStringLiteral("SOLL")), debits);
    // Account 9000 holds the opening amount only, so it lacks the 24 cents of the eight sales.
    EXPECT_EQ(chart->Kontostand(9000), debits - money::Amount::fromCents(24));
    // Account 0 stands for no single account: the debits of the whole batch are summed, and here
    // they all lie on 1200.
    EXPECT_EQ(target->Buchungen()->Kontostand(0, QStringLiteral("SOLL"), target->ID()), debits);
    fibu::SaldoFilter filter;
    filter.Kontonummer = 1200;
    filter.Gebucht = 1;
    EXPECT_EQ(application->GetSaldo(filter)->balance(), -debits);
    auto bank = chart->Item(chart->GetPosByValue(QStringLiteral("1200"), QStringLiteral("NR")));
    ASSERT_TRUE(bank);
    const clsFIBUKONTENItem::Eingangszeile figures = bank->GenerateEingangszeilenWerte(QString::number(target->ID()));
    // The opening row goes into the sheet's opening figure, not its debits, so only the eight
    // sales remain: 8 x 0.03 = 0.24. The balance holds both.
    EXPECT_EQ(figures.debit, money::Amount::fromCents(24));
    EXPECT_EQ(figures.balance, -debits);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(FibuBalances, HledgerAgreesWithBothYearsAsStored)
{
    // hledger is an outside program, so its absence skips the test instead of failing it.
    if (hledger::executable().isEmpty())
        GTEST_SKIP() << "hledger ist nicht installiert (scripts/install-deps.sh installiert es): der Abgleich der "
                        "Salden mit hledger entfällt.";
    // The first year, its balances carried into the second, and the second year's own bookings, all posted.
    bookTheYear();
    auto next = yearOf(2026);
    application->setBuchungsjahrNummer(2026);
    auto opening = batch(*next, 1);
    ASSERT_TRUE(application->EBBuchungen(previous.get(), opening.get()));
    opening->Buchen(1);
    auto january = batch(*next, 2);
    // Net and tax on one side must equal the gross amount on the other: 50.00 + 9.50 = 59.50 here
    // and 20.00 + 3.80 = 23.80 in the next booking.
    book(*january, {{2026, 1, 15}, QStringLiteral("S"), 1000, 8400, 59.50, 50.00, 1776, 9.50});
    book(*january, {{2026, 1, 20}, QStringLiteral("H"), 1200, 4900, 20.00, 23.80, 1576, 3.80});
    january->Buchen(1);
    ASSERT_EQ(errors.Count(), 0) << errorText();

    for (const auto &year : {previous, next}) {
        SCOPED_TRACE(year->JAHR());
        expectHledgerAgrees(*year);
    }
}

TEST_F(FibuBalances, FiltersOfTheBalanceQuery)
{
    bookTheYear();
    struct Case
    {
        const char *what;
        fibu::SaldoFilter filter;
        double balance;
        qint32 rows;
    };
    // Builds a filter for posted rows; the change runs last, so a case can still set Gebucht to 0.
    auto with = [](auto change) {
        fibu::SaldoFilter filter;
        filter.Gebucht = 1;
        change(filter);
        return filter;
    };
    const std::vector<Case> cases{
        {"opening rows left out", with([](auto &f) {
             // Leaving the opening row out gives 259.50 - 119.00 = 140.50 from three rows. The
             // next case has the opening row alone with -500.00, and the two together make the
             // full -359.50.
             f.Kontonummer = 1200;
             f.MitEBWerte = false;
         }),
         140.50, 3},
        {"opening rows alone", with([](auto &f) {
             f.Kontonummer = 1200;
             f.NurEBWerte = true;
         }),
         -500.00, 1},
        {"the fiscal year by number", with([](auto &f) {
             f.Kontonummer = 8400;
             f.JAHR = 2025;
         }),
         100.00, 1},
        {"another fiscal year", with([](auto &f) {
             f.Kontonummer = 8400;
             // A year without bookings gives a balance of zero from zero rows, not an empty
             // result.
             f.JAHR = 2024;
         }),
         0, 0},
        {"a date range", with([](auto &f) {
             f.Kontonummer = 1200;
             f.VON = {2025, 3, 1};
             f.BIS = {2025, 3, 31};
         }),
         -119.00, 1},
        {"a range without its end", with([](auto &f) {
             f.Kontonummer = 8400;
             // A range counts only with both ends. The sale lies in March, before this start, and
             // is still found because BIS is not set.
             f.VON = {2025, 12, 1};
         }),
         100.00, 1},
        {"unposted rows only", with([](auto &f) {
             f.Kontonummer = 8400;
             f.Gebucht = 0;
         }),
         1000.00, 1},
        {"batches that are no numbers", with([](auto &f) {
             f.Kontonummer = 8400;
             // Only a list of batch numbers is accepted. Any other text matches no row, whereas
             // taken over into the statement this one would select every row.
             f.StapelIDs = "0) OR (1=1";
         }),
         0, 0},
        // Cost centre 2 belongs to the contra account and the tax account: net and tax of both sales and expenses.
        {"a cost centre", with([](auto &f) { f.NRKostenstelle = 5; }), 100.00 + 19.00 - 50.00 - 9.50, 2},
        {"nothing matches", with([](auto &f) { f.Kontonummer = 4711; }), 0, 0},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        const std::optional<fibu::Totals> saldo = application->GetSaldo(test.filter);
        ASSERT_TRUE(saldo);
        EXPECT_EQ(saldo->balance(), euro(test.balance));
        EXPECT_EQ(saldo->rows, test.rows);
    }
    // A zero balance has no side of its own and is reported as debit.
    EXPECT_EQ(application->GetSaldo(with([](auto &f) { f.Kontonummer = 4711; }))->side(), QStringLiteral("S"));
}

TEST_F(FibuBalances, NoBalanceWithoutACurrentFiscalYear)
{
    // No fiscal year 1990 exists, so once the held year is ended there is no current one. The
    // result is then empty, which a caller can tell from a balance of zero.
    application->setBuchungsjahrNummer(1990);
    application->TerminateBuchungsjahr();
    fibu::SaldoFilter filter;
    filter.Kontonummer = 1200;
    EXPECT_FALSE(application->GetSaldo(filter));
}

TEST_F(FibuBalances, TheOpeningBookingsCarryThePostedBalancesOfTheBalanceSheetAccounts)
{
    auto current = nextYearAfterBooking();
    ASSERT_TRUE(current);
    auto target = batch(*current, 1);
    ASSERT_TRUE(application->EBBuchungen(previous.get(), target.get()));
    ASSERT_EQ(errors.Count(), 0) << errorText();

    const std::map<qint32, money::Amount> expected = reckoned(true);
    auto bookings = target->Buchungen(true);
    // The balance-sheet accounts with a balance, by number; 8400, 4900 and 9000 are no balance-sheet accounts.
    const std::vector<qint32> carried{1000, 1200, 1576, 1776};
    ASSERT_EQ(bookings->CountAll(), qint32(carried.size()));
    for (qint32 position = 1; position <= bookings->CountAll(); ++position) {
        auto booking = bookings->Item(position);
        // Positions in the list start at 1, those in the vector at 0.
        SCOPED_TRACE(booking->KONTO());
        EXPECT_EQ(booking->KONTO(), carried[size_t(position - 1)]);
        EXPECT_EQ(booking->GEGENKONTO(), 9000);
        EXPECT_EQ(booking->BELEG_DAT().date(), QDate(2026, 1, 1));
        EXPECT_EQ(booking->LFD_NR(), position);
        const money::Amount balance = expected.at(booking->KONTO());
        // The opening booking stands on the same side as the closing balance: 1200 closes at
        // -359.50 and is booked as S with 359.50, the amount itself without a sign.
        EXPECT_EQ(booking->HABEN_SOLL(), balance.sign() > 0 ? QStringLiteral("H") : QStringLiteral("S"));
        EXPECT_EQ(euro(booking->BETRAGSOLL()), balance.abs());
    }
    // The new year opens with last year's balances.
    for (qint32 nr : carried) {
        // Gebucht stays unset because the opening bookings in this batch have not been posted yet.
        fibu::SaldoFilter filter;
        filter.Kontonummer = nr;
        EXPECT_EQ(application->GetSaldo(filter)->balance(), expected.at(nr)) << nr;
    }
}

// The opening bookings are dated on the year's first day: a batch whose period does not hold that day, or one that is
// posted, takes none of them, and the year's opening bookings stay as they were.
TEST_F(FibuBalances, OnlyAnOpenBatchHoldingTheYearsFirstDayTakesTheOpeningBookings)
{
    auto current = nextYearAfterBooking();
    ASSERT_TRUE(current);
    auto april = batch(*current, 1);
    // A period from 1 to 30 April does not hold 1 January 2026, the date every opening booking of
    // this year gets.
    april->setVON(fibuDay(2026, 4, 1));
    april->setBIS(fibuDay(2026, 4, 30));
    april->Apply();
    auto posted = batch(*current, 2);
    posted->Buchen(1);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // OpeningBatches offers only batches that could take the opening bookings, so neither the
    // April batch nor the posted one is listed.
    EXPECT_EQ(current->OpeningBatches()->CountAll(), 0);
    for (const auto &refused : {april, posted}) {
        SCOPED_TRACE(refused->NR());
        EXPECT_FALSE(application->EBBuchungen(previous.get(), refused.get()));
        ASSERT_EQ(errors.Count(), 1);
        EXPECT_TRUE(errorText().contains(
            QStringLiteral("Die EB-Buchungen werden zum 01.01.2026 gebucht: der Stapel %1 (").arg(refused->NR())))
            << errorText().toStdString();
        errors.Clear();
        // The refusal comes before anything is written: the batch stays empty.
        EXPECT_EQ(refused->Buchungen(true)->CountAll(), 0);
    }
    auto opening = batch(*current, 3);
    ASSERT_EQ(current->OpeningBatches()->CountAll(), 1);
    EXPECT_EQ(current->OpeningBatches()->Item(1)->ID(), opening->ID());
    EXPECT_TRUE(application->EBBuchungen(previous.get(), opening.get()));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(FibuBalances, ASecondCarryForwardReplacesTheFirst)
{
    auto current = nextYearAfterBooking();
    ASSERT_TRUE(current);
    auto target = batch(*current, 1);
    ASSERT_TRUE(application->EBBuchungen(previous.get(), target.get()));
    // A late booking of the previous year changes a balance; the carry-forward is run again.
    auto late = previous->Stapel(true)->Item(1);
    late->Buchungen(true);
    book(*late, {{2025, 12, 30}, QStringLiteral("S"), 1000, 1200, 50.00, 50.00});
    ASSERT_TRUE(application->EBBuchungen(previous.get(), target.get()));
    ASSERT_EQ(errors.Count(), 0) << errorText();

    // Four bookings, not eight: the unposted ones of the first run were replaced.
    EXPECT_EQ(target->Buchungen(true)->CountAll(), 4);
    fibu::SaldoFilter filter;
    filter.Kontonummer = 1000;
    // The late booking moves 50.00 from 1200 to 1000, so cash goes from -200.00 to -250.00 and the
    // bank from -359.50 to -309.50.
    EXPECT_EQ(application->GetSaldo(filter)->balance(), euro(-250.00));
    filter.Kontonummer = 1200;
    EXPECT_EQ(application->GetSaldo(filter)->balance(), euro(-309.50));

    // Posted opening bookings stay as they are; a run that finds them equal to the balances books nothing.
    {
        const writecheck::TestWrites planted("the opening bookings marked posted by hand");
        // The statement has no condition because the new year holds nothing but its opening
        // bookings at this point.
        ASSERT_TRUE(current->myDbLayer()->ExecuteSQL(QStringLiteral("UPDATE BUCHUNGEN SET KZGEBUCHT = TRUE"), {},
                                                     QStringLiteral("Test"), QStringLiteral("posted")));
    }
    fibu::OpeningCarry carried;
    EXPECT_TRUE(application->EBBuchungen(previous.get(), target.get(), &carried));
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(carried.booked, 0);
    // The flag tells that posted opening bookings were found and only differences to them were
    // looked for; here there were none, so nothing was booked.
    EXPECT_TRUE(carried.differences);
    EXPECT_EQ(target->Buchungen(true)->CountAll(), 4);
}

TEST_F(FibuBalances, APostingAfterThePostedOpeningIsCarriedAsItsDifference)
{
    auto current = nextYearAfterBooking();
    ASSERT_TRUE(current);
    auto opening = batch(*current, 1);
    ASSERT_TRUE(application->EBBuchungen(previous.get(), opening.get()));
    opening->Buchen(1);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Posted late into the previous year: more cash, and the input tax cleared to nothing.
    auto late = previous->Stapel(true)->Item(1);
    late->Buchungen(true);
    book(*late, {{2025, 12, 30}, QStringLiteral("S"), 1000, 1200, 25.00, 25.00});
    // Credits 1576 with the 9.50 it held in debit and so closes it at zero. Together with the
    // booking before, 1200 changes by 25.00 - 9.50 = 15.50 in credit.
    book(*late, {{2025, 12, 31}, QStringLiteral("H"), 1576, 1200, 9.50, 9.50});

    // The first batch is posted and takes no more bookings, so the differences need an open batch
    // of their own.
    auto differences = batch(*current, 2);
    fibu::OpeningCarry carried;
    ASSERT_TRUE(application->EBBuchungen(previous.get(), differences.get(), &carried));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(carried.differences);
    // 1776 did not change and gets no row. 1576 gets one although it now closes at zero, because
    // its posted opening of 9.50 has to be taken back.
    EXPECT_EQ(carried.booked, 3) << "1000, 1200 and 1576";
    EXPECT_EQ(differences->Buchungen(true)->CountAll(), 3);
    EXPECT_EQ(opening->Buchungen(true)->CountAll(), 4) << "the posted opening bookings stay";
    // Every account opens with its closing balance: the posted opening bookings and the differences together.
    const std::map<qint32, money::Amount> expected = reckoned(true);
    for (qint32 nr : {1000, 1200, 1576, 1776}) {
        fibu::SaldoFilter filter;
        filter.Kontonummer = nr;
        const auto found = expected.find(nr);
        // An account that closes at zero may be absent from the reckoned balances, where at()
        // would throw; its expected value is then zero.
        EXPECT_EQ(application->GetSaldo(filter)->balance(), found != expected.end() ? found->second : money::Amount())
            << nr;
    }
}

// A chart that keeps its opening-balance account among the balance-sheet accounts: the carry-forward books no
// opening balance of that account against itself.
TEST_F(FibuBalances, TheOpeningBalanceAccountIsNeverCarriedIntoItself)
{
    bookTheYear();
    {
        const writecheck::TestWrites planted("an account's kind set by hand");
        // With this kind 9000 counts as a balance-sheet account, and its 500.00 would otherwise be
        // carried with 9000 as its own contra account.
        ASSERT_TRUE(previous->myDbLayer()->ExecuteSQL(QStringLiteral("UPDATE KONTEN SET BIL_GUV = 1 WHERE NR = 9000"),
                                                      {}, QStringLiteral("Test"), QStringLiteral("kind")));
    }
    application->setBuchungsjahrNummer(2026);
    application->TerminateBuchungsjahr();
    auto current = application->MyBuchungsjahr();
    ASSERT_TRUE(current);
    auto target = batch(*current, 1);
    fibu::OpeningCarry carried;
    ASSERT_TRUE(application->EBBuchungen(previous.get(), target.get(), &carried));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // No posted opening bookings exist yet, so this is a full carry-forward and not one of
    // differences.
    EXPECT_FALSE(carried.differences);
    std::vector<qint32> accounts;
    auto bookings = target->Buchungen(true);
    for (qint32 position = 1; position <= bookings->CountAll(); ++position)
        accounts.push_back(bookings->Item(position)->KONTO());
    EXPECT_EQ(accounts, (std::vector<qint32>{1000, 1200, 1576, 1776}));
    EXPECT_EQ(carried.booked, 4);
}

// A fiscal year from July to June.
class FibuBalancesDeviatingYear : public FibuBalances
{
protected:
    QString fiscalStart() const override { return QStringLiteral("01.07"); }
    QString fiscalEnd() const override { return QStringLiteral("30.06"); }
};

TEST_F(FibuBalancesDeviatingYear, TheYearSpansItsOwnMonths)
{
    auto target = batch(*previous, 1);
    book(*target, {{2025, 7, 1}, QStringLiteral("S"), 1200, 8400, 100.00, 100.00});
    // The last day of the fiscal year 2025 lies in the calendar year 2026. A filter that took JAHR
    // for the calendar year would miss these 20.00.
    book(*target, {{2026, 6, 30}, QStringLiteral("S"), 1200, 8400, 20.00, 20.00});
    fibu::SaldoFilter filter;
    filter.Kontonummer = 8400;
    filter.JAHR = 2025;
    EXPECT_EQ(application->GetSaldo(filter)->balance(), euro(120.00));

    application->setBuchungsjahrNummer(2026);
    application->TerminateBuchungsjahr();
    auto current = application->MyBuchungsjahr();
    ASSERT_TRUE(current);
    auto opening = batch(*current, 1);
    ASSERT_TRUE(application->EBBuchungen(previous.get(), opening.get()));
    auto bookings = opening->Buchungen(true);
    // Only 1200 is carried, with 120.00; the other account, 8400, is no balance-sheet account. The
    // booking is dated on the new year's own first day, 1 July.
    ASSERT_EQ(bookings->CountAll(), 1);
    EXPECT_EQ(bookings->Item(1)->BELEG_DAT().date(), QDate(2026, 7, 1));
    EXPECT_EQ(euro(bookings->Item(1)->BETRAGSOLL()), euro(120.00));
}

TEST_F(FibuBalances, TheAccountSheetCarriesForwardByTheSameRule)
{
    bookTheYear();
    const QString batchIds = QString::number(previous->Stapel(true)->Item(1)->ID());
    auto chart = previous->Kontenrahmen();
    struct Case
    {
        qint32 nr;
        double opening, debit, credit;
    };
    // The opening figure is signed, debit and credit are not: for 1200 the balance is -500.00 -
    // 119.00 + 259.50 = -359.50.
    for (const Case &test : std::vector<Case>{
             {1200, -500, 119, 259.50}, {8400, 0, 0, 100}, {1776, 0, 0, 19}, {4900, 0, 50, 0}, {9000, 500, 0, 0}}) {
        SCOPED_TRACE(test.nr);
        auto account = chart->Item(chart->GetPosByValue(QString::number(test.nr), QStringLiteral("NR")));
        ASSERT_TRUE(account);
        const clsFIBUKONTENItem::Eingangszeile figures = account->GenerateEingangszeilenWerte(batchIds);
        EXPECT_EQ(figures.opening, euro(test.opening));
        EXPECT_EQ(figures.debit, euro(test.debit));
        EXPECT_EQ(figures.credit, euro(test.credit));
        EXPECT_EQ(figures.balance, reckoned(true).at(test.nr));
        // Account 9000 has no row but the opening one, and that is enough for a valid latest date.
        EXPECT_EQ(figures.latest.isValid(), true);
    }
    auto bank = chart->Item(chart->GetPosByValue(QStringLiteral("1200"), QStringLiteral("NR")));
    // No batch has the ID 999, so no row is found and the latest date stays invalid.
    EXPECT_FALSE(bank->GenerateEingangszeilenWerte(QStringLiteral("999")).latest.isValid());
    // The sheet lists every booking of the account, the unposted sale too; the kept list stays as first read.
    EXPECT_EQ(bank->Buchungen()->CountAll(), 5);
    // For an account the second argument leaves out unposted rows: five bookings less the one
    // unposted sale.
    EXPECT_EQ(bank->Buchungen(QString(), true)->CountAll(), 4);
    // A statement that matches nothing gives an empty list, and this list is kept: the call
    // without a statement returns the same object and does not read again.
    auto kept = bank->BuchungenNeu(QStringLiteral("SELECT * FROM BUCHUNGEN WHERE ID = -1"));
    EXPECT_EQ(kept->CountAll(), 0);
    EXPECT_EQ(bank->BuchungenNeu(), kept);
}
