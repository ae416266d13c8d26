#pragma once
// The bank-code change of the catalogue window: every address with the old bank code gets the new code and bank
// name, in one run after a question, under the right to change addresses. The bank-code catalogue is not shown.

#include "members/catalogues/CataloguePage.h"

class basisTextbox;

namespace members::catalogues {

class bapiSTAMMBANK : public CataloguePage
{
    Q_OBJECT
public:
    explicit bapiSTAMMBANK(QWidget *parent = nullptr);

    // The bank codes are kept only: the change works on the addresses.
    void setParentObj(const std::shared_ptr<QObject> &collection) override { m_banks = collection; }
    bool ReadOnly() const { return false; }
    void setReadOnly(bool) override {}

    void cmdOK_Click();

private:
    std::shared_ptr<QObject> m_banks;
    basisTextbox *m_old;
    basisTextbox *m_new;
    basisTextbox *m_bank;
};

} // namespace members::catalogues
