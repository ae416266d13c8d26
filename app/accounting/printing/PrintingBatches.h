#pragma once
// The batches the print dialogs of the accounting list: the current fiscal year's closed batches in the order the
// year hands them out, each with what the lists show and whether its account sheets are printed.

#include "reports/accounting/AccountingReportKit.h"

#include <QDate>
#include <QString>
#include <vector>

namespace platform {
class DataGrid;
}

namespace accounting::printing {

struct BatchRow
{
    qint32 colIndex = 0;
    qint32 id = 0;
    qint32 nr = 0;
    QString name;
    QDate von, bis;
    bool sheetsPrinted = false;
};

std::vector<BatchRow> closedBatches(const accreports::AccountingClub &club);

// The grid's columns (ColIndex and ID hidden, "Nummer", "Name", "von", "bis"), filled from `rows`, several rows
// selectable; rows whose account sheets are printed (when `markPrinted`) in the style "Gedruckt".
void setUpBatchGrid(platform::DataGrid &grid, const std::vector<BatchRow> &rows, bool markPrinted);

// The IDs of the selected batches, in the order they are listed.
QList<qint32> selectedBatchIds(const platform::DataGrid &grid, const std::vector<BatchRow> &rows);

} // namespace accounting::printing
