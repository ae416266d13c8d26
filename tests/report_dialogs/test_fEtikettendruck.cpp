// The label printing dialog with its format page: what it shows of a format, printing with the dialog's values
// without touching the stored format, a format without sizes (a new club's "Standard"), saving and closing through
// the edit form, a number field that is no number, and the marker of the drawing.

#include "ReportFixture.h"
#include "UserInput.h"

#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "LabelFormats.h"
#include "platform/MessageBoxes.h"
#include "reports/dialogs/bapiETIKETTENDETAILS.h"
#include "reports/dialogs/fEtikettendruck.h"
#include "tavoro/texts/clsETIKETTEN.h"
#include "tavoro/texts/clsETIKETTENItem.h"

#include <QApplication>
#include <QFocusEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Puts two label formats into the fixture's database and replaces the message box by a handler
// that records "title: text" and replies with `answer`. The tests build the dialog around a format
// item filled with address rows, find its controls by object name, change them and press its
// buttons. What comes of it is read in four places: the recorded messages, the printed positions,
// the database and the format item the application holds. That item is shared between dialogs, so
// a value written into it by one dialog would show in the next.
class EtikettendruckTest : public ReportFixture
{
protected:
    // Format 1: 3 × 8 address labels of 70 × 36 mm; format 2: cards with the birth date.
    void SetUp() override
    {
        ReportFixture::SetUp();
        // Sizes are in centimetres, 3.6 being the 36 mm of the caption. ANZBAHNEN counts the
        // labels down a column (8) and ANZETIKETTENPROBAHN those across a row (3).
        execute(
            QStringLiteral("INSERT INTO ETIKETTEN (ID, CAPTION, ANZBAHNEN, ANZETIKETTENPROBAHN, ETIKETTENHOEHE, "
                           "ETIKETTENBREITE, RANDLINKS, RANDOBEN, RANDRECHTS, RANDUNTEN, ABSTANDVERTIKAL, "
                           "ABSTANDHORIZONTAL, INNENRANDLINKS, INNENRANDRECHTS, INNENRANDOBEN, INNENRANDUNTEN, TYP, "
                           "KZGEBURTSTAG, GUELTIGBIS, SCHRIFTGRAD) VALUES "
                           "(1, 'Adressen 70 x 36', 8, 3, 3.6, 7, 0, 0.45, 0, 0, 0, 0, 0.4, 0.5, 0.5, 0.5, 0, FALSE, "
                           "NULL, 0), (2, 'Ausweise', 5, 2, 5.4, 8.5, 1.5, 1, 0, 0, 0.3, 1, 0.4, 0.5, 0.5, 0.5, 1, "
                           "TRUE, NULL, 0)"));
        // The handler captures the fixture and reads `answer` when a box comes up, so a test may
        // change the reply between two boxes.
        m_previousBox = platform::setMessageBoxHandler([this](const QString &text, int, const QString &title) {
            messages << title + QStringLiteral(": ") + text;
            return answer;
        });
    }
    void TearDown() override
    {
        // Restored before the base class tears down, because the handler refers to this fixture's
        // members.
        platform::setMessageBoxHandler(std::move(m_previousBox));
        ReportFixture::TearDown();
    }

    // The stored format with the rows of persons 1 to `rows`, as the label commands hand it to the dialog.
    std::shared_ptr<clsETIKETTENItem> withRows(std::shared_ptr<clsETIKETTENItem> format, int rows)
    {
        // Cleared first, since the application hands out the same item again and rows of an
        // earlier dialog would otherwise be added to.
        format->Datasource()->Clear();
        for (int i = 1; i <= rows; ++i)
            labels::addLabelRow(*format->Datasource(), i);
        return format;
    }
    // The dialog is built but not shown; tests that click or type with userinput open it first.
    std::unique_ptr<reports::fEtikettendruck> dialog(int format, int rows = 3)
    {
        return std::make_unique<reports::fEtikettendruck>(club(),
                                                          withRows(application->Etiketten()->Item(format), rows));
    }
    // Null if no child has both this name and this type. The callers use the result unchecked, so
    // a renamed control crashes the test instead of failing it.
    template <class T> static T *control(QWidget &w, const char *name) { return w.findChild<T *>(QLatin1String(name)); }
    static void focus(QWidget &w, const char *name)
    {
        // Sent straight to the text box, so neither a shown window nor the real keyboard focus is
        // needed; the focus itself does not move.
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(control<basisTextbox>(w, name), &in);
    }

    // Grows with every box until a test clears it, so tests that count boxes clear it before each
    // step.
    QStringList messages;
    int answer = platform::vbYes;

private:
    platform::MessageBoxHandler m_previousBox;
};

TEST_F(EtikettendruckTest, TheFormatDecidesCaptionFieldsAndWhatIsPrinted)
{
    auto labels = dialog(1);
    EXPECT_EQ(labels->windowTitle(), QStringLiteral("Etikettendruck"));
    // isHidden() tells whether the control itself was hidden; isVisible() would be false for every
    // control here, as the dialog is not shown.
    EXPECT_FALSE(control<basisTextbox>(*labels, "txtABSENDERVEREIN")->isHidden());
    EXPECT_TRUE(control<basisCheckbox>(*labels, "chkGeburtsdatum")->isHidden());
    EXPECT_EQ(control<basisTextbox>(*labels, "txtVEREIN")->Text(), QStringLiteral("TSV Musterstadt 1887 e.V."));
    EXPECT_EQ(control<QListWidget>(*labels, "lstAdressen")->item(0)->text(),
              QStringLiteral("[101] - Name1, Vorname1 - Straße 1, 12345 Altdorf"))
        << "no dash before the postal code without a country";
    EXPECT_EQ(control<basisTextbox>(*labels, "txtETIKETTENHOEHE")->Text(), QStringLiteral("3,6"));

    auto cards = dialog(2);
    EXPECT_EQ(cards->windowTitle(), QStringLiteral("Ausweisdruck"));
    EXPECT_TRUE(control<basisTextbox>(*cards, "txtABSENDERVEREIN")->isHidden());
    EXPECT_EQ(control<basisCheckbox>(*cards, "chkGeburtsdatum")->Value(), QStringLiteral("1"));
    control<basisTextbox>(*cards, "txtGueltigBis")->setText(QStringLiteral("31.12.2027"));
    control<QPushButton>(*cards, "cmdDrucken")->click();
    EXPECT_EQ(document(1)->Name(), QStringLiteral("Ausweise"));
    EXPECT_TRUE(positions().join(QLatin1Char('\n')).contains(QStringLiteral("|01.02.1990  31.12.2027")));
    // One print run asks for the printer first and then opens the preview.
    EXPECT_EQ(windows, (QStringList{QStringLiteral("Drucker"), QStringLiteral("Vorschau")}));
}

TEST_F(EtikettendruckTest, PrintingUsesTheDialogsValuesAndLeavesTheStoredFormatAlone)
{
    // The item is kept here so that its values and options can be looked at after the print.
    const auto format = withRows(application->Etiketten()->Item(1), 3);
    auto d = std::make_unique<reports::fEtikettendruck>(club(), format);
    control<basisTextbox>(*d, "txtRANDOBEN")->setText(QStringLiteral("1,5"));
    control<basisTextbox>(*d, "txtABSENDERVEREIN")->setText(QStringLiteral("Postfach 12"));
    control<QPushButton>(*d, "cmdDrucken")->click();
    // The label's left position, 0.40 in the line expected below, is the outer margin 0 plus the
    // inner margin 0.4.
    EXPECT_EQ(errors.Count(), 0) << errorText();
    // Top margin 1.5 and the fixed inner margin 0.5.
    EXPECT_TRUE(positions()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("  0.40   2.00 C8      |TSV Musterstadt 1887 e.V. Postfach 12")))
        << positions().join(QLatin1Char('\n'));
    EXPECT_EQ(application->Etiketten()->Item(1)->RANDOBEN(), 0.45);
    EXPECT_EQ(format->RANDOBEN(), 0.45);
    // The run's options stay with the format item, as the next run of the same format finds them.
    EXPECT_EQ(QStringList({format->Verein, format->Absender}),
              QStringList({QStringLiteral("TSV Musterstadt 1887 e.V."), QStringLiteral("Postfach 12")}));
    // Printing does not count as saving: the edits are still pending afterwards, and "Abbrechen"
    // has something to discard.
    EXPECT_TRUE(d->IsDirty());
    // "Abbrechen" closes without a question and without saving.
    control<QPushButton>(*d, "cmdAbbrechen")->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(scalar(QStringLiteral("SELECT RANDOBEN FROM ETIKETTEN WHERE ID=1")).toDouble(), 0.45);
}

TEST_F(EtikettendruckTest, TheListShowsTheCountryBeforeThePostalCodeOnlyWhenThereIsOne)
{
    const auto format = withRows(application->Etiketten()->Item(1), 2);
    // Only the second row gets a country, so one list shows both forms. Datasource counts from 1,
    // the list from 0.
    format->Datasource()->Item(2)->setLAND(QStringLiteral("D"));
    reports::fEtikettendruck d(club(), format);
    auto *list = control<QListWidget>(d, "lstAdressen");
    EXPECT_TRUE(list->item(0)->text().endsWith(QStringLiteral("Straße 1, 12345 Altdorf")));
    EXPECT_TRUE(list->item(1)->text().endsWith(QStringLiteral("Straße 2, D-12345 Altdorf")));
}

// The window's frame asks before edits are lost, as every edit form does: "Nein" leaves the stored format and the
// cached one as they were, "Ja" saves.
TEST_F(EtikettendruckTest, ClosingTheWindowWithEditsAsksWhetherToSave)
{
    struct Case
    {
        int answer;
        double stored;
    };
    // "Nein" has to come first: "Ja" stores 2.5 in the same database, and a "Nein" after it would
    // no longer find 0.45.
    for (const Case &c : {Case{platform::vbNo, 0.45}, Case{platform::vbYes, 2.5}}) {
        answer = c.answer;
        messages.clear();
        auto d = dialog(1);
        control<basisTextbox>(*d, "txtRANDOBEN")->setText(QStringLiteral("2,5"));
        d->reject();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.first().startsWith(QStringLiteral("Frage: Aktuelle Änderungen")));
        EXPECT_EQ(scalar(QStringLiteral("SELECT RANDOBEN FROM ETIKETTEN WHERE ID=1")).toDouble(), c.stored);
        // The cached item is checked beside the database, because the next dialog is built from
        // it.
        EXPECT_EQ(application->Etiketten()->Item(1)->RANDOBEN(), c.stored);
    }
}

// A new club has no label format: item 1 is a new "Standard" without sizes. Printing asks for what it lacks on the
// format page instead of failing, and prints once the user typed the sizes.
TEST_F(EtikettendruckTest, ANewClubsStandardFormatAsksForItsSizesAndThenPrints)
{
    execute(QStringLiteral("DELETE FROM ETIKETTEN"));
    // The formats loaded before the DELETE would otherwise still be handed out.
    application->Reload();
    const auto standard = application->Etiketten()->Item(1);
    ASSERT_EQ(standard->CAPTION(), QStringLiteral("Standard"));
    reports::fEtikettendruck d(club(), withRows(standard, 3));
    userinput::open(d);
    auto *tabs = control<QTabWidget>(d, "C1Tab");
    // In the order in which the dialog asks. Each click names just the first value still missing:
    // with nothing typed the labels per column, after the 8 the labels per row, and so on; the
    // fifth click prints.
    const struct
    {
        const char *field;
        const char *typed;
        const char *asked;
    } steps[] = {
        {"txtANZBAHNEN", "8", "die Anzahl der Etiketten pro Spalte"},
        {"txtANZETIKETTENPROBAHN", "3", "die Anzahl der Etiketten pro Zeile"},
        {"txtETIKETTENHOEHE", "3,6", "die Höhe der Etiketten"},
        {"txtETIKETTENBREITE", "7", "die Breite der Etiketten"},
    };
    for (const auto &step : steps) {
        messages.clear();
        // The refusal before has switched to the format page, so each step starts from the first
        // page again to show that the dialog switches by itself.
        tabs->setCurrentIndex(0);
        ASSERT_TRUE(userinput::clickAtCentre(*control<QPushButton>(d, "cmdDrucken")));
        ASSERT_EQ(messages.size(), 1) << step.field;
        EXPECT_EQ(messages.first(), QStringLiteral("Hinweis: Das Etikettenformat ist noch nicht vollständig. Bitte "
                                                   "geben Sie %1 an.")
                                        .arg(QString::fromUtf8(step.asked)));
        EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("bapiETIKETTENDETAILS"));
        auto *field = control<basisTextbox>(d, step.field);
        EXPECT_TRUE(field->isVisible()) << step.field;
        EXPECT_TRUE(windows.isEmpty()) << "nothing printed";
        ASSERT_TRUE(userinput::typeInto(*field->textBox(), QString::fromUtf8(step.typed))) << step.field;
    }
    messages.clear();
    tabs->setCurrentIndex(0);
    ASSERT_TRUE(userinput::clickAtCentre(*control<QPushButton>(d, "cmdDrucken")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(windows, (QStringList{QStringLiteral("Drucker"), QStringLiteral("Vorschau")}));
    EXPECT_EQ(document(1)->Name(), QStringLiteral("Etiketten"));
    EXPECT_TRUE(positions().join(QLatin1Char('\n')).contains(QStringLiteral("Name3"))) << "all three labels";
}

TEST_F(EtikettendruckTest, ACountBelowOneIsRefusedWhereItIsTyped)
{
    auto d = dialog(1);
    userinput::open(*d);
    control<QTabWidget>(*d, "C1Tab")->setCurrentIndex(1);
    QApplication::processEvents();
    for (const char *name : {"txtANZBAHNEN", "txtANZETIKETTENPROBAHN"}) {
        // "00" shows that the value counts and not the text "0"; an empty field is refused like a
        // zero.
        for (const char *typed : {"0", "00", ""}) {
            messages.clear();
            auto *field = control<basisTextbox>(*d, name);
            ASSERT_TRUE(userinput::typeInto(*field->textBox(), QLatin1String(typed))) << name;
            // Leaving the field: the count is refused and the cursor comes back.
            ASSERT_TRUE(userinput::clickAtCentre(*control<basisTextbox>(*d, "txtCAPTION")->textBox()));
            // Lets events run for a moment, so that a focus change still queued after the click
            // has happened before it is checked.
            QTest::qWait(10);
            ASSERT_EQ(messages.size(), 1) << name << " " << typed;
            EXPECT_TRUE(messages.first().contains(QStringLiteral("mindestens 1"))) << messages.first().toStdString();
            EXPECT_TRUE(field->textBox()->hasFocus()) << name << " " << typed;
            // A valid count lets the field be left; otherwise the next click elsewhere would bring
            // up the refusal again and spoil the count of messages.
            field->textBox()->setText(QStringLiteral("2"));
            ASSERT_TRUE(userinput::clickAtCentre(*control<basisTextbox>(*d, "txtCAPTION")->textBox()));
        }
    }
}

TEST_F(EtikettendruckTest, SavingStoresTheFormatWithItsFixedInnerMargins)
{
    auto d = dialog(2);
    control<basisTextbox>(*d, "txtCAPTION")->setText(QStringLiteral("Ausweise 2027"));
    // Typed to show that it has no effect: the inner margin is still 0.4 in the database after
    // saving.
    control<basisTextbox>(*d, "txtINNENRANDLINKS")->setText(QStringLiteral("0,9"));
    control<basisCheckbox>(*d, "chkGeburtsdatum")->setValue(QStringLiteral("0"));
    // Text that is no date does not stop the saving; the date is stored as empty.
    control<basisTextbox>(*d, "txtGueltigBis")->setText(QStringLiteral("kein Datum"));
    control<QPushButton>(*d, "cmdSpeichern")->click();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // Read again from the database, so that the checks do not merely see the item the dialog
    // worked on.
    application->Reload();
    auto stored = application->Etiketten()->Item(2);
    EXPECT_EQ(stored->CAPTION(), QStringLiteral("Ausweise 2027"));
    EXPECT_FALSE(stored->KZGEBURTSTAG());
    EXPECT_EQ(reports::dateText(stored->GUELTIGBIS()), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT INNENRANDLINKS FROM ETIKETTEN WHERE ID=2")).toDouble(), 0.4);
    // The temporary dialog lives until the end of the whole expression, so the tab widget found in
    // it is still there when count() is called.
    EXPECT_EQ(control<QTabWidget>(*dialog(2), "C1Tab")->count(), 2);
}

TEST_F(EtikettendruckTest, AFieldThatIsNoNumberStopsTheReadingThereAndThePrintGoesOn)
{
    auto d = dialog(1);
    control<basisTextbox>(*d, "txtETIKETTENBREITE")->setText(QStringLiteral("6,5"));
    control<basisTextbox>(*d, "txtRANDLINKS")->setText(QString());
    control<basisTextbox>(*d, "txtRANDOBEN")->setText(QStringLiteral("2"));
    reports::LabelFormat format;
    // The reading goes through the fields in a fixed order. The width 6.5 is taken, the empty left
    // margin ends it, and the 2 typed for the top margin is not reached, so the format keeps the
    // stored 0.45 there.
    EXPECT_FALSE(d->dialogFormat(format));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Objekt, QStringLiteral("bapiETIKETTENDETAILS"));
    EXPECT_EQ(format.ETIKETTENBREITE, 6.5); // before the empty field
    EXPECT_EQ(format.RANDOBEN, 0.45);       // after it
    // The unreadable field does not hold up the printing; a document is made all the same.
    control<QPushButton>(*d, "cmdDrucken")->click();
    EXPECT_EQ(document(1)->Name(), QStringLiteral("Etiketten"));
}

TEST_F(EtikettendruckTest, TheMarkerShowsTheFocusedDistanceAndBlinks)
{
    auto d = dialog(1);
    // The page has no meta-object of its own: found by its name.
    auto *page =
        static_cast<reports::bapiETIKETTENDETAILS *>(d->findChild<QWidget *>(QStringLiteral("bapiETIKETTENDETAILS")));
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->blinking());
    focus(*d, "txtABSTANDVERTIKAL");
    EXPECT_EQ(page->marker(), QLineF(2160, 2760, 2160, 2520));
    EXPECT_TRUE(page->blinking());
    focus(*d, "txtABSTANDHORIZONTAL");
    EXPECT_EQ(page->marker(), QLineF(4140, 1680, 3900, 1680));
    // Sets the marker of the width first, so that the inner margin focused next has a line to
    // leave unchanged.
    focus(*d, "txtETIKETTENBREITE");
    focus(*d, "txtINNENRANDUNTEN");
    EXPECT_EQ(page->marker(), QLineF(3900, 540, 780, 540)); // inner margins move no marker
    focus(*d, "txtCAPTION");
    EXPECT_EQ(page->marker(), QLineF(0, 0, 0, 0));
    // The blinking goes on with an empty marker. The check needs an odd number of changes within
    // the 700 ms, so a different blink interval needs a different wait here.
    const bool shown = page->markerShown();
    QTest::qWait(700);
    EXPECT_NE(page->markerShown(), shown);
    // This tab widget lies inside the page and shares its name with the dialog's own, which is why
    // the search starts at the page. Changing its tab stops the blinking and clears the marker.
    page->findChild<QTabWidget *>(QStringLiteral("C1Tab"))->setCurrentIndex(1);
    EXPECT_FALSE(page->blinking());
    EXPECT_EQ(page->marker(), QLineF(0, 0, 0, 0));
}

} // namespace
