#pragma once
// The rubric trees of the open fiscal year's profit and loss, budget plan and plan/actual comparison, one tab each,
// edited in place (bapiFIBUAuswertungsrubriken): nothing waits to be saved when the dialog closes.

#include <QDialog>

#include <memory>

class clsFIBUBUCHUNGSJAHRItem;

namespace accounting::rubrics {

class bapiFIBUAuswertungsrubriken;

class fFIBUAuswertungsrubriken : public QDialog
{
    Q_OBJECT
public:
    explicit fFIBUAuswertungsrubriken(QWidget *parent = nullptr);

    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> ParentObj() const { return m_year; }
    void setParentObj(const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> &year);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value);
    bool IsDirty() const { return false; }

    bapiFIBUAuswertungsrubriken *GUV() const { return m_guv; }
    bapiFIBUAuswertungsrubriken *HH() const { return m_hh; }
    bapiFIBUAuswertungsrubriken *PI() const { return m_pi; }

private:
    bapiFIBUAuswertungsrubriken *m_guv;
    bapiFIBUAuswertungsrubriken *m_hh;
    bapiFIBUAuswertungsrubriken *m_pi;
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> m_year;
    bool m_readOnly = false;
};

} // namespace accounting::rubrics
