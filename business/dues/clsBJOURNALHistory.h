#pragma once
// The columns of a booking that its change history records.

#include "tavoro/dues/clsBJOURNALItem.h"

namespace journal {

// In the order of the table, not in the order of the export file.
inline constexpr int historyColumns[] = {
    clsBJOURNALItem::Col_ART,
    clsBJOURNALItem::Col_BUCH_DAT,
    clsBJOURNALItem::Col_EING_BETR,
    clsBJOURNALItem::Col_WKZ,
    clsBJOURNALItem::Col_SOLL,
    clsBJOURNALItem::Col_HABEN,
    clsBJOURNALItem::Col_NAME,
    clsBJOURNALItem::Col_MITGL_NR,
    clsBJOURNALItem::Col_Buch_Text,
    clsBJOURNALItem::Col_ID_SOLLSTELLUNG,
    clsBJOURNALItem::Col_BS_NR,
    clsBJOURNALItem::Col_ID_LASTSCHRIFT,
    clsBJOURNALItem::Col_ID_RECHNUNGENPOS,
    clsBJOURNALItem::Col_ID_LASTSCHRIFTENPOS,
};

} // namespace journal
