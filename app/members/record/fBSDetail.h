#pragma once
// One dues-key assignment of a membership: the key chosen from the department's keys (by number or from the list,
// "Bearbeiten" into the catalogue window), the collection period, the last debit, the reduction of the first debit
// and, by the key's calculation kind, a quantity or two meter readings. "Speichern" writes the assignment at once
// when the member is stored; for a member not saved yet it waits for the record's save.

#include "forms/Binder.h"
#include "forms/EditDialog.h"

#include <memory>

class QGroupBox;
class QLabel;
class basisTextbox;
class clsBEITRAGSSCHLUESSELItem;
class clsSTAMM1Item;

namespace members::record {

class fBSDetail : public forms::EditDialog
{
    Q_OBJECT
public:
    explicit fBSDetail(QWidget *parent = nullptr);
    // `writesAtOnce`: the member is stored, so "Speichern" writes the assignment.
    void setParentObj(const std::shared_ptr<clsBEITRAGSSCHLUESSELItem> &assignment, bool writesAtOnce);
    // Read-only: no "Speichern", "Schließen" in place of "Abbrechen".
    void setReadOnly(bool value) override;
    // The window's frame and Escape leave the dialog as "Abbrechen" does.
    void reject() override { XX_Abbrechen(); }

    // Shows the fields the chosen key's calculation kind asks for.
    void XX_DataToFormBeitragsschluessel();
    void txtNR_LostFocus();
    void txtBEI_KUE_1J_LostFocus();
    void txtBeitragsschluessel_ButtonClick();

private:
    std::shared_ptr<clsSTAMM1Item> chosenKey() const;
    void lockReduction();

    forms::Binder m_binder;
    std::shared_ptr<clsBEITRAGSSCHLUESSELItem> m_assignment;
    basisTextbox *m_txtNR = nullptr;
    basisTextbox *m_combo = nullptr;
    basisTextbox *m_txtZAHL2 = nullptr;
    basisTextbox *m_txtZAHL3 = nullptr;
    basisTextbox *m_txtDATUM4 = nullptr;
    basisTextbox *m_txtBEI_KUE_1J = nullptr;
    QGroupBox *m_fraZusatz = nullptr;
    QLabel *m_lblMEE = nullptr;
    QLabel *m_lblMEE2 = nullptr;
    QPushButton *m_cmdSpeichern = nullptr;
    QPushButton *m_cmdAbbrechen = nullptr;
};

} // namespace members::record
