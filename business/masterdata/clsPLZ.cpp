#include "tavoro/masterdata/clsPLZ.h"

#include "platform/BasicConversions.h"

QString clsPLZ::searchCondition(const QString &SearchFor, QVariantList &values) const
{
    values << SearchFor;
    // A numeric search text comes without wildcards, a town name wrapped in them.
    return conv::IsNumeric(SearchFor) ? QStringLiteral("(PLZ LIKE ?)") : QStringLiteral("(NAME LIKE ?)");
}
