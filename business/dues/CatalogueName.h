#pragma once
// The name of a department (kind "A") or dues key (kind "B") of the catalogue STAMM1, as the dues classes show it
// beside a number: read until one is found and then kept in `kept` (a number without a row is asked again).

#include "dblayer/clsDbLayer.h"
#include "pattern/DataContext.h"
#include "platform/BasicConversions.h"

namespace dues {

inline QString catalogueName(pattern::DataContext &context, QString &kept, const char *kind, const QVariant &number,
                             const QString &objekt, const QString &routine)
{
    if (!kept.isEmpty())
        return kept;
    clsDbLayer *layer = context.DBLayer();
    const DBRecordsetPtr rows =
        layer ? layer->OpenRecordset(QStringLiteral("Select Name from STAMM1 where ART=? AND NR=?"),
                                     {QString::fromLatin1(kind), number}, objekt, routine)
              : nullptr;
    if (rows && rows->RecordCount() > 0)
        kept = conv::CStr(rows->Value(0));
    return kept;
}

// The same for a run's selection criterion, a number held as text: nothing for an empty or non-numeric one.
inline QString criterionName(pattern::DataContext &context, QString &kept, const char *kind, const QString &criterion,
                             const QString &objekt, const QString &routine)
{
    if (!kept.isEmpty() || criterion.trimmed().isEmpty())
        return kept;
    bool isNumber = false;
    const double number = criterion.trimmed().toDouble(&isNumber);
    return isNumber ? catalogueName(context, kept, kind, number, objekt, routine) : kept;
}

} // namespace dues
