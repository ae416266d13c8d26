// The spooler root and its document list: numbering, the printer question once per job, the preview, printing, the
// error collection and the things a spooler tells about itself. The windows are played at the model's seam; what
// the real ones do is tested with them (tests/spooler_ui).

#include "platform/WaitIndicator.h"
#include "QtPrinters.h"
#include "spooler/clsSeite.h"
#include "spooler/clsSeiten.h"
#include "spooler/PdfPrinterProvider.h"
#include "SpoolerFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>

// The model's tests see what the reports see of the spooler: no Qt Widgets.
#if __has_include(<QWidget>)
#error "the spooler's document model brings Qt Widgets into its users"
#endif

namespace {

class Druckspooler : public SpoolerFixture
{
};

TEST_F(Druckspooler, AddNumbersTheDocumentsAndAsksForThePrinterOncePerJob)
{
    // The spy has to listen before the first Add, which is the one that emits the signal.
    QSignalSpy druckdialog(&spooler, &clsDruckspooler::Druckdialog);
    EXPECT_EQ(spooler.Dokumente()->Count(), 0);
    EXPECT_EQ(spooler.Dokumente()->Add(prnDINA4Hoch), 1);
    EXPECT_EQ(spooler.Dokumente()->Add(prnDINA4Quer), 2);
    EXPECT_EQ(spooler.Dokumente()->Add(prnDINA4Hoch), 3);
    EXPECT_EQ(shownWindows, QStringList(QStringLiteral("Druckerauswahl")));
    ASSERT_EQ(druckdialog.count(), 1);
    // The first argument of the one emission.
    EXPECT_TRUE(druckdialog.at(0).at(0).toBool());
    EXPECT_EQ(spooler.Dokumente()->Item(2)->Seitenformat(), prnDINA4Quer);
    EXPECT_EQ(spooler.Dokumente()->Item(3)->ColIndex(), 3);
    EXPECT_EQ(spooler.Dokumente()->Item(1)->Parent(), spooler.Dokumente());

    // Clear drops the documents and also the answer to the printer question: numbers start at 1
    // again, and window and signal both come a second time.
    spooler.Clear();
    EXPECT_EQ(spooler.Dokumente()->Count(), 0);
    EXPECT_EQ(spooler.Dokumente()->Add(prnDINA4Hoch), 1);
    EXPECT_EQ(shownWindows.size(), 2);
    EXPECT_EQ(druckdialog.count(), 2);
}

TEST_F(Druckspooler, TheDruckdialogEventComesBeforeTheChooser)
{
    // Signal and chooser write into the same list, so its order shows which came first.
    QStringList reihenfolge;
    QObject::connect(&spooler, &clsDruckspooler::Druckdialog,
                     [&reihenfolge] { reihenfolge.append(QStringLiteral("Event")); });
    chooser = [&reihenfolge](const std::shared_ptr<spooler::PrinterProvider> &) {
        reihenfolge.append(QStringLiteral("Druckerauswahl"));
    };
    spooler.Dokumente()->Add(prnDINA4Hoch);
    EXPECT_EQ(reihenfolge, QStringList({QStringLiteral("Event"), QStringLiteral("Druckerauswahl")}));
}

TEST_F(Druckspooler, TheChooserGetsTheJobsPrinterAndWhatItMakesCurrentCounts)
{
    printer->Printers.append({QStringLiteral("Archiv"), QStringLiteral("COM2")});
    std::shared_ptr<spooler::PrinterProvider> gefragt;
    chooser = [&gefragt](const std::shared_ptr<spooler::PrinterProvider> &provider) {
        gefragt = provider;
        provider->setCurrentPrinter(QStringLiteral("Archiv"));
    };
    neuesDokument();
    // The chooser is handed the very provider the spooler holds, not a copy, which is why its
    // choice takes effect without being returned.
    EXPECT_EQ(gefragt, spooler.printerProvider());
    EXPECT_EQ(printer->Current, QStringLiteral("Archiv"));
}

TEST_F(Druckspooler, TheHourglassShowsAgainAfterTheChooserWhenItShowedBefore)
{
    platform::ShowSanduhr();
    // The chooser itself shows the default pointer (tests/spooler_ui); here it takes the hourglass away.
    chooser = [](const std::shared_ptr<spooler::PrinterProvider> &) { platform::ShowStandardZeiger(); };
    // Add has to notice the hourglass before it calls the chooser, since afterwards it is gone.
    spooler.Dokumente()->Add(prnDINA4Hoch);
    expectTheHourglassBackAndGoneAfterAPreview();
}

TEST_F(Druckspooler, PreviewOfAnEmptyJobShowsNoWindow)
{
    // Previews before and after asking for the document list: an empty list is treated like none,
    // without window or message.
    spooler.Preview();
    spooler.Dokumente();
    spooler.Preview();
    EXPECT_TRUE(shownWindows.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Druckspooler, PreviewWithoutAnyPrinterRefusesWithAHint)
{
    ohneDrucker();
    auto dokument = neuesDokument();
    zeile(*dokument, QStringLiteral("Text"));
    // Forgets the windows noted while the document was made, so that an empty list speaks for
    // Preview alone.
    shownWindows.clear();
    spooler.Preview();
    EXPECT_TRUE(shownWindows.isEmpty());
    EXPECT_EQ(messages, QStringList(keineDrucker));
}

TEST_F(Druckspooler, PreviewOfAnyDocumentOpensTheWholeJobOnDocumentOne)
{
    dreiDokumente();
    shownWindows.clear();
    std::shared_ptr<clsDokumente> gezeigt;
    preview = [&gezeigt](const std::shared_ptr<clsDokumente> &job) { gezeigt = job; };
    // Although asked of document 3, the handler receives the spooler's whole list, the same object
    // and not a part of it.
    spooler.Dokumente()->Item(3)->Preview();
    EXPECT_EQ(shownWindows, QStringList(QStringLiteral("Vorschau")));
    EXPECT_EQ(gezeigt, spooler.Dokumente());

    // The spooler's own Preview opens the same job, and takes the hourglass away first.
    gezeigt.reset();
    platform::ShowSanduhr();
    spooler.Preview();
    EXPECT_EQ(gezeigt, spooler.Dokumente());
    EXPECT_FALSE(platform::SanduhrSichtbar());
}

TEST_F(Druckspooler, WithoutWindowsTheJobKeepsItsPrinterAndThePreviewShowsNothing)
{
    // With no chooser set, adding a document keeps the current printer; with no preview handler,
    // Preview returns without a message or a recorded error.
    spooler::setPrinterChoiceHandler(nullptr);
    spooler::setPreviewHandler(nullptr);
    auto dokument = neuesDokument();
    zeile(*dokument, QStringLiteral("Text"));
    spooler.Preview();
    EXPECT_EQ(printer->Current, QStringLiteral("Buero"));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(errors.Count(), 0);
    // The document is whole and prints.
    spooler.DoPrint();
    ASSERT_EQ(printer->Jobs.size(), 1);
}

TEST_F(Druckspooler, ANewSpoolerTakesTheDefaultThenThePlatformsPrintersThenAPdfPrinterOfItsOwn)
{
    // The setter returns the factory it replaces, which is kept to be put back at the end. The
    // default provider is cleared as well, because it would win over the other two sources.
    const spooler::PrinterProviderFactory vorher = spooler::setPlatformPrinters(nullptr);
    spooler::setDefaultPrinterProvider(nullptr);
    {
        // Without the windows library no platform printers are there: each spooler gets a PDF printer.
        clsDruckspooler eins;
        clsDruckspooler zwei;
        EXPECT_NE(dynamic_cast<spooler::PdfPrinterProvider *>(eins.printerProvider().get()), nullptr);
        // Two PDF printers, one for each spooler, so settings of one job do not reach the other.
        EXPECT_NE(eins.printerProvider(), zwei.printerProvider());
    }
    int gemacht = 0;
    auto plattform = std::make_shared<spooler::test::FakePrinterProvider>();
    // The factory captures local variables by reference, so it must be replaced before this test
    // returns.
    spooler::setPlatformPrinters([&] {
        ++gemacht;
        return plattform;
    });
    {
        // The platform's printers are made once, when a spooler first needs them, and shared.
        clsDruckspooler eins;
        clsDruckspooler zwei;
        EXPECT_EQ(eins.printerProvider(), plattform);
        EXPECT_EQ(zwei.printerProvider(), plattform);
        // Two spoolers but one call of the factory: the second takes the provider made for the
        // first.
        EXPECT_EQ(gemacht, 1);
    }
    // The platform factory is still set here, so this shows that the default goes before it.
    spooler::setDefaultPrinterProvider(printer);
    {
        clsDruckspooler gesetzt;
        EXPECT_EQ(gesetzt.printerProvider(), printer);
    }
    spooler::setDefaultPrinterProvider(nullptr);
    spooler::setPlatformPrinters(vorher);
}

TEST_F(Druckspooler, DoPrintPrintsEveryDocumentAsAJobOfItsOwnEachPageOnItsOwnSheet)
{
    // Both values of the flag must give the same jobs and sheets. Each round starts from a cleared
    // job, but shownWindows runs on across both.
    for (const bool printDialog : {false, true}) {
        spooler.Clear();
        printer->Jobs.clear();
        auto eins = neuesDokument();
        eins->setName(QStringLiteral("eins"));
        zeile(*eins, QStringLiteral("1.1"));
        eins->Seiten()->Add();
        zeile(*eins, QStringLiteral("1.2"));
        auto zwei = neuesDokument(prnDINA4Quer);
        zwei->setName(QStringLiteral("zwei"));
        zeile(*zwei, QStringLiteral("2.1"));
        // A document without pages makes no job: three documents are added and two are printed.
        neuesDokument()->setName(QStringLiteral("leer"));

        spooler.DoPrint(printDialog);
        ASSERT_EQ(printer->Jobs.size(), 2) << printDialog;
        EXPECT_EQ(printer->Jobs[0].Title, QStringLiteral("eins"));
        EXPECT_EQ(printer->Jobs[0].Orientation, spooler::PrinterProvider::Portrait);
        EXPECT_EQ(printer->Jobs[1].Orientation, spooler::PrinterProvider::Landscape);
        EXPECT_TRUE(printer->Jobs[0].Ended && printer->Jobs[1].Ended);
        // Sheets of all jobs in printing order, each reduced to its texts: two pages of "eins" and
        // one of "zwei" make three sheets.
        const QStringList blaetter = printer->printedSheets(
            [](const spooler::RecordingTarget &sheet) { return sheet.runTexts().join(QLatin1Char('|')); });
        EXPECT_EQ(blaetter, QStringList({QStringLiteral("1.1"), QStringLiteral("1.2"), QStringLiteral("2.1")}));
    }
    // DoPrint prints without a window: only the printer question of each job was asked.
    EXPECT_EQ(shownWindows, QStringList({QStringLiteral("Druckerauswahl"), QStringLiteral("Druckerauswahl")}));
}

TEST_F(Druckspooler, ErrorsOfASpoolerAreNotLostWhenAnotherSpoolerEnds)
{
    auto dokument = neuesDokument();
    {
        // The error report makes a spooler of its own and drops it again.
        clsErrors andere;
        clsDruckspooler bericht;
        bericht.setPrinterProvider(printer);
        bericht.setErrors(&andere);
    }
    // The spooler that ended had its own collection; this one must still reach the fixture's.
    EXPECT_EQ(spooler.Dokumente()->Item(5), nullptr);
    EXPECT_EQ(errors.Count(), 1);
}

TEST_F(Druckspooler, ASpoolerWithoutCollectionRecordsIntoTheOneSetLast)
{
    clsDruckspooler ohne;
    ohne.setPrinterProvider(printer);
    // This spooler was given no collection, so the error goes to the one the fixture set last. Its
    // own Errors() still answers null: the fallback applies to recording, not to the getter.
    EXPECT_EQ(ohne.Dokumente()->Item(1), nullptr);
    EXPECT_EQ(fehler(), QStringList(QStringLiteral("7002 clsDokumente.Item: Dokument wurde nicht gefunden.")));
    EXPECT_EQ(ohne.Errors(), nullptr);
}

TEST_F(Druckspooler, WhileNoCollectionIsSetErrorsAreDropped)
{
    // Null also removes the fallback. The lookup still answers null, but its error is kept
    // nowhere.
    spooler.setErrors(nullptr);
    EXPECT_EQ(spooler.Dokumente()->Item(1), nullptr);
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(Druckspooler, DatenbankIsKeptAndHandedBack)
{
    QObject verein;
    // The spooler takes a plain QObject and hands back the same pointer. Setting it leaves the
    // error collection as it was.
    spooler.setDatenbank(&verein);
    EXPECT_EQ(spooler.Datenbank(), &verein);
    EXPECT_EQ(spooler.Errors(), &errors);
}

TEST_F(Druckspooler, VersionAboutAndAppPath)
{
    // Three groups of digits separated by dots, with nothing before or after them.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(spooler.Version()).hasMatch())
        << spooler.Version();
    const QFileInfo ordner(spooler.AppPath());
    EXPECT_TRUE(ordner.isDir()) << spooler.AppPath();
    // AppPath is the folder that holds the spooler's shared library, here under its Linux file
    // name.
    EXPECT_TRUE(QDir(spooler.AppPath()).exists(QStringLiteral("libZR_Druckspooler.so")));
    // About tells the version in a single message.
    spooler.About();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(spooler.Version()));
}

} // namespace
