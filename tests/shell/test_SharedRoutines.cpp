// The shared routines of the program: splitting and cleaning texts, the shell sort, random numbers, the
// stopwatch, the remembered booking-date range and the Windows version names.

#include "shell/basOSVersion.h"
#include "shell/clsTimer.h"
#include "shell/DriveInfo.h"
#include "shell/ErrorSink.h"
#include "shell/RegistryOptions.h"
#include "shell/TextRoutines.h"

#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "platform/Dialogs.h"

#include <gtest/gtest.h>
#include <QDialog>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// Checks the shell's shared helper routines against tables of inputs and fixed examples.
// ParseString, Sort_Shell and LaufwerksInfo write into their arguments, so those tests look at the
// variable passed in as well as at any result. The options kept in QSettings are tested through
// the RegistryOptions fixture, which points the settings at a temporary folder, stops the clock at
// 13 December 2026, 10:30, and collects reported errors. Its tests plant or read the raw stored
// text and compare it with what the getters and setters make of it.
struct ParseCase
{
    QString item;
    QString find;
    QStringList parts;
    // What ParseString leaves in its argument: in each case of the table this is the last part, so
    // "a;;b" leaves "b" and "a;;" leaves an empty text.
    QString itemAfter;
};

TEST(SharedRoutines, ParseStringSplitsAsDocumented)
{
    // Blanks at the outer ends go first, then one separator at the end closes the last part
    // without opening another: "  a;b;c;  " gives three parts and "a;;" gives "a" and one empty
    // part. Empty or blank text still gives one empty part, never an empty list, and an empty
    // separator leaves the text whole.
    const std::vector<ParseCase> cases = {
        {QStringLiteral("  a;b;c;  "), QStringLiteral(";"), {"a", "b", "c"}, QStringLiteral("c")},
        {QStringLiteral("a;;b"), QStringLiteral(";"), {"a", "", "b"}, QStringLiteral("b")},
        {QString(), QStringLiteral(";"), {""}, QString()},
        {QStringLiteral("   "), QStringLiteral(";"), {""}, QString()},
        {QStringLiteral("eins"), QStringLiteral(";"), {"eins"}, QStringLiteral("eins")},
        {QStringLiteral(";a"), QStringLiteral(";"), {"", "a"}, QStringLiteral("a")},
        {QStringLiteral("a;;"), QStringLiteral(";"), {"a", ""}, QString()},
        // Only the separator's first character is skipped.
        {QStringLiteral("a, b, c"), QStringLiteral(", "), {"a", " b", " c"}, QStringLiteral(" c")},
        {QStringLiteral("a;b"), QString(), {"a;b"}, QStringLiteral("a;b")},
    };
    for (const ParseCase &c : cases) {
        // A copy, because ParseString changes its argument, and the untouched input is still
        // needed for the failure message.
        QString item = c.item;
        EXPECT_EQ(shell::ParseString(item, c.find), c.parts) << c.item.toStdString();
        EXPECT_EQ(item, c.itemAfter) << c.item.toStdString();
    }
}

TEST(SharedRoutines, RepeatAndSplitBound)
{
    EXPECT_EQ(shell::RepeatString(QStringLiteral("ab"), 3), QStringLiteral("ababab"));
    EXPECT_EQ(shell::RepeatString(QStringLiteral("ab"), 0), QString());
    // A negative count is treated like 0 and gives an empty text.
    EXPECT_EQ(shell::RepeatString(QStringLiteral("ab"), -2), QString());

    // The result is the highest index, one less than the number of parts: -1 for empty text, 0
    // when the separator doesn't occur. The separator is found whatever its case, so "UND" and
    // "und" both split.
    EXPECT_EQ(shell::SplitUBound(QString(), QStringLiteral(",")), -1);
    EXPECT_EQ(shell::SplitUBound(QStringLiteral("abc"), QStringLiteral(",")), 0);
    EXPECT_EQ(shell::SplitUBound(QStringLiteral("a UND b und c"), QStringLiteral("und")), 2);
    // Empty parts at the end count in full here: "a,," has three parts, so 2. ParseString would
    // drop the last one.
    EXPECT_EQ(shell::SplitUBound(QStringLiteral("a,,"), QStringLiteral(",")), 2);
}

TEST(SharedRoutines, Convert2ZeichenketteKeepsAsciiLettersAndDigits)
{
    EXPECT_EQ(shell::Convert2Zeichenkette(QStringLiteral("Sportfreunde Müller-Lüdenscheid 1904"), QString()),
              QStringLiteral("SportfreundeMllerLdenscheid1904"));
    // Each character that is neither an ASCII letter nor a digit is replaced on its own: "ß" and
    // the blank become one underscore each. With an empty replacement, as above, such characters
    // vanish.
    EXPECT_EQ(shell::Convert2Zeichenkette(QStringLiteral("Straße 7"), QStringLiteral("_")), QStringLiteral("Stra_e_7"));
    // Replaced blanks at the ends are trimmed away.
    EXPECT_EQ(shell::Convert2Zeichenkette(QStringLiteral("-TSV-"), QStringLiteral(" ")), QStringLiteral("TSV"));
}

TEST(SharedRoutines, ZufallszahlStaysInRange)
{
    EXPECT_EQ(shell::Zufallszahl(1, 1), 1);
    // Both bounds belong to the range, which makes eight possible values. The draws can show only
    // that nothing falls outside, not that each value turns up.
    for (int i = 0; i < 200; ++i) {
        const qint32 value = shell::Zufallszahl(-3, 4);
        EXPECT_GE(value, -3);
        EXPECT_LE(value, 4);
    }
}

TEST(SharedRoutines, SortShellComparesAsVariants)
{
    QVariantList two = {2, 1};
    shell::Sort_Shell(two);
    EXPECT_EQ(two, (QVariantList{1, 2}));

    QVariantList one = {QStringLiteral("x")};
    shell::Sort_Shell(one);
    EXPECT_EQ(one, QVariantList{QStringLiteral("x")});

    QVariantList none;
    shell::Sort_Shell(none);
    EXPECT_TRUE(none.isEmpty());

    // Numbers by value, not as texts.
    QVariantList numbers = {10, 9.5, 100, -1, 2, 9.5, 0};
    // As texts, "10" and "100" would come before "2". Whole and fractional numbers are compared
    // together, and the duplicate 9.5 has to survive.
    shell::Sort_Shell(numbers);
    EXPECT_EQ(numbers, (QVariantList{-1, 0, 2, 9.5, 9.5, 10, 100}));

    // Texts by character codes: capitals before small letters, umlauts after both.
    QVariantList texts = {QStringLiteral("b"), QStringLiteral("Ä"), QStringLiteral("a"), QStringLiteral("B"),
                          QStringLiteral("Z")};
    // The codes are B 66, Z 90, a 97, b 98 and Ä 196; a dictionary order would put "a" first.
    shell::Sort_Shell(texts);
    EXPECT_EQ(texts, (QVariantList{QStringLiteral("B"), QStringLiteral("Z"), QStringLiteral("a"), QStringLiteral("b"),
                                   QStringLiteral("Ä")}));

    // A number is less than a text.
    QVariantList mixed = {QStringLiteral("1"), 5};
    // Compared by value, "1" would come before 5; the kind of value decides first.
    shell::Sort_Shell(mixed);
    EXPECT_EQ(mixed, (QVariantList{5, QStringLiteral("1")}));
}

TEST(SharedRoutines, TimerMeasuresInMilliseconds)
{
    clsTimer timer;
    timer.Calibrieren();
    timer.Start();
    timer.Halt();
    // Start and Halt follow each other directly, so 50 ms leaves plenty of room on a busy machine.
    EXPECT_LT(timer.RunTime(), 50.0);
    EXPECT_TRUE(timer.GetTime().endsWith(QStringLiteral(" ms")));
    EXPECT_TRUE(timer.GetTime().contains(QLatin1Char(','))) << timer.GetTime().toStdString();
    // Each call has to return the same stopwatch, so that a time started in one place can be read
    // in another.
    EXPECT_EQ(&shell::Timer(), &shell::Timer());
}

// One row of the version table; the fields are filled by position, so their order has to match the
// rows.
struct VersionCase
{
    qint32 platformId, major, minor;
    quint32 suite;
    const char *name;
};

TEST(SharedRoutines, OSVersionNames)
{
    // The suite value 0x200 turns 5.1 into the Home Edition. Combinations that aren't known give
    // the text passed last: 4.20 lies between 4.10 and 4.90 but takes neither name, and platform 7
    // has none at all.
    const std::vector<VersionCase> cases = {
        {0, 3, 1, 0, "Windows 32s"},  {1, 4, 0, 0, "Windows 95"},    {1, 4, 10, 0, "Windows 98"},
        {1, 4, 90, 0, "Windows ME"},  {2, 3, 51, 0, "Windows NT 3"}, {2, 4, 0, 0, "Windows NT 4"},
        {2, 5, 0, 0, "Windows 2000"}, {2, 5, 1, 0, "Windows XP"},    {2, 5, 1, 0x200, "Windows XP Home Edition"},
        {2, 5, 2, 0, "Windows 2003"}, {2, 10, 0, 0, "Zuletzt"},      {1, 4, 20, 0, "Zuletzt"},
        {7, 1, 0, 0, "Zuletzt"},
    };
    for (const VersionCase &c : cases)
        EXPECT_EQ(shell::OSVersionName(c.platformId, c.major, c.minor, c.suite, QStringLiteral("Zuletzt")),
                  QString::fromUtf8(c.name))
            << c.platformId << " " << c.major << "." << c.minor;
    // The real name depends on the machine, so only an empty one is ruled out.
    EXPECT_FALSE(shell::GetOSVersion().isEmpty());
}

TEST(SharedRoutines, DriveRootAndFreeSpace)
{
    EXPECT_EQ(shell::LaufwerksWurzel(QStringLiteral("C")), QStringLiteral("C:\\"));
    EXPECT_EQ(shell::LaufwerksWurzel(QStringLiteral("C:")), QStringLiteral("C:\\"));
    EXPECT_EQ(shell::LaufwerksWurzel(QStringLiteral("D:\\Daten")), QStringLiteral("D:\\"));
    // The root is the first character followed by ":\", so an empty path keeps just that ending.
    EXPECT_EQ(shell::LaufwerksWurzel(QString()), QStringLiteral(":\\"));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_GT(shell::GetFreeSpace(folder.path()), 0.0);
    // A folder that doesn't exist gives 0.
    EXPECT_EQ(shell::GetFreeSpace(folder.filePath(QStringLiteral("gibt/es/nicht"))), 0.0);

    // Starts at 99 so that the 0 expected below can only have been written by the routine.
    quint32 serial = 99;
    QString label;
    shell::LaufwerksInfo(folder.path(), serial, label);
    EXPECT_EQ(serial, 0u);
    EXPECT_NE(label, QString(255, QLatin1Char(' ')));

    shell::LaufwerksInfo(folder.filePath(QStringLiteral("gibt/es/nicht")), serial, label);
    // For a missing folder the label is overwritten with 255 blanks; the one from the call before
    // doesn't stay.
    EXPECT_EQ(label, QString(255, QLatin1Char(' ')));
}

// Gives each test empty settings, a fixed time and an error list of its own.
class RegistryOptions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settingsFolder.isValid());
        // Has to come before any QSettings object is made, since Qt doesn't move existing ones.
        // The helpers below name no format and so use the native one.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
        platform::setFixedNow(QDateTime(QDate(2026, 12, 13), QTime(10, 30, 0)));
        // Swallows any dialog, such as an error notice, that would otherwise wait for a user.
        previousForm = platform::setFormHandler([](QDialog &) {});
        shell::ErrorSink::instance().setErrors(&errors);
    }

    void TearDown() override
    {
        // The sink holds a pointer to this fixture's `errors`, so it has to let go before the
        // fixture is destroyed.
        shell::ErrorSink::instance().setErrors(nullptr);
        platform::setFormHandler(previousForm);
        platform::setFixedNow(QDateTime());
    }

    // Writes the raw text past the setters, so that a test can plant values a setter would not
    // produce, such as text that is no date.
    static void store(const QString &key, const QString &text)
    {
        QSettings(QStringLiteral("KESTRA VEREIN"), QStringLiteral("KESTRA VEREIN"))
            .setValue(QStringLiteral("OPTIONEN/") + key, text);
    }

    // Reads the raw text past the getters, which may themselves store a value; a missing key gives
    // an empty text.
    static QString stored(const QString &key)
    {
        return QSettings(QStringLiteral("KESTRA VEREIN"), QStringLiteral("KESTRA VEREIN"))
            .value(QStringLiteral("OPTIONEN/") + key)
            .toString();
    }

    static QDateTime at(int y, int m, int d, int h = 0, int min = 0)
    {
        return conv::dateTime(QDate(y, m, d), QTime(h, min));
    }

    QTemporaryDir settingsFolder;
    clsErrors errors;
    platform::FormHandler previousForm;
};

TEST_F(RegistryOptions, TextboxSelDefaultsToWholeTextSelected)
{
    EXPECT_EQ(shell::TextboxSel(), 2);
    shell::setTextboxSel(1);
    EXPECT_EQ(stored(QStringLiteral("TEXTBOXSEL")), QStringLiteral("1"));
    EXPECT_EQ(shell::TextboxSel(), 1);
}

TEST_F(RegistryOptions, BuchungsdatumVonWithNothingStoredIsTodayLess90Days)
{
    // From 13 December back 90 days is 14 September, at midnight: the clock's 10:30 is dropped.
    // Reading also stores this default, as the next line checks.
    EXPECT_EQ(shell::BuchungsdatumVon(), at(2026, 9, 14));
    EXPECT_EQ(stored(QStringLiteral("BUCHUNGSDATUMVON")), QStringLiteral("14.09.2026"));

    shell::setBuchungsdatumVon(at(2025, 1, 2));
    EXPECT_EQ(shell::BuchungsdatumVon(), at(2025, 1, 2));

    shell::setBuchungsdatumVon(at(1899, 12, 30));
    EXPECT_EQ(shell::BuchungsdatumVon(), at(2026, 9, 14)) << "the zero date counts as nothing stored";
}

TEST_F(RegistryOptions, BuchungsdatumBisIsNeverEarlierThanNow)
{
    shell::setBuchungsdatumBis(at(2027, 3, 1));
    EXPECT_EQ(shell::BuchungsdatumBis(), at(2027, 3, 1));

    // A week before the fixed day, so the getter lifts it to the present moment, with the time,
    // and stores that in its place.
    store(QStringLiteral("BUCHUNGSDATUMBIS"), QStringLiteral("06.12.2026"));
    EXPECT_EQ(shell::BuchungsdatumBis(), at(2026, 12, 13, 10, 30));
    EXPECT_EQ(stored(QStringLiteral("BUCHUNGSDATUMBIS")), QStringLiteral("13.12.2026 10:30:00"));

    QSettings(QStringLiteral("KESTRA VEREIN"), QStringLiteral("KESTRA VEREIN"))
        .remove(QStringLiteral("OPTIONEN/BUCHUNGSDATUMBIS"));
    EXPECT_EQ(shell::BuchungsdatumBis(), at(2026, 12, 13, 10, 30)) << "today, earlier than the present moment";
    // Neither a missing nor an outdated date counts as an error.
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(RegistryOptions, StoredTextThatIsNoDateIsReported)
{
    store(QStringLiteral("BUCHUNGSDATUMVON"), QStringLiteral("irgendwann"));
    store(QStringLiteral("BUCHUNGSDATUMBIS"), QStringLiteral("bald"));
    EXPECT_EQ(shell::BuchungsdatumVon(), at(1899, 12, 30));
    // The rule that this date is never earlier than now doesn't hold here: unreadable text gives
    // the zero date, not the present.
    EXPECT_EQ(shell::BuchungsdatumBis(), at(1899, 12, 30));
    EXPECT_EQ(stored(QStringLiteral("BUCHUNGSDATUMVON")), QStringLiteral("irgendwann")) << "nothing stored";
    // One error for each getter, in the order of the calls; items count from 1.
    ASSERT_EQ(errors.Count(), 2);
    EXPECT_EQ(errors.Item(1)->Objekt, QStringLiteral("basAllgemein"));
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("BuchungsdatumVon (Get)"));
    EXPECT_EQ(errors.Item(2)->Routine, QStringLiteral("BuchungsdatumBis (Get)"));
}

} // namespace
