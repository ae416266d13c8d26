// A "What's this" text taken from the club's table.
#include <QWidget>

void describe(QWidget &field, const QString &description)
{
    field.setWhatsThis(description);
}
