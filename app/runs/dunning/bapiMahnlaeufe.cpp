#include "runs/dunning/bapiMahnlaeufe.h"

#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "platform/Amount.h"
#include "platform/DataGrid.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE.h"

namespace runs::dunning {

namespace {

using DunningRun = clsBEITRAGSEINZUEGEItem;

} // namespace

bapiMahnlaeufe::bapiMahnlaeufe(QWidget *parent) : QWidget(parent), m_grid(forms::newRowGrid(this))
{
    setObjectName(QStringLiteral("bapiMahnlaeufe"));
    platform::DataGridColumn &when = m_grid->AddColumn(QStringLiteral("DATUM_ZEIT"), QStringLiteral("Datum / Zeit"));
    when.setFormat(QStringLiteral("dd.mm.yyyy hh:nn"));
    when.setSortType(platform::DataGridSortType::Date);
    m_grid->AddColumn(QStringLiteral("AUSGEFUEHRTUSER"), QStringLiteral("Benutzer"));
    platform::DataGridColumn &until =
        m_grid->AddColumn(QStringLiteral("OPOSDATUM"), QStringLiteral("Max. Rechnungsdatum"));
    until.setFormat(QStringLiteral("dd.mm.yyyy"));
    until.setSortType(platform::DataGridSortType::Date);
    platform::DataGridColumn &amount =
        m_grid->AddColumn(QStringLiteral("MAHNBETRAG"), QStringLiteral("Min. Mahnbetrag"));
    amount.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amount.setSortType(platform::DataGridSortType::Numeric);
    forms::column(this, {forms::wide(m_grid)});
    forms::onRowDoubleClick(*m_grid, [this] { Q_EMIT DblClick(CurrentColIndex()); });
}

void bapiMahnlaeufe::setParentObj(const std::shared_ptr<clsBEITRAGSEINZUEGE> &runs)
{
    m_runs = runs;
    std::shared_ptr<lists::CollectionSource> source;
    if (runs) {
        source = std::make_shared<lists::CollectionSource>(runs);
        source->addField<DunningRun>(QStringLiteral("Benutzer"), [](const DunningRun &run) {
            return run.AUSGEFUEHRTUSER().isEmpty() ? QStringLiteral("?") : run.AUSGEFUEHRTUSER();
        });
        source->addField<DunningRun>(QStringLiteral("Mahnbetrag"), [](const DunningRun &run) {
            return QString(money::Amount::fromDouble(run.MAHNBETRAG()).format(QStringLiteral("0.00")) +
                           QString::fromUtf8(" €"));
        });
    }
    m_grid->setSource(source, {{QStringLiteral("DATUM_ZEIT"), QStringLiteral("DATUM_ZEIT"),
                                platform::DataGridCellRule::PositiveOnly},
                               {QStringLiteral("AUSGEFUEHRTUSER"), QStringLiteral("Benutzer")},
                               {QStringLiteral("MAHNBETRAG"), QStringLiteral("Mahnbetrag")}});
    if (m_grid->RowCount() > 0)
        m_grid->setRow(m_grid->RowCount());
}

int bapiMahnlaeufe::CurrentColIndex() const
{
    return forms::currentPosition(*m_grid);
}

} // namespace runs::dunning
