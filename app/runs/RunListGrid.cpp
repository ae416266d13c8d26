#include "runs/RunListGrid.h"

#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "platform/DataGrid.h"

namespace runs {

RunListGrid::RunListGrid(const QString &objectName, QWidget *parent) : QWidget(parent), m_grid(forms::newRowGrid(this))
{
    setObjectName(objectName);
    forms::column(this, {forms::wide(m_grid)});
    forms::onRowDoubleClick(*m_grid, [this] { Q_EMIT DblClick(CurrentColIndex()); });
}

void RunListGrid::followStoredRuns(const std::shared_ptr<pattern::CollectionBase> &runs, const QString &table)
{
    if (!runs || runs == m_followed.lock())
        return;
    delete m_storedRuns;
    m_followed = runs;
    m_storedRuns = forms::followStoredRows(*m_grid, runs, {table});
}

int RunListGrid::CurrentColIndex() const
{
    return forms::currentPosition(*m_grid);
}

void RunListGrid::showRun(int position)
{
    forms::showPosition(*m_grid, position);
}

QString RunListGrid::userShown(const QString &user)
{
    return user.isEmpty() ? QStringLiteral("?") : user;
}

} // namespace runs
