// Cutting a converter file into lines and lines into fields.

#include "ConverterFile.h"
#include "FieldRules.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Writes small byte strings to a temporary file and checks how they become text, then lines, then
// field values. SourceFile settles the character set, drops or keeps lines according to its
// reading mode and hands them on with their numbers in the file; Feld cuts a line at a separator,
// and the field rules turn pieces into digits, dates and amounts. Unusable input shows as a
// refusal text at file level, but as an empty or default value at field level.
class ConvertFile : public ::testing::Test
{
protected:
    // Each call overwrites the same daten.txt, so a test is done with one reader before it makes
    // the next. `out` closes on return, which hands the bytes over before anyone opens the path.
    // The check is an EXPECT because ASSERT cannot stand in a function that returns a value.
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

// The lines the file hands a run, each as "number:text".
QStringList texts(converters::SourceFile &file)
{
    QStringList result;
    // The number kept with the text makes dropped lines visible as gaps, as in 2, 5, 6.
    file.forEachLine([&result](const converters::SourceLine &line) {
        result << QString::number(line.number) + QLatin1Char(':') + line.text;
    });
    return result;
}

TEST_F(ConvertFile, ReadingsCutCleanAndNumberLines)
{
    // Umlauts in the Windows code page, quotes, a blank line, a line of blanks and quotes, no end at the last line.
    const QByteArray bytes = "\r\n  \"M\xfcller\";O'Neil  \r\n\r\n \" \" \r\nGro\xdf;2\r\nletzte;3";
    using converters::Reading;
    converters::SourceFile whole(file(bytes), Reading::WholeFile);
    EXPECT_EQ(texts(whole), (QStringList{QStringLiteral("2:Müller;O'Neil"), QStringLiteral("5:Groß;2"),
                                         QStringLiteral("6:letzte;3")}));
    EXPECT_EQ(whole.unterminatedLine(), 0);
    EXPECT_EQ(whole.lineCount(), 3);

    converters::SourceFile terminated(file(bytes), Reading::WholeFileTerminated);
    EXPECT_EQ(terminated.unterminatedLine(), 6) << "named before the lines are read, so that the run knows";
    EXPECT_EQ(texts(terminated), (QStringList{QStringLiteral("2:Müller;O'Neil"), QStringLiteral("5:Groß;2")}));
    EXPECT_EQ(terminated.unterminatedLine(), 6) << "named, so that the log can say it was left out";

    converters::SourceFile lineByLine(file(bytes), Reading::LineByLine);
    EXPECT_EQ(texts(lineByLine), (QStringList{QStringLiteral("2:  \"Müller\";O'Neil  "), QStringLiteral("4: \" \" "),
                                              QStringLiteral("5:Groß;2"), QStringLiteral("6:letzte;3")}));

    converters::SourceFile bareLineFeeds(file("a;1\nb;2\n"), Reading::WholeFileTerminated);
    EXPECT_EQ(texts(bareLineFeeds), (QStringList{QStringLiteral("1:a;1"), QStringLiteral("2:b;2")}));

    converters::SourceFile empty(file(""), Reading::WholeFile);
    EXPECT_TRUE(empty.refusal().isEmpty()) << "an empty file converts nothing, and that is no fault of the run";
    EXPECT_TRUE(texts(empty).isEmpty());
    EXPECT_EQ(converters::SourceFile(folder.filePath(QStringLiteral("fehlt.txt")), Reading::LineByLine).refusal(),
              QStringLiteral("Die Datei fehlt.txt fehlt."));
}

TEST_F(ConvertFile, CharacterSetsOfAFile)
{
    using converters::Charset;
    struct Case
    {
        const char *what;
        QByteArray bytes;
        Charset charset;
        const char *line;  // the first line as read
        const char *shown; // the character set as the log names it
    };
    // A \x escape takes in every hex digit that follows, so the literals are split before the "e"
    // of Straße; unsplit, \x9fe would be one value too large for a char. The UTF-16 case needs
    // QByteArrayLiteral, as its zero bytes would end a plain string.
    const Case cases[] = {
        {"UTF-8 with a byte-order mark",
         "\xef\xbb\xbf\xc3\x96zt\xc3\xbcrk;Stra\xc3\x9f"
         "e\r\n",
         Charset::Recognised, "Öztürk;Straße", "UTF-8 mit Byte-Order-Mark (erkannt)"},
        {"UTF-8 without a mark",
         "\xc3\x96zt\xc3\xbcrk;Stra\xc3\x9f"
         "e\r\n",
         Charset::Recognised, "Öztürk;Straße", "UTF-8 (erkannt)"},
        {"the Windows code page",
         "\xd6zt\xfcrk;Stra\xdf"
         "e\r\n",
         Charset::Recognised, "Öztürk;Straße", "Windows-1252 (angenommen)"},
        {"plain ASCII", "Meier;Weg 1\r\n", Charset::Recognised, "Meier;Weg 1", "Windows-1252 (angenommen)"},
        {"UTF-16 with a byte-order mark", QByteArrayLiteral("\xff\xfe\xd6\0z\0;\0\xdf\0\r\0\n\0"), Charset::Recognised,
         "Öz;ß", "UTF-16 mit Byte-Order-Mark (erkannt)"},
        // Bytes Windows-1252 leaves undefined (0x81 is "ü", 0x90 "É" in CP850) show that the file is none of it.
        {"CP850 of an old DOS program, recognised by an undefined byte", "\x99zt\x81rk;\x90mile\r\n",
         Charset::Recognised, "Öztürk;Émile", "CP850 (DOS) (erkannt an Zeichen, die Windows-1252 nicht kennt)"},
        {"CP850 without such a byte is still taken for the Windows code page", "K\x94ln\r\n", Charset::Recognised,
         "K”ln", "Windows-1252 (angenommen)"},
        {"CP850 of an old DOS program, chosen",
         "\x99zt\x81rk;Stra\xe1"
         "e\r\n\x1a",
         Charset::Cp850, "Öztürk;Straße", "CP850 (DOS) (mit --encoding gewählt)"},
        {"UTF-8 chosen, its mark dropped", "\xef\xbb\xbf\xc3\xa4;1\r\n", Charset::Utf8, "ä;1",
         "UTF-8 (mit --encoding gewählt)"},
        {"the Windows code page chosen for bytes that look like UTF-8", "\xc3\xbc;1\r\n", Charset::Windows1252, "Ã¼;1",
         "Windows-1252 (mit --encoding gewählt)"},
    };
    for (const Case &c : cases) {
        converters::SourceFile read(file(c.bytes), converters::Reading::WholeFile, c.charset);
        EXPECT_TRUE(read.refusal().isEmpty()) << c.what;
        const QStringList lines = texts(read);
        // front() on an empty list is undefined, hence an ASSERT, which ends the whole test and
        // not just this case.
        ASSERT_FALSE(lines.isEmpty()) << c.what;
        EXPECT_EQ(lines.front(), QStringLiteral("1:") + QString::fromUtf8(c.line)) << c.what;
        EXPECT_EQ(read.charset(), QString::fromUtf8(c.shown)) << c.what;
    }

    struct Name
    {
        const char *name;
        std::optional<Charset> charset;
    };
    // Spelling is loose: "utf8" equals "UTF-8" and "ibm-850" equals "CP850"; an unknown name gives
    // an empty optional.
    for (const Name &n :
         {Name{"UTF-8", Charset::Utf8}, Name{"utf8", Charset::Utf8}, Name{"Windows-1252", Charset::Windows1252},
          Name{"cp1252", Charset::Windows1252}, Name{"CP850", Charset::Cp850}, Name{"ibm-850", Charset::Cp850},
          Name{"ISO-8859-15", Charset::Latin9}, Name{"ebcdic", std::nullopt}})
        EXPECT_EQ(converters::charsetNamed(QString::fromUtf8(n.name)), n.charset) << n.name;
}

TEST_F(ConvertFile, AFileThatIsNoTextIsRefused)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
        bool refused;
    };
    // QByteArrayLiteral keeps the NUL bytes; as a plain literal the second case would end at
    // "Schulz" and be ordinary text. In the third, 10 of 12 bytes are control characters and the
    // file is refused; a single 0x0b in a line of text is tolerated.
    const Case cases[] = {
        {"a spreadsheet (a zip archive)", QByteArrayLiteral("PK\x03\x04\x14\0\x06\0\x08\0\0\0!\0b\xee\x9dh^\x01\0\0"),
         true},
        {"a single NUL in text", QByteArrayLiteral("Meier;Weg 1\r\nSchulz\0;Weg 2\r\n"), true},
        {"mostly control characters", "\x01\x02\x03\x04\x05;a\x06\x07\x08\x0b\x0e", true},
        {"a stray control character in a text", "Meier;Weg\x0b 1;01067;Dresden;Mitglied seit 1990\r\n", false},
    };
    for (const Case &c : cases) {
        const QString path = file(c.bytes);
        const QString refusal = converters::fileRefusal(path);
        EXPECT_EQ(!refusal.isEmpty(), c.refused) << c.what;
        if (c.refused) {
            EXPECT_TRUE(refusal.contains(QStringLiteral("Die Datei daten.txt ist keine Textdatei"))) << c.what;
            // Reading a refused file anyway must yield no lines, so a caller that skips
            // fileRefusal converts nothing from it.
            converters::SourceFile read(path, converters::Reading::WholeFile);
            EXPECT_TRUE(texts(read).isEmpty()) << c.what;
        }
    }
}

TEST_F(ConvertFile, FieldsOfALine)
{
    struct Case
    {
        const char *line;
        // Counts from 1; 0 and numbers past the last field give an empty text.
        int n;
        const char *field;
        const char *separator;
    };
    // Blanks around an inner field stay, as in " b ", while those at the ends of the line go, so
    // the tabs after the last "b" vanish.
    const Case cases[] = {
        {"a;b;c", 1, "a", ";"}, {"a;b;c", 3, "c", ";"}, {"a;b;c", 4, "", ";"},      {"a;b;c;", 3, "c", ";"},
        {"a;b;c;", 4, "", ";"}, {"a;;c", 2, "", ";"},   {"a; b ;c", 2, " b ", ";"}, {" a;b\t\t", 2, "b", ";"},
        {"a;b", 0, "", ";"},    {"", 1, "", ";"},       {"te/F", 2, "F", "/"},      {"x--y--z", 2, "y", "--"},
    };
    for (const Case &c : cases) {
        // Feld trims the string it is given, so each case gets a variable of its own.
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
    // Blanks are skipped, the first other character ends the number and leading zeros go: " 12
    // 34x5" gives 12, then 34, and stops at x. A lone "0" therefore becomes empty.
    for (const Digits &c : {Digits{"0012345", "12345"}, Digits{" 12 34x5", "1234"}, Digits{"0", ""}, Digits{"abc", ""},
                            Digits{"", ""}, Digits{"86055592", "86055592"}})
        EXPECT_EQ(accountDigits(QString::fromUtf8(c.text)), QString::fromUtf8(c.digits)) << c.text;
    EXPECT_EQ(postalCode(QStringLiteral(" 01067 ")), QStringLiteral("01067")) << "a leading zero belongs to it";
    // Dotted dates may have a one-digit month, ISO dates may not: 1970-3-12 is among the failures
    // below.
    for (const char *born : {"12.03.1970", "1970-03-12", " 12.3.1970 "})
        EXPECT_EQ(birthday(QString::fromUtf8(born)).date(), QDate(1970, 3, 12)) << born;
    // Failure comes back as 01.01.1950 and not as an invalid date, so the result cannot be told
    // from a real birthday on that day.
    for (const char *noBirthday : {"", "12/03/1970", "1970-02-31", "1970-3-12", "31.02.1970", "30.12.1899", "kein"})
        EXPECT_EQ(birthday(QString::fromUtf8(noBirthday)).date(), QDate(1950, 1, 1)) << noBirthday;
    EXPECT_FALSE(anyDate(QStringLiteral("30.12.1899"))) << "the zero date is no date";
    EXPECT_EQ(localNumber(QStringLiteral("12,50")), 12.5);
    EXPECT_FALSE(localNumber(QStringLiteral("zwölf")));
    EXPECT_FALSE(localNumber(QString()));
    // The digits in front count and the x ends them, whereas localNumber above gives no value for
    // a text that is no number.
    EXPECT_EQ(numericValue(QStringLiteral("0815x")), 815);
    EXPECT_EQ(letterSalutation(Salutation::Woman, QStringLiteral("Groß")), QStringLiteral("Sehr geehrte Frau Groß"));
    EXPECT_EQ(letterSalutation(Salutation::Other, QStringLiteral("Groß")),
              QStringLiteral("Sehr geehrte Damen und Herren"));
}

} // namespace
