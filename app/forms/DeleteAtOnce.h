#pragma once
// Deleting an entry from its list at once (a stored selection, a free list, a member's row, an evaluation rubric):
// written at once, the error window shown when the operation ends, and the entry left as it was when the delete
// failed.

#include <QString>

namespace pattern {
class ItemBase;
}

namespace forms {

// Marks the entry deleted and applies it; false (entry unchanged) when that failed.
bool deleteAtOnce(pattern::ItemBase &entry);
// A standard entry is refused with `standardMessage`; any other is deleted after `question` (No preselected).
bool confirmAndDelete(pattern::ItemBase &entry, bool standard, const QString &standardMessage, const QString &question);

} // namespace forms
