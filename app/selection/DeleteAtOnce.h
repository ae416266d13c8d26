#pragma once
// Deleting a stored selection, free list or column from its list: written at once, the error window shown when
// the operation ends, and the entry left as it was when the delete failed.

#include <QString>

namespace pattern {
class ItemBase;
}

namespace selectionscreens {

// Marks the entry deleted and applies it; false (entry unchanged) when that failed.
bool deleteAtOnce(pattern::ItemBase &entry);
// A standard entry is refused with `standardMessage`; any other is deleted after `question` (No preselected).
bool confirmAndDelete(pattern::ItemBase &entry, bool standard, const QString &standardMessage, const QString &question);

} // namespace selectionscreens
