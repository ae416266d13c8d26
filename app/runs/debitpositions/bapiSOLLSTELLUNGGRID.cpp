/*
 * Lists the stored runs in the grid that RunListGrid provides. The constructor adds the columns
 * once; setParentObj then puts a collection behind them, maps column keys to run properties and
 * makes the last row current. The keys used in both places must agree, or a column loses its
 * values.
 */
#include "runs/debitpositions/bapiSOLLSTELLUNGGRID.h"

#include "lists/CollectionSource.h"
#include "platform/DataGrid.h"
#include "tavoro/dues/clsSOLLSTELLUNGEN.h"
#include "tavoro/dues/clsSOLLSTELLUNGENItem.h"

namespace runs::debitpositions {

bapiSOLLSTELLUNGGRID::bapiSOLLSTELLUNGGRID(QWidget *parent)
    : RunListGrid(QStringLiteral("bapiSOLLSTELLUNGGRID"), parent)
{
    platform::DataGrid &grid = *Grid();
    // The base class must already have created this column under the key ID; here it is only given
    // a caption and shown.
    platform::DataGridColumn &id = *grid.Column(QStringLiteral("ID"));
    id.setCaption(QStringLiteral("Nr."));
    id.setVisible(true);
    // Sorted as numbers, run 10 comes after run 9; as text it would come before run 2.
    id.setSortType(platform::DataGridSortType::Numeric);
    const auto dateColumn = [&grid](const char *key, const char *caption) {
        platform::DataGridColumn &column = grid.AddColumn(QLatin1String(key), QString::fromUtf8(caption));
        column.setFormat(QStringLiteral("dd.mm.yyyy"));
        column.setSortType(platform::DataGridSortType::Date);
    };
    dateColumn("SOLLSTELLUNGDATUM", "Sollstellung per");
    grid.AddColumn(clsSOLLSTELLUNGENItem::Prop::ERHEBUNGSJAHR, QStringLiteral("Erhebungsjahr"));
    grid.AddColumn(clsSOLLSTELLUNGENItem::Prop::AUSGEFUEHRTUSER, QString::fromUtf8("Ausgeführt von"));
    dateColumn("DATUM_ZEIT", "Ausgeführt am");
    // Replaces the plain date format that dateColumn has just set. In this pattern nn stands for
    // minutes, since mm is the month: 05.03.2024 14:07.
    grid.Column(QStringLiteral("DATUM_ZEIT"))->setFormat(QStringLiteral("dd.mm.yyyy hh:nn"));
    for (const char *key : {"AUTOBS", "DRUCK"})
        grid.AddColumn(QLatin1String(key), QLatin1String(key)).setColumnType(platform::DataGridColumnType::CheckBox);
    grid.Column(QStringLiteral("AUTOBS"))->setCaption(QStringLiteral("Autom. BS"));
    grid.Column(QStringLiteral("DRUCK"))->setCaption(QStringLiteral("Druck"));
    grid.AddColumn(clsSOLLSTELLUNGENItem::Prop::SELEKTIONSTYP, QStringLiteral("Selektionstyp"))
        .setSortType(platform::DataGridSortType::Numeric);
}

void bapiSOLLSTELLUNGGRID::setParentObj(const std::shared_ptr<clsSOLLSTELLUNGEN> &runs)
{
    m_runs = runs;
    followStoredRuns(runs, QStringLiteral("SOLLSTELLUNGEN"));
    // Stays null without runs, and the grid is then given no source, which empties it.
    std::shared_ptr<lists::CollectionSource> source;
    if (runs) {
        source = std::make_shared<lists::CollectionSource>(runs);
        // A computed field: the column AUSGEFUEHRTUSER is mapped to it below, so the cell shows
        // what userShown returns and not the stored value.
        source->addField<clsSOLLSTELLUNGENItem>(QStringLiteral("Ausfuehrender"), [](const clsSOLLSTELLUNGENItem &run) {
            return userShown(run.AUSGEFUEHRTUSER());
        });
    }
    platform::DataGrid &grid = *Grid();
    grid.setSource(source, {{QStringLiteral("SOLLSTELLUNGDATUM"), clsSOLLSTELLUNGENItem::Prop::SollstellungDatum,
                             platform::DataGridCellRule::PositiveOnly},
                            {QStringLiteral("AUTOBS"), clsSOLLSTELLUNGENItem::Prop::KZAUTOBS},
                            {QStringLiteral("DRUCK"), clsSOLLSTELLUNGENItem::Prop::KZDRUCK},
                            {QStringLiteral("AUSGEFUEHRTUSER"), QStringLiteral("Ausfuehrender")},
                            {QStringLiteral("DATUM_ZEIT"), clsSOLLSTELLUNGENItem::Prop::DATUM_ZEIT,
                             platform::DataGridCellRule::PositiveOnly}});
    // Rows count from 1, so the row count is also the last row's number: with 7 runs, row 7
    // becomes current. An empty list has no row to select.
    if (grid.RowCount() > 0)
        grid.setRow(grid.RowCount());
}

} // namespace runs::debitpositions
