#pragma once
// Lists of numbers joined by "," as the screens and the stored selections hand them over (department numbers,
// address keys). They reach statements only after they have been read as numbers, so that such a list can never
// change what a statement does.

#include <charconv>
#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <vector>

namespace tavoro {

// Every element must be a number (integral when asked), else the list is refused. Duplicates are dropped.
bool parseNumberList(const QString &text, bool integral, QVariantList *numbers);

// The numbers again joined by ",", each in the plain text form SQL reads: what stands between "IN (" and ")".
QString sqlNumberList(const QVariantList &numbers);

// A whole number appended to a JSON text. The lists hold tens of thousands, where a QString made for each cost more
// than the statement's reading of them.
inline void appendJsonNumber(QByteArray &json, qint64 number)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    json.append(digits, end - digits);
}

// Numbers as a JSON array in their order, for statements that take a list of them as one value (json_each).
template <class Number> QString jsonNumberArray(const std::vector<Number> &numbers)
{
    QByteArray json;
    json.reserve(qsizetype(numbers.size()) * 8 + 2);
    json += '[';
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            json += ',';
        appendJsonNumber(json, numbers[i]);
    }
    json += ']';
    return QString::fromLatin1(json);
}

} // namespace tavoro
