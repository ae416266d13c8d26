// The debug console's trace in a text edit of Qt's own.
#include <QTextEdit>

void makeTrace(QWidget *window)
{
    auto *trace = new QTextEdit(window);
    trace->setReadOnly(true);
}
