#pragma once
// The dialog of the dues-key progression rules: the list of rules, saved together by "Speichern" through the edit
// form; closing with unsaved rules asks whether to save them first, and discarding drops them.

#include "forms/EditDialog.h"

#include <memory>

class clsBSFORTSCHREIBUNG;

namespace members::catalogues {

class bapiBSFORTSCHREIBUNG;

class fBSFortschreibung : public forms::EditDialog
{
    Q_OBJECT
public:
    explicit fBSFortschreibung(QWidget *parent = nullptr);

    void setParentObj(const std::shared_ptr<clsBSFORTSCHREIBUNG> &rules);
    bapiBSFORTSCHREIBUNG *page() const { return m_page; }

private:
    std::shared_ptr<clsBSFORTSCHREIBUNG> m_rules;
    bapiBSFORTSCHREIBUNG *m_page = nullptr;
};

} // namespace members::catalogues
