#pragma once
// The batch chooser of the accounting's cash-book transfer: the open batches the caller hands over, or a new batch
// "Kassenbuchungen" for a period the user enters. The caller sets MyBJ and ParentObj, shows it through
// platform::ShowModal and, unless Cancel, reads GetStapel. A new batch is reported only once it is saved.

#include "forms/ListChooser.h"

#include <memory>

class basisTextbox;
class clsFIBUBUCHUNGSJAHRItem;
class clsFIBUSTAPEL;
class clsFIBUSTAPELItem;

namespace accounts::cashbook {

class fKasseStapelauswahl : public forms::ListChooser
{
    Q_OBJECT
public:
    explicit fKasseStapelauswahl(QWidget *parent = nullptr);

    // The fiscal year whose JAHR a new batch takes as its year.
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> MyBJ;

    // None empties the list; either way both date fields are emptied.
    void setParentObj(const std::shared_ptr<clsFIBUSTAPEL> &batches);
    std::shared_ptr<clsFIBUSTAPEL> ParentObj() const { return m_batches; }
    // The chosen open batch or the new one; none before a choice.
    std::shared_ptr<clsFIBUSTAPELItem> GetStapel() const { return m_chosen; }

    void cmdOK_Click();

protected:
    // A new batch "Kassenbuchungen" for the two dates among all batches of the current fiscal year, saved; none,
    // with the errors shown, when the save failed. A chooser of batches for another purpose makes its own kind.
    virtual std::shared_ptr<clsFIBUSTAPELItem> newBatch(clsFIBUBUCHUNGSJAHRItem &year, const QDateTime &von,
                                                        const QDateTime &bis);

private:
    basisTextbox *m_von;
    basisTextbox *m_bis;
    std::shared_ptr<clsFIBUSTAPEL> m_batches;
    std::shared_ptr<clsFIBUSTAPELItem> m_chosen;
};

} // namespace accounts::cashbook
