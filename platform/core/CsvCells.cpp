#include "platform/CsvCells.h"

#include <QRegularExpression>

namespace platform {

QString spreadsheetText(const QString &value)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // Digits with a sign and separators, and nothing else: no name, reference or call a formula could hold.
    static const QRegularExpression plainNumber(QStringLiteral("^[+-]?[0-9]+([.,][0-9]+)*$"));
    if (value.isEmpty() || !formulaStarts.contains(value.front()) || plainNumber.match(value).hasMatch())
        return value;
    return QLatin1Char('\'') + value;
}

QString csvField(const QString &value)
{
    QString quoted = spreadsheetText(value);
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray csvLine(const QStringList &values)
{
    QStringList fields;
    fields.reserve(values.size());
    for (const QString &value : values)
        fields << csvField(value);
    return fields.join(QLatin1Char(';')).toUtf8() + "\r\n";
}

} // namespace platform
