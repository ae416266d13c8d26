// An object that keeps a window area's windows inside it, holding the area by a pointer: the area's viewport is asked
// for while the area is destroyed.
#include <QEvent>
#include <QMdiArea>

namespace {
class Keeper : public QObject
{
public:
    explicit Keeper(QMdiArea *area) : QObject(area), m_area(area) { area->viewport()->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_area->viewport() && event->type() == QEvent::ChildAdded)
            m_area->update();
        return false;
    }

private:
    QMdiArea *m_area;
};
} // namespace
