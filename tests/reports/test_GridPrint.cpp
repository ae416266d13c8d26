// A grid printed with its layout: columns chosen and fitted, headings on every page or the first, the texts with
// their placeholders per page, margins and orientation.

#include "ReportFixture.h"

#include "reports/GridPrint.h"

namespace {

class GridPrintTest : public ReportFixture
{
protected:
    static reports::GridPrintTable table(int rows)
    {
        reports::GridPrintTable t;
        t.Columns = {{QStringLiteral("MITGL_NR"), QStringLiteral("Nr."), 50},
                     {QStringLiteral("NAME1"), QStringLiteral("Name"), 200},
                     {QStringLiteral("ORT"), QStringLiteral("Ort"), 150}};
        for (int i = 1; i <= rows; ++i)
            t.Rows << QStringList{QString::number(i), QStringLiteral("Name %1").arg(i), QStringLiteral("Altdorf")};
        return t;
    }

    // The texts of a page, top to bottom and left to right.
    QStringList texts(int page)
    {
        auto runs = drawPage(*document(1), page).runs();
        std::stable_sort(runs.begin(), runs.end(),
                         [](const auto &a, const auto &b) { return a.Y < b.Y || (a.Y == b.Y && a.X < b.X); });
        QStringList result;
        for (const auto &run : runs)
            result << run.Text.trimmed();
        result.removeAll(QString());
        return result;
    }
};

TEST_F(GridPrintTest, PagesCarryTheirNumbersAndTheHeadingsAsTheLayoutSays)
{
    reports::GridPrintSettings settings;
    settings.KEY = QStringLiteral("MITGLIEDER");
    settings.KOPF_LINKS = QStringLiteral("Mitglieder {heute}");
    settings.FUSS_MITTE = QStringLiteral("Seite {SEITE} von {MAXSEITE}");
    settings.FUSS_RECHTS = QStringLiteral("{SEITEXY}");
    settings.Felder = {{QStringLiteral("ORT"), false}};
    reports::printGrid(club(), settings, table(200));
    EXPECT_EQ(errors.Count(), 0) << errorText();
    auto d = document(1);
    ASSERT_EQ(d->Seiten()->Count(), 3);
    EXPECT_EQ(d->Name(), QStringLiteral("MITGLIEDER"));
    for (int page = 1; page <= 3; ++page) {
        const QStringList t = texts(page);
        EXPECT_EQ(t.first(), QStringLiteral("Mitglieder 13.12.2026")) << page;
        EXPECT_EQ(t.mid(t.size() - 2),
                  (QStringList{QStringLiteral("Seite %1 von 3").arg(page), QStringLiteral("Seite %1 von 3").arg(page)}))
            << page;
        EXPECT_EQ(t.mid(1, 2), (QStringList{QStringLiteral("Nr."), QStringLiteral("Name")})) << page;
        EXPECT_FALSE(t.contains(QStringLiteral("Ort"))) << page;
        EXPECT_FALSE(t.contains(QStringLiteral("Altdorf"))) << page;
    }
    // Every row once, in order, across the pages.
    QStringList numbers;
    for (int page = 1; page <= 3; ++page)
        for (const QString &text : texts(page))
            if (text.toInt() > 0 && !text.contains(QLatin1Char(' ')))
                numbers << text;
    ASSERT_EQ(numbers.size(), 200);
    EXPECT_EQ(numbers.last(), QStringLiteral("200"));
    // The caller opens the preview or prints.
    EXPECT_EQ(windows, QStringList{QStringLiteral("Drucker")});
}

TEST_F(GridPrintTest, WithoutRepeatedHeadingsOnlyTheFirstPageHasThem)
{
    reports::GridPrintSettings settings;
    settings.KEY = QStringLiteral("MITGLIEDER");
    settings.KZREPEATHEADER = false;
    settings.KOPF_LINKS = QStringLiteral("Liste");
    reports::printGrid(club(), settings, table(150));
    EXPECT_EQ(texts(1).mid(1, 3), (QStringList{QStringLiteral("Nr."), QStringLiteral("Name"), QStringLiteral("Ort")}));
    EXPECT_FALSE(texts(2).contains(QStringLiteral("Nr.")));
    EXPECT_GT(texts(2).at(1).toInt(), 70);
    EXPECT_EQ(drawPage(*document(1), 2).lines().size(), 0);
}

TEST_F(GridPrintTest, FittedColumnsFillTheWidthBetweenTheMarginsInLandscapeToo)
{
    for (const bool landscape : {false, true}) {
        reports::GridPrintSettings settings;
        settings.KEY = QStringLiteral("MITGLIEDER");
        settings.AUSRICHTUNG = landscape ? 2 : 1;
        settings.RAND_LINKS = 2.5;
        settings.RAND_RECHTS = 1;
        reports::printGrid(club(), settings, table(3));
        const auto runs = drawPage(*document(1), 1).runs();
        double rightmost = 0, leftmost = 100;
        for (const auto &run : runs)
            if (run.Style.FontSize == 8) {
                leftmost = std::min(leftmost, run.X / 567.0);
                rightmost = std::max(rightmost, (run.X + run.Text.size() * 83) / 567.0);
            }
        const double right = (landscape ? 29.7 : 21.0) - 1;
        EXPECT_NEAR(leftmost, 2.5, 0.001) << landscape;
        EXPECT_LE(rightmost, right + 0.001) << landscape;
        EXPECT_GT(rightmost, right - 1.0) << landscape;
        EXPECT_EQ(document(1)->Seitenformat(), landscape ? prnDINA4Quer : prnDINA4Hoch);
    }
}

TEST_F(GridPrintTest, WithoutTextsOfItsOwnAPageStillNamesTheClubTheDayAndItsNumber)
{
    // No text, or one that comes out empty (the current member where there is none).
    for (const QString &left : {QString(), QStringLiteral("{MITGLIEDSNAME}")}) {
        reports::GridPrintSettings settings;
        settings.KEY = QStringLiteral("MITGLIEDER");
        settings.KOPF_LINKS = left;
        drucker.Clear();
        reports::printGrid(club(), settings, table(3));
        const QStringList t = texts(1);
        EXPECT_EQ(t.mid(0, 2), (QStringList{QStringLiteral("TSV Musterstadt 1887 e.V."), QStringLiteral("13.12.2026")}))
            << left.toStdString();
        EXPECT_EQ(t.last(), QStringLiteral("Seite 1 von 1"));
    }
}

} // namespace
