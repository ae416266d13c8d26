// A fiscal year whose shipped rows the club has made its own (the profit-and-loss tree's top rubric renamed, with
// rubrics below it, the opening-balance account and its fixed account renamed) is opened by the accounting after a
// program update: the upgrade adds what is missing and changes none of them, and the next rubric below the top one
// gets a key of its own. The tables are compared by the sqlite3 shell before and after.

#include "FibuFixture.h"

#include "ChildRubric.h"
#include "ExternalChecks.h"
#include "WriteCheck.h"

using FibuYearUpgrade = FibuFixture;

TEST_F(FibuYearUpgrade, TheYearsOwnNamesAndRubricCounterStayThroughAnUpgrade)
{
    const auto client = clientWithYears(3005, {2026});
    auto year = client->Buchungsjahre(true)->Item(1);
    ASSERT_TRUE(year && year->myDbLayer()) << errorText();
    auto top = year->AuswertungsrubrikenGUV()->Item(1);
    ASSERT_TRUE(top);
    top->KontenGruppenNameSetzen(QStringLiteral("Ergebnisrechnung TSV 1896"));
    ASSERT_EQ(childRubric(*top, QStringLiteral("Erlöse"))->Key(), QStringLiteral("1.1"));
    ASSERT_EQ(childRubric(*top, QStringLiteral("Aufwand"))->Key(), QStringLiteral("1.2"));
    {
        const writecheck::TestWrites planted("the year's rows as a user left them, written by hand");
        for (const char *sql : {"UPDATE KONTEN SET NAME = 'Eröffnungsbilanz', BIL_GUV = 1 WHERE NR = 9000",
                                "UPDATE STEUERFESTKONTEN SET BEZEICHNUNG = 'Eröffnung' WHERE TYP = 1 AND KONTO = 9000"})
            ASSERT_TRUE(
                year->myDbLayer()->ExecuteSQL(QLatin1String(sql), {}, QStringLiteral("Test"), QStringLiteral("edit")))
                << sql;
    }
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const QString file = yearFile(3005, 2026);
    const QString current = year->myDbLayer()->DatabaseVersion();
    year->Terminate();

    // The year as the previous version of the program left it.
    const QMap<QString, QString> before = external::tables(file);
    {
        clsDbLayer older;
        ASSERT_TRUE(older.OpenIt(file, false, true));
        {
            const writecheck::TestWrites planted("the year as the previous version left it");
            ASSERT_TRUE(older.ExecuteSQL(QStringLiteral("UPDATE PARAMETER SET WERT = ? WHERE FELD = 'VERSION'"),
                                         {QString::number(current.toInt() - 1)}, QString(), QString()));
        }
    }

    year = client->Buchungsjahre(true)->Item(1);
    ASSERT_TRUE(year && year->myDbLayer()) << errorText();
    EXPECT_TRUE(year->myDbLayer()->DDCAusfuehren());
    top = year->AuswertungsrubrikenGUV()->Item(1);
    ASSERT_TRUE(top);
    year->Terminate();
    const QMap<QString, QString> after = external::tables(file);
    ASSERT_FALSE(after.isEmpty());
    // Table by table as before the version was set back, the version row at the program's again.
    EXPECT_EQ(external::differingTables(before, after), QStringList());

    year = client->Buchungsjahre(true)->Item(1);
    top = year->AuswertungsrubrikenGUV()->Item(1);
    EXPECT_EQ(top->NAME(), QStringLiteral("Ergebnisrechnung TSV 1896"));
    EXPECT_EQ(childRubric(*top, QStringLiteral("Sonstiges"))->Key(), QStringLiteral("1.3"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}
