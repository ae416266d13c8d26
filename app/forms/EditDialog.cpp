#include "forms/EditDialog.h"

namespace forms {

EditDialog::EditDialog(const QString &objectName, QWidget *parent)
    : QDialog(parent), m_form(objectName, this, [this](bool saved) { done(saved ? Accepted : Rejected); })
{
    setObjectName(objectName);
    setModal(true);
}

void EditDialog::reject()
{
    m_form.close();
}

} // namespace forms
