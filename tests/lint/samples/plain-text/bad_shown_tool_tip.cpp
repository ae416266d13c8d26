// A hint with a typed text shown at once.
#include <QToolTip>
#include <QWidget>

void hint(QWidget &field, const QString &typed)
{
    QToolTip::showText(field.mapToGlobal(QPoint()), QStringLiteral("Nicht erlaubt: ") + typed, &field);
}
