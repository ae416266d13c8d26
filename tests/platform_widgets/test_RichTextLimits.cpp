// The limits of a letter: the largest letter of each kind the limits take is stored and opens again as it was; one
// piece more is neither stored (the file keeps what it held) nor opened (the letter open stays), and the user is
// told which limit it passed. What a limit weighs (content in tables counts more the deeper it stands, a word no
// line may break by its square, the pictures of a letter by their pixels together) decides what is refused.

#include "platform/RichTextDocument.h"
#include "platform/RichTextLimits.h"

#include "PngHead.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

#include <functional>

#include <gtest/gtest.h>

namespace {

using richtext::Document;
using richtext::Excess;

// A letter of `pieces` pieces of one kind.
using Make = std::function<void(Document &letter, int pieces)>;

std::unique_ptr<Document> made(const Make &make, int pieces)
{
    auto letter = std::make_unique<Document>();
    make(*letter, pieces);
    return letter;
}

// The letter as its file holds it, once read: what a letter read from that file writes again.
QByteArray stored(const Document &letter)
{
    Document read;
    return read.deserialize(letter.serialized()) ? read.serialized() : QByteArray();
}

bool within(const Make &make, int pieces)
{
    return richtext::excessOf(richtext::extentOf(*made(make, pieces))) == Excess::None;
}

// The most pieces the limits take (doubling, then halving the step).
int mostPieces(const Make &make)
{
    int low = 0;
    int high = 1;
    while (within(make, high)) {
        low = high;
        high *= 2;
    }
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (within(make, middle) ? low : high) = middle;
    }
    return low;
}

// Tables within each other, each in the first cell of the one before, every other level a frame.
void nested(Document &letter, int levels)
{
    QTextCursor cursor(&letter.body());
    for (int level = 0; level < levels; ++level) {
        if (level % 2 == 0)
            cursor = cursor.insertTable(1, 2)->cellAt(0, 0).firstCursorPosition();
        else
            cursor.insertFrame(QTextFrameFormat());
    }
    cursor.insertText(QStringLiteral("innen"));
}

void frames(Document &letter, int count)
{
    QTextCursor cursor(&letter.body());
    cursor.beginEditBlock();
    for (int frame = 0; frame < count; ++frame) {
        cursor.setPosition(cursor.insertFrame(QTextFrameFormat())->lastPosition() + 1);
        cursor.insertText(QStringLiteral("Rahmen"));
    }
    cursor.endEditBlock();
}

// `words` words of a letter, in paragraphs of a hundred.
void words(Document &letter, int words)
{
    const QString hundred = QStringLiteral("Wort ").repeated(100);
    QString text = hundred.repeated(words / 100) + QStringLiteral("Wort ").repeated(words % 100);
    for (int at = 500; at < text.size(); at += 501)
        text.insert(at, QLatin1Char('\n'));
    QTextCursor(&letter.body()).insertText(text);
}

// A table of one row and `columns` columns.
void wide(Document &letter, int columns)
{
    QTextCursor(&letter.body()).insertTable(1, columns);
}

// A table of ten columns, in `depth` - 1 tables of one cell.
Make tableAtDepth(int depth)
{
    return [depth](Document &letter, int rows) {
        QTextCursor cursor(&letter.body());
        for (int level = 1; level < depth; ++level)
            cursor = cursor.insertTable(1, 1)->cellAt(0, 0).firstCursorPosition();
        if (rows > 0)
            cursor.insertTable(rows, 10);
    };
}

TEST(RichTextLimits, TheLargestLetterOfEachKindIsStoredAndOpensOnePieceMoreIsRefused)
{
    const struct
    {
        const char *name;
        Make make;
        Excess passed;
        int most; // the pieces the limits take, where the kind's own limit counts them; 0: the work decides
    } cases[] = {
        {"tables and frames within each other", nested, Excess::Depth, richtext::limits::Depth},
        {"frames", frames, Excess::Objects, int(richtext::limits::Objects)},
        {"columns of a table", wide, Excess::Columns, richtext::limits::Columns},
        {"words", words, Excess::Height, 0},
        {"rows of a table", tableAtDepth(1), Excess::Work, 0},
    };
    QTemporaryDir folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int most = c.most > 0 ? c.most : mostPieces(c.make);
        ASSERT_GT(most, 0);

        // At the limit: stored, and opened as it was stored.
        const auto largest = made(c.make, most);
        ASSERT_EQ(richtext::excessOf(richtext::extentOf(*largest)), Excess::None);
        EXPECT_EQ(largest->storeRefusal(), QString());
        const QString path = folder.filePath(QStringLiteral("brief.txd"));
        QString error;
        ASSERT_TRUE(largest->save(path, &error)) << error.toStdString();
        Document opened;
        ASSERT_TRUE(opened.load(path, &error)) << error.toStdString();
        EXPECT_EQ(opened.body().toPlainText(), largest->body().toPlainText());
        EXPECT_EQ(opened.serialized(), stored(*largest));

        // One piece more: not stored over the letter's file, and, as another program might have written it, not
        // opened over the letter that is open.
        const auto beyond = made(c.make, most + 1);
        const QString limit = richtext::excessText(c.passed);
        EXPECT_TRUE(beyond->storeRefusal().contains(limit)) << beyond->storeRefusal().toStdString();
        EXPECT_FALSE(beyond->save(path, &error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("Das Dokument wird nicht gespeichert"))) << error.toStdString();
        Document stillThere;
        ASSERT_TRUE(stillThere.load(path));
        EXPECT_EQ(stillThere.serialized(), stored(*largest));

        const QString foreign = folder.filePath(QStringLiteral("fremd.txd"));
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(beyond->pageRecord() + beyond->serialized());
        file.close();
        EXPECT_FALSE(opened.load(foreign, &error));
        EXPECT_EQ(error, QStringLiteral("Die Datei \"%1\" wird nicht geöffnet, weil sie mehr enthält, als ein Dokument "
                                        "der Textverarbeitung enthalten kann. %2 Die Datei bleibt unverändert.")
                             .arg(foreign, limit));
        EXPECT_EQ(opened.serialized(), stored(*largest));
    }
}

// Letters as clubs write them, which an earlier build stored, still open: tables one to three deep, an invoice's
// table of positions in the page's layout table, a long newsletter.
TEST(RichTextLimits, LettersAsClubsWriteThemOpen)
{
    // A table of `rows` × `columns` with a word in every cell at the cursor; the cursor moves into its first cell.
    const auto table = [](QTextCursor &cursor, int rows, int columns) {
        QTextTable *made = richtext::insertEditorTable(cursor, rows, columns);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                made->cellAt(r, c).firstCursorPosition().insertText(QStringLiteral("12,50 €"));
        cursor = made->cellAt(0, 0).firstCursorPosition();
    };
    const struct
    {
        const char *name;
        std::function<void(QTextCursor &)> write;
    } cases[] = {
        {"an address block beside the club's name, one deep", [&](QTextCursor &c) { table(c, 1, 2); }},
        {"a letterhead, the address in it, a table of 150 positions in that",
         [&](QTextCursor &c) {
             table(c, 2, 2);
             table(c, 1, 2);
             table(c, 150, 5);
         }},
        {"a table of 400 members with six columns",
         [&](QTextCursor &c) {
             c.insertText(QStringLiteral("Mitgliederliste\n"));
             table(c, 400, 6);
         }},
        {"a newsletter of 40 pages",
         [](QTextCursor &c) {
             const QString paragraph = QStringLiteral("Der Vorstand bedankt sich für die Treue im vergangenen Jahr. ");
             for (int p = 0; p < 40 * 9; ++p)
                 c.insertText(paragraph.repeated(6) + QLatin1Char('\n'));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Document letter;
        QTextCursor cursor(&letter.body());
        c.write(cursor);
        EXPECT_EQ(letter.storeRefusal(), QString());
        Document opened;
        EXPECT_TRUE(opened.deserialize(letter.serialized()));
        EXPECT_EQ(opened.body().toPlainText(), letter.body().toPlainText());
    }
}

// What stands in a table counts twice for every table or frame around it: the same table takes half the rows one
// level deeper, a quarter two levels deeper.
// What users are told: what stands in a table counts more the deeper it stands, so a table within tables takes
// fewer rows; how much more is the limits' own business.
TEST(RichTextLimits, ATableTakesFewerRowsTheDeeperItStands)
{
    const int top = mostPieces(tableAtDepth(1));
    int above = top;
    for (const int depth : {2, 3}) {
        SCOPED_TRACE(depth);
        const int rows = mostPieces(tableAtDepth(depth));
        EXPECT_GT(rows, 0);
        EXPECT_LT(rows, above);
        above = rows;
    }
    // Tables the editor once took sixteen deep, three by three at every level.
    Document deep;
    QTextCursor cursor(&deep.body());
    for (int level = 0; level < 16; ++level)
        cursor = cursor.insertTable(3, 3)->cellAt(1, 1).firstCursorPosition();
    EXPECT_EQ(richtext::excessOf(richtext::extentOf(deep)), Excess::Depth);
}

// Qt looks at the rest of a run of characters no line may break for every line it breaks there, so a letter of
// such a run is refused where the same letters in words are taken; Qt shapes and draws every run of one script
// apart, so letters of two scripts by turns are refused where the same letters of one script are taken; and a
// paragraph that would stand lower than Qt's layout reaches (where it would lay out for ever), set so by its margin
// or by its type, is refused.
TEST(RichTextLimits, AWordNoLineMayBreakAndAParagraphBeyondTheLayoutAreRefused)
{
    const struct
    {
        const char *name;
        std::function<void(QTextCursor &)> write;
        Excess expected;
    } cases[] = {
        {"20,000 letters in words", [](QTextCursor &c) { c.insertText(QStringLiteral("Wort ").repeated(4000)); },
         Excess::None},
        {"20,000 letters in one word", [](QTextCursor &c) { c.insertText(QString(20000, QLatin1Char('w'))); },
         Excess::Work},
        {"60,000 letters of Latin in words",
         [](QTextCursor &c) { c.insertText(QStringLiteral("abab ").repeated(12000)); }, Excess::None},
        {"60,000 letters of Latin and Hebrew by turns",
         [](QTextCursor &c) { c.insertText(QString::fromUtf8("a\u05D0b\u05D1 ").repeated(12000)); }, Excess::Work},
        {"a paragraph 9,000,000 units down",
         [](QTextCursor &c) {
             QTextBlockFormat far;
             far.setTopMargin(9000000);
             c.insertBlock(far);
             c.insertText(QStringLiteral("unten"));
         },
         Excess::Height},
        {"5,000 letters in words of the largest type",
         [](QTextCursor &c) {
             QTextCharFormat large;
             large.setFontPointSize(1600);
             c.insertText(QStringLiteral("Wort ").repeated(1000), large);
         },
         Excess::Height},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Document letter;
        QTextCursor cursor(&letter.body());
        c.write(cursor);
        EXPECT_EQ(richtext::excessOf(richtext::extentOf(letter)), c.expected);
        Document opened;
        EXPECT_EQ(opened.deserialize(letter.serialized()), c.expected == Excess::None);
    }
}

// A red picture.
QImage red(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(width, height, format);
    picture.fill(Qt::red);
    return picture;
}

// A letter showing the pictures, as its file holds it.
QByteArray letterWithPictures(const std::vector<QImage> &pictures)
{
    Document letter;
    QTextCursor cursor(&letter.body());
    for (size_t n = 0; n < pictures.size(); ++n) {
        const QString name = QStringLiteral("bild%1").arg(n);
        letter.body().addResource(QTextDocument::ImageResource, QUrl(name), pictures[n]);
        QTextImageFormat picture;
        picture.setName(name);
        cursor.insertImage(picture);
    }
    return letter.pageRecord() + letter.serialized();
}

// The file with its last picture's head made to say `width` x `height`.
QByteArray claimingLast(const QByteArray &file, quint32 width, quint32 height)
{
    const qsizetype last = file.lastIndexOf("IHDR");
    return file.left(last) + pnghead::claiming(file.mid(last), width, height);
}

// The pictures of a letter count together: a picture that takes the pictures of a letter beyond the limits is
// refused before it is made, however few pixels it has itself; a picture of 16 bits a colour weighs twice; and a
// file larger than a letter's file can be is not read whole.
TEST(RichTextLimits, ThePicturesOfALetterCountTogether)
{
    static_assert(richtext::limits::Pixels == 24000000, "the sizes below are chosen around this limit");
    const QString broken = QStringLiteral("ist kein Dokument der Textverarbeitung oder beschädigt");
    const QString pixels = richtext::excessText(Excess::Pixels);
    const struct
    {
        const char *name;
        QByteArray file;
        QString told; // what the message says
    } cases[] = {
        {"one picture beyond them alone", claimingLast(letterWithPictures({red(1, 1)}), 6000, 4001), pixels},
        {"a picture of a million pixels, and one beyond what is left",
         claimingLast(letterWithPictures({red(1000, 1000), red(1, 1)}), 5000, 4601), pixels},
        {"a picture of a million pixels of 16 bits a colour, and one of what 8 bits would leave",
         claimingLast(letterWithPictures({red(1000, 1000, QImage::Format_RGBA64), red(1, 1)}), 5000, 4500), pixels},
        // Within the limits: the picture is made, and its pixels are missing.
        {"a picture of a million pixels, and one of what is left",
         claimingLast(letterWithPictures({red(1000, 1000), red(1, 1)}), 5000, 4500), broken},
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bilder.txd"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.file);
        out.close();
        Document opened;
        QString error;
        EXPECT_FALSE(opened.load(path, &error));
        EXPECT_TRUE(error.contains(c.told)) << error.toStdString();
    }

    // A letter holding a picture takes pictures of what is left of the limit beside it, and not a pixel more.
    Document letter;
    ASSERT_TRUE(letter.fromFileContent(letterWithPictures({red(100, 100)})));
    const qint64 room = richtext::limits::Pixels - 100 * 100;
    EXPECT_EQ(richtext::pictureExcess(letter, room), Excess::None);
    EXPECT_EQ(richtext::pictureExcess(letter, room + 1), Excess::Pixels);

    // A file one byte larger than a letter's file can be (sparse: it takes no room on the disk).
    QFile large(path);
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    large.write(letterWithPictures({red(1, 1)}));
    ASSERT_TRUE(large.resize(richtext::limits::FileMegabytes * 1024 * 1024 + 1));
    large.close();
    QString error;
    EXPECT_FALSE(letter.load(path, &error));
    EXPECT_TRUE(error.contains(richtext::excessText(Excess::Bytes))) << error.toStdString();
    EXPECT_EQ(richtext::extentOf(letter).pixels, 100 * 100);
}

} // namespace
