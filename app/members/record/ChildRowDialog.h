#pragma once
// The entry dialog of a child row of the member record: the catalogue entry (number and choice from the list, with
// "Bearbeiten" into the catalogue window) and the kind's other fields. "Speichern" checks the entry and keeps the
// values in it; the record's save writes them. "Abbrechen" and the window's frame ask before dropping edits, and a
// new entry that is not kept leaves its collection.

#include "forms/Binder.h"
#include "forms/EditDialog.h"

#include <memory>

class QPushButton;
class basisTextbox;
namespace pattern {
class ItemBase;
}

namespace members::record {

struct ChildRowKind;

class ChildRowDialog : public forms::EditDialog
{
    Q_OBJECT
public:
    ChildRowDialog(const ChildRowKind &kind, QWidget *parent = nullptr);
    void setParentObj(const std::shared_ptr<pattern::ItemBase> &entry);
    void setReadOnly(bool value) override;

    // Typing a number chooses that entry of the catalogue, or says that there is none and empties the number.
    void txtNR_LostFocus();
    // "Bearbeiten": the catalogue window on the kind's page, then the list read again with the choice kept.
    void combo_ButtonClick();

private:
    const ChildRowKind &m_kind;
    forms::Binder m_binder;
    basisTextbox *m_txtNR = nullptr;
    basisTextbox *m_combo = nullptr;
    QPushButton *m_cmdSpeichern = nullptr;
};

} // namespace members::record
