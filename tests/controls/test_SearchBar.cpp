// The search bar: the LIKE pattern for each matching mode, what the buttons and Enter raise, and the characters
// the search field takes.

#include "ClubFixture.h"
#include "controls/basisSuchen.h"
#include "controls/basisTextbox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

TEST(SearchBar, PatternCases)
{
    struct Case
    {
        const char *text;
        const char *mode;
        const char *pattern;
    };
    // A text of digits comes back unchanged in each of the four modes; for other texts the mode
    // decides on which side the wildcard goes, and an empty text stays empty even where it would
    // be put on both sides.
    const Case cases[] = {
        {"meier", "Anfang vom Wort", "meier*"},
        {"meier", "Mitte vom Wort", "*meier*"},
        {"meier", "Ende vom Wort", "*meier"},
        {"meier", "Genau das Wort", "meier"},
        {"meier", "MITTE VOM WORT", "*meier*"}, // modes compare in lower case
        {"meier", "", "meier"},                 // an unknown mode matches exactly
        {"Müller", "Anfang vom Wort", "Müller*"},
        {"4711", "Anfang vom Wort", "4711"}, // numbers are never widened
        {"4711", "Mitte vom Wort", "4711"},
        {"4711", "Ende vom Wort", "4711"},
        {"4711", "Genau das Wort", "4711"},
        {"", "Mitte vom Wort", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.mode);
        // The wildcard is passed in, so the rule can be tested without a database. The texts are
        // converted from UTF-8 because of the umlauts.
        EXPECT_EQ(basisSuchen::SearchPattern(QString::fromUtf8(c.text), QString::fromUtf8(c.mode), QStringLiteral("*")),
                  QString::fromUtf8(c.pattern));
    }
}

TEST(SearchBar, StartsWithItsDesignDefaults)
{
    basisSuchen bar;
    EXPECT_EQ(bar.Caption(), QStringLiteral("Suchbegriff"));
    EXPECT_EQ(bar.txtSuchbegriff()->Caption(), QStringLiteral("Suchbegriff"));
    EXPECT_EQ(bar.Indentation(), 2220);
    EXPECT_EQ(bar.txtDefinition()->currentText(), QStringLiteral("Anfang vom Wort"));
    ASSERT_EQ(bar.txtDefinition()->count(), 4);
    EXPECT_EQ(bar.txtDefinition()->itemText(3), QStringLiteral("Genau das Wort"));
    // Not editable, so a user can pick only one of the four modes and cannot type an unknown one.
    EXPECT_FALSE(bar.txtDefinition()->isEditable());
    auto *extended = bar.findChild<QPushButton *>(QStringLiteral("cmdErweiterteSuche"));
    ASSERT_NE(extended, nullptr);
    EXPECT_FALSE(extended->isEnabled());
    // The bar is not shown here, so isVisible would be false for each of its parts. isHidden tells
    // that this button was hidden on purpose.
    EXPECT_TRUE(extended->isHidden());
    EXPECT_EQ(bar.findChild<QPushButton *>(QStringLiteral("cmdAlleAnzeigen"))->text(), QStringLiteral("Alle anzeigen"));
}

namespace {

// Types the text key by key; umlauts travel as the key event's text, as a German keyboard sends them.
void type(QWidget *widget, const QString &text)
{
    // The events carry no usable key code, so the field has to judge a character by its text.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

TEST(SearchBar, TheSearchFieldTakesOnlyTheAllowedCharacters)
{
    basisSuchen bar;
    bar.show();
    // Space, hyphen and apostrophe are dropped, while letters with umlauts, ß and digits pass.
    type(bar.txtSuchbegriff()->textBox(), QStringLiteral("Jö rg-Mü'ß4"));
    EXPECT_EQ(bar.txtSuchbegriff()->Text(), QStringLiteral("JörgMüß4"));

    bar.txtSuchbegriff()->setText(QString());
    // An empty list lifts the restriction instead of refusing everything: space and hyphen now
    // arrive.
    bar.setAllowedChars(QString());
    type(bar.txtSuchbegriff()->textBox(), QStringLiteral("a b-c'd"));
    EXPECT_EQ(bar.txtSuchbegriff()->Text(), QStringLiteral("a b-cd")); // no field takes the apostrophe
}

class SearchBarInAClub : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        bar.show();
        // The signal passes its pattern by reference; the list stores a copy. The bar belongs to
        // the same fixture as the captured members, so the connections end with it.
        QObject::connect(&bar, &basisSuchen::Search, [this](QString &pattern) { searched << pattern; });
        QObject::connect(&bar, &basisSuchen::ShowAll, [this] { ++showAll; });
    }

    basisSuchen bar;
    QStringList searched;
    int showAll = 0;
};

TEST_F(SearchBarInAClub, SuchenAndEnterRaiseSearchWithTheDatabaseWildcard)
{
    bar.txtDefinition()->setCurrentText(QStringLiteral("Mitte vom Wort"));
    bar.txtSuchbegriff()->setText(QStringLiteral("meier"));
    // The click and the Enter key below must raise the same signal once each, which gives two
    // equal entries. The wildcard is not passed here; the bar finds it itself.
    QTest::mouseClick(bar.findChild<QPushButton *>(QStringLiteral("cmdSuchen")), Qt::LeftButton);
    QTest::keyClick(bar.txtSuchbegriff()->textBox(), Qt::Key_Return);
    EXPECT_EQ(searched, QStringList({QStringLiteral("*meier*"), QStringLiteral("*meier*")}));
}

TEST_F(SearchBarInAClub, AnEmptyFieldRaisesNoSearchButShowAllStillWorksAndEmptiesTheField)
{
    // With an empty field neither way may raise Search, so a listener does not have to expect an
    // empty pattern.
    QTest::mouseClick(bar.findChild<QPushButton *>(QStringLiteral("cmdSuchen")), Qt::LeftButton);
    QTest::keyClick(bar.txtSuchbegriff()->textBox(), Qt::Key_Return);
    EXPECT_TRUE(searched.isEmpty());

    QTest::mouseClick(bar.findChild<QPushButton *>(QStringLiteral("cmdAlleAnzeigen")), Qt::LeftButton);
    EXPECT_EQ(showAll, 1);

    bar.txtSuchbegriff()->setText(QStringLiteral("meier"));
    QTest::mouseClick(bar.findChild<QPushButton *>(QStringLiteral("cmdAlleAnzeigen")), Qt::LeftButton);
    EXPECT_EQ(showAll, 2);
    // The field is emptied as part of showing all, and the check below makes sure that this does
    // not start a search.
    EXPECT_TRUE(bar.txtSuchbegriff()->Text().isEmpty());
    EXPECT_TRUE(searched.isEmpty());
}
