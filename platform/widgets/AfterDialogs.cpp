#include "platform/AfterDialogs.h"

#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QTimer>

namespace platform {

namespace {

// How often a waiting piece of work looks again whether the dialogs have closed.
constexpr int retryMs = 50;

// One piece of work waiting for the dialogs to close, a child of its context: it goes with the context, its work
// unrun. Its own timer, not a function object queued for later, which the analyser takes for a leak.
class DialogsWait final : public QObject
{
public:
    DialogsWait(QObject *context, std::function<void()> work) : QObject(context), m_work(std::move(work))
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &DialogsWait::attempt);
        m_timer.start(0);
    }

private:
    void attempt()
    {
        if (QApplication::activeModalWidget() || questionsOpen() > 0) {
            m_timer.start(retryMs);
            return;
        }
        const std::function<void()> work = std::move(m_work);
        deleteLater();
        work();
    }

    std::function<void()> m_work;
    QTimer m_timer;
};

} // namespace

void afterDialogs(QObject *context, std::function<void()> work)
{
    if (context)
        new DialogsWait(context, std::move(work));
}

} // namespace platform
