// A form row captioned with a text, which QFormLayout makes into a label that guesses.
#include <QFormLayout>
#include <QLineEdit>

void addField(QFormLayout &form, QLineEdit *field)
{
    form.addRow(QStringLiteral("Name:"), field);
}
