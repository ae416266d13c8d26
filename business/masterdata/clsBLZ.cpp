#include "tavoro/masterdata/clsBLZ.h"

#include "platform/BasicConversions.h"

QString clsBLZ::searchCondition(const QString &SearchFor, QVariantList &values) const
{
    values << SearchFor;
    // A numeric search text is the bank code itself, without wildcards; a name comes wrapped in them.
    return conv::IsNumeric(SearchFor) ? QStringLiteral("(BLZ LIKE ?)") : QStringLiteral("(BANKNAME LIKE ?)");
}
