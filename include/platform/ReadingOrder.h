#pragma once
// Tab goes through a window as it is read: row by row, each row from left to right, a frame or tab page whole before
// what follows it. The order is the one the window's layouts declare (a column from top to bottom, a row from left
// to right, a grid row by row), whatever the order in which its code made the controls; controls placed by hand go
// by where they stand. A dialog opens with the focus in its first field to type in (or, without one, its first list or
// choice field), unless its code put the focus elsewhere first.

#include <QList>

class QWidget;

namespace platform {

// The controls below `root` that Tab stops on, in the order a reader meets them; hidden ones and those that take the
// focus only at times too, so that the order holds when they are shown or switched on.
QList<QWidget *> readingOrder(const QWidget &root);

// Sets the Tab order of the controls below `root` to their reading order.
void followReadingOrder(QWidget &root);

// The first field of the window's reading order that is shown, enabled and takes what is typed (a text or number
// field, a choice field one may type into); without one, the first list or choice field; nullptr without either.
QWidget *firstInputField(const QWidget &window);

// Every dialog and program window follows its reading order when it is shown (and again when one of its tab pages
// is), and a dialog without a focus of its code's choosing opens in its first input field. It runs by itself when the
// application object is made; calling it again changes nothing.
void installReadingOrder();

} // namespace platform
