// The windows of a print job as the model opens them through its seam: the printer chooser once per job, the
// preview on the whole job, and the pointer around them; and what the windows library installs at start.

#include "FensterFixture.h"
#include "platform/WaitIndicator.h"
#include "QtPrinters.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/PrinterProvider.h"
#include "spooler/ui/fDruckvorschau.h"
#include "spooler/ui/QtPrinterProvider.h"
#include "spooler/ui/SpoolerWindowsQt.h"

#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QListWidget>
#include <QSignalSpy>

namespace {

// These tests let the model open its real dialogs and check what the job did before, during and
// after each one. A call such as Add or Preview reaches the form handler of the base fixture,
// which notes the dialog's name and then runs modal or clicks cmdOK, all before the call returns.
// What a handler stores in local variables can therefore be checked on the line after the call. A
// test sets modal before the call it examines, and empties shownDialogs first where its own set-up
// has already opened the chooser.
class Fenster : public FensterFixture
{
};

TEST_F(Fenster, TheWindowsLibraryInstallsItsWindowsAndPrintersWhenTheApplicationStarts)
{
    // TestMain made the application object before any test ran; nothing here installed anything.
    spooler::PrinterChoiceHandler chooser = spooler::setPrinterChoiceHandler(nullptr);
    // Each setter hands back the handler it replaces, so setting nullptr both reads the installed
    // one and takes it out.
    spooler::PreviewHandler preview = spooler::setPreviewHandler(nullptr);
    spooler::PrinterProviderFactory printers = spooler::setPlatformPrinters(nullptr);
    EXPECT_TRUE(chooser);
    EXPECT_TRUE(preview);
    // The factory is called on the next line, so an empty one has to end the test here.
    ASSERT_TRUE(printers);
    EXPECT_NE(dynamic_cast<spooler::QtPrinterProvider *>(printers().get()), nullptr);

    // Installing again keeps what is there, a test's script as well.
    bool gescriptet = false;
    // The script stands in the chooser's place before the second installation. If that replaced
    // it, the call below would open a real dialog and leave gescriptet false.
    spooler::setPrinterChoiceHandler(
        [&gescriptet](const std::shared_ptr<spooler::PrinterProvider> &) { gescriptet = true; });
    spooler::installSpoolerWindows();
    spooler::choosePrinter(printer);
    EXPECT_TRUE(gescriptet);
    EXPECT_TRUE(shownDialogs.isEmpty());

    // The handlers outlive this test. Left in place, the script would hold a reference to a local
    // variable that is gone, and later tests would miss the real windows.
    spooler::setPrinterChoiceHandler(std::move(chooser));
    spooler::setPreviewHandler(std::move(preview));
    spooler::setPlatformPrinters(std::move(printers));
}

TEST_F(Fenster, AddNumbersTheDocumentsAndAsksForThePrinterOncePerJob)
{
    QSignalSpy druckdialog(&spooler, &clsDruckspooler::Druckdialog);
    EXPECT_EQ(spooler.Dokumente()->Add(prnDINA4Hoch), 1);
    EXPECT_EQ(spooler.Dokumente()->Add(prnDINA4Quer), 2);
    // Two documents were added but one chooser is noted: the first Add asks, the second does not.
    EXPECT_EQ(shownDialogs, QStringList(QStringLiteral("fDruckerAuswahl")));
    ASSERT_EQ(druckdialog.count(), 1);

    // Clear starts a new job: numbering begins at 1 again and the next Add asks again, which takes
    // the noted dialogs from 1 to 2.
    spooler.Clear();
    EXPECT_EQ(spooler.Dokumente()->Add(prnDINA4Hoch), 1);
    EXPECT_EQ(shownDialogs.size(), 2);
}

TEST_F(Fenster, TheChosenPrinterBecomesTheJobsPrinter)
{
    // A second printer is needed so that the choice differs from what a plain confirmation would
    // give.
    printer->Printers.append({QStringLiteral("Archiv"), QStringLiteral("COM2")});
    modal = [](QDialog &dialog) {
        auto *liste = dialog.findChild<QComboBox *>(QStringLiteral("cboPrinter"));
        ASSERT_NE(liste, nullptr);
        // The list shows name and port together, "Archiv an COM2", while the job keeps the bare
        // name "Archiv".
        liste->setCurrentIndex(liste->findText(QStringLiteral("Archiv an COM2")));
        // With modal set, the fixture no longer clicks cmdOK, so the script must confirm the
        // choice itself.
        dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    };
    neuesDokument();
    EXPECT_EQ(printer->Current, QStringLiteral("Archiv"));
}

TEST_F(Fenster, TheDruckdialogEventComesBeforeTheChooser)
{
    QStringList reihenfolge;
    QObject::connect(&spooler, &clsDruckspooler::Druckdialog,
                     [&reihenfolge] { reihenfolge.append(QStringLiteral("Event")); });
    // Signal and dialog write into the same list, so its order is the order in which they
    // happened.
    modal = [&reihenfolge](QDialog &dialog) { reihenfolge.append(dialog.objectName()); };
    spooler.Dokumente()->Add(prnDINA4Hoch);
    EXPECT_EQ(reihenfolge, QStringList({QStringLiteral("Event"), QStringLiteral("fDruckerAuswahl")}));
}

TEST_F(Fenster, TheHourglassShowsAgainAfterTheChooserWhenItShowedBefore)
{
    platform::ShowSanduhr();
    // The start value is neither arrow nor hourglass, so a handler that never ran cannot pass for
    // either.
    Qt::CursorShape waehrend = Qt::BlankCursor;
    modal = [&waehrend](QDialog &) {
        // No override cursor means the ordinary pointer, which is noted as the arrow.
        waehrend = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    };
    spooler.Dokumente()->Add(prnDINA4Hoch);
    EXPECT_EQ(waehrend, Qt::ArrowCursor);
    // The screen's pointer is the hourglass again.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    expectTheHourglassBackAndGoneAfterAPreview();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Fenster, PreviewWithoutAnyPrinterRefusesWithAHint)
{
    ohneDrucker();
    auto dokument = neuesDokument();
    // The chooser has nothing to offer; "OK" only gives its hint, and the user leaves it.
    EXPECT_EQ(messages, QStringList(QStringLiteral("Hinweis: Bitte wählen Sie einen gültigen Drucker aus der Liste.")));
    // The chooser's hint is dropped here so that the last check sees what Preview itself reports.
    messages.clear();
    zeile(*dokument, QStringLiteral("Text"));
    shownDialogs.clear();
    spooler.Preview();
    EXPECT_TRUE(shownDialogs.isEmpty());
    EXPECT_EQ(messages, QStringList(keineDrucker));
}

TEST_F(Fenster, PreviewOfAnyDocumentOpensTheWholeJobOnDocumentOneMaximisedWithTheDefaultPointer)
{
    dreiDokumente();
    // Adding the documents opened the chooser, which must not count among the preview's dialogs.
    shownDialogs.clear();
    qint16 gezeigt = 0;
    int eintraege = 0;
    bool maximiert = false;
    bool standardZeiger = false;
    modal = [&](QDialog &dialog) {
        auto *vorschau = qobject_cast<fDruckvorschau *>(&dialog);
        ASSERT_NE(vorschau, nullptr);
        gezeigt = vorschau->aktuellesDokument();
        eintraege = vorschau->findChild<QListWidget *>(QStringLiteral("lviewDokumente"))->count();
        maximiert = vorschau->windowState().testFlag(Qt::WindowMaximized);
        standardZeiger = QGuiApplication::overrideCursor() == nullptr;
    };
    // With the hourglass on beforehand, a missing override cursor inside the dialog shows that
    // opening the preview took it away.
    platform::ShowSanduhr();
    // The call goes to document 3, yet the window is expected on document 1 with 3 entries in its
    // list.
    spooler.Dokumente()->Item(3)->Preview();
    EXPECT_EQ(shownDialogs, QStringList(QStringLiteral("fDruckvorschau")));
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(eintraege, 3);
    EXPECT_TRUE(maximiert);
    EXPECT_TRUE(standardZeiger);
}

TEST_F(Fenster, PrintingFromThePreviewReachesTheJobsPrinter)
{
    auto dokument = neuesDokument();
    dokument->setName(QStringLiteral("Liste"));
    zeile(*dokument, QStringLiteral("Zeile"));
    // Two dialogs pass through this one handler, the second nested in the first: PRINT on the
    // preview opens the print options, which call the handler again and take the other branch.
    modal = [](QDialog &dialog) {
        if (dialog.objectName() == QLatin1String("fDruckvorschau"))
            QMetaObject::invokeMethod(&dialog, "tbarMain_ButtonClick", Q_ARG(QString, QStringLiteral("PRINT")));
        else if (auto *drucken = dialog.findChild<QPushButton *>(QStringLiteral("cmdPrint")))
            drucken->click();
    };
    spooler.Preview();
    ASSERT_EQ(printer->Jobs.size(), 1);
    EXPECT_EQ(printer->Jobs[0].Title, QStringLiteral("Liste"));
}

} // namespace
