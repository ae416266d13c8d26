#include "core/NumberLists.h"

#include <QSet>
#include <QStringList>

namespace tavoro {

bool parseNumberList(const QString &text, bool integral, QVariantList *numbers)
{
    numbers->clear();
    QSet<double> seen; // a selection's list can hold every member of the club
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QString element = part.trimmed();
        bool ok = false;
        const double value = element.toDouble(&ok);
        if (!ok || (integral && value != qint64(value)))
            return false;
        if (seen.contains(value))
            continue;
        seen.insert(value);
        numbers->append(value == qint64(value) ? QVariant(qint64(value)) : QVariant(value));
    }
    return true;
}

QString sqlNumberList(const QVariantList &numbers)
{
    QStringList texts;
    texts.reserve(numbers.size());
    for (const QVariant &number : numbers) {
        // Whole numbers read the same either way; the shortest round trip of a double costs far more.
        const int type = number.typeId();
        texts.append(type == QMetaType::LongLong || type == QMetaType::Int
                         ? QString::number(number.toLongLong())
                         : QString::number(number.toDouble(), 'g', 17));
    }
    return texts.join(QLatin1Char(','));
}

} // namespace tavoro
