#pragma once
// The fixed accounts of the current fiscal year ("Festkonten ..."): a list with its bar (new, properties, delete,
// print). Every save and deletion is written at once.

#include <memory>
#include <QDialog>

class clsFIBUSTEUERFESTKONTEN;
class clsFIBUSTEUERFESTKONTENItem;

namespace accounting::masterdata {

class MasterList;

class fFIBUSteuerFestkontenGrid : public QDialog
{
    Q_OBJECT
public:
    explicit fFIBUSteuerFestkontenGrid(QWidget *parent = nullptr);

    std::shared_ptr<clsFIBUSTEUERFESTKONTEN> ParentObj() const { return m_accounts; }
    void setParentObj(const std::shared_ptr<clsFIBUSTEUERFESTKONTEN> &accounts);
    MasterList *List() const { return m_list; }
    int CurrentColIndex() const;

    void XX_Neuanlage();
    void XX_ShowProperties();
    void XX_Loeschen();
    void XX_DoPrint();

private:
    void XX_DataToForm();

    std::shared_ptr<clsFIBUSTEUERFESTKONTEN> m_accounts;
    MasterList *m_list;
};

} // namespace accounting::masterdata
