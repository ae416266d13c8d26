#pragma once
// The sub-page "Abt" of the department tab: entry, exit, notice and dormancy of the membership shown, and whether
// the member is active or passive in it. Its edits go into the membership and are saved with the record. Leaving
// the exit field tells the tab what changed, so that the main club's exit can be carried to the departments.

#include "forms/Binder.h"
#include "members/record/MembershipPage.h"

#include <QDateTime>

class basisTextbox;

namespace members::record {

class bapiABT : public MembershipPage
{
    Q_OBJECT
public:
    explicit bapiABT(QWidget *parent = nullptr);

    bool DataToBapi() override { return !membership() || m_binder.write(); }
    void setReadOnly(bool value) override { m_binder.setReadOnly(value); }
    bool IsDirty() const override { return m_binder.isDirty(); }
    // "aktiv" puts the cursor into the active/passive field.
    bool GoToField(const QString &field) override;

    // Leaving the exit field: a new date or a cleared one is reported with the department's number.
    void txtAustritt_LostFocus();
    // After the date picker of the exit field, for the main club: the date for the departments without one.
    void txtAustritt_AfterButtonClick();

Q_SIGNALS:
    void IstAusgetreten(qint32 abtNr, const QDateTime &datum);
    void IstNichtAusgetreten(qint32 abtNr, const QDateTime &datumVorher);

protected:
    void showMembership(const std::shared_ptr<clsABTEILUNGENItem> &membership) override;

private:
    forms::Binder m_binder;
    basisTextbox *m_txtAustritt = nullptr;
};

} // namespace members::record
