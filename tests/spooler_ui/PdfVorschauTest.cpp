// The preview's picture of the sample report beside its PDF, and the platform's printers (Qt Print Support) on a
// machine without any: the PDF printer through the whole job, chooser, preview and print.

#include "FensterFixture.h"
#include "PdfBeispiel.h"
#include "PopplerTools.h"
#include "QtPrinters.h"
#include "spooler/clsSeiten.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/ui/basisPage.h"
#include "spooler/ui/fDruckvorschau.h"
#include "spooler/ui/QtPrinterProvider.h"

#include <optional>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// These tests follow the pages of a job through preview, print options and PDF file, and compare
// the results by dark areas in the picture, page counts and page sizes. SetUp puts a PDF provider
// in place of the fixture's recording printer and then creates the output helper whose folder the
// tests look in. Adding documents fills the job, the preview draws it, and PRINT sends it through
// the provider into a file. The provider must be in place before the first document is added,
// because that is when the chooser asks for a printer.
class PdfVorschau : public FensterFixture
{
protected:
    void SetUp() override
    {
        FensterFixture::SetUp();
        spooler.setPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
        pdf.emplace();
        ausgabe = pdf->ausgabe;
    }
    void TearDown() override
    {
        // The helper goes before the base fixture is taken down, the reverse of the order in
        // SetUp.
        pdf.reset();
        FensterFixture::TearDown();
    }

    std::shared_ptr<clsDokument> beispiel() { return spooler::test::beispiel(spooler); }

    // Held as an optional so that it is created and destroyed at fixed points in SetUp and
    // TearDown, not together with the fixture object.
    std::optional<spooler::test::PdfDatei> pdf;
    QString ausgabe;
};

using spooler::test::dunkel;
using spooler::test::seitenImPdf;

TEST_F(PdfVorschau, ThePreviewShowsThePageAsThePdfPrintsIt)
{
    beispiel();
    // The window is built directly and shown without the modal seam, so it stays open while the
    // test examines its picture.
    fDruckvorschau vorschau;
    vorschau.resize(1000, 800);
    vorschau.setParentObj(spooler.Dokumente());
    vorschau.show();
    const QImage &blatt = vorschau.findChild<basisPage *>()->sheetImage();
    ASSERT_FALSE(blatt.isNull());
    // The sheet is drawn at the window's logical resolution, so the areas below must be converted
    // with the same value.
    const double dpi = vorschau.logicalDpiX();
    EXPECT_GT(dunkel(blatt, dpi, 1.5, 1.0, 8.0, 1.5), 30);
    // The strip stops at 1.45, just short of the 1.5 where the text area checked above begins, and
    // runs down 29.7, the height of an A4 sheet in centimetres. A single dark spot in it would
    // mean that something was drawn into the left margin.
    EXPECT_EQ(dunkel(blatt, dpi, 0, 0, 1.45, 29.7), 0);
    // The pictures are written for viewing when the variable is set; no check depends on them.
    if (qEnvironmentVariableIsSet("KALVERA_TEST_AUSGABE")) {
        blatt.save(QDir(ausgabe).filePath(QStringLiteral("vorschau.png")));
        vorschau.grab().save(QDir(ausgabe).filePath(QStringLiteral("fenster.png")));
    }
}

TEST_F(PdfVorschau, WithoutAnyPrinterThePlatformOffersThePdfPrinter)
{
    // The PDF printer is expected here as the sole entry and the current one, which holds on a
    // machine without printers.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    auto plattform = std::make_shared<spooler::QtPrinterProvider>();
    ASSERT_EQ(plattform->printers().size(), 1);
    EXPECT_EQ(plattform->printers().first().DeviceName, QStringLiteral("PDF-Datei"));
    EXPECT_EQ(plattform->currentPrinter(), QStringLiteral("PDF-Datei"));
    const spooler::PrinterGeometry hoch = plattform->geometry(spooler::PrinterProvider::Portrait);
    // A4 is 297 mm long, and 297 / 25.4 * 1440 gives about 16838 twips, within the tolerance of 2.
    // In portrait this is the height, in landscape the width.
    EXPECT_NEAR(hoch.PrintableHeight, 16840, 2);
    EXPECT_EQ(hoch.OffsetTop, 0);
    EXPECT_NEAR(plattform->geometry(spooler::PrinterProvider::Landscape).PrintableWidth, 16840, 2);

    // Through the whole job: chooser, preview, print.
    spooler.setPrinterProvider(plattform);
    // The sample comes after the change of provider, since adding its document opens the chooser,
    // the first name in the list expected below.
    beispiel();
    // The preview is told apart by its name, the other dialogs by the button they have. The print
    // options open while the preview's PRINT is still running, so they are noted last.
    modal = [](QDialog &dialog) {
        if (dialog.objectName() == QLatin1String("fDruckvorschau"))
            QMetaObject::invokeMethod(&dialog, "tbarMain_ButtonClick", Q_ARG(QString, QStringLiteral("PRINT")));
        else if (auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("cmdOK")))
            ok->click();
        else if (auto *drucken = dialog.findChild<QPushButton *>(QStringLiteral("cmdPrint")))
            drucken->click();
    };
    spooler.Preview();
    EXPECT_EQ(shownDialogs, QStringList({QStringLiteral("fDruckerAuswahl"), QStringLiteral("fDruckvorschau"),
                                         QStringLiteral("fPrinterAuswahl")}));
    EXPECT_EQ(seitenImPdf(QDir(ausgabe).filePath(QStringLiteral("beispiel.pdf"))), 2);
    EXPECT_TRUE(messages.isEmpty());
}

// Three members' record cards printed from the preview's "Alle Dokumente", twice over: the PDF printer asks once,
// proposing the words the cards' names share, and writes every page of every copy into the one file, each card on
// sheets of its own orientation; a name typed without ".pdf" gets it. Cancelled, nothing is asked again and nothing
// is written.
TEST_F(PdfVorschau, AllDocumentsGoIntoOnePdfAskedForOnce)
{
    // One pass over the cards gives 2 + 1 + 1 = 4 pages, the landscape card being the last of
    // them.
    const struct
    {
        const char *name;
        int seiten;
        prnSeitenformat format;
    } karten[] = {{"Karteiblatt Anna Becker", 2, prnDINA4Hoch},
                  {"Karteiblatt Jonas Schmidt", 1, prnDINA4Hoch},
                  {"Karteiblatt Lea Wagner", 1, prnDINA4Quer}};
    for (const auto &karte : karten) {
        auto dokument = neuesDokument(karte.format);
        dokument->setName(QString::fromLatin1(karte.name));
        // A new document already has its first page, so a page is added from the second on.
        for (int seite = 1; seite <= karte.seiten; ++seite) {
            if (seite > 1)
                dokument->Seiten()->Add();
            zeile(*dokument, QStringLiteral("%1 Seite %2").arg(QString::fromLatin1(karte.name)).arg(seite));
        }
    }
    fDruckvorschau vorschau;
    vorschau.setParentObj(spooler.Dokumente());
    vorschau.show();
    modal = [](QDialog &dialog) {
        if (dialog.objectName() != QLatin1String("fPrinterAuswahl"))
            return;
        dialog.findChild<QRadioButton *>(QStringLiteral("optAlleDokumente"))->setChecked(true);
        dialog.findChild<QLineEdit *>(QStringLiteral("txtCopies"))->setText(QStringLiteral("2"));
        dialog.findChild<QPushButton *>(QStringLiteral("cmdPrint"))->click();
    };
    const QString typed = QDir(ausgabe).filePath(QStringLiteral("Karteiblaetter"));
    // The cancelled run comes first, while no file exists yet. After the saving run its check for
    // a missing file could not hold.
    for (const bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled ? "Abbrechen" : "Speichern");
        QStringList asked;
        // The handler refers to variables of this pass of the loop, so the previous one is put
        // back before the pass ends.
        const auto previous = platform::setFileDialogHandler(
            [&](platform::FileDialogKind, const QString &title, const QString &proposed, const QString &) {
                asked << title + QLatin1Char('|') + QFileInfo(proposed).fileName();
                return cancelled ? QString() : typed;
            });
        QMetaObject::invokeMethod(&vorschau, "tbarMain_ButtonClick", Q_ARG(QString, QStringLiteral("PRINT")));
        platform::setFileDialogHandler(previous);
        // Three documents in two copies still give one question. The proposed name is the part the
        // three names share, "Karteiblatt".
        EXPECT_EQ(asked, QStringList{QStringLiteral("Als PDF-Datei speichern|Karteiblatt.pdf")});
        EXPECT_FALSE(QFile::exists(typed));
        EXPECT_EQ(QFile::exists(typed + QStringLiteral(".pdf")), !cancelled);
        EXPECT_EQ(errors.Count(), 0);
    }
    // 4 pages in 2 copies make 8. A file begun anew for each document or copy would hold fewer.
    EXPECT_EQ(seitenImPdf(typed + QStringLiteral(".pdf")), 8);
    if (!poppler::installed("pdfinfo"))
        GTEST_SKIP() << "pdfinfo is not installed";
    QStringList landscape;
    // Given a page range, pdfinfo reports a size for each page instead of one for the document.
    const QString info =
        poppler::run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                 QStringLiteral("8"), typed + QStringLiteral(".pdf")});
    // A line such as "Page 4 size: 842 x 595" yields the page number, the width and the height.
    static const QRegularExpression size(QStringLiteral("Page\\s+(\\d+) size:\\s+([\\d.]+) x ([\\d.]+)"));
    for (auto match = size.globalMatch(info); match.hasNext();) {
        const QRegularExpressionMatch page = match.next();
        // Wider than high counts as landscape, so no exact paper size is needed.
        if (page.captured(2).toDouble() > page.captured(3).toDouble())
            landscape << page.captured(1);
    }
    // The fourth card sheet of each copy: Lea Wagner's.
    EXPECT_EQ(landscape, (QStringList{QStringLiteral("4"), QStringLiteral("8")})) << info.toStdString();
}

} // namespace
