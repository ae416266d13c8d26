// The debug console's trace in a text edit of Qt's own.
void makeTrace(QWidget *window)
{
    auto *trace = new QTextEdit(window);
    trace->setReadOnly(true);
}
