#pragma once
// The one seam through which libraries and screens ask the user a modal question or show a notice. The program
// installs the real message box; tests script the answers, so that no test ever waits for a dialog.

#include <functional>
#include <QString>

class QObject;

namespace platform {

// Basic's MsgBox values: buttons and icon are added together; the answer is the pressed button.
enum MsgBoxStyle {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
};
enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

using MessageBoxHandler = std::function<int(const QString &text, int style, const QString &title)>;

// Shows the message and returns the answer. Without an installed handler the first button counts as pressed
// (OK, Yes) and nothing is shown.
int MsgBox(const QString &text, int style = vbOKOnly, const QString &title = QString());
// The same over the window of `owner` (a widget of the screen that asks), where the message box opens whatever
// window is active at that moment.
int MsgBox(QObject *owner, const QString &text, int style = vbOKOnly, const QString &title = QString());
// While a message box is asked through the form above: the widget it belongs to; none otherwise.
QObject *questionOwner();

// Installs the handler and returns the one it replaces.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

// How many modal questions are open at this moment, asked of the user or answered by a script: message boxes, input
// boxes, file and folder choices and modal forms. The code that asked waits on the stack until its question closes,
// so no window may go meanwhile (a window closed under its own dialog would be deleted while the dialog returns into
// it).
int questionsOpen();
// Counts one question as open for as long as it lives; every question of the seams holds one while it is asked.
class OpenQuestion
{
public:
    OpenQuestion();
    ~OpenQuestion();
    OpenQuestion(const OpenQuestion &) = delete;
    OpenQuestion &operator=(const OpenQuestion &) = delete;
};

// The title of the program's notices.
inline const QString noticeTitle = QStringLiteral("Hinweis");

} // namespace platform
