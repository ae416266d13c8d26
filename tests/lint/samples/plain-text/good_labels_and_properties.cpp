// A label given a literal, a plain label found by its name, and properties that are no tool tips.
#include "platform/PlainText.h"

#include <QLabel>
#include <QWidget>

void showMember(QWidget &form, const QString &name)
{
    form.findChild<QLabel *>(QStringLiteral("lblTitel"))->setText(QStringLiteral("Mitglied"));
    form.findChild<platform::PlainLabel *>(QStringLiteral("lblName"))->setText(name);
    form.setProperty("toolTip", QStringLiteral("Name des Mitglieds"));
    form.setProperty("geaendert", name);
}
