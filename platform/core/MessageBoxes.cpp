#include "platform/MessageBoxes.h"

#include <utility>

namespace platform {

namespace {
MessageBoxHandler &handler()
{
    static MessageBoxHandler installed;
    return installed;
}

QObject *&owner()
{
    static QObject *asking = nullptr;
    return asking;
}
} // namespace

int MsgBox(const QString &text, int style, const QString &title)
{
    if (handler())
        return handler()(text, style, title);
    const int buttons = style & 7;
    return buttons == vbYesNo || buttons == vbYesNoCancel ? vbYes : vbOK;
}

int MsgBox(QObject *asking, const QString &text, int style, const QString &title)
{
    QObject *before = std::exchange(owner(), asking);
    const int answer = MsgBox(text, style, title);
    owner() = before;
    return answer;
}

QObject *questionOwner()
{
    return owner();
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler replacement)
{
    MessageBoxHandler previous = std::move(handler());
    handler() = std::move(replacement);
    return previous;
}

} // namespace platform
