#pragma once
// The columns page of the free-list editor: the list's columns, and for the chosen one its two headings, its width
// and its fields (each a field of the dictionary) with sum, divisor, bold and italic. New columns and fields and
// edits are written by the editor's save; a deleted column or field is deleted at once.

#include "forms/RecordPage.h"

class basisTextbox;
class clsFREIELISTEN_SPALTEN;
class clsFREIELISTEN_SPALTENItem;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace selectionscreens {

class bapiLISTEN_SPALTEN : public forms::RecordPage
{
    Q_OBJECT
public:
    explicit bapiLISTEN_SPALTEN(QWidget *parent = nullptr);
    void setParentObj(const std::shared_ptr<QObject> &object) override;
    bool DataToBapi() override;
    void setReadOnly(bool value) override;
    bool IsDirty() const override;

    void XX_NeueSpalte();
    void cmdSpalteLoeschen();
    // Adds the field chosen in "Neues Feld wählen:" to the shown column.
    void cmdFeldHinzufuegen();
    void cmdFeldLoeschen();
    // Moves the shown column before the column of the number asked; stored lists only (the columns are re-read).
    void XX_Sort();

    // "Spalte verlagern" is offered for a list that is stored and may be changed.
    void updateSortButton();

private:
    void XX_DataToForm();
    void showColumn(int position);
    std::shared_ptr<clsFREIELISTEN_SPALTENItem> shownColumn() const;

    std::shared_ptr<clsFREIELISTEN_SPALTEN> m_columns;
    QListWidget *m_list;
    basisTextbox *m_caption1;
    basisTextbox *m_caption2;
    basisTextbox *m_width;
    basisTextbox *m_newField;
    QTableWidget *m_fields;
    QPushButton *m_sort;
    int m_shown = 0;
    bool m_readOnly = false;
};

} // namespace selectionscreens
