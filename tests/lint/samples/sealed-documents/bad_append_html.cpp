// HTML laid out by a plain-text edit, whose document is Qt's own.
#include <QPlainTextEdit>

void trace(QPlainTextEdit &console, const QString &line)
{
    console.appendHtml(line);
}
