// The binder on a page with a control of every kind: what each format shows, what each reads back (nothing typed,
// text that is no number or no date, a value too large for its property), which edits count as unsaved, read-only
// bindings, the way to a message's field, accessor bindings and the faults a page's table can have.

#include "FormsFixture.h"
#include "UserInput.h"

#include "platform/BasicConversions.h"

#include <QPlainTextEdit>

namespace {

// The fixture has the same short name as the class it tests, so code in these tests that builds a
// binder by hand has to write forms::Binder. The tests follow one path: setItem fills the
// controls, a control is edited, and write carries the texts back into the item, where the result
// is read.
class Binder : public FormsFixture
{
protected:
    // What a control shows, as a user reads it.
    static QString shown(QWidget &page, const char *name)
    {
        // Searched as a plain QWidget and then cast to one kind after the other. A name that is
        // not found gives null, every cast of null is null, and the call ends in the same failure
        // as a control of an unhandled kind.
        QWidget *found = page.findChild<QWidget *>(QLatin1String(name));
        if (auto *box = qobject_cast<basisTextbox *>(found))
            return box->Typ() == 1 ? box->comboBox()->currentText() : box->Text();
        // States of boxes and options are turned into words so that one table of strings can hold
        // the expected result for every kind of control.
        if (auto *check = qobject_cast<basisCheckbox *>(found))
            return check->checkBox()->isChecked() ? QStringLiteral("ticked") : QStringLiteral("not ticked");
        if (auto *option = qobject_cast<QRadioButton *>(found))
            return option->isChecked() ? QStringLiteral("chosen") : QStringLiteral("not chosen");
        if (auto *note = qobject_cast<basisMultiline *>(found))
            return note->Text();
        ADD_FAILURE() << "no control " << name;
        return QString();
    }

    static QString text(const char *value) { return QString::fromUtf8(value); }
};

// The pairs for 0 show what the flags do: ANZAHL shows "0", while STUFE, bound with ZeroIsEmpty,
// shows nothing. An empty ART counts as option 0, but a code without a button, such as "7", leaves
// all options unchosen rather than falling back to one.
TEST_F(Binder, FillsEveryFormatAsTheInputFieldShowsIt)
{
    struct Case
    {
        const char *property;
        QVariant stored;
        const char *control;
        QString shown;
    };
    const QVariant zeroDate = conv::dateTime(conv::zeroDate());
    const Case cases[] = {
        {"NAME", text("Müller-Lüdenscheidt"), "txtNAME", text("Müller-Lüdenscheidt")},
        {"ANZAHL", 42, "txtANZAHL", text("42")},
        {"ANZAHL", 0, "txtANZAHL", text("0")},
        {"STUFE", 0, "txtSTUFE", QString()},
        {"STUFE", 3, "txtSTUFE", text("3")},
        {"BETRAG", 1234.5, "txtBETRAG", text("1.234,50")},
        {"BETRAG", -2.5, "txtBETRAG", text("-2,50")},
        {"BETRAG", 0.0, "txtBETRAG", text("0,00")},
        {"DATUM", conv::dateTime(QDate(2024, 6, 15)), "txtDATUM", text("15.06.2024")},
        {"DATUM", zeroDate, "txtDATUM", QString()},
        {"KZAKTIV", true, "chkKZAKTIV", text("ticked")},
        {"KZAKTIV", false, "chkKZAKTIV", text("not ticked")},
        {"VORLAGE", 5, "txtVORLAGE", text("Rechnung")},
        {"VORLAGE", 0, "txtVORLAGE", text("<keine>")},
        {"VORLAGE", -99, "txtVORLAGE", text("<keine>")},
        {"VORLAGE", 12345, "txtVORLAGE", QString()},
        {"ART", text("1"), "optART1", text("chosen")},
        {"ART", text("2"), "optART2", text("chosen")},
        {"ART", text("2"), "optART0", text("not chosen")},
        {"ART", QString(), "optART0", text("chosen")},
        {"ART", text("7"), "optART0", text("not chosen")},
        {"ART", text("7"), "optART2", text("not chosen")},
        {"NOTIZ", text("Erste Zeile\nZweite Zeile"), "txtNOTIZ", text("Erste Zeile\nZweite Zeile")},
        {"LUSER", text("kasse"), "txtLUSER", text("kasse")},
    };
    bapiFORMTEST page;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.property) + " " + c.stored.toString().toStdString());
        auto item = row();
        item->letByName(QLatin1String(c.property), c.stored);
        page.binder.setItem(item);
        EXPECT_EQ(shown(page, c.control), c.shown);
        // Filling changes the controls too, but it must not count as an edit by the user.
        EXPECT_FALSE(page.binder.isDirty());
        item->GetOldValues();
    }
    // A key no longer in the list stays the field's key, with no entry chosen.
    row()->setVORLAGE(12345);
    page.binder.setItem(row());
    // The combo box can show no title for 12345, so the key is looked for in Caption2. Were it
    // dropped there, a later write could no longer give the item back its own key.
    EXPECT_EQ(textbox(page, "txtVORLAGE")->Caption2(), QStringLiteral("12345"));
    // Neither an unlisted key nor an unknown option code is an error; both are only shown as
    // nothing chosen.
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(Binder, WithoutAnItemTheControlsStandEmpty)
{
    bapiFORMTEST page;
    // The page is filled first, so that the empty controls below are the work of setItem(nullptr)
    // and not just the state of new widgets. The row has chosen optART2 and key 7, for example,
    // and both must be gone.
    page.binder.setItem(row());
    page.binder.setItem(nullptr);
    // The amount is the exception: it stands at a bare "0", neither empty nor the "0,00" that a
    // stored zero shows.
    const std::pair<const char *, QString> cases[] = {
        {"txtNAME", QString()},
        {"txtANZAHL", QString()},
        {"txtBETRAG", QStringLiteral("0")},
        {"txtDATUM", QString()},
        {"chkKZAKTIV", QStringLiteral("not ticked")},
        {"optART2", QStringLiteral("not chosen")},
        {"txtNOTIZ", QString()},
        {"txtLUSER", QString()},
    };
    for (const auto &[control, expected] : cases)
        EXPECT_EQ(shown(page, control), expected) << control;
    EXPECT_EQ(textbox(page, "txtVORLAGE")->Caption2(), QString());
    EXPECT_EQ(page.binder.item(), nullptr);
    EXPECT_FALSE(page.binder.isDirty());
    textbox(page, "txtNAME")->setText(QStringLiteral("getippt"));
    EXPECT_FALSE(page.binder.isDirty()) << "without an item nothing can be unsaved";
    // With no item there is nothing to write to, and write says so by returning false.
    EXPECT_FALSE(page.binder.write());
}

// Each case edits one control of a freshly filled page and reads one property after write. Points
// in an amount are read by the digits after them: "1.234" is 1234 because three digits follow,
// "7.50" is 7.5 because two do. An emptied key becomes -99, the same value as "<keine>", and not
// 0.
TEST_F(Binder, WritesEveryFormatBackAsTheFieldsTextMeansIt)
{
    struct Case
    {
        const char *name;
        std::function<void(bapiFORMTEST &)> edit;
        const char *property;
        QVariant expected; // invalid: the property keeps what it held
    };
    // The inner lambda copies the two pointers, which is enough to keep it usable in the table,
    // because they point to string literals that live as long as the program.
    const auto type = [](const char *control, const char *typed) {
        return [=](bapiFORMTEST &page) { textbox(page, control)->setText(QString::fromUtf8(typed)); };
    };
    const QVariant zeroDate = conv::dateTime(conv::zeroDate());
    const Case cases[] = {
        {"a text as typed", type("txtNAME", " Beta "), "NAME", text(" Beta ")},
        {"an empty text", type("txtNAME", ""), "NAME", QString()},
        {"a number", type("txtANZAHL", "007"), "ANZAHL", 7},
        {"an empty number is 0", type("txtANZAHL", ""), "ANZAHL", 0},
        {"a number of a short property", type("txtSTUFE", "12"), "STUFE", 12},
        {"an empty field shown empty for 0", type("txtSTUFE", ""), "STUFE", 0},
        {"an amount with the decimal comma", type("txtBETRAG", "5,75"), "BETRAG", 5.75},
        {"an amount with thousands", type("txtBETRAG", "1.234,50"), "BETRAG", 1234.5},
        // Saved before the field was left: the points read as a German user means them.
        {"an amount with thousands and no comma", type("txtBETRAG", "1.234"), "BETRAG", 1234.0},
        {"an amount with a decimal point", type("txtBETRAG", "7.50"), "BETRAG", 7.5},
        {"a negative amount", type("txtBETRAG", "-0,10"), "BETRAG", -0.1},
        {"an empty amount is 0", type("txtBETRAG", ""), "BETRAG", 0.0},
        {"a date", type("txtDATUM", "15.06.2024"), "DATUM", conv::dateTime(QDate(2024, 6, 15))},
        {"an empty date is the zero date", type("txtDATUM", ""), "DATUM", zeroDate},
        {"a box unticked",
         [](bapiFORMTEST &p) { control<basisCheckbox>(p, "chkKZAKTIV")->setValue(QStringLiteral("0")); }, "KZAKTIV",
         false},
        {"an entry chosen", [](bapiFORMTEST &p) { choose(p, "txtVORLAGE", QStringLiteral("Rechnung")); }, "VORLAGE", 5},
        {"<keine> chosen", [](bapiFORMTEST &p) { choose(p, "txtVORLAGE", QStringLiteral("<keine>")); }, "VORLAGE", -99},
        {"an empty key", [](bapiFORMTEST &p) { textbox(p, "txtVORLAGE")->setCaption2(QString()); }, "VORLAGE", -99},
        {"an option chosen", [](bapiFORMTEST &p) { control<QRadioButton>(p, "optART1")->setChecked(true); }, "ART",
         text("1")},
        {"lines of a note",
         [](bapiFORMTEST &p) { control<basisMultiline>(p, "txtNOTIZ")->setText(QStringLiteral("a\nb")); }, "NOTIZ",
         text("a\nb")},
        {"a read-only field", type("txtLUSER", "jemand"), "LUSER", QVariant()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto item = row();
        // Read before the edit, as the comparison value for cases whose expected value is invalid,
        // here the read-only field.
        const QVariant before = item->valueByName(QLatin1String(c.property));
        bapiFORMTEST page;
        page.binder.setItem(item);
        c.edit(page);
        // Also true for the read-only field: its binding is passed over, which is not a failure of
        // the write.
        EXPECT_TRUE(page.binder.write());
        EXPECT_EQ(item->valueByName(QLatin1String(c.property)), c.expected.isValid() ? c.expected : before);
        item->GetOldValues();
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// A refused text leaves three things to check: one message naming text and field, the old value in
// the item, and the typed text still in the field with the focus on it.
TEST_F(Binder, ATextThatIsNoValueOfItsFieldIsRefusedAtTheFieldAndNothingIsWritten)
{
    // Texts that reach a field past its key filter, as a paste does.
    const struct
    {
        const char *control;
        const char *pasted;
        const char *property;
        const char *message;
    } cases[] = {
        {"txtDATUM", "31.02.2025", "DATUM",
         "\"31.02.2025\" ist kein gültiges Datum. Bitte korrigieren Sie das Feld \"Datum\"; die Daten wurden nicht "
         "gespeichert."},
        {"txtANZAHL", "DFB-4711", "ANZAHL",
         "\"DFB-4711\" ist keine gültige Zahl. Bitte korrigieren Sie das Feld \"Anzahl\"; die Daten wurden nicht "
         "gespeichert."},
        {"txtBETRAG", "12,50 EUR", "BETRAG",
         "\"12,50 EUR\" ist keine gültige Zahl. Bitte korrigieren Sie das Feld \"Betrag\"; die Daten wurden nicht "
         "gespeichert."},
        // A number to the general conversion, but no amount: a third decimal, a point that is neither a thousands'
        // dot nor a decimal point.
        {"txtBETRAG", "12,345", "BETRAG",
         "\"12,345\" ist keine gültige Zahl. Bitte korrigieren Sie das Feld \"Betrag\"; die Daten wurden nicht "
         "gespeichert."},
        {"txtBETRAG", "1.2345", "BETRAG",
         "\"1.2345\" ist keine gültige Zahl. Bitte korrigieren Sie das Feld \"Betrag\"; die Daten wurden nicht "
         "gespeichert."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + c.pasted);
        // The same test body runs for all cases, so the earlier message must go before exactly one
        // can be expected.
        messages.clear();
        auto item = row();
        item->setNAME(QStringLiteral("vorher"));
        const QVariant before = item->valueByName(QLatin1String(c.property));
        bapiFORMTEST page;
        page.show();
        // Starts on "Notizen" although the faulty field is on "Allgemein"; index 0 at the end
        // therefore proves that the binder changed the tab page.
        page.tabs->setCurrentIndex(1);
        page.binder.setItem(item);
        textbox(page, "txtNAME")->setText(QStringLiteral("getippt"));
        textbox(page, c.control)->setText(QString::fromUtf8(c.pasted));
        EXPECT_FALSE(page.binder.write());
        // An ASSERT, because front() on an empty list would be undefined.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.front().text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.front().title, QStringLiteral("Hinweis"));
        EXPECT_EQ(item->valueByName(QLatin1String(c.property)), before);
        EXPECT_EQ(textbox(page, c.control)->Text(), QString::fromUtf8(c.pasted)) << "what was typed stays to correct";
        EXPECT_EQ(page.tabs->currentIndex(), 0);
        // The focus is on the inner input widget, not on the basisTextbox around it. focusWidget()
        // of the page names the child that last asked for the focus, so the check does not depend
        // on the window being active.
        EXPECT_EQ(page.focusWidget(), textbox(page, c.control)->input());
    }
    // A refused text is a matter for the user and appears as a message only; the error list stays
    // empty, unlike for a number that is too large.
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// Here the format is Integer but the property is a text. "K-001" is therefore stored as it stands,
// without the message that the same kind of text gets in ANZAHL, while "007" is still read as a
// number and stored as "7".
TEST_F(Binder, ANumberFieldOfATextPropertyKeepsATextThatIsNoNumberAsTyped)
{
    QWidget page;
    auto *code = new basisTextbox(&page);
    code->setObjectName(QStringLiteral("txtART"));
    code->setInputFormat(controls::fmtInteger);
    forms::Binder binder(page, QStringLiteral("bapiART"));
    binder.bind({.control = "txtART", .property = clsFORMTESTItem::Prop::ART, .format = forms::Format::Integer});
    auto item = row();
    binder.setItem(item);
    for (const auto &[pasted, stored] : {std::pair{"K-001", "K-001"}, std::pair{"007", "7"}}) {
        code->setText(QString::fromUtf8(pasted));
        EXPECT_TRUE(binder.write()) << pasted;
        EXPECT_EQ(item->ART(), QString::fromUtf8(stored));
    }
    EXPECT_TRUE(messages.empty());
}

// An empty field can mean two things, and the binder has to tell them apart: emptied by a refusal
// it keeps the stored date, emptied by the user it clears it. The test goes through both in turn
// on one binder, so the order of its steps matters.
TEST_F(Binder, AFieldWithItsOwnRefusalIsEmptiedAndKeepsTheStoredValueWhileEmpty)
{
    QWidget page;
    auto *day = new basisTextbox(&page);
    day->setObjectName(QStringLiteral("txtDATUM"));
    day->setInputFormat(controls::fmtDate);
    forms::Binder binder(page, QStringLiteral("bapiTAG"));
    // A binding with its own refusal text differs from the others in two ways: it shows that text
    // instead of the general one, and it empties the field instead of leaving the typed text to be
    // corrected.
    binder.bind({.control = "txtDATUM",
                 .property = clsFORMTESTItem::Prop::DATUM,
                 .format = forms::Format::Date,
                 .refusal = "Das eingegebene Datum ist ungültig."});
    auto item = row();
    const QDateTime stored = conv::dateTime(QDate(1990, 5, 17));
    item->setDATUM(stored);
    binder.setItem(item);
    day->setText(QStringLiteral("31.02.2020"));
    EXPECT_FALSE(binder.write());
    EXPECT_EQ(lastMessage(), QStringLiteral("Das eingegebene Datum ist ungültig."));
    EXPECT_EQ(day->Text(), QString());
    EXPECT_EQ(item->DATUM(), stored);
    messages.clear();
    EXPECT_TRUE(binder.write()) << "the emptied field is no wish to clear the date";
    EXPECT_EQ(item->DATUM(), stored);
    // A valid date ends the state after the refusal. Only because of this step does the empty text
    // set next count as the user's wish.
    day->setText(QStringLiteral("01.03.2020"));
    EXPECT_TRUE(binder.write());
    EXPECT_EQ(item->DATUM(), conv::dateTime(QDate(2020, 3, 1)));
    day->setText(QString());
    EXPECT_TRUE(binder.write());
    EXPECT_TRUE(conv::isZeroDate(item->DATUM())) << "a date emptied by the user is no date";
    EXPECT_TRUE(messages.empty());
}

// The same distinction as in the test before, but here the field itself refuses the date when it
// is left. It is already empty when the binder first writes, so the binder has to learn of the
// refusal from the field and not from its own conversion.
TEST_F(Binder, AFieldThatRefusesItsTextOnLeavingKeepsTheStoredValueWhileEmpty)
{
    auto item = row();
    const QDateTime stored = conv::dateTime(QDate(1990, 5, 17));
    item->setDATUM(stored);
    bapiFORMTEST page;
    userinput::open(page);
    page.binder.setItem(item);
    basisTextbox &day = *textbox(page, "txtDATUM");
    // The message comes from leaving the field; no write has happened yet, and its wording is the
    // field's own.
    ASSERT_TRUE(userinput::typeAndLeave(day, QStringLiteral("31.02.2020")));
    EXPECT_EQ(lastMessage(), QStringLiteral("Dieses Datum ist ungültig. Bitte geben Sie ein gültiges Datum ein."));
    EXPECT_EQ(day.Text(), QString());
    messages.clear();
    EXPECT_TRUE(page.binder.write()) << "the emptied field is no wish to clear the date";
    EXPECT_EQ(item->DATUM(), stored);
    // A second write without any edit in between: the protection of the stored date must not be
    // used up by the first one.
    EXPECT_TRUE(page.binder.write());
    EXPECT_EQ(item->DATUM(), stored) << "nor at the next write";
    ASSERT_TRUE(userinput::typeAndLeave(day, QStringLiteral("01.03.2020")));
    EXPECT_TRUE(page.binder.write());
    EXPECT_EQ(item->DATUM(), conv::dateTime(QDate(2020, 3, 1)));
    // Now the user empties the field after a valid date, so the next write stores the zero date.
    ASSERT_TRUE(userinput::typeAndLeave(day, QString()));
    EXPECT_TRUE(page.binder.write());
    EXPECT_TRUE(conv::isZeroDate(item->DATUM())) << "a date emptied by the user is no date";
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// "7" matches none of the options 0, 1 and 2, so no button is checked and there is nothing to
// write for ART. Without this rule, a change to the name alone would overwrite a code the page
// cannot show. The changed name proves that the write really ran.
TEST_F(Binder, AnOptionLeftUnchosenKeepsACodeThePageDoesNotKnow)
{
    auto item = row();
    item->setART(QStringLiteral("7"));
    bapiFORMTEST page;
    page.binder.setItem(item);
    textbox(page, "txtNAME")->setText(QStringLiteral("Beta"));
    EXPECT_TRUE(page.binder.write());
    EXPECT_EQ(item->ART(), QStringLiteral("7"));
    EXPECT_EQ(item->NAME(), QStringLiteral("Beta"));
}

// STUFE is an Int16, whose largest value is 32767, so 40000 does not fit. The bindings are written
// in the order of the table and the write stops at the faulty one: NAME stands before STUFE and is
// already changed, BETRAG stands after it and keeps 2.5. A false result therefore does not mean
// that the item is untouched.
TEST_F(Binder, AValueTooLargeForItsPropertyIsReportedAndStopsTheWrite)
{
    auto item = row();
    bapiFORMTEST page;
    page.binder.setItem(item);
    textbox(page, "txtNAME")->setText(QStringLiteral("Beta"));
    textbox(page, "txtSTUFE")->setText(QStringLiteral("40000"));
    textbox(page, "txtBETRAG")->setText(QStringLiteral("9,99"));
    EXPECT_FALSE(page.binder.write());
    // An overflow goes into the error list with object and routine, not to the user as a refused
    // text does.
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Objekt, QStringLiteral("bapiFORMTEST"));
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("DataToBapi"));
    EXPECT_EQ(errors.Item(1)->DescriptionOriginal, QStringLiteral("Überlauf: \"40000\" ist zu groß für \"Stufe\"."));
    EXPECT_EQ(item->NAME(), QStringLiteral("Beta")) << "what stands before it is taken";
    EXPECT_EQ(item->STUFE(), 3);
    EXPECT_EQ(item->BETRAG(), 2.5) << "what stands after it is not";
}

// The numbers lie just past two limits and far beyond both: 2147483648 is one more than 32 signed
// bits hold, 9223372036854775808 one more than 64, and the last has 30 digits. All must end in the
// same overflow message, quoting the number as typed, and not in a wrapped or rounded value.
TEST_F(Binder, AWholeNumberIsTakenExactlyAndOneBeyondSixtyFourBitsIsTooLarge)
{
    for (const char *typed : {"2147483648", "9223372036854775808", "123456789012345678901234567890"}) {
        SCOPED_TRACE(typed);
        errors.Clear();
        auto item = row();
        bapiFORMTEST page;
        page.binder.setItem(item);
        textbox(page, "txtNAME")->setText(QStringLiteral("Beta"));
        textbox(page, "txtANZAHL")->setText(QLatin1String(typed));
        EXPECT_FALSE(page.binder.write());
        ASSERT_EQ(errors.Count(), 1);
        EXPECT_EQ(errors.Item(1)->DescriptionOriginal,
                  QStringLiteral("Überlauf: \"%1\" ist zu groß für \"Anzahl\".").arg(QLatin1String(typed)));
    }
    // The largest number of 32 bits is taken as typed.
    errors.Clear();
    auto item = row();
    bapiFORMTEST page;
    page.binder.setItem(item);
    textbox(page, "txtANZAHL")->setText(QStringLiteral("2147483647"));
    EXPECT_TRUE(page.binder.write());
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(item->ANZAHL(), 2147483647);
}

// What counts is the text shown, not the value behind it: "2,5" makes the page dirty although the
// amount is still 2.5, while "2,50" is what the fill put there. A name typed back to "Alpha" is no
// change either. The option is left out by its NotInDirtyTest flag, though write does take it.
TEST_F(Binder, OnlyAnEditOfAControlThatCountsMakesThePageDirty)
{
    struct Case
    {
        const char *name;
        std::function<void(bapiFORMTEST &)> edit;
        bool dirty;
    };
    const Case cases[] = {
        {"nothing", [](bapiFORMTEST &) {}, false},
        {"a text", [](bapiFORMTEST &p) { textbox(p, "txtNAME")->setText(QStringLiteral("Beta")); }, true},
        {"a text typed back",
         [](bapiFORMTEST &p) {
             textbox(p, "txtNAME")->setText(QStringLiteral("Beta"));
             textbox(p, "txtNAME")->setText(QStringLiteral("Alpha"));
         },
         false},
        {"an amount in the form it is shown",
         [](bapiFORMTEST &p) { textbox(p, "txtBETRAG")->setText(QStringLiteral("2,50")); }, false},
        {"an amount", [](bapiFORMTEST &p) { textbox(p, "txtBETRAG")->setText(QStringLiteral("2,5")); }, true},
        {"a box", [](bapiFORMTEST &p) { control<basisCheckbox>(p, "chkKZAKTIV")->setValue(QStringLiteral("0")); },
         true},
        {"an entry", [](bapiFORMTEST &p) { choose(p, "txtVORLAGE", QStringLiteral("Rechnung")); }, true},
        {"a note", [](bapiFORMTEST &p) { control<basisMultiline>(p, "txtNOTIZ")->setText(QStringLiteral("x")); }, true},
        {"an option outside the dirty test",
         [](bapiFORMTEST &p) { control<QRadioButton>(p, "optART1")->setChecked(true); }, false},
        {"a read-only field", [](bapiFORMTEST &p) { textbox(p, "txtLUSER")->setText(QStringLiteral("jemand")); },
         false},
    };
    // Every case gets a new page, and write is never called, so all of them start from the same
    // values of the shared item.
    for (const Case &c : cases) {
        bapiFORMTEST page;
        page.binder.setItem(row());
        c.edit(page);
        EXPECT_EQ(page.binder.isDirty(), c.dirty) << c.name;
        // Filled again, the page holds what the item holds.
        page.binder.fill();
        EXPECT_FALSE(page.binder.isDirty()) << c.name;
    }
}

TEST_F(Binder, ReadOnlyAndRequiredBindingsShowInTheirControls)
{
    bapiFORMTEST page;
    page.binder.setItem(row());
    EXPECT_TRUE(textbox(page, "txtLUSER")->ReadOnly());
    EXPECT_FALSE(textbox(page, "txtNAME")->ReadOnly());
    // NotNull comes from the Required flag in the binding table; the page never sets it on the
    // control itself.
    EXPECT_TRUE(textbox(page, "txtNAME")->NotNull());
    EXPECT_FALSE(textbox(page, "txtANZAHL")->NotNull());

    // Locks the page as a whole. Radio buttons have no read-only state, so they are disabled
    // instead.
    page.binder.setReadOnly(true);
    EXPECT_TRUE(textbox(page, "txtNAME")->ReadOnly());
    EXPECT_TRUE(control<basisCheckbox>(page, "chkKZAKTIV")->ReadOnly());
    EXPECT_TRUE(control<basisMultiline>(page, "txtNOTIZ")->ReadOnly());
    EXPECT_FALSE(control<QRadioButton>(page, "optART1")->isEnabled());
    page.binder.setReadOnly(false);
    EXPECT_FALSE(textbox(page, "txtNAME")->ReadOnly());
    EXPECT_TRUE(control<QRadioButton>(page, "optART1")->isEnabled());
    // Unlocking goes back to what each binding says, and does not simply make every control
    // writable.
    EXPECT_TRUE(textbox(page, "txtLUSER")->ReadOnly()) << "a read-only binding stays locked";
}

TEST_F(Binder, GoesToTheFieldOfAMessageOnItsTabPage)
{
    bapiFORMTEST page;
    page.binder.setItem(row());
    struct Case
    {
        QString key;
        int tab;
        QWidget *focus;
    };
    // The keys are written in other cases than the properties, since the search must not depend on
    // it. "notiz" comes first so that the way to "Name" has to change the tab page back. Three
    // bindings share ART; the focus belongs on optART2, the button the row's '2' has chosen, not
    // on optART1, which stands first in the table.
    const Case cases[] = {
        {QStringLiteral("notiz"), 1, control<basisMultiline>(page, "txtNOTIZ")->textEdit()},
        {QStringLiteral("Name"), 0, textbox(page, "txtNAME")->input()},
        {QStringLiteral("ART"), 0, control<QRadioButton>(page, "optART2")},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(page.binder.goToField(c.key)) << c.key.toStdString();
        EXPECT_EQ(page.tabs->currentIndex(), c.tab) << c.key.toStdString();
        EXPECT_EQ(page.focusWidget(), c.focus) << c.key.toStdString();
    }
    EXPECT_FALSE(page.binder.goToField(QStringLiteral("GIBTESNICHT")));
}

// The value goes through a getter and a setter given to bind, and the item has no property SUMME.
// Format, dirty test, refusal and goToField work as for a real property, yet an item must still be
// set, because setItem is what fills the control.
TEST_F(Binder, AnAccessorBindsAValueThatIsNoPropertyOfTheItem)
{
    QWidget page;
    auto *box = new basisTextbox(&page);
    box->setObjectName(QStringLiteral("txtSUMME"));
    forms::Binder binder(page, QStringLiteral("bapiSUMME"));
    double sum = 1234.5;
    std::vector<QVariant> taken;
    binder.bind({.control = "txtSUMME", .property = pattern::Property{"SUMME"}, .format = forms::Format::Amount},
                {[&] { return QVariant(sum); }, [&](const QVariant &value) { taken.push_back(value); }});
    binder.setItem(row());
    EXPECT_EQ(box->Text(), QStringLiteral("1.234,50"));
    box->setText(QStringLiteral("3,25"));
    EXPECT_TRUE(binder.isDirty());
    EXPECT_TRUE(binder.write());
    // One write calls the setter once, and with the converted number 3.25 rather than the text
    // "3,25".
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].toDouble(), 3.25);
    box->setText(QStringLiteral("kein Betrag"));
    EXPECT_FALSE(binder.write()) << "a text that is no amount is refused";
    // The text is checked before the setter is called, so code behind an accessor never has to
    // deal with a text that is no amount.
    EXPECT_EQ(taken.size(), 1u) << "a text that is no amount is not handed on";
    messages.clear();
    EXPECT_TRUE(binder.goToField(QStringLiteral("summe")));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// A wrong name in a binding table must not pass silently, nor bring down the page. Each fault
// reaches both the observer and the error list, once, and the faulty binding is then passed over.
TEST_F(Binder, AControlOrPropertyMissingFromTheTableIsReported)
{
    struct Case
    {
        forms::Binding binding;
        qint32 number;
        QString description;
    };
    const Case cases[] = {
        {{.control = "txtGIBTESNICHT", .property = clsFORMTESTItem::Prop::NAME},
         423,
         QStringLiteral("Das Steuerelement \"txtGIBTESNICHT\" gibt es auf dieser Seite nicht.")},
        {{.control = "txtNAME", .property = pattern::Property{"GIBTESNICHT"}},
         438,
         QStringLiteral("Objekt unterstützt die Eigenschaft \"GIBTESNICHT\" nicht.")},
    };
    for (const Case &c : cases) {
        errors.Clear();
        QStringList observed;
        forms::setBindingObserver({.fault = [&](const QString &page, const QString &description) {
            observed << page + QLatin1Char(' ') + description;
        }});
        bapiFORMTEST page;
        // A second binder on the same page holds just the faulty binding. The page's own binder
        // gets no item here and so adds nothing to the error list.
        forms::Binder binder(page, QStringLiteral("bapiFORMTEST"));
        binder.bind(c.binding);
        binder.setItem(row());
        // The observer is global and its lambda refers to the local list, so it is removed before
        // the checks: a failing ASSERT below would leave the function with the lambda still
        // installed.
        forms::setBindingObserver({});
        EXPECT_EQ(observed, QStringList{QStringLiteral("bapiFORMTEST ") + c.description})
            << "a run over all pages sees it";
        ASSERT_EQ(errors.Count(), 1) << c.binding.control;
        EXPECT_EQ(errors.Item(1)->NR, c.number);
        EXPECT_EQ(errors.Item(1)->DescriptionOriginal, c.description);
        EXPECT_EQ(errors.Item(1)->Objekt, QStringLiteral("bapiFORMTEST"));
        EXPECT_TRUE(binder.write()) << "the rest of the page still works";
    }
}

} // namespace
