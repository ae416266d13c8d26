// A QPointer is cleared only by QObject's destructor, after QWidget's has deleted the view's children and sent their
// events: the filter still reaches the half-destroyed view through it.
#include <QEvent>
#include <QPointer>
#include <QTreeView>

namespace {
class Widens : public QObject
{
public:
    explicit Widens(QTreeView &view) : QObject(&view), m_view(&view) { view.viewport()->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_view && watched == m_view->viewport() && event->type() == QEvent::Resize)
            m_view->resizeColumnToContents(0);
        return false;
    }

private:
    QPointer<QTreeView> m_view;
};
} // namespace
