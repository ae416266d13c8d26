#pragma once
// The selection editor: one stored selection with its general data, its simple conditions, its levels of field
// criteria and its members picked by hand, saved together through the selection's own Apply. The opener adds a
// new selection to its collection before it hands it over; discarding removes it again.

#include "forms/EditDialog.h"

class basisMultiline;
class clsSELEKTIONENItem;
class QPushButton;
class QTabWidget;

namespace selectionscreens {

class bapiEinfacheSelektion;
class bapiSEL_ALLGEMEIN;
class bapiSEL_MANUELL;
class bapiSEL_SELEKTION;

class fSelektion : public forms::EditDialog
{
public:
    enum Page { PageGeneral, PageSimple, PageComplex, PagePicks, PageFormula };

    explicit fSelektion(QWidget *parent = nullptr);
    std::shared_ptr<clsSELEKTIONENItem> ParentObj() const { return m_item; }
    void setParentObj(const std::shared_ptr<clsSELEKTIONENItem> &item);
    void setReadOnly(bool value) override;
    QTabWidget *tabs() const { return m_tabs; }
    bapiSEL_SELEKTION *levelsPage() const { return m_levels; }
    bapiSEL_MANUELL *picksPage() const { return m_picks; }
    bapiEinfacheSelektion *simplePage() const { return m_simple; }

private:
    void XX_DataToForm();
    void filterChanged(int typ);

    std::shared_ptr<clsSELEKTIONENItem> m_item;
    QTabWidget *m_tabs;
    bapiSEL_ALLGEMEIN *m_general;
    bapiEinfacheSelektion *m_simple;
    bapiSEL_SELEKTION *m_levels;
    bapiSEL_MANUELL *m_picks;
    basisMultiline *m_formel;
    QPushButton *m_cmdSpeichern;
};

// Opens the editor on the selection modally; true when it was saved.
bool editSelection(const std::shared_ptr<clsSELEKTIONENItem> &item, QWidget *parent);

} // namespace selectionscreens
