#pragma once
// For items whose refused save must be told: the pattern's save skips an item its rules refuse without a word,
// because the screens show the messages before they save; callers that save without a screen learn it here.

namespace pattern {
class ItemBase;
}

namespace tavoro {

// Whether a new or changed item passes its rules (any other status passes); when not, the first message is
// reported under the item's class and the save's routine (XX_Insert, XX_Update).
bool validForSave(pattern::ItemBase &item);

} // namespace tavoro
