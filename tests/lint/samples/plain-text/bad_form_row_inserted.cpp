// A form row inserted with a caption made at run time.
#include <QFormLayout>
#include <QLineEdit>

struct Account
{
    QString KONTONAME() const;
};

void addAccount(QFormLayout *form, const Account &account, QLineEdit *field)
{
    form->insertRow(0, account.KONTONAME() + QStringLiteral(":"), field);
}
