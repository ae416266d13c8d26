// The budget plan and the plan/actual comparison on the fixture year: planned amounts of two plan years beside the
// actual result, the rest of plan less actual, and a rubric with a plan but no bookings.

#include "AccountingReportFixture.h"

#include "reports/accounting/Evaluations.h"
#include "WriteCheck.h"

namespace {

using namespace accreports;

class EvaluationBudgets : public AccountingReportFixture
{
protected:
    void SetUp() override
    {
        AccountingReportFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Per kind (3 budget, 4 plan/actual): Rubriken with Einnahmen (sales) and Veranstaltungen (no accounts).
        clsDbLayer &year = *previous->myDbLayer();
        for (const char *sql : {"DELETE FROM AUSWERTUNGSGRUPPEN WHERE ART IN (3, 4)",
                                "INSERT INTO AUSWERTUNGSGRUPPEN (ID, ID_ID, ART, KEY, NAME) VALUES "
                                "(931, 0, 3, '3', 'Rubriken'), (932, 931, 3, '3.1', 'Einnahmen'), (933, 931, 3, '3.2', "
                                "'Veranstaltungen'), "
                                "(941, 0, 4, '4', 'Rubriken'), (942, 941, 4, '4.1', 'Einnahmen'), (943, 941, 4, '4.2', "
                                "'Veranstaltungen')",
                                "UPDATE KONTEN SET ID_HAUSHALT = 932, ID_PLANIST = 942 WHERE NR = 8400",
                                "INSERT INTO PLANBETRAEGE (ID, ID_AUSWERTUNGSGRUPPE, JAHR, BETRAG) VALUES "
                                "(1, 932, 2025, 150), (2, 932, 2026, 160), (3, 933, 2026, 40), (4, 942, 2025, 150), "
                                "(5, 943, 2025, 25)"}) {
            const writecheck::TestWrites planted("rubrics and planned amounts planted by statement");
            ASSERT_TRUE(year.ExecuteSQL(QString::fromUtf8(sql))) << errorText();
        }
    }

    static EvaluationChoice planYears(const char *first, const char *second)
    {
        EvaluationChoice choice;
        choice.wert1 = QString::fromLatin1(first);
        choice.wert2 = QString::fromLatin1(second);
        return choice;
    }
};

TEST_F(EvaluationBudgets, BudgetPlanShowsBothPlanYearsAndTheFirstYearsResult)
{
    ASSERT_TRUE(printHaushaltsplan(club(), planYears("2025", "2026")));
    expectPositions(QStringLiteral("haushaltsplan"));
    keepPdf(QStringLiteral("haushaltsplan"));
    EXPECT_EQ(lineOf(1, QStringLiteral("PLAN")), "PLAN 2025 | PLAN 2026 | ERGEBNIS 2025");
    // Sales: planned 150 and 160, actual 100 (credit positive); events: planned for 2026 only, no bookings.
    EXPECT_EQ(lineOf(1, QStringLiteral("150,00")), "150,00 | 160,00 | 100,00");
    EXPECT_EQ(lineOf(1, QStringLiteral("40,00")), "40,00 | 0,00");
    EXPECT_EQ(lineOf(1, QStringLiteral("VEREINSERGEBNIS")), "VEREINSERGEBNIS | 150,00 | 200,00 | 100,00");
    EXPECT_EQ(lineOf(2, QStringLiteral("8400")), "8400 | Erlöse 19 % | 100,00");
}

TEST_F(EvaluationBudgets, PlanActualShowsTheRestOfPlanLessActual)
{
    ASSERT_TRUE(printPlanIst(club(), planYears("2025", "")));
    expectPositions(QStringLiteral("plan-ist"));
    EXPECT_EQ(lineOf(1, QStringLiteral("PLAN")), "PLAN 2025 | ERGEBNIS 2025 | REST 2025");
    EXPECT_EQ(lineOf(1, QStringLiteral("150,00")), "150,00 | 100,00 | 50,00");
    EXPECT_EQ(lineOf(1, QStringLiteral("25,00")), "25,00 | 0,00 | 25,00");
    EXPECT_EQ(lineOf(1, QStringLiteral("VEREINSERGEBNIS")), "VEREINSERGEBNIS | 175,00 | 100,00 | 75,00");
}

TEST_F(EvaluationBudgets, APlanYearWithoutBookingsShowsThePlanAlone)
{
    ASSERT_TRUE(Plan_IST(club(), planYears("2026", "")));
    EXPECT_EQ(lineOf(1, QStringLiteral("VEREINSERGEBNIS")), "");
    ASSERT_TRUE(Haushaltsplan(club(), planYears("2026", "2026")));
    EXPECT_EQ(lineOf(1, QStringLiteral("160,00")), "160,00 | 160,00 | 0,00");
}

} // namespace

namespace {

// The rubric tree list of the budget rubrics: a group's children one level deeper, a plain rubric's children left
// out, the accounts for the kind under their rubric.
TEST_F(EvaluationBudgets, RubricTreeListOfTheBudgetRubrics)
{
    clsDbLayer &year = *previous->myDbLayer();
    {
        const writecheck::TestWrites planted("rubrics planted by statement");
        for (const char *sql : {"UPDATE AUSWERTUNGSGRUPPEN SET TYP = 1 WHERE ID = 932",
                                "INSERT INTO AUSWERTUNGSGRUPPEN (ID, ID_ID, ART, KEY, NAME, TYP) VALUES "
                                "(934, 932, 3, '3.1.1', 'Beiträge', 0), (935, 933, 3, '3.2.1', 'Versteckt', 0)",
                                "UPDATE KONTEN SET ID_HAUSHALT = 934 WHERE NR = 1200"})
            ASSERT_TRUE(year.ExecuteSQL(QString::fromUtf8(sql))) << errorText();
    }
    ASSERT_TRUE(printAuswertungsrubriken(club(), QStringLiteral("hh")));
    EXPECT_EQ(previews, 1);
    expectPositions(QStringLiteral("auswertungsrubriken"));
    EXPECT_EQ(texts(1).mid(texts(1).indexOf(QStringLiteral("Einnahmen"))),
              (QStringList{QStringLiteral("Einnahmen"), QStringLiteral("8400 Erlöse 19 %"), QStringLiteral("Beiträge"),
                           QStringLiteral("1200 Bank"), QStringLiteral("Veranstaltungen")}));
}

} // namespace
