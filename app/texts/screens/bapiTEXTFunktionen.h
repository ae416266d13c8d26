#pragma once
// A picker over one list of text functions (or text blocks) with the description of the current one; a double
// click hands the chosen entry to its owner. The editor's side pane offers functions through its field picker; this
// one stands alone, for a window that offers a list of functions only.

#include <memory>
#include <QWidget>

class basisMultiline;
class clsTXBAUSTEINE_FUNKTIONEN;
class clsTXBAUSTEINE_FUNKTIONENItem;

namespace platform {
class DataGrid;
}

namespace textscreens {

class bapiTEXTFunktionen : public QWidget
{
    Q_OBJECT
public:
    explicit bapiTEXTFunktionen(QWidget *parent = nullptr);
    ~bapiTEXTFunktionen() override;

    // The functions shown; nullptr empties the list.
    const std::shared_ptr<clsTXBAUSTEINE_FUNKTIONEN> &ParentObj() const { return m_functions; }
    void setParentObj(const std::shared_ptr<clsTXBAUSTEINE_FUNKTIONEN> &functions);
    // Nothing is edited here: the flag is only kept (set from the start).
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    void DataToBapi() {}
    bool IsDirty() const { return false; }
    void GoToField(const QString &) {}

    // The position (from 1) of the current function; 0 without one.
    int CurrentColIndex() const;

    platform::DataGrid *grid() const { return m_grid; }

Q_SIGNALS:
    void DblClick(clsTXBAUSTEINE_FUNKTIONENItem *Funktion);

private:
    void showDescription(int lastRow);
    std::shared_ptr<clsTXBAUSTEINE_FUNKTIONENItem> current() const;

    std::shared_ptr<clsTXBAUSTEINE_FUNKTIONEN> m_functions;
    bool m_readOnly = true;
    platform::DataGrid *m_grid;
    basisMultiline *m_description;
};

} // namespace textscreens
