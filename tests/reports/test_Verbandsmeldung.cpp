// The association report: age groups on the key date, per department and per association number, the blocks over
// all departments and the main club, statuses, selections and lists that are no numbers.

#include "ReportFixture.h"

#include "reports/MemberReports.h"

namespace {

// Plants eight members in four departments, runs the association report for one key date and
// checks the printed lines. SetUp fills in age limits, departments, persons and memberships before
// each test; a test then only calls a report function with its status choice, key date, member
// keys and department list. The expected figures rest on these shared rows, so changing one member
// can shift several tests.
class VerbandsmeldungTest : public ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        // Limits entered unsorted: the groups are those of 6, 14 and 18.
        auto settings = application->Einstellungen()->Item(1);
        settings->setALTER1(18);
        settings->setALTER2(6);
        settings->setALTER3(14);
        // The other seven limits are zeroed so that no value already in the settings adds a group
        // to these three.
        for (auto set :
             {&clsEINSTELLUNGENItem::setALTER4, &clsEINSTELLUNGENItem::setALTER5, &clsEINSTELLUNGENItem::setALTER6,
              &clsEINSTELLUNGENItem::setALTER7, &clsEINSTELLUNGENItem::setALTER8, &clsEINSTELLUNGENItem::setALTER9,
              &clsEINSTELLUNGENItem::setALTER10})
            ((*settings).*set)(0);
        // Departments 2 and 5 share association number 77 and member 102 belongs to both, so the
        // report by number meets one person twice under one number. Department 7 has number 0, and
        // 9 gets no membership.
        execute(
            QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, NR_VERBAND, JB, JB2, JB3, JB4, JB5) VALUES "
                           "(911, 'A', 2, 'Fußball', 77, 0, 0, 0, 0, 0), (912, 'A', 5, 'Tennis', 77, 0, 0, 0, 0, 0), "
                           "(913, 'A', 7, 'Schach', 0, 0, 0, 0, 0, 0), (914, 'A', 9, 'Turnen', 90, 0, 0, 0, 0, 0)"));
        // id, key, gender, birth date
        person(1, 101, "M", day(2012, 12, 31)); // 14 on the key date: groups 14 and 18
        person(2, 102, "W", day(2015, 6, 1));   // 11
        person(3, 103, "M", day(2010, 1, 1));   // 16
        person(4, 104, "W", day(2000, 3, 3));   // older than every group
        person(5, 105, "M", QDateTime());       // no birth date
        person(6, 106, "W", day(2018, 2, 2));   // 8, membership ends on the key date
        person(7, 107, "M", day(2021, 7, 7));   // 5, membership begins on the key date
        person(8, 108, "X", day(2016, 1, 1));   // neither male nor female
        membership(101, 2, "A");
        membership(102, 2, "A");
        membership(102, 5, "A");
        membership(103, 5, "P");
        membership(104, 2, "A");
        membership(105, 7, "A");
        membership(106, 2, "A", day(2020, 1, 1), stichtag);
        membership(107, 2, "A", stichtag);
        membership(108, 2, "A");
        // Department 0 lies outside the block "Abteilungen 1 - 999", so these two rows do not
        // raise its counts.
        membership(101, 0, "A");
        membership(102, 0, "A");
    }

    // The key goes into both ADR_INR and ZAHL_ADINR, so members pay for themselves; memberships
    // and selections refer to this key, not to the id. An invalid birth date is stored as NULL.
    void person(int id, int key, const char *gender, const QDateTime &born)
    {
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, GESCHLECHT, "
                               "GEBTAG, ZAHLART, KZEHEMALIG) VALUES (?, ?, ?, ?, 'V', 'N', ?, ?, 'RE', FALSE)"),
                {id, key, key, id, QString::fromLatin1(gender), born.isValid() ? QVariant(born) : QVariant()});
    }

    // Without an entry date the membership starts on 1 January 2000, long before the key date;
    // without an exit date NULL is stored.
    void membership(int key, int department, const char *status, const QDateTime &entry = QDateTime(),
                    const QDateTime &exit = QDateTime())
    {
        execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, EINTRITT, AUSTRITT) VALUES "
                               "(?, ?, ?, ?, ?, ?)"),
                {++m_membershipId, key, department, QString::fromLatin1(status),
                 entry.isValid() ? entry : day(2000, 1, 1), exit.isValid() ? QVariant(exit) : QVariant()});
    }

    const QDateTime stichtag = day(2026, 12, 31);

private:
    int m_membershipId = 0;
};

TEST_F(VerbandsmeldungTest, PerDepartmentActiveAndPassive)
{
    reports::Verbandsmeldung(club(), 0, stichtag, QString(), QString());
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(windows, QStringList{QStringLiteral("Drucker")}); // the dialog opens the preview
    expectPrintout(QStringLiteral("Verbandsmeldung"));
}

TEST_F(VerbandsmeldungTest, PerAssociationNumberActiveOnly)
{
    reports::VerbandsmeldungVERBAND(club(), 1, stichtag, QString(), QString());
    EXPECT_EQ(errors.Count(), 0) << errorText();
    expectPrintout(QStringLiteral("VerbandsmeldungVERBAND"));
}

TEST_F(VerbandsmeldungTest, AChosenDepartmentAndASelectionNarrowTheFirstSectionOnly)
{
    reports::Verbandsmeldung(club(), 0, stichtag, QStringLiteral("101,103,107"), QStringLiteral("5"));
    const QStringList lines = printout();
    EXPECT_FALSE(lines.contains(QStringLiteral("|Abteilung 2 - Fußball"))) << lines;
    const qsizetype tennis = lines.indexOf(QStringLiteral("|Abteilung 5 - Tennis"));
    ASSERT_GE(tennis, 0) << lines;
    // Only 103, aged 16 and passive, is both selected and in department 5. Row 18 is the first
    // group row here, so groups without members print none.
    EXPECT_EQ(lines[tennis + 3], QStringLiteral("|18                              1          0        1"));
    const qsizetype all = lines.indexOf(QStringLiteral("|Abteilungen 1 - 999"));
    ASSERT_GE(all, 0) << lines;
    // The department list "5" does not reach this block, but the keys do: 107 (5) counts in group
    // 6, 101 (14) in groups 14 and 18, and 103 (16) in group 18. The total is therefore 4 for
    // three members. Member 102, aged 11, is not selected and is missing from group 14.
    EXPECT_EQ(lines.mid(all + 3, 4),
              (QStringList{QStringLiteral("|6                               1          0        1"),
                           QStringLiteral("|14                              1          0        1"),
                           QStringLiteral("|18                              2          0        2"),
                           QStringLiteral("*|***insgesamt                    4          0        4")}));
}

TEST_F(VerbandsmeldungTest, ListsThatAreNoNumbersStopTheReportBeforeAnyStatementRuns)
{
    for (const auto &[keys, departments] : {std::pair{QStringLiteral("1) OR (1=1"), QString()},
                                            std::pair{QString(), QStringLiteral("2; DELETE FROM ADRESSEN")}}) {
        errors.Clear();
        reports::Verbandsmeldung(club(), 0, stichtag, keys, departments);
        ASSERT_EQ(errors.Count(), 1) << errorText();
        EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("Verbandsmeldung"));
        EXPECT_EQ(document(1)->Seiten()->Count(), 0);
    }
    // All eight persons from SetUp remain; had the second list run as SQL, its DELETE would have
    // emptied the table.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")).toInt(), 8);
}

} // namespace
