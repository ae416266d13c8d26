#pragma once
// The sub-page "AD" of the department tab: the work duty of the membership shown. Hours owed and the amount per
// hour not worked are typed; the hours done are the sum of the entries listed below, kept in memory with the record
// until it is saved. The page shows the hours still to work and the amount they come to, unsaved entries included.

#include "members/record/MembershipPage.h"

class QLabel;
class basisTextbox;

namespace members::record {

class ChildRowPage;

class bapiAD : public MembershipPage
{
    Q_OBJECT
public:
    explicit bapiAD(QWidget *parent = nullptr);

    // Hours owed and the rate as typed, and the hours done as the entries sum them; an empty or unreadable field
    // leaves the membership's value.
    bool DataToBapi() override;
    void setReadOnly(bool value) override;
    ChildRowPage *entries() const { return m_entries; }

    // Computes hours done, remaining hours and the amount due, after writing back what was typed.
    void XX_SetArbeitsdienst();

protected:
    void showMembership(const std::shared_ptr<clsABTEILUNGENItem> &membership) override;

private:
    basisTextbox *m_txtARBD_SOLL = nullptr;
    basisTextbox *m_txtARBD_IST = nullptr;
    basisTextbox *m_txtARBD_DM = nullptr;
    QLabel *m_lblErsatzWKZ = nullptr;
    QLabel *m_lblReststunden = nullptr;
    QLabel *m_lblZuZahlen = nullptr;
    ChildRowPage *m_entries = nullptr;
};

} // namespace members::record
