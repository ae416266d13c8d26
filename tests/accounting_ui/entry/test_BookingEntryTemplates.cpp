// A booking template chosen in the booking text's list fills the amount with its side, the contra account, the tax
// key and the contra side's cost centre; the account side stays as typed.

#include "BookingEntryFixture.h"

namespace {

// Stores two templates, picks them one after the other from the booking text's list in the same
// window, and checks after each pick which fields changed and which kept their content.
class BookingEntryTemplates : public BookingEntryFixture
{
};

TEST_F(BookingEntryTemplates, AChosenTemplateFillsTheLine)
{
    // The template's KOSTENSTELLE1 lands in the contra side's field, txtKostenstelle2. The 119 is
    // gross: tax key 3 takes 19,00 out of it.
    yearRow(QStringLiteral("INSERT INTO BUCHUNGSVORLAGEN (ID, BUCHTEXT, BETRAG, HABENKONTO, NR_STEUER, KOSTENSTELLE1) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {{1, QStringLiteral("Mitgliedsbeitrag"), 119.0, 8400, 3, QStringLiteral("10")},
             {2, QStringLiteral("Ohne Gegenkonto"), 0.0, 0, 0, QString()}});
    struct Case
    {
        const char *text;
        const char *amount, *amountCaption, *contra, *tax, *taxAmount, *costCentre2;
    };
    // The second row shows what empty values do: contra account 0 and tax key 0 empty their fields
    // and the amount's side turns to minus, but an empty cost centre leaves "Jugend" from the
    // first pick. The order of the rows therefore matters.
    const Case cases[] = {
        {"Mitgliedsbeitrag", "119,00", "Betrag (+)", "8400", "3", "19,00", "Jugend"},
        {"Ohne Gegenkonto", "0,00", "Betrag (-)", "", "", "", "Jugend"},
    };
    openEntry();
    ASSERT_TRUE(userinput::typeInto(*field("txtKONTO")->textBox(), QStringLiteral("1000")));
    for (const Case &test : cases) {
        SCOPED_TRACE(test.text);
        ASSERT_TRUE(userinput::pickInList(*field("txtBUCHTEXT"), QStringLiteral("BUCHTEXT"), QLatin1String(test.text)));
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        EXPECT_EQ(field("txtBUCHTEXT")->Text(), QLatin1String(test.text));
        EXPECT_EQ(field("txtBETRAG")->Text(), QLatin1String(test.amount));
        EXPECT_EQ(field("txtBETRAG")->Caption(), QLatin1String(test.amountCaption));
        EXPECT_EQ(field("txtGEGENKONTO")->Text(), QLatin1String(test.contra));
        EXPECT_EQ(field("txtID_STEUER")->Text(), QLatin1String(test.tax));
        EXPECT_EQ(label("lblSTEUERBETRAG"), QLatin1String(test.taxAmount));
        EXPECT_EQ(field("txtKostenstelle2")->Text(), QLatin1String(test.costCentre2));
        EXPECT_EQ(field("txtKONTO")->Text(), QStringLiteral("1000")) << "the account side is not touched";
    }
}

} // namespace
