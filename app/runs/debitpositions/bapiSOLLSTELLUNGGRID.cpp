#include "runs/debitpositions/bapiSOLLSTELLUNGGRID.h"

#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "platform/DataGrid.h"
#include "tavoro/dues/clsSOLLSTELLUNGEN.h"

namespace runs::debitpositions {

namespace {

QString bapiSOLLSTELLUNGGRIDUser(const clsSOLLSTELLUNGENItem &run)
{
    const QString user = run.AUSGEFUEHRTUSER();
    return user.isEmpty() ? QStringLiteral("?") : user;
}

} // namespace

bapiSOLLSTELLUNGGRID::bapiSOLLSTELLUNGGRID(QWidget *parent) : QWidget(parent), m_grid(forms::newRowGrid(this))
{
    setObjectName(QStringLiteral("bapiSOLLSTELLUNGGRID"));
    platform::DataGridColumn &id = *m_grid->Column(QStringLiteral("ID"));
    id.setCaption(QStringLiteral("Nr."));
    id.setVisible(true);
    id.setSortType(platform::DataGridSortType::Numeric);
    const auto dateColumn = [this](const char *key, const char *caption) {
        platform::DataGridColumn &column = m_grid->AddColumn(QLatin1String(key), QString::fromUtf8(caption));
        column.setFormat(QStringLiteral("dd.mm.yyyy"));
        column.setSortType(platform::DataGridSortType::Date);
    };
    dateColumn("SOLLSTELLUNGDATUM", "Sollstellung per");
    m_grid->AddColumn(QStringLiteral("ERHEBUNGSJAHR"), QStringLiteral("Erhebungsjahr"));
    m_grid->AddColumn(QStringLiteral("AUSGEFUEHRTUSER"), QString::fromUtf8("Ausgeführt von"));
    dateColumn("DATUM_ZEIT", "Ausgeführt am");
    m_grid->Column(QStringLiteral("DATUM_ZEIT"))->setFormat(QStringLiteral("dd.mm.yyyy hh:nn"));
    for (const char *key : {"AUTOBS", "DRUCK"})
        m_grid->AddColumn(QLatin1String(key), QLatin1String(key))
            .setColumnType(platform::DataGridColumnType::CheckBox);
    m_grid->Column(QStringLiteral("AUTOBS"))->setCaption(QStringLiteral("Autom. BS"));
    m_grid->Column(QStringLiteral("DRUCK"))->setCaption(QStringLiteral("Druck"));
    m_grid->AddColumn(QStringLiteral("SELEKTIONSTYP"), QStringLiteral("Selektionstyp"))
        .setSortType(platform::DataGridSortType::Numeric);
    forms::column(this, {forms::wide(m_grid)});
    forms::onRowDoubleClick(*m_grid, [this] { Q_EMIT DblClick(CurrentColIndex()); });
}

void bapiSOLLSTELLUNGGRID::setParentObj(const std::shared_ptr<clsSOLLSTELLUNGEN> &runs)
{
    m_runs = runs;
    std::shared_ptr<lists::CollectionSource> source;
    if (runs) {
        source = std::make_shared<lists::CollectionSource>(runs);
        source->addField<clsSOLLSTELLUNGENItem>(QStringLiteral("Ausfuehrender"), &bapiSOLLSTELLUNGGRIDUser);
    }
    m_grid->setSource(source,
                      {{QStringLiteral("SOLLSTELLUNGDATUM"), QStringLiteral("SOLLSTELLUNGDATUM"),
                        platform::DataGridCellRule::PositiveOnly},
                       {QStringLiteral("AUSGEFUEHRTUSER"), QStringLiteral("Ausfuehrender")},
                       {QStringLiteral("DATUM_ZEIT"), QStringLiteral("DATUM_ZEIT"),
                        platform::DataGridCellRule::PositiveOnly}});
    if (m_grid->RowCount() > 0)
        m_grid->setRow(m_grid->RowCount());
}

int bapiSOLLSTELLUNGGRID::CurrentColIndex() const
{
    return forms::currentPosition(*m_grid);
}

} // namespace runs::debitpositions
