/*
 * Passes a question to the installed handler, which can look up the asking object while the
 * question counts as open, or answers at once where no handler is installed.
 */
#include "platform/MessageBoxes.h"

#include "platform/HookRegistry.h"

#include <atomic>
#include <utility>

namespace platform {

namespace {
struct MessageBoxHooks
{
    MessageBoxHandler handler;
};
using MessageBoxHookRegistry = HookRegistry<MessageBoxHooks>;

QObject *&owner()
{
    static QObject *asking = nullptr;
    return asking;
}

std::atomic<int> &openQuestions()
{
    static std::atomic<int> open{0};
    return open;
}
} // namespace

int questionsOpen()
{
    return openQuestions().load();
}

OpenQuestion::OpenQuestion()
{
    ++openQuestions();
}

OpenQuestion::~OpenQuestion()
{
    --openQuestions();
}

int MsgBox(const QString &text, int style, const QString &title)
{
    if (const MessageBoxHandler &handler = MessageBoxHookRegistry::installed(&MessageBoxHooks::handler)) {
        // Counts only while a handler runs; the count drops again even when the handler throws.
        const OpenQuestion open;
        return handler(text, style, title);
    }
    // Only the low three bits choose the buttons, so flags above them change nothing: 36 & 7 gives
    // 4.
    const int buttons = style & 7;
    return buttons == vbYesNo || buttons == vbYesNoCancel ? vbYes : vbOK;
}

int MsgBox(QObject *asking, const QString &text, int style, const QString &title)
{
    // The previous owner is kept and put back, so a question asked from within the handler leaves
    // the outer one its own.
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
    return MessageBoxHookRegistry::install(&MessageBoxHooks::handler, std::move(replacement));
}

} // namespace platform
