#include "shell/ErrorSink.h"
#include "platform/WaitIndicator.h"

#include "dblayer/clsDbLayer.h"
#include "platform/clsErrors.h"
#include "platform/Dialogs.h"
#include "platform/HookRegistry.h"
#include "platform/MessageBoxes.h"
#include "shell/fError.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

#include <cstdlib>
#include <QStringList>
#include <QTimer>
#include <utility>

namespace shell {

namespace {

// An error inside the handler is reported by the handler again; deeper than this it is dropped.
constexpr int kMaxHandlingDepth = 3;
// While a transaction outlives the event loop (a question asked in the middle of a save), the window waits and
// looks again after this many milliseconds.
constexpr int kRetryMs = 100;

bool clubTransactionOpen()
{
    // Without an open club there is no layer to ask (and asking would create one).
    if (!basAllgemein::currentApplication())
        return false;
    const clsDbLayer *layer = basAllgemein::DBLayer();
    return layer && layer->TransactionLevel() > 0;
}

struct ErrorSinkHooks
{
    ErrorSink::BusyProbe busyProbe;
    ErrorSink::ProgramEnd programEnd;
    ErrorSink::ReportPrinter reportPrinter;
};
using ErrorSinkHookRegistry = platform::HookRegistry<ErrorSinkHooks>;

} // namespace

ErrorSink &ErrorSink::instance()
{
    static ErrorSink sink;
    return sink;
}

ErrorSink::ErrorSink() = default;

void ErrorSink::setErrors(clsErrors *errors)
{
    if (m_errors)
        disconnect(m_errors, nullptr, this, nullptr);
    m_errors = errors;
    m_pending = false;
    if (errors)
        connect(errors, &clsErrors::AfterAdd, this, &ErrorSink::objErrors_AfterAdd);
}

void ErrorSink::ErrorHandling(qint32 Number, const QString &Description, const QString &Objekt, const QString &Routine,
                              const QString &Zusatz)
{
    if (m_handlingDepth >= kMaxHandlingDepth)
        return;
    ++m_handlingDepth;
    HideWaitIndicator();
    if (!Description.isEmpty() && m_errors)
        m_errors->Add(Number, Description, Description, Objekt, Routine, Zusatz, true);
    --m_handlingDepth;
}

void ErrorSink::objErrors_AfterAdd()
{
    if (!m_errors || m_errors->Count() == 0)
        return;
    // An open window of the collection takes the new entry as a further line.
    if (m_openWindow) {
        m_openWindow->AddError(m_errors->Item(m_errors->Count()));
        return;
    }
    m_pending = true;
    schedule();
}

void ErrorSink::ShowErrors(clsErrors *errors)
{
    if (!errors)
        return;
    if (errors != m_errors) {
        showWindow(errors, nullptr);
        return;
    }
    if (m_openWindow)
        return;
    m_pending = true;
    flush();
    if (m_pending)
        schedule();
}

void ErrorSink::ShowErrors(const std::shared_ptr<clsError> &error)
{
    if (error)
        showWindow(nullptr, error);
}

bool ErrorSink::heldBack() const
{
    if (m_operations > 0)
        return true;
    const BusyProbe &probe = ErrorSinkHookRegistry::installed(&ErrorSinkHooks::busyProbe);
    return probe ? probe() : clubTransactionOpen();
}

void ErrorSink::schedule()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    // Methods called by name, not function objects: the analyser takes a function object's timer for a leak.
    QTimer::singleShot(0, this, SLOT(showScheduled()));
}

void ErrorSink::showScheduled()
{
    m_scheduled = false;
    if (!m_pending)
        return;
    // A running operation shows the window itself when it ends; an open transaction is waited for.
    if (m_operations > 0)
        return;
    if (heldBack()) {
        m_scheduled = true;
        QTimer::singleShot(kRetryMs, this, SLOT(retryScheduled()));
        return;
    }
    flush();
}

void ErrorSink::retryScheduled()
{
    m_scheduled = false;
    if (m_pending)
        schedule();
}

void ErrorSink::flush()
{
    if (!m_pending)
        return;
    if (heldBack()) {
        // An operation shows it when it ends; an open transaction of the club is waited for by the event loop.
        if (m_operations == 0)
            schedule();
        return;
    }
    m_pending = false;
    if (!m_errors || m_errors->Count() == 0 || m_openWindow)
        return;
    showWindow(m_errors, nullptr);
}

void ErrorSink::showWindow(clsErrors *errors, const std::shared_ptr<clsError> &error)
{
    // Expected conditions alone (a row another user deleted) are notices, not faults: no window that offers to end
    // the program. The collection is emptied as the window empties it.
    if (errors && errors->OnlyNotices()) {
        QStringList texts;
        for (qint32 n = 1; n <= errors->Count(); ++n) {
            const QString text = errors->Item(n)->DescriptionFrontend;
            if (!texts.contains(text))
                texts << text;
        }
        errors->Clear();
        platform::MsgBox(texts.join(QLatin1Char('\n')), platform::vbInformation, platform::noticeTitle);
        return;
    }
    fError form;
    if (errors)
        form.setParentObj(errors);
    else
        form.setParentObj(error);
    const bool shared = errors && errors == m_errors;
    if (shared)
        m_openWindow = &form;
    platform::ShowModal(form);
    if (shared)
        m_openWindow = nullptr;
}

std::shared_ptr<void> ErrorSink::pauseOperations()
{
    const int paused = std::exchange(m_operations, 0);
    return std::shared_ptr<void>(nullptr, [this, paused](void *) { m_operations += paused; });
}

ErrorSink::BusyProbe ErrorSink::setBusyProbe(BusyProbe probe)
{
    return ErrorSinkHookRegistry::install(&ErrorSinkHooks::busyProbe, std::move(probe));
}

void ErrorSink::HideWaitIndicator()
{
    platform::HideBitteWarten();
}

ErrorSink::ProgramEnd ErrorSink::setProgramEnd(ProgramEnd end)
{
    return ErrorSinkHookRegistry::install(&ErrorSinkHooks::programEnd, std::move(end));
}

void ErrorSink::EndProgram()
{
    if (const ProgramEnd end = ErrorSinkHookRegistry::installed(&ErrorSinkHooks::programEnd))
        end();
    else
        std::exit(0);
}

ErrorSink::ReportPrinter ErrorSink::setReportPrinter(ReportPrinter printer)
{
    return ErrorSinkHookRegistry::install(&ErrorSinkHooks::reportPrinter, std::move(printer));
}

void ErrorSink::Fehlerbericht(clsErrors &errors)
{
    if (const ReportPrinter printer = ErrorSinkHookRegistry::installed(&ErrorSinkHooks::reportPrinter))
        printer(errors);
}

bool ErrorSink::CanPrintReport() const
{
    return bool(ErrorSinkHookRegistry::installed(&ErrorSinkHooks::reportPrinter));
}

ErrorOperation::ErrorOperation() : m_scope(basAllgemein::memberContext())
{
    ++ErrorSink::instance().m_operations;
}

ErrorOperation::~ErrorOperation()
{
    ErrorSink &sink = ErrorSink::instance();
    if (--sink.m_operations == 0)
        sink.flush();
}

} // namespace shell
