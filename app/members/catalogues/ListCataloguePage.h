#pragma once
// A catalogue page that lists its rows under a bar of commands: new, properties and delete (and what a page adds),
// with a double-click on a row opening its properties. The departments and the dues keys are such pages; each
// fills the list and runs the commands itself.

#include "members/catalogues/CataloguePage.h"
#include "members/PageToolbar.h"

#include <initializer_list>

class QToolBar;

namespace platform {
class DataGrid;
} // namespace platform

namespace members::catalogues {

class ListCataloguePage : public CataloguePage
{
public:
    // The position of the current row's entry; 0 on a group row or without a row.
    int CurrentColIndex() const;
    platform::DataGrid *Grid() const { return m_grid; }
    QToolBar *toolbar() const { return m_toolbar; }

    virtual void XX_Neuanlage() = 0;
    virtual void XX_ShowProperties() = 0;
    virtual void XX_Loeschen() = 0;

protected:
    ListCataloguePage(const QString &objectName, QWidget *parent);
    // The bar above the list, with its buttons in this order.
    void setCommands(std::initializer_list<members::ToolbarCommand> commands);

private:
    QToolBar *m_toolbar = nullptr;
    platform::DataGrid *m_grid;
};

} // namespace members::catalogues
