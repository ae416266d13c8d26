// The printer chooser and the print options, driven offscreen through their controls.

#include "platform/MessageBoxes.h"
#include "QtPrinters.h"
#include "spooler/ui/fDruckerAuswahl.h"
#include "spooler/ui/fPrinterAuswahl.h"
#include "SpoolerTestSupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using spooler::test::FakePrinterProvider;

// Both dialogs are driven through their child controls, found by object name, and shown without a
// modal loop, so a test goes on while the window is open. Message boxes are collected in messages
// as "title: text" instead of waiting for a click.
class Dialoge : public ::testing::Test
{
protected:
    void SetUp() override
    {
        printer = std::make_shared<FakePrinterProvider>();
        // The list is deliberately unsorted, and the ports cover the three forms an entry can
        // meet: with a colon, without one, and empty.
        printer->Printers = {{QStringLiteral("Buero"), QStringLiteral("LPT1:")},
                             {QStringLiteral("Archiv"), QStringLiteral("COM2")},
                             {QStringLiteral("Zentrale"), QString()}};
        printer->Current = QStringLiteral("Archiv");
        m_previousBox = platform::setMessageBoxHandler([this](const QString &text, int, const QString &title) {
            messages.append(title + QStringLiteral(": ") + text);
            return int(platform::vbOK);
        });
    }
    // The handler set above captures this fixture, so the previous one must be put back before the
    // fixture is destroyed.
    void TearDown() override { platform::setMessageBoxHandler(std::move(m_previousBox)); }

    // EXPECT is used since the fatal ASSERT macros only work in functions returning void. A wrong
    // name is thus reported, but the caller still receives a null pointer.
    template <typename T> static T *child(QWidget &dialog, const char *name)
    {
        T *widget = dialog.findChild<T *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    std::shared_ptr<FakePrinterProvider> printer;
    QStringList messages;

private:
    platform::MessageBoxHandler m_previousBox;
};

// The chosen printer is given as its place in the provider's list, counted from 1, not as its row
// in the sorted box: "Archiv" is row 0 there but the provider's second printer, so 2 is expected.
TEST_F(Dialoge, ChooserListsThePrintersSortedWithTheCurrentOneSelected)
{
    fDruckerAuswahl auswahl(printer);
    EXPECT_EQ(auswahl.windowTitle(), QStringLiteral("Druckerauswahl"));
    auto *liste = child<QComboBox>(auswahl, "cboPrinter");
    ASSERT_EQ(liste->count(), 3);
    EXPECT_EQ(liste->itemText(0), QStringLiteral("Archiv an COM2"));
    EXPECT_EQ(liste->itemText(1), QStringLiteral("Buero an LPT1"));
    EXPECT_EQ(liste->itemText(2), QStringLiteral("Zentrale"));
    EXPECT_EQ(liste->currentText(), QStringLiteral("Archiv an COM2"));
    EXPECT_EQ(auswahl.gewaehlterDrucker(), 2);

    auswahl.show();
    child<QPushButton>(auswahl, "cmdOK")->click();
    EXPECT_EQ(auswahl.result(), QDialog::Accepted);
    EXPECT_EQ(printer->Current, QStringLiteral("Archiv"));
    EXPECT_TRUE(messages.isEmpty());
}

// The choice reaches the provider when OK is pressed. The entry is looked up by its text because
// its row depends on the sorting.
TEST_F(Dialoge, ChoosingAnotherEntryMakesItsPrinterCurrent)
{
    fDruckerAuswahl auswahl(printer);
    auto *liste = child<QComboBox>(auswahl, "cboPrinter");
    liste->setCurrentIndex(liste->findText(QStringLiteral("Zentrale")));
    EXPECT_EQ(auswahl.gewaehlterDrucker(), 3);
    child<QPushButton>(auswahl, "cmdOK")->click();
    EXPECT_EQ(printer->Current, QStringLiteral("Zentrale"));
}

// A current printer that is no longer in the list selects nothing, so the row is -1. OK must then
// neither close the dialog nor touch the provider's printer.
TEST_F(Dialoge, OkWithoutAPrinterGivesAHintAndStaysOpen)
{
    printer->Current = QStringLiteral("Abgebaut");
    fDruckerAuswahl auswahl(printer);
    EXPECT_EQ(child<QComboBox>(auswahl, "cboPrinter")->currentIndex(), -1);
    auswahl.show();
    child<QPushButton>(auswahl, "cmdOK")->click();
    EXPECT_EQ(messages, QStringList(QStringLiteral("Hinweis: Bitte wählen Sie einen gültigen Drucker aus der Liste.")));
    EXPECT_TRUE(auswahl.isVisible());
    EXPECT_EQ(printer->Current, QStringLiteral("Abgebaut"));
}

// Leaving by Cancel or by closing the window discards the selection: row 1 is "Buero", yet
// "Archiv" stays current. With no printers at all OK could never succeed, so closing has to work
// there too.
TEST_F(Dialoge, TheChooserCanAlwaysBeLeftKeepingThePrinter)
{
    {
        fDruckerAuswahl auswahl(printer);
        auswahl.show();
        child<QComboBox>(auswahl, "cboPrinter")->setCurrentIndex(1);
        child<QPushButton>(auswahl, "cmdCancel")->click();
        EXPECT_FALSE(auswahl.isVisible());
        EXPECT_EQ(auswahl.result(), QDialog::Rejected);
    }
    {
        printer->Printers.clear();
        fDruckerAuswahl auswahl(printer);
        auswahl.show();
        auswahl.close();
        EXPECT_FALSE(auswahl.isVisible());
    }
    EXPECT_EQ(printer->Current, QStringLiteral("Archiv"));
}

// One colon at the end of the port is dropped, so "LPT1:" and "LPT1" read the same. A network path
// is kept whole, and an empty port leaves just the name without "an".
TEST_F(Dialoge, EntryTextOfAPrinterAndItsPort)
{
    const struct
    {
        const char *name;
        const char *port;
        const char *text;
    } cases[] = {{"Buero", "LPT1:", "Buero an LPT1"},
                 {"Buero", "LPT1", "Buero an LPT1"},
                 {"Laser", "\\\\server\\laser", "Laser an \\\\server\\laser"},
                 {"Laser", "", "Laser"}};
    for (const auto &c : cases)
        EXPECT_EQ(fDruckerAuswahl::eintrag(QString::fromLatin1(c.name), QString::fromLatin1(c.port)),
                  QString::fromLatin1(c.text));
}

// The kind of selection is 1 for all documents, 2 for the current one and 3 for a range of pages.
// Drucken stays false until the dialog is left by its print button.
TEST_F(Dialoge, PrintOptionsOpenOnTheCurrentDocumentWithOneCopy)
{
    fPrinterAuswahl optionen;
    EXPECT_EQ(optionen.windowTitle(), QStringLiteral("Druckoptionen"));
    EXPECT_TRUE(child<QRadioButton>(optionen, "optAktuellesDokument")->isChecked());
    EXPECT_EQ(child<QLineEdit>(optionen, "txtCopies")->text(), QStringLiteral("1"));
    EXPECT_EQ(optionen.ArtAuswahl(), 2);
    EXPECT_EQ(optionen.Kopien(), 1);
    EXPECT_FALSE(optionen.Drucken());
    child<QRadioButton>(optionen, "optAlleDokumente")->setChecked(true);
    EXPECT_EQ(optionen.ArtAuswahl(), 1);
    optionen.setDokStart(1);
    optionen.setDokEnde(3);
    EXPECT_EQ(optionen.DokEnde(), 3);
}

TEST_F(Dialoge, GoingIntoStartOrEndSelectsPages)
{
    for (const char *feld : {"txtStart", "txtEnd"}) {
        // A new dialog for each field, because the first one to get the focus would leave the
        // pages option checked and the second would prove nothing.
        fPrinterAuswahl optionen;
        optionen.show();
        // Focus events go only to the active window, so the dialog is made active first, and the
        // events are processed before the option is read.
        QApplication::setActiveWindow(&optionen);
        child<QLineEdit>(optionen, feld)->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(child<QRadioButton>(optionen, "optSeiten")->isChecked()) << feld;
        EXPECT_EQ(optionen.ArtAuswahl(), 3);
    }
}

// Leading blanks are skipped and reading stops at the first character that does not fit a number:
// "2x" gives 2. Text without a number gives 0 and not an error. Fractions are rounded, 2.6 to 3,
// but 2.5 goes to 2, so halves are not simply rounded up. Copies, start and end follow the same
// rule.
TEST_F(Dialoge, NumbersAreReadFromTheStartOfTheText)
{
    const struct
    {
        const char *text;
        qint32 wert;
    } cases[] = {{"2x", 2}, {"", 0}, {"abc", 0}, {" 3", 3}, {"2.6", 3}, {"2.5", 2}, {"12", 12}};
    for (const auto &c : cases) {
        fPrinterAuswahl optionen;
        child<QLineEdit>(optionen, "txtCopies")->setText(QString::fromLatin1(c.text));
        child<QLineEdit>(optionen, "txtStart")->setText(QString::fromLatin1(c.text));
        child<QLineEdit>(optionen, "txtEnd")->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(optionen.Kopien(), c.wert) << c.text;
        EXPECT_EQ(optionen.SeiteVon(), c.wert) << c.text;
        EXPECT_EQ(optionen.SeiteBis(), c.wert) << c.text;
    }
}

// "Seiten" with no page given: the notice names the pages there are, its verb agreeing
// with them, and the dialog stays open.
TEST_F(Dialoge, PagesOutsideTheDocumentAreToldInTheNumberThereIs)
{
    // A single page takes the singular "soll", more take a range with "sollen", and a count of 0
    // names no numbers, since a range from 1 to 0 would make no sense.
    const struct
    {
        qint32 seitenzahl;
        const char *welche;
    } cases[] = {{1, "die Seite 1 an, die gedruckt werden soll"},
                 {3, "Seiten von 1 bis 3 an, die gedruckt werden sollen"},
                 {0, "die Seiten an, die gedruckt werden sollen"}};
    for (const auto &c : cases) {
        // The list belongs to the fixture and would carry the notice of the previous case into
        // this one, where exactly one message is expected.
        messages.clear();
        fPrinterAuswahl optionen;
        optionen.setSeitenzahl(c.seitenzahl);
        optionen.show();
        child<QRadioButton>(optionen, "optSeiten")->setChecked(true);
        child<QPushButton>(optionen, "cmdPrint")->click();
        EXPECT_EQ(messages, QStringList{QStringLiteral("Hinweis: In diesem Bereich liegt keine Seite des aktuellen "
                                                       "Dokuments. Bitte geben Sie bei \"Start:\" und \"Ende:\" ") +
                                        QString::fromUtf8(c.welche) + QStringLiteral(".")})
            << c.seitenzahl;
        EXPECT_TRUE(optionen.isVisible()) << c.seitenzahl;
        EXPECT_FALSE(optionen.Drucken()) << c.seitenzahl;
    }
}

// The caller learns from Drucken alone whether to print: the print button sets it and closes the
// dialog, while Cancel and closing the window leave it false. The untouched default, the current
// document, needs no page numbers and so passes without a notice.
TEST_F(Dialoge, DruckenOnlyWhenLeftWithDrucken)
{
    {
        fPrinterAuswahl optionen;
        optionen.show();
        child<QPushButton>(optionen, "cmdPrint")->click();
        EXPECT_TRUE(optionen.Drucken());
        EXPECT_FALSE(optionen.isVisible());
    }
    {
        fPrinterAuswahl optionen;
        optionen.show();
        child<QPushButton>(optionen, "cmdCancel")->click();
        EXPECT_FALSE(optionen.Drucken());
    }
    {
        fPrinterAuswahl optionen;
        optionen.show();
        optionen.close();
        EXPECT_FALSE(optionen.Drucken());
    }
}

} // namespace
