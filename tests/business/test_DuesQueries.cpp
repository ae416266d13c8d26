// The root's queries over the dues keys and the member account journal: the dues total of a key, the warning
// texts before the dues runs and the donations of a period.

#include "ClubFixture.h"

#include "platform/BasicConversions.h"
#include "tavoro/dues/clsBJOURNAL.h"

namespace {

// Fills members, memberships, assignments, catalogue keys and bookings by SQL and then asks the
// application object for totals, warning texts and donations. The helpers take the dates as
// optional values, and a date left out is stored as NULL, which stands for an open start or end.
// Expected results depend on the test clock, because the dues total counts only what is valid in
// the current year. The donation tests build on the same class and add a fixed set of bookings.
class DuesQueries : public ClubFixture
{
protected:
    void addMember(double adrInr, const QString &name, const QString &firstName, bool former = false)
    {
        // The member number is the address key plus 100, so member 7 shows up as [107] in the
        // warning texts.
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, MITGLIED, NAME1, VORNAME, "
                               "KZEHEMALIG) VALUES (?, ?, ?, ?, True, ?, ?, ?)"),
                {qint32(adrInr), adrInr, adrInr, adrInr + 100, name, firstName, former});
    }

    void addMembership(double adrInr, qint32 department, const QVariant &entry = QVariant(),
                       const QVariant &exit = QVariant())
    {
        execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, EINTRITT, AUSTRITT) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {nextId++, adrInr, department, entry, exit});
    }

    void addAssignment(double adrInr, qint32 department, qint32 key, const QVariant &from = QVariant(),
                       const QVariant &until = QVariant(), const QVariant &third = QVariant())
    {
        execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS, DATUM1, DATUM2, "
                               "DATUM3) VALUES (?, 'B', ?, ?, ?, ?, ?, ?)"),
                {nextId++, adrInr, department, key, from, until, third});
    }

    // A key of kind 2 is the one reported as a donation; the default of 1 is an ordinary key.
    void addDuesKey(qint32 number, const QString &name, qint32 kind = 1)
    {
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, BEITR_ART) VALUES (?, 'B', ?, ?, ?)"),
                {nextId++, number, name, kind});
    }

    // One counter serves the memberships, assignments and catalogue keys, so no ID is given twice
    // within a test.
    qint32 nextId = 1000;
};

// ---------------------------------------------------------------------------------------------------------------
// GetSummeBSBeitrag
// ---------------------------------------------------------------------------------------------------------------

TEST_F(DuesQueries, SummeBSBeitragCountsTheCurrentAssignmentsOfTheKey)
{
    // Now is 13.12.2026. Valid: open, ending this year, started earlier; not valid: ending next year, starting
    // next year, a membership that ended last year, another key.
    for (int adrInr = 1; adrInr <= 7; ++adrInr) {
        addMember(adrInr, QStringLiteral("Mitglied"), QStringLiteral("M"));
        // Member 6 is the one whose membership ended last year; its assignment has no dates of its
        // own, so only the membership can rule it out.
        addMembership(adrInr, 3, day(2010, 1, 1), adrInr == 6 ? QVariant(day(2025, 12, 31)) : QVariant());
    }
    addAssignment(1, 3, 12);
    addAssignment(2, 3, 12, day(2020, 1, 1), day(2026, 12, 31));
    addAssignment(3, 3, 12, day(2026, 5, 1));
    addAssignment(4, 3, 12, QVariant(), day(2027, 1, 31));
    addAssignment(5, 3, 12, day(2027, 1, 1));
    addAssignment(6, 3, 12);
    addAssignment(7, 3, 13);
    // Member 7 belongs to department 3 only, so holding key 12 in department 5 adds nothing to the
    // total.
    addAssignment(7, 5, 12); // no membership of department 5

    struct Case
    {
        qint16 zw;
        double expected;
    };
    // Members 1, 2 and 3 count, which makes 3 x 120 = 360. The second value of ZW halves this to
    // 180, the third quarters it to 90, the fourth divides it by twelve to 30, and 7 gives 0. For
    // 5 the full 360 stays, so assignments without a third date count there too.
    for (const Case c : {Case{1, 360}, Case{2, 180}, Case{3, 90}, Case{4, 30}, Case{5, 360}, Case{7, 0}}) {
        EXPECT_DOUBLE_EQ(application->GetSummeBSBeitrag(12, 120.0, c.zw, QString()), c.expected) << "ZW " << c.zw;
    }
    // Blanks in the list are accepted and the repeated 3 counts once. Member 4 is in the list, but
    // the assignment ends next year, so 1 and 3 remain: 2 x 120 = 240.
    EXPECT_DOUBLE_EQ(application->GetSummeBSBeitrag(12, 120.0, 1, QStringLiteral("1, 3,4,3")), 240);
    EXPECT_EQ(errors.Count(), 0) << errorText();

    // A one-off key counts only in the year of its third date.
    addMember(8, QStringLiteral("Einmal"), QStringLiteral("E"));
    addMembership(8, 3);
    addAssignment(8, 3, 20, QVariant(), QVariant(), day(2025, 3, 1));
    addAssignment(8, 3, 20, QVariant(), QVariant(), day(2026, 3, 1));
    // Of the two assignments only the one dated 2026 falls into the current year, so the result is
    // 50 and not 100.
    EXPECT_DOUBLE_EQ(application->GetSummeBSBeitrag(20, 50.0, 5, QString()), 50);

    // The list of address keys is data: anything but numbers is refused.
    EXPECT_DOUBLE_EQ(application->GetSummeBSBeitrag(12, 120.0, 1, QStringLiteral("1) OR (1=1")), 0);
    // The error count was still 0 before, so this single error comes from the refused list; the
    // caller itself just gets 0.
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("GetSummeBSBeitrag (Get)"));
}

// ---------------------------------------------------------------------------------------------------------------
// Warning texts
// ---------------------------------------------------------------------------------------------------------------

TEST_F(DuesQueries, DoppelteBSNamesCurrentMembersWhoHoldAKeyTwice)
{
    addMember(7, QStringLiteral("Muster"), QStringLiteral("Max"));
    // The two assignments of key 12 lie in different departments and still count as a duplicate.
    // Key 14 is held once and is not named.
    addAssignment(7, 0, 12);
    addAssignment(7, 3, 12);
    addAssignment(7, 3, 14);
    // Member 8 holds the key twice as well but is marked as former, so the text leaves this member
    // out.
    addMember(8, QStringLiteral("Alt"), QStringLiteral("Anna"), true);
    addAssignment(8, 0, 12);
    addAssignment(8, 3, 12);
    EXPECT_EQ(application->GetDoppelteBS(),
              QStringLiteral("[107] Muster, Max: Beitragsschlüssel 12 wurde 2x vergeben.\r\n"));
    execute(QStringLiteral("DELETE FROM BEITRAGSSCHLUESSEL WHERE NR_BS = 12 AND ADR_INR = 7 AND NR_ABTEILUNG = 0"));
    // With one of the two assignments gone nothing is left to warn about, and the text is empty.
    EXPECT_EQ(application->GetDoppelteBS(), QString());
}

TEST_F(DuesQueries, SpendeAlsBSNamesEachDonationKeyOfCurrentMembersOnce)
{
    addDuesKey(12, QStringLiteral("Erwachsene"));
    addDuesKey(20, QStringLiteral("Förderbeitrag"), 2);
    addDuesKey(21, QStringLiteral("Spende Jugend"), 2);
    addMember(1, QStringLiteral("Eins"), QStringLiteral("E"));
    addMember(2, QStringLiteral("Zwei"), QStringLiteral("Z"));
    addMember(3, QStringLiteral("Alt"), QStringLiteral("A"), true);
    // Key 12 is of the ordinary kind, key 20 is held by two members but named once, and key 21 is
    // held only by a former member. That leaves a single line.
    addAssignment(1, 0, 12);
    addAssignment(1, 0, 20);
    addAssignment(2, 0, 20);
    addAssignment(3, 0, 21);
    EXPECT_EQ(application->GetSpendeAlsBS(), QStringLiteral("[20] Förderbeitrag\r\n"));
}

TEST_F(DuesQueries, UngueltigeBSListsAssignmentsOutsideTheCatalogue)
{
    addMember(1, QStringLiteral("Eins"), QStringLiteral("E"));
    addMember(2, QStringLiteral("Alt"), QStringLiteral("A"), true);
    addAssignment(1, 0, 12);
    addAssignment(1, 3, 13);
    // This is the same missing key 12, but its holder is a former member, so it never adds a line.
    addAssignment(2, 0, 12);
    // With an empty catalogue every assignment of a current member is invalid, each on a line of its own.
    EXPECT_EQ(application->GetUngueltigeBS(), QStringLiteral("[101] Eins, E\r\n[101] Eins, E\r\n"));
    addDuesKey(12, QStringLiteral("Erwachsene"));
    // Once key 12 exists, only the assignment of key 13 is still invalid, and one of the two equal
    // lines goes.
    EXPECT_EQ(application->GetUngueltigeBS(), QStringLiteral("[101] Eins, E\r\n"));
    addDuesKey(13, QStringLiteral("Jugend"));
    EXPECT_EQ(application->GetUngueltigeBS(), QString());
}

// ---------------------------------------------------------------------------------------------------------------
// Spenden
// ---------------------------------------------------------------------------------------------------------------

class Spenden : public DuesQueries
{
protected:
    void SetUp() override
    {
        // The base class has to set up first, because the bookings are written to its database.
        DuesQueries::SetUp();
        // Inside the lambda, day is the booking date passed in and hides the helper day() used in
        // the calls below.
        const auto booking = [this](qint32 id, double adrInr, const char *art, const QDateTime &day, double soll,
                                    double haben, bool cancelled, bool noDonation) {
            execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, BUCH_DAT, SOLL, HABEN, KZSTORNIERT, "
                                   "KZKEINESPENDE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {id, adrInr, QString::fromLatin1(art), day, soll, haben, cancelled, noDonation});
        };
        const QDateTime may = day(2026, 5, 10);
        booking(1, 1, "2", may, 0, 50, false, false);               // donation
        booking(2, 1, "2", may, 0, 20, true, false);                // cancelled donation
        booking(3, 1, "2", may, 0, 30, false, true);                // not for donation receipts
        booking(4, 2, "4", day(2026, 1, 1), 0, 40, false, false);   // dues booked as a donation, first day
        booking(5, 2, "1", may, 0, 60, false, false);               // dues payment
        booking(6, 2, "2", may, 70, 0, false, false);               // a debit
        booking(7, 2, "2", day(2025, 12, 31), 0, 80, false, false); // before the period
        booking(8, 2, "2", day(2026, 12, 31), 0, 90, false, false); // last day
    }

    // Positions start at 1, and a null journal gives an empty list. The IDs keep the order of the
    // collection, which the comparisons therefore check as well.
    QList<qint32> ids(const std::shared_ptr<clsBJOURNAL> &journal)
    {
        QList<qint32> result;
        for (qint32 i = 1; journal && i <= journal->CountAll(); ++i)
            result << journal->Item(i)->ID();
        return result;
    }
};

TEST_F(Spenden, DonationsOfThePeriod)
{
    struct Case
    {
        bool showCancelled;
        qint32 adrInr;
        QList<qint32> expected;
    };
    // Member 0 means all members. Bookings 4 and 8 lie on the first and last day, so both ends
    // belong to the period. Booking 2 appears only when cancelled ones are asked for; 3, 5, 6 and
    // 7 are in no result. Booking 4 of January follows booking 1 of May, so the order is not by
    // date.
    const Case cases[] = {
        {false, 0, {1, 4, 8}},
        {true, 0, {1, 2, 4, 8}},
        {true, 1, {1, 2}},
        {false, 2, {4, 8}},
    };
    for (const Case &c : cases) {
        const std::shared_ptr<clsBJOURNAL> journal =
            application->Spenden(QStringLiteral("1.1.2026"), QStringLiteral("31.12.2026"), c.adrInr, c.showCancelled);
        ASSERT_TRUE(journal) << errorText();
        EXPECT_EQ(ids(journal), c.expected) << "cancelled " << c.showCancelled << ", member " << c.adrInr;
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(Spenden, TheCollectionCarriesItsPeriodAndIsHeldUntilReload)
{
    // The weak reference does not keep the collection alive, and the returned pointer ends with
    // this statement. If it has not expired, another owner exists.
    std::weak_ptr<clsBJOURNAL> first =
        application->Spenden(QStringLiteral("1.1.2026"), QStringLiteral("30.6.2026"), 0, false);
    ASSERT_FALSE(first.expired()) << "the root holds the collection";
    // Even the same period loads a new collection, so callers who want to go on using the last one
    // must hold their own reference.
    const std::shared_ptr<clsBJOURNAL> second =
        application->Spenden(QStringLiteral("1.1.2026"), QStringLiteral("30.6.2026"), 0, false);
    EXPECT_TRUE(first.expired()) << "the new collection takes the place of the last one";
    EXPECT_EQ(second->Parent(), application.get());
    EXPECT_EQ(second->DatumVon(), day(2026, 1, 1));
    EXPECT_EQ(second->DatumBis(), day(2026, 6, 30));
    EXPECT_EQ(second->ART(), QStringLiteral("'2','4'"));
    EXPECT_EQ(second->Item(1)->HABEN(), 50.0);
    std::weak_ptr<clsBJOURNAL> held = second;
    // The local variable second still owns its collection here, so its items can be read after the
    // reload and compared with a newly loaded one.
    application->Reload();
    EXPECT_FALSE(held.expired()) << "the caller's reference stays valid";
    const std::shared_ptr<clsBJOURNAL> third =
        application->Spenden(QStringLiteral("1.1.2026"), QStringLiteral("30.6.2026"), 0, false);
    EXPECT_EQ(ids(third), ids(second));
}

TEST_F(Spenden, ADateThatIsNoDateIsReported)
{
    // Text that cannot be read as a date gives null and one error naming class and routine, so
    // callers must check the result before using it.
    EXPECT_EQ(application->Spenden(QStringLiteral("kein Datum"), QStringLiteral("31.12.2026"), 0, false), nullptr);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Objekt, QStringLiteral("clsApplication"));
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("Spenden (Get)"));
}

} // namespace
