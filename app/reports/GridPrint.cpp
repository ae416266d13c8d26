#include "GridPrint.h"

#include "GridPrintText.h"
#include "ReportFrame.h"

#include "platform/Clock.h"
#include "spooler/clsDokument.h"
#include "spooler/clsSeiten.h"
#include "spooler/clsTextzeile.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/texts/clsLISTEN_FELDER.h"
#include "tavoro/texts/clsLISTENItem.h"

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

// The grid printout writes 8-point lines for the rows and 10-point lines for the texts around them; the fixed
// pitch and line heights of the spooler let it count the lines of a page before it writes them.
constexpr int kGridRowSize = 8;
constexpr double kGridRowPitchCm = 83 / 567.0;
constexpr double kGridRowHeightCm = 170 / 567.0;
constexpr double kGridTextHeightCm = 214 / 567.0;

// The columns as printed: each as wide as its longest text, so that nothing is cut. What does not fit across the
// page goes to a landscape page; what does not fit there either wraps inside its column, at blanks where it can.
struct GridPrintPlacedColumn
{
    int source; // index in the table's columns
    int characters;
    float x;
};

int gridPrintRoom(double usableCm)
{
    return int(usableCm / kGridRowPitchCm);
}

int gridPrintTotal(const QList<GridPrintPlacedColumn> &columns)
{
    int total = 0;
    for (const GridPrintPlacedColumn &column : columns)
        total += column.characters + 1;
    return columns.isEmpty() ? 0 : total - 1;
}

int gridPrintLongestWord(const QString &text)
{
    int longest = 0;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        longest = std::max(longest, int(word.size()));
    return longest;
}

// A cell's text in lines of at most `width` characters: broken at blanks, a word longer than the width in pieces.
QStringList gridPrintWrapped(const QString &text, int width)
{
    QStringList lines;
    QString current;
    for (QString word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!current.isEmpty() && current.size() + 1 + word.size() <= width) {
            current += QLatin1Char(' ') + word;
            continue;
        }
        if (!current.isEmpty())
            lines << current;
        while (word.size() > width) {
            lines << word.left(width);
            word = word.mid(width);
        }
        current = word;
    }
    if (!current.isEmpty() || lines.isEmpty())
        lines << current;
    return lines;
}

// The printed columns with their widths for the room of a page; `natural` and `least` per printed column.
void gridPrintFit(QList<GridPrintPlacedColumn> &placed, const QList<int> &least, int room, bool fill)
{
    int total = gridPrintTotal(placed);
    if (total > room) {
        // Narrowed one character at a time: the widest column that can still wrap between words, then, when none
        // can, the widest column of all, whose words then break.
        for (bool wordsBreak : {false, true}) {
            while (total > room) {
                int widest = -1;
                for (int i = 0; i < placed.size(); ++i) {
                    const int floor = wordsBreak ? 1 : least[i];
                    if (placed[i].characters > floor &&
                        (widest < 0 || placed[i].characters > placed[widest].characters))
                        widest = i;
                }
                if (widest < 0)
                    break;
                --placed[widest].characters;
                --total;
            }
        }
    } else if (fill && total > 0) {
        const double scale = double(room + 1) / (total + 1);
        for (GridPrintPlacedColumn &column : placed)
            column.characters = std::max(column.characters, int(std::floor((column.characters + 1) * scale)) - 1);
    }
}

// Left, centre and right text of one line at a height.
void gridPrintTextLine(clsDokument &d, const QString (&texts)[3], float y, float left, float right)
{
    const float xs[3] = {left, (left + right) / 2, right};
    const qint16 aligns[3] = {1, 2, 3};
    for (int i = 0; i < 3; ++i)
        d.AddTextzeile(spooler::markupOf(texts[i]), 0, QStringLiteral("Courier New"), 10, false, false, false, i == 2,
                       xs[i], i == 0 ? y : -1, aligns[i]);
}

} // namespace

bool GridPrintSettings::printsColumn(const QString &key) const
{
    for (const Column &column : Felder)
        if (column.Feld.trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return column.KZSELEKTIERT;
    return true;
}

GridPrintSettings gridPrintSettingsOf(clsLISTENItem &layout)
{
    GridPrintSettings s;
    s.KEY = layout.KEY();
    s.KOPF_LINKS = layout.KOPF_LINKS();
    s.KOPF_MITTE = layout.KOPF_MITTE();
    s.KOPF_RECHTS = layout.KOPF_RECHTS();
    s.FUSS_LINKS = layout.FUSS_LINKS();
    s.FUSS_MITTE = layout.FUSS_MITTE();
    s.FUSS_RECHTS = layout.FUSS_RECHTS();
    s.RAND_LINKS = layout.RAND_LINKS();
    s.RAND_OBEN = layout.RAND_OBEN();
    s.RAND_RECHTS = layout.RAND_RECHTS();
    s.RAND_UNTEN = layout.RAND_UNTEN();
    s.AUSRICHTUNG = layout.AUSRICHTUNG();
    s.KZFITCOLUMNS = layout.KZFITCOLUMNS();
    s.KZTRANSLATECOLORS = layout.KZTRANSLATECOLORS();
    s.KZREPEATHEADER = layout.KZREPEATHEADER();
    s.KZPRINTSELECTED = layout.KZPRINTSELECTED();
    if (auto columns = layout.Felder())
        for (qint32 i = 1; i <= columns->CountAll(); ++i) {
            auto row = columns->Item(i);
            s.Felder.append({row->Feld(), row->KZSELEKTIERT()});
        }
    return s;
}

void writeGridPrintSettings(const GridPrintSettings &s, clsLISTENItem &layout)
{
    layout.setKOPF_LINKS(s.KOPF_LINKS);
    layout.setKOPF_MITTE(s.KOPF_MITTE);
    layout.setKOPF_RECHTS(s.KOPF_RECHTS);
    layout.setFUSS_LINKS(s.FUSS_LINKS);
    layout.setFUSS_MITTE(s.FUSS_MITTE);
    layout.setFUSS_RECHTS(s.FUSS_RECHTS);
    layout.setRAND_LINKS(s.RAND_LINKS);
    layout.setRAND_OBEN(s.RAND_OBEN);
    layout.setRAND_RECHTS(s.RAND_RECHTS);
    layout.setRAND_UNTEN(s.RAND_UNTEN);
    layout.setAUSRICHTUNG(s.AUSRICHTUNG);
    layout.setKZFITCOLUMNS(s.KZFITCOLUMNS);
    layout.setKZTRANSLATECOLORS(s.KZTRANSLATECOLORS);
    layout.setKZREPEATHEADER(s.KZREPEATHEADER);
    layout.setKZPRINTSELECTED(s.KZPRINTSELECTED);
    if (auto columns = layout.Felder())
        for (const GridPrintSettings::Column &column : s.Felder)
            if (auto row = columns->Item(column.Feld); row && row->KZSELEKTIERT() != column.KZSELEKTIERT)
                row->setKZSELEKTIERT(column.KZSELEKTIERT);
}

void printGrid(const ReportClub &club, const GridPrintSettings &settings, const GridPrintTable &table)
{
    MemberReport r(club, "GridDrucken", settings.KEY);
    if (!r.ok())
        return;
    clsDokument &d = *r.document();

    // The printed columns as wide as their longest text, the caption's included, and the least width at which
    // they still break between words.
    QList<GridPrintPlacedColumn> columns;
    QList<int> least;
    for (int i = 0; i < table.Columns.size(); ++i) {
        if (!settings.printsColumn(table.Columns[i].Key))
            continue;
        int natural = int(table.Columns[i].Caption.size());
        int word = gridPrintLongestWord(table.Columns[i].Caption);
        for (const QStringList &cells : table.Rows) {
            if (cells.size() == 1 && table.Columns.size() > 1)
                continue; // a group row spans the page
            const QString cell = i < cells.size() ? cells[i] : QString();
            natural = std::max(natural, int(cell.size()));
            word = std::max(word, gridPrintLongestWord(cell));
        }
        columns.append({i, std::max(1, natural), 0});
        least.append(std::max(1, word));
    }
    const auto usable = [&](bool landscape) {
        return (landscape ? 29.7 : 21.0) - settings.RAND_LINKS - settings.RAND_RECHTS;
    };
    // Columns that do not fit across a portrait page go to a landscape one rather than wrap.
    bool landscape = settings.AUSRICHTUNG != 1;
    if (!landscape && gridPrintTotal(columns) > gridPrintRoom(usable(false)))
        landscape = true;
    const int room = gridPrintRoom(usable(landscape));
    gridPrintFit(columns, least, room, settings.KZFITCOLUMNS);

    d.setSeitenformat(landscape ? prnDINA4Quer : prnDINA4Hoch);
    d.setRandLinks(float(settings.RAND_LINKS));
    d.setRandRechts(float(settings.RAND_RECHTS));
    d.setRandOben(float(settings.RAND_OBEN));
    d.setRandUnten(float(settings.RAND_UNTEN));
    const double pageWidth = landscape ? 29.7 : 21.0, pageHeight = landscape ? 21.0 : 29.7;
    const float left = float(settings.RAND_LINKS), right = float(pageWidth - settings.RAND_RECHTS);
    int at = 0;
    for (GridPrintPlacedColumn &column : columns) {
        column.x = float(left + at * kGridRowPitchCm);
        at += column.characters + 1;
    }

    // Every row as the lines it takes, each line a text per printed column.
    using GridPrintLines = QList<QStringList>;
    const auto linesOf = [&](const QStringList &cells) {
        GridPrintLines lines;
        if (cells.size() == 1 && table.Columns.size() > 1) {
            for (const QString &part : gridPrintWrapped(cells.first(), std::max(1, room)))
                lines << QStringList{part};
            return lines;
        }
        QList<QStringList> wrapped;
        qsizetype count = 1;
        for (const GridPrintPlacedColumn &column : columns) {
            wrapped << gridPrintWrapped(column.source < cells.size() ? cells[column.source] : QString(),
                                        column.characters);
            count = std::max(count, wrapped.last().size());
        }
        for (qsizetype n = 0; n < count; ++n) {
            QStringList line;
            for (const QStringList &parts : wrapped)
                line << (n < parts.size() ? parts[n] : QString());
            lines << line;
        }
        return lines;
    };
    QStringList captions;
    for (const GridPrintPlacedColumn &column : columns)
        captions << table.Columns[column.source].Caption;
    const GridPrintLines heading = linesOf(captions);
    QList<GridPrintLines> rows;
    for (const QStringList &cells : table.Rows)
        rows << linesOf(cells);

    // Header text and an empty line, the headings and their rule, the rows, an empty line and the footer text. A
    // row is never split across pages.
    const double bodyCm = pageHeight - settings.RAND_OBEN - settings.RAND_UNTEN - 4 * kGridTextHeightCm;
    const int headingLines = int(heading.size());
    const auto capacity = [&](int page) {
        const bool headed = page == 1 || settings.KZREPEATHEADER;
        const double cm = bodyCm - (headed ? headingLines * kGridRowHeightCm + 0.1 : 0);
        return std::max(1, int(cm / kGridRowHeightCm));
    };
    QList<int> firstRowOfPage{0};
    for (int row = 0, used = 0; row < rows.size(); ++row) {
        const int needed = int(rows[row].size());
        if (used > 0 && used + needed > capacity(int(firstRowOfPage.size()))) {
            firstRowOfPage << row;
            used = 0;
        }
        used += needed;
    }
    const int pages = int(firstRowOfPage.size());
    const QDateTime now = platform::now();

    // A page whose header or footer texts come out empty still says whose list it is, of when, and which page.
    QString clubName;
    if (auto clubSettings = club.Application.Einstellungen(); clubSettings && clubSettings->CountAll() > 0)
        clubName = clubSettings->Item(1)->Verein();
    const auto orDefault = [](const QString(&texts)[3], const QString(&defaults)[3], QString(&shown)[3]) {
        const bool empty = texts[0].trimmed().isEmpty() && texts[1].trimmed().isEmpty() && texts[2].trimmed().isEmpty();
        for (int i = 0; i < 3; ++i)
            shown[i] = empty ? defaults[i] : texts[i];
    };

    const auto writeLine = [&](const QStringList &line, bool bold) {
        if (line.size() == 1 && columns.size() > 1) {
            d.AddTextzeile(spooler::markupOf(line.first()), 0, QStringLiteral("Courier New"), kGridRowSize, bold, false,
                           false, true, left, -1, 1);
            return;
        }
        for (int c = 0; c < columns.size(); ++c)
            d.AddTextzeile(spooler::markupOf(fixedField(c < line.size() ? line[c] : QString(), columns[c].characters)),
                           0, QStringLiteral("Courier New"), kGridRowSize, bold, false, false, c + 1 == columns.size(),
                           columns[c].x, -1, 1);
    };
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            d.Seiten()->Add();
        const auto fill = [&](const QString &text, bool anyCase = false) {
            return fillGridPlaceholders(text, page, pages, now, anyCase);
        };
        QString header[3], footer[3];
        orDefault({fill(settings.KOPF_LINKS, true), fill(settings.KOPF_MITTE), fill(settings.KOPF_RECHTS)},
                  {clubName, QString(), fill(QStringLiteral("{HEUTE}"))}, header);
        orDefault({fill(settings.FUSS_LINKS), fill(settings.FUSS_MITTE), fill(settings.FUSS_RECHTS)},
                  {QString(), QString(), fill(QStringLiteral("{SEITEXY}"))}, footer);
        gridPrintTextLine(d, header, float(settings.RAND_OBEN), left, right);
        d.AddTextzeile(QString(), 0, QStringLiteral("Courier New"), 10, false, false, false, true, -1, -1, 1);
        if (page == 1 || settings.KZREPEATHEADER) {
            for (const QStringList &line : heading)
                writeLine(line, true);
            d.AddGrafik(left, -1, right, -1, false, 0);
        }
        const int last = page < pages ? firstRowOfPage[page] : int(rows.size());
        for (int row = firstRowOfPage[page - 1]; row < last; ++row)
            for (const QStringList &line : rows[row])
                writeLine(line, false);
        gridPrintTextLine(d, footer, float(pageHeight - settings.RAND_UNTEN - kGridTextHeightCm), left, right);
    }
}

} // namespace reports
