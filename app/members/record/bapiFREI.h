#pragma once
// The sub-page "Frei" of the department tab: the twelve free fields of the membership shown (four texts, numbers
// and dates), captioned with the names the department gives them in its catalogue row.

#include "forms/Binder.h"
#include "members/record/MembershipPage.h"

namespace members::record {

class bapiFREI : public MembershipPage
{
    Q_OBJECT
public:
    explicit bapiFREI(QWidget *parent = nullptr);

    bool DataToBapi() override { return !membership() || m_binder.write(); }
    void setReadOnly(bool value) override { m_binder.setReadOnly(value); }
    bool IsDirty() const override { return m_binder.isDirty(); }

protected:
    void showMembership(const std::shared_ptr<clsABTEILUNGENItem> &membership) override;

private:
    forms::Binder m_binder;
};

} // namespace members::record
