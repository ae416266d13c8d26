#pragma once
// The windows a print job opens: the printer chooser when its first document is added, and the preview. The
// document model asks for them through these handlers and so never sees a widget; the spooler's windows library
// (ZR_DruckspoolerUI, installSpoolerWindows) installs its chooser and preview when the application object is made,
// and tests of the model script them.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

class clsDokumente;

namespace spooler {

class PrinterProvider;

// Lets the user choose the printer a new job is laid out for, previewed on and printed to; the chosen one becomes
// the provider's current printer. The handler answers whether a printer was chosen; false when the user cancelled
// the choice, which ends the job: nothing of it is shown or printed. A handler that answers nothing (a test's
// script that only looks) chose the printer that is current.
class PrinterChoiceHandler
{
public:
    using Chooser = std::function<bool(const std::shared_ptr<PrinterProvider> &printer)>;

    PrinterChoiceHandler() = default;
    PrinterChoiceHandler(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, PrinterChoiceHandler> &&
             std::is_invocable_v<F &, const std::shared_ptr<PrinterProvider> &>) PrinterChoiceHandler(F chooser)
    {
        if constexpr (std::is_void_v<std::invoke_result_t<F &, const std::shared_ptr<PrinterProvider> &>>)
            m_choose = [chooser = std::move(chooser)](const std::shared_ptr<PrinterProvider> &printer) mutable {
                chooser(printer);
                return true;
            };
        else
            m_choose = std::move(chooser);
    }

    explicit operator bool() const { return bool(m_choose); }
    bool operator()(const std::shared_ptr<PrinterProvider> &printer) const { return m_choose(printer); }

private:
    Chooser m_choose;
};
// False when the user cancelled the choice; without a handler the current printer stays and counts as chosen.
bool choosePrinter(const std::shared_ptr<PrinterProvider> &printer);
PrinterChoiceHandler setPrinterChoiceHandler(PrinterChoiceHandler handler);

// Shows the whole job modally, document 1 page 1 first; the user prints from there. Without a handler nothing is
// shown.
using PreviewHandler = std::function<void(const std::shared_ptr<clsDokumente> &job)>;
void showPreview(const std::shared_ptr<clsDokumente> &job);
PreviewHandler setPreviewHandler(PreviewHandler handler);

} // namespace spooler
