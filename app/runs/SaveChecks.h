#pragma once
// The two checks a run screen passes before it writes its run or invoice: the item's own validation, and the
// question whether to write over a row another user saved meanwhile.

class clsVALIDATE;
class QWidget;

namespace pattern {
class ItemBase;
}

namespace runs {

// Shows the first validation message ("Hinweis") and stops, else asks before writing over another user's save of the
// row (forms::askBeforeWritingOver: "Ja" rebases the item's changes on the row as stored). True when the write may go
// on; a refusing message is copied to `refused` for the caller's focus. Both open over the window of `asking`, the run
// screen.
bool passesSaveChecks(pattern::ItemBase &item, QWidget *asking, clsVALIDATE *refused = nullptr);

} // namespace runs
