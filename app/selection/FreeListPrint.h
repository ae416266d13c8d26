#pragma once
// A free list as a document of the print spooler: a page header on every page (heading, date, club, page, sort
// fields, selection, criteria, column headings), the members of the list's selection in fixed-pitch columns, and
// the totals. The caller opens the preview (or prints) afterwards.

class clsDruckspooler;
class clsFREIELISTENItem;
class QWidget;

namespace selectionscreens {

// Clears the spooler and builds the list's document in it. The selection's key date and variables are asked first.
void buildFreeListDocument(clsFREIELISTENItem &list, clsDruckspooler &spooler, QWidget *parent = nullptr);

} // namespace selectionscreens
