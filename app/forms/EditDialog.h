#pragma once
// A modal edit dialog: the window of an EditForm. Escape and the window's frame close it through the form's close
// protocol, and it answers the members every edit form has (ParentObj aside, which each dialog types itself).

#include "forms/EditForm.h"

#include <QDialog>

namespace forms {

class EditDialog : public QDialog
{
public:
    // The dialog's objectName is its class name; error entries of its form name it.
    EditDialog(const QString &objectName, QWidget *parent);

    EditForm &form() { return m_form; }
    const EditForm &form() const { return m_form; }

    bool ReadOnly() const { return m_form.ReadOnly(); }
    // Locks the pages and lets the dialog close without a question; a dialog whose design locks fields by its own
    // rule applies it after this.
    virtual void setReadOnly(bool value) { m_form.setReadOnly(value); }
    bool IsDirty() const { return m_form.IsDirty(); }
    // True when the last save or close was stopped and the dialog stayed open.
    bool Cancel() const { return m_form.Cancel(); }
    void GoToField(const QString &field) const { m_form.GoToField(field); }
    // Members of the standard screen set that an edit dialog does not need.
    void Apply() {}
    void DoPrint() {}

    void XX_Speichern() { m_form.save(); }
    void XX_Schliessen() { m_form.close(); }
    void XX_Abbrechen() { m_form.discard(); }

    void reject() override;

private:
    EditForm m_form;
};

} // namespace forms
