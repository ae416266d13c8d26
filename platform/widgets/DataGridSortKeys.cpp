#include "DataGridSortKeys.h"

#include "platform/BasicConversions.h"

#include <algorithm>
#include <numeric>
#include <QLocale>
#include <string>
#include <string_view>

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

// Appends to `key` a text of letters, digits, blanks and the commonest punctuation as a key that compares bytewise as
// the German collator compares the texts (case ignored): the characters' primary weights (blanks, then punctuation,
// digits and letters; an umlaut weighs as its base letter, ß as ss), then, after a 0, the secondary weight of each
// collation element (an umlaut adds one for its diaeresis and ß one between its two s, each weighing more than the
// common weight). False, with nothing appended, for a text with any other character, which ICU orders itself.
bool plainGermanKey(const QString &text, std::string &key)
{
    const size_t start = key.size();
    constexpr char common = 1;
    constexpr char diaeresis = 2;
    constexpr char sharpS = 3;
    constexpr char firstLetter = 20;
    constexpr char letterS = firstLetter + ('s' - 'a');
    thread_local std::string secondary;
    secondary.clear();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        char primary = 0;
        char mark = 0;
        if (u >= u'a' && u <= u'z')
            primary = char(firstLetter + (u - u'a'));
        else if (u >= u'A' && u <= u'Z')
            primary = char(firstLetter + (u - u'A'));
        else if (u >= u'0' && u <= u'9')
            primary = char(10 + (u - u'0'));
        else {
            switch (u) {
            case u' ':
                primary = 1;
                break;
            case u'-':
                primary = 2;
                break;
            case u',':
                primary = 3;
                break;
            case u'.':
                primary = 4;
                break;
            case u'(':
                primary = 5;
                break;
            case u')':
                primary = 6;
                break;
            case u'ä':
            case u'Ä':
                primary = firstLetter, mark = diaeresis;
                break;
            case u'ö':
            case u'Ö':
                primary = char(firstLetter + ('o' - 'a')), mark = diaeresis;
                break;
            case u'ü':
            case u'Ü':
                primary = char(firstLetter + ('u' - 'a')), mark = diaeresis;
                break;
            case u'ß':
                key.push_back(letterS);
                secondary.push_back(common);
                secondary.push_back(sharpS);
                primary = letterS;
                break;
            default:
                key.resize(start);
                return false;
            }
        }
        key.push_back(primary);
        secondary.push_back(common);
        if (mark)
            secondary.push_back(mark);
    }
    key.push_back('\0');
    key.append(secondary);
    return true;
}

// Ranks of the items in the order `less` gives them, from 0; items neither orders before the other share a rank.
template <class Less> std::vector<int> ranksOf(int count, Less less)
{
    std::vector<int> sorted(static_cast<size_t>(count));
    std::iota(sorted.begin(), sorted.end(), 0);
    std::sort(sorted.begin(), sorted.end(), less);
    std::vector<int> ranks(static_cast<size_t>(count));
    int rank = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0 && less(sorted[i - 1], sorted[i]))
            ++rank;
        ranks[size_t(sorted[i])] = rank;
    }
    return ranks;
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
{
    if (type == DataGridSortType::Text) {
        // Names, streets and towns are mostly letters, digits, blanks and a little punctuation, whose order needs no
        // ICU: their keys are made here, and only the other texts are compared by the collator.
        std::vector<QString> texts(static_cast<size_t>(count));
        // The keys one after the other in one block; an item's key runs from its start to the next item's.
        std::string keys;
        keys.reserve(size_t(count) * 24);
        std::vector<size_t> starts(static_cast<size_t>(count) + 1);
        std::vector<quint8> plain(static_cast<size_t>(count));
        for (int item = 0; item < count; ++item) {
            const QVariant &value = valueOf(item);
            QString &text = texts[size_t(item)];
            text = value.typeId() == QMetaType::QString ? value.toString() : conv::CStr(value);
            starts[size_t(item)] = keys.size();
            plain[size_t(item)] = plainGermanKey(text, keys) ? 1 : 0;
        }
        starts[size_t(count)] = keys.size();
        const auto keyOf = [&](int item) {
            return std::string_view(keys).substr(starts[size_t(item)], starts[size_t(item) + 1] - starts[size_t(item)]);
        };
        m_ranks = ranksOf(count, [&](int a, int b) {
            if (plain[size_t(a)] && plain[size_t(b)])
                return keyOf(a) < keyOf(b);
            return collator.compare(texts[size_t(a)], texts[size_t(b)]) < 0;
        });
        return;
    }
    // Empty cells first, then by value.
    std::vector<double> numbers(static_cast<size_t>(count));
    std::vector<quint8> empty(static_cast<size_t>(count));
    for (int item = 0; item < count; ++item) {
        double number = 0;
        const bool ok = type == DataGridSortType::Numeric ? numberForSort(valueOf(item), &number)
                                                          : dateForSort(valueOf(item), &number);
        numbers[size_t(item)] = ok ? number : 0;
        empty[size_t(item)] = ok ? 0 : 1;
    }
    m_ranks = ranksOf(count, [&](int a, int b) {
        if (empty[size_t(a)] != empty[size_t(b)])
            return empty[size_t(a)] > empty[size_t(b)];
        return numbers[size_t(a)] < numbers[size_t(b)];
    });
}

int ColumnOrder::compare(int a, int b) const
{
    return m_ranks[size_t(a)] - m_ranks[size_t(b)];
}

} // namespace platform
