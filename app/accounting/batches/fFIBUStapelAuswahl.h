#pragma once
// One batch picked out of the batches the caller hands in (the posted batches for a printout, ...), by number. The
// caller sets ParentObj, shows it through platform::ShowModal and, unless Cancel, reads MyStapelItem.

#include <memory>
#include <QDialog>

class clsFIBUSTAPEL;
class clsFIBUSTAPELItem;

namespace platform {
class DataGrid;
}

namespace accounting::batches {

class fFIBUStapelAuswahl : public QDialog
{
    Q_OBJECT
public:
    explicit fFIBUStapelAuswahl(QWidget *parent = nullptr);

    // None empties the list.
    void setParentObj(const std::shared_ptr<clsFIBUSTAPEL> &batches);
    std::shared_ptr<clsFIBUSTAPEL> ParentObj() const { return m_batches; }
    std::shared_ptr<clsFIBUSTAPELItem> MyStapelItem() const { return m_chosen; }
    // The batch of the current row; none without one.
    std::shared_ptr<clsFIBUSTAPELItem> ListViewAuswahl() const;
    bool Cancel() const { return m_cancel; }
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool IsDirty() const { return false; }
    platform::DataGrid *grid() const { return m_grid; }

    void cmdOK_Click();
    // "Abbrechen", Escape and the close box.
    void reject() override;

private:
    platform::DataGrid *m_grid;
    std::shared_ptr<clsFIBUSTAPEL> m_batches;
    std::shared_ptr<clsFIBUSTAPELItem> m_chosen;
    bool m_cancel = true;
    bool m_readOnly = false;
};

} // namespace accounting::batches
