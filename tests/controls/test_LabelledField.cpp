// What every field control has from its labelled-field base: the caption shown or hidden with the input at the
// indentation behind it, the bold caption of a mandatory field, and the read-only state that refuses input and
// looks locked. One table over all field controls, so that a control that lays out or locks on its own shows.
#include "controls/basisCheckbox.h"
#include "controls/basisCombobox.h"
#include "controls/basisLINE.h"
#include "controls/basisMaskedDate.h"
#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"

#include <functional>
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// One row of the table: how to build a control and where the controls differ. The tests reach the
// control through its base class and these entries alone, so a new field control is covered by
// adding a row in fieldCases.
struct FieldCase
{
    // Becomes part of the test's name through caseName, so two rows must still differ after blanks
    // and hyphens have turned into underscores; GoogleTest rejects duplicate names.
    const char *name;
    // Gives a new control without a parent; the fixture takes ownership of it.
    std::function<basisLabelledField *()> make;
    // Multi-line and masked-date fields are placed without a caption unless the form gives them one.
    bool captionAtFirst;
    // The input's expected Base colour while the field is read-only: the palette's button colour
    // for both text box rows, a fixed grey for the others.
    QColor lockedBackground;
    // Types or clicks into the field as a user would; answers the field's value afterwards.
    std::function<QString(basisLabelledField *)> userEdit;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of FieldCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FieldCase &c, std::ostream *out)
{
    *out << c.name;
}

// The cast is unchecked: Field must be the class that the same row's make creates, otherwise the
// behaviour is undefined.
template <typename Field> Field *as(basisLabelledField *field)
{
    return static_cast<Field *>(field);
}

QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}
const QColor grey(224, 224, 224);

QString typeIntoTextbox(basisLabelledField *field)
{
    QTest::keyClicks(as<basisTextbox>(field)->input(), "xy");
    return as<basisTextbox>(field)->Text();
}

std::vector<FieldCase> fieldCases()
{
    return {
        {"text box",
         [] {
             auto *field = new basisTextbox;
             field->setButtonCaption(QString());
             return field;
         },
         true, buttonFace(), typeIntoTextbox},
        {"text box in combo mode",
         [] {
             auto *field = new basisTextbox;
             field->setTyp(1);
             field->setButtonCaption(QString());
             return field;
         },
         true, buttonFace(), typeIntoTextbox},
        {"check box", [] { return new basisCheckbox; }, true, grey,
         [](basisLabelledField *field) {
             // A click toggles the box. In the read-only test the edit after unlocking therefore
             // brings the start value back, which differs from the value noted after the first
             // click.
             QCheckBox *box = as<basisCheckbox>(field)->checkBox();
             // On the box itself: the rest of the row is no part of the button.
             QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
             return as<basisCheckbox>(field)->Value();
         }},
        {"combo box", [] { return new basisCombobox; }, true, grey,
         [](basisLabelledField *field) {
             QTest::keyClicks(as<basisCombobox>(field)->comboBox(), "xy");
             return as<basisCombobox>(field)->Text();
         }},
        {"multi-line", [] { return new basisMultiline; }, false, grey,
         [](basisLabelledField *field) {
             QTest::keyClicks(as<basisMultiline>(field)->textEdit(), "xy");
             return as<basisMultiline>(field)->Text();
         }},
        {"masked date", [] { return new basisMaskedDate; }, false, grey,
         [](basisLabelledField *field) {
             // A day alone makes no complete date, so the answer is the day box's own text and not
             // a date value.
             QTest::keyClicks(as<basisMaskedDate>(field)->dayBox(), "1");
             return as<basisMaskedDate>(field)->dayBox()->text();
         }},
    };
}

class LabelledFields : public ::testing::TestWithParam<FieldCase>
{
protected:
    void SetUp() override
    {
        // Runs anew for each test of each row, so no state is carried from one test to the next.
        field.reset(GetParam().make());
        // The width checks need a known size: 400 pixels leave 200 for the input behind the
        // largest indentation used here, also 200.
        field->resize(400, 120);
    }
    std::unique_ptr<basisLabelledField> field;
};

// GoogleTest allows only ASCII letters, digits and underscores in these names: "text box in combo
// mode" becomes "text_box_in_combo_mode".
std::string caseName(const ::testing::TestParamInfo<FieldCase> &info)
{
    std::string name = info.param.name;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

TEST_P(LabelledFields, StartAsDesigned)
{
    EXPECT_EQ(field->Caption(), "Beschriftung");
    EXPECT_EQ(field->captionLabel()->objectName(), "lblBeschriftung");
    EXPECT_EQ(field->ShowLabel(), GetParam().captionAtFirst);
    // The field itself is not shown, so isVisible would be false in either case. isVisibleTo tells
    // whether the label would appear together with the field.
    EXPECT_EQ(field->captionLabel()->isVisibleTo(field.get()), GetParam().captionAtFirst);
    // The indentation counts 15 units to the pixel: the default of 2220 gives 2220 / 15 = 148.
    EXPECT_EQ(field->input()->x(), GetParam().captionAtFirst ? 148 : 0);
    EXPECT_FALSE(field->NotNull());
    EXPECT_FALSE(field->ReadOnly());
}

TEST_P(LabelledFields, TheCaptionPushesTheInputToTheIndentation)
{
    field->setCaption("Vorname");
    field->setShowLabel(true);
    EXPECT_TRUE(field->captionLabel()->isVisibleTo(field.get()));
    EXPECT_EQ(field->captionLabel()->text(), "Vorname");
    EXPECT_EQ(field->Indentation(), 2220);
    EXPECT_EQ(field->input()->x(), 148);

    // 3000 / 15 = 200. The input's right edge stays at the field's edge, so moving it right must
    // also make it narrower.
    field->setIndentation(3000);
    EXPECT_EQ(field->Indentation(), 3000);
    EXPECT_EQ(field->input()->x(), 200);
    EXPECT_EQ(field->input()->x() + field->input()->width(), field->width());

    field->setShowLabel(false);
    EXPECT_FALSE(field->captionLabel()->isVisibleTo(field.get()));
    EXPECT_EQ(field->Indentation(), 0) << "the input's left edge";
    EXPECT_EQ(field->input()->x(), 0);
    EXPECT_EQ(field->input()->width(), field->width());

    // No indentation is set again here, so the 200 pixels must come from a stored value. The
    // getter answered 0 in between and cannot be used to save and restore the indentation.
    field->setShowLabel(true);
    EXPECT_EQ(field->input()->x(), 200) << "the indentation is kept while the caption is hidden";
}

TEST_P(LabelledFields, AMandatoryFieldHasABoldCaption)
{
    field->setNotNull(true);
    EXPECT_TRUE(field->NotNull());
    EXPECT_TRUE(field->captionLabel()->font().bold());
    field->setNotNull(false);
    EXPECT_FALSE(field->captionLabel()->font().bold());
}

TEST_P(LabelledFields, ReadOnlyRefusesInputAndLooksLocked)
{
    EXPECT_EQ(field->input()->palette().color(QPalette::Base), QColor(Qt::white));
    // This edit happens while the field is still open. Its result is the value that the locked
    // field has to keep.
    const QString before = GetParam().userEdit(field.get());

    // Hosts set the state by name.
    ASSERT_TRUE(field->setProperty("ReadOnly", true));
    // setProperty returns true only for a property declared in the class; for an unknown name Qt
    // would add a dynamic one and return false. The getter then confirms that the setter behind
    // the name has run.
    EXPECT_TRUE(field->ReadOnly());
    EXPECT_EQ(GetParam().userEdit(field.get()), before);
    EXPECT_EQ(field->input()->palette().color(QPalette::Base), GetParam().lockedBackground);
    EXPECT_EQ(field->input()->palette().color(QPalette::Text), QColor(Qt::black)) << "no edited mark";

    field->setReadOnly(false);
    EXPECT_EQ(field->input()->palette().color(QPalette::Base), QColor(Qt::white));
    // The same edit works again after unlocking, which shows that the unchanged value above came
    // from the lock and not from an edit without effect.
    EXPECT_NE(GetParam().userEdit(field.get()), before);
}

// GoogleTest calls fieldCases while it registers the tests, so buttonFace reads the palette of
// that moment and later palette changes do not reach the table.
INSTANTIATE_TEST_SUITE_P(AllFieldControls, LabelledFields, ::testing::ValuesIn(fieldCases()), caseName);

// The heading line has a caption but is no row of the table: here the caption moves lines instead
// of an input.
TEST(LabelledHeading, TheLinesFollowTheCaption)
{
    basisLINE line;
    line.resize(300, 10);
    line.setCaption("Bankverbindung");
    auto *bottom = line.findChild<QWidget *>("LineBottom");
    // Taken before the caption turns bold. Text width depends on the font, so the test compares
    // the two positions instead of expecting a fixed number.
    const int plain = bottom->x();
    line.setNotNull(true);
    EXPECT_TRUE(line.captionLabel()->font().bold());
    EXPECT_GT(bottom->x(), plain) << "a bold caption is wider";
    line.setShowLabel(false);
    EXPECT_FALSE(line.captionLabel()->isVisibleTo(&line));
    EXPECT_EQ(bottom->x(), 0);
    EXPECT_EQ(bottom->width(), line.width());
}

} // namespace
