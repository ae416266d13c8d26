// A filter object that reaches its grid as a platform::WholeWidget; a widget that filters for children it made,
// holding them by pointers, and for its parent as a plain QWidget; a class without a filter that holds a widget by a
// reference.
#include "platform/DataGrid.h"
#include "platform/WholeWidget.h"

#include <QEvent>
#include <QListView>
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
        if (event->type() != QEvent::KeyPress)
            return false;
        platform::DataGrid *grid = m_grid.get();
        if (!grid || watched != grid->View())
            return false;
        m_action();
        return true;
    }

private:
    platform::WholeWidget<platform::DataGrid> m_grid;
    std::function<void()> m_action;
};

class Panel : public QWidget
{
public:
    explicit Panel(QWidget *parent) : QWidget(parent), m_list(new QListView(this)), m_host(parent)
    {
        m_list->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonDblClick)
            m_host->update();
        return QWidget::eventFilter(watched, event);
    }

private:
    QListView *m_list;
    QWidget *m_host;
};

class Caption
{
public:
    explicit Caption(QTreeView &view) : m_view(view) {}
    QString text() const { return m_view.windowTitle(); }

private:
    QTreeView &m_view;
};
} // namespace
