#include "tavoro/dues/clsWAEHRUNGENItem.h"

PATTERN_TABLE_LAYOUT(clsWAEHRUNGENItem, "WAEHRUNGEN", "clsWAEHRUNGEN", CLSWAEHRUNGEN_COLUMNS,
                     [](pattern::TableLayout &s) {
                         // A saved currency compares its next changes with what it saved.
                         s.setOldValuesAfterInsert = true;
                     });

clsWAEHRUNGENItem::clsWAEHRUNGENItem() : ItemBase(tableLayout()) {}
