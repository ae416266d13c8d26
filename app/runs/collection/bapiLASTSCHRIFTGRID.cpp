#include "runs/collection/bapiLASTSCHRIFTGRID.h"

#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "platform/DataGrid.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE.h"

namespace runs::collection {

namespace {

// Runs saved without a login show who ran them as unknown.
QString bapiLASTSCHRIFTGRIDUser(const clsBEITRAGSEINZUEGEItem &run)
{
    const QString user = run.AUSGEFUEHRTUSER();
    return user.isEmpty() ? QStringLiteral("?") : user;
}

} // namespace

bapiLASTSCHRIFTGRID::bapiLASTSCHRIFTGRID(QWidget *parent) : QWidget(parent), m_grid(forms::newRowGrid(this))
{
    setObjectName(QStringLiteral("bapiLASTSCHRIFTGRID"));
    const auto dateColumn = [this](const char *key, const char *caption) {
        platform::DataGridColumn &column = m_grid->AddColumn(QLatin1String(key), QString::fromUtf8(caption));
        column.setWidth(113);
        column.setFormat(QStringLiteral("dd.mm.yyyy hh:nn"));
        column.setSortType(platform::DataGridSortType::Date);
    };
    dateColumn("DATUM_ZEIT", "Datum / Zeit");
    m_grid->AddColumn(QStringLiteral("AUSGEFUEHRTUSER"), QStringLiteral("Benutzer")).setWidth(67);
    m_grid->AddColumn(QStringLiteral("NAMEVEREIN"), QStringLiteral("Name des Vereins")).setWidth(100);
    for (const auto &[key, caption, width] : {std::tuple{"KZVEREINSKONTO", "Vereinskonto", 73},
                                              std::tuple{"KZKONTODATENABT", "Abteilungskonten", 90}}) {
        platform::DataGridColumn &box = m_grid->AddColumn(QLatin1String(key), QLatin1String(caption));
        box.setWidth(width);
        box.setColumnType(platform::DataGridColumnType::CheckBox);
    }
    platform::DataGridColumn &kind = m_grid->AddColumn(QStringLiteral("SELEKTIONSTYP"), QStringLiteral("Selektionstyp"));
    kind.setWidth(73);
    kind.setSortType(platform::DataGridSortType::Numeric);
    dateColumn("DTAUS", "DTAUS erzeugt am");
    m_grid->Column(QStringLiteral("DTAUS"))->setFormat(QStringLiteral("dd.mm.yyyy"));
    forms::column(this, {forms::wide(m_grid)});
    forms::onRowDoubleClick(*m_grid, [this] { Q_EMIT DblClick(CurrentColIndex()); });
}

void bapiLASTSCHRIFTGRID::setParentObj(const std::shared_ptr<clsBEITRAGSEINZUEGE> &runs)
{
    m_runs = runs;
    std::shared_ptr<lists::CollectionSource> source;
    if (runs) {
        source = std::make_shared<lists::CollectionSource>(runs);
        source->addField<clsBEITRAGSEINZUEGEItem>(QStringLiteral("Benutzer"), &bapiLASTSCHRIFTGRIDUser);
    }
    m_grid->setSource(source,
                      {{QStringLiteral("DATUM_ZEIT"), QStringLiteral("DATUM_ZEIT"),
                        platform::DataGridCellRule::PositiveOnly},
                       {QStringLiteral("AUSGEFUEHRTUSER"), QStringLiteral("Benutzer")},
                       {QStringLiteral("DTAUS"), QStringLiteral("DTAERSTELLT"), platform::DataGridCellRule::PositiveOnly}});
    if (runs && runs->CountAll() > 0)
        m_grid->setRow(m_grid->RowOfItem(runs->CountAll()));
}

int bapiLASTSCHRIFTGRID::CurrentColIndex() const
{
    return forms::currentPosition(*m_grid);
}

} // namespace runs::collection
