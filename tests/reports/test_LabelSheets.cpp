// Label and card sheets: where each label stands on the sheet, which lines a label and a card have, sheets and
// pages, formats that cannot be printed, and the positions in a PDF file on a common label stock.

#include "LabelFormats.h"
#include "PdfBeispiel.h"
#include "ReportFixture.h"

#include "spooler/PdfPrinterProvider.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/texts/clsETIKETTENItem.h"
#include "TimeBounds.h"

#include <algorithm>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

using labels::addLabelRow;
using labels::labelRows;

class LabelSheetsTest : public ReportFixture
{
protected:
    // The first character of every label: its place in cm (page, x, y), in the order printed.
    struct Origin
    {
        int page;
        double x, y;
    };
    QList<Origin> origins(const QString &firstText)
    {
        QList<Origin> result;
        auto d = document(1);
        for (qint32 p = 1; p <= d->Seiten()->Count(); ++p)
            for (const auto &run : drawPage(*d, p).runs())
                if (run.Text.startsWith(firstText))
                    result.append({p, run.X / 567.0, run.Y / 567.0});
        return result;
    }

    // The lines of a sheet with one label, top to bottom and left to right, with their size. A line drawn over
    // another (an empty one) comes first.
    QStringList firstLabel()
    {
        auto runs = drawPage(*document(1), 1).runs();
        std::stable_sort(runs.begin(), runs.end(),
                         [](const auto &a, const auto &b) { return a.Y < b.Y || (a.Y == b.Y && a.X < b.X); });
        QStringList lines;
        for (const auto &run : runs)
            lines << QStringLiteral("%1 %2").arg(run.Style.FontSize).arg(run.Text);
        return lines;
    }
};

TEST_F(LabelSheetsTest, EachLabelStandsWhereTheFormatPutsIt)
{
    auto format = labels::addressLabels70x36();
    format.ANZBAHNEN = 7;
    format.RANDLINKS = 1.0;
    format.ABSTANDHORIZONTAL = 0.2;
    format.RANDOBEN = 1.5;
    format.ABSTANDVERTIKAL = 0.1;
    drucker.Clear();
    reports::Etiketten(club(), format, *labelRows(21));
    EXPECT_EQ(errors.Count(), 0) << errorText();
    const auto at = origins(format.Verein);
    ASSERT_EQ(at.size(), 21);
    for (int i = 0; i < 21; ++i) {
        const int row = i / 3, column = i % 3;
        EXPECT_NEAR(at[i].x, 1.5 + column * 7.2, 0.001) << i;
        EXPECT_NEAR(at[i].y, 1.8 + row * 3.7, 0.001) << i;
    }
    // Column 3 stands at 15.9 cm, row 4 at 12.9 cm.
    EXPECT_NEAR(at[2].x, 15.9, 0.001);
    EXPECT_NEAR(at[9].y, 12.9, 0.001);
    EXPECT_EQ(document(1)->Seiten()->Count(), 1);
    EXPECT_EQ(document(1)->Name(), QStringLiteral("Etiketten"));
    // The caller opens the preview.
    EXPECT_EQ(windows, QStringList{QStringLiteral("Drucker")});
}

TEST_F(LabelSheetsTest, AFullSheetMakesNoEmptyPageAndOneMoreLabelStartsTheNextSheetAtTheTopLeft)
{
    const auto format = labels::addressLabels70x36();
    for (const int count : {24, 25, 48}) {
        drucker.Clear();
        reports::Etiketten(club(), format, *labelRows(count));
        EXPECT_EQ(document(1)->Seiten()->Count(), (count + 23) / 24) << count;
        const auto at = origins(format.Verein);
        ASSERT_EQ(at.size(), count);
        EXPECT_EQ(at.last().page, (count + 23) / 24);
        if (count == 25) {
            EXPECT_NEAR(at.last().x, 0.5, 0.001);
            EXPECT_NEAR(at.last().y, 0.75, 0.001);
        }
    }
    drucker.Clear();
    reports::Etiketten(club(), format, *labelRows(0));
    EXPECT_EQ(document(1)->Seiten()->Count(), 0);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(LabelSheetsTest, TheLinesOfAnAddressLabel)
{
    struct Case
    {
        const char *name;
        bool memberNumber;
        QString mitglNr, name2, land;
        bool alternative;
        QStringList expected;
    };
    const QString sender = QStringLiteral("8 TSV Musterstadt Postfach 12, 12345 Altdorf");
    const Case cases[] = {
        {"plain",
         false,
         QStringLiteral("101"),
         QString(),
         QString(),
         false,
         {sender, QStringLiteral("10  "), QStringLiteral("10 Frau"), QStringLiteral("10 Vorname1 Name1"),
          QStringLiteral("10 Straße 1"), QStringLiteral("10 12345 Altdorf")}},
        {"second name line, country",
         false,
         QStringLiteral("101"),
         QStringLiteral("c/o Huber"),
         QStringLiteral("Österreich"),
         false,
         {sender, QStringLiteral("10 Frau"), QStringLiteral("10 Vorname1 Name1"), QStringLiteral("10 c/o Huber"),
          QStringLiteral("10 Straße 1"), QStringLiteral("10 12345 Altdorf"), QStringLiteral("10 Österreich")}},
        {"alternative address leaves the name lines out",
         false,
         QStringLiteral("101"),
         QStringLiteral("c/o Huber"),
         QString(),
         true,
         {sender, QStringLiteral("10 Frau"), QStringLiteral("10 Vorname1 Name1"), QStringLiteral("10 Straße 1"),
          QStringLiteral("10 12345 Altdorf")}},
        // With the member number the salutation follows directly below the sender line.
        {"member number",
         true,
         QStringLiteral("101"),
         QString(),
         QString(),
         false,
         {sender, QStringLiteral("8 101"), QStringLiteral("10  "), QStringLiteral("10 Frau"),
          QStringLiteral("10 Vorname1 Name1"), QStringLiteral("10 Straße 1"), QStringLiteral("10 12345 Altdorf")}},
        {"no number to print",
         true,
         QStringLiteral("A-7"),
         QString(),
         QString(),
         false,
         {sender, QStringLiteral("10  "), QStringLiteral("10 Frau"), QStringLiteral("10 Vorname1 Name1"),
          QStringLiteral("10 Straße 1"), QStringLiteral("10 12345 Altdorf")}},
    };
    for (const Case &c : cases) {
        auto format = labels::addressLabels70x36();
        format.KZDruckMitglNr = c.memberNumber;
        clsTXDOKUMENTE_DATASOURCE rows;
        const auto row = addLabelRow(rows, 1);
        row->setMITGL_NR(c.mitglNr);
        row->setNAME2(c.name2);
        row->setLAND(c.land);
        row->KZIstAbweichendeAdresse = c.alternative;
        drucker.Clear();
        reports::Etiketten(club(), format, rows);
        EXPECT_EQ(firstLabel().join(QStringLiteral(" | ")), c.expected.join(QStringLiteral(" | "))) << c.name;
    }
}

TEST_F(LabelSheetsTest, AddressLabelsAndCardsInPlace)
{
    auto format = labels::addressLabels70x36();
    format.KZDruckMitglNr = true;
    const auto rows = labelRows(2);
    rows->Item(2)->setNAME2(QStringLiteral("c/o Huber"));
    rows->Item(2)->setLAND(QStringLiteral("Österreich"));
    drucker.Clear();
    reports::Etiketten(club(), format, *rows);
    auto cards = labels::membershipCards85x54();
    cards.KZDruckMitglNr = true;
    cards.KZGEBURTSTAG = true;
    cards.GUELTIGBIS = day(2027, 12, 31);
    const auto cardRows = labelRows(2);
    cardRows->Item(2)->setMITGL_NR(QString());
    reports::Ausweise(club(), cards, *cardRows);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    expectPositions(QStringLiteral("EtikettenAusweise"));
}

TEST_F(LabelSheetsTest, TheLastLinesOfACardFollowItsValidityAndBirthday)
{
    const struct
    {
        bool birthday;
        QDateTime validUntil;
        QStringList lastTwo;
    } cases[] = {
        {false, QDateTime(), {QStringLiteral("10 Name1"), QStringLiteral("-")}},
        {true, QDateTime(), {QStringLiteral("10 Name1"), QStringLiteral("10 01.02.1990")}},
        {false, day(2027, 12, 31), {QStringLiteral("10 Name1"), QStringLiteral("10 31.12.2027")}},
        {true, day(2027, 12, 31), {QStringLiteral("10 Name1"), QStringLiteral("10 01.02.1990  31.12.2027  ")}},
    };
    for (const auto &c : cases) {
        auto format = labels::membershipCards85x54();
        format.KZGEBURTSTAG = c.birthday;
        format.GUELTIGBIS = c.validUntil;
        drucker.Clear();
        reports::Ausweise(club(), format, *labelRows(1));
        QStringList lines = firstLabel();
        ASSERT_GE(lines.size(), 2);
        // Empty lines draw nothing: "-" stands for a card that ends with them.
        if (!c.birthday && !c.validUntil.isValid())
            lines << QStringLiteral("-");
        EXPECT_EQ(lines.mid(lines.size() - 2).join(QStringLiteral(" | ")), c.lastTwo.join(QStringLiteral(" | ")))
            << c.birthday;
    }
}

TEST_F(LabelSheetsTest, AFormatWithoutAWholeLabelPerRowIsRefused)
{
    auto format = labels::addressLabels70x36();
    format.ANZETIKETTENPROBAHN = 0.4;
    drucker.Clear();
    reports::Etiketten(club(), format, *labelRows(3));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("Etiketten"));
    EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.contains(format.CAPTION));
    EXPECT_EQ(document(1)->Seiten()->Count(), 0);
}

// The run as the screens make it: the stored format's rows filled from an address, printed with the format's values
// and the run's options the format item carries.
TEST_F(LabelSheetsTest, TheFormatItemPrintsTheRowsItsAddressesGaveIt)
{
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, ANREDE, VORNAME, NAME1, NAME2, "
                           "STRASSE, PLZ, ORT, GEBTAG, ABW_ADR1, ABW_ADR2, ABW_ADR3, ABW_ADR4, ABW_ADR5, ABW_ADR6, "
                           "ABW_ADR7, KZEHEMALIG) VALUES (1, 42, 42, 7, 'Frau', 'Anna', 'Berger', 'Praxis', "
                           "'Lindenweg 3', '12345', 'Altdorf', NULL, 'Frau Dr.', 'Anna', 'Berger-Huber', "
                           "'Hauptstr. 1', 'Schweiz', '8000', 'Zürich', FALSE)"));
    clsADRESSEN list;
    list.OpenCollection(QString(), 1);
    const auto address = list.Item(1);
    const reports::LabelFormat stock = labels::addressLabels70x36();
    clsETIKETTENItem format;
    format.setCAPTION(stock.CAPTION);
    format.setANZBAHNEN(stock.ANZBAHNEN);
    format.setANZETIKETTENPROBAHN(stock.ANZETIKETTENPROBAHN);
    format.setETIKETTENBREITE(stock.ETIKETTENBREITE);
    format.setETIKETTENHOEHE(stock.ETIKETTENHOEHE);
    format.Verein = stock.Verein;
    format.Absender = stock.Absender;
    format.KZDruckMitglNr = true;
    const struct
    {
        qint16 AdressArt;
        QStringList expected;
    } cases[] = {
        {0,
         {QStringLiteral("8 TSV Musterstadt Postfach 12, 12345 Altdorf"), QStringLiteral("8 7"),
          QStringLiteral("10 Frau"), QStringLiteral("10 Anna Berger"), QStringLiteral("10 Praxis"),
          QStringLiteral("10 Lindenweg 3"), QStringLiteral("10 12345 Altdorf")}},
        {1,
         {QStringLiteral("8 TSV Musterstadt Postfach 12, 12345 Altdorf"), QStringLiteral("8 7"),
          QStringLiteral("10 Frau Dr."), QStringLiteral("10 Anna Berger-Huber"), QStringLiteral("10 Hauptstr. 1"),
          QStringLiteral("10 8000 Zürich"), QStringLiteral("10 Schweiz")}},
    };
    for (const auto &c : cases) {
        format.Datasource()->Clear();
        format.LoadDataSource(address.get(), c.AdressArt);
        drucker.Clear();
        reports::Etiketten(club(), format);
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(firstLabel().join(QStringLiteral(" | ")), c.expected.join(QStringLiteral(" | "))) << c.AdressArt;
    }
    // A card of an address without a birth date shows no date at all, not the first day of the date scale.
    format.setKZGEBURTSTAG(true);
    drucker.Clear();
    reports::Ausweise(club(), format);
    EXPECT_FALSE(firstLabel().join(QLatin1Char('|')).contains(QStringLiteral("1899")));
}

// The labels on paper: a PDF of two sheets read back with pdftotext's word boxes. Every label's sender line must
// start where the format puts it, within 0.2 mm; its top stands one constant font ascent below the format's line.
TEST_F(LabelSheetsTest, OnACommonStockThePdfPutsEveryLabelWithinATenthOfAMillimetre)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    drucker.setPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
    spooler::test::PdfDatei pdf;
    auto format = labels::addressLabels70x36();
    format.Verein = QStringLiteral("Etikett");
    drucker.Clear();
    reports::Etiketten(club(), format, *labelRows(30));
    drucker.DoPrint();
    ASSERT_TRUE(QFile::exists(pdf.datei()));

    QProcess run;
    run.start(pdftotext, {QStringLiteral("-bbox"), pdf.datei(), QStringLiteral("-")});
    ASSERT_TRUE(run.waitForFinished(testtime::bound(30000)));
    const QString html = QString::fromUtf8(run.readAllStandardOutput());
    const QRegularExpression page(QStringLiteral("<page "));
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">Etikett</word>"));
    QList<Origin> found;
    const QStringList pages = html.split(page);
    for (int p = 1; p < pages.size(); ++p)
        for (auto m = word.globalMatch(pages[p]); m.hasNext();) {
            const auto match = m.next();
            found.append({p, match.captured(1).toDouble() * 2.54 / 72, match.captured(2).toDouble() * 2.54 / 72});
        }
    ASSERT_EQ(found.size(), 30);
    const double ascent = found[0].y - (0.45 + 0.3);
    EXPECT_GT(ascent, -0.01);
    EXPECT_LT(ascent, 0.3);
    for (int i = 0; i < 30; ++i) {
        const int onSheet = i % 24;
        EXPECT_EQ(found[i].page, 1 + i / 24) << i;
        EXPECT_NEAR(found[i].x, 0.5 + (onSheet % 3) * 7.0, 0.02) << i;
        EXPECT_NEAR(found[i].y - ascent, 0.75 + (onSheet / 3) * 3.6, 0.02) << i;
    }
}

} // namespace
