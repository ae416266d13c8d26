// A label of the form found by its name and given the member's name.
#include <QLabel>
#include <QWidget>

void showMember(QWidget &form, const QString &name)
{
    form.findChild<QLabel *>(QStringLiteral("lblName"))->setText(name);
}
