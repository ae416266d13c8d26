#pragma once
// The sub-page "Frei" of the department tab: the twelve free fields of the membership shown (four texts, numbers
// and dates), captioned with the names the department gives them in its catalogue row.

#include "forms/Binder.h"
#include "members/record/MembershipPage.h"

class basisTextbox;

namespace members::record {

class bapiFREI : public MembershipPage
{
    Q_OBJECT
public:
    // The free fields, made once by the constructor; their object names are their member names.
    struct Fields
    {
        basisTextbox *txtZEICHEN1, *txtZEICHEN2, *txtZEICHEN3, *txtZEICHEN4;
        basisTextbox *txtZAHL1, *txtZAHL2, *txtZAHL3, *txtZAHL4;
        basisTextbox *txtDATUM1, *txtDATUM2, *txtDATUM3, *txtDATUM4;
    };

    explicit bapiFREI(QWidget *parent = nullptr);

    const Fields &fields() const { return m_fields; }

    bool DataToBapi() override { return !membership() || m_binder.write(); }
    void setReadOnly(bool value) override { m_binder.setReadOnly(value); }
    bool IsDirty() const override { return m_binder.isDirty(); }

protected:
    void showMembership(const std::shared_ptr<clsABTEILUNGENItem> &membership) override;

private:
    forms::Binder m_binder;
    Fields m_fields{};
};

} // namespace members::record
