#include "controls/bapiADRGrid.h"

#include "lists/CollectionSource.h"
#include "platform/DataGrid.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QResizeEvent>

namespace {

const QString colIndex = QStringLiteral("ColIndex");
const QString colMitglNr = QStringLiteral("MITGL_NR");
const QString colName = QStringLiteral("NAME1");
const QString colVorname = QStringLiteral("VORNAME");
const QString colPlz = QStringLiteral("PLZ");
const QString colOrt = QStringLiteral("ORT");
const QString colStrasse = QStringLiteral("STRASSE");

} // namespace

bapiADRGrid::bapiADRGrid(QWidget *parent) : QWidget(parent), m_grid(new platform::DataGrid(this))
{
    setObjectName(QStringLiteral("bapiADRGrid"));
    m_grid->setObjectName(QStringLiteral("grdAdressen"));
    m_grid->AddColumn(colIndex, colIndex).setVisible(false);
    auto &number = m_grid->AddColumn(colMitglNr, QStringLiteral("Mitgl.-Nr."));
    number.setSortType(platform::DataGridSortType::Numeric);
    number.setAlignment(Qt::AlignRight);
    number.setWidth(80);
    m_grid->AddColumn(colName, QStringLiteral("Name")).setWidth(160);
    m_grid->AddColumn(colVorname, QStringLiteral("Vorname")).setWidth(120);
    m_grid->AddColumn(colPlz, QStringLiteral("PLZ")).setWidth(60);
    m_grid->AddColumn(colOrt, QStringLiteral("Ort")).setWidth(140);
    m_grid->AddColumn(colStrasse, QStringLiteral("Straße")).setWidth(180);
    m_grid->setAlternatingRowColors(true);

    connect(m_grid, &platform::DataGrid::DblClick, this, [this] { Q_EMIT DblClick(CurrentPosition()); });
}

bapiADRGrid::~bapiADRGrid() = default;

// The other columns show the address properties of their own keys. A list load reads only the list columns; the
// source takes the rows through Item, which completes the row with the address columns shown here.
void bapiADRGrid::setParentObj(const std::shared_ptr<clsADRESSEN> &value)
{
    m_adressen = value;
    // A contact has no member number: its cell stays empty rather than showing 0.
    m_grid->setSource(m_adressen ? std::make_shared<lists::CollectionSource>(m_adressen) : nullptr,
                      {{colMitglNr, QStringLiteral("MITGL_NR"), platform::DataGridCellRule::PositiveOnly}});
}

int bapiADRGrid::CurrentPosition() const
{
    return m_adressen ? m_grid->CurrentColIndex() : 0;
}

std::shared_ptr<clsADRESSENItem> bapiADRGrid::CurrentItem() const
{
    const int position = CurrentPosition();
    return position > 0 ? m_adressen->Item(position) : nullptr;
}

void bapiADRGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_grid->setGeometry(rect());
}
