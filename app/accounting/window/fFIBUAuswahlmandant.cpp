/*
 * Lists the clients by number and short name and lets the user pick one. setParentObj fills the
 * grid and moves the cursor to the current client; the OK button and a double click both end in
 * cmdOK_Click, which hands over to choose() of the base chooser.
 */
#include "fFIBUAuswahlmandant.h"

#include "fibu/root/clsFIBUMANDANTEN.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "forms/Layout.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/PlainText.h"

#include <QLabel>
#include <QPushButton>

namespace accounting::window {

fFIBUAuswahlmandant::fFIBUAuswahlmandant(QWidget *parent) : forms::ListChooser(parent)
{
    setObjectName(QStringLiteral("fFIBUAuswahlmandant"));
    setWindowTitle(QStringLiteral("Auswahl der Mandanten"));
    platform::DataGrid *list = grid();
    // Sorted as numbers, 900 comes before 3000; sorted as text it would come after it.
    list->AddColumn(clsFIBUMANDANTENItem::Prop::NR, QStringLiteral("Nr."))
        .setSortType(platform::DataGridSortType::Numeric);
    list->AddColumn(clsFIBUMANDANTENItem::Prop::KURZNAME, QStringLiteral("Name")).setWidth(260);
    auto *label = new platform::PlainLabel(QStringLiteral("Bitte wählen Sie den zu öffnenden Mandanten aus:"), this);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    forms::column(this, {label, forms::wide(list), forms::row({forms::stretch, ok})});
    resize(420, 360);
    connect(ok, &QPushButton::clicked, this, &fFIBUAuswahlmandant::cmdOK_Click);
    connect(list, &platform::DataGrid::DblClick, this, &fFIBUAuswahlmandant::cmdOK_Click);
}

void fFIBUAuswahlmandant::setParentObj(const std::shared_ptr<clsFIBUMANDANTEN> &clients, qint32 currentNr)
{
    // The rows must be shown first, since the position set next refers to them. With currentNr 0
    // no position is looked up.
    showRows(clients);
    if (clients && currentNr > 0)
        showPosition(clients->GetPosByValue(QString::number(currentNr), clsFIBUMANDANTENItem::Prop::NR, true));
}

void fFIBUAuswahlmandant::cmdOK_Click()
{
    // A position of 0 or less means that no row is current; the click is then ignored and the list
    // stays open.
    if (CurrentColIndex() > 0)
        choose();
}

} // namespace accounting::window
