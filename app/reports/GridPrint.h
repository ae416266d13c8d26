#pragma once
// A grid printed with its stored layout: the layout's values as a copy that the print dialog edits
// (GridPrintSettings), the grid's columns and rows as text (GridPrintTable), and the printout itself, laid out in
// the spooler with the header and footer texts filled per page.

#include <QList>
#include <QString>
#include <QStringList>

class clsLISTENItem;

namespace reports {

struct ReportClub;

// A grid print layout's values, without the stored row: what the dialog shows and edits.
struct GridPrintSettings
{
    QString KEY;
    QString KOPF_LINKS, KOPF_MITTE, KOPF_RECHTS, FUSS_LINKS, FUSS_MITTE, FUSS_RECHTS;
    double RAND_LINKS = 2.0;
    qint32 RAND_OBEN = 2, RAND_RECHTS = 2, RAND_UNTEN = 2; // whole centimetres
    qint32 AUSRICHTUNG = 1;                                // 1 portrait, else landscape
    bool KZFITCOLUMNS = true, KZTRANSLATECOLORS = true, KZREPEATHEADER = true, KZPRINTSELECTED = false;
    // The grid's columns by key, and whether each is printed; a column not listed is printed.
    struct Column
    {
        QString Feld;
        bool KZSELEKTIERT = true;
    };
    QList<Column> Felder;

    bool printsColumn(const QString &key) const;
};

GridPrintSettings gridPrintSettingsOf(clsLISTENItem &layout);
// Writes the settings into the layout and its column rows (rows for new columns are added).
void writeGridPrintSettings(const GridPrintSettings &settings, clsLISTENItem &layout);

// The grid as shown: its shown columns in display order and the rows to print, as text.
struct GridPrintTable
{
    struct Column
    {
        QString Key;
        QString Caption;
        int Width = 0; // pixels on screen
    };
    QList<Column> Columns;
    QList<QStringList> Rows; // one text per column
};

// Builds the printout of the table in the spooler (after clearing it): the settings' margins and orientation,
// the columns the settings print, their widths fitted to the page when asked, the column headings on every page
// or on the first only, and the six texts with their placeholders filled per page. The caller previews or prints.
void printGrid(const ReportClub &club, const GridPrintSettings &settings, const GridPrintTable &table);

} // namespace reports
