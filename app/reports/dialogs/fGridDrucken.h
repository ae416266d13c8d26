#pragma once
// The print dialog of every data grid: it shows a copy of the grid's stored print layout (options, margins,
// orientation, header and footer texts, the columns to print), prints with it ("Drucken", which saves the layout
// first) or shows the preview without saving ("Druckvorschau"). The layout itself changes only by a save that
// went through.

#include "reports/GridPrint.h"
#include "reports/ReportFrame.h"

#include <memory>
#include <QDialog>

class basisCheckbox;
class basisTextbox;
class clsLISTENItem;
class QListWidget;
class QMenu;
class QRadioButton;

namespace platform {
class DataGrid;
}

namespace reports {

// Opens the print dialog of a grid on the layout stored under its key (a new one with the defaults when there is
// none) and shows it modally. The entry every list screen's print command calls.
void GridDrucken(const ReportClub &club, const QString &key, platform::DataGrid &grid);

// The grid as the printout reads it: its shown columns with a caption, in display order, and its rows (only the
// marked ones when asked), group rows with their text in the first column.
GridPrintTable gridPrintTableOf(const platform::DataGrid &grid, bool onlyMarked);

class fGridDrucken : public QDialog
{
public:
    fGridDrucken(const ReportClub &club, std::shared_ptr<clsLISTENItem> layout, platform::DataGrid &grid,
                 QWidget *parent = nullptr);

    // "Drucken": saves the layout, then prints with the dialog's values whatever the save's outcome; the dialog
    // closes when the save went through.
    void XX_Drucken();
    // "Druckvorschau": the preview with the dialog's values; nothing is written into the layout.
    void XX_Vorschau();

    // The dialog's values as a copy of the layout.
    GridPrintSettings settings() const;

private:
    void fill(const GridPrintSettings &settings);
    bool save(const GridPrintSettings &settings);
    void print(const GridPrintSettings &settings, bool preview);

    ReportClub m_club;
    std::shared_ptr<clsLISTENItem> m_layout;
    platform::DataGrid &m_grid;
    GridPrintSettings m_loaded;
    basisCheckbox *m_chkMarkierte, *m_chkFitColumns, *m_chkTranslateColors, *m_chkSpaltenueberschrift;
    QRadioButton *m_optHochformat, *m_optQuerformat;
    basisTextbox *m_txtRandLinks, *m_txtRandOben, *m_txtRandRechts, *m_txtRandUnten;
    basisTextbox *m_txtKopf[3], *m_txtFuss[3];
    QListWidget *m_lstSpalten;
    // The placeholders a right click into a header or footer field offers, appended to that field.
    QMenu *m_mnuPlatzhalter;
    basisTextbox *m_menuField = nullptr;
};

} // namespace reports
