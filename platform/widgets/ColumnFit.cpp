#include "ColumnFit.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeView>

namespace platform {

int widthForRowsInView(const QTreeView &view, int column, const std::function<bool(const QModelIndex &)> &skip)
{
    const QRect shown = view.viewport()->rect();
    int width = view.header()->isHidden() ? 0 : view.header()->sectionSizeHint(column);
    for (QModelIndex row = view.indexAt(QPoint(0, 0)); row.isValid(); row = view.indexBelow(row)) {
        if (view.visualRect(row).top() > shown.bottom())
            break;
        const QModelIndex cell = row.siblingAtColumn(column);
        if (!cell.isValid() || (skip && skip(cell)))
            continue;
        int needed = view.sizeHintForIndex(cell).width();
        // The tree's column begins after the branches of the rows above it.
        if (column == view.treePosition() || (view.treePosition() < 0 && column == 0))
            for (QModelIndex parent = cell.parent(); parent.isValid(); parent = parent.parent())
                needed += view.indentation();
        width = qMax(width, needed);
    }
    return shown.width() > 0 ? qMin(width, shown.width()) : width;
}

void widenToRowsInView(QTreeView &view)
{
    QHeaderView *header = view.header();
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const int needed = widthForRowsInView(view, column);
        if (needed > header->sectionSize(column))
            header->resizeSection(column, needed);
    }
}

namespace {

// Calls its action once control is back in the event loop, when the view is shown and as its rows come in or change.
class RowsInViewWatch : public QObject
{
public:
    RowsInViewWatch(QTreeView &view, std::function<void()> action)
        : QObject(&view), m_view(view), m_action(std::move(action))
    {
        view.installEventFilter(this);
        if (QAbstractItemModel *model = view.model()) {
            connect(model, &QAbstractItemModel::rowsInserted, this, &RowsInViewWatch::soon);
            connect(model, &QAbstractItemModel::dataChanged, this, &RowsInViewWatch::soon);
            connect(model, &QAbstractItemModel::layoutChanged, this, &RowsInViewWatch::soon);
            connect(model, &QAbstractItemModel::modelReset, this, &RowsInViewWatch::soon);
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_view && event->type() == QEvent::Show)
            soon();
        return false;
    }

private:
    QTreeView &m_view;
    std::function<void()> m_action;
    bool m_pending = false;

    void soon()
    {
        if (m_pending || !m_view.isVisible())
            return;
        m_pending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_pending = false;
                if (m_view.isVisible())
                    m_action();
            },
            Qt::QueuedConnection);
    }
};

} // namespace

void whenRowsInViewChange(QTreeView &view, std::function<void()> action)
{
    new RowsInViewWatch(view, std::move(action));
}

void widenAsRowsComeIn(QTreeView &view)
{
    whenRowsInViewChange(view, [&view] { widenToRowsInView(view); });
}

} // namespace platform
