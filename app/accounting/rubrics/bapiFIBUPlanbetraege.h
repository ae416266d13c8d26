#pragma once
// The planned amounts of one rubric tree (budget plan "HH" or plan/actual "PI"): the tree on the left, the amounts
// of the chosen rubric by year on the right, with new, edit and delete. On the plan/actual tree the budget's
// amounts can be taken over. Every change is saved when it is made.

#include <QWidget>

#include <memory>

class QAction;
class QPushButton;
class QTreeWidget;
class clsFIBUAUSWERTUNGSGRUPPEN;

namespace accounting::rubrics {

class RubricTree;

class bapiFIBUPlanbetraege : public QWidget
{
    Q_OBJECT
public:
    explicit bapiFIBUPlanbetraege(QWidget *parent = nullptr);

    // "HH" or "PI", set before ParentObj.
    void setArt(const QString &art) { m_art = art; }
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> ParentObj() const { return m_rubrics; }
    void setParentObj(const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> &rubrics);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool IsDirty() const { return false; }

    RubricTree *Tree() const { return m_tree; }
    QTreeWidget *List() const { return m_list; }

    // The amounts of the selected rubric, by year.
    void XX_LoadListView();
    void XX_AddNew();
    void XX_ShowProperties();
    void XX_Loeschen();
    void cmdUebernahme_Click();

private:
    qint32 selectedAmountId() const;

    RubricTree *m_tree;
    QTreeWidget *m_list;
    QPushButton *m_cmdUebernahme;
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> m_rubrics;
    QString m_art;
    bool m_readOnly = false;
};

} // namespace accounting::rubrics
