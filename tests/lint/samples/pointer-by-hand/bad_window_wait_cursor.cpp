// A waiting pointer set on a window of its own, beside the program's one pointer.
#include <QWidget>

void readRows(QWidget &list);

void fillList(QWidget &list)
{
    list.setCursor(Qt::WaitCursor);
    readRows(list);
    list.unsetCursor();
}
