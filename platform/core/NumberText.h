#pragma once

#include <QStringView>

namespace conv::detail {

// The digits of a number text as a user types it: without the blanks around it, the euro sign before or after it
// and its leading sign, which goes to *negative.
inline QStringView unsignedNumberText(QStringView text, bool *negative)
{
    QStringView s = text.trimmed();
    if (s.endsWith(u'€'))
        s = s.chopped(1).trimmed();
    *negative = false;
    if (!s.isEmpty() && (s.front() == u'+' || s.front() == u'-')) {
        *negative = s.front() == u'-';
        s = s.mid(1).trimmed();
    }
    if (s.startsWith(u'€'))
        s = s.mid(1).trimmed();
    return s;
}

} // namespace conv::detail
