#include "clsBJOURNALSums.h"

#include "dblayer/clsDbLayer.h"
#include "platform/Money.h"
#include "tavoro/core/basAllgemein.h"

namespace journal {

std::optional<qint64> Sums::balanceCents() const
{
    if (!debitCents || !creditCents)
        return std::nullopt;
    return *debitCents - *creditCents;
}

Sums sums(const QString &fromWhere, const QVariantList &values, const QString &objekt, const QString &routine)
{
    Sums result;
    clsDbLayer *layer = basAllgemein::DBLayer();
    if (!layer)
        return result;
    const DBRecordsetPtr rows =
        layer->OpenRecordset(QStringLiteral("SELECT SUM(SOLL) AS SOLLSUMME, SUM(HABEN) AS HABENSUMME ") + fromWhere,
                             values, objekt, routine);
    if (!rows)
        return result;
    result.ok = true;
    if (rows->RecordCount() == 0)
        return result;
    // The rows hold whole cents; rounding each sum takes away what adding up doubles leaves behind.
    const auto cents = [](const QVariant &value) {
        return value.isNull() ? std::nullopt : std::optional<qint64>(money::toCents(value.toDouble()));
    };
    result.debitCents = cents(rows->Value(0));
    result.creditCents = cents(rows->Value(1));
    return result;
}

bool kindsOf(const QString &list, QVariantList *kinds, QString *placeholders)
{
    kinds->clear();
    QStringList marks;
    for (QString kind : list.split(QLatin1Char(','))) {
        kind = kind.trimmed();
        if (kind.size() >= 2 && kind.startsWith(QLatin1Char('\'')) && kind.endsWith(QLatin1Char('\'')))
            kind = kind.mid(1, kind.size() - 2);
        if (kind.isEmpty() || kind.contains(QLatin1Char('\'')))
            return false;
        *kinds << kind;
        marks << QStringLiteral("?");
    }
    *placeholders = marks.join(QLatin1Char(','));
    return true;
}

} // namespace journal
