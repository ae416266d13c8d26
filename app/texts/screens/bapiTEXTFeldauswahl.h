#pragma once
// The editor's side-pane tab "Felder": the merge fields of the field dictionary by category, the text blocks and the
// text functions, each with its description. A double click hands the chosen entry to the editor, which inserts it
// as a merge field.

#include <memory>
#include <QWidget>

class basisMultiline;
class basisTextbox;
class clsFELDER;
class clsFELDERItem;
class clsTXBAUSTEINE_FUNKTIONEN;
class clsTXBAUSTEINE_FUNKTIONENItem;
class clsTXDOKUMENTEItem;
class QTabWidget;

namespace platform {
class DataGrid;
}

namespace textscreens {

class bapiTEXTFeldauswahl : public QWidget
{
    Q_OBJECT
public:
    explicit bapiTEXTFeldauswahl(QWidget *parent = nullptr);
    ~bapiTEXTFeldauswahl() override;

    // The document the editor shows; only whether there is one matters: nullptr empties the lists, a document
    // fills them and chooses the first category.
    clsTXDOKUMENTEItem *ParentObj() const { return m_parentObj; }
    void setParentObj(clsTXDOKUMENTEItem *document);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    void DataToBapi() {}
    bool IsDirty() const { return false; }
    void GoToField(const QString &) {}

    // The positions (from 1) of the current rows; 0 without one.
    int CurrentColIndex() const;
    int CurrentColIndexBaustein() const;
    int CurrentColIndexFunktionen() const;

    // Shows the fields of a category.
    void chooseCategory(const QString &category);

    platform::DataGrid *fieldGrid() const { return m_fields; }
    platform::DataGrid *blockGrid() const { return m_blocks; }
    platform::DataGrid *functionGrid() const { return m_functions; }

Q_SIGNALS:
    void DblClick(clsFELDERItem *Feld);
    void DblClickBaustein(clsTXBAUSTEINE_FUNKTIONENItem *Baustein);
    void DblClickFunktion(clsTXBAUSTEINE_FUNKTIONENItem *Funktion);

private:
    void XX_DataToForm();
    void XX_ClearForm();
    void showDescription(platform::DataGrid &grid, int lastRow);

    clsTXDOKUMENTEItem *m_parentObj = nullptr;
    bool m_readOnly = false;
    basisTextbox *m_category;
    platform::DataGrid *m_fields;
    QTabWidget *m_tabs;
    platform::DataGrid *m_blocks;
    platform::DataGrid *m_functions;
    basisMultiline *m_description;
    std::shared_ptr<clsFELDER> m_fieldList;
    std::shared_ptr<clsTXBAUSTEINE_FUNKTIONEN> m_blockList;
    std::shared_ptr<clsTXBAUSTEINE_FUNKTIONEN> m_functionList;
};

} // namespace textscreens
