/*
 * Builds the text searches over import runs and their log rows; the search text is bound as a
 * value, not spliced into the SQL.
 */
#include "dasi/clsDASIIMEX.h"
#include "dasi/clsDASIIMEX_DETAILS.h"

#include "dblayer/clsDbLayer.h"

QString clsDASIIMEX::searchCondition(const QString &SearchFor, QVariantList &values) const
{
    const QString pattern = QLatin1Char('*') + clsDbLayer::SQLLikeLiteral(SearchFor) + QLatin1Char('*');
    // One value per placeholder: a search for "Alt" binds *Alt* for NAME and again for PFAD.
    values << pattern << pattern;
    return QStringLiteral("NAME LIKE ? OR PFAD LIKE ?");
}

QString clsDASIIMEX_DETAILS::searchCondition(const QString &SearchFor, QVariantList &values) const
{
    values << QString(QLatin1Char('*') + clsDbLayer::SQLLikeLiteral(SearchFor) + QLatin1Char('*'));
    return QStringLiteral("INHALT LIKE ?");
}
