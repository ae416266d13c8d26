#pragma once
// Linking accounts to the rubrics of the evaluations by drag and drop: the account groups and the accounts of the
// chosen group on the left, the rubric tree of the chosen evaluation on the right. Dropping accounts onto a rubric
// links them all; "Zuordnung löschen" unlinks the selected ones. Every change is saved at once.

#include <QDialog>

#include <map>
#include <memory>

class QMenu;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class clsFIBUKONTENGRUPPEN;
class clsFIBUKONTENGRUPPENItem;
class clsFIBUKONTENItem;

namespace accounting::rubrics {

class AccountDragList;
class RubricTree;

class fFIBUZuordnungAuswertungen : public QDialog
{
    Q_OBJECT
public:
    // The evaluation worked on: one rubric link of the accounts, or the profit-and-loss, budget and plan/actual
    // links together.
    enum class Area { GuV, BWA, PlanIst, Haushalt, Alle };

    explicit fFIBUZuordnungAuswertungen(QWidget *parent = nullptr);
    ~fFIBUZuordnungAuswertungen() override;

    // The top-level account groups of the open fiscal year.
    std::shared_ptr<clsFIBUKONTENGRUPPEN> ParentObj() const { return m_groups; }
    void setParentObj(const std::shared_ptr<clsFIBUKONTENGRUPPEN> &groups);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool IsDirty() const { return false; }

    Area area() const { return m_area; }
    void chooseArea(Area area);

    QTreeWidget *Groups() const;
    QTreeWidget *Accounts() const;
    RubricTree *Rubrics() const { return m_rubrics; }
    QMenu *PopUp() const { return m_popUp; }

    // The accounts of the group node (and of its sub-groups), or those in no group for "nicht zugewiesen".
    void XX_LoadListView();
    // Links the accounts of these IDs to the rubric of the node in the chosen area.
    void dropAccounts(QTreeWidgetItem *target, const QList<qint32> &accountIds);
    void mnuPopUpZuordnungLoeschen_Click();
    // Opens the account of the selected row in the chart's account dialog (masterdata::accountEditor).
    void XX_ShowProperties();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void XX_DataToForm();
    void addGroupNode(QTreeWidgetItem *parent, const std::shared_ptr<clsFIBUKONTENGRUPPENItem> &group);
    void loadSubGroups(QTreeWidgetItem *node);
    std::shared_ptr<clsFIBUKONTENGRUPPENItem> groupOf(const QTreeWidgetItem *node) const;
    bool linked(const clsFIBUKONTENItem &account) const;
    bool saveAccount(clsFIBUKONTENItem &account);

    QTreeWidget *m_groupTree;
    AccountDragList *m_accounts;
    RubricTree *m_rubrics;
    QMenu *m_popUp;
    std::map<Area, QRadioButton *> m_options;
    std::shared_ptr<clsFIBUKONTENGRUPPEN> m_groups;
    std::map<qint32, std::shared_ptr<clsFIBUKONTENGRUPPENItem>> m_groupsById;
    Area m_area = Area::GuV;
    bool m_readOnly = false;
};

} // namespace accounting::rubrics
