// A member's name in a label of Qt's own.
#include <QLabel>

struct Address
{
    QString FullName() const;
};

void show(QWidget *parent, const Address &address)
{
    auto *name = new QLabel(address.FullName(), parent);
    name->show();
}
