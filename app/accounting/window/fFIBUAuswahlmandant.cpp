#include "fFIBUAuswahlmandant.h"

#include "fibu/root/clsFIBUMANDANTEN.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/PlainText.h"

#include <QLabel>
#include <QPushButton>

namespace accounting::window {

fFIBUAuswahlmandant::fFIBUAuswahlmandant(QWidget *parent) : QDialog(parent), m_grid(forms::newRowGrid(this))
{
    setObjectName(QStringLiteral("fFIBUAuswahlmandant"));
    setWindowTitle(QStringLiteral("Auswahl der Mandanten"));
    m_grid->AddColumn(clsFIBUMANDANTENItem::Prop::NR, QStringLiteral("Nr."))
        .setSortType(platform::DataGridSortType::Numeric);
    m_grid->AddColumn(clsFIBUMANDANTENItem::Prop::KURZNAME, QStringLiteral("Name")).setWidth(260);
    auto *label = new platform::PlainLabel(QStringLiteral("Bitte wählen Sie den zu öffnenden Mandanten aus:"), this);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    forms::column(this, {label, forms::wide(m_grid), forms::row({forms::stretch, ok})});
    resize(420, 360);
    connect(ok, &QPushButton::clicked, this, &fFIBUAuswahlmandant::cmdOK_Click);
    connect(m_grid, &platform::DataGrid::DblClick, this, &fFIBUAuswahlmandant::cmdOK_Click);
}

void fFIBUAuswahlmandant::setParentObj(const std::shared_ptr<clsFIBUMANDANTEN> &clients, qint32 currentNr)
{
    m_clients = clients;
    if (!clients) {
        m_grid->setSource(nullptr);
        return;
    }
    m_grid->setSource(std::make_shared<lists::CollectionSource>(clients));
    m_grid->Refetch();
    const qint32 position =
        currentNr > 0 ? clients->GetPosByValue(QString::number(currentNr), clsFIBUMANDANTENItem::Prop::NR, true) : 0;
    if (position > 0)
        forms::showPosition(*m_grid, position);
}

int fFIBUAuswahlmandant::CurrentColIndex() const
{
    return forms::currentPosition(*m_grid);
}

void fFIBUAuswahlmandant::cmdOK_Click()
{
    if (CurrentColIndex() <= 0)
        return;
    m_cancel = false;
    done(Accepted);
}

} // namespace accounting::window
