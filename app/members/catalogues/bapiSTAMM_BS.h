#pragma once
// The dues-key page of the catalogue window: the club's dues keys grouped by department, with payment interval and
// yearly amount; new keys, changes and deletions through the dues-key dialog, each after its own right (106, 107,
// 108). A key that members are given is never deleted.

#include "members/catalogues/CataloguePage.h"

class QToolBar;
class clsSTAMM1;

namespace platform {
class DataGrid;
} // namespace platform

namespace members::catalogues {

class bapiSTAMM_BS : public CataloguePage
{
    Q_OBJECT
public:
    explicit bapiSTAMM_BS(QWidget *parent = nullptr);

    void setParentObj(const std::shared_ptr<QObject> &collection) override;
    // The position of the current row's key; 0 on a group row or without a row.
    int CurrentColIndex() const;
    platform::DataGrid *Grid() const { return m_grid; }
    QToolBar *toolbar() const { return m_toolbar; }

    void XX_Neuanlage();
    void XX_ShowProperties();
    void XX_Loeschen();
    void XX_Drucken();

private:
    // Opens the dues-key dialog on the key at that position; true when it was saved.
    bool showKey(int position);

    std::shared_ptr<clsSTAMM1> m_keys;
    QToolBar *m_toolbar;
    platform::DataGrid *m_grid;
};

} // namespace members::catalogues
