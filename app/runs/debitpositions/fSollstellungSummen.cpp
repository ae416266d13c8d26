/*
 * Turns the per-department sums of a run's lines into finished text rows and shows them in a grid.
 * The constructor builds the grid and its columns; setParentObj() then computes the rows and binds
 * them. The grid reads them through callbacks into m_rows, so the dialog holds the data shown.
 */
#include "runs/debitpositions/fSollstellungSummen.h"

#include "forms/Layout.h"
#include "platform/DataGrid.h"
#include "platform/RowSource.h"
#include "tavoro/dues/clsSOLLSTELLUNG_LOG.h"

#include <QPushButton>
#include <QTabWidget>

namespace runs::debitpositions {

namespace {} // namespace

fSollstellungSummen::fSollstellungSummen(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fSollstellungSummen"));
    setWindowTitle(QStringLiteral("Summen der Sollstellung"));
    resize(420, 300);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("C1Tab"));
    auto *page = new QWidget(tabs);
    page->setObjectName(QStringLiteral("bapiSOLL_SUMME_ABT"));
    m_grid = new platform::DataGrid(page);
    m_grid->setObjectName(QStringLiteral("GridEX"));
    m_grid->AddColumn(QStringLiteral("ABTEILUNG"), QStringLiteral("Abteilung")).setWidth(220);
    platform::DataGridColumn &amount = m_grid->AddColumn(QStringLiteral("Betrag"), QStringLiteral("Betrag"));
    amount.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The amounts arrive as text with a euro sign; compared as text, "900,00 €" would come after
    // "1.000,00 €".
    amount.setSortType(platform::DataGridSortType::Numeric);
    forms::column(page, {forms::wide(m_grid)});
    tabs->addTab(page, QStringLiteral("Nach Abteilung"));
    auto *close = new QPushButton(QString::fromUtf8("Schließen"), this);
    close->setObjectName(QStringLiteral("cmdSchliessen"));
    forms::column(this, {forms::wide(tabs), forms::row({forms::stretch, close})});
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void fSollstellungSummen::setParentObj(const std::shared_ptr<clsSOLLSTELLUNG_LOG> &lines)
{
    // The panel keeps the totals while it is shown.
    m_rows.clear();
    // A null pointer leaves m_rows empty, so the grid is bound to no rows.
    if (lines)
        for (const clsSOLLSTELLUNG_SUM_ABT &sum : lines->SummeAbteilungen())
            m_rows.push_back(std::make_shared<fSollstellungSummenRow>(fSollstellungSummenRow{
                sum.Abteilung, sum.BETRAG.format(QStringLiteral("##,###,##0.00")) + QString::fromUtf8(" €")}));
    // Grid rows count from 1: row 1 reads m_rows[0]. The callbacks hold a bare this, so the source
    // may be used only while the dialog lives.
    auto source = std::make_shared<platform::ObjectRowSource<fSollstellungSummenRow>>(
        [this] { return int(m_rows.size()); }, [this](int row) { return m_rows.at(size_t(row - 1)); });
    // The field names repeat the column names, as setSource() gets no mapping between them.
    source->addField(QStringLiteral("ABTEILUNG"), &fSollstellungSummenRow::ABTEILUNG);
    source->addField(QStringLiteral("Betrag"), &fSollstellungSummenRow::Betrag);
    m_grid->setSource(source, {});
}

} // namespace runs::debitpositions
