#pragma once
// The frame's menus and toolbar for the program windows of selections and free lists: a list that creates, deletes
// and opens its entries and saves and prints nothing of its own.

#include <QtGlobal>

namespace selectionscreens {

void applyListWindowMenu(qint16 progKey);

} // namespace selectionscreens
