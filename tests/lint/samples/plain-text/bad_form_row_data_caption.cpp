// A form row captioned with a text of the club's data, which QFormLayout makes into a label that guesses.
#include <QFormLayout>
#include <QLineEdit>

void addCatalogueField(QFormLayout &form, const QString &caption, QLineEdit *field)
{
    form.addRow(caption, field);
}
