// A progress dialog's label given a member's name, which its label takes for HTML when it looks like HTML.
void showMember(QProgressDialog &progress, const clsADRESSENItem &member)
{
    progress.setLabelText(member.FullName());
}
