/*
 * Fills a RunListGrid with collection runs. The constructor lays out the columns once;
 * setParentObj then binds a collection as their source and moves the cursor to its last run.
 * Columns listed in setSource get a cell rule or a field of another name, while the others have a
 * run property as their key and are not listed.
 */
#include "runs/collection/bapiLASTSCHRIFTGRID.h"

#include "lists/CollectionSource.h"
#include "platform/DataGrid.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGEItem.h"

namespace runs::collection {

bapiLASTSCHRIFTGRID::bapiLASTSCHRIFTGRID(QWidget *parent) : RunListGrid(QStringLiteral("bapiLASTSCHRIFTGRID"), parent)
{
    platform::DataGrid &grid = *Grid();
    // Widens a column to at least 113: a width of 100 becomes 113, while 150 stays. In the format,
    // nn stands for the minutes, because mm is already the month. The Date sort type orders by
    // time and not by the text, which begins with the day.
    const auto dateColumn = [&grid](const char *key, const char *caption) {
        platform::DataGridColumn &column = grid.AddColumn(QLatin1String(key), QString::fromUtf8(caption));
        column.setWidth(qMax(column.Width(), 113));
        column.setFormat(QStringLiteral("dd.mm.yyyy hh:nn"));
        column.setSortType(platform::DataGridSortType::Date);
    };
    dateColumn("DATUM_ZEIT", "Datum / Zeit");
    grid.AddColumn(clsBEITRAGSEINZUEGEItem::Prop::AUSGEFUEHRTUSER, QStringLiteral("Benutzer")).setWidth(67);
    grid.AddColumn(clsBEITRAGSEINZUEGEItem::Prop::NAMEVEREIN, QStringLiteral("Name des Vereins")).setWidth(120);
    using Run = clsBEITRAGSEINZUEGEItem;
    for (const auto &[property, caption, width] : {std::tuple{Run::Prop::KZVEREINSKONTO, "Vereinskonto", 90},
                                                   std::tuple{Run::Prop::KZKONTODATENABT, "Abteilungskonten", 115}}) {
        platform::DataGridColumn &box = grid.AddColumn(property, QLatin1String(caption));
        box.setWidth(width);
        box.setColumnType(platform::DataGridColumnType::CheckBox);
    }
    platform::DataGridColumn &kind =
        grid.AddColumn(clsBEITRAGSEINZUEGEItem::Prop::SELEKTIONSTYP, QStringLiteral("Selektionstyp"));
    kind.setWidth(92);
    kind.setSortType(platform::DataGridSortType::Numeric);
    dateColumn("DTAUS", "DTAUS erzeugt am");
    // Overrides the format set by dateColumn, so this column shows the day without a time.
    grid.Column(QStringLiteral("DTAUS"))->setFormat(QStringLiteral("dd.mm.yyyy"));
}

void bapiLASTSCHRIFTGRID::setParentObj(const std::shared_ptr<clsBEITRAGSEINZUEGE> &runs)
{
    m_runs = runs;
    followStoredRuns(runs, QStringLiteral("BEITRAGSEINZUEGE"));
    std::shared_ptr<lists::CollectionSource> source;
    if (runs) {
        source = std::make_shared<lists::CollectionSource>(runs);
        source->addField<clsBEITRAGSEINZUEGEItem>(QStringLiteral("Benutzer"), [](const clsBEITRAGSEINZUEGEItem &run) {
            return userShown(run.AUSGEFUEHRTUSER());
        });
    }
    platform::DataGrid &grid = *Grid();
    grid.setSource(source, {{QStringLiteral("DATUM_ZEIT"), clsBEITRAGSEINZUEGEItem::Prop::DATUM_ZEIT,
                             platform::DataGridCellRule::PositiveOnly},
                            {QStringLiteral("AUSGEFUEHRTUSER"), QStringLiteral("Benutzer")},
                            {QStringLiteral("DTAUS"), clsBEITRAGSEINZUEGEItem::Prop::DTAERSTELLT,
                             platform::DataGridCellRule::PositiveOnly}});
    // Positions start at 1, so CountAll() is the last run's. RowOfItem turns it into a grid row;
    // an empty list leaves the cursor alone.
    if (runs && runs->CountAll() > 0)
        grid.setRow(grid.RowOfItem(runs->CountAll()));
}

} // namespace runs::collection
