// What the users wait for in the text editor: a two-page letter with an account statement merged for 1,000 members
// and printed into one PDF file (goal: under 10 s), a 50-page letter opened into the editor (goal: under 300 ms),
// the worst letters the limits of a letter take, of text, tables and pictures, each opened into the editor and drawn
// as the template chooser previews it (goal: each under a second on one core, and a few hundred MB), and texts from
// outside inserted into a letter with "Einfügen" > "Text..." (goal: as a letter opens).
//
//   build/bin/bench_texts        (runs offscreen; the files go to a temporary folder)
//   taskset -c 6 build/bin/bench_texts --benchmark_filter=Worst --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true      (medians of five on one core)
//   valgrind --tool=callgrind --toggle-collect='texts::printLettersToPdf*' build/bin/bench_texts
//       --benchmark_filter=Merge      (one line)

#include "BenchMain.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/RichTextDocument.h"
#include "platform/RichTextLimits.h"
#include "platform/RichTextPages.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "tavoro/texts/PackedList.h"
#include "texts/LetterPrint.h"
#include "texts/TextEditorWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QTextTable>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

namespace {

const std::vector<texts::MergeEntry> dictionary = {
    {QStringLiteral("VORNAME"), QStringLiteral("<<Vorname>>"), QStringLiteral("VORNAME"), 0},
    {QStringLiteral("NAME"), QStringLiteral("<<Name>>"), QStringLiteral("NAME1"), 0},
    {QStringLiteral("MITGL_NR"), QStringLiteral("<<Mitgliedsnummer>>"), QStringLiteral("MITGL_NR"), 0},
    {QStringLiteral("KONTOAUSZUG"), QStringLiteral("<<KONTOAUSZUG>>"), QStringLiteral("KONTOAUSZUG"), 0},
};

const QString paragraph = QStringLiteral(
    "Der Vorstand bedankt sich für die Treue im vergangenen Jahr. Die Beiträge werden wie beschlossen Anfang "
    "des Jahres eingezogen; bitte prüfen Sie die Buchungen Ihres Kontos und melden Sie Abweichungen der "
    "Geschäftsstelle, die montags und donnerstags von 17 bis 19 Uhr geöffnet ist.");

// "Liebe(r) <<Vorname>> <<Name>> (Nr. <<Mitgliedsnummer>>)", the statement, and text for a second page.
void writeLetter(richtext::Document &letter, int paragraphs)
{
    QTextCursor cursor(&letter.body());
    cursor.insertText(QStringLiteral("Liebe(r) "));
    letter.insertField(cursor, QStringLiteral("VORNAME"), QStringLiteral("<<Vorname>>"));
    cursor.insertText(QStringLiteral(" "));
    letter.insertField(cursor, QStringLiteral("NAME"), QStringLiteral("<<Name>>"));
    cursor.insertText(QStringLiteral(" (Nr. "));
    letter.insertField(cursor, QStringLiteral("MITGL_NR"), QStringLiteral("<<Mitgliedsnummer>>"));
    cursor.insertText(QStringLiteral("),\nIhr Kontoauszug:\n"));
    letter.insertField(cursor, QStringLiteral("KONTOAUSZUG"), QStringLiteral("<<KONTOAUSZUG>>"));
    for (int p = 0; p < paragraphs; ++p)
        cursor.insertText(QLatin1Char('\n') + paragraph);
    cursor.insertText(QStringLiteral("\nMit freundlichen Grüßen\nder Vorstand"));
    letter.addBand(richtext::Band::Header).setPlainText(QStringLiteral("TV Musterstadt 1890 e.V."));
    letter.addBand(richtext::Band::Footer).setPlainText(QStringLiteral("Sportweg 1, 34117 Kassel"));
}

// 1,000 members with eight bookings in their statement each.
struct Members
{
    Members();
    clsTXDOKUMENTE_DATASOURCE rows;
    std::vector<clsTXDOKUMENTE_DATASOURCEItem *> all;
};

Members::Members()
{
    for (int m = 0; m < benchrun::scaled(1000); ++m) {
        const auto row = rows.Add(pattern::StatusNew);
        const QString number = QString::number(1000 + m);
        row->setVORNAME(QStringLiteral("Vorname%1").arg(m));
        row->setNAME1(QStringLiteral("Name%1").arg(m));
        row->setMITGL_NR(number);
        std::vector<QStringList> statement;
        for (int b = 0; b < 8; ++b)
            statement.push_back({number, row->NAME1(),
                                 QStringLiteral("%1.02.2026").arg(b + 10, 2, 10, QLatin1Char('0')),
                                 QStringLiteral("Beitrag Monat %1").arg(b + 1), QStringLiteral("12,50"),
                                 b % 2 ? QStringLiteral("12,50") : QStringLiteral("0")});
        row->setKontoauszug(textlib::packRows(statement));
        all.push_back(row.get());
    }
}

// The merge alone (argument 0), and with each member's letter laid out into pages as printing does (1).
void Merge1000LettersWithStatements(benchmark::State &state)
{
    const Members members;
    int pages = 0;
    for ([[maybe_unused]] auto _ : state) {
        richtext::Document letter;
        writeLetter(letter, 30);
        texts::DocumentMergeTarget target(letter);
        pages = 0;
        for (const clsTXDOKUMENTE_DATASOURCEItem *row : members.all) {
            texts::applyDatasource(*row, members.all, dictionary, 0, target);
            pages += state.range(0) ? richtext::Pages(letter).count() : 0;
        }
    }
    state.counters["Seiten"] = pages;
}
BENCHMARK(Merge1000LettersWithStatements)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void MergeAndPrint1000LettersWithStatements(benchmark::State &state)
{
    const Members members;
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("briefe.pdf"));
    bool printed = false;
    for ([[maybe_unused]] auto _ : state) {
        richtext::Document letter;
        writeLetter(letter, 30);
        printed = texts::printLettersToPdf(letter, members.all, dictionary, pdf);
    }
    if (!printed)
        state.SkipWithError("Die PDF-Datei wurde nicht geschrieben.");
    state.counters["MB"] = double(QFileInfo(pdf).size()) / (1024 * 1024);
}
BENCHMARK(MergeAndPrint1000LettersWithStatements)->Unit(benchmark::kMillisecond)->Iterations(1);

// The letter shown in the editor's window, as the user sees it first.
std::unique_ptr<texts::TextEditorWindow> shownEditor(richtext::Document &letter)
{
    auto window = std::make_unique<texts::TextEditorWindow>(letter, dictionary, nullptr);
    window->resize(1000, 800);
    window->show();
    QApplication::processEvents();
    return window;
}

// The stored file is read and the letter shown in the editor's window with its fields and tables.
void Open50PageLetter(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lang.txd"));
    {
        richtext::Document letter;
        writeLetter(letter, 0);
        QTextCursor cursor(&letter.body());
        cursor.movePosition(QTextCursor::End);
        QTextBlockFormat newPage;
        newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        for (int page = 1; page < 50; ++page) {
            cursor.insertBlock(newPage);
            cursor.insertText(paragraph);
            for (int p = 0; p < 8; ++p) {
                cursor.insertBlock(QTextBlockFormat());
                cursor.insertText(paragraph);
            }
            letter.insertField(cursor, QStringLiteral("NAME"), QStringLiteral("<<Name>>"));
            cursor.insertTable(4, 4);
            cursor.movePosition(QTextCursor::End);
        }
        letter.save(path);
    }
    for ([[maybe_unused]] auto _ : state) {
        richtext::Document letter;
        letter.load(path);
        shownEditor(letter);
    }
    richtext::Document letter;
    letter.load(path);
    state.counters["Seiten"] = richtext::Pages(letter).count();
}
BENCHMARK(Open50PageLetter)->Unit(benchmark::kMillisecond)->Iterations(5);

// The worst letters the limits take: each shape grown as far as the limits let it (the most chains, tables, rows,
// words or letters that keep the letter within them) and stored.
using Shape = void (*)(richtext::Document &letter, int pieces);

void wordInEveryCell(QTextTable &table)
{
    for (int r = 0; r < table.rows(); ++r)
        for (int c = 0; c < table.columns(); ++c)
            table.cellAt(r, c).firstCursorPosition().insertText(QStringLiteral("Wort"));
}

QTextCursor atEnd(richtext::Document &letter)
{
    QTextCursor cursor(&letter.body());
    cursor.movePosition(QTextCursor::End);
    return cursor;
}

// Chains of tables of `Size` × `Size` with a word in every cell, each in the middle cell of the one before, as deep
// as a letter takes them (the shape that took Qt exponential time by the depth).
template <int Size> void nestedChains(richtext::Document &letter, int chains)
{
    for (int chain = 0; chain < chains; ++chain) {
        QTextCursor at = atEnd(letter);
        for (int level = 0; level < richtext::limits::Depth; ++level) {
            QTextTable *table = richtext::insertEditorTable(at, Size, Size);
            wordInEveryCell(*table);
            at = table->cellAt(Size / 2, Size / 2).lastCursorPosition();
        }
    }
}

// Trees of tables of `Size` × `Size`: a word and a table in every cell, as deep as a letter takes them.
template <int Size> void tableTrees(richtext::Document &letter, int trees)
{
    const std::function<void(QTextCursor &, int)> grow = [&grow](QTextCursor &at, int level) {
        QTextTable *table = richtext::insertEditorTable(at, Size, Size);
        wordInEveryCell(*table);
        if (level == richtext::limits::Depth)
            return;
        for (int r = 0; r < Size; ++r) {
            for (int c = 0; c < Size; ++c) {
                QTextCursor cell = table->cellAt(r, c).lastCursorPosition();
                grow(cell, level + 1);
            }
        }
    };
    for (int tree = 0; tree < trees; ++tree) {
        QTextCursor at = atEnd(letter);
        grow(at, 1);
    }
}

// Tables of `Rows` × `Columns` with a word in every cell, one below the other.
template <int Rows, int Columns> void tables(richtext::Document &letter, int count)
{
    QTextCursor cursor(&letter.body());
    cursor.beginEditBlock();
    for (int table = 0; table < count; ++table) {
        cursor.movePosition(QTextCursor::End);
        wordInEveryCell(*richtext::insertEditorTable(cursor, Rows, Columns));
    }
    cursor.endEditBlock();
}

// One table of ten columns and `rows` rows with a word in every cell, standing in `Depth` - 1 tables of one cell.
template <int Depth> void oneTable(richtext::Document &letter, int rows)
{
    QTextCursor at = atEnd(letter);
    for (int level = 1; level < Depth; ++level)
        at = richtext::insertEditorTable(at, 1, 1)->cellAt(0, 0).firstCursorPosition();
    wordInEveryCell(*richtext::insertEditorTable(at, rows, 10));
}

// One table of a thousand columns (the most a table has) and `rows` rows with a word in every cell.
void wideTable(richtext::Document &letter, int rows)
{
    QTextCursor at = atEnd(letter);
    wordInEveryCell(*richtext::insertEditorTable(at, rows, 1000));
}

// Words of ordinary text in paragraphs of a hundred.
void words(richtext::Document &letter, int count)
{
    QString text;
    for (int word = 0; word < count; ++word)
        text += word % 100 == 99 ? QStringLiteral("Wort\n") : QStringLiteral("Wort ");
    atEnd(letter).insertText(text);
}

// Words of 72-point type.
void largeWords(richtext::Document &letter, int count)
{
    QTextCharFormat large;
    large.setFontPointSize(72);
    atEnd(letter).insertText(QStringLiteral("Wort ").repeated(count), large);
}

// One word no line may break, of `letters` letters.
void oneLongWord(richtext::Document &letter, int letters)
{
    atEnd(letter).insertText(QString(letters, QLatin1Char('w')));
}

// Words whose every letter has a format of its own (bold and plain by turns).
void letterByLetterFormats(richtext::Document &letter, int letters)
{
    QTextCursor cursor = atEnd(letter);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.beginEditBlock();
    for (int at = 0; at < letters; ++at)
        cursor.insertText(at % 5 == 4 ? QStringLiteral(" ") : QStringLiteral("w"), at % 2 ? bold : QTextCharFormat());
    cursor.endEditBlock();
}

// Letters of 1-point type, Latin and Hebrew by turns in words of four (each script a run of its own to lay out and
// draw), in one paragraph (`Paragraph` 0, all of it on the first page) or in paragraphs of that many letters.
template <int Paragraph> void tinyMixedScripts(richtext::Document &letter, int letters)
{
    QTextCharFormat tiny;
    tiny.setFontPointSize(1);
    QTextCursor cursor = atEnd(letter);
    cursor.setBlockCharFormat(tiny);
    const QString word = QString::fromUtf8("a\u05D0b\u05D1 ");
    const int each = Paragraph > 0 ? Paragraph : letters;
    QString text = word.repeated(each / word.size() + 1).left(each);
    for (int written = 0; written < letters; written += each)
        cursor.insertText((written > 0 ? QStringLiteral("\n") : QString()) + text.left(letters - written), tiny);
}

// Words of ordinary text in one paragraph, which runs over many pages.
void wordsInOneParagraph(richtext::Document &letter, int count)
{
    atEnd(letter).insertText(QStringLiteral("Wort ").repeated(count));
}

bool withinLimits(Shape shape, int pieces)
{
    richtext::Document letter;
    shape(letter, pieces);
    return richtext::excessOf(richtext::extentOf(letter)) == richtext::Excess::None;
}

// The most pieces of the shape the limits take: doubled while taken, then halved steps. Searched once per shape; its
// benchmarks (each of its arguments, a letter beside it) ask again.
int mostPieces(Shape shape)
{
    static std::map<Shape, int> found;
    if (const auto known = found.find(shape); known != found.end())
        return known->second;
    int most = 1;
    while (withinLimits(shape, most * 2))
        most *= 2;
    for (int step = most / 2; step > 0; step /= 2)
        if (withinLimits(shape, most + step))
            most += step;
    found.emplace(shape, most);
    return most;
}

// The worst letter of the shape, stored in `path`; the share of the limits' work it uses, in percent. In the smoke
// run a fiftieth of it.
double storeWorst(Shape shape, const QString &path, int &pieces)
{
    pieces = benchrun::smokeRun ? std::max(1, mostPieces(shape) / 50) : mostPieces(shape);
    richtext::Document letter;
    shape(letter, pieces);
    QString error;
    if (!letter.save(path, &error))
        benchrun::noteFailure(error);
    return 100.0 * double(richtext::extentOf(letter).work) / double(richtext::limits::Work);
}

// Shown in the editor's window and laid out whole at its page's width.
void showInEditor(richtext::Document &letter)
{
    const auto window = shownEditor(letter);
    // The rest of the text, which the editor lays out while the user reads its beginning.
    letter.body().documentLayout()->documentSize();
}

// Its first page drawn as the template chooser previews it: at 19 % of the screen's size (96 dots per inch), only
// what that page shows laid out.
void drawFirstPage(const richtext::Document &letter)
{
    const double dpi = 96 * 0.19;
    QImage picture(qRound(letter.page.width / 1440.0 * dpi), qRound(letter.page.height / 1440.0 * dpi),
                   QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    richtext::Pages(letter, 1).draw(painter, 0, dpi);
}

// The stored letter opened into the editor (argument 0: read, shown in the editor's window and laid out whole at its
// page's width), or previewed as the template chooser does (1: read, and its first page drawn at 19 % of the
// screen's size).
void openStored(benchmark::State &state, const QString &path)
{
    const bool preview = state.range(0) == 1;
    for ([[maybe_unused]] auto _ : state) {
        richtext::Document letter;
        QString error;
        if (!letter.load(path, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        if (preview)
            drawFirstPage(letter);
        else
            showInEditor(letter);
    }
}

void OpenWorstLetter(benchmark::State &state, Shape shape)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grenze.txd"));
    int pieces = 0;
    const double work = storeWorst(shape, path, pieces);
    openStored(state, path);
    state.counters["Stueck"] = pieces;
    state.counters["KB"] = double(QFileInfo(path).size()) / 1024;
    state.counters["Arbeit%"] = work;
}
BENCHMARK_CAPTURE(OpenWorstLetter, TablesNested3x3, &nestedChains<3>)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenWorstLetter, TablesNested6x6, &nestedChains<6>)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenWorstLetter, TablesNested1x1, &nestedChains<1>)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenWorstLetter, TableTrees2x2, &tableTrees<2>)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenWorstLetter, Tables10x10, &tables<10, 10>)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenWorstLetter, Tables1x1, &tables<1, 1>)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenWorstLetter, OneTable, &oneTable<1>)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenWorstLetter, OneTableDeepest, &oneTable<richtext::limits::Depth>)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenWorstLetter, WideTable, &wideTable)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenWorstLetter, Words, &words)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenWorstLetter, LargeWords, &largeWords)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenWorstLetter, OneLongWord, &oneLongWord)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenWorstLetter, WordsInOneParagraph, &wordsInOneParagraph)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenWorstLetter, TinyMixedScripts, &tinyMixedScripts<0>)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenWorstLetter, TinyMixedScriptsLines, &tinyMixedScripts<100>)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenWorstLetter, LetterByLetterFormats, &letterByLetterFormats)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond);

// Noise of `pixels` weighed pixels in the format (the slowest picture to decode), three wide for every two high.
QImage noise(qint64 pixels, QImage::Format format)
{
    const qint64 weight = richtext::pictureWeight(QSize(1, 1), format);
    const int height = std::max(1, int(std::sqrt(double(pixels) / double(weight) * 2 / 3)));
    const int width = std::max(1, int(pixels / weight / height));
    QImage picture(width, height, format);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y)
        random.fillRange(reinterpret_cast<quint32 *>(picture.scanLine(y)), picture.bytesPerLine() / 4);
    return picture;
}

// `count` pictures of noise that together weigh as many pixels as a letter takes (in the smoke run a fiftieth),
// each shown 600 units wide.
void addPictures(richtext::Document &letter, int count, QImage::Format format)
{
    const qint64 all = benchrun::smokeRun ? richtext::limits::Pixels / 50 : richtext::limits::Pixels;
    static std::map<std::pair<int, int>, QImage> made;
    QImage &picture = made[{count, int(format)}];
    if (picture.isNull())
        picture = noise(all / count, format);
    QTextCursor cursor = atEnd(letter);
    for (int n = 0; n < count; ++n) {
        // A picture of its own each, as the file stores it: the same pixels under another name are made again when
        // the letter is read.
        const QString name = QStringLiteral("foto%1").arg(n);
        letter.body().addResource(QTextDocument::ImageResource, QUrl(name), picture);
        QTextImageFormat shown;
        shown.setName(name);
        shown.setWidth(600);
        shown.setHeight(600.0 * picture.height() / picture.width());
        cursor.insertImage(shown);
    }
}

// The peak memory, in MB, of a program of its own (this one, started with --peak-of) that opens the letter into the
// editor or previews it: a process that made the letter keeps the memory it freed.
double peakOfOpening(const QString &path, bool preview)
{
    QProcess opening;
    opening.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--peak-of"), path, preview ? QStringLiteral("1") : QStringLiteral("0")});
    if (!opening.waitForFinished(120000) || opening.exitCode() != 0)
        benchrun::noteFailure(QStringLiteral("Der Brief wurde nicht geöffnet: ") +
                              QString::fromUtf8(opening.readAllStandardError()));
    return opening.readAllStandardOutput().trimmed().toDouble();
}

// --peak-of <path> <0|1>: the letter opened into the editor (0) or previewed (1) as above, the process's peak memory
// written out.
int printPeakOfOpening(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::tuneHeap();
    richtext::Document letter;
    QString error;
    if (!letter.load(QString::fromLocal8Bit(argv[2]), &error)) {
        std::fputs(qPrintable(error), stderr);
        return 1;
    }
    if (std::strcmp(argv[3], "1") == 0)
        drawFirstPage(letter);
    else
        showInEditor(letter);
    std::printf("%.1f\n", peakMemoryMB());
    return 0;
}

// The worst letters of pictures the limits take, opened and previewed as above, with the peak memory of a program
// that does only that (PeakMB, the program's own start included): one picture of noise weighing all the pixels a letter
// takes, 300 of them, one of 16 bits a colour (half the pixels, twice the bytes), and 300 pictures beside as many words
// as the work left takes.
void OpenWorstLetterOfPictures(benchmark::State &state, int count, QImage::Format format, bool withWords)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bilder.txd"));
    int pieces = 0;
    double work = 0;
    {
        richtext::Document letter;
        addPictures(letter, count, format);
        if (withWords) {
            // The most words, in paragraphs below the pictures, the work the pictures leave takes.
            const auto fits = [&](int many) {
                richtext::Document trial;
                addPictures(trial, count, format);
                atEnd(trial).insertBlock();
                words(trial, many);
                return richtext::excessOf(richtext::extentOf(trial)) == richtext::Excess::None;
            };
            pieces = 1;
            while (fits(pieces * 2))
                pieces *= 2;
            for (int step = pieces / 2; step > 0; step /= 2)
                if (fits(pieces + step))
                    pieces += step;
            atEnd(letter).insertBlock();
            words(letter, pieces);
        }
        work = 100.0 * double(richtext::extentOf(letter).work) / double(richtext::limits::Work);
        QString error;
        if (!letter.save(path, &error))
            benchrun::noteFailure(error);
    }
    openStored(state, path);
    state.counters["PeakMB"] = peakOfOpening(path, state.range(0) == 1);
    state.counters["MB"] = double(QFileInfo(path).size()) / (1024 * 1024);
    state.counters["Arbeit%"] = work;
    state.counters["Stueck"] = pieces;
}
BENCHMARK_CAPTURE(OpenWorstLetterOfPictures, OneOfNoise, 1, QImage::Format_ARGB32, false)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenWorstLetterOfPictures, ThreeHundredOfNoise, 300, QImage::Format_ARGB32, false)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenWorstLetterOfPictures, OneOf16BitNoise, 1, QImage::Format_RGBA64, false)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenWorstLetterOfPictures, ThreeHundredBesideWords, 300, QImage::Format_ARGB32, true)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond);

// HTML of tables `levels` deep, a word and a table in a cell of each (17 levels: 1.7 KB, which Qt's own reader made
// a letter that took 15 s to lay out).
QByteArray nestedTablesHtml(int levels)
{
    QByteArray html = "innen";
    for (int level = levels; level >= 1; --level)
        html =
            "<table border=\"1\"><tr><td>ebene" + QByteArray::number(level) + "</td><td>" + html + "</td></tr></table>";
    return html;
}

// The same as RTF, its tables within each other as RTF nests them.
QByteArray nestedTablesRtf(int levels)
{
    QByteArray inner = "innen";
    for (int level = levels; level >= 2; --level)
        inner = "\\pard\\intbl\\itap" + QByteArray::number(level) + " ebene" + QByteArray::number(level) +
                "\\nestcell \\pard\\intbl\\itap" + QByteArray::number(level) + " " + inner +
                "\\nestcell {\\*\\nesttableprops\\trowd\\cellx4000\\cellx8000 \\nestrow}";
    return "{\\rtf1\\ansi \\trowd\\cellx4000\\cellx8000 \\pard\\intbl ebene1\\cell \\pard\\intbl " + inner +
           "\\cell \\row \\pard danach\\par}";
}

// The most markup a text from outside may bring: as many elements as it may hold (with `styled`, as many as a style
// sheet is read with), in paragraphs of five within each other that stand as deep as elements are read, under as
// many rules of a style sheet as are read, each weighed for every element and every element above it.
QByteArray mostMarkup(bool styled)
{
    QByteArray rules;
    for (int rule = 0; rule < richtext::limits::StyleRules; ++rule)
        rules +=
            "* * * * span.k" + QByteArray::number(rule) + " { color: #" + QByteArray::number(100000 + rule) + " }\n";
    const int divisions = richtext::limits::MarkupDepth - 2 - 5; // html, body; p, span, b, i, u
    // Five elements a paragraph, standing 28 to 32 deep.
    const qint64 paragraphs = styled ? (richtext::limits::StyledDepths - 600) / (5 * 30)
                                     : (richtext::limits::MarkupElements - divisions - 3) / 5;
    return "<html><head><style>" + rules + "</style></head><body>" + QByteArray("<div>").repeated(divisions) +
           QByteArray("<p><span class=\"k1\"><b><i><u>Wort</u></i></b></span></p>")
               .repeated(int(benchrun::smokeRun ? paragraphs / 50 : paragraphs));
}

// "Einfügen" > "Text..." of a file from outside into a letter shown in the editor's window, until the editor has laid
// the letter out (goal: under a second, as every letter opens): HTML and RTF of tables 17 deep, HTML of
// 3,000 lists within each other without end tags (Qt's reader alone took 1.5 s) and of 10,000 tables within each
// other (47 s), and the most markup a text from outside may bring.
void InsertTextFromOutside(benchmark::State &state, const char *name, const QByteArray &content, bool refused = false,
                           Shape base = nullptr)
{
    if (QByteArray(name).endsWith(".rtf") && QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty()) {
        state.SkipWithError("pandoc fehlt");
        return;
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        benchrun::noteFailure(file.errorString());
    file.close();
    const auto previous = platform::setFileDialogHandler(
        [&](platform::FileDialogKind, const QString &, const QString &, const QString &) { return path; });
    QStringList messages;
    platform::setMessageBoxHandler([&](const QString &text, int, const QString &) {
        messages << text;
        return int(platform::vbOK);
    });
    // The letter it goes into: a short one, or the worst of a shape, as its file holds it.
    QByteArray stored;
    {
        richtext::Document letter;
        if (base)
            base(letter, benchrun::smokeRun ? std::max(1, mostPieces(base) / 50) : mostPieces(base));
        else
            writeLetter(letter, 0);
        stored = letter.serialized();
    }
    richtext::Extent extent;
    for ([[maybe_unused]] auto _ : state) {
        richtext::Document letter;
        letter.deserialize(stored);
        shownEditor(letter)->commands().run(QStringLiteral("InsertText"));
        letter.body().documentLayout()->documentSize();
        extent = richtext::extentOf(letter);
    }
    platform::setFileDialogHandler(previous);
    platform::setMessageBoxHandler(nullptr);
    // In the smoke run the letter beside which it is refused is a fiftieth of the largest.
    if (base && benchrun::smokeRun)
        refused = !messages.isEmpty();
    if (messages.isEmpty() == refused)
        state.SkipWithError(refused ? "Der Text wurde eingefügt." : qPrintable(messages.join(QLatin1Char('\n'))));
    state.counters["KB"] = double(content.size()) / 1024;
    state.counters["Tiefe"] = extent.depth;
    state.counters["Arbeit%"] = 100.0 * double(extent.work) / double(richtext::limits::Work);
}
BENCHMARK_CAPTURE(InsertTextFromOutside, TablesSeventeenDeep, "tief.htm", nestedTablesHtml(17))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(InsertTextFromOutside, TablesSeventeenDeepRtf, "tief.rtf", nestedTablesRtf(17))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(InsertTextFromOutside, ListsThreeThousandDeep, "listen.htm", QByteArray("<ul><li>").repeated(3000))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(InsertTextFromOutside, TablesTenThousandDeep, "tabellen.htm", nestedTablesHtml(10000), true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(InsertTextFromOutside, MostMarkup, "markup.htm", mostMarkup(false))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(InsertTextFromOutside, MostStyledMarkup, "stil.htm", mostMarkup(true))->Unit(benchmark::kMillisecond);
// Into the largest table a letter takes (331 rows of ten columns): the letter counted with the text, and refused.
BENCHMARK_CAPTURE(InsertTextFromOutside, TablesSeventeenDeepBesideTheLargestTable, "tief.htm", nestedTablesHtml(17),
                  true, &oneTable<1>)
    ->Unit(benchmark::kMillisecond);

// A file beyond the limits, as an earlier build let through: 1,999 tables of 10 × 10 with a word in every cell
// (14 MB). Refused; the time until the user is told.
void RefuseLetterBeyondTheLimits(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("gross.txd"));
    {
        richtext::Document letter;
        // The smoke run's file too lies beyond them: a hundred tables.
        tables<10, 10>(letter, std::max(100, benchrun::scaled(1999)));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(letter.pageRecord() + letter.serialized()) < 0)
            benchrun::noteFailure(file.errorString());
    }
    for ([[maybe_unused]] auto _ : state) {
        richtext::Document letter;
        QString error;
        if (letter.load(path, &error))
            state.SkipWithError("Die Datei wurde geöffnet.");
    }
    state.counters["MB"] = double(QFileInfo(path).size()) / (1024 * 1024);
}
BENCHMARK(RefuseLetterBeyondTheLimits)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--peak-of") == 0)
        return printPeakOfOpening(argc, argv);
    return runBenchmarks<QApplication>(argc, argv);
}
