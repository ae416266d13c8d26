// What the printouts record of themselves: page counts, prima nota pages, account-sheet pages and printed batches
// are stored only once the printout went to the printer whole, never on a preview, and the next printout numbers
// its pages on from them.

#include "AccountingReportFixture.h"

namespace {

using namespace accreports;

class AccountingReportMarks : public AccountingReportFixture
{
protected:
    QVariant stored(const QString &sql, const QVariantList &values)
    {
        const DBRecordsetPtr rows =
            previous->myDbLayer()->OpenRecordset(sql, values, QStringLiteral("Test"), QStringLiteral("stored"));
        return rows && rows->RecordCount() > 0 ? rows->Value(0) : QVariant();
    }

    QString firstPageNumber(int document = 1)
    {
        // The page number is the header's last right-aligned text of row 2.
        for (const auto &run : drawPage(*this->document(document), 1).runs())
            if (run.Text.size() >= 3 && run.Text.at(0).isDigit() && run.Text.size() <= 4 && run.Style.Bold)
                return run.Text;
        return QString();
    }
};

TEST_F(AccountingReportMarks, JournalPagesAreStoredOnlyOnceItIsPrintedAndTheNextBatchNumbersOn)
{
    ASSERT_TRUE(printJournal(club(), first->ID()));
    EXPECT_EQ(stored(QStringLiteral("SELECT SEITEN_JOURNAL FROM STAPEL WHERE ID = ?"), {first->ID()}).toInt(), 0)
        << "a preview stores nothing";
    ASSERT_TRUE(printJournal(club(), second->ID()));
    EXPECT_EQ(firstPageNumber(), QStringLiteral("001")) << "the first batch's journal was never printed";

    ASSERT_TRUE(printJournal(club(), first->ID()));
    drucker.DoPrint();
    EXPECT_EQ(stored(QStringLiteral("SELECT SEITEN_JOURNAL FROM STAPEL WHERE ID = ?"), {first->ID()}).toInt(), 1);
    ASSERT_TRUE(printJournal(club(), second->ID()));
    EXPECT_EQ(firstPageNumber(), QStringLiteral("002"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(AccountingReportMarks, PrimaNotaStoresItsPageCountAndEveryBookingsPageTogetherAfterPrinting)
{
    ASSERT_TRUE(printPrimaNota(club(), first->ID()));
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE SEITE_PN > 0"), {}).toInt(), 0);
    drucker.DoPrint();
    EXPECT_EQ(stored(QStringLiteral("SELECT SEITEN_PRIMANOTA FROM STAPEL WHERE ID = ?"), {first->ID()}).toInt(), 1);
    EXPECT_EQ(
        stored(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE STAPELNR = ? AND SEITE_PN = 1"), {first->ID()})
            .toInt(),
        3);
    EXPECT_EQ(
        stored(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE STAPELNR = ? AND SEITE_PN > 0"), {second->ID()})
            .toInt(),
        0);
    // The second batch's prima nota numbers on.
    ASSERT_TRUE(printPrimaNota(club(), second->ID()));
    EXPECT_EQ(firstPageNumber(), QStringLiteral("002"));
    drucker.DoPrint();
    EXPECT_EQ(stored(QStringLiteral("SELECT MIN(SEITE_PN) FROM BUCHUNGEN WHERE STAPELNR = ?"), {second->ID()}).toInt(),
              2);
}

TEST_F(AccountingReportMarks, AStoreThatCannotBeWrittenLeavesEveryMarkAsItWas)
{
    ASSERT_TRUE(printPrimaNota(club(), first->ID()));
    // The year is closed before the user prints: nothing of the printout may stand half stored.
    previous->Terminate();
    drucker.DoPrint();
    EXPECT_GT(errors.Count(), 0);
    errors.Clear();
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE SEITE_PN > 0"), {}).toInt(), 0);
    EXPECT_EQ(stored(QStringLiteral("SELECT SEITEN_PRIMANOTA FROM STAPEL WHERE ID = ?"), {first->ID()}).toInt(), 0);
}

TEST_F(AccountingReportMarks, AccountSheetsMarkTheirBatchesAndPagesTogetherOnlyAfterPrintingAndContinue)
{
    AccountSheetChoice choice;
    choice.chosenBatches = {first->ID()};
    ASSERT_EQ(printKontoblaetter(club(), choice), SheetRun::Printed);
    EXPECT_FALSE(stored(QStringLiteral("SELECT KZKONTOBLATT FROM STAPEL WHERE ID = ?"), {first->ID()}).toBool());
    EXPECT_EQ(stored(QStringLiteral("SELECT SEITEN_KONTOBLATT FROM KONTEN WHERE NR = 1200"), {}).toInt(), 0);
    // Printing one sheet of five is no printout of the run.
    document(1)->DoPrint();
    EXPECT_FALSE(stored(QStringLiteral("SELECT KZKONTOBLATT FROM STAPEL WHERE ID = ?"), {first->ID()}).toBool());
    drucker.DoPrint();
    EXPECT_TRUE(stored(QStringLiteral("SELECT KZKONTOBLATT FROM STAPEL WHERE ID = ?"), {first->ID()}).toBool());
    EXPECT_EQ(stored(QStringLiteral("SELECT SEITEN_KONTOBLATT FROM KONTEN WHERE NR = 1200"), {}).toInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT SEITEN_KONTOBLATT FROM KONTEN WHERE NR = 1000"), {}).toInt(), 0)
        << "an account without bookings in the batch keeps its number";

    EXPECT_EQ(printKontoblaetter(club(), choice), SheetRun::AlreadyPrinted);
    AccountSheetChoice next;
    next.chosenBatches = {second->ID()};
    next.earlierBatches = {first->ID()};
    next.from = 1200;
    next.to = 1200;
    ASSERT_EQ(printKontoblaetter(club(), next), SheetRun::Printed);
    EXPECT_EQ(firstPageNumber(), QStringLiteral("002"));

    ASSERT_TRUE(restartKontoblaetter(club()));
    EXPECT_FALSE(stored(QStringLiteral("SELECT KZKONTOBLATT FROM STAPEL WHERE ID = ?"), {first->ID()}).toBool());
    EXPECT_EQ(stored(QStringLiteral("SELECT MAX(SEITEN_KONTOBLATT) FROM KONTEN"), {}).toInt(), 0);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(AccountingReportMarks, AccountSheetRunsRefuseWhatCannotBePrinted)
{
    EXPECT_EQ(printKontoblaetter(club(), {}), SheetRun::NoBatchChosen);
    AccountSheetChoice empty;
    empty.chosenBatches = {first->ID()};
    empty.from = 5000;
    empty.to = 5999;
    EXPECT_EQ(printKontoblaetter(club(), empty), SheetRun::NoAccounts);
    EXPECT_EQ(previews, 0);
    EXPECT_FALSE(stored(QStringLiteral("SELECT KZKONTOBLATT FROM STAPEL WHERE ID = ?"), {first->ID()}).toBool());
}

} // namespace

namespace {

using namespace accreports;

// A batch of 120 bookings on the bank: its account sheet runs over several pages.
class AccountingReportLongSheet : public AccountingReportFixture
{
protected:
    bool withBookings() const override { return false; }
};

TEST_F(AccountingReportLongSheet, EveryPageClosesAtTheSameHeightAndTheNextOpensWithItsFigures)
{
    auto target = batch(*previous, 1);
    for (int i = 1; i <= 120; ++i)
        bookRow(*target, QDate(2025, 1, 1).addDays(i), i % 2 ? "S" : "H", 1200, 8400, 10.0 * i, 10.0 * i, 0, 0, 0, 0, 0,
                0, "Umsatz");
    target->Buchen(1);
    AccountSheetChoice choice;
    choice.chosenBatches = {target->ID()};
    choice.from = choice.to = 1200;
    ASSERT_EQ(printKontoblaetter(club(), choice), SheetRun::Printed);
    auto sheet = document(1);
    ASSERT_GE(sheet->Seiten()->Count(), 3);
    // Per page: the figures it opens with ("Saldo alt" ends at 12 cm in the row under the captions) and those it
    // closes with (the last row ending at 12 cm), and where its closing block stands.
    QStringList opening, closing;
    std::vector<long> closingY;
    int page = 0;
    for (const PrintedRow &row : rows(*sheet)) {
        if (row.page != page) {
            page = row.page;
            opening << QString();
            closing << QString();
            closingY.push_back(0);
        }
        const auto saldo = row.byRightEnd.find(120);
        if (saldo == row.byRightEnd.end() || !(saldo->second.endsWith('S') || saldo->second.endsWith('H')))
            continue;
        if (opening.last().isEmpty())
            opening.last() = saldo->second;
        else {
            closing.last() = saldo->second;
            closingY.back() = row.y;
        }
    }
    for (int p = 1; p < opening.size(); ++p)
        EXPECT_EQ(opening[p], closing[p - 1]) << "page " << p + 1;
    for (long y : closingY)
        EXPECT_EQ(y, closingY.front()) << "the closing block stands at one height on every page";
    // 60 debits of the odd tens and 60 credits of the even ones: the bank ends 600,00 in credit.
    EXPECT_EQ(closing.last(), QStringLiteral("600,00 H"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

} // namespace
