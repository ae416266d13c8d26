#include "ColumnFit.h"

#include "platform/WholeWidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QTreeView>
#include <QWidget>

namespace platform {

int widthForCaption(const QHeaderView &header, const QString &caption)
{
    return header.fontMetrics().horizontalAdvance(caption) +
           2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header) + 4;
}

int widthForRowsInView(const QTreeView &view, int column, const std::function<bool(const QModelIndex &)> &skip)
{
    const QRect shown = view.viewport()->rect();
    const QHeaderView *header = view.header();
    int width = 0;
    if (!header->isHidden() && header->model())
        width = widthForCaption(*header, header->model()->headerData(column, Qt::Horizontal).toString());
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

void keepColumnsInView(QTreeView &view, int giving, QWidget &window)
{
    QHeaderView *header = view.header();
    int width = 0;
    for (int column = 0; column < header->count(); ++column)
        if (!header->isSectionHidden(column))
            width += header->sectionSize(column);
    int missing = width - view.viewport()->width();
    if (missing <= 0)
        return;
    if (const QScreen *screen = window.screen()) {
        const QRect room = screen->availableGeometry();
        QRect frame = window.frameGeometry();
        const int grow = qMin(missing, room.width() - frame.width());
        if (grow > 0) {
            const QPoint middle = frame.center();
            frame.setWidth(frame.width() + grow);
            frame.moveCenter(middle);
            frame.moveLeft(qMax(room.left(), qMin(frame.left(), room.right() - frame.width() + 1)));
            window.resize(window.width() + grow, window.height());
            window.move(frame.topLeft());
            missing -= grow;
        }
    }
    if (missing > 0 && giving < header->count()) {
        const int least = widthForCaption(*header, header->model()->headerData(giving, Qt::Horizontal).toString());
        header->resizeSection(giving, qMax(least, header->sectionSize(giving) - missing));
    }
}

namespace {

// Calls its action as the rows of a shown view come in or are read anew, before a repaint the window system has
// asked for already shows them; and once control is back in the event loop when the view is shown or resized or a
// row's data changes.
class RowsInViewWatch : public QObject
{
public:
    RowsInViewWatch(QTreeView &view, std::function<void()> action)
        : QObject(&view), m_view(view), m_action(std::move(action))
    {
        view.installEventFilter(this);
        if (QAbstractItemModel *model = view.model()) {
            // The view hears these first (it was given the model before), so that its rows are laid out anew.
            connect(model, &QAbstractItemModel::rowsInserted, this, &RowsInViewWatch::now);
            connect(model, &QAbstractItemModel::rowsRemoved, this, &RowsInViewWatch::now);
            connect(model, &QAbstractItemModel::layoutChanged, this, &RowsInViewWatch::now);
            connect(model, &QAbstractItemModel::modelReset, this, &RowsInViewWatch::now);
            connect(model, &QAbstractItemModel::dataChanged, this, &RowsInViewWatch::soon);
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Shown, or grown (a column held within the list's width may take more).
        if ((event->type() == QEvent::Show || event->type() == QEvent::Resize) && watched == m_view.get())
            soon();
        return false;
    }

private:
    platform::WholeWidget<QTreeView> m_view;
    std::function<void()> m_action;
    bool m_pending = false;

    bool viewShown() const
    {
        const QTreeView *view = m_view.get();
        return view && view->isVisible();
    }

    void now()
    {
        if (viewShown())
            m_action();
    }

    void soon()
    {
        if (m_pending || !viewShown())
            return;
        m_pending = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }

    // The event `soon` posted, back in the event loop.
    void customEvent(QEvent * /*event*/) override
    {
        m_pending = false;
        if (viewShown())
            m_action();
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
