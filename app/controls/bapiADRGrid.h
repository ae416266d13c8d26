#pragma once
// The address grid: a read-only, multi-select list of addresses. The host hands it the collection; the grid reads
// only the rows in view, re-queries the collection for a header click (the order of a club of many thousand
// addresses comes from the database, not from reading every row), colours resigned and former members, and reports
// double clicks, row changes and the Delete key with the position of the row's address in that collection. The
// member screens install the record window and the context menu (setRecordOpener, setActionsInstaller), so that
// both hosts, the address module and the start page, get them without this library knowing those screens.

#include <functional>
#include <memory>
#include <QPointer>
#include <QWidget>

class clsADRESSEN;
class clsADRESSENItem;

namespace platform {
class DataGrid;
} // namespace platform

class bapiADRGrid : public QWidget
{
    Q_OBJECT
public:
    using RecordOpener = std::function<void(bapiADRGrid &grid, bool readOnly)>;
    using ActionsInstaller = std::function<void(bapiADRGrid &grid)>;
    // Each returns the previous hook; the program sets them once at its start.
    static RecordOpener setRecordOpener(RecordOpener opener);
    static ActionsInstaller setActionsInstaller(ActionsInstaller installer);

    explicit bapiADRGrid(QWidget *parent = nullptr);
    ~bapiADRGrid() override;

    std::shared_ptr<clsADRESSEN> ParentObj() const { return m_adressen; }
    // Shows the collection's addresses; nullptr empties the grid.
    void setParentObj(const std::shared_ptr<clsADRESSEN> &value);

    platform::DataGrid *Grid() const { return m_grid; }
    // The collection position of the current row's address; 0 without a current address.
    int CurrentPosition() const;
    // The address of the current row; nullptr without one.
    std::shared_ptr<clsADRESSENItem> CurrentItem() const;
    int SelectedItemsCount() const;
    // The collection positions of the selected rows in the order the grid shows them.
    QList<int> SelectedPositions() const;

    // Reads the rows again after the collection changed, keeping the cursor on its position; the list is read
    // again first when a change of its tables could not be shown while a window held an address of it.
    void Rebind();
    // Runs the collection's statement again and shows the result.
    void Reload();
    // Re-queries the collection ordered by the column of that key, ascending, or descending when the list is in
    // that column's ascending order already; columns without an order leave it as it is.
    void SortByColumn(const QString &key);

    // Opens the member record window on the current address; without one, or without a record window, nothing.
    void ShowProperties(bool readOnly = true);

    // How the list is restricted at the moment ("Suchbegriff: ...", a selection's title); hosts show it.
    QString AktuelleSelektion;

    // The collection's order column for a grid column key; empty when the column does not re-sort.
    static QString orderColumnFor(const QString &key);

Q_SIGNALS:
    // A double click on a data cell.
    void DblClick(int Position);
    // The cursor moved to another row with an address.
    void Click(int Position);
    // The Delete key was released in the grid.
    void DeleteKeyReleased(int Position);
    // The right mouse button was pressed at that point of the grid (its own coordinates), or the menu key or
    // Shift+F10 in it (the point below the current row).
    void ContextMenuRequested(const QPoint &position);
    // The Delete key was pressed in the grid.
    void DeleteKeyPressed();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString rowStyle(int position) const;
    // Reads the list again after committed work wrote its addresses or what its columns show, keeping the cursor
    // on its address. A window that holds an address of the list may refuse while it saves or adds one (the
    // collection's BeforeRefresh); the grid then reads again at the next Rebind.
    void readStoredAgain();
    // Reads the rows again and puts the cursor on the address at that position (the last one when it is beyond).
    void showPosition(int position);
    // Tells Click when the cursor stands on another address than before.
    void followCursor();

    platform::DataGrid *m_grid;
    std::shared_ptr<clsADRESSEN> m_adressen;
    QPointer<QObject> m_storedRows;
    bool m_missedStoredRows = false;
    QPoint m_lastMouseDown;
    int m_lastPosition = 0;
    qint32 m_lastId = 0;
};
