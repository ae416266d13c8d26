#pragma once
// The department tab of the member record: the member's memberships, one at a time, on four sub-pages ("Abt",
// "Frei", "BS", "AD") that all show the membership at the tab's position. Adding a membership (from the menu of the
// departments the member is not in yet) and deleting one are written at once; a member not saved yet gets them
// with the record's save. The main club's exit date can be carried to the other departments.

#include "forms/RecordPage.h"

#include <array>
#include <memory>
#include <QDateTime>

class QMenu;
class QTabWidget;
class QToolBar;
class clsABTEILUNGEN;

namespace members::record {

class MembershipPage;
class bapiABT;
class bapiAD;
class bapiBSGrid;
class bapiFREI;

class bapiTABSTRIP_ABT : public forms::RecordPage
{
    Q_OBJECT
public:
    explicit bapiTABSTRIP_ABT(QWidget *parent = nullptr);

    // The member's memberships (all of them); the position is kept while the new member has that many.
    void setParentObj(const std::shared_ptr<QObject> &object) override;
    std::shared_ptr<clsABTEILUNGEN> ParentObj() const { return m_memberships; }
    qint32 Pos() const { return m_pos; }
    void setPos(qint32 value);
    void setReadOnly(bool value) override;
    bool ReadOnly() const { return m_readOnly; }
    bool DataToBapi() override;
    bool IsDirty() const override;
    void UpdateHeader() override;
    bool GoToField(const QString &field) override;

    bapiABT *abt() const { return m_abt; }
    bapiFREI *frei() const { return m_frei; }
    bapiBSGrid *bs() const { return m_bs; }
    bapiAD *ad() const { return m_ad; }
    QTabWidget *tabs() const { return m_tab; }
    QToolBar *toolbar() const { return m_toolbar; }
    QMenu *departmentMenu() const { return m_menu; }

    // The toolbar's buttons (keys in lower case) and an entry of the department menu ("A<number>", "A-1").
    void Toolbar_ButtonClick(const QString &key);
    void ButtonMenuClick(const QString &key);
    void XX_AddNew(qint32 department);
    void XX_Delete();

private:
    void XX_DataToForm();
    void XX_LoadButtonMenu();
    void mainClubLeft(qint32 department, const QDateTime &exit);
    void mainClubBack(qint32 department, const QDateTime &exitBefore);
    std::array<MembershipPage *, 4> pages() const;

    std::shared_ptr<clsABTEILUNGEN> m_memberships;
    qint32 m_pos = 0;
    bool m_readOnly = true;
    QTabWidget *m_tab = nullptr;
    QToolBar *m_toolbar = nullptr;
    QMenu *m_menu = nullptr;
    bapiABT *m_abt = nullptr;
    bapiFREI *m_frei = nullptr;
    bapiBSGrid *m_bs = nullptr;
    bapiAD *m_ad = nullptr;
};

} // namespace members::record
