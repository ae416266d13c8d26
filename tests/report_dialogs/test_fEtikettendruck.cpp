// The label printing dialog with its format page: what it shows of a format, printing with the dialog's values
// without touching the stored format, saving, a number field that is no number, and the marker of the drawing.

#include "ReportFixture.h"

#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "LabelFormats.h"
#include "platform/MessageBoxes.h"
#include "reports/dialogs/bapiETIKETTENDETAILS.h"
#include "reports/dialogs/fEtikettendruck.h"
#include "tavoro/texts/clsETIKETTEN.h"

#include <QFocusEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {

class EtikettendruckTest : public ReportFixture
{
protected:
    // Format 1: 3 × 8 address labels of 70 × 36 mm; format 2: cards with the birth date.
    void SetUp() override
    {
        ReportFixture::SetUp();
        execute(QStringLiteral("INSERT INTO ETIKETTEN (ID, CAPTION, ANZBAHNEN, ANZETIKETTENPROBAHN, ETIKETTENHOEHE, "
                               "ETIKETTENBREITE, RANDLINKS, RANDOBEN, RANDRECHTS, RANDUNTEN, ABSTANDVERTIKAL, "
                               "ABSTANDHORIZONTAL, INNENRANDLINKS, INNENRANDRECHTS, INNENRANDOBEN, INNENRANDUNTEN, TYP, "
                               "KZGEBURTSTAG, GUELTIGBIS, SCHRIFTGRAD) VALUES "
                               "(1, 'Adressen 70 x 36', 8, 3, 3.6, 7, 0, 0.45, 0, 0, 0, 0, 0.4, 0.5, 0.5, 0.5, 0, FALSE, "
                               "NULL, 0), (2, 'Ausweise', 5, 2, 5.4, 8.5, 1.5, 1, 0, 0, 0.3, 1, 0.4, 0.5, 0.5, 0.5, 1, "
                               "TRUE, NULL, 0)"));
        m_previousBox = platform::setMessageBoxHandler([this](const QString &text, int, const QString &title) {
            messages << title + QStringLiteral(": ") + text;
            return int(platform::vbYes);
        });
    }
    void TearDown() override
    {
        platform::setMessageBoxHandler(std::move(m_previousBox));
        ReportFixture::TearDown();
    }

    std::unique_ptr<reports::fEtikettendruck> dialog(int format, int rows = 3)
    {
        return std::make_unique<reports::fEtikettendruck>(club(), application->Etiketten()->Item(format),
                                                          labels::labelRows(rows));
    }
    template <class T> static T *control(QWidget &w, const char *name)
    {
        return w.findChild<T *>(QLatin1String(name));
    }
    static void focus(QWidget &w, const char *name)
    {
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(control<basisTextbox>(w, name), &in);
    }

    QStringList messages;

private:
    platform::MessageBoxHandler m_previousBox;
};

TEST_F(EtikettendruckTest, TheFormatDecidesCaptionFieldsAndWhatIsPrinted)
{
    auto labels = dialog(1);
    EXPECT_EQ(labels->windowTitle(), QStringLiteral("Etikettendruck"));
    EXPECT_FALSE(control<basisTextbox>(*labels, "txtABSENDERVEREIN")->isHidden());
    EXPECT_TRUE(control<basisCheckbox>(*labels, "chkGeburtsdatum")->isHidden());
    EXPECT_EQ(control<basisTextbox>(*labels, "txtVEREIN")->Text(), QStringLiteral("TSV Musterstadt 1887 e.V."));
    EXPECT_EQ(control<QListWidget>(*labels, "lstAdressen")->item(0)->text(),
              QStringLiteral("[101] - Name1, Vorname1 - Straße 1, -12345 Altdorf"));
    EXPECT_EQ(control<basisTextbox>(*labels, "txtETIKETTENHOEHE")->Text(), QStringLiteral("3,6"));

    auto cards = dialog(2);
    EXPECT_EQ(cards->windowTitle(), QStringLiteral("Ausweisdruck"));
    EXPECT_TRUE(control<basisTextbox>(*cards, "txtABSENDERVEREIN")->isHidden());
    EXPECT_EQ(control<basisCheckbox>(*cards, "chkGeburtsdatum")->Value(), QStringLiteral("1"));
    control<basisTextbox>(*cards, "txtGueltigBis")->setText(QStringLiteral("31.12.2027"));
    control<QPushButton>(*cards, "cmdDrucken")->click();
    EXPECT_EQ(document(1)->Name(), QStringLiteral("Ausweise"));
    EXPECT_TRUE(positions().join(QLatin1Char('\n')).contains(QStringLiteral("|01.02.1990  31.12.2027")));
    EXPECT_EQ(windows, (QStringList{QStringLiteral("Drucker"), QStringLiteral("Vorschau")}));
}

TEST_F(EtikettendruckTest, PrintingUsesTheDialogsValuesAndLeavesTheStoredFormatAlone)
{
    auto d = dialog(1);
    control<basisTextbox>(*d, "txtRANDOBEN")->setText(QStringLiteral("1,5"));
    control<basisTextbox>(*d, "txtABSENDERVEREIN")->setText(QStringLiteral("Postfach 12"));
    control<QPushButton>(*d, "cmdDrucken")->click();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    // Top margin 1.5 and the fixed inner margin 0.5.
    EXPECT_TRUE(positions().join(QLatin1Char('\n')).contains(
        QStringLiteral("  0.40   2.00 C8      |TSV Musterstadt 1887 e.V. Postfach 12")))
        << positions().join(QLatin1Char('\n'));
    EXPECT_EQ(application->Etiketten()->Item(1)->RANDOBEN(), 0.45);
    EXPECT_TRUE(d->IsDirty());
    d->reject();
    EXPECT_EQ(scalar(QStringLiteral("SELECT RANDOBEN FROM ETIKETTEN WHERE ID=1")).toDouble(), 0.45);
}

TEST_F(EtikettendruckTest, SavingStoresTheFormatWithItsFixedInnerMargins)
{
    auto d = dialog(2);
    control<basisTextbox>(*d, "txtCAPTION")->setText(QStringLiteral("Ausweise 2027"));
    control<basisTextbox>(*d, "txtINNENRANDLINKS")->setText(QStringLiteral("0,9"));
    control<basisCheckbox>(*d, "chkGeburtsdatum")->setValue(QStringLiteral("0"));
    control<basisTextbox>(*d, "txtGueltigBis")->setText(QStringLiteral("kein Datum"));
    control<QPushButton>(*d, "cmdSpeichern")->click();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    application->Reload();
    auto stored = application->Etiketten()->Item(2);
    EXPECT_EQ(stored->CAPTION(), QStringLiteral("Ausweise 2027"));
    EXPECT_FALSE(stored->KZGEBURTSTAG());
    EXPECT_EQ(reports::dateText(stored->GUELTIGBIS()), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT INNENRANDLINKS FROM ETIKETTEN WHERE ID=2")).toDouble(), 0.4);
    EXPECT_EQ(control<QTabWidget>(*dialog(2), "C1Tab")->count(), 2);
}

TEST_F(EtikettendruckTest, AFieldThatIsNoNumberStopsTheReadingThereAndThePrintGoesOn)
{
    auto d = dialog(1);
    control<basisTextbox>(*d, "txtETIKETTENBREITE")->setText(QStringLiteral("6,5"));
    control<basisTextbox>(*d, "txtRANDLINKS")->setText(QString());
    control<basisTextbox>(*d, "txtRANDOBEN")->setText(QStringLiteral("2"));
    reports::LabelFormat format;
    EXPECT_FALSE(d->dialogFormat(format));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Objekt, QStringLiteral("bapiETIKETTENDETAILS"));
    EXPECT_EQ(format.ETIKETTENBREITE, 6.5); // before the empty field
    EXPECT_EQ(format.RANDOBEN, 0.45);      // after it
    control<QPushButton>(*d, "cmdDrucken")->click();
    EXPECT_EQ(document(1)->Name(), QStringLiteral("Etiketten"));
}

TEST_F(EtikettendruckTest, TheMarkerShowsTheFocusedDistanceAndBlinks)
{
    auto d = dialog(1);
    // The page has no meta-object of its own: found by its name.
    auto *page = static_cast<reports::bapiETIKETTENDETAILS *>(
        d->findChild<QWidget *>(QStringLiteral("bapiETIKETTENDETAILS")));
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->blinking());
    focus(*d, "txtABSTANDVERTIKAL");
    EXPECT_EQ(page->marker(), QLineF(2160, 2760, 2160, 2520));
    EXPECT_TRUE(page->blinking());
    focus(*d, "txtABSTANDHORIZONTAL");
    EXPECT_EQ(page->marker(), QLineF(4140, 1680, 3900, 1680));
    focus(*d, "txtETIKETTENBREITE");
    focus(*d, "txtINNENRANDUNTEN");
    EXPECT_EQ(page->marker(), QLineF(3900, 540, 780, 540)); // inner margins move no marker
    focus(*d, "txtCAPTION");
    EXPECT_EQ(page->marker(), QLineF(0, 0, 0, 0));
    const bool shown = page->markerShown();
    QTest::qWait(700);
    EXPECT_NE(page->markerShown(), shown);
    page->findChild<QTabWidget *>(QStringLiteral("C1Tab"))->setCurrentIndex(1);
    EXPECT_FALSE(page->blinking());
    EXPECT_EQ(page->marker(), QLineF(0, 0, 0, 0));
}

} // namespace
