/*
 * Shows the notice of a deleted row, where an empty text means there is nothing to tell.
 */
#include "forms/GoneRow.h"

#include "pattern/ItemBase.h"
#include "platform/MessageBoxes.h"

namespace forms {

bool tellWhenGone(const pattern::ItemBase &item, QWidget *asking)
{
    // The item's own deletion goes before its owner's.
    const QString notice = item.RowGone() ? item.goneNotice() : item.OwnerGoneNotice();
    if (notice.isEmpty())
        return false;
    platform::MsgBox(asking, notice, platform::vbInformation, platform::noticeTitle);
    return true;
}

} // namespace forms
