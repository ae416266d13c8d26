#pragma once
// Takes over the evaluation rubrics of another fiscal year, of any client, into the open year: the user picks the
// year from all clients' years, grouped by client, and "Starten" replaces the open year's rubrics and its accounts'
// links to them, all or nothing.

#include <QDialog>

#include <memory>

class clsFIBUBUCHUNGSJAHR;

namespace platform {
class DataGrid;
}

namespace accounting::rubrics {

class fFIBUAuswertungsuebernahme : public QDialog
{
    Q_OBJECT
public:
    explicit fFIBUAuswertungsuebernahme(QWidget *parent = nullptr);

    // Every fiscal year of every client.
    std::shared_ptr<clsFIBUBUCHUNGSJAHR> ParentObj() const { return m_years; }
    void setParentObj(const std::shared_ptr<clsFIBUBUCHUNGSJAHR> &years);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    // The position in ParentObj of the year in the grid's current row; 0 without one.
    int CurrentColIndex() const;
    platform::DataGrid *Grid() const { return m_grid; }

    void cmdStarten_Click();

private:
    platform::DataGrid *m_grid;
    std::shared_ptr<clsFIBUBUCHUNGSJAHR> m_years;
    bool m_readOnly = false;
};

} // namespace accounting::rubrics
