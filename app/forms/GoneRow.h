#pragma once
// A row another user deleted while a window held it: the window tells the user and writes nothing, before it takes
// anything into the item or looks up what the row names.

class QWidget;

namespace pattern {
class ItemBase;
}

namespace forms {

// Whether the item's row was deleted since it was read (by another user, or by this program in another window), or
// the row it belongs to (a member's address, see TableLayout::owners): the user is told so in a box over the window
// of `asking`, the screen that acts on the row ("Hinweis", the item's ItemBase::goneNotice or its owner's notice),
// and nothing is to be written or opened for it.
// False for a row that is stored and when it cannot be told. The one teller of a gone row: edit forms at "Speichern",
// and every list, record and command that acts on a row it read before.
bool tellWhenGone(const pattern::ItemBase &item, QWidget *asking);

} // namespace forms
