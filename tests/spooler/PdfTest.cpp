// A sample report written to a PDF file through the PDF printer, and its first page turned into a picture to see
// that the text and the rules land where the layout puts them. With KALVERA_TEST_AUSGABE set to a folder, the PDF and
// the picture are kept there to be looked at. The preview's picture of the same page: tests/spooler_ui.

#include "LinkAtTheName.h"
#include "PdfBeispiel.h"
#include "QtPrinters.h"
#include "spooler/clsSeiten.h"
#include "spooler/PainterTarget.h"
#include "spooler/PdfPrinterProvider.h"
#include "SpoolerFixture.h"

#include <optional>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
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
        pdf.emplace();
        ausgabe = pdf->ausgabe;
    }
    void TearDown() override
    {
        pdf.reset();
        SpoolerFixture::TearDown();
    }

    std::shared_ptr<clsDokument> beispiel() { return spooler::test::beispiel(spooler); }

    std::optional<spooler::test::PdfDatei> pdf;
    QString ausgabe;
};

using spooler::test::dunkel;
using spooler::test::seitenImPdf;

// The name the user types may be a link put there by anyone who may write the folder (the club's export folder, a
// shared folder): the PDF printer wrote the member list into what it pointed to (a shell's start-up file of the
// user's). The PDF now replaces the link, and what it points to, or the missing name it points to, stays as it was.
TEST_F(Pdf, ALinkAtTheNameItWritesIsReplacedAndWhatItPointsToStaysAsItWas)
{
    testfiles::expectEveryLinkReplaced({
        {"a document printed to PDF", [this] { return pdf->datei(); },
         [this] {
             beispiel();
             spooler.DoPrint();
             EXPECT_EQ(errors.Count(), 0);
             spooler.Clear();
         },
         [](const QString &printed) { EXPECT_EQ(seitenImPdf(printed), 2); }},
    });
}

TEST_F(Pdf, ASampleReportBecomesAPdfWhoseFirstPageLooksRight)
{
    auto d = beispiel();
    ASSERT_EQ(d->Seiten()->Count(), 2);
    spooler.DoPrint();
    ASSERT_EQ(pdf->vorschlaege.size(), 1);
    EXPECT_TRUE(pdf->vorschlaege.first().endsWith(QStringLiteral("Sollstellungsliste.pdf")));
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

// The file question starts in the folder the open club set (its export folder), named after the printout; without
// one, or where that folder is gone, in the home folder.
TEST_F(Pdf, TheFileQuestionStartsInTheClubsExportFolder)
{
    QTemporaryDir club;
    ASSERT_TRUE(club.isValid());
    QString proposed;
    platform::setFileDialogHandler(
        [&proposed](platform::FileDialogKind, const QString &, const QString &start, const QString &) {
            proposed = start;
            return QString();
        });
    const struct
    {
        QString folder;
        QString expected;
    } cases[] = {
        {club.path(), QDir(club.path()).filePath(QStringLiteral("Mitgliederliste 2026.pdf"))},
        {club.filePath(QStringLiteral("fehlt")), QDir::home().filePath(QStringLiteral("Mitgliederliste 2026.pdf"))},
        {QString(), QDir::home().filePath(QStringLiteral("Mitgliederliste 2026.pdf"))}};
    for (const auto &c : cases) {
        spooler::PdfPrinterProvider::setFolder(c.folder);
        spooler::PdfPrinterProvider::askFile(QStringLiteral("Mitgliederliste 2026"));
        EXPECT_EQ(proposed, c.expected) << c.folder.toStdString();
    }
    spooler::PdfPrinterProvider::setFolder(QString());
}

} // namespace
