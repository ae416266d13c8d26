// A sample report written to a PDF file through the PDF printer, and its first page turned into a picture to see
// that the text and the rules land where the layout puts them. With KALVERA_TEST_AUSGABE set to a folder, the PDF and
// the picture are kept there to be looked at.

#include "QtPrinters.h"
#include "spooler/basisPage.h"
#include "spooler/clsSeiten.h"
#include "spooler/fDruckvorschau.h"
#include "spooler/PainterTarget.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/QtPrinterProvider.h"
#include "SpoolerFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

class Pdf : public SpoolerFixture
{
protected:
    void SetUp() override
    {
        SpoolerFixture::SetUp();
        spooler.setPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
        ausgabe = qEnvironmentVariableIsSet("KALVERA_TEST_AUSGABE") ? qEnvironmentVariable("KALVERA_TEST_AUSGABE")
                                                                    : temp.path();
        m_previousFile = platform::setFileDialogHandler(
            [this](platform::FileDialogKind, const QString &, const QString &vorschlag, const QString &) {
                vorschlaege.append(vorschlag);
                return QDir(ausgabe).filePath(QStringLiteral("beispiel.pdf"));
            });
    }
    void TearDown() override
    {
        platform::setFileDialogHandler(std::move(m_previousFile));
        SpoolerFixture::TearDown();
    }

    // A member list as the reports build it: header block with title, date, club and page, column captions and a
    // rule; fixed-width body lines; a closing rule, a double rule and a bold total.
    std::shared_ptr<clsDokument> beispiel()
    {
        auto d = neuesDokument();
        d->setName(QStringLiteral("Sollstellungsliste"));
        d->setRandLinks(1.5f);
        d->setRandRechts(1.5f);
        d->setRandOben(1.0f);
        d->setRandUnten(1.0f);
        auto kopf = [&](const QString &text, float x, qint16 align, bool lf, bool bold = false, qint16 size = 10) {
            d->Header()->Add(prnTextzeile, text, QStringLiteral("Courier New"), size, bold, false, false, lf, x, -1,
                             align, -1, -1, -1, -1, false);
        };
        kopf(QStringLiteral("Sollstellungsliste per 31.12.2026"), 1.5f, 1, false, true, 12);
        kopf(QStringLiteral("13.12.2026"), 19.5f, 3, true, false, 12);
        kopf(QStringLiteral("MeinVerein e.V."), 1.5f, 1, false);
        kopf(QStringLiteral("Seite [PAGE]"), 19.5f, 3, true);
        kopf(QString(), -1, 1, true);
        kopf(QStringLiteral("Name                       Abt.      BS  Zeitraum         Soll       Haben"), 1.5f, 1,
             true, true, 8);
        d->Header()->Add(prnGrafik, QString(), QString(), 10, false, false, false, true, -1, -1, 1, 1.5f, -1, 19.5f, -1,
                         false);
        kopf(QString(), -1, 1, true, false, 8);
        const QStringList namen = {QStringLiteral("Müller, Jürgen"), QStringLiteral("Schäfer, Anna"),
                                   QStringLiteral("Weiß, Günter"), QStringLiteral("Öztürk, Ayşe")};
        for (int i = 0; i < 100; ++i) {
            const QString name = QStringLiteral("%1 [%2]").arg(namen[i % 4]).arg(1000 + i);
            const QString zeile = QStringLiteral("%1 Fußball  %2  01.01.-31.12.   %3")
                                      .arg(name, -26)
                                      .arg(3 + i % 4, 2)
                                      .arg(QStringLiteral("%1,00").arg(60 + i % 7 * 10), 10);
            d->AddTextzeile(zeile, 0, QStringLiteral("Courier New"), 8, false, false, false, true, 1.5f, -1, 1);
        }
        d->AddTextzeile(QStringLiteral(" "), 0, QStringLiteral("Courier New"), 10, false, false, false, true, -1, -1,
                        1);
        d->AddGrafik(12.0f, -1, 19.5f, -1, true, 0);
        d->AddTextzeile(QStringLiteral("{ b}Summe der sollgestellten Beträge:{/b}"), 0, QStringLiteral("Courier New"),
                        10, false, false, false, false, 1.5f, -1, 1);
        d->AddTextzeile(QStringLiteral("{ b}5.840,00{/b}"), 0, QStringLiteral("Courier New"), 10, false, false, false,
                        true, 19.5f, -1, 3);
        d->AddTextzeile(QStringLiteral("{ i}Kursiv{/i} und unterstrichen"), 0, QStringLiteral("Courier New"), 10, false,
                        false, true, true, 1.5f, -1, 1);
        return d;
    }

    static int seitenImPdf(const QString &datei)
    {
        QFile file(datei);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray inhalt = file.readAll();
        return int(inhalt.count("/Type /Page\n") + inhalt.count("/Type /Page ") + inhalt.count("/Type /Page/") +
                   inhalt.count("/Type /Page>"));
    }

    QTemporaryDir temp;
    QString ausgabe;
    QStringList vorschlaege;

private:
    platform::FileDialogHandler m_previousFile;
};

// Dark pixels in a box of the picture (cm from the sheet's corner).
int dunkel(const QImage &bild, double dpi, double x1, double y1, double x2, double y2)
{
    const double cm = dpi / 2.54;
    int n = 0;
    for (int y = int(y1 * cm); y < int(y2 * cm) && y < bild.height(); ++y)
        for (int x = int(x1 * cm); x < int(x2 * cm) && x < bild.width(); ++x)
            n += qGray(bild.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

TEST_F(Pdf, ASampleReportBecomesAPdfWhoseFirstPageLooksRight)
{
    auto d = beispiel();
    ASSERT_EQ(d->Seiten()->Count(), 2);
    spooler.DoPrint();
    ASSERT_EQ(vorschlaege.size(), 1);
    EXPECT_TRUE(vorschlaege.first().endsWith(QStringLiteral("Sollstellungsliste.pdf")));
    const QString datei = QDir(ausgabe).filePath(QStringLiteral("beispiel.pdf"));
    ASSERT_TRUE(QFile::exists(datei));
    EXPECT_EQ(seitenImPdf(datei), 2);
    EXPECT_TRUE(errors.Count() == 0);

    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const QString bildBasis = QDir(ausgabe).filePath(QStringLiteral("beispiel"));
    ASSERT_EQ(QProcess::execute(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                           QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                           QStringLiteral("1"), QStringLiteral("-singlefile"), datei, bildBasis}),
              0);
    const QImage bild(bildBasis + QStringLiteral(".png"));
    ASSERT_FALSE(bild.isNull());
    EXPECT_NEAR(bild.width(), 827, 2);
    EXPECT_NEAR(bild.height(), 1169, 2);
    // The title stands at the top left margin, the date ends at 19.5 cm, nothing is left of the margin.
    EXPECT_GT(dunkel(bild, 100, 1.5, 1.0, 8.0, 1.5), 50);
    EXPECT_GT(dunkel(bild, 100, 17.0, 1.0, 19.5, 1.5), 30);
    EXPECT_EQ(dunkel(bild, 100, 19.6, 0, 21.0, 29.7), 0);
    EXPECT_EQ(dunkel(bild, 100, 0, 0, 1.45, 29.7), 0);
    // The header rule spans the text width below the captions: a dark row across 1.5 to 19.5 cm.
    const double cm = 100 / 2.54;
    const int regelY = int((1.0 + (257 + 214 + 214 + 170) / 567.0) * cm);
    int reihe = -1;
    for (int y = regelY - 3; y <= regelY + 3 && reihe < 0; ++y) {
        if (qGray(bild.pixel(int(10 * cm), y)) < 128 && qGray(bild.pixel(int(2 * cm), y)) < 128 &&
            qGray(bild.pixel(int(19.3 * cm), y)) < 128)
            reihe = y;
    }
    EXPECT_GE(reihe, 0) << "no rule near row " << regelY;
    // The last line starts while the fill level, which counts the bottom margin, is within the printable height:
    // it may reach one line into the margin, never further.
    EXPECT_GT(dunkel(bild, 100, 1.5, 28.3, 8.0, 28.75), 0);
    EXPECT_EQ(dunkel(bild, 100, 0, 29.05, 21.0, 29.7), 0);
}

TEST_F(Pdf, ThePreviewShowsThePageAsThePdfPrintsIt)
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

TEST_F(Pdf, WithoutAnyPrinterThePlatformOffersThePdfPrinter)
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

TEST_F(Pdf, CharactersTheFontLacksAreDrawnOneByOne)
{
    QImage bild(400, 100, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        QPainter painter(&bild);
        spooler::PainterTarget ziel(painter, spooler::PrintTarget::Kind::Picture, 96, 96);
        spooler::CharStyle style{QStringLiteral("Courier New"), 10, false, false, true};
        const QString text = QStringLiteral("a\u6f22\U0001F600b");
        double x = 100;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype n = text.at(i).isHighSurrogate() ? 2 : 1;
            ziel.setCurrentX(x);
            ziel.setCurrentY(100);
            ziel.printChar(text.mid(i, n), style);
            i += n - 1;
            x += 115;
        }
    }
    EXPECT_GT(dunkel(bild, 96, 0, 0, 3, 1), 0);
}

TEST_F(Pdf, ACancelledFileQuestionPrintsNothing)
{
    platform::setFileDialogHandler(
        [](platform::FileDialogKind, const QString &, const QString &, const QString &) { return QString(); });
    auto d = beispiel();
    spooler.DoPrint();
    EXPECT_TRUE(QDir(ausgabe).entryList(QDir::Files).filter(QStringLiteral(".pdf")).isEmpty() ||
                qEnvironmentVariableIsSet("KALVERA_TEST_AUSGABE"));
    EXPECT_EQ(errors.Count(), 0);
}

} // namespace
