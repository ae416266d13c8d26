#include "accounting/batches/fFIBUStapelAuswahl.h"

#include "controls/DialogButtons.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"

#include <QLabel>
#include <QTabWidget>

namespace accounting::batches {

fFIBUStapelAuswahl::fFIBUStapelAuswahl(QWidget *parent) : QDialog(parent), m_grid(forms::newRowGrid(nullptr))
{
    setObjectName(QStringLiteral("fFIBUStapelAuswahl"));
    setWindowTitle(QStringLiteral("Stapelauswahl"));
    resize(480, 380);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("C1Tab"));
    auto *page = new QWidget(tabs);
    page->setObjectName(QStringLiteral("bapiFIBUStapelGrid"));
    tabs->addTab(page, QStringLiteral("Stapel"));
    m_grid->setParent(page);
    m_grid->AddColumn(clsFIBUSTAPELItem::Prop::NAME, QStringLiteral("Name")).setWidth(200);
    m_grid->AddColumn(clsFIBUSTAPELItem::Prop::VON, QStringLiteral("von")).setFormat(QStringLiteral("dd.mm.yyyy"));
    m_grid->AddColumn(clsFIBUSTAPELItem::Prop::BIS, QStringLiteral("bis")).setFormat(QStringLiteral("dd.mm.yyyy"));
    m_grid->AddColumn(clsFIBUSTAPELItem::Prop::NR, QStringLiteral("Nr.")).setWidth(50);
    // By number, whatever order the caller's collection holds.
    m_grid->AddSortKey(QStringLiteral("NR"));
    m_grid->AddSortKey(QStringLiteral("ID"));
    auto *hint = new QLabel(QStringLiteral("Bitte wählen Sie einen Stapel aus der unteren Liste aus und bestätigen Sie "
                                           "die Auswahl mit dem OK Button"),
                            page);
    hint->setWordWrap(true);
    forms::column(page, {hint, forms::wide(m_grid)});
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("OK"), QStringLiteral("cmdOK"));
    forms::column(this, {forms::wide(tabs), buttons.row});
    connect(buttons.ok, &QPushButton::clicked, this, &fFIBUStapelAuswahl::cmdOK_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &fFIBUStapelAuswahl::reject);
    connect(m_grid, &platform::DataGrid::DblClick, this, &fFIBUStapelAuswahl::cmdOK_Click);
}

void fFIBUStapelAuswahl::setParentObj(const std::shared_ptr<clsFIBUSTAPEL> &batches)
{
    m_batches = batches;
    m_grid->setSource(batches ? std::make_shared<lists::CollectionSource>(batches) : nullptr);
    m_grid->Refetch();
    if (m_grid->RowCount() > 0)
        m_grid->setRow(1);
}

std::shared_ptr<clsFIBUSTAPELItem> fFIBUStapelAuswahl::ListViewAuswahl() const
{
    const int position = forms::currentPosition(*m_grid);
    return m_batches && position > 0 && position <= m_batches->CountAll() ? m_batches->Item(position) : nullptr;
}

void fFIBUStapelAuswahl::cmdOK_Click()
{
    const std::shared_ptr<clsFIBUSTAPELItem> chosen = ListViewAuswahl();
    if (!chosen)
        return;
    m_chosen = chosen;
    m_cancel = false;
    done(Accepted);
}

void fFIBUStapelAuswahl::reject()
{
    m_cancel = true;
    QDialog::reject();
}

} // namespace accounting::batches
