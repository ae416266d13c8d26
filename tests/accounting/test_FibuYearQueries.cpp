/*
 * Checks the questions a fiscal year answers about its batches and master data: which posted
 * batches belong to a tax period, up to which day the year is posted, and whether an account or
 * rubric exists. Each test creates a client with a reporting interval and a year, then saves
 * batches through a helper that notes their IDs. The period queries take a batch number but answer
 * with IDs joined by commas, so expected values are built from those notes.
 */
#include "FibuFixture.h"
#include "WriteCheck.h"

// A fiscal year with batches in its database, as the posting screens leave them.
class FibuYearQueries : public FibuFixture
{
protected:
    // The year's start and end are given as day and month, and jahr is the year it begins in:
    // 01.07 to 30.06 with 2025 runs to 30 June 2026. An empty interval switches advance reporting
    // off.
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> yearOf(const QString &interval,
                                                    const QString &von = QStringLiteral("01.01"),
                                                    const QString &bis = QStringLiteral("31.12"), qint32 jahr = 2024)
    {
        auto client = newClient(3001, QStringLiteral("Verein"), von, bis);
        client->setKZUSTVOR(!interval.isEmpty());
        client->setUSTVORINTERVALL(interval);
        client->Apply();
        auto year = client->NeuesBuchungsjahr(jahr);
        year->Apply();
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(errors.Count(), 0) << errorText();
        return year;
    }

    void batch(clsFIBUBUCHUNGSJAHRItem &year, qint32 nr, const QDate &von, const QDate &bis, bool posted)
    {
        // Asks for the batches anew on each call, so the list kept by the year includes this batch
        // afterwards.
        auto batches = year.Stapel(true);
        auto item = batches->Add(pattern::StatusNew);
        item->setNR(nr);
        item->setNAME(QStringLiteral("Stapel %1").arg(nr));
        item->setVON(conv::dateTime(von));
        // Ends in the afternoon: the period's last day counts whole.
        item->setBIS(conv::dateTime(bis, QTime(15, 0)));
        item->setKZGESCHLOSSEN(posted);
        item->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
        ids[nr] = item->ID();
    }

    // The result is compared as text, so the numbers must be listed in the order the query returns
    // them. A number that was never saved would come out as ID 0.
    QString idsOf(std::initializer_list<qint32> numbers)
    {
        QStringList list;
        for (qint32 nr : numbers)
            list << QString::number(ids[nr]);
        return list.join(QLatin1Char(','));
    }

    // Batch number to database ID, filled by batch().
    std::map<qint32, qint32> ids;
};

TEST_F(FibuYearQueries, AMonthlyPeriodRunsToTheLastDayOfItsMonthInALeapYear)
{
    auto year = yearOf(QStringLiteral("monatlich"));
    batch(*year, 1, {2024, 1, 1}, {2024, 1, 31}, true);
    batch(*year, 2, {2024, 2, 1}, {2024, 2, 10}, true);
    batch(*year, 3, {2024, 2, 11}, {2024, 2, 15}, true);
    batch(*year, 4, {2024, 2, 16}, {2024, 2, 29}, true);
    batch(*year, 5, {2024, 2, 16}, {2024, 2, 20}, false);
    // Up to the reported batch: a later number never, an open batch never.
    EXPECT_EQ(year->GetMyStapelIDs(3), idsOf({2, 3}));
    // Batch 5 is open, yet its dates still set the period to February. It is itself left out, and
    // so is batch 1 from January.
    EXPECT_EQ(year->GetMyStapelIDs(5), idsOf({2, 3, 4}));
    // Without a batch 99 there is no date to take the month from, so the answer is empty.
    EXPECT_EQ(year->GetMyStapelIDs(99), QString());
}

TEST_F(FibuYearQueries, AQuarterlyPeriodIsTheCalendarQuarterOfTheBatch)
{
    auto year = yearOf(QStringLiteral("vierteljährlich"));
    // June belongs to the second quarter, so this batch must not appear although it is posted and
    // has a lower number.
    batch(*year, 1, {2024, 6, 1}, {2024, 6, 30}, true);
    batch(*year, 2, {2024, 7, 1}, {2024, 7, 31}, true);
    batch(*year, 3, {2024, 8, 1}, {2024, 8, 20}, true);
    batch(*year, 4, {2024, 9, 1}, {2024, 9, 30}, true);
    EXPECT_EQ(year->GetMyStapelIDs(4), idsOf({2, 3, 4}));
    EXPECT_EQ(year->GetMyStapelIDs(3), idsOf({2, 3}));
}

// July to June: the yearly period is the fiscal year, a quarter is the calendar quarter of its batch's year.
TEST_F(FibuYearQueries, ADeviatingYearKeepsItsRulesForEveryPeriod)
{
    auto year = yearOf(QStringLiteral("jährlich"), QStringLiteral("01.07"), QStringLiteral("30.06"), 2025);
    batch(*year, 1, {2025, 6, 1}, {2025, 6, 30}, true); // before the fiscal year
    batch(*year, 2, {2025, 7, 1}, {2025, 9, 30}, true);
    batch(*year, 3, {2025, 12, 1}, {2025, 12, 31}, true);
    batch(*year, 4, {2026, 1, 1}, {2026, 3, 31}, true);
    batch(*year, 5, {2026, 6, 1}, {2026, 6, 30}, true);
    batch(*year, 6, {2026, 7, 1}, {2026, 7, 31}, true); // after it
    EXPECT_EQ(year->GetMyStapelIDs(6), idsOf({2, 3, 4, 5}));
    EXPECT_EQ(year->GetMyStapelIDs(4), idsOf({2, 3, 4}));
    // No such batch: still the fiscal year, up to the number given.
    EXPECT_EQ(year->GetMyStapelIDs(99), idsOf({2, 3, 4, 5}));

    auto client = year->GetMandant();
    client->setUSTVORINTERVALL(QStringLiteral("vierteljährlich"));
    client->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // January to March 2026 is a calendar quarter of its own, so batch 3 from December stays out
    // although it lies in the same fiscal year.
    EXPECT_EQ(year->GetMyStapelIDs(4), idsOf({4}));
    EXPECT_EQ(year->GetMyStapelIDs(3), idsOf({3}));
    client->setUSTVORINTERVALL(QStringLiteral("monatlich"));
    client->Apply();
    EXPECT_EQ(year->GetMyStapelIDs(5), idsOf({5}));
    client->setUSTVORINTERVALL(QStringLiteral("halbjährlich"));
    client->Apply();
    // An interval the query does not know gives no batches, rather than falling back to the year.
    EXPECT_EQ(year->GetMyStapelIDs(5), QString());

    // Ranges over the posted batches.
    const auto whole = year->GetMyStapels(fibuDay(2025, 7, 1), fibuDay(2026, 3, 31));
    // Batch 4 ends at 15:00 on 31 March, the last day of the range, and still counts.
    ASSERT_EQ(whole->CountAll(), 3);
    EXPECT_EQ(whole->Item(1)->NR(), 2);
    EXPECT_EQ(whole->Item(3)->NR(), 4);
    const auto ending = year->GetMyStapelsBIS(fibuDay(2025, 9, 30), fibuDay(2025, 12, 31));
    // Here the end of a batch decides: 2 and 3 end on the first and the last day asked for, and
    // both are included.
    ASSERT_EQ(ending->CountAll(), 2);
    EXPECT_EQ(ending->Item(1)->NR(), 2);
    // Not limited to the fiscal year: batch 6 begins after it and still sets the date.
    EXPECT_EQ(year->GebuchtBis(), QStringLiteral("31.07.2026"));
    EXPECT_EQ(year->LetzterStapel()->NR(), 6);
}

TEST_F(FibuYearQueries, AYearWithoutPostedBatchesIsPostedUntilNothing)
{
    auto year = yearOf(QStringLiteral("monatlich"));
    EXPECT_EQ(year->GebuchtBis(), QString());
    EXPECT_FALSE(year->LetzterStapel());
    batch(*year, 1, {2024, 1, 1}, {2024, 1, 31}, false);
    EXPECT_EQ(year->GebuchtBis(), QString());
    batch(*year, 2, {2024, 2, 1}, {2024, 2, 29}, true);
    EXPECT_EQ(year->GebuchtBis(), QStringLiteral("29.02.2024"));
    EXPECT_EQ(year->LetzterStapel()->NR(), 2);

    // The cached batches stay as read until asked anew, whatever kind is asked for.
    EXPECT_EQ(year->Stapel(false, 3)->CountAll(), 2);
    // Only true as first argument reads again. The call before asks for kind 3 but gets the two
    // cached batches; this one gets the single batch of that kind.
    EXPECT_EQ(year->Stapel(true, 3)->CountAll(), 1);
    EXPECT_EQ(year->Stapel(true, 2)->CountAll(), 1);
}

TEST_F(FibuYearQueries, AccountNumbersAndRubricKeysAreLookedUpWithBoundValues)
{
    auto year = yearOf(QStringLiteral("monatlich"));
    clsDbLayer *db = year->myDbLayer();
    {
        // The braces end the life of planted right after the one statement it announces.
        const writecheck::TestWrites planted("an account and rubrics planted by statement");
        ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("INSERT INTO KONTEN (ID, NR, NAME) VALUES (101, 1200, 'Bank')")));
    }
    {
        const writecheck::TestWrites planted("an account and rubrics planted by statement");
        // The doubled quote is SQL's way of writing one, so the stored key is 1'3.
        ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("INSERT INTO AUSWERTUNGSGRUPPEN (ID, ART, KEY, NAME) VALUES "
                                                  "(107, 1, '1.2', 'Erlöse'), (108, 1, '1''3', 'Apostroph')")));
    }
    EXPECT_FALSE(year->KontoNichtVorhanden(1200));
    EXPECT_TRUE(year->KontoNichtVorhanden(1300));
    {
        const writecheck::TestWrites planted("the accounts cleared by hand");
        ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("DELETE FROM KONTEN")));
    }
    // The account was found a moment ago, so the answer comes from the table each time and is not
    // remembered.
    EXPECT_TRUE(year->KontoNichtVorhanden(1200));

    EXPECT_EQ(year->AuswertungsrubrikIDbyKEY(QStringLiteral("1.2")), 107);
    EXPECT_EQ(year->AuswertungsrubrikIDbyKEY(QStringLiteral("1'3")), 108);
    // Joined into the statement, this text would match any key that is not empty. Bound as a value
    // it is merely an unknown key, and 0 means not found.
    EXPECT_EQ(year->AuswertungsrubrikIDbyKEY(QStringLiteral("x' OR KEY <> '")), 0);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}
