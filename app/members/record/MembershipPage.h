#pragma once
// What the pages of the department tab share: they all show the member's memberships (the whole collection) at one
// position, with the department and the position ("Abteilung 2 / 3") above their fields. A page shows the
// membership again whenever its collection or its position changes.

#include "forms/RecordPage.h"
#include "members/record/bapiMitgliedskopf.h"

#include <memory>

class QLabel;
class clsABTEILUNGEN;
class clsABTEILUNGENItem;

namespace members::record {

class MembershipPage : public forms::RecordPage
{
    Q_OBJECT
public:
    explicit MembershipPage(QWidget *parent = nullptr);

    // The member's memberships; a position beyond them starts again at the first.
    void setParentObj(const std::shared_ptr<QObject> &object) override;
    std::shared_ptr<clsABTEILUNGEN> ParentObj() const { return m_memberships; }
    // The membership shown: beyond the last the last, below 1 the first.
    qint32 Pos() const { return m_pos; }
    void setPos(qint32 value);
    // The membership at the position; nullptr without one.
    std::shared_ptr<clsABTEILUNGENItem> membership() const;
    void UpdateHeader() override;

protected:
    // The header line and the two labels, for the page's layout.
    bapiMitgliedskopf *header() const { return m_header; }
    QLabel *lblAbteilung() const { return m_lblAbteilung; }
    QLabel *lblAbteilungAnz() const { return m_lblAbteilungAnz; }
    // Shows the membership at the position (nullptr: none) in the page's own fields.
    virtual void showMembership(const std::shared_ptr<clsABTEILUNGENItem> &membership) = 0;

private:
    void show();

    std::shared_ptr<clsABTEILUNGEN> m_memberships;
    qint32 m_pos = 0;
    bapiMitgliedskopf *m_header = nullptr;
    QLabel *m_lblAbteilung = nullptr;
    QLabel *m_lblAbteilungAnz = nullptr;
};

// Whether the member that owns the memberships is stored and has its key: only then is a row of his written at once;
// before, it waits in memory for the record's save, which gives the member its key first.
bool memberIsStored(const clsABTEILUNGEN &memberships);

// A position asked for, kept within the memberships: beyond the last the last, below 1 the first.
qint32 clampedPosition(qint32 value, qint32 count);

// "003 / Tennis": the department's number and name.
QString departmentLabel(const clsABTEILUNGENItem &membership);

} // namespace members::record
