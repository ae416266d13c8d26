#include "platform/AfterDialogs.h"

#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace platform {

namespace {

// How often a waiting piece of work looks again whether the dialogs have closed.
constexpr int retryMs = 50;

void attempt(const QPointer<QObject> &context, std::function<void()> work)
{
    if (!context)
        return;
    if (QApplication::activeModalWidget() || questionsOpen() > 0) {
        QTimer::singleShot(retryMs, context,
                           [context, work = std::move(work)]() mutable { attempt(context, std::move(work)); });
        return;
    }
    work();
}

} // namespace

void afterDialogs(QObject *context, std::function<void()> work)
{
    const QPointer<QObject> guarded(context);
    QTimer::singleShot(0, context, [guarded, work = std::move(work)]() mutable { attempt(guarded, std::move(work)); });
}

} // namespace platform
