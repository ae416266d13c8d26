/*
 * Checks cost groups of the two kinds, Kostenstellen and Kostentraeger, and some lookups the root
 * object answers from a year's chart of accounts. Every test works on the year 2025 of client
 * 3001, which SetUp makes current; cost groups come from costGroup and bookings from storeBooking.
 * Items are changed in memory first and reach the year's data with Apply, so several checks
 * compare an unsaved item with what is stored. Helpers report through the shared error collection,
 * which the tests check after their set-up.
 */
#include "FibuFixture.h"

#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUKOSTENGRUPPEN.h"
#include "fibu/masterdata/clsFIBUSTEUERFESTKONTEN.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"

// Cost centres and cost units of the current fiscal year, and what the root answers from its master data.
class FibuCostGroups : public FibuFixture
{
protected:
    // A failed ASSERT in the base class only leaves the base's SetUp, so the failure is asked for
    // here before the year is used. The client's number has to be set before MyBuchungsjahr can
    // answer for it.
    void SetUp() override
    {
        FibuFixture::SetUp();
        if (HasFatalFailure())
            return;
        clientWithYears(3001, {2025});
        application->setMandantNummer(3001);
        year = application->MyBuchungsjahr();
        ASSERT_TRUE(year);
    }

    // The kind is taken from the list, so the same helper serves cost centres and cost units. It
    // does not look at the outcome of Apply; callers check the error collection.
    std::shared_ptr<clsFIBUKOSTENGRUPPENItem> costGroup(clsFIBUKOSTENGRUPPEN &list, qint32 nr, const QString &name)
    {
        auto item = list.Add(pattern::StatusNew);
        item->setTYP(list.TYP());
        item->setNR(nr);
        item->setNAME(name);
        item->Apply();
        return item;
    }

    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year;
};

TEST_F(FibuCostGroups, NumbersAreUniqueWithinTheirKindAlsoWhenRenumbered)
{
    auto centre = costGroup(*year->Kostenstellen(), 5, QStringLiteral("Fußball"));
    costGroup(*year->Kostenstellen(), 6, QStringLiteral("Tennis"));
    // Despite its name, the field holds the ID of the fiscal year, not of the client.
    EXPECT_EQ(centre->ID_MANDANT(), year->ID());
    // The same number as a cost unit is another cost group.
    auto unit = costGroup(*year->Kostentraeger(), 5, QStringLiteral("Sommerfest"));
    EXPECT_EQ(unit->Status(), pattern::StatusUnchanged);
    ASSERT_EQ(errors.Count(), 0) << errorText();

    auto twin = year->Kostenstellen()->Add(pattern::StatusNew);
    twin->setTYP(1);
    twin->setNR(5);
    // The number 5 is taken already, yet there is one message only: the missing name is reported
    // first, and the number comes up once the name is set.
    const ValCollectionPtr messages = twin->Validate();
    ASSERT_EQ(messages->size(), 1);
    EXPECT_EQ(messages->at(0).Beschreibung, QStringLiteral("Das Feld NAME ist ein Pflichtfeld, bitte ergänzen Sie Ihre "
                                                           "Eingabe."));
    twin->setNAME(QStringLiteral("Zwilling"));
    EXPECT_EQ(twin->Validate()->at(0).Beschreibung,
              QStringLiteral("Die Nummer ist bereits vergeben, bitte wählen Sie eine Nummer."));
    // 6 belongs to Tennis, so a stored group meets the same rule when renumbered. The change is
    // not applied, and the lookup below still finds the group under 5.
    centre->setNR(6);
    EXPECT_EQ(centre->Validate()->size(), 1);

    EXPECT_EQ(application->GetKostengruppe(5, 1)->NAME(), QStringLiteral("Fußball"));
    // Number 6 exists as kind 1 only, so asking for kind 2 finds nothing.
    EXPECT_EQ(application->GetKostengruppe(6, 2), nullptr);
}

TEST_F(FibuCostGroups, ACostGroupUsedOnTheContraSideKeepsItsNumber)
{
    auto centre = costGroup(*year->Kostenstellen(), 5, QStringLiteral("Fußball"));
    EXPECT_FALSE(centre->KZinUSE());
    storeBooking(*year, {{QStringLiteral("KONTO"), 1200},
                         {QStringLiteral("GEGENKONTO"), 8400},
                         {QStringLiteral("nr_kostenstelle2"), 5}});
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The same object answered false before the booking was stored, so the answer must not be kept
    // from the first call.
    EXPECT_TRUE(centre->KZinUSE());
    // Number 2 belongs to the contra account: found there, not on the booking's own account, and not yet posted.
    EXPECT_EQ(centre->Buchungen(8400, false)->CountAll(), 1);
    EXPECT_EQ(centre->Buchungen(1200, false)->CountAll(), 0);
    EXPECT_EQ(centre->Buchungen(8400, true)->CountAll(), 0);
    EXPECT_FALSE(centre->KZNrAenderbar(7));
    // A group in use may keep its own number; only a different one is refused.
    EXPECT_TRUE(centre->KZNrAenderbar(5));

    centre->setJANUAR(0.1);
    centre->setFEBRUAR(0.2);
    // 0.1 + 0.2 is not exactly 0.3 in binary floating point, but the total has to be exactly 30
    // cents.
    EXPECT_EQ(centre->Gesamtsumme(), money::Amount::fromCents(30));
    centre->setART(3);
    EXPECT_EQ(centre->ArtText(), QString());
}

TEST_F(FibuCostGroups, TheRootsAnswersFromTheChart)
{
    auto chart = year->Kontenrahmen();
    for (qint32 nr : {1200, 1576}) {
        auto item = chart->Add(pattern::StatusNew);
        item->setNR(nr);
        item->setNAME(QStringLiteral("Konto %1").arg(nr));
        // Group 0 means not assigned, so 1200 is to be listed and 1576 is not.
        item->setID_KONTENGRUPPE(nr == 1576 ? 3 : 0);
        item->Apply();
    }
    auto fixed = year->Festkonten()->Add(pattern::StatusNew);
    fixed->setKONTO(1576);
    fixed->setTYP(2);
    fixed->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // With the template's 9000.
    ASSERT_EQ(application->NichtZugewieseneKonten()->CountAll(), 2);
    EXPECT_EQ(application->NichtZugewieseneKonten()->Item(1)->NR(), 1200);
    EXPECT_TRUE(application->IsManuelleSteuer(1576));
    EXPECT_FALSE(application->IsManuelleSteuer(1200));
}

TEST_F(FibuCostGroups, AMonthsBalanceOnTheContraSide)
{
    auto centre = costGroup(*year->Kostenstellen(), 5, QStringLiteral("Fußball"));
    auto unit = costGroup(*year->Kostentraeger(), 7, QStringLiteral("Sommerfest"));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    struct Row
    {
        QDate date;
        const char *side;
        double soll, haben;
        bool posted;
        const char *column;
        qint32 number;
    };
    // A row crediting its account counts its net amount (BETRAGSOLL), one debiting it takes its net (BETRAGHABEN) off.
    for (const Row &row : std::vector<Row>{{{2024, 2, 1}, "H", 100.00, 119.00, true, "nr_kostenstelle2", 5},
                                           {{2024, 2, 29}, "S", 59.50, 50.00, true, "nr_kostenstelle2", 5},
                                           {{2024, 3, 1}, "H", 7.00, 7.00, true, "nr_kostenstelle2", 5},
                                           {{2024, 2, 10}, "H", 9.00, 9.00, false, "nr_kostenstelle2", 5},
                                           {{2024, 2, 11}, "H", 3.00, 3.00, true, "nr_kostenstelle1", 5},
                                           {{2024, 2, 12}, "H", 20.00, 20.00, true, "nr_kostentraeger2", 7}})
        storeBooking(*year, {{QStringLiteral("BELEG_DAT"), conv::dateTime(row.date)},
                             {QStringLiteral("HABEN_SOLL"), QLatin1String(row.side)},
                             {QStringLiteral("BETRAGSOLL"), row.soll},
                             {QStringLiteral("BETRAGHABEN"), row.haben},
                             {QStringLiteral("KZGEBUCHT"), row.posted},
                             {QLatin1String(row.column), row.number}});
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(centre->OLD_Saldo(QStringLiteral("NR_KOSTENSTELLE2"), 2, 2024), money::Amount::fromCents(5000));
    EXPECT_EQ(centre->OLD_Saldo(QStringLiteral("nr_kostenstelle2"), 3, 2024), money::Amount::fromCents(700));
    // A posted row of 3.00 does exist in this column, but the account's own side is not answered
    // here.
    EXPECT_TRUE(centre->OLD_Saldo(QStringLiteral("nr_kostenstelle1"), 2, 2024).isZero());
    // A month that does not exist gives zero and, as the last check shows, no error.
    EXPECT_TRUE(centre->OLD_Saldo(QStringLiteral("nr_kostenstelle2"), 13, 2024).isZero());
    EXPECT_EQ(unit->OLD_Saldo(QStringLiteral("nr_kostentraeger2"), 2, 2024), money::Amount::fromCents(2000));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}
