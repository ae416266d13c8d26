#include "platform/Dialogs.h"

#include "platform/HookRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <utility>

namespace platform {

namespace {
struct DialogHooks
{
    InputBoxHandler inputBox;
    MaskedInputBoxHandler maskedInputBox;
    FormHandler form;
    ModalGuard modalGuard;
};
using DialogHookRegistry = HookRegistry<DialogHooks>;
} // namespace

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    const OpenQuestion open;
    return DialogHookRegistry::callOr(&DialogHooks::inputBox, defaultText, prompt, title, defaultText);
}

InputBoxHandler setInputBoxHandler(InputBoxHandler handler)
{
    return DialogHookRegistry::install(&DialogHooks::inputBox, std::move(handler));
}

QString MaskedInputBox(const QString &prompt, const QString &title)
{
    const OpenQuestion open;
    return DialogHookRegistry::callOr(&DialogHooks::maskedInputBox, QString(), prompt, title);
}

MaskedInputBoxHandler setMaskedInputBoxHandler(MaskedInputBoxHandler handler)
{
    return DialogHookRegistry::install(&DialogHooks::maskedInputBox, std::move(handler));
}

int ShowModal(QDialog &form)
{
    form.setResult(QDialog::Rejected);
    // The window the form opens over is active again once it closes, so that the next key (Alt and a menu's letter)
    // reaches it: the window system may leave no window active when a modal one goes.
    const QPointer<QWidget> over = QApplication::activeWindow();
    const std::shared_ptr<void> guard = DialogHookRegistry::callOr(&DialogHooks::modalGuard, std::shared_ptr<void>());
    if (const FormHandler &handler = DialogHookRegistry::installed(&DialogHooks::form)) {
        const OpenQuestion open;
        handler(form);
        // A script may leave the form open; the caller reads it after the question as after a real one.
        form.hide();
    }
    if (over && over != &form && over->isVisible() && QApplication::activeWindow() != over)
        over->activateWindow();
    return form.result();
}

FormHandler setFormHandler(FormHandler handler)
{
    return DialogHookRegistry::install(&DialogHooks::form, std::move(handler));
}

ModalGuard setModalGuard(ModalGuard guard)
{
    return DialogHookRegistry::install(&DialogHooks::modalGuard, std::move(guard));
}

} // namespace platform
