// Receipt letters printed from the editor for two donors and read back from the PDF with poppler: each donor's page
// carries the club's tax office, tax number and exemption dates, and that donor's own amount, amount in words and
// donations; collective and single receipts alike.

#include "DonationFixture.h"

#include "accounts/donations/DonationReceipts.h"
#include "ReceiptPdf.h"

#include <QStandardPaths>

namespace {

class ReceiptLetters : public DonationFixture
{
};

// Each donor's values are looked for on both pages and must appear on that donor's page only. A
// page that mixed in the other donor's amount or number would therefore fail, not just a page that
// lacks its own.
TEST_F(ReceiptLetters, EachDonorsPageShowsTheClubsTaxDataAndTheirOwnAmountInWords)
{
    // The PDF text is read with pdftotext, so without that program the test is skipped before it
    // adds a booking.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // Donor 10 gives 40 + 61.50 = 101.50 and donor 20 gives 25 + 1000 = 1025. One sum has cents
    // and the other has none, so both forms of the amount in words are covered.
    add({1, 10, QDate(2026, 2, 1), 40});
    add({2, 10, QDate(2026, 5, 1), 61.5});
    add({3, 20, QDate(2026, 6, 1), 25});
    add({4, 20, QDate(2026, 7, 1), 1000});
    auto all = std::make_shared<clsBJOURNAL>();
    all->setParent(application.get());
    // Sorting by ADR_INR keeps each donor's bookings together and puts donor 10 first, in line
    // with the numbers 1/2026 and 2/2026 expected below.
    all->OpenCollection(QStringLiteral("SELECT * FROM BJOURNAL ORDER BY ADR_INR, ART, BS_NR"));

    const auto run = accounts::donations::printAllCollectiveReceipts(
        *application, *all, conv::dateTime(QDate(2026, 1, 1)), conv::dateTime(QDate(2026, 12, 31)));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_EQ(run.receipts, 2);
    const QStringList pages = printedReceiptPages(run);
    // The loop below indexes pages 0 and 1, so the test has to stop here if the count differs.
    ASSERT_EQ(pages.size(), 2);

    const struct
    {
        const char *donor;
        const char *amount;
        const char *words;
        const char *number;
        // The date of the donor's second booking, which no booking of the other donor shares.
        const char *donation;
    } donors[] = {
        {"Anna Berger", "101,50 €", "einhundertein Euro und fünfzig Cent", "1/2026", "01.05.2026"},
        {"Bernd Clausen", "1025,00 €", "eintausendfünfundzwanzig Euro", "2/2026", "01.07.2026"},
    };
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        // PDF text breaks lines where the layout does. simplified() turns line breaks and runs of
        // blanks into single blanks, so a phrase that wraps still matches.
        const QString text = pages[page].simplified();
        for (const char *club : {"Finanzamt: Musterstadt-Nord", "Steuernummer: 12/345/67890",
                                 "Freistellungsbescheid vom 17.05.2024", "Freigestellt seit 01.01.2023"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(club))) << club << "\n" << text.toStdString();
        for (int other = 0; other < 2; ++other) {
            const auto &d = donors[other];
            const QStringList values = {
                QString::fromUtf8(d.donor), QStringLiteral("Betrag: ") + QString::fromUtf8(d.amount),
                QStringLiteral("in Worten: ") + QString::fromUtf8(d.words),
                QStringLiteral("Nummer: ") + QString::fromUtf8(d.number), QString::fromUtf8(d.donation)};
            // On page 0 the first donor's values must be found and the second donor's must not; on
            // page 1 it is the other way round.
            for (const QString &value : values)
                EXPECT_EQ(text.contains(value), page == other) << value.toStdString() << "\n" << text.toStdString();
        }
    }
}

// Single receipts of money donations: one letter of the kind, a page per donation with its donor's own amount.
TEST_F(ReceiptLetters, EachSingleReceiptsPageShowsItsOwnDonorAndAmount)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // One donation per donor is enough here, whereas the run of collective receipts passes over a
    // donor with a single one.
    add({1, 10, QDate(2026, 2, 1), 40});
    add({2, 20, QDate(2026, 6, 1), 125});
    auto all = std::make_shared<clsBJOURNAL>();
    all->setParent(application.get());
    // Sorted by ID, booking 1 comes first and is expected to take number 1, booking 2 number 2.
    all->OpenCollection(QStringLiteral("SELECT * FROM BJOURNAL ORDER BY ID"));

    const auto run = accounts::donations::printAllSingleReceipts(*application, *all);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_EQ(run.receipts, 2);
    const QStringList pages = printedReceiptPages(run);
    ASSERT_EQ(pages.size(), 2);
    const struct
    {
        const char *donor, *amount, *number;
    } receipts[] = {{"Anna Berger", "Betrag: 40,00 €", "Nummer: 1/2026"},
                    {"Bernd Clausen", "Betrag: 125,00 €", "Nummer: 2/2026"}};
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        const QString text = pages[page].simplified();
        EXPECT_FALSE(text.contains(QStringLiteral("<<"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Finanzamt: Musterstadt-Nord"))) << text.toStdString();
        for (int other = 0; other < 2; ++other)
            for (const char *value : {receipts[other].donor, receipts[other].amount, receipts[other].number})
                EXPECT_EQ(text.contains(QString::fromUtf8(value)), page == other) << value << "\n"
                                                                                  << text.toStdString();
    }
}

// Both ways of printing return 0 and leave no trace: no letter in the run, no number and no print
// date on the booking.
TEST_F(ReceiptLetters, AMissingTemplateIsToldBeforeAnythingIsNumbered)
{
    // Ordinary bookings like these get a receipt in the other tests, so the refusal comes from the
    // templates set to 0 below.
    add({1, 10, QDate(2026, 2, 1), 40});
    add({2, 10, QDate(2026, 3, 1), 60});
    execute(QStringLiteral("UPDATE EINSTELLUNGEN SET VORLAGESPENDENART1 = 0, VORLAGESPENDENART_SAMMEL_VEREIN = 0"));
    // The UPDATE goes straight to the table, so the application reads its settings again before
    // the print calls depend on them.
    application->Reload();
    accounts::donations::ReceiptRun run;
    EXPECT_EQ(accounts::donations::printSingleReceipt(*application, *booking(1), run), 0);
    EXPECT_EQ(accounts::donations::printCollectiveReceipt(*application, *booking(1), run), 0);
    EXPECT_EQ(lastMessage(), QStringLiteral("Diese Aktion kann nicht durchgeführt werden, da die notwendige "
                                            "Spendenvorlagen in den Grundeinstellungen nicht hinterlegt wurde."));
    EXPECT_TRUE(run.letters.empty());
    EXPECT_EQ(number(1), 0);
    // Booking 2 is of the same donor and year, so the collective receipt would have numbered it
    // too.
    EXPECT_EQ(number(2), 0);
    EXPECT_FALSE(printed(1));
}

} // namespace
