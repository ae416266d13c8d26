// Cutting a converter file into lines and lines into fields.

#include "ConverterFile.h"
#include "FieldRules.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

class ConvertFile : public ::testing::Test
{
protected:
    QString file(const QByteArray &bytes)
    {
        const QString path = folder.filePath(QStringLiteral("daten.txt"));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        return path;
    }
    QTemporaryDir folder;
};

QStringList texts(const converters::SourceFile &file)
{
    QStringList result;
    for (const converters::SourceLine &line : file.lines)
        result << QString::number(line.number) + QLatin1Char(':') + line.text;
    return result;
}

TEST_F(ConvertFile, ReadingsCutCleanAndNumberLines)
{
    // Umlauts in the Windows code page, quotes, a blank line, a line of blanks and quotes, no end at the last line.
    const QByteArray bytes = "\r\n  \"M\xfcller\";O'Neil  \r\n\r\n \" \" \r\nGro\xdf;2\r\nletzte;3";
    using converters::Reading;
    const auto whole = converters::readSourceFile(file(bytes), Reading::WholeFile);
    ASSERT_TRUE(whole);
    EXPECT_EQ(texts(*whole), (QStringList{QStringLiteral("2:Müller;O'Neil"), QStringLiteral("5:Groß;2"),
                                          QStringLiteral("6:letzte;3")}));
    EXPECT_EQ(whole->unterminatedLine, 0);

    const auto terminated = converters::readSourceFile(file(bytes), Reading::WholeFileTerminated);
    ASSERT_TRUE(terminated);
    EXPECT_EQ(texts(*terminated), (QStringList{QStringLiteral("2:Müller;O'Neil"), QStringLiteral("5:Groß;2")}));
    EXPECT_EQ(terminated->unterminatedLine, 6) << "named, so that the log can say it was left out";

    const auto lineByLine = converters::readSourceFile(file(bytes), Reading::LineByLine);
    ASSERT_TRUE(lineByLine);
    EXPECT_EQ(texts(*lineByLine), (QStringList{QStringLiteral("2:  \"Müller\";O'Neil  "), QStringLiteral("4: \" \" "),
                                               QStringLiteral("5:Groß;2"), QStringLiteral("6:letzte;3")}));

    const auto bareLineFeeds = converters::readSourceFile(file("a;1\nb;2\n"), Reading::WholeFileTerminated);
    ASSERT_TRUE(bareLineFeeds);
    EXPECT_EQ(texts(*bareLineFeeds), (QStringList{QStringLiteral("1:a;1"), QStringLiteral("2:b;2")}));

    EXPECT_FALSE(converters::readSourceFile(file(""), Reading::WholeFile));
    EXPECT_FALSE(converters::readSourceFile(folder.filePath(QStringLiteral("fehlt.txt")), Reading::LineByLine));
}

TEST_F(ConvertFile, FieldsOfALine)
{
    struct Case
    {
        const char *line;
        int n;
        const char *field;
        const char *separator;
    };
    const Case cases[] = {
        {"a;b;c", 1, "a", ";"}, {"a;b;c", 3, "c", ";"}, {"a;b;c", 4, "", ";"},      {"a;b;c;", 3, "c", ";"},
        {"a;b;c;", 4, "", ";"}, {"a;;c", 2, "", ";"},   {"a; b ;c", 2, " b ", ";"}, {" a;b\t\t", 2, "b", ";"},
        {"a;b", 0, "", ";"},    {"", 1, "", ";"},       {"te/F", 2, "F", "/"},      {"x--y--z", 2, "y", "--"},
    };
    for (const Case &c : cases) {
        QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(converters::Feld(c.n, line, QString::fromUtf8(c.separator)), QString::fromUtf8(c.field))
            << c.line << " field " << c.n;
    }
    QString line = QStringLiteral("  a;b\t");
    converters::Feld(1, line);
    EXPECT_EQ(line, QStringLiteral("a;b")) << "the caller's line keeps the trimmed form";
}

TEST_F(ConvertFile, FieldRules)
{
    using namespace converters;
    struct Digits
    {
        const char *text;
        const char *digits;
    };
    for (const Digits &c : {Digits{"0012345", "12345"}, Digits{" 12 34x5", "1234"}, Digits{"0", ""}, Digits{"abc", ""},
                            Digits{"", ""}, Digits{"86055592", "86055592"}})
        EXPECT_EQ(accountDigits(QString::fromUtf8(c.text)), QString::fromUtf8(c.digits)) << c.text;
    EXPECT_EQ(postalCode(QStringLiteral(" 01067 ")), QStringLiteral("01067")) << "a leading zero belongs to it";
    EXPECT_EQ(birthday(QStringLiteral("12.03.1970")).date(), QDate(1970, 3, 12));
    for (const char *noBirthday : {"", "1970-03-12", "31.02.1970", "30.12.1899", "kein"})
        EXPECT_EQ(birthday(QString::fromUtf8(noBirthday)).date(), QDate(1950, 1, 1)) << noBirthday;
    EXPECT_FALSE(anyDate(QStringLiteral("30.12.1899"))) << "the zero date is no date";
    EXPECT_EQ(localNumber(QStringLiteral("12,50")), 12.5);
    EXPECT_FALSE(localNumber(QStringLiteral("zwölf")));
    EXPECT_FALSE(localNumber(QString()));
    EXPECT_EQ(numericValue(QStringLiteral("0815x")), 815);
    EXPECT_EQ(letterSalutation(Salutation::Woman, QStringLiteral("Groß")), QStringLiteral("Sehr geehrte Frau Groß"));
    EXPECT_EQ(letterSalutation(Salutation::Other, QStringLiteral("Groß")),
              QStringLiteral("Sehr geehrte Damen und Herren"));
}

} // namespace
