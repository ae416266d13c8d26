#include "clsBJOURNALSums.h"

#include "dblayer/clsDbLayer.h"

namespace journal {

std::optional<money::Amount> Sums::balance() const
{
    if (!debit || !credit)
        return std::nullopt;
    return *debit - *credit;
}

Sums sums(clsDbLayer *layer, const QString &fromWhere, const QVariantList &values, const QString &objekt,
          const QString &routine)
{
    Sums result;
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
    // The rows hold whole cents, so the database's sum of their doubles is off by far less than half a cent (a
    // residue such as 0.9999999999999999 for ten times 0,10) and reads back as the exact amount.
    const auto amount = [](const QVariant &value) {
        return value.isNull() ? std::nullopt
                              : std::optional<money::Amount>(money::Amount::fromDouble(value.toDouble()));
    };
    result.debit = amount(rows->Value(0));
    result.credit = amount(rows->Value(1));
    return result;
}

std::optional<money::Amount> openBalance(clsDbLayer *layer, const QVariant &adrInr, const QString &objekt,
                                         const QString &routine)
{
    const Sums open = sums(layer, QStringLiteral("FROM BJOURNAL WHERE ART IN ('1','3','4') AND ADR_INR=?"), {adrInr},
                           objekt, routine);
    if (!open.ok)
        return std::nullopt;
    return open.balance().value_or(money::Amount());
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
