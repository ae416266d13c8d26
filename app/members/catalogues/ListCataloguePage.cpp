/*
 * Builds the frame shared by list pages: a grid made at construction and a command bar that the
 * derived page adds with setCommands, which also lays out both.
 */
#include "members/catalogues/ListCataloguePage.h"

#include "forms/Layout.h"
#include "members/MemberRows.h"
#include "platform/DataGrid.h"

#include <QToolBar>

namespace members::catalogues {

ListCataloguePage::ListCataloguePage(const QString &objectName, QWidget *parent)
    : CataloguePage(parent), m_grid(members::newRowGrid(this))
{
    setObjectName(objectName);
    // The derived page's override runs, since the call waits for a double-click after
    // construction.
    members::onRowDoubleClick(*m_grid, [this] { XX_ShowProperties(); });
}

void ListCataloguePage::setCommands(std::initializer_list<members::ToolbarCommand> commands)
{
    m_toolbar = members::pageToolbar(this, commands);
    forms::column(this, {m_toolbar, forms::wide(m_grid)});
}

int ListCataloguePage::CurrentColIndex() const
{
    return members::currentPosition(*m_grid);
}

} // namespace members::catalogues
