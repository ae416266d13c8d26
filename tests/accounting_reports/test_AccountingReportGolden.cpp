// Every printout of the accounting on the fixture year, compared by text and position with the expected files in
// tests/accounting_reports/expected (KALVERA_REPORTS_WRITE_EXPECTED=1 writes them, to be read and checked before
// they are committed). Each printout is also kept as a PDF under the build folder.

#include "AccountingReportFixture.h"

namespace {

using namespace accreports;

class AccountingReportGolden : public AccountingReportFixture
{
};

TEST_F(AccountingReportGolden, JournalOfTheFirstBatch)
{
    ASSERT_TRUE(printJournal(club(), first->ID()));
    EXPECT_EQ(previews, 1);
    expectPositions(QStringLiteral("journal"));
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
    QList<qint32> ids;
    previous->myDbLayer()->ReadRows(QStringLiteral("SELECT ID FROM BUCHUNGEN WHERE KONTO = 1200 OR GEGENKONTO = 1200 "
                                                   "ORDER BY BELEG_DAT, BELEG_NR"),
                                    {}, QStringLiteral("Test"), QStringLiteral("ids"), [&ids](DBRecordset &row) {
                                        ids << row.Value(0).toInt();
                                        return true;
                                    });
    ASSERT_TRUE(printKontoauszug(club(), ids, 1200,
                                 QStringList{QStringLiteral("Kontoart|nur SOLL-Buchungen"), QStringLiteral("ohne Teiler"),
                                             QStringLiteral("Betrag|von 1,00 bis 500,00|")}));
    expectPositions(QStringLiteral("kontoauszug"));
    keepPdf(QStringLiteral("kontoauszug"));
}

TEST_F(AccountingReportGolden, AccountSheetsOfTheSecondBatchOpenWithTheFirstBatchsFigures)
{
    AccountSheetChoice choice;
    choice.chosenBatches = {second->ID()};
    choice.earlierBatches = {first->ID()};
    ASSERT_EQ(printKontoblaetter(club(), choice), SheetRun::Printed);
    expectPositions(QStringLiteral("kontoblaetter"));
    keepPdf(QStringLiteral("kontoblaetter"));
}

TEST_F(AccountingReportGolden, ChartOfAccountsAndBackupList)
{
    ASSERT_TRUE(printKontenplan(club(), 1, 9999));
    expectPositions(QStringLiteral("kontenplan"));
    keepPdf(QStringLiteral("kontenplan"));
    ASSERT_TRUE(printBackupRestore(club(), 1));
    expectPositions(QStringLiteral("backup"));
}

} // namespace
