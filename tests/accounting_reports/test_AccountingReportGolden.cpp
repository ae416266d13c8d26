// Every printout of the accounting on the fixture year, compared by text and position with the expected files in
// tests/accounting_reports/expected (KALVERA_REPORTS_WRITE_EXPECTED=1 writes them, to be read and checked before
// they are committed). Each printout is also kept as a PDF under the build folder.

#include "AccountingReportFixture.h"
#include "WriteCheck.h"

namespace {

using namespace accreports;

// Prints reports from the fixture's year and compares each with the expected file of the name
// given to expectPositions. The check takes no document, so it has to follow its own print call
// before the next one replaces the output. Where an order or a single column matters, the tests
// also read the rows back and assert it directly, which gives a clearer failure than a position
// comparison. The chart and backup tests first plant rows by SQL, then print them.
class AccountingReportGolden : public AccountingReportFixture
{
};

TEST_F(AccountingReportGolden, JournalOfTheFirstBatch)
{
    ASSERT_TRUE(printJournal(club(), first->ID()));
    EXPECT_EQ(previews, 1);
    expectPositions(QStringLiteral("journal"));
    // The sale was booked for a member who has left since: the journal still names him ("Mitg.-Nr." ends at 27 cm).
    QStringList numbers;
    // byRightEnd is keyed by a cell's right edge in millimetres, so 270 picks the column ending at
    // 27 cm; rows without a cell there are skipped.
    for (const PrintedRow &row : rows(*document(1)))
        if (auto number = row.byRightEnd.find(270); number != row.byRightEnd.end())
            numbers << number->second;
    // The list is compared in printing order, caption first, so swapped bookings fail as well as a
    // missing number.
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("Mitg.-Nr."), QStringLiteral("1002"), QStringLiteral("1001")}));
    keepPdf(QStringLiteral("journal"));
}

TEST_F(AccountingReportGolden, PrimaNotaAndEntryLogOfTheFirstBatch)
{
    ASSERT_TRUE(printPrimaNota(club(), first->ID()));
    expectPositions(QStringLiteral("primanota"));
    keepPdf(QStringLiteral("primanota"));
    ASSERT_TRUE(printErfassungsprotokoll(club(), first->ID()));
    expectPositions(QStringLiteral("erfassungsprotokoll"));
}

TEST_F(AccountingReportGolden, TotalsListOfTheFirstBatch)
{
    ASSERT_TRUE(printSummenliste(club(), first->ID()));
    expectPositions(QStringLiteral("summenliste"));
    keepPdf(QStringLiteral("summenliste"));
}

TEST_F(AccountingReportGolden, StatementOfTheBankWithCriteria)
{
    // The caller decides which bookings appear: those with the bank on either side, as KONTO or as
    // GEGENKONTO, ordered by voucher date and then number.
    QList<qint32> ids;
    previous->myDbLayer()->ReadRows(QStringLiteral("SELECT ID FROM BUCHUNGEN WHERE KONTO = 1200 OR GEGENKONTO = 1200 "
                                                   "ORDER BY BELEG_DAT, BELEG_NR"),
                                    {}, QStringLiteral("Test"), QStringLiteral("ids"), [&ids](DBRecordset &row) {
                                        ids << row.Value(0).toInt();
                                        return true;
                                    });
    // The criteria are passed as text and do not come from the query, which filters by account
    // alone. They cover three shapes: one bar, no bar and a second bar at the end.
    ASSERT_TRUE(
        printKontoauszug(club(), ids, 1200,
                         QStringList{QStringLiteral("Kontoart|nur SOLL-Buchungen"), QStringLiteral("ohne Teiler"),
                                     QStringLiteral("Betrag|von 1,00 bis 500,00|")}));
    expectPositions(QStringLiteral("kontoauszug"));
    keepPdf(QStringLiteral("kontoauszug"));
}

TEST_F(AccountingReportGolden, AccountSheetsOfTheSecondBatchOpenWithTheFirstBatchsFigures)
{
    AccountSheetChoice choice;
    // Only the second batch is to be printed; the first is named as earlier so that its figures go
    // into the opening balances.
    choice.chosenBatches = {second->ID()};
    choice.earlierBatches = {first->ID()};
    ASSERT_EQ(printKontoblaetter(club(), choice), SheetRun::Printed);
    expectPositions(QStringLiteral("kontoblaetter"));
    keepPdf(QStringLiteral("kontoblaetter"));
}

// The chart with a group tree: an account directly in the top-level group, one two levels down with a sub-account.
TEST_F(AccountingReportGolden, ChartOfAccountsPrintsEveryAccountOfTheTree)
{
    clsDbLayer &year = *previous->myDbLayer();
    // ID_ID points to the parent: group 3 hangs under 2, 2 under 1, and 1 is top level with 0.
    // Account 1000 goes into group 1 and account 1200 into group 3, so accounts stand at both ends
    // of the tree.
    for (const char *sql : {"INSERT INTO KONTENGRUPPEN (ID, ID_ID, KEY, NAME) VALUES (1, 0, '1', 'Aktiva')",
                            "INSERT INTO KONTENGRUPPEN (ID, ID_ID, KEY, NAME) VALUES (2, 1, '1.1', 'Umlaufvermögen')",
                            "INSERT INTO KONTENGRUPPEN (ID, ID_ID, KEY, NAME) VALUES (3, 2, '1.1.1', 'Bankguthaben')",
                            "UPDATE KONTEN SET ID_KONTENGRUPPE = 1 WHERE NR = 1000",
                            "UPDATE KONTEN SET ID_KONTENGRUPPE = 3 WHERE NR = 1200"}) {
        // Declared inside the loop body, so it lasts for one statement and is renewed for the
        // next.
        const writecheck::TestWrites planted("a chart's groups planted by statement");
        ASSERT_TRUE(year.ExecuteSQL(QString::fromUtf8(sql), {}, QStringLiteral("Test"), QStringLiteral("chart")));
    }
    {
        const writecheck::TestWrites planted("a sub-account planted by statement");
        // Selecting from KONTEN fills ID_ID with the ID of account 1200 without the test having to
        // know it. Were there no account 1200, the insert would add no row and still be valid SQL;
        // the order checks below would then notice.
        ASSERT_TRUE(
            year.ExecuteSQL(QStringLiteral("INSERT INTO KONTEN (ID, ID_ID, ID_KONTENGRUPPE, NR, NAME, BIL_GUV) "
                                           "SELECT 9901, ID, 3, 1201, 'Festgeld', 1 FROM KONTEN WHERE NR = 1200"),
                            {}, QStringLiteral("Test"), QStringLiteral("chart")));
    }
    ASSERT_TRUE(printKontenplan(club(), 1, 9999));
    expectPositions(QStringLiteral("kontenplan"));
    keepPdf(QStringLiteral("kontenplan"));
    QStringList order;
    // Takes the first text by start position from each row and drops blank ones, so neighbours in
    // this list are neighbouring rows with text at the front.
    for (const PrintedRow &row : rows(*document(1)))
        if (!row.byStart.empty() && !row.byStart.begin()->second.trimmed().isEmpty())
            order << row.byStart.begin()->second;
    // The top-level group's own account under its heading, the sub-account right under its main account.
    const auto at = [&order](const char *text) { return order.indexOf(QString::fromUtf8(text)); };
    // indexOf gives -1 for a missing text; if both were missing, -1 would be compared with 0 and
    // the check would still fail.
    EXPECT_EQ(at("1000"), at("Aktiva") + 1) << order.join('|').toStdString();
    EXPECT_EQ(at("1201"), at("1200") + 1) << order.join('|').toStdString();
    EXPECT_LT(at("Umlaufvermögen"), at("Bankguthaben"));
    EXPECT_GT(at("Nicht zugewiesene Konten"), at("1201"));
}

TEST_F(AccountingReportGolden, BackupListNewestFirst)
{
    // The March row is inserted before the June row, so a list in order of insertion would not
    // come out newest first.
    for (const char *sql : {"INSERT INTO DATENSICHERUNG (ID, ID_MANDANT, NAME, DATUM, VON, ART, MANDANT, BUCHUNGSJAHR, "
                            "SPEICHERORT) VALUES (1, ?, 'Kalvera_Dasi_01_03_2025_1000', ?, 'admin', 1, 'Alle', 'Alle', "
                            "'D:\\Sicherung')",
                            "INSERT INTO DATENSICHERUNG (ID, ID_MANDANT, NAME, DATUM, VON, ART, MANDANT, BUCHUNGSJAHR, "
                            "SPEICHERORT) VALUES (2, ?, 'Kalvera_Dasi_01_06_2025_1000', ?, 'admin', 1, 'Mandant 3001', "
                            "'2025', 'D:\\Sicherung')"}) {
        const writecheck::TestWrites planted("backup catalogue rows planted by statement");
        // The month is taken from the statement itself: the one containing 01_06 gets June, the
        // other March, which keeps DATUM in step with the date in NAME.
        ASSERT_TRUE(master().ExecuteSQL(
            QString::fromUtf8(sql),
            {client->ID(),
             conv::dateTime(QDate(2025, QString::fromUtf8(sql).contains("01_06") ? 6 : 3, 1), QTime(10, 0))},
            QStringLiteral("Test"), QStringLiteral("backup")));
    }
    ASSERT_TRUE(printBackupRestore(club(), 1));
    expectPositions(QStringLiteral("backup"));
    // The second argument selects the list. Both planted rows have ART 1, and this call is
    // expected to give the empty Restore list, which must still have one page.
    ASSERT_TRUE(printBackupRestore(club(), 2));
    EXPECT_EQ(document(1)->Name(), QStringLiteral("Restore"));
    EXPECT_EQ(document(1)->Seiten()->Count(), 1) << "an empty list shows its header";
}

} // namespace
