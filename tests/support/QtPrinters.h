#pragma once
// Lets GoogleTest print Qt values and amounts in its messages.

#include "platform/Amount.h"

#include <ostream>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

inline std::ostream &operator<<(std::ostream &out, const QString &value)
{
    return out << '"' << value.toStdString() << '"';
}

inline std::ostream &operator<<(std::ostream &out, const QStringList &value)
{
    return out << value.join(QStringLiteral(" | ")).toStdString();
}

inline std::ostream &operator<<(std::ostream &out, const QDateTime &value)
{
    return out << value.toString(Qt::ISODate).toStdString();
}

inline std::ostream &operator<<(std::ostream &out, const QVariant &value)
{
    return out << value.typeName() << '(' << value.toString().toStdString() << ')';
}

inline std::ostream &operator<<(std::ostream &out, const QVariantList &value)
{
    out << '[';
    for (const QVariant &entry : value)
        out << entry << ' ';
    return out << ']';
}

namespace money {
// Failure messages show the cents instead of the object's bytes.
inline void PrintTo(const Amount &amount, std::ostream *out)
{
    *out << amount.cents() << " ct";
}
} // namespace money
