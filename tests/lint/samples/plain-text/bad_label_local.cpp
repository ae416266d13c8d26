// A label on the stack.
void measure(const QString &text)
{
    QLabel probe(text);
    probe.adjustSize();
}
