// A plain label turned back into one that guesses.
void showName(platform::PlainLabel &label, const QString &name)
{
    label.setTextFormat(Qt::AutoText);
    label.setText(name);
}
