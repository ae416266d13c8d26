// A label on the stack.
#include <QLabel>

void measure(const QString &text)
{
    QLabel probe(text);
    probe.adjustSize();
}
