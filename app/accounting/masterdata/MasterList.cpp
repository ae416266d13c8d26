/*
 * Builds a list panel with a toolbar above a row grid and keeps the grid in step with the stored
 * rows. The commands come from the owning window, which also supplies the callback that fills the
 * grid. After an edit dialog, afterEdit tidies up the list and places the cursor.
 */
#include "accounting/masterdata/MasterList.h"

#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "pattern/ItemBase.h"
#include "platform/DataGrid.h"

#include <QToolBar>

namespace accounting::masterdata {

MasterList::MasterList(const QString &objectName, const members::ToolbarButton (&buttons)[4], Commands commands,
                       QWidget *parent)
    : QWidget(parent), m_grid(forms::newRowGrid(this))
{
    setObjectName(objectName);
    m_toolbar = members::pageToolbar(this, {{buttons[0], commands.neu},
                                            {buttons[1], commands.properties},
                                            {buttons[2], commands.remove},
                                            {buttons[3], commands.print}});
    forms::column(this, {m_toolbar, forms::wide(m_grid)});
    // A double click runs the same command as the second button.
    forms::onRowDoubleClick(*m_grid, commands.properties);
}

int MasterList::CurrentColIndex() const
{
    return forms::currentPosition(*m_grid);
}

void MasterList::setRows(const std::shared_ptr<pattern::CollectionBase> &rows, const QStringList &tables,
                         const std::function<void()> &showRows)
{
    // The old follower goes first, so that two never refresh the same grid. The QPointer then
    // reads null, which keeps a later delete harmless when no rows were given.
    delete m_storedRows;
    if (rows)
        m_storedRows = forms::followStoredRows(*m_grid, rows, tables);
    showRows();
}

void MasterList::showPosition(int position)
{
    forms::showPosition(*m_grid, position);
}

void MasterList::afterEdit(const pattern::ItemBase &entry, pattern::CollectionBase &rows, bool saved)
{
    forms::dropUnsavedEdit(entry, rows, *m_grid);
    if (saved)
        showPosition(entry.ColIndex());
}

} // namespace accounting::masterdata
