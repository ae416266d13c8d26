/*
 * Shows the batches the caller hands over in a grid and keeps the one the user confirms. The grid
 * and the closing of the dialog come from the ListChooser base; this class adds the columns, the
 * sort order and the typed access to the row. A choice is stored only on OK or a double click, so
 * after a cancel MyStapelItem still returns what it held before.
 */
#include "accounting/batches/fFIBUStapelAuswahl.h"

#include "controls/DialogButtons.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "forms/Layout.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/PlainText.h"

#include <QLabel>
#include <QTabWidget>

namespace accounting::batches {

fFIBUStapelAuswahl::fFIBUStapelAuswahl(QWidget *parent) : forms::ListChooser(parent)
{
    setObjectName(QStringLiteral("fFIBUStapelAuswahl"));
    setWindowTitle(QStringLiteral("Stapelauswahl"));
    resize(480, 380);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("C1Tab"));
    auto *page = new QWidget(tabs);
    page->setObjectName(QStringLiteral("bapiFIBUStapelGrid"));
    tabs->addTab(page, QStringLiteral("Stapel"));
    // The base class supplies the grid; it is moved onto the tab page so that the layout below can
    // place it there.
    platform::DataGrid *list = grid();
    list->setParent(page);
    list->AddColumn(clsFIBUSTAPELItem::Prop::NAME, QStringLiteral("Name")).setWidth(200);
    list->AddColumn(clsFIBUSTAPELItem::Prop::VON, QStringLiteral("von")).setFormat(QStringLiteral("dd.mm.yyyy"));
    list->AddColumn(clsFIBUSTAPELItem::Prop::BIS, QStringLiteral("bis")).setFormat(QStringLiteral("dd.mm.yyyy"));
    platform::DataGridColumn &number = list->AddColumn(clsFIBUSTAPELItem::Prop::NR, QStringLiteral("Nr."));
    number.setWidth(50);
    // Compared as text, number 10 would come before number 9.
    number.setSortType(platform::DataGridSortType::Numeric);
    // By number, whatever order the caller's collection holds.
    list->AddSortKey(QStringLiteral("NR"));
    // Second key, which gives batches with the same number a fixed order.
    list->AddSortKey(QStringLiteral("ID"));
    auto *hint = new platform::PlainLabel(
        QStringLiteral("Bitte wählen Sie einen Stapel aus der unteren Liste aus und bestätigen Sie "
                       "die Auswahl mit dem OK Button"),
        page);
    hint->setWordWrap(true);
    forms::column(page, {hint, forms::wide(list)});
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("OK"), QStringLiteral("cmdOK"));
    forms::column(this, {forms::wide(tabs), buttons.row});
    connect(buttons.ok, &QPushButton::clicked, this, &fFIBUStapelAuswahl::cmdOK_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &fFIBUStapelAuswahl::reject);
    // A double click takes the same path as OK, including the test for a current row.
    connect(list, &platform::DataGrid::DblClick, this, &fFIBUStapelAuswahl::cmdOK_Click);
}

void fFIBUStapelAuswahl::setParentObj(const std::shared_ptr<clsFIBUSTAPEL> &batches)
{
    m_batches = batches;
    showRows(batches, true);
}

std::shared_ptr<clsFIBUSTAPELItem> fFIBUStapelAuswahl::ListViewAuswahl() const
{
    // The cast is not checked at run time. It holds because setParentObj is the place where this
    // class fills the grid, and it accepts a clsFIBUSTAPEL only.
    return std::static_pointer_cast<clsFIBUSTAPELItem>(currentItem());
}

void fFIBUStapelAuswahl::cmdOK_Click()
{
    const std::shared_ptr<clsFIBUSTAPELItem> chosen = ListViewAuswahl();
    // With no current row, as in an empty list, the dialog stays open and the user can still
    // cancel.
    if (!chosen)
        return;
    // Stored before choose() ends the selection, so that the caller finds it in MyStapelItem
    // afterwards.
    m_chosen = chosen;
    choose();
}

} // namespace accounting::batches
