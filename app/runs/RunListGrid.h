#pragma once
// The list panel of a run window: the runs in a grid, each row tied to its run by the hidden column ColIndex
// whatever the sort, and a double-click that hands the row's position to the window. Each list adds its columns
// and binds its own kind of runs.

#include <QPointer>
#include <QWidget>

#include <memory>

namespace pattern {
class CollectionBase;
}
namespace platform {
class DataGrid;
}

namespace runs {

class RunListGrid : public QWidget
{
    Q_OBJECT
public:
    // The position in the collection of the current row's run; 0 without one.
    int CurrentColIndex() const;
    platform::DataGrid *Grid() const { return m_grid; }
    // Reads the runs again and puts the cursor on the run at that position (the run just made).
    void showRun(int position);

    // Who ran a run as the lists show it: a run saved without a login shows as unknown, "?".
    static QString userShown(const QString &user);

Q_SIGNALS:
    void DblClick(int colIndex);

protected:
    RunListGrid(const QString &objectName, QWidget *parent);
    // Shows what committed work, of this window or another, stores in `table` for the runs bound (nullptr keeps
    // the watch of the runs bound before, so that a list bound again at once misses no change).
    void followStoredRuns(const std::shared_ptr<pattern::CollectionBase> &runs, const QString &table);

private:
    platform::DataGrid *m_grid;
    std::weak_ptr<pattern::CollectionBase> m_followed;
    QPointer<QObject> m_storedRuns;
};

} // namespace runs
