/*
 * Deletes a list row in two stages, first in the database and then in the collection, so that a
 * refused or failed delete leaves the list as it was. Neither delete function asks the user; the
 * question is a separate call.
 */
#include "members/MemberRows.h"

#include "forms/DeleteAtOnce.h"
#include "members/MemberRights.h"
#include "pattern/CollectionBase.h"
#include "pattern/DataContext.h"
#include "pattern/ItemBase.h"
#include "platform/DataGrid.h"
#include "platform/MessageBoxes.h"

namespace members {

bool confirmRowDeletion()
{
    return platform::MsgBox(QStringLiteral("Möchten Sie diese Zeile wirklich löschen?"),
                            platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                            QStringLiteral("Frage")) == platform::vbYes;
}

bool deleteAtOnce(pattern::ItemBase &row, qint16 right)
{
    // Nothing is stored for a new row, so it passes without the right test.
    if (row.Status() == pattern::StatusNew)
        return true;
    if (right > 0 && !mayChange(right))
        return false;
    return forms::deleteAtOnce(row);
}

bool deleteListRow(pattern::CollectionBase &rows, int position, platform::DataGrid &grid, qint16 right)
{
    if (!deleteAtOnce(*rows.ItemAt(position), right))
        return false;
    rows.Remove(position);
    rows.RefreshColIndex();
    // After row 5 of 5 is deleted, 4 rows remain and row 4 is shown; otherwise the same position
    // now holds the following row.
    showPosition(grid, qMin(position, rows.CountAll()));
    return true;
}

} // namespace members
