#pragma once
// A fresh club per test, with the converters run on the fixture files of tests/converters/fixtures.

#include "ClubFixture.h"
#include "ConverterRegistry.h"

#include <ostream>
#include <QDir>

// Texts in failure messages as text.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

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

    // A stored value as text: dates as dd.MM.yyyy (the zero date and null empty), numbers as Basic writes them.
    static QString text(const QVariant &value)
    {
        if (value.isNull())
            return QString();
        if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
            const QDateTime date = conv::CDate(value);
            return conv::isZeroDate(date) ? QString() : date.date().toString(QStringLiteral("dd.MM.yyyy"));
        }
        if (value.typeId() == QMetaType::Double)
            return conv::CStr(value);
        return value.toString();
    }

    // The columns of the first row the statement finds, as texts joined by "|".
    QString values(const QString &sql, const QVariantList &bound = {})
    {
        const DBRecordsetPtr rows = db().OpenRecordset(sql, bound, QStringLiteral("Test"), QStringLiteral("values"));
        if (!rows || rows->RecordCount() == 0)
            return QStringLiteral("(keine Zeile)");
        QStringList texts;
        for (int c = 0; c < rows->FieldCount(); ++c)
            texts << text(rows->Value(c));
        return texts.join(QLatin1Char('|'));
    }
    // The rows the statement finds, each as values() gives one.
    QStringList rows(const QString &sql, const QVariantList &bound = {})
    {
        QStringList result;
        const DBRecordsetPtr rows = db().OpenRecordset(sql, bound, QStringLiteral("Test"), QStringLiteral("rows"));
        for (; rows && !rows->Eof(); rows->MoveNext()) {
            QStringList texts;
            for (int c = 0; c < rows->FieldCount(); ++c)
                texts << text(rows->Value(c));
            result << texts.join(QLatin1Char('|'));
        }
        return result;
    }

    QVariant member(int mitglNr, const QString &column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM ADRESSEN WHERE MITGL_NR=?").arg(column), {mitglNr});
    }
    QVariant memberByName(const QString &name, const QString &column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM ADRESSEN WHERE NAME1=?").arg(column), {name});
    }
    // A member's memberships and dues keys, in the order they were saved.
    QStringList memberships(qint32 adr)
    {
        return rows(QStringLiteral("SELECT NR_ABTEILUNG, EINTRITT, AUSTRITT, AKTIV FROM ABTEILUNGEN WHERE ADR_INR=? "
                                   "ORDER BY ID"),
                    {adr});
    }
    QStringList duesKeys(qint32 adr)
    {
        return rows(QStringLiteral("SELECT NR_ABTEILUNG, NR_BS FROM BEITRAGSSCHLUESSEL WHERE ADR_INR=? ORDER BY ID"),
                    {adr});
    }

    qint32 adrInr(int mitglNr) { return member(mitglNr, QStringLiteral("ADR_INR")).toInt(); }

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
