/*
 * Lets Ctrl+PageDown and Ctrl+PageUp turn the pages of the tab widget around the widget that
 * receives the key. An event filter climbs from that widget to the nearest tab widget, and
 * nextPage picks the page to show.
 */
#include "platform/PageKeys.h"

#include "ApplicationFilter.h"

#include <QKeyEvent>
#include <QTabWidget>

namespace platform {

namespace {

// The next page in that direction that can be shown, the pages taken as a ring; -1 without another.
int nextPage(const QTabWidget &pages, int step)
{
    for (int page = pages.currentIndex() + step, seen = 1; seen < pages.count(); page += step, ++seen) {
        // The remainder of a negative number is negative in C++, hence the added count: going back
        // from page 0 of 4, -1 becomes 3.
        const int index = (page % pages.count() + pages.count()) % pages.count();
        if (pages.isTabEnabled(index) && pages.isTabVisible(index))
            return index;
    }
    return -1;
}

class PageKeysFilter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() != Qt::ControlModifier || (key->key() != Qt::Key_PageDown && key->key() != Qt::Key_PageUp))
            return false;
        // The climb ends at the window, so keys pressed in a dialog do not turn the pages of its
        // parent.
        for (auto *up = static_cast<QWidget *>(watched); up; up = up->isWindow() ? nullptr : up->parentWidget())
            if (auto *pages = qobject_cast<QTabWidget *>(up)) {
                const int page = nextPage(*pages, key->key() == Qt::Key_PageDown ? 1 : -1);
                if (page < 0)
                    return false;
                pages->setCurrentIndex(page);
                return true;
            }
        return false;
    }
};

} // namespace

void installPageKeys()
{
    installApplicationFilter<PageKeysFilter>();
}

} // namespace platform
