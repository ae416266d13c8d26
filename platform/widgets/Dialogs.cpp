#include "platform/Dialogs.h"

#include <QDialog>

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

template <typename Handler> Handler replace(Handler &slot, Handler replacement)
{
    Handler previous = std::move(slot);
    slot = std::move(replacement);
    return previous;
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
    return replace(inputBoxHandler(), std::move(handler));
}

QString MaskedInputBox(const QString &prompt, const QString &title)
{
    if (maskedInputBoxHandler())
        return maskedInputBoxHandler()(prompt, title);
    return QString();
}

MaskedInputBoxHandler setMaskedInputBoxHandler(MaskedInputBoxHandler handler)
{
    return replace(maskedInputBoxHandler(), std::move(handler));
}

int ShowModal(QDialog &form)
{
    form.setResult(QDialog::Rejected);
    if (formHandler()) {
        formHandler()(form);
        // A script may leave the form open; the caller reads it after the question as after a real one.
        form.hide();
    }
    return form.result();
}

FormHandler setFormHandler(FormHandler handler)
{
    return replace(formHandler(), std::move(handler));
}

} // namespace platform
