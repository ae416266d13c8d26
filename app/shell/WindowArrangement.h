#pragma once
// How the frame lays out its program windows side by side: one above the other over the window area's width, the
// height shared, each inside the area above the row of minimised windows, so that no window reaches past the frame
// and no scroll bar is needed ("Übereinander"; the letters a run writes, shown with the other windows minimised).

#include <QList>

class QMdiArea;
class QMdiSubWindow;

namespace shell {

// Lays the windows one above the other in the area's room (restored first where minimised or maximised). A window
// that cannot be as low as its share (its least height) overlaps the next rather than leave the area.
void tileOneAboveTheOther(QMdiArea &area, const QList<QMdiSubWindow *> &windows);

// Minimises every other window of the area and lays these one above the other, the first of them active: what the
// user is to work on now (the letters of a run) alone in view.
void showAloneTiled(QMdiArea &area, const QList<QMdiSubWindow *> &windows);

} // namespace shell
