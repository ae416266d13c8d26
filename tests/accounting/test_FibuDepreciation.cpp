/*
 * Checks the yearly depreciation run from the saved asset to its register entry and its booking. A
 * test saves assets with asset(), lets run() write them forward in a batch, and reads both results
 * back with reread() and bookingOf(). These find their rows by the asset's name, so names must
 * differ within a year. The order matters: the run works on stored assets, and the checks read
 * them anew to see what was stored. The error collection is checked between the stages, so that a
 * failed setup is not taken for a wrong amount.
 */
#include "FibuBalanceFixture.h"

#include "fibu/posting/clsFIBUANLAGEN.h"
#include "fibu/posting/clsFIBUANLAGENZUABGAENGE.h"

#include <optional>

// The depreciation run of a batch over the fixed assets of its fiscal year.
class FibuDepreciation : public FibuBalances
{
protected:
    // Adds the two accounts the run books on, in both years: expense 4830 against asset account
    // 420. A booking on a number that is not in the chart is refused, as the test with account
    // 4711 shows.
    void SetUp() override
    {
        FibuBalances::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be asked
        // for here before the years are used.
        if (HasFatalFailure())
            return;
        for (qint32 jahr : {2025, 2026}) {
            account(*yearOf(jahr), 420, QStringLiteral("Betriebs- und Geschäftsausstattung"), 1);
            account(*yearOf(jahr), 4830, QStringLiteral("Abschreibungen auf Sachanlagen"), 2);
        }
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // An asset as the asset dialog fills it, saved with its additions; acquired in `acquired`.
    std::shared_ptr<clsFIBUANLAGENItem> asset(clsFIBUBUCHUNGSJAHRItem &year, const QString &name, const QString &method,
                                              qint32 acquired, const std::function<void(clsFIBUANLAGENItem &)> &set,
                                              const std::vector<double> &additions = {})
    {
        auto item = year.Anlagen()->Add(pattern::StatusNew);
        item->setINVENTARNUMMER(++inventory);
        item->setBEZEICHNUNG(name);
        item->setBILANZPOSTEN(QStringLiteral("Betriebs- und Geschäftsausstattung"));
        item->setBILANZKONTO(420);
        item->setGUVKONTO(4830);
        item->setAFA_METHODE(method);
        item->setANSCHAFFUNG_AM(fibuDay(acquired, 4, 1));
        // A default that `set` may replace, since it runs after these lines. With 2 the asset goes
        // down to 0, with 1 a residual of 0.51 stays: a book value of 1000 then yields 999.49
        // instead of 1000.
        item->setABSCHREIBUNGSART(2);
        for (double amount : additions) {
            auto addition = item->Zugaenge()->Add(pattern::StatusNew);
            addition->setART(clsFIBUANLAGENZUABGAENGEItem::Zugang);
            addition->setBETRAG(amount);
            // The same day as the acquisition, so the additions fall into the year whose amount is
            // worked out from their sum.
            addition->setDATUM(fibuDay(acquired, 4, 1));
            addition->setGRUND(QStringLiteral("Neuanlage von ") + name);
        }
        set(*item);
        // Comes last, so that one save stores the asset with its additions and with whatever the
        // caller changed.
        item->Apply();
        return item;
    }

    std::shared_ptr<clsFIBUSTAPELItem> run(clsFIBUBUCHUNGSJAHRItem &year, qint32 nr)
    {
        auto target = batch(year, nr);
        target->Anlagenfortschreibung();
        return target;
    }

    // The asset as the run left it, read anew.
    std::shared_ptr<clsFIBUANLAGENItem> reread(clsFIBUBUCHUNGSJAHRItem &year, const QString &name)
    {
        year.Reload_Anlagenbuchhaltung();
        auto assets = year.Anlagen();
        // Positions count from 1; anything else means not found and comes back as null, which the
        // caller has to check.
        const qint32 position = assets->GetPosByValue(name, QStringLiteral("BEZEICHNUNG"), QString(), QString(), true);
        return position > 0 ? assets->Item(position) : nullptr;
    }

    // The run's booking of an asset in the batch; none when there is none.
    std::shared_ptr<clsFIBUBUCHUNGENItem> bookingOf(clsFIBUSTAPELItem &target, const QString &name)
    {
        auto bookings = target.Buchungen(true);
        // The run writes "AfA " and the asset's name as booking text, and this text is how a
        // booking is traced to its asset here.
        const qint32 position = bookings->GetPosByValue(QStringLiteral("AfA ") + name, QStringLiteral("BUCHTEXT"),
                                                        QString(), QString(), true);
        return position > 0 ? bookings->Item(position) : nullptr;
    }

    qint32 inventory = 0;
};

// All cases are saved first and handled by one run, so the test also shows that the assets do not
// disturb each other's amounts.
TEST_F(FibuDepreciation, TheYearsAmountByMethodRateAndResidualRule)
{
    using Values = std::vector<std::pair<const char *, QVariant>>;
    // Acquired in an earlier year: the cost on 1 January and the book value at the year's end as the dialog keeps it.
    const Values earlier{{"ANSCHAFFUNGSKOSTEN0101", 10000}, {"AFA_SATZ", 10}, {"BUCHWERT3112", 6000}};
    // Appends a case's own values behind the common ones. They are set in list order, so the later
    // value of a repeated property wins: BUCHWERT3112 is first 6000 and then, say, 500.
    auto with = [&earlier](Values more) {
        Values all = earlier;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    struct Case
    {
        const char *name;
        // Case does not matter, as "Linear" shows. A method that is not linear is worked out as
        // declining: "arithmetisch" at 30 % of a book value of 1000 gives 300.
        const char *method;
        // Seen from fiscal year 2025 this picks the linear base: the stored cost for an earlier
        // year, the additions for 2025 itself, and no amount yet for 2026.
        qint32 acquired;
        Values values;
        // In the year of acquisition their sum is the base; with none the purchase price steps in,
        // so 12000 at 20 % still gives 2400. The months cut the declining amount but not the
        // linear one: with 6 months, 12000 at 20 % gives 1200 declining and 2400 linear.
        std::vector<double> additions;
        std::optional<double> amount; // none: nothing booked
        // The run can change the rate. A declining asset without one gets 20, and a linear asset
        // that was switched over gets 100 divided by the years left. This year's amount still
        // follows the old rate, 10 % of 10000.
        double rateAfter;
        // For a switched asset the run takes one year off: 4 becomes 3 with a rate of 100/3, and 1
        // becomes 0 with a rate of 100, where a division by the years left would fail.
        qint32 lifeAfter;
    };
    // The linear amount is capped by what the book value holds above the residual. The rate asks
    // for 1000, but a book value of 500 allows 500, or 499.49 if 0.51 must stay, and 1000.30
    // allows 999.79, because taking 1000 would leave only 0.30. At 0.51 nothing is left to book. A
    // fixed yearly amount of 750 takes the place of the rate.
    const std::vector<Case> cases{
        {"linear aus dem Vorjahr", "linear", 2020, earlier, {}, 1000, 10, 0},
        {"linear Restwert 51 Cent",
         "linear",
         2020,
         with({{"BUCHWERT3112", 1000}, {"ABSCHREIBUNGSART", 1}}),
         {},
         999.49,
         10,
         0},
        {"linear Restwert 0", "linear", 2020, with({{"BUCHWERT3112", 1000}}), {}, 1000, 10, 0},
        {"linear mehr als der Restwert", "linear", 2020, with({{"BUCHWERT3112", 500}}), {}, 500, 10, 0},
        {"linear mehr als der Restwert bis 51 Cent",
         "linear",
         2020,
         with({{"BUCHWERT3112", 500}, {"ABSCHREIBUNGSART", 1}}),
         {},
         499.49,
         10,
         0},
        {"linear Restwert knapp über 51 Cent",
         "linear",
         2020,
         with({{"BUCHWERT3112", 1000.30}, {"ABSCHREIBUNGSART", 1}}),
         {},
         999.79,
         10,
         0},
        {"linear nur noch 51 Cent",
         "linear",
         2020,
         with({{"BUCHWERT3112", 0.51}, {"ABSCHREIBUNGSART", 1}}),
         {},
         std::nullopt,
         10,
         0},
        {"linear fester Jahresbetrag", "Linear", 2020, with({{"AFA_EJ_BETRAG", 750}}), {}, 750, 10, 0},
        {"linear im Anschaffungsjahr", "linear", 2025, {{"AFA_SATZ", 20}, {"AFA_EJ_MONATE", 6}}, {12000}, 2400, 20, 0},
        {"linear ohne Zugänge", "linear", 2025, {{"AFA_SATZ", 20}, {"ANSCHAFFUNG_PREIS", 12000}}, {}, 2400, 20, 0},
        {"linear ohne Satz", "linear", 2020, with({{"AFA_SATZ", 0}}), {}, std::nullopt, 0, 0},
        {"linear im Folgejahr angeschafft", "linear", 2026, earlier, {}, std::nullopt, 10, 0},
        {"degressiv ohne Satz", "degressiv", 2020, {{"BUCHWERT3112", 8000}}, {}, 1600, 20, 0},
        {"degressiv im Anschaffungsjahr",
         "degressiv",
         2025,
         {{"AFA_SATZ", 20}, {"AFA_EJ_MONATE", 6}},
         {12000},
         1200,
         20,
         0},
        {"andere Methode degressiv", "arithmetisch", 2020, {{"BUCHWERT3112", 1000}, {"AFA_SATZ", 30}}, {}, 300, 30, 0},
        {"umgestellt auf linear",
         "linear",
         2020,
         with({{"KZUMGESTELLT", true}, {"NUTZUNGSDAUER", 4}}),
         {},
         1000,
         100.0 / 3,
         3},
        {"umgestellt im letzten Jahr",
         "linear",
         2020,
         with({{"KZUMGESTELLT", true}, {"NUTZUNGSDAUER", 1}}),
         {},
         1000,
         100,
         0},
    };
    for (const Case &test : cases) {
        const Values values = test.values;
        asset(
            *previous, QString::fromUtf8(test.name), QString::fromLatin1(test.method), test.acquired,
            [&values](clsFIBUANLAGENItem &a) {
                for (const auto &[property, value] : values)
                    a.letByName(QLatin1String(property), value);
            },
            test.additions);
    }
    ASSERT_EQ(errors.Count(), 0) << errorText();
    auto target = run(*previous, 1);
    ASSERT_EQ(errors.Count(), 0) << errorText();

    for (const Case &test : cases) {
        const QString name = QString::fromUtf8(test.name);
        SCOPED_TRACE(test.name);
        auto done = reread(*previous, name);
        ASSERT_TRUE(done);
        // Expected for assets without an amount too, such as the one without a rate: the mark
        // means that the run has dealt with the asset, not that something was booked.
        EXPECT_TRUE(done->KZFORTSCHREIBUNG());
        EXPECT_DOUBLE_EQ(done->AFA_SATZ(), test.rateAfter);
        EXPECT_EQ(done->NUTZUNGSDAUER(), test.lifeAfter);
        auto booking = bookingOf(*target, name);
        // Without an amount both sides must be empty; an entry without a booking, or the reverse,
        // would set register and ledger apart.
        if (!test.amount) {
            EXPECT_EQ(done->ZugaengeAFA()->CountAll(), 0);
            EXPECT_FALSE(booking);
            continue;
        }
        ASSERT_EQ(done->ZugaengeAFA()->CountAll(), 1);
        auto entry = done->ZugaengeAFA()->Item(1);
        EXPECT_EQ(euro(entry->BETRAG()), euro(*test.amount));
        // The entry carries the day of the run, given by the fixed test clock, while the booking
        // below carries the last day of its batch.
        EXPECT_EQ(entry->DATUM(), fibuDay(2026, 12, 13));
        ASSERT_TRUE(booking);
        EXPECT_EQ(euro(booking->BETRAGSOLL()), euro(*test.amount));
        EXPECT_EQ(euro(booking->BETRAGHABEN()), euro(*test.amount));
        // S with 4830 as account and 420 as contra account debits the expense and credits the
        // asset. Both amounts are equal, as no tax is split off.
        EXPECT_EQ(booking->HABEN_SOLL(), QStringLiteral("S"));
        EXPECT_EQ(booking->KONTO(), 4830);
        EXPECT_EQ(booking->GEGENKONTO(), 420);
        EXPECT_EQ(booking->BELEG_DAT(), target->BIS());
        EXPECT_EQ(booking->WKZ(), QStringLiteral("EUR"));
    }

    // A second run finds nothing left to do.
    auto again = run(*previous, 2);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(again->Buchungen(true)->CountAll(), 0);
}

// One asset with an unknown account is saved ahead of a sound one, to show that a refusal does not
// keep the run from depreciating the other.
TEST_F(FibuDepreciation, ARefusedBookingIsReportedAndLeavesItsAssetAsItWas)
{
    asset(*previous, QStringLiteral("Vereinsbus"), QStringLiteral("linear"), 2020, [](auto &a) {
        a.setANSCHAFFUNGSKOSTEN0101(10000);
        a.setAFA_SATZ(10);
        a.setBUCHWERT3112(6000);
        a.setGUVKONTO(4711); // not in the chart
    });
    // No rate is given, so the declining default of 20 % applies and 1000 gives the 200 expected
    // below.
    asset(*previous, QStringLiteral("Rasenmäher"), QStringLiteral("degressiv"), 2020,
          [](auto &a) { a.setBUCHWERT3112(1000); });
    ASSERT_EQ(errors.Count(), 0) << errorText();
    auto target = run(*previous, 1);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.contains(QStringLiteral("Vereinsbus")));
    EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.contains(QStringLiteral("Kontonummer ist nicht vorhanden")));
    // Cleared so that the count at the end speaks of the last save alone.
    errors.Clear();

    // With neither mark nor entry the bus stays open for a later run; a mark without a booking
    // would lose its depreciation for the year.
    auto refused = reread(*previous, QStringLiteral("Vereinsbus"));
    EXPECT_FALSE(refused->KZFORTSCHREIBUNG());
    EXPECT_EQ(refused->ZugaengeAFA()->CountAll(), 0);
    EXPECT_FALSE(bookingOf(*target, QStringLiteral("Vereinsbus")));
    auto done = reread(*previous, QStringLiteral("Rasenmäher"));
    EXPECT_TRUE(done->KZFORTSCHREIBUNG());
    EXPECT_EQ(euro(done->ZugaengeAFA()->Item(1)->BETRAG()), euro(200));
    EXPECT_TRUE(bookingOf(*target, QStringLiteral("Rasenmäher")));
    // The batch holds only what was written.
    target->Apply();
    // A refused booking still held as new would be tried again by this save and raise its error a
    // second time.
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(FibuDepreciation, AnAssetBoughtDepreciatedOverTwoYearsAndSoldKeepsEntriesAndBookingsInStep)
{
    // Bought in 2025: a trailer, linear over five years, and a mower, declining at 20 %.
    const auto none = [](clsFIBUANLAGENItem &a) { a.setAFA_SATZ(20); };
    asset(*previous, QStringLiteral("Anhänger"), QStringLiteral("linear"), 2025, none, {5000, 1000});
    asset(*previous, QStringLiteral("Mäher"), QStringLiteral("degressiv"), 2025, none, {2500});
    ASSERT_EQ(errors.Count(), 0) << errorText();
    run(*previous, 1);
    ASSERT_EQ(errors.Count(), 0) << errorText();

    // The year's end as the asset dialog keeps it, and the carry-over into 2026 from those values.
    auto next = yearOf(2026);
    std::map<QString, money::Amount> depreciated;
    for (const QString &name : {QStringLiteral("Anhänger"), QStringLiteral("Mäher")}) {
        auto item = reread(*previous, name);
        const money::Amount cost = item->Zugaenge()->Summe();
        const money::Amount afa = item->ZugaengeAFA()->Summe();
        depreciated[name] += afa;
        item->setANSCHAFFUNGSKOSTEN3112(cost.toDouble());
        item->setAFA3112(afa.toDouble());
        item->setBUCHWERT3112((cost - afa).toDouble());
        item->Apply();
        // The copy goes into the collection of the 2026 year. Its opening values are then set from
        // the closing values just worked out, for the mower 2500 cost, 500 depreciation and 2000
        // book value.
        auto carried = std::static_pointer_cast<clsFIBUANLAGENItem>(
            previous->Anlagen()->CreateCopy(next->Anlagen().get(), item->ColIndex()));
        carried->setANSCHAFFUNGSKOSTEN0101(item->ANSCHAFFUNGSKOSTEN3112());
        carried->setAFA0101(item->AFA3112());
        carried->setBUCHWERT0101(item->BUCHWERT3112());
        // The source was marked by the 2025 run, so the copy must drop the mark to be open for the
        // run of 2026.
        carried->setKZFORTSCHREIBUNG(false);
        carried->Apply();
    }
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // 20 % of 6000 and 20 % of 2500.
    EXPECT_EQ(depreciated[QStringLiteral("Anhänger")], euro(1200));
    EXPECT_EQ(depreciated[QStringLiteral("Mäher")], euro(500));

    auto second = run(*next, 1);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(euro(bookingOf(*second, QStringLiteral("Anhänger"))->BETRAGSOLL()), euro(1200));
    // The declining amount falls with the book value, 20 % of 2000, while the trailer above keeps
    // 20 % of its cost.
    EXPECT_EQ(euro(bookingOf(*second, QStringLiteral("Mäher"))->BETRAGSOLL()), euro(400));

    // The mower is sold at its book value at the end of 2026: a disposal, and nothing left to depreciate.
    auto sold = reread(*next, QStringLiteral("Mäher"));
    auto disposal = sold->Abgaenge()->Add(pattern::StatusNew);
    disposal->setART(clsFIBUANLAGENZUABGAENGEItem::Abgang);
    disposal->setBETRAG(2500);
    disposal->setDATUM(fibuDay(2026, 12, 31));
    disposal->setGRUND(QStringLiteral("Verkauf"));
    sold->setLETZTER_ABGANG(fibuDay(2026, 12, 31));
    sold->setANSCHAFFUNGSKOSTEN3112((euro(sold->ANSCHAFFUNGSKOSTEN0101()) - euro(2500)).toDouble());
    sold->setBUCHWERT3112(0);
    sold->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(reread(*next, QStringLiteral("Mäher"))->Abgaenge()->Summe(), euro(2500));
    // Only the depreciation of 2026 counts here; the 500 of 2025 stay in that year's register and
    // would otherwise make it 900.
    EXPECT_EQ(reread(*next, QStringLiteral("Mäher"))->ZugaengeAFA()->Summe(), euro(400));

    // In each year the depreciation entries of the register and the expense booked agree.
    for (qint32 jahr : {2025, 2026}) {
        SCOPED_TRACE(jahr);
        auto year = yearOf(jahr);
        const DBRecordsetPtr entries =
            year->myDbLayer()->OpenRecordset(QStringLiteral("SELECT SUM(BETRAG) FROM ANLAGENZUABGAENGE WHERE ART = 3"),
                                             {}, QStringLiteral("Test"), QStringLiteral("entries"));
        fibu::SaldoFilter filter;
        filter.Kontonummer = 4830;
        filter.Quelle = year.get();
        // Balances are credit positive, so the debited expense is negated to compare it with the
        // credit on 420 and with the register's sum.
        const money::Amount expense = -application->GetSaldo(filter)->balance();
        filter.Kontonummer = 420;
        EXPECT_EQ(application->GetSaldo(filter)->balance(), expense);
        EXPECT_EQ(euro(entries->Value(0).toDouble()), expense);
        // 1200 + 500 for 2025 and 1200 + 400 for 2026.
        EXPECT_EQ(expense, jahr == 2025 ? euro(1700) : euro(1600));
    }
}

// The same run in a fiscal year from July to June: the year 2025 runs from 01.07.2025 to 30.06.2026.
class FibuDepreciationFromJuly : public FibuDepreciation
{
protected:
    QString fiscalStart() const override { return QStringLiteral("01.07"); }
    QString fiscalEnd() const override { return QStringLiteral("30.06"); }
};

TEST_F(FibuDepreciationFromJuly, TheYearOfAcquisitionIsTheFiscalYearThatHoldsItsDay)
{
    // Makes sure the shifted year is in force; in a calendar year 2025 an asset of April 2026
    // would get no amount and the cases would mean something else.
    ASSERT_EQ(previous->VON(), fibuDay(2025, 7, 1));
    struct Case
    {
        const char *name;
        qint32 acquired; // on 1 April of that calendar year
        std::optional<double> amount;
    };
    const std::vector<Case> cases{
        // In the year's second calendar year, yet in the year: 20 % of its additions.
        {"im zweiten Kalenderjahr", 2026, 2400},
        // In the calendar year that names the fiscal year, but before its first day: an earlier year's asset.
        {"vor dem ersten Tag", 2025, 1000},
        {"nach dem letzten Tag", 2027, std::nullopt},
    };
    for (const Case &test : cases)
        asset(
            *previous, QString::fromUtf8(test.name), QStringLiteral("linear"), test.acquired,
            [&test](clsFIBUANLAGENItem &a) {
                // The figures tell the two rules apart: as an earlier year's asset the one of 2026
                // would yield 20 % of 10000, so 2400 proves that its additions of 12000 were used.
                // The one of 2025 gives 10 % of 10000.
                a.setAFA_SATZ(test.acquired == 2026 ? 20 : 10);
                a.setANSCHAFFUNGSKOSTEN0101(10000);
                a.setBUCHWERT3112(6000);
            },
            test.acquired == 2026 ? std::vector<double>{12000} : std::vector<double>{});
    ASSERT_EQ(errors.Count(), 0) << errorText();
    auto target = run(*previous, 1);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const auto booking = bookingOf(*target, QString::fromUtf8(test.name));
        // Compares presence first, since the asset bought after the year's end must have no
        // booking at all and there is nothing to read from it.
        ASSERT_EQ(bool(booking), bool(test.amount));
        if (booking) {
            EXPECT_EQ(euro(booking->BETRAGSOLL()), euro(*test.amount));
            EXPECT_EQ(booking->BELEG_DAT(), fibuDay(2026, 6, 30));
        }
    }
}
