/*
 * Lists an asset's movements by date and lets the user edit or delete them. The caller supplies
 * the collection through setParentObj and names its kind through setTyp; the two are independent,
 * so they have to agree. Editing and deleting both start from the current row's position in the
 * collection. The saved state of the asset is kept from setParentObj and passed on to the edit
 * dialog, which chooses its way of storing by it.
 */
#include "accounting/assets/fFIBUAnlagenZuAbgangGrid.h"

#include "accounting/assets/fFIBUAnlagenZuAbgang.h"
#include "accounting/masterdata/MasterData.h"
#include "fibu/posting/clsFIBUANLAGENZUABGAENGE.h"
#include "fibu/posting/clsFIBUANLAGENZUABGAENGEItem.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "members/MemberRows.h"
#include "members/PageToolbar.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/Dialogs.h"

#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

namespace accounting::assets {

fFIBUAnlagenZuAbgangGrid::fFIBUAnlagenZuAbgangGrid(QWidget *parent) : QDialog(parent), m_grid(nullptr)
{
    setObjectName(QStringLiteral("fFIBUAnlagenZuAbgangGrid"));
    setWindowTitle(QStringLiteral("Zu-/Abgänge"));
    QWidget *page = nullptr;
    QTabWidget *tabs = masterdata::oneTab(this, QStringLiteral("Datensätze"), page);
    // The toolbar is created while m_grid is still null. That works because its actions read
    // m_grid only when they are triggered.
    QToolBar *bar =
        members::pageToolbar(page, {{{"PROP", "Eigenschaften", "Eigenschaften"}, [this] { XX_Eigenschaften(); }},
                                    {{"DEL", "Löschen", "Datensatz löschen"}, [this] { XX_Loeschen(); }}});
    m_grid = forms::newRowGrid(page);
    m_grid->setAllowColumnDrag(false);
    auto &date = m_grid->AddColumn(clsFIBUANLAGENZUABGAENGEItem::Prop::DATUM, QStringLiteral("Datum"));
    date.setFormat(QStringLiteral("dd.mm.yyyy"));
    // Sorted as dates, 15.03.2024 comes before 02.01.2025; as text the order would be reversed.
    date.setSortType(platform::DataGridSortType::Date);
    auto &amount = m_grid->AddColumn(clsFIBUANLAGENZUABGAENGEItem::Prop::BETRAG, QStringLiteral("Betrag"));
    amount.setFormat(QStringLiteral("##,###,##0.00"));
    amount.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amount.setSortType(platform::DataGridSortType::Numeric);
    m_grid->AddColumn(clsFIBUANLAGENZUABGAENGEItem::Prop::GRUND, QStringLiteral("Grund")).setWidth(153);
    forms::onRowDoubleClick(*m_grid, [this] { XX_Eigenschaften(); });
    forms::column(page, {bar, forms::wide(m_grid)});

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    forms::column(this, {forms::wide(tabs), forms::row({forms::stretch, ok})});
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    resize(480, 320);
}

void fFIBUAnlagenZuAbgangGrid::setParentObj(const std::shared_ptr<clsFIBUANLAGENZUABGAENGE> &movements, bool assetSaved)
{
    m_movements = movements;
    m_assetSaved = assetSaved;
    m_grid->setSource(movements ? std::make_shared<lists::CollectionSource>(movements) : nullptr);
    // Old keys are cleared first, so that a repeated call sorts by date alone instead of adding to
    // an earlier order.
    m_grid->ClearSortKeys();
    m_grid->AddSortKey(QStringLiteral("DATUM"));
    // The earliest movement first, and current.
    if (m_grid->RowCount() > 0)
        m_grid->setRow(1);
}

// Changes only the stored kind and the caption; it does not filter the rows.
void fFIBUAnlagenZuAbgangGrid::setTyp(qint32 typ)
{
    m_typ = typ;
    setWindowTitle(typ == 1 ? QStringLiteral("Zugänge ...") : QStringLiteral("Abgänge ..."));
}

// Gives the position in the collection, not the visible row, and sorting can make the two differ:
// if the second movement is the earliest, it stands in row 1 and the result is 2.
int fFIBUAnlagenZuAbgangGrid::CurrentColIndex() const
{
    return forms::currentPosition(*m_grid);
}

void fFIBUAnlagenZuAbgangGrid::XX_Eigenschaften()
{
    const int position = CurrentColIndex();
    if (!m_movements || position <= 0)
        return;
    {
        // The inner block destroys the dialog before the grid is positioned again.
        fFIBUAnlagenZuAbgang dialog(this);
        dialog.setParentObj(m_movements->Item(position), m_assetSaved, true);
        dialog.setReadOnly(false);
        platform::ShowModal(dialog);
    }
    // A changed date can move the row within the sort order, so the movement is found again by its
    // position in the collection.
    forms::showPosition(*m_grid, position);
}

void fFIBUAnlagenZuAbgangGrid::XX_Loeschen()
{
    // The position is taken before the question is asked, and the user is asked only when there is
    // a row to delete.
    const int position = CurrentColIndex();
    if (!m_movements || position <= 0 || !members::confirmRowDeletion())
        return;
    members::deleteListRow(*m_movements, position, *m_grid, 0);
}

} // namespace accounting::assets
