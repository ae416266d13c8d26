// The page dialogs: centimetres and twips, the paper sizes, "Ok" enabled exactly for a page with room for text (A4
// landscape included), and the header and footer distances in millimetres.

#include "controls/basisTextbox.h"
#include "platform/RichTextDocument.h"
#include "texts/basTEXT.h"
#include "texts/frmHeaderProperties.h"
#include "texts/fTXSeiteEinrichten.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

TEST(PageLengths, CentimetresAndTwips)
{
    // The conversion multiplies by 567 twips to the centimetre: 29,69 gives 16834.23 and so 16834,
    // and 0,5 gives 283.5, which goes to the even 284. An empty or blank field counts as a length
    // of 0, while text that is no usable length gives no value, so a caller can tell the two
    // apart.
    const std::vector<std::pair<const char *, std::optional<qint32>>> read = {
        {"21,00", 11907}, {"29,69", 16834}, {"", 0},     {"  ", 0},   {"1,5", 850}, // 850.5: halves to the even one
        {"0,5", 284},     {"29,70", 16840}, {"abc", {}}, {"1e12", {}}};
    for (const auto &[text, twips] : read)
        EXPECT_EQ(texts::DlgString2Twips(QString::fromLatin1(text)), twips) << text;
    // The way back divides by 567 and keeps two decimals, so it loses a little: 16837 twips are
    // shown as 29,69, which reads back as 16834.
    const std::vector<std::pair<double, const char *>> shown = {
        {11906, "21,00"}, {16837, "29,69"}, {567, "1,00"}, {1417, "2,50"}, {32767, "57,79"}};
    for (const auto &[twips, text] : shown)
        EXPECT_EQ(texts::Twips2DlgString(twips).toStdString(), text) << twips;
}

class PageSetupDialog : public ::testing::Test
{
protected:
    void type(const char *field, const QString &text)
    {
        // The dialog reacts to setText before the call returns, so paper() and ok() can be asked
        // straight afterwards without running an event loop.
        dialog.findChild<basisTextbox *>(QLatin1String(field))->setText(text);
    }
    QString shown(const char *field) { return dialog.findChild<basisTextbox *>(QLatin1String(field))->Text(); }
    QString paper() { return dialog.findChild<QComboBox *>(QStringLiteral("cboPaperSize"))->currentText(); }
    QPushButton *ok() { return dialog.findChild<QPushButton *>(QStringLiteral("btnOK")); }

    // The letter stands before the dialog because members are built in this order and the dialog
    // is given the letter by its constructor. They are destroyed the other way round, so the
    // dialog goes first.
    richtext::Document letter;
    texts::fTXSeiteEinrichten dialog{letter};
};

TEST_F(PageSetupDialog, ANewLettersA4PageComesBackAsTyped)
{
    EXPECT_EQ(shown("txtPaperWidth"), QStringLiteral("21,00"));
    EXPECT_EQ(shown("txtPaperHeight"), QStringLiteral("29,69"));
    EXPECT_EQ(paper(), QStringLiteral("A4"));
    ASSERT_TRUE(ok()->isEnabled());
    ok()->click();
    // Ok stores what the text fields say: "21,00" times 567 is 11907, and the "29,69" shown for
    // the height becomes 16834. Pressing Ok without typing can therefore move a length by a few
    // twips.
    EXPECT_EQ(letter.page.width, 11907);
    EXPECT_EQ(letter.page.height, 16834);
    EXPECT_EQ(letter.page.marginLeft, 1418); // 2,50 cm: 1417.5 twips, halves to the even one
    EXPECT_FALSE(letter.page.landscape());
}

TEST_F(PageSetupDialog, OkOnlyForAPageWithRoomForText)
{
    struct Case
    {
        const char *field;
        const char *text;
        bool ok;
        // The entry expected in the paper list after the one field is changed. Margins, even
        // unreadable ones, leave it at A4.
        const char *paper;
    };
    // The two tall pages stand on either side of 32767 twips: 57,00 cm are 32319 and accepted,
    // 58,00 cm are 32886 and refused. The width 21,59 alone is not yet a Letter page, because the
    // height is still that of A4.
    const Case cases[] = {
        {"txtLeftMargin", "0", false, "A4"},
        {"txtTopMargin", "", false, "A4"},
        {"txtRightMargin", "zwei", false, "A4"},
        {"txtPaperWidth", "28,90", true, "User Defined"},
        {"txtPaperHeight", "57,00", true, "User Defined"},
        {"txtPaperHeight", "58,00", false, "User Defined"},
        {"txtLeftMargin", "19,00", false, "A4"}, // with the right margin of 2 cm wider than the page
        {"txtPaperWidth", "21,59", true, "User Defined"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + "=" + c.text);
        // Each case gets its own document and dialog, since an accepted case writes its page and
        // would change the starting point of the next one.
        richtext::Document fresh;
        texts::fTXSeiteEinrichten other(fresh);
        other.findChild<basisTextbox *>(QLatin1String(c.field))->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(other.findChild<QPushButton *>(QStringLiteral("btnOK"))->isEnabled(), c.ok);
        EXPECT_EQ(other.findChild<QComboBox *>(QStringLiteral("cboPaperSize"))->currentText().toStdString(), c.paper);
        // Qt ignores click() on a disabled button, so a refused page must leave the document at
        // its default setup, while each accepted case has changed a width or height.
        other.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        EXPECT_EQ(fresh.page == richtext::PageSetup{}, !c.ok);
    }
}

TEST_F(PageSetupDialog, PapersAreFoundInEitherOrientationAndKeepIt)
{
    type("txtPaperWidth", QStringLiteral("21,59"));
    type("txtPaperHeight", QStringLiteral("27,94"));
    EXPECT_EQ(paper(), QStringLiteral("Letter"));
    type("txtPaperHeight", QStringLiteral("28,00"));
    EXPECT_EQ(paper(), QStringLiteral("User Defined"));

    // A4 landscape: the paper is still A4, and choosing A5 keeps the page landscape.
    type("txtPaperWidth", QStringLiteral("29,70"));
    type("txtPaperHeight", QStringLiteral("21,00"));
    // The long side counts as A4 with 29,70 here and with the 29,69 a new letter shows, so the
    // search for a paper must allow small differences.
    EXPECT_EQ(paper(), QStringLiteral("A4"));
    EXPECT_TRUE(ok()->isEnabled());
    auto *list = dialog.findChild<QComboBox *>(QStringLiteral("cboPaperSize"));
    list->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it itself to make the dialog take over the paper's size.
    Q_EMIT list->activated(1);
    EXPECT_EQ(shown("txtPaperWidth"), QStringLiteral("21,00"));
    EXPECT_EQ(shown("txtPaperHeight"), QStringLiteral("14,85"));
    // A4 landscape is typed again because choosing A5 has overwritten both fields. Ok then stores
    // 29,70 as 16840, rounded from 16839.9.
    type("txtPaperWidth", QStringLiteral("29,70"));
    type("txtPaperHeight", QStringLiteral("21,00"));
    ok()->click();
    EXPECT_EQ(letter.page.width, 16840);
    EXPECT_EQ(letter.page.height, 11907);
    EXPECT_TRUE(letter.page.landscape());
}

TEST(HeaderFooterDialog, DistancesInMillimetresAndTheFirstPage)
{
    for (const bool firstPage : {false, true}) {
        SCOPED_TRACE(firstPage);
        richtext::Document letter;
        // The first-page header is there before the dialog opens, which is why its check box
        // starts ticked in both runs.
        letter.addBand(richtext::Band::FirstHeader);
        texts::frmHeaderProperties dialog(letter);
        EXPECT_EQ(dialog.findChild<QSpinBox *>(QStringLiteral("txtHeader"))->value(), 10);
        EXPECT_TRUE(dialog.findChild<QCheckBox *>(QStringLiteral("chkFirstPageDifferent"))->isChecked());
        dialog.findChild<QSpinBox *>(QStringLiteral("txtFooter"))->setValue(15);
        dialog.findChild<QCheckBox *>(QStringLiteral("chkFirstPageDifferent"))->setChecked(firstPage);
        dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        EXPECT_EQ(letter.bandDistance(richtext::Band::Header), 567);
        // 15 mm are 850.5 twips and become 851 here, while the page dialog turns the same length,
        // 1,5 cm, into 850. The two dialogs round halves differently, so their conversions cannot
        // simply be exchanged.
        EXPECT_EQ(letter.bandDistance(richtext::Band::Footer), 851);
        EXPECT_EQ(letter.presentBands(), firstPage ? 15 : 5);
    }
}

} // namespace
