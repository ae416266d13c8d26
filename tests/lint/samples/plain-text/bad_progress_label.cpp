// A progress dialog's label given a member's name, which its label takes for HTML when it looks like HTML.
#include <QProgressDialog>

struct Address
{
    QString FullName() const;
};

void showMember(QProgressDialog &progress, const Address &member)
{
    progress.setLabelText(member.FullName());
}
