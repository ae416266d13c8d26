// The payer's address as a tool tip.
#include <QLabel>

struct Address
{
    QString FullAdress() const;
};

void showPayer(QWidget &label, const Address &payer)
{
    label.setToolTip(payer.FullAdress());
}
