#pragma once
// One default value of the user: a presettable field of the field dictionary and the value new records take for
// it. The value is entered as the chosen field is (its format, allowed characters and look-up), so choosing another
// field empties it. An existing default opens for viewing; "Bearbeiten" unlocks it.

#include "forms/Binder.h"
#include "forms/EditDialog.h"

class QPushButton;
class basisTextbox;
class clsVORBELEGUNGENItem;

namespace members::catalogues {

class fSTAMMVorbelegungDetails : public forms::EditDialog
{
    Q_OBJECT
public:
    explicit fSTAMMVorbelegungDetails(QWidget *parent = nullptr);
    void setParentObj(const std::shared_ptr<clsVORBELEGUNGENItem> &entry);
    // View mode shows "Schließen" and "Bearbeiten", edit mode "Speichern" and "Abbrechen".
    void setReadOnly(bool value) override;
    void reject() override { XX_Abbrechen(); }

private:
    // Gives the value field the chosen field's way of entry, emptied.
    void chooseField(qint32 id);

    std::shared_ptr<clsVORBELEGUNGENItem> m_entry;
    forms::Binder m_binder;
    basisTextbox *m_field = nullptr;
    basisTextbox *m_value = nullptr;
    basisTextbox *m_date = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace members::catalogues
