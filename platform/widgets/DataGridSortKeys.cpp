#include "DataGridSortKeys.h"

#include "platform/BasicConversions.h"

#include <QLocale>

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
        m_texts.reserve(size_t(count));
        for (int item = 0; item < count; ++item) {
            const QVariant &value = valueOf(item);
            m_texts.push_back(
                collator.sortKey(value.typeId() == QMetaType::QString ? value.toString() : conv::CStr(value)));
        }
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
        return m_texts[size_t(a)].compare(m_texts[size_t(b)]);
    const bool emptyA = m_empty[size_t(a)] != 0;
    const bool emptyB = m_empty[size_t(b)] != 0;
    if (emptyA || emptyB)
        return int(emptyB) - int(emptyA);
    const double x = m_numbers[size_t(a)];
    const double y = m_numbers[size_t(b)];
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace platform
