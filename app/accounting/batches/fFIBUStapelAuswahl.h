#pragma once
// One batch picked out of the batches the caller hands in (the posted batches for a printout, ...), by number. The
// caller sets ParentObj, shows it through platform::ShowModal and, unless Cancel, reads MyStapelItem.

#include "forms/ListChooser.h"

#include <memory>

class clsFIBUSTAPEL;
class clsFIBUSTAPELItem;

namespace accounting::batches {

class fFIBUStapelAuswahl : public forms::ListChooser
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

    void cmdOK_Click();

private:
    std::shared_ptr<clsFIBUSTAPEL> m_batches;
    std::shared_ptr<clsFIBUSTAPELItem> m_chosen;
};

} // namespace accounting::batches
