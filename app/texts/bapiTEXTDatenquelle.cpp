#include "texts/bapiTEXTDatenquelle.h"

#include "forms/Layout.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/DataGridRowValues.h"
#include "platform/PlainText.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCEItem.h"
#include "tavoro/texts/clsTXDOKUMENTEItem.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace texts {

bapiTEXTDatenquelle::bapiTEXTDatenquelle(QWidget *parent)
    : QWidget(parent), m_contents(new QRadioButton(QStringLiteral("Dateninhalte"), this)),
      m_fieldNames(new QRadioButton(QStringLiteral("Feldnamen"), this)), m_grid(new platform::DataGrid(this))
{
    setObjectName(QStringLiteral("bapiTEXTDatenquelle"));
    m_contents->setObjectName(QStringLiteral("optDateninhalte"));
    m_fieldNames->setObjectName(QStringLiteral("optFeldnamen"));
    m_contents->setChecked(true);
    auto *view = forms::group(QStringLiteral("Felder im Dokument anzeigen als..."), {m_contents, m_fieldNames});
    view->setObjectName(QStringLiteral("fraAnzeige"));
    auto *source = new platform::PlainLabel(QStringLiteral("Datenquelle"), this);
    source->setObjectName(QStringLiteral("lblDatenquelle"));
    m_grid->setObjectName(QStringLiteral("GridEX"));
    m_grid->AddColumn(QStringLiteral("ColIndex"), QStringLiteral("ColIndex")).setVisible(false);
    m_grid->AddColumn(clsTXDOKUMENTE_DATASOURCEItem::Prop::ID, QStringLiteral("ID")).setVisible(false);
    m_grid->AddColumn(QStringLiteral("M_NR"), QStringLiteral("Nr.")).setWidth(50);
    m_grid->AddColumn(QStringLiteral("ADRESSE"), QStringLiteral("Name")).setWidth(150);
    m_grid->AddColumn(clsTXDOKUMENTE_DATASOURCEItem::Prop::ADR_INR, QStringLiteral("ADR_INR")).setVisible(false);
    m_grid->setAllowEdit(false);
    forms::column(this, {view, source, forms::wide(m_grid)});

    connect(m_grid, &platform::DataGrid::UnboundReadData, this, [this](int row, platform::DataGridRowValues &values) {
        const auto item = m_rows ? m_rows->Item(row) : nullptr;
        if (!item)
            return;
        values.setValue(QStringLiteral("ColIndex"), item->ColIndex());
        values.setValue(QStringLiteral("ID"), item->ID());
        values.setValue(QStringLiteral("M_NR"), item->MITGL_NR());
        values.setValue(QStringLiteral("ADRESSE"), QString(item->NAME1() + QStringLiteral(", ") + item->VORNAME()));
        values.setValue(QStringLiteral("ADR_INR"), item->ADR_INR());
    });
    connect(m_grid, &platform::DataGrid::RowColChange, this, [this](int lastRow) {
        if (!m_filling && lastRow != m_grid->Row() && CurrentColIndex() > 0)
            Q_EMIT Click(CurrentColIndex());
    });
    connect(m_fieldNames, &QRadioButton::clicked, this, [this] { Q_EMIT ChangeView(1); });
    connect(m_contents, &QRadioButton::clicked, this, [this] { Q_EMIT ChangeView(2); });
}

bapiTEXTDatenquelle::~bapiTEXTDatenquelle() = default;

void bapiTEXTDatenquelle::setParentObj(std::shared_ptr<clsTXDOKUMENTE_DATASOURCE> rows)
{
    m_rows = std::move(rows);
    if (m_rows)
        showView(m_rows->FieldView());
    {
        const QScopedValueRollback filling(m_filling, true);
        m_grid->setItemCount(m_rows ? m_rows->CountAll() : 0);
        m_grid->Refetch();
        const int own = rowOfOwnAddressee();
        if (own > 0)
            m_grid->setRow(own);
    }
    if (CurrentColIndex() > 0)
        Q_EMIT Click(CurrentColIndex());
}

void bapiTEXTDatenquelle::refresh()
{
    const int shown = CurrentColIndex();
    {
        const QScopedValueRollback filling(m_filling, true);
        m_grid->setItemCount(m_rows ? m_rows->CountAll() : 0);
        m_grid->Refetch();
    }
    if (CurrentColIndex() > 0 && CurrentColIndex() != shown)
        Q_EMIT Click(CurrentColIndex());
}

int bapiTEXTDatenquelle::rowOfOwnAddressee() const
{
    const auto *letter = m_rows ? qobject_cast<clsTXDOKUMENTEItem *>(m_rows->Parent()) : nullptr;
    if (!letter || m_rows->CountAll() == 0)
        return 0;
    const qint32 own = letter->ADR_INR();
    for (int row = 1; row <= m_grid->RowCount(); ++row)
        if (own != 0 && m_grid->CellValue(row, QStringLiteral("ADR_INR")).toInt() == own)
            return row;
    return 0;
}

int bapiTEXTDatenquelle::CurrentColIndex() const
{
    const int colIndex = m_grid->Row() > 0 ? m_grid->CurrentColIndex() : 0;
    return m_rows && m_rows->Item(colIndex) ? colIndex : 0;
}

void bapiTEXTDatenquelle::setCurrentColIndex(int colIndex)
{
    for (int row = 1; row <= m_grid->RowCount(); ++row) {
        if (m_grid->CellValue(row, QStringLiteral("ColIndex")).toInt() == colIndex) {
            m_grid->setRow(row);
            return;
        }
    }
}

void bapiTEXTDatenquelle::showView(qint16 fieldView)
{
    (fieldView == 1 ? m_fieldNames : m_contents)->setChecked(true);
}

} // namespace texts
