// A member's name in a label of Qt's own.
void show(QWidget *parent, const clsADRESSENItem &address)
{
    auto *name = new QLabel(address.FullName(), parent);
    name->show();
}
