#pragma once
// The sub-page "BS" of the department tab: the dues keys assigned in the membership shown, with the membership's
// running yearly amount. A new or changed assignment is written at once by its dialog; a deletion at once too. The
// meter readings of an assignment are shown on request, also in browse state.

#include "members/record/MembershipPage.h"

class QLabel;
class QToolBar;
class clsBEITRAGSSCHLUESSEL;
namespace platform {
class DataGrid;
}

namespace members::record {

class bapiBSGrid : public MembershipPage
{
    Q_OBJECT
public:
    explicit bapiBSGrid(QWidget *parent = nullptr);

    void setReadOnly(bool value) override { m_readOnly = value; }
    bool ReadOnly() const { return m_readOnly; }
    int CurrentColIndex() const;
    platform::DataGrid *grid() const { return m_grid; }
    QToolBar *toolbar() const { return m_toolbar; }

    void Toolbar_ButtonClick(const QString &key);
    void XX_Neuanlage();
    void XX_Loeschen();
    void GridEX_DblClick();
    void cmdZaehlerstaende_Click();

protected:
    void showMembership(const std::shared_ptr<clsABTEILUNGENItem> &membership) override;

private:
    std::shared_ptr<clsBEITRAGSSCHLUESSEL> assignments() const;
    // Opens the dialog on the assignment at that position; true when it was kept.
    bool openAssignment(int position, bool readOnly);
    void reload(int position);

    platform::DataGrid *m_grid = nullptr;
    QToolBar *m_toolbar = nullptr;
    QLabel *m_lblLfdBetrag = nullptr;
    bool m_readOnly = true;
};

} // namespace members::record
