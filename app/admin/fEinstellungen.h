#pragma once
// The club settings dialog ("Grundeinstellungen"): hosts the settings panel; saving and cancelling are the edit
// form's. The panel's values are taken into the cached settings item only when saving, so that item holds unsaved
// values only while the dialog is open; "Abbrechen" and every other way of closing without saving restore it.

#include "forms/EditDialog.h"

#include <memory>

class bapiEINSTELLUNGEN;
class clsEINSTELLUNGENItem;
class QPushButton;

class fEinstellungen : public forms::EditDialog
{
    Q_OBJECT
public:
    explicit fEinstellungen(QWidget *parent = nullptr);

    std::shared_ptr<clsEINSTELLUNGENItem> ParentObj() const;
    // An item fills the fields, nullptr empties them.
    void setParentObj(const std::shared_ptr<clsEINSTELLUNGENItem> &item);

    bapiEINSTELLUNGEN *bapi() const { return m_bapi; }
    QPushButton *cmdSpeichern() const { return m_cmdSpeichern; }
    QPushButton *cmdAbbrechen() const { return m_cmdAbbrechen; }

Q_SIGNALS:
    // After a successful save: the frame takes the new club caption and refills what depends on the settings.
    void Saved(const QString &frameCaption);

private:
    bapiEINSTELLUNGEN *m_bapi;
    QPushButton *m_cmdSpeichern;
    QPushButton *m_cmdAbbrechen;
};
