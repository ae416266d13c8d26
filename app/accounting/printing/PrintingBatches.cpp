#include "accounting/printing/PrintingBatches.h"

#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/DataGridRowValues.h"

namespace accounting::printing {

std::vector<BatchRow> closedBatches(const accreports::AccountingClub &club)
{
    std::vector<BatchRow> rows;
    auto year = club.FIBU.MyBuchungsjahr();
    auto batches = year ? year->Stapel(true, 2) : nullptr;
    for (qint32 i = 1; batches && i <= batches->CountAll(); ++i)
        if (auto batch = batches->Item(i))
            rows.push_back({i, batch->ID(), batch->NR(), batch->NAME(), batch->VON().date(), batch->BIS().date(),
                            batch->KZKONTOBLATT()});
    return rows;
}

void setUpBatchGrid(platform::DataGrid &grid, const std::vector<BatchRow> &rows, bool markPrinted)
{
    grid.setObjectName(QStringLiteral("GridEX"));
    if (grid.ColumnCount() == 0) {
        grid.setMultiSelect(true);
        grid.AddColumn(QStringLiteral("ColIndex"), QStringLiteral("Colindex")).setVisible(false);
        grid.AddColumn(clsFIBUSTAPELItem::Prop::ID, QStringLiteral("ID")).setVisible(false);
        grid.AddColumn(clsFIBUSTAPELItem::Prop::NR, QStringLiteral("Nummer"));
        grid.AddColumn(clsFIBUSTAPELItem::Prop::NAME, QStringLiteral("Name"));
        grid.AddColumn(clsFIBUSTAPELItem::Prop::VON, QStringLiteral("von"));
        grid.AddColumn(clsFIBUSTAPELItem::Prop::BIS, QStringLiteral("bis"));
        platform::DataGridStyle printed;
        printed.backColor = QColor(255, 128, 64);
        grid.AddFormatStyle(QStringLiteral("Gedruckt"), printed);
    }
    QObject::disconnect(&grid, &platform::DataGrid::UnboundReadData, nullptr, nullptr);
    QObject::disconnect(&grid, &platform::DataGrid::RowFormat, nullptr, nullptr);
    QObject::connect(&grid, &platform::DataGrid::UnboundReadData, &grid,
                     [rows](int row, platform::DataGridRowValues &values) {
                         if (row < 1 || row > int(rows.size()))
                             return;
                         const BatchRow &batch = rows[size_t(row - 1)];
                         values.setValue(QStringLiteral("ColIndex"), batch.colIndex);
                         values.setValue(QStringLiteral("ID"), batch.id);
                         values.setValue(QStringLiteral("NR"), batch.nr);
                         values.setValue(QStringLiteral("NAME"), batch.name);
                         values.setValue(QStringLiteral("VON"), batch.von);
                         values.setValue(QStringLiteral("BIS"), batch.bis);
                     });
    if (markPrinted)
        QObject::connect(&grid, &platform::DataGrid::RowFormat, &grid,
                         [rows](const platform::DataGridRowValues &values, QString &style) {
                             const int position = values.Value(QStringLiteral("ColIndex")).toInt();
                             if (position > 0 && position <= int(rows.size()) &&
                                 rows[size_t(position - 1)].sheetsPrinted)
                                 style = QStringLiteral("Gedruckt");
                         });
    grid.setItemCount(0);
    grid.setItemCount(int(rows.size()));
    grid.Refetch();
}

QList<qint32> selectedBatchIds(const platform::DataGrid &grid, const std::vector<BatchRow> &rows)
{
    QList<qint32> ids;
    for (const platform::DataGridSelectedItem &item : grid.SelectedItems())
        if (item.RowType == platform::DataGridRowType::DataRow && item.ItemPosition >= 1 &&
            item.ItemPosition <= int(rows.size()))
            ids << rows[size_t(item.ItemPosition - 1)].id;
    return ids;
}

} // namespace accounting::printing
