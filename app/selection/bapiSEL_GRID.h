#pragma once
// The list of stored selections: title, author, last change and kind, each row tied to its selection by the hidden
// column ColIndex whatever the sort. The selection program window and the selection chooser show it.

#include <memory>
#include <QWidget>

class clsSELEKTIONEN;
namespace platform {
class DataGrid;
}

namespace selectionscreens {

class bapiSEL_GRID : public QWidget
{
    Q_OBJECT
public:
    explicit bapiSEL_GRID(QWidget *parent = nullptr);
    std::shared_ptr<clsSELEKTIONEN> ParentObj() const { return m_selections; }
    // Shows the collection, keeping the current row; nullptr empties the list.
    void setParentObj(const std::shared_ptr<clsSELEKTIONEN> &selections);
    // Reads the rows anew after the collection changed, keeping the current row on its selection.
    void Refetch();
    // The position in the collection of the selection in the current row; 0 without one.
    int CurrentColIndex() const;
    platform::DataGrid *grid() const { return m_grid; }

Q_SIGNALS:
    // A double click on a data row.
    void DblClick(int colIndex);
    void ContextMenuRequested(const QPoint &globalPos);

private:
    std::shared_ptr<clsSELEKTIONEN> m_selections;
    platform::DataGrid *m_grid;
    QObject *m_storedRows = nullptr;
};

} // namespace selectionscreens
