// The preview's picture of the sample report beside its PDF, and the platform's printers (Qt Print Support) on a
// machine without any: the PDF printer through the whole job, chooser, preview and print.

#include "FensterFixture.h"
#include "PdfBeispiel.h"
#include "QtPrinters.h"
#include "spooler/clsSeiten.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/ui/basisPage.h"
#include "spooler/ui/fDruckvorschau.h"
#include "spooler/ui/QtPrinterProvider.h"

#include <optional>
#include <QPrinterInfo>

namespace {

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
        pdf.reset();
        FensterFixture::TearDown();
    }

    std::shared_ptr<clsDokument> beispiel() { return spooler::test::beispiel(spooler); }

    std::optional<spooler::test::PdfDatei> pdf;
    QString ausgabe;
};

using spooler::test::dunkel;
using spooler::test::seitenImPdf;

TEST_F(PdfVorschau, ThePreviewShowsThePageAsThePdfPrintsIt)
{
    beispiel();
    fDruckvorschau vorschau;
    vorschau.resize(1000, 800);
    vorschau.setParentObj(spooler.Dokumente());
    vorschau.show();
    const QImage &blatt = vorschau.findChild<basisPage *>()->sheetImage();
    ASSERT_FALSE(blatt.isNull());
    const double dpi = vorschau.logicalDpiX();
    EXPECT_GT(dunkel(blatt, dpi, 1.5, 1.0, 8.0, 1.5), 30);
    EXPECT_EQ(dunkel(blatt, dpi, 0, 0, 1.45, 29.7), 0);
    if (qEnvironmentVariableIsSet("KALVERA_TEST_AUSGABE")) {
        blatt.save(QDir(ausgabe).filePath(QStringLiteral("vorschau.png")));
        vorschau.grab().save(QDir(ausgabe).filePath(QStringLiteral("fenster.png")));
    }
}

TEST_F(PdfVorschau, WithoutAnyPrinterThePlatformOffersThePdfPrinter)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    auto plattform = std::make_shared<spooler::QtPrinterProvider>();
    ASSERT_EQ(plattform->printers().size(), 1);
    EXPECT_EQ(plattform->printers().first().DeviceName, QStringLiteral("PDF-Datei"));
    EXPECT_EQ(plattform->currentPrinter(), QStringLiteral("PDF-Datei"));
    const spooler::PrinterGeometry hoch = plattform->geometry(spooler::PrinterProvider::Portrait);
    EXPECT_NEAR(hoch.PrintableHeight, 16840, 2);
    EXPECT_EQ(hoch.OffsetTop, 0);
    EXPECT_NEAR(plattform->geometry(spooler::PrinterProvider::Landscape).PrintableWidth, 16840, 2);

    // Through the whole job: chooser, preview, print.
    spooler.setPrinterProvider(plattform);
    beispiel();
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

} // namespace
