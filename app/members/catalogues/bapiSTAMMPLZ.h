#pragma once
// The postal-code page of the catalogue window: the postal codes with their towns, searched by code (exactly as
// typed) or by a part of the town's name, and printed as a list. The codes are not edited here.

#include "members/catalogues/CataloguePage.h"

class QToolBar;
class basisSuchen;
class clsPLZ;

namespace platform {
class DataGrid;
} // namespace platform

namespace members::catalogues {

class bapiSTAMMPLZ : public CataloguePage
{
    Q_OBJECT
public:
    explicit bapiSTAMMPLZ(QWidget *parent = nullptr);

    void setParentObj(const std::shared_ptr<QObject> &collection) override;
    platform::DataGrid *Grid() const { return m_grid; }
    basisSuchen *searchBar() const { return m_search; }

    // A code selects the rows whose code is that text; any other text the towns containing it; none all rows.
    void basisSuchen_Search(const QString &text);
    void basisSuchen_ShowAll();
    void XX_DoPrint();

private:
    std::shared_ptr<clsPLZ> m_codes;
    basisSuchen *m_search;
    QToolBar *m_toolbar;
    platform::DataGrid *m_grid;
};

} // namespace members::catalogues
