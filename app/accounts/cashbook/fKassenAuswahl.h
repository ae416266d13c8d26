#pragma once
// The cash box chooser of the accounting's cash-book transfer: the boxes the caller hands over, of which the user
// takes one. The caller sets ParentObj, shows it through platform::ShowModal and, unless Cancel, reads GetKasse.

#include "forms/ListChooser.h"

#include <memory>

class clsKASSE_EINSTELLUNGEN;
class clsKASSE_EINSTELLUNGENItem;

namespace accounts::cashbook {

class fKassenAuswahl : public forms::ListChooser
{
    Q_OBJECT
public:
    explicit fKassenAuswahl(QWidget *parent = nullptr);

    // None empties the list.
    void setParentObj(const std::shared_ptr<clsKASSE_EINSTELLUNGEN> &boxes);
    std::shared_ptr<clsKASSE_EINSTELLUNGEN> ParentObj() const { return m_boxes; }
    // The box of the current row; none when no row is current.
    std::shared_ptr<clsKASSE_EINSTELLUNGENItem> GetKasse() const;

    void cmdOK_Click();

private:
    std::shared_ptr<clsKASSE_EINSTELLUNGEN> m_boxes;
};

} // namespace accounts::cashbook
