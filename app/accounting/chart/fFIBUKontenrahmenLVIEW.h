#pragma once
// The window "Kontenrahmen": the chart-of-accounts explorer over the current year's account groups, with the
// budget maintenance and the chart's printout below it.

#include <memory>
#include <QDialog>

class QPushButton;
class clsFIBUKONTENGRUPPEN;

namespace accounting::chart {

class bapiFIBUKontenrahmenLVIEW;

class fFIBUKontenrahmenLVIEW : public QDialog
{
    Q_OBJECT

public:
    explicit fFIBUKontenrahmenLVIEW(QWidget *parent = nullptr);

    std::shared_ptr<clsFIBUKONTENGRUPPEN> ParentObj() const;
    void setParentObj(const std::shared_ptr<clsFIBUKONTENGRUPPEN> &groups);
    bool ReadOnly() const;
    void setReadOnly(bool value);
    bool IsDirty() const { return false; }
    void DoPrint() {}

    bapiFIBUKontenrahmenLVIEW *explorer() const { return m_explorer; }
    // "Pflege der Etats": the budgets of the year's accounts.
    void cmdEtats_Click();

private:
    bapiFIBUKontenrahmenLVIEW *m_explorer;
};

} // namespace accounting::chart
