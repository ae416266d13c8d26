#pragma once
// "Übernahmeparameter für das Buchungsjahr": after a new fiscal year was made, the master-data areas chosen here
// are copied into it from another year of the client. It can be left only with "OK"; no year chosen copies nothing.

#include <memory>
#include <QDialog>

class basisCheckbox;
class basisTextbox;
class clsFIBUBUCHUNGSJAHRItem;

namespace accounting::window {

class fFIBUBJUebernahme : public QDialog
{
    Q_OBJECT
public:
    explicit fFIBUBJUebernahme(QWidget *parent = nullptr);

    // The new year: the client's other years are offered, and cost groups, chart of accounts, tax keys and fixed
    // accounts are ticked.
    void setParentObj(const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> &newYear);
    basisTextbox *txtBJ() const { return m_source; }
    basisCheckbox *area(const char *name) const;

    // Copies the ticked areas from the chosen year, then closes.
    void cmdOK_Click();
    // The close box does nothing.
    void reject() override {}

private:
    basisTextbox *m_source;
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> m_year;
};

} // namespace accounting::window
