// Profit and loss by rubrics on the fixture year: its layout by text and position, a result that equals revenue
// less expense as hledger reckons the same accounts, the account evidence with its subtotal, and a period.

#include "AccountingLedgerFixture.h"
#include "PdfPrinting.h"

#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUKONTENItem.h"
#include "reports/accounting/Evaluations.h"
#include "WriteCheck.h"

#include <QRegularExpression>

namespace {

using namespace accreports;

class EvaluationProfitLoss : public AccountingLedgerFixture
{
protected:
    void SetUp() override
    {
        AccountingLedgerFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Rubriken: Erträge (sales), Aufwendungen with Material (other expenses) and Kasse, an expense rubric
        // with two accounts.
        clsDbLayer &year = *previous->myDbLayer();
        for (const char *sql : {"DELETE FROM AUSWERTUNGSGRUPPEN WHERE ART = 1",
                                "INSERT INTO AUSWERTUNGSGRUPPEN (ID, ID_ID, ART, KEY, NAME) VALUES "
                                "(901, 0, 1, '1', 'Rubriken'), (902, 901, 1, '1.1', 'Erträge'), "
                                "(903, 901, 1, '1.2', 'Aufwendungen'), (904, 903, 1, '1.2.1', 'Material'), "
                                "(905, 904, 1, '1.2.1.1', 'Kleinmaterial')",
                                "UPDATE KONTEN SET ID_GUV = 902 WHERE NR = 8400",
                                "UPDATE KONTEN SET ID_GUV = 904 WHERE NR IN (4900, 1000)"}) {
            const writecheck::TestWrites planted("rubrics planted by statement");
            ASSERT_TRUE(year.ExecuteSQL(QString::fromUtf8(sql))) << errorText();
        }
    }

    static EvaluationChoice wholeYear()
    {
        EvaluationChoice choice;
        choice.von = QDate(2025, 1, 1);
        choice.bis = QDate(2025, 12, 31);
        return choice;
    }

    // The income account 8500 + n ("Spenden n") in the rubric "Erträge", with a donation of n euros booked on it.
    void addDonationAccount(clsFIBUSTAPELItem &donations, qint32 n)
    {
        auto account = previous->Kontenrahmen()->Add(pattern::StatusNew);
        account->setNR(8500 + n);
        account->setNAME(QStringLiteral("Spenden %1").arg(n));
        account->setBIL_GUV(2);
        account->setID_GUV(902);
        account->Apply();
        bookRow(donations, {2025, 6, 1}, "S", 1200, 8500 + n, n, n, 0, 0, 0, 0, 0, 0, "Spende");
    }
};

TEST_F(EvaluationProfitLoss, WholeYearByRubricsWithAccountEvidence)
{
    ASSERT_TRUE(printGUV(club(), wholeYear()));
    EXPECT_EQ(previews, 1);
    expectPositions(QStringLiteral("guv"));
    keepPdf(QStringLiteral("guv"));
    // Material: other expenses -30,00 and the cash account -200,00 under one subtotal.
    EXPECT_EQ(lineOf(2, QStringLiteral("4900")), "4900 | Sonstige Aufwendungen | -30,00");
    EXPECT_EQ(lineOf(2, QStringLiteral("1000")), "1000 | Kasse | -200,00");
    EXPECT_EQ(lineOf(2, QStringLiteral("-230,00")), "-230,00");
    EXPECT_EQ(lineOf(2, QStringLiteral("8400")), "8400 | Erlöse 19 % | 100,00");
}

TEST_F(EvaluationProfitLoss, ResultIsRevenueLessExpenseAsHledgerReckonsIt)
{
    if (hledger::executable().isEmpty())
        GTEST_SKIP() << "hledger is not installed";
    ASSERT_TRUE(GUV(club(), wholeYear()));
    const auto balances = hledgerBalances();
    // hledger counts debit positive; the result counts credit positive.
    money::Amount expected;
    for (qint32 account : {8400, 4900, 1000})
        expected -= balances.count(account) ? balances.at(account) : money::Amount();
    for (int index : {1, 2}) {
        const std::string result = lineOf(index, QStringLiteral("VEREINSERGEBNIS"));
        EXPECT_EQ(result, "VEREINSERGEBNIS | " + amountText(expected).toStdString()) << index;
    }
}

TEST_F(EvaluationProfitLoss, APeriodCountsItsOwnBookings)
{
    EvaluationChoice choice;
    choice.von = QDate(2025, 4, 1);
    choice.bis = QDate(2025, 6, 30);
    ASSERT_TRUE(GUV(club(), choice));
    // April: the refund on other expenses, May: cash taken from the bank; no sale.
    EXPECT_EQ(lineOf(2, QStringLiteral("8400")), "");
    EXPECT_EQ(lineOf(2, QStringLiteral("4900")), "4900 | Sonstige Aufwendungen | 20,00");
    EXPECT_EQ(lineOf(1, QStringLiteral("VEREINSERGEBNIS")), "VEREINSERGEBNIS | -180,00");
    EXPECT_EQ(lineOf(1, QStringLiteral("Zeitraum")), "Zeitraum: 01.04.2025 bis 30.06.2025");
}

// However long the account evidence runs, none of its pages holds only its header: the blank lines that close its
// last block at the foot of a full page open no page of their own. One more income account a time moves the end of
// the evidence over the foot of its first page line by line.
TEST_F(EvaluationProfitLoss, NoPageOfTheAccountEvidenceHoldsOnlyItsHeader)
{
    EvaluationChoice choice = wholeYear();
    choice.datenauswahl = 1;
    static const QRegularExpression amount(QStringLiteral("\\d,\\d{2}"));
    qint32 longest = 0;
    const auto donations = batch(*previous, 3);
    for (qint32 n = 1; n <= 80 && !HasFailure(); ++n) {
        addDonationAccount(*donations, n);
        ASSERT_TRUE(GUV(club(), choice)) << errorText();
        const std::shared_ptr<clsDokument> evidence = document(2);
        ASSERT_TRUE(evidence);
        longest = std::max(longest, evidence->Seiten()->Count());
        for (qint32 page = 1; page <= evidence->Seiten()->Count(); ++page) {
            bool shows = false;
            for (const auto &run : drawPage(*evidence, page).runs())
                shows = shows || run.Text.contains(amount);
            EXPECT_TRUE(shows) << "page " << page << " of " << evidence->Seiten()->Count() << " with " << n
                               << " accounts";
        }
    }
    EXPECT_GE(longest, 2) << "the evidence reached a second page";
}

// A rubric's result block is printed whole on one page: "GEWINN/VERLUST" never ends a page whose next page shows the
// rubric and its figure. One more income account a time moves the block of the evidence over the foot of its first
// page line by line; where it first reaches the second page, the printout is read back from its PDF by pdftotext.
TEST_F(EvaluationProfitLoss, AResultsWordStandsOnThePageOfItsRubricAndFigure)
{
    // A top rubric of its own name closes with the word over its name and figure.
    {
        const writecheck::TestWrites planted("a rubric renamed by hand");
        ASSERT_TRUE(previous->myDbLayer()->ExecuteSQL(
            QStringLiteral("UPDATE AUSWERTUNGSGRUPPEN SET NAME = 'Vereinsbereich' WHERE ID = 901")))
            << errorText();
    }
    EvaluationChoice choice = wholeYear();
    choice.datenauswahl = 1;
    static const QRegularExpression amount(QStringLiteral("\\d,\\d{2}"));
    const auto joined = [](const PrintedRow &row) {
        QStringList parts;
        for (const auto &[x, text] : row.byStart)
            parts << text;
        return parts.join(QLatin1Char(' '));
    };
    const auto donations = batch(*previous, 3);
    qint32 reachedSecondPage = 0;
    for (qint32 n = 1; n <= 80 && !HasFailure() && reachedSecondPage == 0; ++n) {
        addDonationAccount(*donations, n);
        ASSERT_TRUE(GUV(club(), choice)) << errorText();
        const std::vector<PrintedRow> printed = rows(*document(2));
        for (size_t r = 0; r < printed.size(); ++r) {
            if (!joined(printed[r]).contains(QStringLiteral("GEWINN/VERLUST")))
                continue;
            ASSERT_LT(r + 1, printed.size()) << n << " accounts";
            EXPECT_EQ(printed[r + 1].page, printed[r].page) << n << " accounts";
            EXPECT_TRUE(joined(printed[r + 1]).contains(QStringLiteral("Vereinsbereich"))) << n << " accounts";
            EXPECT_TRUE(joined(printed[r + 1]).contains(amount)) << n << " accounts";
            if (printed[r].page > 1)
                reachedSecondPage = n;
        }
    }
    ASSERT_GT(reachedSecondPage, 0) << "the block reached the second page";
    if (!PdfPrinting::canRead())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text = PdfPrinting::printedText(drucker);
    ASSERT_TRUE(text.contains(QStringLiteral("GEWINN/VERLUST")));
    for (const QString &page : text.split(QLatin1Char('\f'))) {
        const QStringList lines = page.split(QLatin1Char('\n'));
        for (qsizetype line = 0; line < lines.size(); ++line) {
            if (!lines[line].contains(QStringLiteral("GEWINN/VERLUST")))
                continue;
            qsizetype next = line + 1;
            while (next < lines.size() && lines[next].trimmed().isEmpty())
                ++next;
            ASSERT_LT(next, lines.size()) << "the word ends its page:\n" << page.toStdString();
            // The rubric's name and its figure.
            EXPECT_TRUE(lines[next].contains(QRegularExpression(QStringLiteral("^\\s*\\S.*\\d,\\d{2}\\s*$"))))
                << page.toStdString();
        }
    }
}

} // namespace
