#pragma once
// How wide a list's column must be for the cells in view to read whole: the grid and the file choice widen their
// columns by it when they open.

#include <functional>

class QHeaderView;
class QModelIndex;
class QString;
class QTreeView;
class QWidget;

namespace platform {

// The width a column's caption asks for in the header, with its margins.
int widthForCaption(const QHeaderView &header, const QString &caption);

// The width the column's caption and its cells in the rows in view ask for, within the width of the list; a row
// `skip` names (a group's caption that runs over the whole row) asks nothing.
int widthForRowsInView(const QTreeView &view, int column, const std::function<bool(const QModelIndex &)> &skip = {});

// Widens each shown column of the view to that width; a column already wider keeps its width.
void widenToRowsInView(QTreeView &view);

// Calls `action` while the view is shown: at once as its rows come in, go or are read anew (before a repaint already
// asked for shows them), and once control is back in the event loop when the view is shown or resized or a row's data
// changes, so that what it measures in the rows in view is laid out.
void whenRowsInViewChange(QTreeView &view, std::function<void()> action);

// Widens the view's columns so whenever it is shown and as its rows come in or change (the files of a folder read).
void widenAsRowsComeIn(QTreeView &view);

// Keeps every column of the view in view: where they are wider together than the list, the window grows by the
// difference as far as its screen's free area lets it (keeping its middle where it was), and the column `giving`
// gives up what is still missing, never narrower than its caption.
void keepColumnsInView(QTreeView &view, int giving, QWidget &window);

} // namespace platform
