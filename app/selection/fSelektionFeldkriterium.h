#pragma once
// The modal dialog around one field criterion; "Speichern" keeps the values in the criterion (the selection
// editor's save writes them), "Abbrechen" gives it back what it held, and drops a new one from its level.

#include "forms/EditDialog.h"

class clsSELEKTIONEN_EBENEN;
class clsSELEKTIONEN_KRITERIENItem;

namespace selectionscreens {

class bapiSEL_Feldkriterium;

class fSelektionFeldkriterium : public forms::EditDialog
{
public:
    explicit fSelektionFeldkriterium(QWidget *parent = nullptr);
    void setParentObj(const std::shared_ptr<clsSELEKTIONEN_KRITERIENItem> &criterion);
    void setLevels(std::shared_ptr<clsSELEKTIONEN_EBENEN> levels);
    bapiSEL_Feldkriterium *page() const { return m_page; }

private:
    bapiSEL_Feldkriterium *m_page;
};

} // namespace selectionscreens
