#include "runs/RunListGrid.h"

#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "platform/DataGrid.h"

namespace runs {

RunListGrid::RunListGrid(const QString &objectName, QWidget *parent)
    : QWidget(parent), m_grid(forms::newRowGrid(this))
{
    setObjectName(objectName);
    forms::column(this, {forms::wide(m_grid)});
    forms::onRowDoubleClick(*m_grid, [this] { Q_EMIT DblClick(CurrentColIndex()); });
}

int RunListGrid::CurrentColIndex() const
{
    return forms::currentPosition(*m_grid);
}

QString RunListGrid::userShown(const QString &user)
{
    return user.isEmpty() ? QStringLiteral("?") : user;
}

} // namespace runs
