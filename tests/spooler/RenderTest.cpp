// Drawing pages: positions by the fixed pitch, margins and printer offsets, header and footer, "[PAGE]", markup,
// alignment and rules, read from a recording target.

#include "QtPrinters.h"
#include "spooler/clsInhalte.h"
#include "spooler/clsSeite.h"
#include "spooler/clsSeiten.h"
#include "spooler/clsTextzeile.h"
#include "SpoolerFixture.h"

#include <algorithm>

namespace {

using spooler::RecordingTarget;

// Each test fills a document through the fixture's helpers, draws one page onto a recording target
// and reads back the characters, runs and rules with their positions. Positions are given to the
// document in centimetres and recorded in twips at 567 to the centimetre, so the left margin of
// 1.5 cm is 850.5 and the top margin of 1 cm is 567. The expected numbers below are built from
// these two, the pitch and the line height of the font size.
class Render : public SpoolerFixture
{
protected:
    // The margins are set here because nearly every expected position starts from them: changing
    // 1.5 or 1.0 shifts the 850.5 and 567 written out in the tests.
    std::shared_ptr<clsDokument> dokument()
    {
        auto d = neuesDokument();
        d->setRandLinks(1.5f);
        d->setRandOben(1.0f);
        d->setRandUnten(1.0f);
        return d;
    }

    // Page numbers count from 1. The default kind, Picture, draws in paper coordinates; Printer
    // makes the page subtract the printer's unprintable offsets. The recording is returned by
    // value, so two drawings of the same page can be compared independently.
    static RecordingTarget zeichne(clsDokument &d, qint32 seite,
                                   RecordingTarget::Kind kind = RecordingTarget::Kind::Picture)
    {
        RecordingTarget target(kind);
        d.Seiten()->Item(seite)->DoPrint(target);
        return target;
    }

    // Unlike the fixture's zeile, this places a text at a fixed spot in centimetres and feeds no
    // line unless told to.
    static void text(clsDokument &d, const QString &t, float x, float y, qint16 align, bool lf = false,
                     qint16 size = 10)
    {
        d.AddTextzeile(t, 0, QStringLiteral("Courier New"), size, false, false, false, lf, x, y, align);
    }
};

TEST_F(Render, LinesStartAtTheMarginsAndEveryCharacterAtTheFixedPitch)
{
    auto d = dokument();
    zeile(*d, QStringLiteral("Name"), 10);
    zeile(*d, QStringLiteral("ab"), 8);
    const RecordingTarget target = zeichne(*d, 1);
    ASSERT_EQ(target.texts().size(), 6);
    const struct
    {
        double x, y;
        const char *zeichen;
    } expected[] = {{850.5, 567, "N"},       {850.5 + 115, 567, "a"}, {850.5 + 230, 567, "m"},
                    {850.5 + 345, 567, "e"}, {850.5, 567 + 214, "a"}, {850.5 + 83, 567 + 214, "b"}};
    // Characters are recorded in drawing order: 0 to 3 are "Name", 4 and 5 are "ab".
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(target.texts()[i].X, expected[i].x) << i;
        EXPECT_DOUBLE_EQ(target.texts()[i].Y, expected[i].y) << i;
        EXPECT_EQ(target.texts()[i].Zeichen, QString::fromLatin1(expected[i].zeichen));
    }
    // The style travels with each character, so index 4, the first of the second line, already
    // carries size 8.
    EXPECT_EQ(target.texts()[0].Style.FontName, QStringLiteral("Courier New"));
    EXPECT_EQ(target.texts()[4].Style.FontSize, 8);
}

// A printer's origin is the corner of its printable area, not of the paper, so 300 twips across
// and 200 down have to come off each position. "C", placed at 10 cm and 5 cm, is sent to 5670 -
// 300 = 5370 and 2835 - 200 = 2635.
TEST_F(Render, OnThePrinterPositionsLoseTheUnprintableOffsets)
{
    printer->setMargins(300, 200, 300, 200);
    auto d = dokument();
    zeile(*d, QStringLiteral("A"));
    zeile(*d, QStringLiteral("B"));
    text(*d, QStringLiteral("C"), 10, 5, 1);
    d->AddGrafik(2, 6, 19, 6, false, 0);
    const RecordingTarget target = zeichne(*d, 1, RecordingTarget::Kind::Printer);
    ASSERT_EQ(target.texts().size(), 3);
    EXPECT_DOUBLE_EQ(target.texts()[0].X, 850.5 - 300);
    EXPECT_DOUBLE_EQ(target.texts()[0].Y, 567 - 200);
    EXPECT_DOUBLE_EQ(target.texts()[1].X, 850.5 - 300);
    // The offset comes off once per page, not once per line: the second line is still exactly 214
    // below the first.
    EXPECT_DOUBLE_EQ(target.texts()[1].Y, 567 - 200 + 214);
    EXPECT_DOUBLE_EQ(target.texts()[2].X, 5670 - 300);
    EXPECT_DOUBLE_EQ(target.texts()[2].Y, 2835 - 200);
    // The rule stands on paper where the preview shows it, like the text.
    ASSERT_EQ(target.lines().size(), 1);
    EXPECT_DOUBLE_EQ(target.lines()[0].X1, 2 * 567.0 - 300);
    EXPECT_DOUBLE_EQ(target.lines()[0].Y1, 6 * 567.0 - 200);
    EXPECT_DOUBLE_EQ(target.lines()[0].X2, 19 * 567.0 - 300);

    // The same document drawn as a picture keeps its paper coordinates although the printer has
    // offsets, so the subtraction must happen while drawing and must not be stored in the
    // contents.
    const RecordingTarget bild = zeichne(*d, 1);
    EXPECT_DOUBLE_EQ(bild.texts()[0].X, 850.5);
    EXPECT_DOUBLE_EQ(bild.lines()[0].X1, 2 * 567.0);
}

// The given position of 10 cm is the left edge for alignments 0 and 1, the centre for 2 and the
// right edge for 3. The width is the number of characters times the pitch: six characters at size
// 10 are 690 twips, so the text starts at 5670 - 345 = 5325 centred and at 5670 - 690 = 4980
// right-aligned.
TEST_F(Render, AlignmentByThePitchOfTheLinesSize)
{
    auto d = dokument();
    const struct
    {
        qint16 align;
        qint16 size;
        double x;
    } cases[] = {
        {1, 10, 5670},         {0, 10, 5670},         {2, 10, 5670 - 6 * 115 / 2.0}, {3, 10, 5670 - 6 * 115},
        {3, 8, 5670 - 6 * 83}, {3, 6, 5670 - 6 * 69}, {3, 12, 5670 - 6 * 138},       {3, 9, 5670},
    };
    for (const auto &c : cases)
        d->AddTextzeile(QStringLiteral("123,45"), 0, QString(), c.size, false, false, false, true, 10, -1, c.align);
    const auto runs = zeichne(*d, 1).runs();
    ASSERT_GE(runs.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_DOUBLE_EQ(runs[i].X, std::as_const(cases)[i].x) << "case " << i;
        EXPECT_EQ(runs[i].Text, QStringLiteral("123,45")) << i;
    }
}

// Size 11 has neither a pitch nor a line height, and both count as 0. The three characters of
// "elf" lie on top of each other at the left margin, and the line after them starts at the same
// height of 567.
TEST_F(Render, AnUnknownSizeDrawsEveryCharacterAtOnePlaceAndDoesNotMoveDown)
{
    auto d = dokument();
    zeile(*d, QStringLiteral("elf"), 11);
    zeile(*d, QStringLiteral("x"), 10);
    const RecordingTarget target = zeichne(*d, 1);
    ASSERT_EQ(target.texts().size(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(target.texts()[i].X, 850.5);
        EXPECT_DOUBLE_EQ(target.texts()[i].Y, 567);
    }
    EXPECT_DOUBLE_EQ(target.texts()[3].Y, 567);
}

// A positive start page is added to the page's own number, so page 1 with start 4 prints 4 + 1 =
// 5. With 0 or a negative start the page number stands alone: page 2 with start -3 prints 002. The
// number is padded to three digits.
TEST_F(Render, PageNumbersWithAndWithoutStartPage)
{
    const struct
    {
        qint32 startseite;
        qint32 seite;
        const char *text;
    } cases[] = {{0, 1, "Seite 001"}, {0, 12, "Seite 012"}, {4, 1, "Seite 005"}, {-3, 2, "Seite 002"}};
    for (const auto &c : cases) {
        auto d = dokument();
        d->setStartseite(c.startseite);
        kopfzeile(*d, QStringLiteral("Seite [PAGE]"));
        // The pages are added before the body line so that a page with the wanted number exists to
        // be drawn; the header belongs to the document and appears on it without being added
        // again.
        for (int i = 1; i <= c.seite; ++i)
            d->Seiten()->Add();
        zeile(*d, QStringLiteral("Text"));
        EXPECT_EQ(zeichne(*d, c.seite).runTexts().first(), QString::fromLatin1(c.text))
            << "start " << c.startseite << " page " << c.seite;
    }
    // The placeholder is replaced in body lines as well as in headers, and at each place it occurs
    // in the line.
    auto d = dokument();
    zeile(*d, QStringLiteral("[PAGE]/[PAGE]"));
    EXPECT_EQ(zeichne(*d, 1).runTexts(), QStringList(QStringLiteral("001/001")));
}

// A markup sign is four characters long, as in "{ b}" and "{/b}", and a run ends where the style
// changes. The three lines thus give 2 + 2 + 3 = 7 runs.
TEST_F(Render, MarkupSwitchesBoldAndItalicAndCountsForAlignment)
{
    auto d = dokument();
    d->AddTextzeile(QStringLiteral("{ b}Summe{/b} 12"), 0, QString(), 10, false, false, false, true, 10, -1, 1);
    d->AddTextzeile(QStringLiteral("{ b}Summe{/b} 12"), 0, QString(), 10, false, false, false, true, 10, -1, 2);
    // This line is bold by its own setting; the italic markup inside it adds to that and does not
    // replace it.
    d->AddTextzeile(QStringLiteral("a{ i}b{/i}c"), 0, QString(), 10, true, false, false, true, 10, -1, 1);
    const auto runs = zeichne(*d, 1).runs();
    ASSERT_EQ(runs.size(), 7);
    EXPECT_EQ(runs[0].Text, QStringLiteral("Summe"));
    EXPECT_TRUE(runs[0].Style.Bold);
    EXPECT_DOUBLE_EQ(runs[0].X, 5670);
    EXPECT_EQ(runs[1].Text, QStringLiteral(" 12"));
    EXPECT_FALSE(runs[1].Style.Bold);
    // The markup prints nothing and takes no room.
    EXPECT_DOUBLE_EQ(runs[1].X, 5670 + 5 * 115);
    // Centred by the pitch of all 16 characters, the markup included.
    EXPECT_DOUBLE_EQ(runs[2].X, 5670 - 16 * 115 / 2.0);
    EXPECT_EQ(runs[4].Text, QStringLiteral("a"));
    EXPECT_TRUE(runs[4].Style.Bold);
    EXPECT_EQ(runs[5].Text, QStringLiteral("b"));
    EXPECT_TRUE(runs[5].Style.Italic && runs[5].Style.Bold);
    EXPECT_FALSE(runs[6].Style.Italic);
}

// The bold state lives as long as one drawing of a page: it passes from line to line but has to
// start afresh with the next drawing. If it were kept in the document, the header would come out
// bold the second time.
TEST_F(Render, OpenMarkupHoldsForTheRestOfThePageAndEachDrawingStartsPlain)
{
    auto d = dokument();
    kopfzeile(*d, QStringLiteral("Kopf"));
    // Closing a bold that was never opened prints nothing and leaves the text plain.
    zeile(*d, QStringLiteral("vorher {/b}"));
    zeile(*d, QStringLiteral("{ b}fett"));
    zeile(*d, QStringLiteral("noch fett"));
    // Asking for the footer without adding a line to it must not put anything on the page: four
    // runs are expected, one for each line above.
    d->Footer();
    const RecordingTarget erste = zeichne(*d, 1);
    const auto runs = erste.runs();
    ASSERT_EQ(runs.size(), 4);
    EXPECT_FALSE(runs[0].Style.Bold);
    EXPECT_FALSE(runs[1].Style.Bold);
    EXPECT_TRUE(runs[2].Style.Bold);
    EXPECT_TRUE(runs[3].Style.Bold);
    EXPECT_EQ(runs[3].Text, QStringLiteral("noch fett"));
    // Drawn again (a second look in the preview, the print), the page comes out the same.
    const RecordingTarget zweite = zeichne(*d, 1);
    ASSERT_EQ(zweite.runs().size(), 4);
    EXPECT_FALSE(zweite.runs()[0].Style.Bold);
}

// The brace and the three characters after it are dropped without a look at what they are. From
// "a{xyz}b" the part "{xyz" goes and "a}b" remains; a brace at the end of the text takes only what
// is left, here itself.
TEST_F(Render, ABraceSwallowsFourCharactersWhateverTheyAre)
{
    auto d = dokument();
    zeile(*d, QStringLiteral("a{xyz}b"));
    zeile(*d, QStringLiteral("Ende{"));
    EXPECT_EQ(zeichne(*d, 1).runTexts(), QStringList({QStringLiteral("a}b"), QStringLiteral("Ende")}));
}

// A value put into a line through markupOf prints as it stands: its braces are its own characters, never markup,
// and count as what they print for an aligned line.
TEST_F(Render, AValueWrittenByMarkupOfPrintsAsItStands)
{
    // The values cover a brace in the middle, several in a row, one at the very end and real
    // markup, which would turn the text bold if it got through unescaped.
    const struct
    {
        const char *value;
    } values[] = {{"Kl{am}mer"}, {"a{b}c{font}d"}, {"{ b}fett?"}, {"{{"}, {"Ende{"}, {"{"}};
    for (const auto &entry : values) {
        const QString value = QString::fromUtf8(entry.value);
        SCOPED_TRACE(entry.value);
        auto d = dokument();
        d->AddTextzeile(QStringLiteral("{ i}Name:{/i} ") + spooler::markupOf(value) + QStringLiteral(" Nr. 9004"), 0,
                        QString(), 10, false, false, false, true, 10, -1, 1);
        d->AddTextzeile(spooler::markupOf(value), 0, QString(), 10, false, false, false, true, 10, -1, 3);
        // This line follows the value so that a style left open by it would show here, as open
        // markup holds on to later lines.
        d->AddTextzeile(QStringLiteral("danach"), 0, QString(), 10, false, false, false, true, 10, -1, 1);
        const RecordingTarget drawn = zeichne(*d, 1);
        EXPECT_EQ(drawn.runTexts().join(QString()),
                  QStringLiteral("Name: ") + value + QStringLiteral(" Nr. 9004") + value + QStringLiteral("danach"));
        // Only the label may be italic. The blank after it lies behind the closing sign and
        // belongs to the next run, so the comparison with "Name:" is exact.
        for (const auto &run : drawn.runs()) {
            EXPECT_FALSE(run.Style.Bold) << run.Text.toStdString();
            EXPECT_EQ(run.Style.Italic, run.Text == QLatin1String("Name:")) << run.Text.toStdString();
        }
        // Right-aligned, the value ends at its position as a text of its length does.
        const auto runs = drawn.runs();
        // The first run lower than the first line is the start of the second, right-aligned line.
        // For "{{" it has to begin at 5670 - 2 * 115 = 5440, although the escaped text is longer
        // than two characters.
        const auto aligned =
            std::find_if(runs.begin(), runs.end(), [&runs](const auto &run) { return run.Y > runs.front().Y; });
        ASSERT_NE(aligned, runs.end());
        EXPECT_DOUBLE_EQ(aligned->X, 5670 - value.size() * 115.0);
    }
}

// A page with a header of its own prints that in place of the document's, while the document's
// footer still appears on it, numbered for that page.
TEST_F(Render, HeaderAndFooterChoice)
{
    auto d = dokument();
    kopfzeile(*d, QStringLiteral("Dokumentkopf"));
    d->Footer()->Add(prnTextzeile, QStringLiteral("Fuß [PAGE]"), QString(), 8, false, false, false, true, 1.5f, 28.0f,
                     1, -1, -1, -1, -1, false);
    zeile(*d, QStringLiteral("Seite eins"));
    d->Seiten()->Add();
    zeile(*d, QStringLiteral("Seite zwei"));
    // Adding a line to the page's header is enough to make it the page's own; page 1 keeps the
    // document's header.
    auto zwei = d->Seiten()->Item(2);
    zwei->Header()->Add(prnTextzeile, QStringLiteral("eigener Kopf"), QString(), 10, false, false, false, true, -1, -1,
                        1, -1, -1, -1, -1, false);

    const RecordingTarget eins = zeichne(*d, 1);
    EXPECT_EQ(eins.runTexts(),
              QStringList({QStringLiteral("Dokumentkopf"), QStringLiteral("Seite eins"), QStringLiteral("Fuß 001")}));
    // The body follows the header; the footer stands where its PosY puts it.
    EXPECT_DOUBLE_EQ(eins.runs()[1].Y, 567 + 214);
    EXPECT_DOUBLE_EQ(eins.runs()[2].Y, 28.0 * 567);
    const RecordingTarget andere = zeichne(*d, 2);
    EXPECT_EQ(andere.runTexts(),
              QStringList({QStringLiteral("eigener Kopf"), QStringLiteral("Seite zwei"), QStringLiteral("Fuß 002")}));
}

// Without a height the footer is drawn like further body lines: after two lines of 214 it stands
// at 567 + 428 = 995, and without a horizontal position it starts at the left margin.
TEST_F(Render, AFooterWithoutPositionFollowsTheBodyDirectly)
{
    auto d = dokument();
    d->Footer()->Add(prnTextzeile, QStringLiteral("Fuß"), QString(), 10, false, false, false, true, -1, -1, 1, -1, -1,
                     -1, -1, false);
    zeile(*d, QStringLiteral("eins"));
    zeile(*d, QStringLiteral("zwei"));
    const auto runs = zeichne(*d, 1).runs();
    ASSERT_EQ(runs.size(), 3);
    EXPECT_DOUBLE_EQ(runs[2].Y, 567 + 2 * 214);
    EXPECT_DOUBLE_EQ(runs[2].X, 850.5);
}

TEST_F(Render, RulesSingleDoubleAndAtTheDrawingPosition)
{
    auto d = dokument();
    zeile(*d, QStringLiteral("Summe"));
    // Unset heights: the line below the text just drawn.
    d->AddGrafik(1, -1, 20, -1, false, 0);
    d->AddGrafik(10, 12, 14, 12, true, 0);
    zeile(*d, QStringLiteral("danach"));
    const RecordingTarget target = zeichne(*d, 1);
    ASSERT_EQ(target.lines().size(), 3);
    const RecordingTarget::Line &einfach = target.lines()[0];
    EXPECT_DOUBLE_EQ(einfach.X1, 567);
    EXPECT_DOUBLE_EQ(einfach.X2, 20 * 567);
    EXPECT_DOUBLE_EQ(einfach.Y1, 567 + 214);
    EXPECT_DOUBLE_EQ(einfach.Y2, 567 + 214);
    EXPECT_DOUBLE_EQ(target.lines()[1].Y1, 12 * 567.0);
    EXPECT_DOUBLE_EQ(target.lines()[2].Y1, 12 * 567.0 + 50);
    EXPECT_DOUBLE_EQ(target.lines()[2].X2, 14 * 567.0);
    // A rule neither moves the writing position nor the fill level: the next line follows the text.
    EXPECT_DOUBLE_EQ(target.runs()[1].Y, 567 + 214);
}

// The empty header line draws no character, so the rule with unset heights stays right below the
// caption at 567 + 170 = 737. The empty line still takes its 214 twips, which puts the body at 951
// and leaves a gap under the rule.
TEST_F(Render, HeaderRuleBetweenCaptionAndBody)
{
    auto d = dokument();
    d->Header()->Add(prnTextzeile, QStringLiteral("Konto"), QString(), 8, true, false, false, true, -1, -1, 1, -1, -1,
                     -1, -1, false);
    d->Header()->Add(prnTextzeile, QString(), QString(), 10, false, false, false, true, -1, -1, 1, -1, -1, -1, -1,
                     false);
    d->Header()->Add(prnGrafik, QString(), QString(), 10, false, false, false, true, -1, -1, 1, 2, -1, 19, -1, false);
    zeile(*d, QStringLiteral("Buchung"));
    const RecordingTarget target = zeichne(*d, 1);
    ASSERT_EQ(target.lines().size(), 1);
    EXPECT_DOUBLE_EQ(target.lines()[0].Y1, 567 + 170);
    EXPECT_DOUBLE_EQ(target.runs()[1].Y, 567 + 170 + 214);
}

} // namespace
