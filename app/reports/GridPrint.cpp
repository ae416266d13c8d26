#include "GridPrint.h"

#include "GridPrintText.h"
#include "ReportFrame.h"

#include "platform/Clock.h"
#include "spooler/clsDokument.h"
#include "spooler/clsSeiten.h"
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
// Roughly the width of a character of the grid's screen font, to turn its column widths into characters.
constexpr double kGridPixelsPerCharacter = 7.0;

struct GridPrintPlacedColumn
{
    int source; // index in the table's columns
    int characters;
    float x;
};

QList<GridPrintPlacedColumn> placeGridColumns(const GridPrintSettings &settings, const GridPrintTable &table,
                                              double usableCm, float left)
{
    QList<GridPrintPlacedColumn> placed;
    int total = 0;
    for (int i = 0; i < table.Columns.size(); ++i) {
        if (!settings.printsColumn(table.Columns[i].Key))
            continue;
        const int characters = std::max(1, int(std::lround(table.Columns[i].Width / kGridPixelsPerCharacter)));
        placed.append({i, characters, 0});
        total += characters + 1;
    }
    const int room = int(usableCm / kGridRowPitchCm);
    if (settings.KZFITCOLUMNS && total > 0) {
        const double scale = double(room) / total;
        for (GridPrintPlacedColumn &column : placed)
            column.characters = std::max(1, int(std::floor((column.characters + 1) * scale)) - 1);
    }
    int at = 0;
    for (GridPrintPlacedColumn &column : placed) {
        column.x = float(left + at * kGridRowPitchCm);
        at += column.characters + 1;
    }
    // Without fitting, what does not fit on the page is left out.
    placed.erase(std::remove_if(placed.begin(), placed.end(),
                                [&](const GridPrintPlacedColumn &c) { return c.x + c.characters * kGridRowPitchCm > left + usableCm + 0.01; }),
                 placed.end());
    return placed;
}

// Left, centre and right text of one line at a height.
void gridPrintTextLine(clsDokument &d, const QString (&texts)[3], float y, float left, float right)
{
    const float xs[3] = {left, (left + right) / 2, right};
    const qint16 aligns[3] = {1, 2, 3};
    for (int i = 0; i < 3; ++i)
        d.AddTextzeile(texts[i], 0, QStringLiteral("Courier New"), 10, false, false, false, i == 2, xs[i],
                       i == 0 ? y : -1, aligns[i]);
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
    const bool landscape = settings.AUSRICHTUNG != 1;
    d.setSeitenformat(landscape ? prnDINA4Quer : prnDINA4Hoch);
    d.setRandLinks(float(settings.RAND_LINKS));
    d.setRandRechts(float(settings.RAND_RECHTS));
    d.setRandOben(float(settings.RAND_OBEN));
    d.setRandUnten(float(settings.RAND_UNTEN));
    const double pageWidth = landscape ? 29.7 : 21.0, pageHeight = landscape ? 21.0 : 29.7;
    const float left = float(settings.RAND_LINKS), right = float(pageWidth - settings.RAND_RECHTS);
    const QList<GridPrintPlacedColumn> columns = placeGridColumns(settings, table, right - left, left);

    // Header text and an empty line, the headings and their rule, the rows, an empty line and the footer text.
    const double headingCm = kGridRowHeightCm + 0.1;
    const double bodyCm = pageHeight - settings.RAND_OBEN - settings.RAND_UNTEN - 4 * kGridTextHeightCm;
    const int firstRows = std::max(1, int((bodyCm - headingCm) / kGridRowHeightCm));
    const int laterRows = settings.KZREPEATHEADER ? firstRows : std::max(1, int(bodyCm / kGridRowHeightCm));
    const int rowCount = int(table.Rows.size());
    const int pages = rowCount <= firstRows ? 1 : 1 + (rowCount - firstRows + laterRows - 1) / laterRows;
    const QDateTime now = platform::now();

    int row = 0;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            d.Seiten()->Add();
        const auto fill = [&](const QString &text, bool anyCase = false) {
            return fillGridPlaceholders(text, page, pages, now, anyCase);
        };
        const QString header[3] = {fill(settings.KOPF_LINKS, true), fill(settings.KOPF_MITTE),
                                   fill(settings.KOPF_RECHTS)};
        gridPrintTextLine(d, header, float(settings.RAND_OBEN), left, right);
        d.AddTextzeile(QString(), 0, QStringLiteral("Courier New"), 10, false, false, false, true, -1, -1, 1);
        if (page == 1 || settings.KZREPEATHEADER) {
            for (int c = 0; c < columns.size(); ++c)
                d.AddTextzeile(fixedField(table.Columns[columns[c].source].Caption, columns[c].characters), 0,
                               QStringLiteral("Courier New"), kGridRowSize, true, false, false, c + 1 == columns.size(),
                               columns[c].x, -1, 1);
            d.AddGrafik(left, -1, right, -1, false, 0);
        }
        const int rowsHere = page == 1 ? firstRows : laterRows;
        for (int n = 0; n < rowsHere && row < rowCount; ++n, ++row)
            for (int c = 0; c < columns.size(); ++c) {
                const QStringList &cells = table.Rows[row];
                const int source = columns[c].source;
                d.AddTextzeile(fixedField(source < cells.size() ? cells[source] : QString(), columns[c].characters), 0,
                               QStringLiteral("Courier New"), kGridRowSize, false, false, false,
                               c + 1 == columns.size(), columns[c].x, -1, 1);
            }
        const QString footer[3] = {fill(settings.FUSS_LINKS), fill(settings.FUSS_MITTE), fill(settings.FUSS_RECHTS)};
        gridPrintTextLine(d, footer, float(pageHeight - settings.RAND_UNTEN - kGridTextHeightCm), left, right);
    }
}

} // namespace reports
