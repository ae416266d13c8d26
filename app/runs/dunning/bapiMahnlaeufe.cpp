/*
 * Sets up the columns of the dunning run list and fills them from a run collection. Dates come
 * from the runs' own properties, while user and amount are turned into display text by fields
 * added to the source. setParentObj() may be called repeatedly, each call building a new source.
 */
#include "runs/dunning/bapiMahnlaeufe.h"

#include "lists/CollectionSource.h"
#include "platform/Amount.h"
#include "platform/DataGrid.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGEItem.h"

namespace runs::dunning {

namespace {

using DunningRun = clsBEITRAGSEINZUEGEItem;

} // namespace

bapiMahnlaeufe::bapiMahnlaeufe(QWidget *parent) : RunListGrid(QStringLiteral("bapiMahnlaeufe"), parent)
{
    platform::DataGrid &grid = *Grid();
    platform::DataGridColumn &when =
        grid.AddColumn(clsBEITRAGSEINZUEGEItem::Prop::DATUM_ZEIT, QStringLiteral("Datum / Zeit"));
    // Minutes are written "nn" in this format, because "mm" stands for the month.
    when.setFormat(QStringLiteral("dd.mm.yyyy hh:nn"));
    when.setSortType(platform::DataGridSortType::Date);
    grid.AddColumn(clsBEITRAGSEINZUEGEItem::Prop::AUSGEFUEHRTUSER, QStringLiteral("Benutzer"));
    platform::DataGridColumn &until =
        grid.AddColumn(clsBEITRAGSEINZUEGEItem::Prop::OPOSDATUM, QStringLiteral("Max. Rechnungsdatum"));
    until.setFormat(QStringLiteral("dd.mm.yyyy"));
    until.setSortType(platform::DataGridSortType::Date);
    platform::DataGridColumn &amount =
        grid.AddColumn(clsBEITRAGSEINZUEGEItem::Prop::MAHNBETRAG, QStringLiteral("Min. Mahnbetrag"));
    amount.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amount.setSortType(platform::DataGridSortType::Numeric);
}

void bapiMahnlaeufe::setParentObj(const std::shared_ptr<clsBEITRAGSEINZUEGE> &runs)
{
    m_runs = runs;
    followStoredRuns(runs, QStringLiteral("BEITRAGSEINZUEGE"));
    // Stays null when there are no runs, which empties the grid.
    std::shared_ptr<lists::CollectionSource> source;
    if (runs) {
        source = std::make_shared<lists::CollectionSource>(runs);
        source->addField<DunningRun>(QStringLiteral("Benutzer"),
                                     [](const DunningRun &run) { return userShown(run.AUSGEFUEHRTUSER()); });
        // The amount is a double in the run; it becomes an Amount first and then text with two
        // decimals, so 12.5 shows its cents as 50.
        source->addField<DunningRun>(QStringLiteral("Mahnbetrag"), [](const DunningRun &run) {
            return QString(money::Amount::fromDouble(run.MAHNBETRAG()).format(QStringLiteral("0.00")) +
                           QString::fromUtf8(" €"));
        });
    }
    platform::DataGrid &grid = *Grid();
    // Leads columns to the fields that fill them. OPOSDATUM has no entry, since no separate field
    // is made for it above.
    grid.setSource(source, {{QStringLiteral("DATUM_ZEIT"), clsBEITRAGSEINZUEGEItem::Prop::DATUM_ZEIT,
                             platform::DataGridCellRule::PositiveOnly},
                            {QStringLiteral("AUSGEFUEHRTUSER"), QStringLiteral("Benutzer")},
                            {QStringLiteral("MAHNBETRAG"), QStringLiteral("Mahnbetrag")}});
    // Rows count from 1, so with 12 runs row 12 becomes current; an empty list has no row to set.
    if (grid.RowCount() > 0)
        grid.setRow(grid.RowCount());
}

} // namespace runs::dunning
