// What the users wait for in the text editor: a two-page letter with an account statement merged for 1,000 members
// and printed into one PDF file (goal: under 10 s), and a 50-page letter opened into the editor (goal: under 300 ms).
//
//   build/bin/bench_texts        (runs offscreen; the files go to a temporary folder)
//   valgrind --tool=callgrind --toggle-collect='texts::printLettersToPdf*' build/bin/bench_texts
//       --benchmark_filter=Merge      (one line)

#include "BenchMain.h"
#include "platform/RichTextDocument.h"
#include "platform/RichTextPages.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "tavoro/texts/PackedList.h"
#include "texts/LetterPrint.h"
#include "texts/TextEditorWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCursor>

#include <benchmark/benchmark.h>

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
    for (auto _ : state) {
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
    for (auto _ : state) {
        richtext::Document letter;
        writeLetter(letter, 30);
        printed = texts::printLettersToPdf(letter, members.all, dictionary, pdf);
    }
    if (!printed)
        state.SkipWithError("Die PDF-Datei wurde nicht geschrieben.");
    state.counters["MB"] = double(QFileInfo(pdf).size()) / (1024 * 1024);
}
BENCHMARK(MergeAndPrint1000LettersWithStatements)->Unit(benchmark::kMillisecond)->Iterations(1);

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
    for (auto _ : state) {
        richtext::Document letter;
        letter.load(path);
        texts::TextEditorWindow window(letter, dictionary, nullptr);
        window.resize(1000, 800);
        window.show();
        QApplication::processEvents();
    }
    richtext::Document letter;
    letter.load(path);
    state.counters["Seiten"] = richtext::Pages(letter).count();
}
BENCHMARK(Open50PageLetter)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
