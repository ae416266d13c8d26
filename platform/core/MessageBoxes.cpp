#include "platform/MessageBoxes.h"

namespace platform {

namespace {
MessageBoxHandler &handler()
{
    static MessageBoxHandler installed;
    return installed;
}
} // namespace

int MsgBox(const QString &text, int style, const QString &title)
{
    if (handler())
        return handler()(text, style, title);
    const int buttons = style & 7;
    return buttons == vbYesNo || buttons == vbYesNoCancel ? vbYes : vbOK;
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler replacement)
{
    MessageBoxHandler previous = std::move(handler());
    handler() = std::move(replacement);
    return previous;
}

} // namespace platform
