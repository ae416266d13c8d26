#pragma once
// How the frame arranges its program windows ("Fenster" › "Übereinander", "Nebeneinander", "Überlappend"; the letters
// a run writes, shown with the other windows minimised): every window inside the window area, above the row of
// minimised windows, so that none reaches past the frame and no scroll bar is needed. A window is never made smaller
// than its content can be laid out in; where the windows' least sizes do not fit beside each other, they overlap
// rather than leave the area.

#include <QList>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;

namespace shell {

// The windows the arrangements lay out: those shown and not minimised, in the area's order.
QList<QMdiSubWindow *> windowsToArrange(const QMdiArea &area);

// Lays the windows one above the other over the area's width, the height shared (restored first where minimised or
// maximised), the active one last. Where a window cannot be as low as its share (its least height), the windows
// start closer together, one step apart, each with a strip of its own in view.
void tileOneAboveTheOther(QMdiArea &area, const QList<QMdiSubWindow *> &windows);

// Lays the windows side by side over the area's height, the width shared, as tileOneAboveTheOther does down.
void tileSideBySide(QMdiArea &area, const QList<QMdiSubWindow *> &windows);

// Lays the windows over each other, each a title bar's height further right and lower than the one before, every one
// as large as the area leaves it after those steps, the last in front and active.
void cascade(QMdiArea &area, const QList<QMdiSubWindow *> &windows);

// Minimises every other window of the area and lays these one above the other, the first of them active: what the
// user is to work on now (the letters of a run) alone in view. Once none of them is open any more, the windows it
// minimised come back as they were.
void showAloneTiled(QMdiArea &area, const QList<QMdiSubWindow *> &windows);

// Gives a window that is opening the place its layout asks for, at least two thirds of the room each way and no more
// than the room, inside the area: the place it comes back to when restored from maximised.
void giveOpeningPlace(QMdiArea &area, QMdiSubWindow &window);

// From now on, whenever the area changes its size (the frame resized, its tool bars shown for another window), the
// windows that stand as arranged (neither minimised nor maximised) are moved and, where needed, made smaller so that
// they stay inside it, never smaller than their content can be laid out in.
void keepWindowsInside(QMdiArea &area);

// After the active window has closed (called as it closes): the first of the windows it was opened from that is still
// open becomes the active window again, brought back where it was minimised, once the close has settled.
void returnToOpener(QMdiArea &area, const QList<QPointer<QMdiSubWindow>> &openers);

} // namespace shell
