// The spooler root and its document list: numbering, the printer question once per job, printing, the error
// collection and the things a spooler tells about itself.

#include "QtPrinters.h"
#include "spooler/clsSeite.h"
#include "spooler/clsSeiten.h"
#include "spooler/fDruckvorschau.h"
#include "SpoolerFixture.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QRegularExpression>
#include <QSignalSpy>

namespace {

class Druckspooler : public SpoolerFixture
{
};

TEST_F(Druckspooler, AddNumbersTheDocumentsAndAsksForThePrinterOncePerJob)
{
    QSignalSpy druckdialog(&spooler, &clsDruckspooler::Druckdialog);
    EXPECT_EQ(spooler.Dokumente()->Count(), 0);
    EXPECT_EQ(spooler.Dokumente()->Add(prnDINA4Hoch), 1);
    EXPECT_EQ(spooler.Dokumente()->Add(prnDINA4Quer), 2);
    EXPECT_EQ(spooler.Dokumente()->Add(prnDINA4Hoch), 3);
    EXPECT_EQ(shownDialogs, QStringList(QStringLiteral("fDruckerAuswahl")));
    ASSERT_EQ(druckdialog.count(), 1);
    EXPECT_TRUE(druckdialog.at(0).at(0).toBool());
    EXPECT_EQ(spooler.Dokumente()->Item(2)->Seitenformat(), prnDINA4Quer);
    EXPECT_EQ(spooler.Dokumente()->Item(3)->ColIndex(), 3);
    EXPECT_EQ(spooler.Dokumente()->Item(1)->Parent(), spooler.Dokumente());

    spooler.Clear();
    EXPECT_EQ(spooler.Dokumente()->Count(), 0);
    EXPECT_EQ(spooler.Dokumente()->Add(prnDINA4Hoch), 1);
    EXPECT_EQ(shownDialogs.size(), 2);
    EXPECT_EQ(druckdialog.count(), 2);
}

TEST_F(Druckspooler, TheDruckdialogEventComesBeforeTheChooser)
{
    QStringList reihenfolge;
    QObject::connect(&spooler, &clsDruckspooler::Druckdialog,
                     [&reihenfolge] { reihenfolge.append(QStringLiteral("Event")); });
    modal = [&reihenfolge](QDialog &dialog) { reihenfolge.append(dialog.objectName()); };
    spooler.Dokumente()->Add(prnDINA4Hoch);
    EXPECT_EQ(reihenfolge, QStringList({QStringLiteral("Event"), QStringLiteral("fDruckerAuswahl")}));
}

TEST_F(Druckspooler, TheHourglassShowsAgainAfterTheChooserWhenItShowedBefore)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Qt::CursorShape waehrend = Qt::BlankCursor;
    modal = [&waehrend](QDialog &) {
        waehrend = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    };
    spooler.Dokumente()->Add(prnDINA4Hoch);
    EXPECT_EQ(waehrend, Qt::ArrowCursor);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Preview sets the default pointer, also when there is nothing to show.
    spooler.Clear();
    spooler.Preview();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    spooler.Dokumente()->Add(prnDINA4Hoch);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Druckspooler, PreviewOfAnEmptyJobShowsNoWindow)
{
    spooler.Preview();
    spooler.Dokumente();
    spooler.Preview();
    EXPECT_TRUE(shownDialogs.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Druckspooler, PreviewWithoutAnyPrinterRefusesWithAHint)
{
    printer->Printers.clear();
    printer->Current.clear();
    auto dokument = neuesDokument();
    // The chooser has nothing to offer; "OK" only gives its hint, and the user leaves it.
    EXPECT_EQ(messages, QStringList(QStringLiteral("Hinweis: Bitte wählen Sie einen gültigen Drucker aus der Liste.")));
    messages.clear();
    zeile(*dokument, QStringLiteral("Text"));
    shownDialogs.clear();
    spooler.Preview();
    EXPECT_TRUE(shownDialogs.isEmpty());
    EXPECT_EQ(messages, QStringList(QStringLiteral("Hinweis: Auf Ihrem Computer sind keine Drucker installiert. Der "
                                                   "Ausdruck kann nicht gestartet werden.")));
}

TEST_F(Druckspooler, PreviewOfAnyDocumentOpensTheWholeJobOnDocumentOne)
{
    for (int i = 1; i <= 3; ++i) {
        auto dokument = neuesDokument();
        dokument->setName(QStringLiteral("Dokument %1").arg(i));
        zeile(*dokument, QStringLiteral("Text %1").arg(i));
    }
    shownDialogs.clear();
    qint16 gezeigt = 0;
    int eintraege = 0;
    modal = [&](QDialog &dialog) {
        auto *vorschau = qobject_cast<fDruckvorschau *>(&dialog);
        ASSERT_NE(vorschau, nullptr);
        gezeigt = vorschau->aktuellesDokument();
        eintraege = vorschau->findChild<QListWidget *>(QStringLiteral("lviewDokumente"))->count();
    };
    spooler.Dokumente()->Item(3)->Preview();
    EXPECT_EQ(shownDialogs, QStringList(QStringLiteral("fDruckvorschau")));
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(eintraege, 3);
}

TEST_F(Druckspooler, DoPrintPrintsEveryDocumentAsAJobOfItsOwnEachPageOnItsOwnSheet)
{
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
        neuesDokument()->setName(QStringLiteral("leer"));

        spooler.DoPrint(printDialog);
        ASSERT_EQ(printer->Jobs.size(), 2) << printDialog;
        EXPECT_EQ(printer->Jobs[0].Title, QStringLiteral("eins"));
        EXPECT_EQ(printer->Jobs[0].Orientation, spooler::PrinterProvider::Portrait);
        EXPECT_EQ(printer->Jobs[1].Orientation, spooler::PrinterProvider::Landscape);
        EXPECT_TRUE(printer->Jobs[0].Ended && printer->Jobs[1].Ended);
        const QStringList blaetter = printer->printedSheets(
            [](const spooler::RecordingTarget &sheet) { return sheet.runTexts().join(QLatin1Char('|')); });
        EXPECT_EQ(blaetter, QStringList({QStringLiteral("1.1"), QStringLiteral("1.2"), QStringLiteral("2.1")}));
    }
    EXPECT_TRUE(shownDialogs.filter(QStringLiteral("fPrinterAuswahl")).isEmpty());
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
    EXPECT_EQ(spooler.Dokumente()->Item(5), nullptr);
    EXPECT_EQ(errors.Count(), 1);
}

TEST_F(Druckspooler, ASpoolerWithoutCollectionRecordsIntoTheOneSetLast)
{
    clsDruckspooler ohne;
    ohne.setPrinterProvider(printer);
    EXPECT_EQ(ohne.Dokumente()->Item(1), nullptr);
    EXPECT_EQ(fehler(), QStringList(QStringLiteral("7002 clsDokumente.Item: Dokument wurde nicht gefunden.")));
    EXPECT_EQ(ohne.Errors(), nullptr);
}

TEST_F(Druckspooler, WhileNoCollectionIsSetErrorsAreDropped)
{
    spooler.setErrors(nullptr);
    EXPECT_EQ(spooler.Dokumente()->Item(1), nullptr);
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(Druckspooler, DatenbankIsKeptAndHandedBack)
{
    QObject verein;
    spooler.setDatenbank(&verein);
    EXPECT_EQ(spooler.Datenbank(), &verein);
    EXPECT_EQ(spooler.Errors(), &errors);
}

TEST_F(Druckspooler, VersionAboutAndAppPath)
{
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(spooler.Version()).hasMatch())
        << spooler.Version();
    const QFileInfo ordner(spooler.AppPath());
    EXPECT_TRUE(ordner.isDir()) << spooler.AppPath();
    EXPECT_TRUE(QDir(spooler.AppPath()).exists(QStringLiteral("libZR_Druckspooler.so")));
    spooler.About();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(spooler.Version()));
}

} // namespace
