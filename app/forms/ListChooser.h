#pragma once
// What the choosers of one item out of a list share (a batch, a cash box, a client, a fiscal year): the grid over the
// collection the caller hands in (or over rows the chooser made of it), the item of the current row, OK that takes it
// and "Abbrechen", Escape and the close box that take none. Each chooser lays out its grid, its words and any further
// fields itself; the caller shows it through platform::ShowModal and, unless Cancel, reads the chosen item.

#include <QDialog>

#include <memory>

namespace pattern {
class CollectionBase;
class ItemBase;
} // namespace pattern
namespace platform {
class DataGrid;
class RowSource;
} // namespace platform

namespace forms {

class ListChooser : public QDialog
{
    Q_OBJECT
public:
    bool Cancel() const { return m_cancel; }
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool IsDirty() const { return false; }
    platform::DataGrid *grid() const { return m_grid; }
    // The position of the current row's item in the collection; 0 when no row is current.
    int CurrentColIndex() const;

    void reject() override;

protected:
    // The grid ("GridEX" with the hidden columns that tie a row to its item) is made without a parent, for the
    // chooser's layout to place.
    explicit ListChooser(QWidget *parent);
    // The rows to choose from; none empties the list. `currentFirst`: the first row is current at once.
    void showRows(const std::shared_ptr<pattern::CollectionBase> &rows, bool currentFirst = false);
    // Rows the chooser made itself, row i standing for the item at position i of its list (what each shows read
    // once); currentItem then has none.
    void showRows(const std::shared_ptr<platform::RowSource> &rows);
    // Puts the cursor on the row of the item at that position (1-based), whatever the sort.
    void showPosition(int position);
    // The item of the current row; none without one.
    std::shared_ptr<pattern::ItemBase> currentItem() const;
    // Closes with OK: the choice stands.
    void choose();

private:
    platform::DataGrid *m_grid;
    std::shared_ptr<pattern::CollectionBase> m_rows;
    bool m_cancel = true;
    bool m_readOnly = false;
};

} // namespace forms
