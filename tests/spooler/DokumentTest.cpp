// The document model: fill level, page breaks, page numbers, sizes and the errors a document records.

#include "QtPrinters.h"
#include "spooler/clsGrafik.h"
#include "spooler/clsInhalte.h"
#include "spooler/clsSeite.h"
#include "spooler/clsSeiten.h"
#include "spooler/clsTextzeile.h"
#include "SpoolerFixture.h"

namespace {

// Builds documents through the fixture's spooler and checks the layout state they keep while text
// and graphics are added: the fill level Y(), measured in twips (567 to the centimetre), the pages
// and the recorded errors. Setting margins raises Y(); a text with line feed raises it by its line
// height, and a text that finds the level above the page limit goes to a new page. A document's
// header and footer have to be filled before its first page exists, since they are closed
// afterwards. Failed calls are judged by the error number and text they leave behind.
class Dokument : public SpoolerFixture
{
};

TEST_F(Dokument, FillLevelCountsBothMarginsAndTheLineHeightsOfKnownSizes)
{
    auto dokument = neuesDokument();
    // Without any page yet, the setters already move the level: (1 + 2) cm * 567 = 1701. The text
    // below has its line feed argument false, so it adds nothing although it opens the first page.
    dokument->setRandOben(1.0f);
    dokument->setRandUnten(2.0f);
    dokument->AddTextzeile(QStringLiteral("ohne Vorschub"), 0, QStringLiteral("Courier New"), 10, false, false, false,
                           false, -1, -1, 1);
    EXPECT_FLOAT_EQ(dokument->Y(), 1701.0f);
    zeile(*dokument, QStringLiteral("10 Punkt"));
    EXPECT_FLOAT_EQ(dokument->Y(), 1701.0f + 214);

    // Line heights by size; a size not in the table does not move the fill level.
    const struct
    {
        qint16 size;
        float advance;
    } cases[] = {{6, 127}, {8, 170}, {10, 214}, {12, 257}, {9, 0}, {11, 0}};
    // The difference between two levels isolates the advance of one line, so no case depends on
    // what the earlier ones added.
    for (const auto &c : cases) {
        const float vorher = dokument->Y();
        zeile(*dokument, QStringLiteral("x"), c.size);
        EXPECT_FLOAT_EQ(dokument->Y() - vorher, c.advance) << "size " << c.size;
    }
}

TEST_F(Dokument, TopMarginSetTwiceCountsTwiceUntilTheFirstLineRecomputesIt)
{
    auto dokument = neuesDokument();
    // Before the first page exists, each setRandOben adds its margin without taking back the
    // former one: 567 + 567 = 1134.
    dokument->setRandOben(1.0f);
    dokument->setRandOben(1.0f);
    EXPECT_FLOAT_EQ(dokument->Y(), 1134.0f);
    // Even an empty text without line feed opens the first page, and there the level is worked out
    // anew from the stored margin: 1 cm once, 567.
    dokument->AddTextzeile(QString(), 0, QString(), 10, false, false, false, false, -1, -1, 1);
    EXPECT_FLOAT_EQ(dokument->Y(), 567.0f);
}

TEST_F(Dokument, PosYSetsTheFillLevelOnlyForATextThatHasCharacters)
{
    auto dokument = neuesDokument();
    dokument->setRandOben(1.0f);
    // The 5.0 is ignored because the text is empty; the level stays at the top margin.
    dokument->AddTextzeile(QString(), 0, QString(), 10, false, false, false, false, -1, 5.0f, 1);
    EXPECT_FLOAT_EQ(dokument->Y(), 567.0f);
    // The position is in centimetres and replaces the level instead of adding to it: 5.0 * 567 =
    // 2835, without the 567 of the margin.
    dokument->AddTextzeile(QStringLiteral("Feld"), 0, QString(), 10, false, false, false, false, -1, 5.0f, 1);
    EXPECT_FLOAT_EQ(dokument->Y(), 2835.0f);
}

TEST_F(Dokument, HeaderAndFooterCountOnEveryPage)
{
    auto dokument = neuesDokument();
    dokument->setRandOben(1.0f);
    dokument->setRandUnten(1.0f);
    for (int i = 0; i < 3; ++i)
        kopfzeile(*dokument, QStringLiteral("Kopf"));
    dokument->Footer()->Add(prnTextzeile, QStringLiteral("Fuß"), QString(), 8, false, false, false, true, -1, -1, 1, -1,
                            -1, -1, -1, false);
    zeile(*dokument, QStringLiteral("erste"));
    EXPECT_FLOAT_EQ(dokument->Y(), 1134.0f + 642 + 170 + 214);
    // A page's empty header answers its document's.
    EXPECT_FLOAT_EQ(dokument->Seiten()->Item(1)->Header()->Height(), 642.0f);
    EXPECT_FLOAT_EQ(dokument->Seiten()->Item(1)->Footer()->Height(), 170.0f);
}

// The printable height decides: a line is placed while the fill level before it is not above the limit, the first
// line that finds it above opens the next page and stands first on it.
TEST_F(Dokument, BreaksThePageExactlyWhenTheFillLevelPassesThePrintableHeight)
{
    // Counts the header line too: 1 header line and 70 body lines.
    const int zeilenAufSeite1 = 71;
    // Limit = printable height + top offset: 1134 (margins) + 70 lines of 214.
    printer->setMargins(0, 100, 0, 16838 - (1134 + 214 * 70));
    // The top offset of 100 cancels out: the printable height lacks it and the sum adds it back.
    // What remains is 16838 less the bottom margin, 1134 + 14980 = 16114. It is asserted first
    // because every count below rests on it.
    ASSERT_DOUBLE_EQ(printer->geometry(1).PrintableHeight + printer->geometry(1).OffsetTop, 1134 + 214 * 70);

    auto dokument = neuesDokument();
    dokument->setRandOben(1.0f);
    dokument->setRandUnten(1.0f);
    kopfzeile(*dokument, QStringLiteral("Seite [PAGE]"));
    // The header takes one line of every page, so one line fewer fits.
    qint32 nochPlatz = 12345;
    for (int i = 1; i <= zeilenAufSeite1 - 1; ++i)
        zeile(*dokument, QString::number(i), 10, &nochPlatz);
    EXPECT_EQ(dokument->Seiten()->Count(), 1);
    EXPECT_FLOAT_EQ(dokument->Y(), 1134 + 214 * 71);
    // The out value is the limit minus the level after the line, and it may go negative: 16114 -
    // 16328 = -214.
    EXPECT_EQ(nochPlatz, -214);
    EXPECT_EQ(dokument->Seiten()->Item(1)->Inhalte()->Count(), zeilenAufSeite1 - 1);

    zeile(*dokument, QStringLiteral("naechste Seite"), 10, &nochPlatz);
    // An ASSERT, because the next statement dereferences page 2 and its first element.
    ASSERT_EQ(dokument->Seiten()->Count(), 2);
    auto erste = std::static_pointer_cast<clsTextzeile>(dokument->Seiten()->Item(2)->Inhalte()->Item(1));
    EXPECT_EQ(erste->Text(), QStringLiteral("naechste Seite"));
    EXPECT_FLOAT_EQ(dokument->Y(), 1134 + 214 + 214);
    // On page 2 the level is 1134 + 214 for the header + 214 for the line = 1562, which leaves
    // 16114 - 1562 = 14552.
    EXPECT_EQ(nochPlatz, 214 * 70 - 214 * 2);
    EXPECT_EQ(dokument->AktuelleSeite(), 2);
}

TEST_F(Dokument, LandscapePagesBreakAtTheShortSideWhateverThePrinterWasLastTurnedTo)
{
    printer->setMargins(200, 300, 200, 300);
    auto dokument = neuesDokument(prnDINA4Quer);
    // A preview or print of a landscape page leaves the printer turned; the next job must not lay out for it.
    printer->setOrientation(spooler::PrinterProvider::Landscape);
    // The limit follows the document's format, not the printer's present orientation. In landscape
    // the page is 11906 high and the side margins of 200 lie above and below: 11906 - 400 + 200 =
    // 11706.
    EXPECT_DOUBLE_EQ(dokument->Seitenlimit(), (11906 - 400) + 200);
    printer->setOrientation(spooler::PrinterProvider::Portrait);
    EXPECT_DOUBLE_EQ(dokument->Seitenlimit(), (11906 - 400) + 200);
    // Upright, the margins of 300 count instead: 16838 - 600 + 300 = 16538.
    EXPECT_DOUBLE_EQ(neuesDokument(prnDINA4Hoch)->Seitenlimit(), (16838 - 600) + 300);
}

TEST_F(Dokument, ForcedPageBreakStartsTheFillLevelBelowTheHeaderAgain)
{
    auto dokument = neuesDokument();
    dokument->setRandOben(1.0f);
    dokument->setRandUnten(1.0f);
    kopfzeile(*dokument, QStringLiteral("Kopf"));
    zeile(*dokument, QStringLiteral("eins"));
    zeile(*dokument, QStringLiteral("zwei"));
    // Add answers the number of the new page. The level drops from 1134 + 3 * 214 = 1776 to
    // margins plus header, 1348; the two body lines no longer count.
    EXPECT_EQ(dokument->Seiten()->Add(), 2);
    EXPECT_FLOAT_EQ(dokument->Y(), 1134.0f + 214);
    EXPECT_EQ(dokument->currentPage(), 2);
}

TEST_F(Dokument, StartseiteCountsForPagesOnlyWhenSetBeforeThePageListIsUsed)
{
    auto vorher = neuesDokument();
    // Startseite is an offset, not the first number: the first page is 10 + 1 = 11. It has to be
    // set before a line opens a page.
    vorher->setStartseite(10);
    zeile(*vorher, QStringLiteral("x"));
    EXPECT_EQ(vorher->AktuelleSeite(), 11);
    EXPECT_EQ(vorher->Seiten()->Item(1)->GedruckteSeitenzahl(), 11);

    auto nachher = neuesDokument();
    zeile(*nachher, QStringLiteral("x"));
    // Set late, the offset reaches AktuelleSeite (10 + 2 = 12) but not the printed numbers. Those
    // stay 1 and 2, even for the page added after this call.
    nachher->setStartseite(10);
    nachher->Seiten()->Add();
    zeile(*nachher, QStringLiteral("y"));
    EXPECT_EQ(nachher->AktuelleSeite(), 12);
    EXPECT_EQ(nachher->Seiten()->Item(1)->GedruckteSeitenzahl(), 1);
    EXPECT_EQ(nachher->Seiten()->Item(2)->GedruckteSeitenzahl(), 2);
}

TEST_F(Dokument, ARuleTakesNoRoomAndTheNextTextOpensTheNewPage)
{
    // The limit is 1134 + 2 * 214 = 1562. The third line finds exactly that level, is placed and
    // raises it to 1776, so the page is full but no new one is open yet.
    printer->setMargins(0, 0, 0, 16838 - 1134 - 214 * 2);
    auto dokument = neuesDokument();
    dokument->setRandOben(1.0f);
    dokument->setRandUnten(1.0f);
    for (int i = 0; i < 3; ++i)
        zeile(*dokument, QStringLiteral("x"));
    const float voll = dokument->Y();
    // The graphic goes onto the full page as its fourth element: it neither tests the limit nor
    // moves the level, so a rule stays with the lines it belongs to.
    dokument->AddGrafik(1, -1, 20, -1, false, 0);
    EXPECT_FLOAT_EQ(dokument->Y(), voll);
    EXPECT_EQ(dokument->Seiten()->Count(), 1);
    EXPECT_EQ(dokument->Seiten()->Item(1)->Inhalte()->Item(4)->Typ(), prnGrafik);
    zeile(*dokument, QStringLiteral("neu"));
    EXPECT_EQ(dokument->Seiten()->Count(), 2);
}

TEST_F(Dokument, SizesByFormatAndUnit)
{
    auto hoch = neuesDokument(prnDINA4Hoch);
    auto quer = neuesDokument(prnDINA4Quer);
    EXPECT_DOUBLE_EQ(hoch->Width(prnTWIPS), 21.0 * 567);
    // Compared with a tolerance because 21.0 * 567 is computed in floating point.
    EXPECT_NEAR(hoch->Width(prnTWIPS), 11907, 0.01);
    EXPECT_DOUBLE_EQ(hoch->Height(prnCM), 29.7);
    EXPECT_DOUBLE_EQ(quer->Height(prnCM), 21.0);
    EXPECT_DOUBLE_EQ(quer->Width(prnCM), 29.7);
    // A unit number that is neither centimetres nor twips answers 0.
    EXPECT_DOUBLE_EQ(quer->Height(2), 0);
}

TEST_F(Dokument, AddressedPagesAndTheErrorsOfAPageThatDoesNotExist)
{
    auto dokument = neuesDokument();
    // An addressed page is looked up, not created: with no pages, page 2 is an error and the count
    // stays 0. Page 0 in the next call means the current page and opens the first one if there is
    // none.
    dokument->AddTextzeile(QStringLiteral("zwei"), 2, QString(), 10, false, false, false, true, -1, -1, 1);
    EXPECT_EQ(dokument->Seiten()->Count(), 0);
    dokument->AddTextzeile(QStringLiteral("eins"), 0, QString(), 10, false, false, false, true, -1, -1, 1);
    EXPECT_EQ(dokument->Seiten()->Count(), 1);
    dokument->AddTextzeile(QStringLiteral("zwei"), 2, QString(), 10, false, false, false, true, -1, -1, 1);
    // The last argument is the page number; graphics refuse a page that does not exist just as
    // texts do.
    dokument->AddGrafik(1, 1, 2, 2, false, 3);
    EXPECT_EQ(dokument->Seiten()->Item(1)->Inhalte()->Count(), 1);
    EXPECT_EQ(fehler(), QStringList({QStringLiteral("7000 clsDokument.AddTextzeile: Aktuelle Seite nicht gefunden."),
                                     QStringLiteral("7000 clsDokument.AddTextzeile: Aktuelle Seite nicht gefunden."),
                                     QStringLiteral("7000 clsDokument.AddGrafik: Aktuelle Seite nicht gefunden.")}));
}

TEST_F(Dokument, AFullPageThatIsNotTheLastRefusesTheLine)
{
    // The limit is 1134 + 214 = 1348. "eins" and "zwei" fit, "drei" finds 1562 and opens page 2,
    // where the level starts at 1134 again.
    printer->setMargins(0, 0, 0, 16838 - 1134 - 214);
    auto dokument = neuesDokument();
    dokument->setRandOben(1.0f);
    dokument->setRandUnten(1.0f);
    zeile(*dokument, QStringLiteral("eins"));
    zeile(*dokument, QStringLiteral("zwei"));
    zeile(*dokument, QStringLiteral("drei"));
    ASSERT_EQ(dokument->Seiten()->Count(), 2);
    // The fill level belongs to the document: page 1 is full by the count of page 2.
    zeile(*dokument, QStringLiteral("vier"));
    // A value the layout would not produce here, so that a refused line can be seen to leave the
    // out parameter untouched.
    qint32 nochPlatz = 4711;
    // "vier" has raised the level to 1562, above the limit. The line for page 1 would therefore
    // need a new page, but page 2 already follows, so it is dropped with error 7001.
    dokument->AddTextzeile(QStringLiteral("zurueck"), 1, QString(), 10, false, false, false, true, -1, -1, 1,
                           &nochPlatz);
    EXPECT_EQ(nochPlatz, 4711);
    EXPECT_EQ(dokument->Seiten()->Item(1)->Inhalte()->Count(), 2);
    EXPECT_EQ(fehler(),
              QStringList(QStringLiteral(
                  "7001 clsDokument.AddTextzeile: Seitenende erreicht, nachfolgende Seite bereits vorhanden.")));
}

TEST_F(Dokument, InitializeKoordinatenWithoutAPageRecordsTheMissingPage)
{
    auto dokument = neuesDokument();
    dokument->setRandOben(1.0f);
    dokument->setRandUnten(0.5f);
    // The level is set, not added to: it stays (1.0 + 0.5) * 567 = 850.5 after the setters had
    // already reached that sum. The missing page is reported all the same.
    dokument->InitializeKoordinaten();
    EXPECT_FLOAT_EQ(dokument->Y(), 1.5f * 567);
    EXPECT_EQ(fehler(),
              QStringList(QStringLiteral("7000 clsDokument.InitializeKoordinaten: Aktuelle Seite nicht gefunden.")));
}

// Lookups hand their error to a caller that asks for it, and record it themselves for one that does not.
TEST_F(Dokument, LookupsRaiseToTheCallerOrRecord)
{
    auto dokument = neuesDokument();
    zeile(*dokument, QStringLiteral("eins"));

    spooler::SpoolerError error;
    EXPECT_EQ(dokument->Seiten()->Item(2, &error), nullptr);
    EXPECT_EQ(error.Nummer, 7000);
    EXPECT_EQ(error.Beschreibung, QStringLiteral("Aktuelle Seite nicht gefunden."));
    EXPECT_EQ(error.Quelle, QStringLiteral("ZR_Druckspooler"));

    // Reset between lookups, so that a number left from the previous one cannot satisfy the next
    // check.
    error = {};
    EXPECT_EQ(dokument->Seiten()->Item(1)->Inhalte()->Item(2, &error), nullptr);
    EXPECT_EQ(error.Nummer, 7003);
    error = {};
    EXPECT_EQ(spooler.Dokumente()->Item(0, &error), nullptr);
    EXPECT_EQ(error.Nummer, 7002);
    // Errors handed out through the parameter do not also land in the collection.
    EXPECT_EQ(errors.Count(), 0);

    EXPECT_EQ(spooler.Dokumente()->Item(2), nullptr);
    // Numbering starts at 1, so 0 is as unknown as a number past the end.
    EXPECT_EQ(dokument->Seiten()->Item(0), nullptr);
    EXPECT_EQ(dokument->Header()->Item(1), nullptr);
    EXPECT_EQ(fehler(), QStringList({QStringLiteral("7002 clsDokumente.Item: Dokument wurde nicht gefunden."),
                                     QStringLiteral("7000 clsSeiten.Item: Aktuelle Seite nicht gefunden."),
                                     QStringLiteral("7003 clsInhalte.Item: Aktuelles Element nicht gefunden.")}));
}

TEST_F(Dokument, HeaderAndFooterAreClosedOnceTheDocumentHasPages)
{
    auto dokument = neuesDokument();
    kopfzeile(*dokument, QStringLiteral("vorher"));
    zeile(*dokument, QStringLiteral("Text"));
    spooler::SpoolerError error;
    // With an error parameter the refusal goes to the caller; the footer call below has none, so
    // its refusal is the single entry in the collection.
    EXPECT_EQ(dokument->Header()->Add(prnTextzeile, QStringLiteral("nachher"), QString(), 10, false, false, false, true,
                                      -1, -1, 1, -1, -1, -1, -1, false, &error),
              nullptr);
    EXPECT_EQ(error.Nummer, 7005);
    EXPECT_EQ(dokument->Header()->Count(), 1);
    dokument->Footer()->Add(prnGrafik, QString(), QString(), 10, false, false, false, true, -1, -1, 1, 1, 1, 2, 2,
                            false);
    EXPECT_EQ(dokument->Footer()->Count(), 0);
    EXPECT_EQ(fehler(), QStringList(QStringLiteral("7005 clsInhalte.Add: Header/Footer kann nicht hinzugefügt werden "
                                                   "da bereits Seiten im Dokument vorhanden sind.")));
    // A page's own header stays open.
    EXPECT_NE(dokument->Seiten()->Item(1)->Header()->Add(prnTextzeile, QStringLiteral("eigener"), QString(), 10, false,
                                                         false, false, true, -1, -1, 1, -1, -1, -1, -1, false),
              nullptr);
}

TEST_F(Dokument, ContentsKeepWhatTheyWereGiven)
{
    auto dokument = neuesDokument();
    // The empty font name and the size 0 ask for the defaults, Courier New and 10, which are
    // checked below.
    dokument->AddTextzeile(QStringLiteral("Text"), 0, QString(), 0, true, true, true, false, 2.5f, 3.5f, 3);
    dokument->AddGrafik(1, 2, 3, 4, true, 0);
    auto inhalte = dokument->Seiten()->Item(1)->Inhalte();
    // The cast checks nothing at run time; it relies on the text having been added first and the
    // graphic second.
    auto zeile = std::static_pointer_cast<clsTextzeile>(inhalte->Item(1));
    EXPECT_EQ(zeile->FontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(zeile->FontSize(), 10);
    EXPECT_TRUE(zeile->Bold() && zeile->Italic() && zeile->Underline());
    EXPECT_FALSE(zeile->LineFeed());
    EXPECT_FLOAT_EQ(zeile->PosX(), 2.5f);
    EXPECT_EQ(zeile->Align(), 3);
    EXPECT_EQ(zeile->ColIndex(), 1);
    auto grafik = std::static_pointer_cast<clsGrafik>(inhalte->Item(2));
    // Texts and graphics share one numbering within their page.
    EXPECT_EQ(grafik->ColIndex(), 2);
    EXPECT_FLOAT_EQ(grafik->Y2(), 4.0f);
    EXPECT_TRUE(grafik->Doppelt());
    EXPECT_EQ(grafik->Parent(), inhalte);
}

} // namespace
