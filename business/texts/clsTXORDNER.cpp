#include "tavoro/texts/clsTXORDNER.h"

QString clsTXORDNER::searchCondition(const QString &SearchFor, QVariantList &values) const
{
    // Folders are found by their name; a numeric text (a year, say) without wildcards matches the whole name.
    values << SearchFor;
    return QStringLiteral("(NAME LIKE ?)");
}
