#include "forms/GoneRow.h"

#include "pattern/ItemBase.h"
#include "platform/MessageBoxes.h"

namespace forms {

bool tellWhenGone(const pattern::ItemBase &item)
{
    QString notice;
    if (item.RowGone())
        notice = item.goneMessage();
    else if (item.OwnerGone())
        notice = item.layout().owner.goneMessage;
    if (notice.isEmpty())
        return false;
    platform::MsgBox(notice, platform::vbInformation, platform::noticeTitle);
    return true;
}

} // namespace forms
