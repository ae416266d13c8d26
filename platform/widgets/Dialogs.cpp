#include "platform/Dialogs.h"

#include <QDialog>
#include <utility>

namespace platform {

namespace {
InputBoxHandler &inputBoxHandler()
{
    static InputBoxHandler installed;
    return installed;
}
MaskedInputBoxHandler &maskedInputBoxHandler()
{
    static MaskedInputBoxHandler installed;
    return installed;
}
FormHandler &formHandler()
{
    static FormHandler installed;
    return installed;
}
ModalGuard &modalGuard()
{
    static ModalGuard installed;
    return installed;
}
} // namespace

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    if (inputBoxHandler())
        return inputBoxHandler()(prompt, title, defaultText);
    return defaultText;
}

InputBoxHandler setInputBoxHandler(InputBoxHandler handler)
{
    return std::exchange(inputBoxHandler(), std::move(handler));
}

QString MaskedInputBox(const QString &prompt, const QString &title)
{
    if (maskedInputBoxHandler())
        return maskedInputBoxHandler()(prompt, title);
    return QString();
}

MaskedInputBoxHandler setMaskedInputBoxHandler(MaskedInputBoxHandler handler)
{
    return std::exchange(maskedInputBoxHandler(), std::move(handler));
}

int ShowModal(QDialog &form)
{
    form.setResult(QDialog::Rejected);
    const std::shared_ptr<void> guard = modalGuard() ? modalGuard()() : nullptr;
    if (formHandler()) {
        formHandler()(form);
        // A script may leave the form open; the caller reads it after the question as after a real one.
        form.hide();
    }
    return form.result();
}

FormHandler setFormHandler(FormHandler handler)
{
    return std::exchange(formHandler(), std::move(handler));
}

ModalGuard setModalGuard(ModalGuard guard)
{
    return std::exchange(modalGuard(), std::move(guard));
}

} // namespace platform
