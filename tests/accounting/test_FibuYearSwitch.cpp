// A switch of the fiscal year closes the year left behind: what was read from it and is still held (a screen's
// list, an item looked up) must then be refused with an error, or follow the current year, and never reach the
// closed database. Copies into a year leave its database open, and lists held across them keep working.
#include "FibuFixture.h"
#include "FibuYearRows.h"

#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"

#include <functional>

namespace {

QList<qint32> accountNumbers(clsFIBUKONTEN &accounts)
{
    QList<qint32> numbers;
    for (const pattern::ItemPtr &entry : accounts.items())
        numbers << static_cast<const clsFIBUKONTENItem &>(*entry).NR();
    return numbers;
}

} // namespace

// Client 3001 with the years 2025 and 2026; each year has an account of its own that stands in no group (4711 in
// 2025, 4712 in 2026) and the cash account 1000; the latest year is current.
class FibuYearSwitch : public FibuFixture
{
protected:
    void SetUp() override
    {
        FibuFixture::SetUp();
        if (HasFatalFailure())
            return;
        client = clientWithYears(3001, {2025, 2026});
        for (const auto &[jahr, own] : {std::pair{2025, 4711}, std::pair{2026, 4712}}) {
            auto year = yearOf(*client, jahr);
            for (const qint32 nr : {1000, own}) {
                auto account = year->Kontenrahmen()->Add(pattern::StatusNew);
                account->setNR(nr);
                account->setNAME(QStringLiteral("Konto %1").arg(nr));
                account->setBIL_GUV(1);
                account->Apply();
            }
            year->Terminate();
        }
        application->setMandantNummer(3001);
        ASSERT_EQ(errors.Count(), 0) << errorText();
        ASSERT_EQ(application->MyBuchungsjahr()->JAHR(), 2026);
    }

    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> yearOf(clsFIBUMANDANTENItem &owner, qint32 jahr)
    {
        for (const pattern::ItemPtr &entry : owner.Buchungsjahre()->items()) {
            auto year = std::static_pointer_cast<clsFIBUBUCHUNGSJAHRItem>(entry);
            if (year->JAHR() == jahr)
                return year;
        }
        return nullptr;
    }

    // Whether the errors since the last Clear say that the year was closed, and nothing else.
    ::testing::AssertionResult refusedAsClosed()
    {
        if (errors.Count() == 0)
            return ::testing::AssertionFailure() << "no error";
        for (qint32 i = 1; i <= errors.Count(); ++i) {
            if (!errors.Item(i)->DescriptionOriginal.contains(QStringLiteral("wurde geschlossen")))
                return ::testing::AssertionFailure() << errorText().toStdString();
        }
        return ::testing::AssertionSuccess();
    }

    std::shared_ptr<clsFIBUMANDANTENItem> client;
};

TEST_F(FibuYearSwitch, TheDesignedSwitchReadsTheRootsListFromTheNewYear)
{
    const std::shared_ptr<clsFIBUKONTEN> unassigned = application->NichtZugewieseneKonten();
    EXPECT_TRUE(accountNumbers(*unassigned).contains(4712));

    // The year chooser: the client's year, the root's current year closed, the list read again.
    application->MyMandant()->setAktuellesBuchungsjahr(2025);
    application->TerminateBuchungsjahr();
    unassigned->Refresh();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(accountNumbers(*unassigned).contains(4711));
    EXPECT_FALSE(accountNumbers(*unassigned).contains(4712));

    // The root's getter follows too, also when nobody read the list again after the switch.
    application->MyMandant()->setAktuellesBuchungsjahr(2026);
    application->TerminateBuchungsjahr();
    EXPECT_TRUE(accountNumbers(*application->NichtZugewieseneKonten()).contains(4712));
    EXPECT_EQ(application->NichtZugewieseneKonten(), unassigned);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(FibuYearSwitch, WhatIsHeldOfAClosedYearIsRefusedWithAnError)
{
    // Each use of something read from 2026 after the current year became 2025.
    struct Held
    {
        std::shared_ptr<clsFIBUKONTEN> chart;
        std::shared_ptr<clsFIBUKONTENItem> account;
        std::shared_ptr<clsFIBUKONTENItem> lookedUp;
        std::shared_ptr<clsFIBUSTAPEL> batches;
    };
    struct Case
    {
        const char *what;
        std::function<void(Held &)> use;
    };
    const std::vector<Case> cases{
        {"the chart read again", [](Held &h) { h.chart->Refresh(); }},
        {"an account of the chart saved",
         [](Held &h) {
             h.account->setNAME(QStringLiteral("umbenannt"));
             h.account->Apply();
         }},
        {"an account looked up alone saved",
         [](Held &h) {
             h.lookedUp->setNAME(QStringLiteral("umbenannt"));
             h.lookedUp->Apply();
         }},
        {"a new account added to the chart",
         [](Held &h) {
             auto added = h.chart->Add(pattern::StatusNew);
             added->setNR(4800);
             added->setNAME(QStringLiteral("Neu"));
             added->Apply();
         }},
        {"the balance asked of the chart", [](Held &h) { h.chart->Kontostand(1000); }},
        {"the bookings of an account", [](Held &h) { h.account->Buchungen(); }},
        {"a new batch",
         [](Held &h) {
             auto batch = h.batches->Add(pattern::StatusNew);
             batch->setNR(1);
             batch->setNAME(QStringLiteral("Januar"));
             batch->setVON(fibuDay(2026, 1, 1));
             batch->setBIS(fibuDay(2026, 1, 31));
             batch->Apply();
         }},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        application->setBuchungsjahrNummer(0);
        const auto year = application->MyBuchungsjahr();
        ASSERT_EQ(year->JAHR(), 2026);
        Held held{year->Kontenrahmen(), nullptr, application->MyMandant()->GetKontoByNR(4712), year->Stapel()};
        held.account = held.chart->Item(1);
        ASSERT_TRUE(held.account && held.lookedUp);

        application->setBuchungsjahrNummer(2025);
        ASSERT_EQ(application->MyBuchungsjahr()->JAHR(), 2025);
        errors.Clear();
        test.use(held);
        EXPECT_TRUE(refusedAsClosed());
        errors.Clear();
    }
    // Nothing reached the year's database.
    application->setBuchungsjahrNummer(2026);
    clsDbLayer *year2026 = application->MyBuchungsjahr()->myDbLayer();
    EXPECT_EQ(yearScalar(year2026, QStringLiteral("SELECT COUNT(*) FROM KONTEN WHERE NAME = 'umbenannt' OR NR = 4800"))
                  .toInt(),
              0);
    EXPECT_EQ(yearScalar(year2026, QStringLiteral("SELECT COUNT(*) FROM STAPEL")).toInt(), 0);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(FibuYearSwitch, ListsHeldAcrossACopyIntoTheYearKeepWorking)
{
    auto other = clientWithYears(3002, {2025});
    {
        auto source = yearOf(*other, 2025);
        auto account = source->Kontenrahmen()->Add(pattern::StatusNew);
        account->setNR(5555);
        account->setNAME(QStringLiteral("Übernommen"));
        account->setBIL_GUV(2);
        account->Apply();
        source->Terminate();
    }
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const auto current = application->MyBuchungsjahr();
    std::shared_ptr<clsFIBUKONTEN> chart = current->Kontenrahmen();
    std::shared_ptr<clsFIBUKONTEN> unassigned = application->NichtZugewieseneKonten();

    // The master data of the client's earlier year, then another client's: each replaces the year's accounts.
    current->CopyKontenrahmen(yearOf(*client, 2025).get());
    ASSERT_EQ(errors.Count(), 0) << errorText();
    chart->Refresh();
    EXPECT_TRUE(accountNumbers(*chart).contains(4711));
    EXPECT_FALSE(accountNumbers(*chart).contains(4712));
    EXPECT_NE(current->Kontenrahmen(), chart) << "the year's own list is read again";

    ASSERT_TRUE(client->UebernahmeDaten(QStringLiteral("2|3002")));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    chart->Refresh();
    unassigned->Refresh();
    EXPECT_TRUE(accountNumbers(*chart).contains(5555));
    EXPECT_TRUE(accountNumbers(*unassigned).contains(5555));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(FibuYearSwitch, AccountsAndRubricsAreLookedUpInTheCurrentYear)
{
    const auto current = client->GetKontoByNR(4712);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->NAME(), QStringLiteral("Konto 4712"));
    EXPECT_EQ(client->GetKontoByID(current->ID())->NR(), 4712);
    EXPECT_FALSE(client->GetKontoByNR(4711)) << "an account of another year";
    EXPECT_FALSE(client->GetKontoByID(999999));
    // Asked of any client, the answer comes from the root's current year.
    auto other = clientWithYears(3002, {2025});
    EXPECT_EQ(other->GetKontoByNR(4712)->ID(), current->ID());

    const qint32 top = application->MyBuchungsjahr()->AuswertungsrubrikIDbyKEY(QStringLiteral("1"));
    ASSERT_GT(top, 0);
    const auto rubric = client->GetAuswertungsrubrik(top);
    ASSERT_TRUE(rubric);
    EXPECT_EQ(rubric->Key(), QStringLiteral("1"));
    EXPECT_FALSE(client->GetAuswertungsrubrik(0));

    // Without a current year there is nothing to look up.
    application->setBuchungsjahrNummer(1990);
    EXPECT_FALSE(client->GetKontoByNR(4712));
    EXPECT_FALSE(client->GetAuswertungsrubrik(top));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(FibuYearSwitch, TheYearsListsAreReadAgainAfterTheirReload)
{
    const auto year = application->MyBuchungsjahr();
    const auto chart = year->Kontenrahmen();
    const auto groups = year->Kontengruppen();
    const auto rubrics = year->AuswertungsrubrikenGUV();
    EXPECT_EQ(year->Kontenrahmen(), chart);
    EXPECT_EQ(year->Kontengruppen(), groups);
    EXPECT_NE(year->Kontengruppen(true), groups);
    year->Reload_Kontenrahmen();
    EXPECT_NE(year->Kontenrahmen(), chart);
    EXPECT_EQ(year->AuswertungsrubrikenGUV(), rubrics);
    year->Reload_Auswertungsgruppen();
    EXPECT_NE(year->AuswertungsrubrikenGUV(), rubrics);
    // What was dropped still works in the open year.
    chart->Refresh();
    EXPECT_TRUE(accountNumbers(*chart).contains(4712));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}
