/*
 * Sets up the table layout of the BACKUP_DETAILS rows, with its history and change rules, which
 * the constructor hands to the item base.
 */
#include "dasi/clsDASIBACKUP_DETAILSItem.h"

PATTERN_TABLE_LAYOUT(clsDASIBACKUP_DETAILSItem, "BACKUP_DETAILS", "clsDASIBACKUP_DETAILS",
                     CLSDASIBACKUP_DETAILS_COLUMNS, [](pattern::TableLayout &s) {
                         s.history = pattern::HistoryRule::OnUpdateToCaller;
                         s.changedOnEveryLet = true;
                     });

clsDASIBACKUP_DETAILSItem::clsDASIBACKUP_DETAILSItem() : ItemBase(tableLayout()) {}
