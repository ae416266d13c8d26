#pragma once
// The cost centres and cost units of the current fiscal year ("Kostengruppen"): one list each, on the tabs
// "Kostenstellen" and "Kostenträger", with their bars (add, edit, delete, print). Every save and deletion is
// written at once.

#include "accounting/masterdata/MasterList.h"

#include <memory>
#include <QDialog>

class QTabWidget;
class clsFIBUBUCHUNGSJAHRItem;
class clsFIBUKOSTENGRUPPEN;
class clsFIBUKOSTENGRUPPENItem;

namespace accounting::masterdata {

// The list of one kind of cost group; new entries take the list's kind.
class bapiFIBUKostengruppenGrid : public MasterList
{
public:
    explicit bapiFIBUKostengruppenGrid(QWidget *parent);

    std::shared_ptr<clsFIBUKOSTENGRUPPEN> ParentObj() const { return m_groups; }
    void setParentObj(const std::shared_ptr<clsFIBUKOSTENGRUPPEN> &groups);

    void XX_AddNew();
    void XX_ShowProperties();
    void XX_Loeschen();
    void XX_DoPrint();

private:
    void XX_DataToForm();

    std::shared_ptr<clsFIBUKOSTENGRUPPEN> m_groups;
};

class fFIBUKostengruppenGrid : public QDialog
{
    Q_OBJECT
public:
    explicit fFIBUKostengruppenGrid(QWidget *parent = nullptr);

    // The year whose cost centres and cost units the lists show; none empties them.
    void setParentObj(const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> &year);
    bapiFIBUKostengruppenGrid *Kostenstellen() const { return m_kostenstellen; }
    bapiFIBUKostengruppenGrid *Kostentraeger() const { return m_kostentraeger; }
    QTabWidget *Tabs() const { return m_tabs; }

private:
    QTabWidget *m_tabs;
    bapiFIBUKostengruppenGrid *m_kostenstellen;
    bapiFIBUKostengruppenGrid *m_kostentraeger;
};

} // namespace accounting::masterdata
