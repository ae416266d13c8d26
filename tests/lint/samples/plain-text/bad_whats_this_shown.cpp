// A "What's this" text with a member's name shown at once.
#include <QWhatsThis>
#include <QWidget>

void explain(QWidget &field, const QString &member)
{
    QWhatsThis::showText(field.mapToGlobal(QPoint()), QStringLiteral("Mitglied ") + member, &field);
}
