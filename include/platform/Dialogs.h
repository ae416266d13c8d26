#pragma once
// The seam for every modal question beyond the message box: the input box, the file and folder choices (their
// registry is in the platform core, FileDialogs.h) and the modal forms. Each goes through a handler that tests
// script, so that no test ever waits for a window; while a QApplication runs on a real screen the Qt dialogs are the
// handlers (installQtDialogs).

#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"

#include <functional>
#include <memory>
#include <QString>

class QDialog;
class QFileDialog;
class QWidget;

namespace platform {

// Basic's InputBox: the typed text, or "" when the user cancels. Without a handler the default counts as
// confirmed, as MsgBox counts its first button as pressed.
using InputBoxHandler = std::function<QString(const QString &prompt, const QString &title, const QString &defaultText)>;
QString InputBox(const QString &prompt, const QString &title = QString(), const QString &defaultText = QString());
InputBoxHandler setInputBoxHandler(InputBoxHandler handler);

// The input box in its masked mode, for a secret (a password, an access code): what is typed shows as bullets and
// there is no default text. Scripts answer it through a handler of its own, so that a script written for visible
// questions never answers a secret by chance; without a handler it counts as cancelled ("").
using MaskedInputBoxHandler = std::function<QString(const QString &prompt, const QString &title)>;
QString MaskedInputBox(const QString &prompt, const QString &title = QString());
MaskedInputBoxHandler setMaskedInputBoxHandler(MaskedInputBoxHandler handler);

// Shows a form modally and returns its result (QDialog::Accepted, Rejected or what it passed to done()). A script
// gets the form with its result set to Rejected and drives it as the user would (fills fields, clicks buttons);
// the form's result afterwards is the answer, and the form is hidden again. Without a handler the form is not
// shown and counts as rejected. The window that was active when the form opened is active again when it closes.
using FormHandler = std::function<void(QDialog &form)>;
int ShowModal(QDialog &form);
FormHandler setFormHandler(FormHandler handler);
// What the program holds while a modal form shows, scripted or real: made before the form is handed to the
// handler and dropped when ShowModal returns. The shell sets it, so that the commands of a window opened inside
// an operation are judged as those of any other window.
using ModalGuard = std::function<std::shared_ptr<void>()>;
ModalGuard setModalGuard(ModalGuard guard);

// The real Qt questions, the handlers of the running program.
int qtMessageBox(const QString &text, int style, const QString &title);
QString qtInputBox(const QString &prompt, const QString &title, const QString &defaultText);
QString qtMaskedInputBox(const QString &prompt, const QString &title);
QString qtFileDialog(FileDialogKind kind, const QString &title, const QString &startFolder, const QString &filter);
// The window of that file choice, not yet shown, over `parent`; the screen tour looks at it.
std::unique_ptr<QFileDialog> qtFileDialogWindow(FileDialogKind kind, const QString &title, const QString &startFolder,
                                                const QString &filter, QWidget *parent);
void qtShowModal(QDialog &form);

// The system's "desc|pattern|desc|pattern" filter as Qt's "desc (patterns);;desc (patterns)".
QString qtFileFilter(const QString &filter);

// Installs the Qt questions for every kind that has no handler yet, but only while a QApplication runs on a real
// screen (not offscreen or minimal, where a modal window would wait for ever). It runs by itself when the
// application object is made; calling it again changes nothing.
void installQtDialogs();

} // namespace platform
