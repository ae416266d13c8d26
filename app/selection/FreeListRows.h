#pragma once
// What the print and the exports of a free list read alike: its fields column by column, a field's value in a row,
// whether a field belongs to the address (shown once per member) and the member a row belongs to.

#include "dblayer/DBRecordset.h"

#include <memory>
#include <vector>

class clsFELDERItem;
class clsFREIELISTENItem;
class clsFREIELISTEN_SPALTEN_FItem;

namespace selectionscreens {

struct FreeListField
{
    int column = 0; // 0-based position of the field's column
    int line = 0;   // 0-based position within the column
    std::shared_ptr<clsFREIELISTEN_SPALTEN_FItem> item;
    std::shared_ptr<clsFELDERItem> feld;
};

// Every field of every column that is not deleted, column by column.
std::vector<FreeListField> freeListFields(clsFREIELISTENItem &list);
// The name a field's value stands under in the list's rows: DBFELD, or the alias after its first " AS ".
QString freeListValueName(const clsFELDERItem &feld);
// Fields of the address itself, or computed from it: written only on a member's first row.
bool isAddressLevel(const clsFELDERItem &feld, bool withYearlyDues);
// The address key of a row: ADRESSEN.ADR_INR, else ADR_INR.
qint32 rowAddressKey(DBRecordset &rows);

} // namespace selectionscreens
