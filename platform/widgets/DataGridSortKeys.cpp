#include "DataGridSortKeys.h"

#include "platform/BasicConversions.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <numeric>

namespace platform {

namespace {

bool isEmptyCell(const QVariant &value)
{
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
}

// The leading number of a shown amount such as "1.234,50 €": digits with German separators and a sign.
QString leadingNumber(const QString &text)
{
    qsizetype end = 0;
    while (end < text.size()) {
        const QChar c = text.at(end);
        if (!c.isDigit() && c != u'.' && c != u',' && c != u'-' && c != u'+' && c != u' ')
            break;
        ++end;
    }
    return text.left(end).remove(u' ');
}

} // namespace

QCollator germanCollator()
{
    QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
    return collator;
}

bool numberForSort(const QVariant &value, double *number)
{
    if (isEmptyCell(value))
        return false;
    switch (value.typeId()) {
    case QMetaType::Bool:
        *number = value.toBool() ? 1 : 0;
        return true;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return dateForSort(value, number);
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        bool ok = false;
        *number = conv::CDbl(text, &ok);
        if (!ok)
            *number = conv::CDbl(leadingNumber(text), &ok);
        return ok;
    }
    default:
        break;
    }
    bool ok = false;
    *number = value.toDouble(&ok);
    return ok;
}

bool dateForSort(const QVariant &value, double *serial)
{
    if (isEmptyCell(value))
        return false;
    switch (value.typeId()) {
    case QMetaType::QDate:
        *serial = conv::toJetDate(value.toDate());
        return value.toDate().isValid();
    case QMetaType::QDateTime:
        *serial = conv::toJetDate(value.toDateTime());
        return value.toDateTime().isValid();
    case QMetaType::QString: {
        bool ok = false;
        const QDateTime date = conv::CDate(value, &ok);
        if (ok)
            *serial = conv::toJetDate(date);
        return ok;
    }
    default:
        break;
    }
    bool ok = false;
    *serial = value.toDouble(&ok);
    return ok;
}

ColumnOrder::ColumnOrder(DataGridSortType type, const QCollator &collator, int count,
                         const std::function<const QVariant &(int)> &valueOf)
    : m_type(type)
{
    if (type == DataGridSortType::Text) {
        // A list holds the same names and towns many times over: each distinct text gets its sort key once.
        QHash<QString, int> distinct;
        std::vector<QString> texts;
        m_ranks.resize(size_t(count));
        for (int item = 0; item < count; ++item) {
            const QVariant &value = valueOf(item);
            const QString text = value.typeId() == QMetaType::QString ? value.toString() : conv::CStr(value);
            const auto found = distinct.constFind(text);
            if (found != distinct.cend()) {
                m_ranks[size_t(item)] = *found;
                continue;
            }
            const int index = int(texts.size());
            distinct.insert(text, index);
            texts.push_back(text);
            m_ranks[size_t(item)] = index;
        }
        std::vector<QCollatorSortKey> keys;
        keys.reserve(texts.size());
        for (const QString &text : texts)
            keys.push_back(collator.sortKey(text));
        std::vector<int> sorted(texts.size());
        std::iota(sorted.begin(), sorted.end(), 0);
        std::sort(sorted.begin(), sorted.end(),
                  [&keys](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
        std::vector<int> rankOf(texts.size());
        int rank = 0;
        for (size_t i = 0; i < sorted.size(); ++i) {
            if (i > 0 && keys[size_t(sorted[i - 1])].compare(keys[size_t(sorted[i])]) != 0)
                ++rank;
            rankOf[size_t(sorted[i])] = rank;
        }
        for (int &item : m_ranks)
            item = rankOf[size_t(item)];
        return;
    }
    m_numbers.resize(size_t(count));
    m_empty.resize(size_t(count));
    for (int item = 0; item < count; ++item) {
        double number = 0;
        const bool ok = type == DataGridSortType::Numeric ? numberForSort(valueOf(item), &number)
                                                          : dateForSort(valueOf(item), &number);
        m_numbers[size_t(item)] = ok ? number : 0;
        m_empty[size_t(item)] = ok ? 0 : 1;
    }
}

int ColumnOrder::compare(int a, int b) const
{
    if (m_type == DataGridSortType::Text)
        return m_ranks[size_t(a)] - m_ranks[size_t(b)];
    const bool emptyA = m_empty[size_t(a)] != 0;
    const bool emptyB = m_empty[size_t(b)] != 0;
    if (emptyA || emptyB)
        return int(emptyB) - int(emptyA);
    const double x = m_numbers[size_t(a)];
    const double y = m_numbers[size_t(b)];
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace platform
