// The letter document: fields stay units while their text changes, a table in front of a field replaces the one
// put there before, and the editor's own file gives back every element it was saved with.

#include "platform/RichTextDocument.h"
#include "platform/RichTextIntake.h"
#include "platform/RichTextPages.h"

#include "LinkAtTheName.h"
#include "PlantedPipe.h"
#include "QtPrinters.h"
#include "TimeBounds.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>

#include <functional>

#include <gtest/gtest.h>

namespace {

using richtext::Band;
using richtext::Document;

// The document as a list of what it holds, formats included, for comparing two documents element by element.
std::string dump(const QTextDocument &document)
{
    QStringList out;
    const auto formatText = [](const QTextFormat &format) {
        QStringList props;
        const QMap<int, QVariant> all = format.properties();
        for (auto it = all.begin(); it != all.end(); ++it)
            if (it.key() != QTextFormat::ObjectIndex) // which object of the document, not what it holds
                props << QString::number(it.key()) + QLatin1Char('=') + it.value().toString() + QLatin1Char('/') +
                             QString::fromLatin1(it.value().typeName());
        return props.join(QLatin1Char(','));
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString line = QStringLiteral("block[%1]").arg(formatText(block.blockFormat()));
        if (QTextTable *table = qobject_cast<QTextTable *>(QTextCursor(block).currentTable())) {
            const QTextTableCell cell = table->cellAt(block.position());
            line += QStringLiteral(" cell %1,%2 of %3x%4 [%5]")
                        .arg(cell.row())
                        .arg(cell.column())
                        .arg(table->rows())
                        .arg(table->columns())
                        .arg(formatText(cell.format()));
        }
        out << line;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            out << QStringLiteral("  \"%1\" [%2]").arg(it.fragment().text(), formatText(it.fragment().charFormat()));
    }
    return out.join(QLatin1Char('\n')).toStdString();
}

// A letter with every element the stored file keeps.
void writeLetter(Document &letter)
{
    letter.page = {16837, 11906, 1000, 1100, 1200, 1300};
    QTextCursor cursor(&letter.body());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setTopMargin(6);
    cursor.setBlockFormat(centred);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontFamilies({QStringLiteral("DejaVu Serif")});
    bold.setFontPointSize(14);
    cursor.insertText(QStringLiteral("Einladung zur Mitgliederversammlung"), bold);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(QStringLiteral("Liebe(r) "));
    letter.insertField(cursor, QStringLiteral("VORNAME"), QStringLiteral("<<VORNAME>>"));
    cursor.insertText(QStringLiteral(" "));
    letter.insertField(cursor, QStringLiteral("NAME1"), QStringLiteral("<<NAME>>"));
    cursor.insertText(QStringLiteral(","));
    QTextTableFormat grid;
    grid.setBorder(1);
    QTextTable *table = cursor.insertTable(2, 2, grid);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Tag"));
    QTextCursor inCell = table->cellAt(1, 1).firstCursorPosition();
    letter.insertField(inCell, QStringLiteral("MITGLIEDSNR"), QStringLiteral("<<MITGLIEDSNR>>"));
    table->mergeCells(0, 0, 1, 2);
    cursor.setPosition(table->lastPosition() + 1);
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(QColor(0x20, 0x60, 0xA0));
    letter.body().addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("logo")), logo);
    QTextImageFormat image;
    image.setName(QStringLiteral("logo"));
    image.setWidth(80);
    cursor.insertImage(image);
    letter.addBand(Band::Header).setPlainText(QStringLiteral("TV Musterstadt 1890 e.V."));
    letter.addBand(Band::FirstHeader).setHtml(QStringLiteral("<b>Briefkopf</b>"));
    letter.addBand(Band::Footer).setPlainText(QStringLiteral("Vereinskonto"));
    letter.addBand(Band::FirstFooter).setPlainText(QStringLiteral("Erste Seite"));
    letter.setBandDistance(Band::Footer, 400);
}

void expectSameDocuments(const Document &saved, const Document &read)
{
    EXPECT_EQ(saved.page, read.page);
    EXPECT_EQ(dump(saved.body()), dump(read.body()));
    EXPECT_EQ(saved.fields(), read.fields());
    EXPECT_EQ(saved.presentBands(), read.presentBands());
    for (const Band which : {Band::Header, Band::FirstHeader, Band::Footer, Band::FirstFooter}) {
        ASSERT_EQ(!saved.band(which), !read.band(which));
        EXPECT_EQ(saved.bandDistance(which), read.bandDistance(which));
        if (saved.band(which)) {
            EXPECT_EQ(dump(*saved.band(which)), dump(*read.band(which)));
        }
    }
    const QImage logo =
        read.body().resource(QTextDocument::ImageResource, QUrl(QStringLiteral("logo"))).value<QImage>();
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.pixelColor(3, 2), QColor(0x20, 0x60, 0xA0));
}

TEST(RichTextDocument, TheStoredFileGivesBackEveryElement)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("brief.txd"));
    Document letter;
    writeLetter(letter);
    QString error;
    ASSERT_TRUE(letter.save(path, &error)) << error.toStdString();

    // The page record stands in front: 23, the margins, then height before width.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray record = file.read(Document::PageRecordSize);
    const auto at = [&](int offset) { return qFromLittleEndian<qint32>(record.constData() + offset); };
    EXPECT_EQ(at(0), 23);
    EXPECT_EQ(at(4), 1000);
    EXPECT_EQ(at(16), 1300);
    EXPECT_EQ(at(20), 11906);
    EXPECT_EQ(at(24), 16837);
    EXPECT_EQ(qFromLittleEndian<qint16>(record.constData() + 28), 0);
    file.close();

    Document read;
    ASSERT_TRUE(read.load(path, &error)) << error.toStdString();
    expectSameDocuments(letter, read);
    EXPECT_TRUE(read.page.landscape());

    // Read again without the page record, as a body written from byte 0.
    QFile bare(folder.filePath(QStringLiteral("ohne.txd")));
    ASSERT_TRUE(bare.open(QIODevice::WriteOnly));
    bare.write(letter.serialized());
    bare.close();
    Document again;
    ASSERT_TRUE(again.load(bare.fileName(), &error)) << error.toStdString();
    expectSameDocuments(letter, again);
}

TEST(RichTextDocument, AFileOfAnotherKindIsRefusedAndTheDocumentKept)
{
    QTemporaryDir folder;
    QFile other(folder.filePath(QStringLiteral("fremd.txd")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(QByteArray(30, '\0') + "KVTX" + QByteArray(7, '\x7f'));
    other.close();
    Document letter;
    letter.body().setPlainText(QStringLiteral("bleibt"));
    QString error;
    EXPECT_FALSE(letter.load(other.fileName(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(letter.body().toPlainText(), QStringLiteral("bleibt"));
}

TEST(RichTextDocument, AFieldKeepsItsDataWhileItsTextChanges)
{
    Document letter;
    QTextCursor cursor(&letter.body());
    cursor.insertText(QStringLiteral("An "));
    const qint32 name = letter.insertField(cursor, QStringLiteral("NAME1"), QStringLiteral("<<NAME>>"));
    cursor.insertText(QStringLiteral(" in "));
    const qint32 town = letter.insertField(cursor, QStringLiteral("ORT"), QStringLiteral("<<ORT>>"));

    ASSERT_TRUE(letter.setFieldText(name, QStringLiteral("Kunz-Berger")));
    ASSERT_TRUE(letter.setFieldText(town, QString()));
    EXPECT_TRUE(letter.setFieldText(town, QStringLiteral("Ulm")));
    EXPECT_EQ(letter.body().toPlainText(), QStringLiteral("An Kunz-Berger in Ulm"));
    const std::vector<richtext::Field> fields = letter.fields();
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].data, QStringLiteral("NAME1"));
    EXPECT_EQ(fields[0].text, QStringLiteral("Kunz-Berger"));
    EXPECT_EQ(fields[1].start, 18);
    EXPECT_EQ(letter.fieldAt(5)->id, name);
    EXPECT_FALSE(letter.fieldAt(15));
}

// The document remembers where each field started; whatever changed the text since, a field is found whole.
TEST(RichTextDocument, AFieldIsFoundWholeWhateverChangedTheTextBeforeIt)
{
    struct Case
    {
        const char *name;
        std::function<void(Document &, qint32 first)> change;
        const char *expected;
    };
    const auto typeAt = [](Document &letter, int position, const QString &text) {
        QTextCursor cursor(&letter.body());
        cursor.setPosition(position);
        cursor.insertText(text);
    };
    const Case cases[] = {
        {"typed in front", [&](Document &l, qint32) { typeAt(l, 0, QStringLiteral("Liebe ")); },
         "Liebe An <<A>> und Ulm."},
        {"typed less than a field's length in front", [&](Document &l, qint32) { typeAt(l, 1, QStringLiteral("x")); },
         "Axn <<A>> und Ulm."},
        {"deleted in front",
         [](Document &l, qint32) {
             QTextCursor cursor(&l.body());
             cursor.setPosition(0);
             cursor.setPosition(3, QTextCursor::KeepAnchor);
             cursor.removeSelectedText();
         },
         "<<A>> und Ulm."},
        {"the first field longer",
         [](Document &l, qint32 first) { l.setFieldText(first, QStringLiteral("Kunz-Berger")); },
         "An Kunz-Berger und Ulm."},
        {"the first field emptied", [](Document &l, qint32 first) { l.setFieldText(first, QString()); },
         "An \u200B und Ulm."},
        {"a table in front of the first field",
         [](Document &l, qint32 first) {
             l.putInFront(first, {{QStringLiteral("Text")}, {{QStringLiteral("Zeile")}}, {}, {}, QString(), QString()});
         },
         "An \n\nText\nZeile\n\n<<A>> und Ulm."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document letter;
        QTextCursor cursor(&letter.body());
        cursor.insertText(QStringLiteral("An "));
        const qint32 first = letter.insertField(cursor, QStringLiteral("A"), QStringLiteral("<<A>>"));
        cursor.insertText(QStringLiteral(" und "));
        const qint32 second = letter.insertField(cursor, QStringLiteral("B"), QStringLiteral("<<B>>"));
        cursor.insertText(QStringLiteral("."));
        (void)letter.fields(); // where the fields start now
        c.change(letter, first);
        ASSERT_TRUE(letter.setFieldText(second, QStringLiteral("Ulm")));
        QString text = letter.body().toPlainText();
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar(0xFDD0), QLatin1Char('\n'));
        text.replace(QChar(0xFDD1), QLatin1Char('\n'));
        EXPECT_EQ(text.toStdString(),
                  QString::fromUtf8(c.expected).replace(QStringLiteral("\\u200B"), QChar(0x200B)).toStdString());
        EXPECT_EQ(letter.field(second)->text, QStringLiteral("Ulm"));
    }
}

TEST(RichTextDocument, ATableInFrontOfAFieldIsReplacedNotPiledUp)
{
    Document letter;
    QTextCursor cursor(&letter.body());
    cursor.insertText(QStringLiteral("Ihr Konto: "));
    const qint32 statement = letter.insertField(cursor, QStringLiteral("Kontoauszug"), QStringLiteral("<<KONTO>>"));
    cursor.insertText(QStringLiteral(" Gruß"));
    const QString before = letter.body().toPlainText();

    richtext::TableInFront first{{QStringLiteral("Text"), QStringLiteral("Betrag")},
                                 {{QStringLiteral("Beitrag Meier"), QStringLiteral("60,00 €")}},
                                 {},
                                 {2},
                                 QStringLiteral("Offen: 60,00 €"),
                                 {}};
    ASSERT_TRUE(letter.putInFront(statement, first));
    richtext::TableInFront second = first;
    second.rows = {{QStringLiteral("Beitrag Kunz"), QStringLiteral("40,00 €")}};
    second.after = QStringLiteral("Offen: 40,00 €");
    ASSERT_TRUE(letter.putInFront(statement, second));

    const QString merged = letter.body().toPlainText();
    EXPECT_FALSE(merged.contains(QStringLiteral("Meier")));
    EXPECT_EQ(merged.count(QStringLiteral("Beitrag Kunz")), 1);
    EXPECT_EQ(merged.count(QStringLiteral("Offen:")), 1);
    EXPECT_LT(merged.indexOf(QStringLiteral("Kunz")), merged.indexOf(QStringLiteral("<<KONTO>>")));

    letter.removeField(statement);
    EXPECT_EQ(letter.body().toPlainText(), QStringLiteral("Ihr Konto:  Gruß"));
    EXPECT_NE(before, letter.body().toPlainText());
}

TEST(RichTextDocument, ACopiedRangeBringsFieldsOfItsOwn)
{
    Document letter;
    QTextCursor cursor(&letter.body());
    cursor.insertText(QStringLiteral("["));
    letter.insertField(cursor, QStringLiteral("NAME1"), QStringLiteral("Name"));
    cursor.insertText(QStringLiteral("]"));
    ASSERT_TRUE(letter.copyRange(0, 6, 6));
    EXPECT_EQ(letter.body().toPlainText(), QStringLiteral("[Name][Name]"));
    const std::vector<richtext::Field> fields = letter.fields();
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_NE(fields[0].id, fields[1].id);
    EXPECT_EQ(fields[1].data, QStringLiteral("NAME1"));
    EXPECT_EQ(fields[1].start, 7);
}

// Qt's layout of a frame or table whose border, padding or spacing lies far below nothing did not end (a letter a
// fuzzer made). Such a length, which a pasted text may bring and the editor never sets, opens as none.
TEST(RichTextDocument, AFrameOrTableWithLengthsBelowNothingOpensWithoutThem)
{
    const struct
    {
        const char *name;
        QTextFormat::Property property;
        bool table;
    } cases[] = {
        {"a frame's border", QTextFormat::FrameBorder, false},
        {"a frame's padding", QTextFormat::FramePadding, false},
        {"a frame's top margin", QTextFormat::FrameTopMargin, false},
        {"a table's cell spacing", QTextFormat::TableCellSpacing, true},
        {"a table's cell padding", QTextFormat::TableCellPadding, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Document letter;
        QTextCursor cursor(&letter.body());
        QTextFrame *frame = c.table ? cursor.insertTable(2, 2) : cursor.insertFrame(QTextFrameFormat());
        QTextFrameFormat format = frame->frameFormat();
        format.setProperty(c.property, -131056.0);
        frame->setFrameFormat(format);
        cursor.insertText(QStringLiteral("innen"));

        Document opened;
        ASSERT_TRUE(opened.deserialize(letter.serialized()));
        const auto *read = opened.body().rootFrame()->childFrames().value(0);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->frameFormat().doubleProperty(c.property), 0.0);
        EXPECT_TRUE(opened.body().toPlainText().contains(QStringLiteral("innen")));
    }
}

// A text names its pictures and style sheets by address; the letter opens none of them, whatever is done with it:
// laid out, painted, laid out for its pages, written as PDF and as OpenDocument. A named pipe at the address would
// hold the program for ever; it is released after a short wait, so that the test ends and tells. A picture the letter
// does not hold shows a stand-in of its own, which is never stored or copied as the letter's.
TEST(RichTextDocument, NoResourceIsFetchedFromOutside)
{
    QTemporaryDir folder;
    const QString pipePath = folder.filePath(QStringLiteral("rohr"));
    const testfiles::PlantedPipe pipe(pipePath, std::chrono::milliseconds(100));
    ASSERT_TRUE(pipe.made());
    Document letter;
    letter.body().setHtml(QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head><body><p>Text"
                                         "<img src=\"%1\"><img src=\"file://%1\"><img src=\"%1\" width=\"50\">"
                                         "<img src=\"http://example.org/x.png\"></p></body></html>")
                              .arg(pipePath));
    QTextCursor(&letter.addBand(Band::Header)).insertHtml(QStringLiteral("<img src=\"%1\">").arg(pipePath));
    EXPECT_GT(letter.body().size().height(), 0);
    QImage canvas(400, 300, QImage::Format_RGB32);
    {
        QPainter painter(&canvas);
        letter.body().drawContents(&painter);
    }
    EXPECT_TRUE(richtext::writePdf(letter, folder.filePath(QStringLiteral("brief.pdf"))));
    EXPECT_TRUE(richtext::exportTo(letter, folder.filePath(QStringLiteral("brief.odt"))));
    EXPECT_FALSE(pipe.heldTheProgram());

    EXPECT_TRUE(richtext::ownPicture(letter.body(), pipePath).isNull());
    // Stored, the names stay without a picture: the letter opened again lays them out with the stand-in.
    Document read;
    ASSERT_TRUE(read.deserialize(letter.serialized()));
    EXPECT_TRUE(richtext::ownPicture(read.body(), pipePath).isNull());
    EXPECT_GT(read.body().size().height(), 0);
    EXPECT_FALSE(pipe.heldTheProgram());
}

// A background picture named by a style sheet or an attribute of an HTML text inserted into a letter is one the letter
// does not hold: Qt's reader filled the background with the stand-in, tiled over the text as a grey hatch. Read as
// the letter reads such a text, what lies under the text is white, as it would be without the picture.
TEST(RichTextDocument, ABackgroundPictureOfAnInsertedTextDrawsNothing)
{
    const QString html = QStringLiteral(
        "<html><head><style>p.b { background: url(http://example.org/a.png) }</style></head>"
        "<body background=\"http://example.org/b.png\"><p class=\"b\">&nbsp;</p>"
        "<p style=\"background-image: url(http://example.org/c.png)\">&nbsp;</p>"
        "<p><span style=\"background: url(http://example.org/d.png)\">&nbsp;&nbsp;&nbsp;&nbsp;</span></p>"
        "<table background=\"http://example.org/e.png\"><tr><td background=\"http://example.org/f.png\">&nbsp;"
        "</td></tr></table></body></html>");
    Document inserted;
    ASSERT_EQ(richtext::readHtml(inserted, html, richtext::limits::Depth), richtext::Excess::None);
    QTextDocument &body = inserted.body();
    body.setTextWidth(300);
    QImage canvas(300, int(body.size().height()) + 1, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        body.drawContents(&painter);
    }
    const auto pixelsOf = [&canvas](QRgb colour) {
        int count = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                count += canvas.pixel(x, y) == colour ? 1 : 0;
        return count;
    };
    // The stand-in's grey fill and frame (SealedDocument.cpp).
    EXPECT_EQ(pixelsOf(qRgb(224, 224, 224)), 0);
    EXPECT_EQ(pixelsOf(qRgb(128, 128, 128)), 0);
}

} // namespace

// Letter files come from other users of a shared club folder and from backups. Each file here once crashed the
// program on opening, loaded and crashed the next save or print, grew to gigabytes or froze the program: each is
// refused as quickly as a file of another kind, and the document that was open stays as it was.
TEST(RichTextDocument, ALetterFileItsWriterCannotHaveWrittenIsRefused)
{
    const QDir crashes(QStringLiteral(KALVERA_FUZZ_DIR "/letter/crashes"));
    const QStringList files = crashes.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        Document letter;
        letter.body().setPlainText(QStringLiteral("bleibt"));
        QString error;
        QElapsedTimer took;
        took.start();
        EXPECT_FALSE(letter.load(crashes.filePath(name), &error)) << name.toStdString();
        EXPECT_LT(took.elapsed(), testtime::bound(2000)) << name.toStdString();
        // Damaged, or beyond what a letter can hold.
        EXPECT_TRUE(error.contains(QStringLiteral("ist kein Dokument der Textverarbeitung oder beschädigt")) ||
                    error.contains(QStringLiteral("wird nicht geöffnet, weil sie mehr enthält")))
            << error.toStdString();
        EXPECT_EQ(letter.body().toPlainText(), QStringLiteral("bleibt")) << name.toStdString();
    }
}

// The fuzz target's seeds are letters of the editor: each opens, and saved again opens as the same letter.
TEST(RichTextDocument, EveryLetterTheEditorWroteOpensAgain)
{
    const QDir seeds(QStringLiteral(KALVERA_FUZZ_DIR "/letter/corpus"));
    const QStringList files = seeds.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        Document letter;
        QString error;
        ASSERT_TRUE(letter.load(seeds.filePath(name), &error)) << error.toStdString();
        Document again;
        ASSERT_TRUE(again.deserialize(letter.serialized())) << name.toStdString();
        EXPECT_EQ(dump(letter.body()), dump(again.body())) << name.toStdString();
        EXPECT_EQ(letter.serialized(), again.serialized()) << name.toStdString();
    }
}

// The letter's own save writes as the club's letters are written: a link put at the name is replaced, and the file it
// points to keeps its content and mode.
TEST(RichTextDocument, ALinkAtTheNameItWritesIsReplacedAndWhatItPointsToStaysAsItWas)
{
    Document letter;
    writeLetter(letter);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("brief.txd"));
    testfiles::expectEveryLinkReplaced({
        {"a letter saved", [&] { return path; },
         [&] {
             QString error;
             EXPECT_TRUE(letter.save(path, &error)) << error.toStdString();
         },
         [&](const QString &saved) {
             Document read;
             QString error;
             ASSERT_TRUE(read.load(saved, &error)) << error.toStdString();
             expectSameDocuments(letter, read);
         }},
    });
}
