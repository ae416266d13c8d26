#pragma once
// A fresh club per test, with the converters run on the fixture files of tests/converters/fixtures.

#include "ClubFixture.h"
#include "ConverterRegistry.h"

#include <QDir>

class ConverterFixture : public ClubFixture
{
protected:
    static QString fixtures(const QString &folder)
    {
        return QDir(QStringLiteral(KALVERA_CONVERTER_FIXTURES)).filePath(folder);
    }

    converters::ConversionResult convert(const QString &converter, const QString &folder, bool dryRun = false)
    {
        const converters::ConverterDefinition *definition = converters::findConverter(converter);
        EXPECT_NE(definition, nullptr) << converter.toStdString();
        if (!definition)
            return {};
        return converters::runConverter(*application, *definition, fixtures(folder), dryRun);
    }

    // The log lines that contain the text.
    static QStringList logLines(const converters::ConversionResult &result, const QString &text)
    {
        return result.log.lines().filter(text);
    }

    QVariant member(int mitglNr, const QString &column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM ADRESSEN WHERE MITGL_NR=?").arg(column), {mitglNr});
    }
    QVariant memberByName(const QString &name, const QString &column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM ADRESSEN WHERE NAME1=?").arg(column), {name});
    }
    qint32 adrInr(int mitglNr) { return member(mitglNr, QStringLiteral("ADR_INR")).toInt(); }

    // The rows of a member's child table as "column=value" texts joined by ", ", one per row, in ID order.
    QStringList children(const QString &table, qint32 adr, const QStringList &columns)
    {
        QStringList rows;
        db().ReadRows(QStringLiteral("SELECT %1 FROM %2 WHERE ADR_INR=? ORDER BY ID").arg(columns.join(QLatin1Char(',')), table),
                      {adr}, QStringLiteral("Test"), QStringLiteral("children"), [&](const DBRow &row) {
                          QStringList values;
                          for (int c = 0; c < row.columnCount(); ++c)
                              values << columns[c] + QLatin1Char('=') + (row.isNull(c) ? QString() : row.text(c));
                          rows << values.join(QStringLiteral(", "));
                          return true;
                      });
        return rows;
    }

    // The lines of two dumps that differ, "-" for those only in the first, "+" for those only in the second.
    static std::string difference(const QString &before, const QString &after)
    {
        const QStringList a = before.split(QLatin1Char('\n'));
        const QStringList b = after.split(QLatin1Char('\n'));
        QStringList lines;
        for (const QString &line : a)
            if (!b.contains(line))
                lines << QStringLiteral("-") + line;
        for (const QString &line : b)
            if (!a.contains(line))
                lines << QStringLiteral("+") + line;
        return lines.join(QLatin1Char('\n')).toStdString();
    }

    qint64 count(const QString &sql, const QVariantList &values = {}) { return scalar(sql, values).toLongLong(); }
};
