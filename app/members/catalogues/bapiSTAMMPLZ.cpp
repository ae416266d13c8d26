/*
 * Shows a search bar, a print button and a two-column grid over a collection of postal codes.
 * setParentObj hands the same collection to the page and to the grid's source. Both search signals
 * end in basisSuchen_Search, which lets the collection search and then has the grid fetch its rows
 * again. Until a collection is set, a search does nothing.
 */
#include "members/catalogues/bapiSTAMMPLZ.h"

#include "controls/basisSuchen.h"
#include "controls/basisTextbox.h"
#include "forms/Layout.h"
#include "lists/CollectionSource.h"
#include "members/MemberPrinting.h"
#include "members/MemberRows.h"
#include "members/PageToolbar.h"
#include "platform/DataGrid.h"
#include "platform/WaitIndicator.h"
#include "tavoro/masterdata/clsPLZ.h"
#include "tavoro/masterdata/clsPLZItem.h"

#include <QToolBar>

namespace members::catalogues {

bapiSTAMMPLZ::bapiSTAMMPLZ(QWidget *parent) : CataloguePage(parent)
{
    setObjectName(QStringLiteral("bapiSTAMMPLZ"));
    m_search = new basisSuchen(this);
    m_search->setObjectName(QStringLiteral("basisSuchen"));
    m_search->setCaption(QStringLiteral("PLZ/Ort"));
    m_search->setIndentation(1000);
    m_toolbar = members::pageToolbar(this, {{{"PRINT", "Drucken", "Drucken"}, [this] { XX_DoPrint(); }}});
    m_grid = members::newRowGrid(this);
    m_grid->AddColumn(clsPLZItem::Prop::PLZ, QStringLiteral("PLZ")).setWidth(90);
    m_grid->AddColumn(clsPLZItem::Prop::NAME, QStringLiteral("Ort")).setWidth(360);
    // The list is shown in the order the search gives it.
    m_grid->setSortOnHeaderClick(false);
    forms::column(this, {m_search, m_toolbar, forms::wide(m_grid)});
    // The typed text is what the catalogue searches for, not the bar's pattern.
    connect(m_search, &basisSuchen::Search, this,
            [this](QString &) { basisSuchen_Search(m_search->txtSuchbegriff()->Text()); });
    connect(m_search, &basisSuchen::ShowAll, this, &bapiSTAMMPLZ::basisSuchen_ShowAll);
}

void bapiSTAMMPLZ::setParentObj(const std::shared_ptr<QObject> &collection)
{
    m_codes = std::dynamic_pointer_cast<clsPLZ>(collection);
    // The source wraps the very object that is searched later, so a search needs a refetch and no
    // new source. An object of another type leaves m_codes null, and basisSuchen_Search then
    // returns at once.
    m_grid->setSource(std::make_shared<lists::CollectionSource>(m_codes));
}

void bapiSTAMMPLZ::basisSuchen_Search(const QString &text)
{
    if (!m_codes)
        return;
    platform::ShowBitteWarten();
    m_codes->Search(text);
    platform::HideBitteWarten();
    m_grid->Refetch();
}

void bapiSTAMMPLZ::basisSuchen_ShowAll()
{
    // Showing all rows is a search for the empty text, so it takes the same path, wait indicator
    // and refetch included.
    basisSuchen_Search(QString());
}

void bapiSTAMMPLZ::XX_DoPrint()
{
    members::printList(QStringLiteral("Stammdaten PLZ"), *m_grid);
}

} // namespace members::catalogues
