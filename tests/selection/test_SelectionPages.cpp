// The simple page's conversion into the level "einfache Selektion", and the criterion dialog's comparisons by the
// field's type, its key date and variable buttons.

#include "SelectionScreensFixture.h"
#include "UserInput.h"

#include "controls/basisCheckbox.h"
#include "selection/bapiEinfacheSelektion.h"

#include <QCheckBox>

namespace {

using selectionscreens::bapiEinfacheSelektion;
using selectionscreens::fSelektionFeldkriterium;

// Tests the pages and the criterion dialog on items that stay in memory: a test builds a selection
// with levels and criteria, hands it over with setParentObj, fills the fields and reads the result
// from the same objects. The simple page writes back with DataToBapi, the criterion dialog with
// its save button. liveCriteria turns the levels into a list of text, so that a whole conversion
// can be compared at once. Where a dialog has to run modally, formScript is set first and must
// also close it.
class SelectionPages : public SelectionScreensFixture
{
protected:
    // The criteria of the selection's levels that are not deleted, as "operator value".
    static QStringList liveCriteria(clsSELEKTIONENItem &selection)
    {
        QStringList result;
        const auto levels = selection.Ebenen();
        for (int i = 1; i <= levels->CountAll(); ++i) {
            const auto level = levels->Item(i);
            // A replaced level stays in the collection marked as deleted, so it has to be passed
            // over here. Otherwise "alt" would still show up after a conversion.
            if (level->Status() == pattern::StatusDeleted)
                continue;
            // The heading makes a level without criteria visible, which the case with two empty
            // values needs.
            result << QStringLiteral("level ") + level->CAPTION();
            for (int j = 1; j <= level->Kriterien()->CountAll(); ++j)
                result << level->Kriterien()->Item(j)->OPERAND1() + QLatin1Char(' ') +
                              level->Kriterien()->Item(j)->WERT1();
        }
        return result;
    }
};

TEST_F(SelectionPages, SimpleConditionsBecomeOneLevelOfCriteria)
{
    // Lower and upper value with the expected criteria. Equal ends or a lower value alone give one
    // "=", two different ends give ">=" and "<=", an upper value alone gives "<=". With both
    // empty, no criterion arises.
    const struct
    {
        const char *from;
        const char *to;
        QStringList criteria;
    } cases[] = {
        {"Berlin", "", {QStringLiteral("= Berlin")}},
        {"Berlin", "Berlin", {QStringLiteral("= Berlin")}},
        {"A", "M", {QStringLiteral(">= A"), QStringLiteral("<= M")}},
        {"", "M", {QStringLiteral("<= M")}},
        {"", "", {}},
    };
    for (const auto &c : cases) {
        const auto item = selections->Add(pattern::StatusNew);
        item->setFILTER(5);
        // An earlier level is replaced by the converted one.
        item->Ebenen()->Add(pattern::StatusNew)->setCAPTION(QStringLiteral("alt"));
        bapiEinfacheSelektion page;
        // The item goes in before the fields are filled, since the page belongs to it from here
        // on.
        page.setParentObj(item);
        chooseField(page, "txtFELD0", screenfields::ORT);
        find<basisTextbox>(page, "txtWERTVON0")->setText(QString::fromUtf8(c.from));
        find<basisTextbox>(page, "txtWERTBIS0")->setText(QString::fromUtf8(c.to));
        page.DataToBapi();
        // The heading comes first in every case: a chosen field is enough to make the level, even
        // with no values. For "A" and "M" the list is the heading, ">= A" and "<= M".
        EXPECT_EQ(liveCriteria(*item), QStringList{QStringLiteral("level einfache Selektion")} + c.criteria)
            << c.from << "-" << c.to;
        // The conversion leaves the simple input on the item as well, next to the level made from
        // it.
        EXPECT_EQ(item->FELD1(), screenfields::ORT);
        EXPECT_EQ(item->FELD1VON(), QString::fromUtf8(c.from));
    }
}

TEST_F(SelectionPages, WithoutAnyFieldTheLevelsStayAsTheyAre)
{
    const auto item = selections->Add(pattern::StatusNew);
    item->Ebenen()->Add(pattern::StatusNew)->setCAPTION(QStringLiteral("alt"));
    bapiEinfacheSelektion page;
    page.setParentObj(item);
    page.DataToBapi();
    // No field was chosen, so nothing is converted and the old level survives. With a field but
    // empty values it would be replaced, as the last case of the test above shows.
    EXPECT_EQ(liveCriteria(*item), QStringList{QStringLiteral("level alt")});
}

TEST_F(SelectionPages, TheComparisonsFollowTheFieldsType)
{
    const auto item = selections->Add(pattern::StatusNew);
    const auto level = item->Ebenen()->Add(pattern::StatusNew);
    const auto criterion = level->Kriterien()->Add(pattern::StatusNew);
    fSelektionFeldkriterium dialog;
    // The dialog gets the levels of the whole selection besides its own criterion.
    dialog.setLevels(item->Ebenen());
    dialog.setParentObj(criterion);
    // Nothing before a field is chosen, the form's own captions with "12".
    EXPECT_FALSE(find<QRadioButton>(dialog, "optBED1")->isEnabled());
    EXPECT_FALSE(find<QPushButton>(dialog, "cmdVariable")->isEnabled());
    EXPECT_EQ(find<QRadioButton>(dialog, "optBED3")->text(), QString::fromUtf8("Ist größer als 12 oder genau 12"));

    chooseField(dialog, "txtFELD", screenfields::ORT); // text
    EXPECT_TRUE(find<QRadioButton>(dialog, "optBED7")->isEnabled());
    EXPECT_TRUE(find<QRadioButton>(dialog, "optBED9")->isEnabled());
    EXPECT_FALSE(find<QPushButton>(dialog, "cmdStichtag")->isEnabled());
    // With a field chosen but no value entered yet, the captions show a question mark in place of
    // the sample "12".
    EXPECT_EQ(find<QRadioButton>(dialog, "optBED1")->text(), QStringLiteral("Ist genau ?"));

    // The date field is looked up and not fixed by number: the lowest ID among the selectable
    // fields with data type 3.
    const int dateField =
        scalar(QStringLiteral("SELECT MIN(ID) FROM FELDER WHERE DATENTYP = 3 AND KZSELEKTIERBAR = TRUE")).toInt();
    chooseField(dialog, "txtFELD", dateField);
    // Searching inside the text makes no sense for a date, so this comparison is locked again,
    // while the key date becomes available.
    EXPECT_FALSE(find<QRadioButton>(dialog, "optBED7")->isEnabled());
    EXPECT_TRUE(find<QPushButton>(dialog, "cmdStichtag")->isEnabled());
}

TEST_F(SelectionPages, OrEmptyIsTickedWithAClickAtTheSizeTheDialogOpens)
{
    const auto item = selections->Add(pattern::StatusNew);
    const auto level = item->Ebenen()->Add(pattern::StatusNew);
    const auto criterion = level->Kriterien()->Add(pattern::StatusNew);
    fSelektionFeldkriterium dialog;
    dialog.setLevels(item->Ebenen());
    dialog.setParentObj(criterion);
    // Shown before anything is clicked, because the clicks and the sizes below need the real
    // layout.
    dialog.show();
    chooseField(dialog, "txtFELD", screenfields::ORT);
    EXPECT_TRUE(userinput::clickAtCentre(*find<QRadioButton>(dialog, "optBED1")));
    EXPECT_TRUE(find<QRadioButton>(dialog, "optBED1")->isChecked()) << "the click picked the comparison";
    typeInto(dialog, "txtWERT", QStringLiteral("Berlin"));
    auto *orEmpty = find<basisCheckbox>(dialog, "chkOderLeer");
    QCheckBox *box = orEmpty->checkBox();
    // The box and its caption stand beside the value, whole and inside the dialog.
    const QRect boxArea(box->mapTo(&dialog, QPoint(0, 0)), box->size());
    // Both rectangles are mapped to the dialog's coordinates. The positions within their own
    // parents could not be compared with each other or with dialog.rect().
    const QRect value(find<basisTextbox>(dialog, "txtWERT")->mapTo(&dialog, QPoint(0, 0)),
                      find<basisTextbox>(dialog, "txtWERT")->size());
    // At least the preferred width, so the box is not cut off.
    EXPECT_GE(box->width(), box->sizeHint().width());
    EXPECT_GE(orEmpty->width(), orEmpty->sizeHint().width()) << "the caption has its room";
    EXPECT_TRUE(dialog.rect().contains(boxArea));
    EXPECT_FALSE(boxArea.intersects(value));
    // A click at a position reaches the box only if no other widget covers it, which setting the
    // value directly would not show.
    EXPECT_TRUE(userinput::clickAtCentre(*box));
    EXPECT_EQ(orEmpty->Value(), QStringLiteral("1"));
    EXPECT_TRUE(userinput::clickButton(dialog, "cmdSpeichern"));
    // Read after saving: the save carries the tick and the value over to the criterion.
    EXPECT_TRUE(criterion->KZODERLEER());
    EXPECT_EQ(criterion->WERT1(), QStringLiteral("Berlin"));
}

TEST_F(SelectionPages, OneKeyDatePerSelectionAndNoVariableNamedStichtag)
{
    const auto item = selections->Add(pattern::StatusNew);
    const auto level = item->Ebenen()->Add(pattern::StatusNew);
    // Another criterion of the selection already holds the key date. The dialog can find it
    // through the levels given with setLevels, although it edits the second criterion.
    level->Kriterien()->Add(pattern::StatusNew)->setWERT1(QStringLiteral("{STICHTAG}"));
    const auto criterion = level->Kriterien()->Add(pattern::StatusNew);
    fSelektionFeldkriterium dialog;
    dialog.setLevels(item->Ebenen());
    dialog.setParentObj(criterion);
    // Called on the page itself, as no field is chosen here and the buttons depend on the field.
    dialog.page()->cmdStichtag();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Sie haben bereits ein STICHTAG-Feld in Ihrer Selektion. Pro Selektion "
                                               "ist nur ein STICHTAG-Feld zulässig."));
    // The refusal leaves the value as it was, here empty.
    EXPECT_EQ(find<basisTextbox>(dialog, "txtWERT")->Text(), QString());

    // One name for each of the two calls. The lower-case "stichtag" is refused too, so the
    // reserved name is compared without regard to case.
    inputs = {QStringLiteral("stichtag"), QStringLiteral("Beitrag_Jahr")};
    dialog.page()->cmdVariable();
    EXPECT_EQ(messages.back().text, QStringLiteral("Der von ihnen eingegebene Variablenname ist ungültig. Bitte geben "
                                                   "sie einen anderen Namen ein."));
    dialog.page()->cmdVariable();
    // The accepted name is put into the value in braces, the same form as {STICHTAG}.
    EXPECT_EQ(find<basisTextbox>(dialog, "txtWERT")->Text(), QStringLiteral("{Beitrag_Jahr}"));
}

TEST_F(SelectionPages, CancellingANewCriterionRemovesItFromItsLevel)
{
    const auto item = selections->Add(pattern::StatusNew);
    const auto level = item->Ebenen()->Add(pattern::StatusNew);
    const auto criterion = level->Kriterien()->Add(pattern::StatusNew);
    fSelektionFeldkriterium dialog;
    dialog.setParentObj(criterion);
    // The script is set before ShowModal, which does not return until the dialog is closed.
    formScript = [this](QDialog &shown) {
        chooseField(shown, "txtFELD", screenfields::ORT);
        click(shown, "cmdAbbrechen");
    };
    EXPECT_NE(platform::ShowModal(dialog), QDialog::Accepted);
    // The criterion was added to the level before the dialog opened, so cancelling has to take it
    // out again: from 1 to 0.
    EXPECT_EQ(level->Kriterien()->CountAll(), 0);
}

TEST_F(SelectionPages, SavingACriterionWithoutAValueNamesTheValue)
{
    const auto item = selections->Add(pattern::StatusNew);
    const auto level = item->Ebenen()->Add(pattern::StatusNew);
    const auto criterion = level->Kriterien()->Add(pattern::StatusNew);
    fSelektionFeldkriterium dialog;
    dialog.setParentObj(criterion);
    formScript = [this](QDialog &shown) {
        chooseField(shown, "txtFELD", screenfields::ORT);
        // Field and comparison are both chosen, so that the value is the one thing left to
        // complain about.
        click(shown, "optBED1");
        click(shown, "cmdSpeichern");
        // The refused save keeps the dialog open; without this click ShowModal would not come
        // back.
        click(shown, "cmdAbbrechen");
    };
    platform::ShowModal(dialog);
    ASSERT_FALSE(messages.empty());
    // The first message is compared, since cancelling afterwards may add others.
    EXPECT_EQ(messages[0].text, QStringLiteral("Bitte geben Sie ein Wert ein."));
}

} // namespace
