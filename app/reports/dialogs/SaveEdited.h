#pragma once
// The save of the print dialogs: the dialog's values are written into the stored item only for the save; when its
// validation, the question about another user's change or the save itself stops it, the item gets its earlier
// values back, so that the cached item always holds what the database holds.

#include <functional>

class QWidget;

namespace pattern {
class ItemBase;
}

namespace reports {

// True when the item was saved. Its messages and questions open over the window of `asking`, the dialog.
bool saveDialogValues(pattern::ItemBase &item, const std::function<void()> &writeValues, QWidget *asking);

} // namespace reports
