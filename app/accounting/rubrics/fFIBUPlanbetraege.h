#pragma once
// The planned amounts of the open fiscal year's rubrics: the budget plan and the plan/actual comparison, one tab
// each (bapiFIBUPlanbetraege). Changes are saved as they are made; "Schließen" closes.

#include <QDialog>

#include <memory>

class clsFIBUBUCHUNGSJAHRItem;

namespace accounting::rubrics {

class bapiFIBUPlanbetraege;

class fFIBUPlanbetraege : public QDialog
{
    Q_OBJECT
public:
    explicit fFIBUPlanbetraege(QWidget *parent = nullptr);

    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> ParentObj() const { return m_year; }
    void setParentObj(const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> &year);

    bapiFIBUPlanbetraege *HH() const { return m_hh; }
    bapiFIBUPlanbetraege *PI() const { return m_pi; }

private:
    bapiFIBUPlanbetraege *m_hh;
    bapiFIBUPlanbetraege *m_pi;
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> m_year;
};

} // namespace accounting::rubrics
