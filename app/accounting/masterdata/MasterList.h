#pragma once
// The list panel of a master-data window: a bar with "new", "properties", "delete" and "print" above a grid over a
// collection of the current year, which follows what is stored, and a double click on a row that opens its entry.
// Each window says what its commands do; the panel finds the entry of the current row.

#include "members/PageToolbar.h"

#include <functional>
#include <memory>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QToolBar;

namespace pattern {
class CollectionBase;
class ItemBase;
} // namespace pattern
namespace platform {
class DataGrid;
}

namespace accounting::masterdata {

class MasterList : public QWidget
{
public:
    struct Commands
    {
        std::function<void()> neu, properties, remove, print;
    };
    // The bar's buttons by key (NEW, PROP, DEL, PRINT) with their texts.
    MasterList(const QString &objectName, const members::ToolbarButton (&buttons)[4], Commands commands,
               QWidget *parent);

    platform::DataGrid *Grid() const { return m_grid; }
    QToolBar *toolbar() const { return m_toolbar; }
    // The position of the current row's entry; 0 without one.
    int CurrentColIndex() const;
    // Shows the collection (none: an empty list) and follows the tables its saves write.
    void setRows(const std::shared_ptr<pattern::CollectionBase> &rows, const QStringList &tables,
                 const std::function<void()> &showRows);
    // Puts the cursor on the row of the entry at that position.
    void showPosition(int position);
    // After a dialog on one of the rows: what it left unsaved (a new entry given up) leaves the list at once, and
    // an entry it saved gets the cursor.
    void afterEdit(const pattern::ItemBase &entry, pattern::CollectionBase &rows, bool saved);

private:
    platform::DataGrid *m_grid;
    QToolBar *m_toolbar;
    QPointer<QObject> m_storedRows;
};

} // namespace accounting::masterdata
