#pragma once
// Lets GoogleTest print Qt values in its messages.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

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
