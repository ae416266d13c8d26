#include "forms/EditDialog.h"

namespace forms {

EditDialog::EditDialog(const QString &objectName, QWidget *parent)
    : QDialog(parent), m_form(objectName, [this](bool saved) { done(saved ? Accepted : Rejected); })
{
    setObjectName(objectName);
    setModal(true);
    // A row another user deleted cannot be saved into: once the user is told, the dialog closes as not saved.
    m_form.setRowGone([this] { done(Rejected); });
}

void EditDialog::reject()
{
    m_form.close();
}

} // namespace forms
