// The cells and lines of the semicolon-separated exports: quoted as RFC 4180 asks, and a text that a spreadsheet would
// run as a formula marked as text by an apostrophe, while a plain number stays a number.

#include "platform/CsvCells.h"

#include <gtest/gtest.h>

TEST(CsvCells, AFormulasBeginningIsMarkedAsTextAndQuotesAreDoubled)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("=1+1"), QStringLiteral("\"'=1+1\"")},
        {QStringLiteral("+49 30 1234"), QStringLiteral("\"'+49 30 1234\"")},
        {QStringLiteral("-Nord"), QStringLiteral("\"'-Nord\"")},
        {QStringLiteral("-"), QStringLiteral("\"'-\"")},
        {QStringLiteral("@SUM(A1)"), QStringLiteral("\"'@SUM(A1)\"")},
        {QStringLiteral("\t=1+1"), QStringLiteral("\"'\t=1+1\"")},
        {QStringLiteral("\r=1+1"), QStringLiteral("\"'\r=1+1\"")},
        {QStringLiteral("=HYPERLINK(\"x\")"), QStringLiteral("\"'=HYPERLINK(\"\"x\"\")\"")},
        {QStringLiteral("-1+1"), QStringLiteral("\"'-1+1\"")},
        {QStringLiteral("-12,50"), QStringLiteral("\"-12,50\"")},
        {QStringLiteral("-1.234,56"), QStringLiteral("\"-1.234,56\"")},
        {QStringLiteral("+3"), QStringLiteral("\"+3\"")},
        {QStringLiteral("Müller-Lüdenscheidt"), QStringLiteral("\"Müller-Lüdenscheidt\"")},
        {QStringLiteral(" =1+1"), QStringLiteral("\" =1+1\"")},
        {QStringLiteral("'=1+1"), QStringLiteral("\"'=1+1\"")},
        {QStringLiteral("a;b"), QStringLiteral("\"a;b\"")},
        {QStringLiteral("Der \"Hof\""), QStringLiteral("\"Der \"\"Hof\"\"\"")},
        {QString(), QStringLiteral("\"\"")},
    };
    for (const auto &[value, field] : cases)
        EXPECT_EQ(platform::csvField(value), field) << value.toStdString();
}

// A line quotes every value, a header's names as well, and ends as Windows' lines end.
TEST(CsvCells, ALineQuotesEveryValueAndEndsInCarriageReturnAndLineFeed)
{
    EXPECT_EQ(platform::csvLine(
                  {QStringLiteral("MITGL-NR"), QStringLiteral("Groß; \"Hof\""), QString(), QStringLiteral("=1+1")}),
              QByteArray("\"MITGL-NR\";\"Gro\xC3\x9F; \"\"Hof\"\"\";\"\";\"'=1+1\"\r\n"));
    EXPECT_EQ(platform::csvLine({}), QByteArray("\r\n"));
}
