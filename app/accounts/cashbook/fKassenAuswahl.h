#pragma once
// The cash box chooser of the accounting's cash-book transfer: the boxes the caller hands over, of which the user
// takes one. The caller sets ParentObj, shows it through platform::ShowModal and, unless Cancel, reads GetKasse.

#include <memory>
#include <QDialog>

class clsKASSE_EINSTELLUNGEN;
class clsKASSE_EINSTELLUNGENItem;

namespace platform {
class DataGrid;
}

namespace accounts::cashbook {

class fKassenAuswahl : public QDialog
{
    Q_OBJECT
public:
    explicit fKassenAuswahl(QWidget *parent = nullptr);

    // None empties the list.
    void setParentObj(const std::shared_ptr<clsKASSE_EINSTELLUNGEN> &boxes);
    std::shared_ptr<clsKASSE_EINSTELLUNGEN> ParentObj() const { return m_boxes; }
    // The box of the current row; none when no row is current.
    std::shared_ptr<clsKASSE_EINSTELLUNGENItem> GetKasse() const;
    bool Cancel() const { return m_cancel; }
    // The position of the current row's box in ParentObj; 0 when no row is current.
    int CurrentColIndex() const;
    bool ReadOnly() const { return false; }
    void setReadOnly(bool) {}
    bool IsDirty() const { return false; }
    platform::DataGrid *grid() const { return m_grid; }

    void cmdOK_Click();
    // Escape and the close box count as "Abbrechen".
    void reject() override;

private:
    platform::DataGrid *m_grid;
    std::shared_ptr<clsKASSE_EINSTELLUNGEN> m_boxes;
    bool m_cancel = true;
};

} // namespace accounts::cashbook
