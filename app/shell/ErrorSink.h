#pragma once
// The main program's error sink: every caught error of the program and of the libraries lands in the one shared
// error collection, and the error window shows it.
//
// The window empties the collection when the user leaves it. Shown from inside Add, that would happen in the
// middle of the failing operation: a save whose transaction is still open would find the collection empty again
// and commit what it had written up to the failure. So the sink only records the wish to show the window; it shows
// it once the failing work is over: when the outermost ErrorOperation ends, or when the event loop is reached and
// no transaction of the open club is open any more. Until then the errors stay counted and every save step sees
// them.

#include "pattern/DataContext.h"
#include "platform/clsErrors.h"

#include <functional>
#include <memory>
#include <QObject>
#include <QPointer>

class fError;

namespace shell {

class ErrorSink : public QObject
{
    Q_OBJECT
public:
    // The program's one sink.
    static ErrorSink &instance();

    // The shared collection; its AfterAdd is answered by objErrors_AfterAdd.
    clsErrors *Errors() const { return m_errors; }
    void setErrors(clsErrors *errors);

    // The program's handler of caught errors: hides the wait indicator and records the error (with its log line).
    // An error without a description is dropped.
    void ErrorHandling(qint32 Number, const QString &Description, const QString &Objekt, const QString &Routine,
                       const QString &Zusatz = QString());

    // Shows the error window for the whole collection, or for one entry. For the shared collection this waits,
    // like an added error, until no operation holds it back.
    void ShowErrors(clsErrors *errors);
    void ShowErrors(const std::shared_ptr<clsError> &error);

    // Whether an error window of the shared collection is waiting to be shown.
    bool isPending() const { return m_pending; }
    // While the returned handle lives (a modal window shows), the operations open until now hold the window back no
    // longer: what the modal window's own commands report is shown when each of them ends, not when the command that
    // opened the window ends. An open transaction still holds it back.
    [[nodiscard]] std::shared_ptr<void> pauseOperations();
    // Shows the waiting window unless an operation or an open transaction still holds it back.
    void flush();

    // The sink's entries, each installed in platform::HookRegistry (handing back the one before; a test's scope takes
    // back what it installed). What holds the window back beyond the operations: while none is installed, a
    // transaction of the open club that is open.
    using BusyProbe = std::function<bool()>;
    static BusyProbe setBusyProbe(BusyProbe probe);
    // Hides the status bar's wait indicator, so that no indicator outlives a failure.
    void HideWaitIndicator();
    // Ends the program at once ("Programm beenden"); while none is installed, as the program ends normally.
    using ProgramEnd = std::function<void()>;
    static ProgramEnd setProgramEnd(ProgramEnd end);
    void EndProgram();
    // Prints the error report of a collection.
    using ReportPrinter = std::function<void(clsErrors &errors)>;
    static ReportPrinter setReportPrinter(ReportPrinter printer);
    void Fehlerbericht(clsErrors &errors);
    // Whether an error report can be printed; until the printouts install their printer the error window neither
    // offers nor asks for one.
    bool CanPrintReport() const;

public Q_SLOTS:
    void objErrors_AfterAdd();

private Q_SLOTS:
    // The window wished for, once control is back in the event loop; and again after a wait for a transaction.
    void showScheduled();
    void retryScheduled();

private:
    friend class ErrorOperation;
    ErrorSink();
    bool heldBack() const;
    void schedule();
    void showWindow(clsErrors *errors, const std::shared_ptr<clsError> &error);

    QPointer<clsErrors> m_errors;
    QPointer<fError> m_openWindow;
    int m_operations = 0;
    bool m_pending = false;
    bool m_scheduled = false;
    int m_handlingDepth = 0;
};

// One operation of the program (a save, a run, a command): errors recorded while it runs are shown when the
// outermost operation ends, after the work has been committed or rolled back. The club's saves inside it judge
// the errors raised since it began, not those of earlier work. A modal window it opens pauses it for the club's
// saves (pauseOperationsInModalWindows): the window's commands judge their own errors.
class ErrorOperation
{
public:
    ErrorOperation();
    ~ErrorOperation();
    ErrorOperation(const ErrorOperation &) = delete;
    ErrorOperation &operator=(const ErrorOperation &) = delete;

private:
    pattern::ErrorScope m_scope;
};

// Installs the modal windows' guard: while a modal window shows, the operations open around it (a frame command
// waits for the window to close) are paused for the club's saves, so that the window's own commands are judged by
// the errors they raise, as those of any window. The errors are still shown when the operation ends.
void pauseOperationsInModalWindows();

} // namespace shell
