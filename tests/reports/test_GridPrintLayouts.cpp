// The stored grid print layouts with their columns, and the placeholders of their header and footer texts.

#include "ReportFixture.h"

#include "reports/GridPrintText.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/texts/clsLISTEN.h"
#include "tavoro/texts/clsLISTEN_FELDER.h"

namespace {

using GridPrintLayouts = ReportFixture;

TEST_F(GridPrintLayouts, AGridWithoutLayoutGetsTheDefaultsAndItsSaveStoresItWithItsColumns)
{
    auto layout = application->Listen()->Item(QStringLiteral("MITGLIEDER"));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->Status(), pattern::StatusNew);
    EXPECT_EQ(layout->AUSRICHTUNG(), 1);
    EXPECT_EQ(layout->RAND_LINKS(), 2.0);
    EXPECT_EQ(layout->RAND_OBEN(), 2);
    EXPECT_TRUE(layout->KZFITCOLUMNS());
    EXPECT_TRUE(layout->KZREPEATHEADER());
    EXPECT_TRUE(layout->KZTRANSLATECOLORS());
    EXPECT_FALSE(layout->KZPRINTSELECTED());
    // Asked again, in another case: the same layout, not a second one.
    EXPECT_EQ(application->Listen()->Item(QStringLiteral("mitglieder")), layout);
    auto name = layout->Felder()->Item(QStringLiteral("NAME1"));
    EXPECT_TRUE(name->KZSELEKTIERT());
    layout->Felder()->Item(QStringLiteral("ORT"))->setKZSELEKTIERT(false);
    EXPECT_EQ(layout->Felder()->Item(QStringLiteral(" NAME1 ")), name);
    layout->setFUSS_MITTE(QStringLiteral("{SEITEXY}"));
    layout->Apply();
    EXPECT_EQ(errors.Count(), 0) << errorText();

    application->Reload();
    auto stored = application->Listen()->Item(QStringLiteral("MITGLIEDER"));
    EXPECT_EQ(stored->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(stored->FUSS_MITTE(), QStringLiteral("{SEITEXY}"));
    ASSERT_EQ(stored->Felder()->CountAll(), 2);
    EXPECT_TRUE(stored->Felder()->Item(QStringLiteral("NAME1"))->KZSELEKTIERT());
    EXPECT_FALSE(stored->Felder()->Item(QStringLiteral("ORT"))->KZSELEKTIERT());
}

TEST_F(GridPrintLayouts, PlaceholdersAreFilledPerPage)
{
    const QDateTime now = conv::dateTime(QDate(2026, 12, 13), QTime(9, 5, 7));
    const struct
    {
        const char *text;
        bool anyCase;
        const char *expected;
    } cases[] = {
        {"Seite {SEITE} von {MAXSEITE}", false, "Seite 3 von 12"},
        {"{SEITEXY}", false, "Seite 3 von 12"},
        {"{HEUTE} {UHRZEIT}", false, "13.12.2026 09:05:07"},
        {"{heute}", true, "13.12.2026"},
        {"{heute}", false, "{heute}"},
        {"Mitglied {MITGLIEDSNAME} / {MITGL_NR}", false, "Mitglied  / "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(reports::fillGridPlaceholders(QString::fromUtf8(c.text), 3, 12, now, c.anyCase),
                  QString::fromUtf8(c.expected))
            << c.text;

    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, ZAHLART, "
                           "KZEHEMALIG) VALUES (1, 42, 42, 7, 'Anna', 'Berger', 'RE', FALSE)"));
    auto list = std::make_shared<clsADRESSEN>();
    list->OpenCollection(QString(), 1);
    reports::setCurrentMember(list->Item(1));
    EXPECT_EQ(reports::fillGridPlaceholders(QStringLiteral("{MITGLIEDSNAME} / {MITGL_NR}"), 1, 1, now),
              QStringLiteral("[7] Anna Berger / 7"));
    list.reset();
    EXPECT_EQ(reports::fillGridPlaceholders(QStringLiteral("{MITGL_NR}"), 1, 1, now), QString());
}

} // namespace
