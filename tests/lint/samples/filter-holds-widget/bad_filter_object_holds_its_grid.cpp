// An object that filters the keys of a grid's view for the grid, holding the grid by a reference: it still hears the
// view while the grid is destroyed, and asks the half-destroyed grid for its view.
#include "platform/DataGrid.h"

#include <QEvent>
#include <QTreeView>

#include <functional>

namespace {
class ReturnOpens : public QObject
{
public:
    ReturnOpens(platform::DataGrid &grid, std::function<void()> action)
        : QObject(&grid), m_grid(grid), m_action(std::move(action))
    {
        grid.View()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_grid.View() || event->type() != QEvent::KeyPress)
            return false;
        m_action();
        return true;
    }

private:
    platform::DataGrid &m_grid;
    std::function<void()> m_action;
};
} // namespace
