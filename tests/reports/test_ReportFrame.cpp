// The frame every member report shares: right alignment, dates, the header block and its limits, page breaks and
// the error modes.

#include "ReportFixture.h"

#include "platform/BasicConversions.h"
#include "platform/WaitIndicator.h"
#include "reports/MemberReports.h"

namespace {

// Most tests look at the frame through printCatalogue, a small report built by hand, so the header
// and page breaks can be checked without any table rows.
class ReportFrameTest : public ReportFixture
{
protected:
    // A stand-alone report in stop mode that previews itself, as the catalogue lists are.
    void printCatalogue(int lines)
    {
        // The second argument is the name under which errors are recorded: it comes back as the
        // Routine when the header does not fit.
        reports::MemberReport r(club(), "StammABT");
        r.headerBlock(QStringLiteral("Abteilungen"), QStringLiteral("Nr.  Name"));
        // Both places take the same number, padded to four characters. The page break test reads
        // it back from there to see where a page ended.
        for (int i = 1; i <= lines; ++i)
            r.line(QStringLiteral("%1 Abteilung %1").arg(i, 4));
        r.finish();
    }
};

TEST_F(ReportFrameTest, RightAlignFillsToTheWidthAndRefusesLongerTexts)
{
    // "12,50" has 5 characters: width 8 adds three blanks and width 5 none. "123456,78" has 9, too
    // many for 8, and gives an empty text and an error instead of a cut amount. An empty text is
    // filled with blanks.
    const struct
    {
        const char *text;
        int width;
        const char *expected;
        int errors;
    } cases[] = {{"12,50", 8, "   12,50", 0}, {"12,50", 5, "12,50", 0}, {"123456,78", 8, "", 1}, {"", 3, "   ", 0}};
    for (const auto &c : cases) {
        // The error list grows over the cases, so each one counts its own share.
        const qint32 before = errors.Count();
        EXPECT_EQ(reports::XF_RightAlign(QString::fromUtf8(c.text), c.width), QString::fromUtf8(c.expected)) << c.text;
        EXPECT_EQ(errors.Count() - before, c.errors) << c.text;
    }
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Objekt, QStringLiteral("basDrucken"));
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("XF_RightAlign"));
}

TEST_F(ReportFrameTest, AZeroDatePrintsEmptyNeverTheFirstDayOfTheScale)
{
    // Day 0 of the Jet scale is 30 December 1899. It stands for "no date" here and gives the same
    // empty text as an invalid QDateTime.
    EXPECT_EQ(reports::dateText(conv::fromJetDate(0)), QString());
    EXPECT_EQ(reports::dateText(QDateTime()), QString());
    EXPECT_EQ(reports::dateText(day(2026, 3, 1)), QStringLiteral("01.03.2026"));
    // Counted in characters, not UTF-8 bytes: the ß takes one place. Longer texts are cut and
    // shorter ones filled with blanks.
    EXPECT_EQ(reports::fixedField(QStringLiteral("Fußball"), 4), QStringLiteral("Fußb"));
    EXPECT_EQ(reports::fixedField(QStringLiteral("Ski"), 5), QStringLiteral("Ski  "));
}

TEST_F(ReportFrameTest, TheHeaderBlockRepeatsOnEveryPageWithItsPageNumber)
{
    printCatalogue(140);
    EXPECT_EQ(windows, (QStringList{QStringLiteral("Drucker"), QStringLiteral("Vorschau")}));
    auto d = document(1);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Name(), QStringLiteral("Abteilungen"));
    ASSERT_EQ(d->Seiten()->Count(), 3);
    const QString rule(80, QLatin1Char('-'));
    for (int page = 1; page <= 2; ++page) {
        const QStringList lines = pageLines(*d, page);
        ASSERT_GE(lines.size(), 8);
        EXPECT_EQ(lines[0], QStringLiteral("|") + rule);
        // The title's 11 characters, 59 blanks and the 10 of the date fill the 80 columns of the
        // rule. In the next line it is 25 for the club, 46 blanks and 9 for "Seite 001".
        EXPECT_EQ(lines[1],
                  QStringLiteral("|Abteilungen") + QString(59, QLatin1Char(' ')) + QStringLiteral("13.12.2026"));
        EXPECT_EQ(lines[2], QStringLiteral("|TSV Musterstadt 1887 e.V.") + QString(46, QLatin1Char(' ')) +
                                QStringLiteral("Seite 00") + QString::number(page));
        EXPECT_EQ(lines[3], QStringLiteral("|") + rule);
        EXPECT_EQ(lines[4], QStringLiteral("|"));
        EXPECT_EQ(lines[5], QStringLiteral("*|Nr.  Name"));
        EXPECT_EQ(lines[6], QStringLiteral("*|") + rule);
    }
    // Page two goes on with the line after the last one of page one.
    const QStringList first = pageLines(*d, 1);
    // Skips the "|" and takes the four characters of the number. The rest of the test follows from
    // it, so the exact number of lines on a page is not fixed here.
    const int last = first.last().mid(1, 4).trimmed().toInt();
    EXPECT_GT(last, 60);
    EXPECT_EQ(pageLines(*d, 2)[7], QStringLiteral("|%1 Abteilung %1").arg(last + 1, 4));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(ReportFrameTest, AClubNameFillsTheHeaderLineExactlyAndOneCharacterMoreStopsTheReport)
{
    // 71 characters and the 9 of "Seite 001" make exactly 80; the 72 below are one too many.
    setClubName(QString(71, QLatin1Char('V')));
    printCatalogue(1);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(pageLines(*document(1), 1)[2],
              QStringLiteral("|") + QString(71, QLatin1Char('V')) + QStringLiteral("Seite 001"));

    windows.clear();
    setClubName(QString(72, QLatin1Char('V')));
    printCatalogue(1);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Objekt, QStringLiteral("basDrucken"));
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("StammABT"));
    // Stop mode: the header written so far stays, no body line and no preview follow.
    EXPECT_EQ(windows, QStringList{QStringLiteral("Drucker")});
    ASSERT_EQ(drucker.Dokumente()->Count(), 1);
    // These are the rule and the title. The club name would have been the third line, and no page
    // exists because no body line was written.
    EXPECT_EQ(document(1)->Header()->Count(), 2);
    EXPECT_EQ(document(1)->Seiten()->Count(), 0);
}

TEST_F(ReportFrameTest, PageOneThousandPrintsFourDigitsOneColumnBeyondTheWidth)
{
    reports::MemberReport r(club(), "StammABT");
    // The start page counts the pages before this document, so its first page is number 1000. That
    // text has 10 characters, and the line grows to 81 rather than being refused.
    r.document()->setStartseite(999);
    r.headerBlock(QStringLiteral("Abteilungen"));
    r.line(QStringLiteral("x"));
    EXPECT_EQ(pageLines(*r.document(), 1)[2], QStringLiteral("|TSV Musterstadt 1887 e.V.") +
                                                  QString(46, QLatin1Char(' ')) + QStringLiteral("Seite 1000"));
}

TEST_F(ReportFrameTest, ListsThatReadManyRowsShowTheWaitIndicatorUntilTheirPreviewOrError)
{
    // Writes into the same list as the opened windows, so that one comparison shows the order: the
    // indicator goes off before the preview opens.
    platform::setWaitIndicator(
        [this](bool on) { windows << (on ? QStringLiteral("Warten an") : QStringLiteral("Warten aus")); });
    FixedSelection nobody{QString()};
    reports::ADR4Spalten(club(), {}, {0, 0, 0, 0}, QStringLiteral("Liste"), nobody);
    EXPECT_EQ(windows, (QStringList{QStringLiteral("Warten an"), QStringLiteral("Drucker"),
                                    QStringLiteral("Warten aus"), QStringLiteral("Vorschau")}));
    windows.clear();
    // The caption has 7 characters for a column of 2. On this way out, too, the indicator has to
    // be switched off as often as it was switched on.
    reports::ADR4Spalten(club(), {QStringLiteral("zu lang")}, {2, 0, 0, 0}, QStringLiteral("Liste"), nobody);
    EXPECT_EQ(windows.last(), QStringLiteral("Warten aus"));
    EXPECT_EQ(windows.count(QStringLiteral("Warten aus")), windows.count(QStringLiteral("Warten an")));
    // Lists of few rows leave it alone.
    windows.clear();
    printCatalogue(1);
    EXPECT_FALSE(windows.contains(QStringLiteral("Warten an")));
    // The function captures this fixture, which is gone after the test; a later report would call
    // into a destroyed object.
    platform::setWaitIndicator(nullptr);
}

} // namespace
