// A form row inserted with a caption made at run time.
void addAccount(QFormLayout *form, const clsFIBUKONTENItem &account, QLineEdit *field)
{
    form->insertRow(0, account.KONTONAME() + QStringLiteral(":"), field);
}
