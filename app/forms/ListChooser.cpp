/*
 * Runs a dialog that picks one row of a grid: showRows fills the grid, and currentItem turns the
 * current row's position back into an item of the kept collection. The result counts as cancelled
 * until choose is called.
 */
#include "forms/ListChooser.h"

#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "pattern/CollectionBase.h"
#include "platform/DataGrid.h"
#include "platform/RowSource.h"

namespace forms {

ListChooser::ListChooser(QWidget *parent) : QDialog(parent), m_grid(newRowGrid(nullptr)) {}

int ListChooser::CurrentColIndex() const
{
    return currentPosition(*m_grid);
}

void ListChooser::showRows(const std::shared_ptr<pattern::CollectionBase> &rows, bool currentFirst)
{
    m_rows = rows;
    m_grid->setSource(rows ? std::make_shared<lists::CollectionSource>(rows) : nullptr);
    m_grid->Refetch();
    if (currentFirst && m_grid->RowCount() > 0)
        m_grid->setRow(1);
}

void ListChooser::showRows(const std::shared_ptr<platform::RowSource> &rows)
{
    // Drops an earlier collection, so that currentItem gives none instead of an item the grid no
    // longer shows.
    m_rows.reset();
    m_grid->setSource(rows);
    m_grid->Refetch();
}

void ListChooser::showPosition(int position)
{
    if (position > 0)
        forms::showPosition(*m_grid, position);
}

std::shared_ptr<pattern::ItemBase> ListChooser::currentItem() const
{
    const int position = CurrentColIndex();
    // Positions start at 1 and 0 means no row; with 5 items, position 6 gives null.
    return m_rows && position > 0 && position <= m_rows->CountAll() ? m_rows->ItemAt(position) : nullptr;
}

void ListChooser::choose()
{
    // Set before done, whose finished signal may already lead a listener to read Cancel.
    m_cancel = false;
    done(Accepted);
}

void ListChooser::reject()
{
    m_cancel = true;
    QDialog::reject();
}

} // namespace forms
