#include "shell/TextRoutines.h"

#include "platform/BasicConversions.h"

#include <cmath>
#include <QRandomGenerator>

namespace shell {

namespace {

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

bool isAsciiLetterOrDigit(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9');
}

// Whether left sorts after right. An empty value counts as 0 against a number and as "" against a text.
bool greater(const QVariant &left, const QVariant &right)
{
    const bool leftEmpty = !left.isValid() || left.isNull();
    const bool rightEmpty = !right.isValid() || right.isNull();
    const bool leftNumber =
        leftEmpty ? (rightEmpty || conv::isComparedAsNumber(right)) : conv::isComparedAsNumber(left);
    const bool rightNumber = rightEmpty ? leftNumber : conv::isComparedAsNumber(right);
    if (leftNumber && rightNumber)
        return (leftEmpty ? 0.0 : conv::CDbl(left)) > (rightEmpty ? 0.0 : conv::CDbl(right));
    if (leftNumber != rightNumber)
        return rightNumber;
    const QString a = leftEmpty ? QString() : left.toString();
    const QString b = rightEmpty ? QString() : right.toString();
    return QString::compare(a, b, Qt::CaseSensitive) > 0;
}

} // namespace

QStringList ParseString(QString &Item, const QString &Find)
{
    QStringList parts;
    Item = trimBlanks(Item);
    if (Find.isEmpty()) {
        parts.append(Item);
        return parts;
    }
    if (Item.endsWith(Find) && Find.size() == 1)
        Item.chop(1);
    qsizetype position;
    while ((position = Item.indexOf(Find)) >= 0) {
        parts.append(Item.left(position));
        Item = Item.mid(position + 1);
    }
    parts.append(Item);
    return parts;
}

QString RepeatString(const QString &Text, qint32 Count)
{
    return Count < 1 ? QString() : Text.repeated(Count);
}

qint32 SplitUBound(const QString &Text, const QString &Delimiter)
{
    if (Text.isEmpty())
        return -1;
    if (Delimiter.isEmpty())
        return 0;
    qint32 count = 0;
    qsizetype from = 0;
    while ((from = Text.indexOf(Delimiter, from, Qt::CaseInsensitive)) >= 0) {
        ++count;
        from += Delimiter.size();
    }
    return count;
}

QString Convert2Zeichenkette(const QString &Text, const QString &Ersatz)
{
    QString result;
    for (const char32_t c : Text.toUcs4()) {
        if (isAsciiLetterOrDigit(c))
            result.append(QChar(char16_t(c)));
        else
            result.append(Ersatz);
    }
    return trimBlanks(result);
}

qint32 Zufallszahl(qint32 Von, qint32 Bis)
{
    const double r = QRandomGenerator::global()->generateDouble();
    return qint32(std::floor((double(Bis) - double(Von) + 1.0) * r + double(Von)));
}

void Sort_Shell(QVariantList &values)
{
    const qsizetype count = values.size();
    for (qsizetype gap = count / 2; gap >= 1; gap /= 2) {
        for (qsizetype i = 0; i <= count - 1 - gap; ++i) {
            qsizetype j = i;
            while (j >= 0 && greater(values.at(j), values.at(j + gap))) {
                values.swapItemsAt(j, j + gap);
                j = j > gap ? j - gap : 0;
            }
        }
    }
}

} // namespace shell
