#pragma once
// The dues-key page of the catalogue window: the club's dues keys grouped by department, with payment interval and
// yearly amount; new keys, changes and deletions through the dues-key dialog, each after its own right (106, 107,
// 108). A key that members are given is never deleted.

#include "members/catalogues/ListCataloguePage.h"

class clsSTAMM1;

namespace members::catalogues {

class bapiSTAMM_BS : public ListCataloguePage
{
    Q_OBJECT
public:
    explicit bapiSTAMM_BS(QWidget *parent = nullptr);

    void setParentObj(const std::shared_ptr<QObject> &collection) override;

    void XX_Neuanlage() override;
    void XX_ShowProperties() override;
    void XX_Loeschen() override;
    void XX_Drucken();

private:
    // Opens the dues-key dialog on the key at that position; true when it was saved.
    bool showKey(int position);

    std::shared_ptr<clsSTAMM1> m_keys;
};

} // namespace members::catalogues
