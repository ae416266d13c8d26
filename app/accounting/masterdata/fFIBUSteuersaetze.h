#pragma once
// The tax keys of the current fiscal year ("Steuersätze"): a list with its bar (new, properties, delete, print) and
// the explanation of the two calculations. Every save and deletion is written at once; "Abbrechen" gives up only
// what is still unsaved in memory.

#include <memory>
#include <QDialog>

class clsFIBUSTEUERSAETZE;
class clsFIBUSTEUERSAETZEItem;

namespace accounting::masterdata {

class MasterList;

class fFIBUSteuersaetze : public QDialog
{
    Q_OBJECT
public:
    explicit fFIBUSteuersaetze(QWidget *parent = nullptr);

    std::shared_ptr<clsFIBUSTEUERSAETZE> ParentObj() const { return m_keys; }
    void setParentObj(const std::shared_ptr<clsFIBUSTEUERSAETZE> &keys);
    MasterList *List() const { return m_list; }

    void XX_Neuanlage();
    void XX_ShowProperties();
    void XX_Loeschen();
    void XX_DoPrint();
    // "Abbrechen": unsaved keys leave the list, changed ones show what is stored; nothing is written.
    void XX_Abbrechen();

private:
    void XX_DataToForm();

    std::shared_ptr<clsFIBUSTEUERSAETZE> m_keys;
    MasterList *m_list;
};

} // namespace accounting::masterdata
