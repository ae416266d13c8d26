// The command-line tool as the person who sets up a club runs it: list, dry run, run with a log, and refusals of a
// wrong password, missing rights, a club folder every user may change, and links where it writes.

#include "ConverterFixture.h"
#include "OthersMayChange.h"
#include "PlantedLinks.h"
#include "PlantedPipe.h"
#include "SqliteShell.h"
#include "SwappedFolders.h"
#include "TimeBounds.h"
#include "WriteCheck.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <thread>

namespace {

class ConvertTool : public ConverterFixture
{
protected:
    void SetUp() override
    {
        ConverterFixture::SetUp();
        // A password of older data kept in the clear: the login accepts it and stores its hash.
        execute(QStringLiteral("INSERT INTO [USER] (ID, LOGIN, PWD) VALUES (7, 'kassierer', 'geheim')"));
        execute(QStringLiteral("INSERT INTO [USER] (ID, LOGIN, PWD) VALUES (8, 'gast', 'gast')"));
        for (const int right : {101, 102, 104})
            execute(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (?, 7, ?)"),
                    {right, right});
    }

    struct Output
    {
        int exitCode = -1;
        QString text;
    };

    Output run(const QStringList &arguments, const QByteArray &input = QByteArray())
    {
        QProcess tool;
        tool.setProcessEnvironment(writecheck::checkedProgramEnvironment());
        tool.start(QStringLiteral(KALVERA_CONVERT_TOOL), arguments);
        EXPECT_TRUE(tool.waitForStarted(testtime::bound(30000)));
        tool.write(input);
        tool.closeWriteChannel();
        EXPECT_TRUE(tool.waitForFinished(testtime::bound(60000)));
        return {tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardOutput() + tool.readAllStandardError())};
    }

    // The arguments that convert the 31-field list of `source` (the fixture "liste31" when empty).
    QStringList convertArguments(const QString &user, bool dryRun, const QString &source = QString(),
                                 const QStringList &options = {})
    {
        QStringList arguments{QStringLiteral("--club"), folder.path(), QStringLiteral("--user"), user};
        if (dryRun)
            arguments << QStringLiteral("--dry-run");
        return arguments << options << QStringLiteral("liste31")
                         << (source.isEmpty() ? fixtures(QStringLiteral("liste31")) : source);
    }
    QStringList logFiles() const { return QDir(folder.path()).entryList({QStringLiteral("Konvertierung_*.log")}); }

    // A source folder of its own with the 31-field list's file holding `bytes`.
    QString sourceWith(const QByteArray &bytes)
    {
        sources.push_back(std::make_unique<QTemporaryDir>());
        EXPECT_TRUE(testfiles::write(sources.back()->filePath(QStringLiteral("daten.txt")), bytes));
        return sources.back()->path();
    }

    // A run of the tool and its peak memory in kilobytes, as the system counts it for a finished child process
    // (Python's resource module around the run: nothing else of the test is counted).
    std::pair<Output, long> runMeasured(const QStringList &arguments, const QByteArray &input)
    {
        QProcess python;
        python.setProcessEnvironment(writecheck::checkedProgramEnvironment());
        python.start(QStringLiteral("python3"),
                     QStringList{QStringLiteral("-c"),
                                 QStringLiteral("import resource, subprocess, sys\n"
                                                "run = subprocess.run(sys.argv[1:], input=sys.stdin.buffer.read(), "
                                                "capture_output=True)\n"
                                                "sys.stdout.buffer.write(run.stdout + run.stderr)\n"
                                                "print('\\n%d %d' % (run.returncode, "
                                                "resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss))\n"),
                                 QStringLiteral(KALVERA_CONVERT_TOOL)} +
                         arguments);
        EXPECT_TRUE(python.waitForStarted(testtime::bound(30000)));
        python.write(input);
        python.closeWriteChannel();
        EXPECT_TRUE(python.waitForFinished(testtime::bound(120000)));
        QString text = QString::fromLocal8Bit(python.readAllStandardOutput());
        const QStringList last = text.section(QLatin1Char('\n'), -2).trimmed().split(QLatin1Char(' '));
        text = text.section(QLatin1Char('\n'), 0, -3);
        return {{last.value(0).toInt(), text}, last.value(1).toLong()};
    }

    std::vector<std::unique_ptr<QTemporaryDir>> sources;
};

// A line of the 31-field list with `dues` as the payment interval of its dues key.
QByteArray lineWithInterval(const QByteArray &dues)
{
    return "0815;Frau;Grete;Baeumer;Weg 1;06108;Halle;01.02.1960;w;;;;;;01.01.1990;;;l;;;;;;;Beitrag Erw.;" + dues +
           ";50,00;;;;\r\n";
}

TEST_F(ConvertTool, ListsEveryConverterWithItsFiles)
{
    const Output listed = run({QStringLiteral("--list")});
    EXPECT_EQ(listed.exitCode, 0);
    for (const converters::ConverterDefinition &converter : converters::converterDefinitions())
        EXPECT_TRUE(listed.text.contains(converter.name + QStringLiteral(" – "))) << converter.name.toStdString();
    EXPECT_TRUE(listed.text.contains(QStringLiteral("(Dateien: Beitraege_1.txt, daten_1.txt, Spart1.txt)")));
    EXPECT_EQ(run({}).exitCode, 2);
    EXPECT_EQ(run({QStringLiteral("--club"), folder.path(), QStringLiteral("--user"), QStringLiteral("x"),
                   QStringLiteral("gibtsnicht"), folder.path()})
                  .exitCode,
              2);
}

TEST_F(ConvertTool, DryRunFirstThenForRealWithALog)
{
    const Output dry = run(convertArguments(QStringLiteral("kassierer"), true), "geheim\n");
    EXPECT_EQ(dry.exitCode, 0) << dry.text.toStdString();
    EXPECT_TRUE(dry.text.contains(QStringLiteral("Probelauf „liste31“: nichts wurde gespeichert.")))
        << dry.text.toStdString();
    EXPECT_TRUE(dry.text.contains(QStringLiteral("Würde anlegen:")));
    EXPECT_TRUE(dry.text.contains(QStringLiteral("daten.txt: 3 Zeilen"))) << "the run tells how it goes on";
    EXPECT_TRUE(dry.text.contains(QStringLiteral("  Adressen: 2")));
    EXPECT_TRUE(
        dry.text.contains(QStringLiteral("daten.txt, Zeile 3: abgelehnt: Feld 27 („fünfzig“) ist kein Betrag")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")), 0);

    const Output real = run(convertArguments(QStringLiteral("kassierer"), false), "geheim\n");
    EXPECT_EQ(real.exitCode, 0) << real.text.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")), 2);
    const QStringList logs = QDir(folder.path()).entryList({QStringLiteral("Konvertierung_liste31_*.log")});
    ASSERT_EQ(logs.size(), 1);
    QFile log(QDir(folder.path()).filePath(logs.first()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(written.contains(QStringLiteral("daten.txt, Zeile 1: übernommen: Mitglied 815 Bäumer, Grete")));
    EXPECT_TRUE(written.contains(QStringLiteral("Angelegt:")));
}

TEST_F(ConvertTool, RefusesAWrongPasswordMissingRightsAndAClubWithoutUsers)
{
    const Output wrong = run(convertArguments(QStringLiteral("kassierer"), false), "falsch\n");
    EXPECT_EQ(wrong.exitCode, 3);
    EXPECT_TRUE(wrong.text.contains(QStringLiteral("Anmeldename oder Passwort ist falsch.")));
    const Output guest = run(convertArguments(QStringLiteral("gast"), false), "gast\n");
    EXPECT_EQ(guest.exitCode, 3);
    EXPECT_TRUE(guest.text.contains(QStringLiteral("hat nicht die Rechte")));
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG"));
    execute(QStringLiteral("DELETE FROM [USER]"));
    const Output noUsers = run(convertArguments(QStringLiteral("kassierer"), false), "geheim\n");
    EXPECT_EQ(noUsers.exitCode, 3);
    EXPECT_TRUE(noUsers.text.contains(QStringLiteral("noch keine Benutzer")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")), 0);
}

// A link put in the lock file's place while nobody works in the club refuses the run before the login, naming the
// link; the file it points to keeps its content and mode.
TEST_F(ConvertTool, ALinkInTheLockFilesPlaceRefusesTheRunAndLeavesWhatItPointsTo)
{
    application.reset();
    const QString lock = databasePath + QStringLiteral("-lock");
    ASSERT_FALSE(QFileInfo::exists(lock));
    QTemporaryDir outside;
    const QString secret = QDir(outside.path()).filePath(QStringLiteral("geheim.txt"));
    {
        QFile file(secret);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("nur meins");
    }
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(secret, ownerOnly));
    ASSERT_TRUE(QFile::link(secret, lock));

    const Output refused = run(convertArguments(QStringLiteral("kassierer"), false), "geheim\n");
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_TRUE(refused.text.contains(lock + QStringLiteral(" kann nicht gesperrt werden (sie ist ein Verweis auf "
                                                            "eine andere Datei")))
        << refused.text.toStdString();
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "nur meins");
    EXPECT_EQ(QFile::permissions(secret) & ~(QFile::ReadUser | QFile::WriteUser), ownerOnly);
}

// Where every user of the machine may change the club folder (with the sticky bit too), or a folder above it up to
// the root, anyone could have put another club there: the tool opens nothing in it, with the program's message
// naming the folder at fault.
TEST_F(ConvertTool, AClubFolderOrAFolderAboveItEveryoneMayChangeIsRefused)
{
    application.reset();
    const QString club = QDir::cleanPath(folder.path());
    QTemporaryDir holding;
    const QString within = QDir(holding.path()).filePath(QStringLiteral("Verein"));
    const QString further = QDir(holding.path()).filePath(QStringLiteral("a/b/Verein"));
    ASSERT_TRUE(QDir().mkpath(within));
    ASSERT_TRUE(QDir().mkpath(further));
    const QString above = QStringLiteral("Der Ordner %1, in dem der Vereinsordner %2 liegt, darf von jedem Benutzer "
                                         "dieses Rechners geändert werden");
    const struct
    {
        const char *what;
        QString club;
        QString changed; // the folder whose mode is set
        mode_t mode;
        QString refusal; // the message's beginning
    } cases[] = {
        {"the club folder", club, club, 0777,
         QStringLiteral("Der Vereinsordner %1 darf von jedem Benutzer dieses Rechners geändert werden").arg(club)},
        {"the club folder with the sticky bit", club, club, 01777,
         QStringLiteral("Der Vereinsordner %1 darf von jedem Benutzer dieses Rechners geändert werden").arg(club)},
        {"the folder holding the club", within, holding.path(), 0777, above.arg(holding.path(), within)},
        {"a folder further up", further, holding.path(), 0777, above.arg(holding.path(), further)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(::chmod(QFile::encodeName(c.changed).constData(), c.mode), 0);
        QStringList arguments = convertArguments(QStringLiteral("kassierer"), true);
        arguments[1] = c.club;
        const Output result = run(arguments, "geheim\n");
        ASSERT_EQ(::chmod(QFile::encodeName(c.changed).constData(), 0700), 0);
        EXPECT_EQ(result.exitCode, 3);
        EXPECT_TRUE(result.text.startsWith(c.refusal)) << result.text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(databasePath + QStringLiteral("-lock"))) << "the club was not opened";
    }
    // The club folder of a group opens as before.
    ASSERT_EQ(::chmod(QFile::encodeName(club).constData(), 02770), 0);
    const Output shared = run(convertArguments(QStringLiteral("kassierer"), true), "geheim\n");
    ASSERT_EQ(::chmod(QFile::encodeName(club).constData(), 0700), 0);
    EXPECT_EQ(shared.exitCode, 0) << shared.text.toStdString();
}

// The club's database, a file or a subfolder of the club that another user of the machine may change (every user by
// its mode, another user by an access list or as its owner) is refused as the program refuses it at the club's open:
// the tool opened such a club and wrote into it.
TEST_F(ConvertTool, AClubWhoseFilesOrSubfoldersOthersMayChangeIsRefusedNamingTheEntry)
{
    application.reset();
    const QString club = QDir::cleanPath(folder.path());
    testfiles::tryEveryChange(club, [&](const testfiles::OthersChange &change) {
        const Output result = run(convertArguments(QStringLiteral("kassierer"), false), "geheim\n");
        EXPECT_EQ(result.exitCode, 3);
        EXPECT_TRUE(result.text.startsWith(
            QString::fromUtf8(change.refusal).arg(QDir(club).filePath(QString::fromLatin1(change.entry)))))
            << result.text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(databasePath + QStringLiteral("-lock"))) << "the club was not opened";
        EXPECT_TRUE(logFiles().isEmpty());
    });
    const Output taken = run(convertArguments(QStringLiteral("kassierer"), true), "geheim\n");
    EXPECT_EQ(taken.exitCode, 0) << taken.text.toStdString();
}

// The log's name is known to everyone who may write the club folder: a link put there is replaced by the log, and
// what it points to stays as it was.
TEST_F(ConvertTool, ALinkAtTheLogsNameIsReplacedByTheLog)
{
    const testfiles::Outside outside;
    // The tool names its log by the clock it runs on, the machine's: the test's clock runs with it.
    platform::setFixedNow(QDateTime());
    // The name holds the second the run ends. While it runs, someone keeps a link at the names of the second before,
    // this one and the next (a link is never put over a file that is there).
    const auto nameAt = [this](const QDateTime &time) {
        return QDir(folder.path())
            .filePath(
                QStringLiteral("Konvertierung_liste31_%1.log").arg(time.toString(QStringLiteral("yyyyMMdd_hhmmss"))));
    };
    QSet<QString> links;
    std::mutex planted;
    std::atomic<bool> running = true;
    const auto plantAround = [&] {
        const QDateTime now = platform::now();
        for (const int second : {-1, 0, 1}) {
            const QString name = nameAt(now.addSecs(second));
            const std::lock_guard<std::mutex> lock(planted);
            if (!links.contains(name) &&
                outside.plant(name, links.size() % 2 == 0 ? testfiles::LinkTo::File : testfiles::LinkTo::Nothing))
                links.insert(name);
        }
    };
    plantAround();
    std::thread planter([&] {
        while (running) {
            plantAround();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const Output converted = run(convertArguments(QStringLiteral("kassierer"), false), "geheim\n");
    running = false;
    planter.join();
    ASSERT_EQ(converted.exitCode, 0) << converted.text.toStdString();
    QStringList written;
    for (const QString &link : links)
        if (!QFileInfo(link).isSymLink())
            written << link;
    ASSERT_EQ(written.size(), 1) << converted.text.toStdString();
    EXPECT_TRUE(converted.text.contains(QStringLiteral("Protokoll: %1").arg(written.front())));
    EXPECT_TRUE(testfiles::bytes(written.front()).contains("Angelegt:"));
    EXPECT_EQ(testfiles::mode(written.front()), 0600u) << std::oct << testfiles::mode(written.front());
    EXPECT_EQ(outside.changed(), "");
}

TEST_F(ConvertTool, FilesThatCannotBeConvertedRefuseTheRunAndWriteNothing)
{
    QTemporaryDir empty;
    struct Case
    {
        const char *what;
        QString source;
        bool dryRun;
        const char *message;
    };
    const Case cases[] = {
        {"a spreadsheet instead of the text export", fixtures(QStringLiteral("keine_textdatei")), false,
         "Die Datei daten.txt ist keine Textdatei"},
        {"the same in a dry run", fixtures(QStringLiteral("keine_textdatei")), true,
         "Die Datei daten.txt ist keine Textdatei"},
        {"a folder without the file", empty.path(), false, "Die Datei daten.txt fehlt."},
    };
    for (const Case &c : cases) {
        const Output refused = run(convertArguments(QStringLiteral("kassierer"), c.dryRun, c.source), "geheim\n");
        EXPECT_EQ(refused.exitCode, 4) << c.what << ": " << refused.text.toStdString();
        EXPECT_TRUE(refused.text.contains(QString::fromUtf8(c.message)))
            << c.what << ": " << refused.text.toStdString();
        EXPECT_TRUE(refused.text.contains(QStringLiteral("Nichts wurde übernommen."))) << c.what;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAMM1 WHERE ART='B'")), 0);
    EXPECT_TRUE(logFiles().isEmpty());
}

TEST_F(ConvertTool, TheLogIsTheOwnersAndShowsNoControlCharacters)
{
    const Output converted = run(
        convertArguments(QStringLiteral("kassierer"), false, fixtures(QStringLiteral("steuerzeichen"))), "geheim\n");
    ASSERT_EQ(converted.exitCode, 0) << converted.text.toStdString();
    ASSERT_EQ(logFiles().size(), 1);
    const QString path = QDir(folder.path()).filePath(logFiles().first());
    EXPECT_EQ(QFile::permissions(path),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(written.contains(QStringLiteral("Feld 8 („\uFFFD[2Jkaputt“) ist kein Geburtsdatum")))
        << written.toStdString();
    for (const QString &text : {written, converted.text})
        EXPECT_FALSE(std::any_of(text.begin(), text.end(), [](QChar c) {
            return c.unicode() < 0x20 && c != QLatin1Char('\r') && c != QLatin1Char('\n');
        })) << "what the terminal and the log show";
}

// The DOS program's file without --encoding: its "ü" is a byte the Windows code page does not define, so the file
// is read as CP850 and no control character reaches a name.
TEST_F(ConvertTool, TheCharacterSetOfAnOldDosProgramIsRecognised)
{
    const Output recognised =
        run(convertArguments(QStringLiteral("kassierer"), false, fixtures(QStringLiteral("dos850"))), "geheim\n");
    ASSERT_EQ(recognised.exitCode, 0) << recognised.text.toStdString();
    EXPECT_TRUE(recognised.text.contains(
        QStringLiteral("Zeichensatz: CP850 (DOS) (erkannt an Zeichen, die Windows-1252 nicht kennt)")))
        << recognised.text.toStdString();
    EXPECT_EQ(values(QStringLiteral("SELECT VORNAME, NAME1, STRASSE FROM ADRESSEN WHERE MITGL_NR=3")),
              QStringLiteral("Jörg|Müller|Straße 3"));
}

TEST_F(ConvertTool, TheCharacterSetOfAnOldDosProgramIsChosen)
{
    const Output chosen = run(convertArguments(QStringLiteral("kassierer"), false, fixtures(QStringLiteral("dos850")),
                                               {QStringLiteral("--encoding"), QStringLiteral("cp850")}),
                              "geheim\n");
    ASSERT_EQ(chosen.exitCode, 0) << chosen.text.toStdString();
    EXPECT_TRUE(chosen.text.contains(QStringLiteral("Zeichensatz: CP850 (DOS) (mit --encoding gewählt)")));
    EXPECT_EQ(values(QStringLiteral("SELECT VORNAME, NAME1, STRASSE FROM ADRESSEN WHERE MITGL_NR=3")),
              QStringLiteral("Jörg|Müller|Straße 3"));

    const Output unknown = run(convertArguments(QStringLiteral("kassierer"), true, fixtures(QStringLiteral("dos850")),
                                                {QStringLiteral("--encoding"), QStringLiteral("ebcdic")}));
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.text.contains(QStringLiteral("Unbekannter Zeichensatz „ebcdic“")));
}

// A build under AddressSanitizer keeps what the tool frees in quarantine, so its peak says nothing of the tool's own.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSanitized = true;
#elif defined(__has_feature)
constexpr bool addressSanitized = __has_feature(address_sanitizer);
#else
constexpr bool addressSanitized = false;
#endif

// The files are read a line at a time: on 3 MB of empty lines, and on a line of 20 MB (refused, no export's line is
// that long), the tool's peak memory stays within 32 MB of its peak on a file of three lines (docs/benchmarks.md).
// It held the whole file several times over and every line of it: 173 and 218 MB against 81 MB.
TEST_F(ConvertTool, ItsMemoryStaysWithinItsBoundOnAFileOfEmptyLinesAndOnALineOfTwentyMegabytes)
{
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        GTEST_SKIP() << "python3 measures the tool's memory";
    const auto [small, smallPeak] = runMeasured(convertArguments(QStringLiteral("kassierer"), true), "geheim\n");
    ASSERT_EQ(small.exitCode, 0) << small.text.toStdString();
    ASSERT_GT(smallPeak, 0);
    const struct
    {
        const char *what;
        QByteArray bytes;
        int exitCode;
        const char *says;
    } cases[] = {
        {"3 MB of empty lines", QByteArray(3 * 1024 * 1024, '\n'), 0,
         "daten.txt: Hinweis: Die Datei enthält keine Zeilen zum Übernehmen."},
        {"a line of 20 MB", "0815;Frau;" + QByteArray(20 * 1024 * 1024, 'x') + "\r\n", 4,
         "Die Datei daten.txt ist kein Export eines Vereins: ihre Zeile 1 ist länger als 1.000.000 Zeichen."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto [measured, peak] =
            runMeasured(convertArguments(QStringLiteral("kassierer"), true, sourceWith(c.bytes)), "geheim\n");
        EXPECT_EQ(measured.exitCode, c.exitCode) << measured.text.toStdString();
        EXPECT_TRUE(measured.text.contains(QString::fromUtf8(c.says))) << measured.text.toStdString();
        if (!addressSanitized)
            EXPECT_LE(peak, smallPeak + 32 * 1024) << "peak " << peak << " KB against " << smallPeak << " KB";
    }
}

// A file beyond what a club's export can be (more lines than the largest club has members with their groups, a line
// longer than the widest layout with a note, a file of more than 256 MiB) is refused as a whole before anything of
// it is converted; five million lines of ";" took seven minutes and 9 GB.
TEST_F(ConvertTool, AFileBeyondWhatAClubsExportCanBeIsRefusedAsAWhole)
{
    const QString tooLarge = sourceWith(QByteArray());
    {
        QFile file(QDir(tooLarge).filePath(QStringLiteral("daten.txt")));
        // Sparse: the size is what is looked at first.
        ASSERT_TRUE(file.resize(converters::largestSourceFileBytes + 1));
    }
    QByteArray manyLines;
    for (qint64 i = 0; i <= converters::mostSourceLines; ++i)
        manyLines += ";\n";
    const struct
    {
        const char *what;
        QString source;
        const char *message;
    } cases[] = {
        {"more than 1,000,000 lines", sourceWith(manyLines),
         "Die Datei daten.txt ist kein Export eines Vereins: sie hat mehr als 1.000.000 Zeilen."},
        {"a line of more than 1,000,000 characters",
         sourceWith(lineWithInterval("jährlich") + lineWithInterval(QByteArray(1000001, 'x'))),
         "Die Datei daten.txt ist kein Export eines Vereins: ihre Zeile 2 ist länger als 1.000.000 Zeichen."},
        {"a file of more than 256 MiB", tooLarge,
         "Die Datei daten.txt ist mit 268.435.457 Bytes größer, als der Export eines Vereins sein kann (höchstens "
         "268.435.456 Bytes)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Output refused = run(convertArguments(QStringLiteral("kassierer"), false, c.source), "geheim\n");
        EXPECT_EQ(refused.exitCode, 4) << refused.text.toStdString();
        EXPECT_TRUE(refused.text.contains(QString::fromUtf8(c.message))) << refused.text.toStdString();
        EXPECT_TRUE(refused.text.contains(QStringLiteral("Nichts wurde übernommen.")));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")), 0);
    EXPECT_TRUE(logFiles().isEmpty());
}

// A log line quotes what the file says, but never more than 500 characters of it: a refused value of 200,000
// characters stood whole in the log, once for every line that held it.
TEST_F(ConvertTool, ALogLineQuotesAtMostTheBeginningOfALongValue)
{
    const QString source = sourceWith(lineWithInterval(QByteArray(200000, 'x')));
    const Output converted = run(convertArguments(QStringLiteral("kassierer"), false, source), "geheim\n");
    ASSERT_EQ(converted.exitCode, 0) << converted.text.left(2000).toStdString();
    ASSERT_EQ(logFiles().size(), 1);
    const QString log = QString::fromUtf8(testfiles::bytes(QDir(folder.path()).filePath(logFiles().first())));
    const QStringList refused = log.split(QStringLiteral("\r\n")).filter(QStringLiteral("Zeile 1: abgelehnt: "));
    ASSERT_EQ(refused.size(), 1) << log.left(2000).toStdString();
    EXPECT_TRUE(refused[0].contains(QStringLiteral("xxx…"))) << refused[0].left(200).toStdString();
    for (const QString &text : {log, converted.text})
        for (const QString &line : text.split(QLatin1Char('\n')))
            EXPECT_LE(line.size(), 600) << line.left(200).toStdString();
}

// Whoever may write the club folder can put a named pipe in the place of the database's journal. The look for an
// unfinished write opened it and waited for a writer that never came; the tool hung without a word. It is refused
// at once, naming it.
TEST_F(ConvertTool, APipeInTheJournalsPlaceIsRefusedWithoutWaiting)
{
    application.reset();
    const QString journal = databasePath + QStringLiteral("-journal");
    const testfiles::PlantedPipe pipe(journal);
    ASSERT_TRUE(pipe.made());
    const Output refused = run(convertArguments(QStringLiteral("kassierer"), true), "geheim\n");
    EXPECT_FALSE(pipe.heldTheProgram());
    EXPECT_EQ(refused.exitCode, 3) << refused.text.toStdString();
    EXPECT_TRUE(refused.text.contains(QStringLiteral("An der Stelle ihres Journals %1 liegt keine gewöhnliche Datei "
                                                     "(etwa eine benannte Pipe). Bitte löschen Sie %1.")
                                          .arg(journal)))
        << refused.text.toStdString();
}

// With the club held by another program the data cannot be stored (exit 1). The log it leaves says so at its head and
// at its end, and calls what the lines would have created "verworfen", never "übernommen"; besides it, the club
// folder holds only the error log that names the database's refusal, as the README says.
TEST_F(ConvertTool, ARunWhoseDataCannotBeStoredSaysNothingWasTakenOver)
{
    application.reset();
    // The first login stores the password's hash: done before the database is held.
    ASSERT_EQ(run(convertArguments(QStringLiteral("kassierer"), true), "geheim\n").exitCode, 0);
    const QStringList before = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    // A reader keeps the run's commit waiting until the database's patience ends; it lets go once the log is
    // written, so that the tool's end does not wait as long again.
    sqliteshell::Holder other(databasePath);
    QProcess tool;
    tool.setProcessEnvironment(writecheck::checkedProgramEnvironment());
    tool.start(QStringLiteral(KALVERA_CONVERT_TOOL), convertArguments(QStringLiteral("kassierer"), false));
    ASSERT_TRUE(tool.waitForStarted(testtime::bound(30000)));
    tool.write("geheim\n");
    tool.closeWriteChannel();
    QByteArray shown;
    while (!shown.contains("Protokoll:") && tool.waitForReadyRead(testtime::bound(60000)))
        shown += tool.readAllStandardOutput();
    other.release();
    ASSERT_TRUE(tool.waitForFinished(testtime::bound(60000)));
    const Output failed{tool.exitCode(), QString::fromLocal8Bit(shown + tool.readAll())};
    EXPECT_EQ(failed.exitCode, 1) << failed.text.toStdString();
    EXPECT_EQ(sqliteshell::value(databasePath, QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")), QStringLiteral("0"));
    ASSERT_EQ(logFiles().size(), 1);
    const QString log = QString::fromUtf8(testfiles::bytes(QDir(folder.path()).filePath(logFiles().first())));
    const QStringList lines = log.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    const QString notStored = QStringLiteral("Die Daten konnten nicht gespeichert werden; nichts wurde übernommen.");
    EXPECT_TRUE(lines.first().endsWith(notStored)) << lines.first().toStdString();
    EXPECT_EQ(lines.last(), notStored);
    EXPECT_TRUE(lines.filter(QStringLiteral("übernommen:")).isEmpty()) << log.toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("Zeile 1: verworfen: Mitglied 815 Bäumer, Grete")).size(), 1)
        << log.toStdString();
    QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString &file : before)
        left.removeAll(file);
    EXPECT_EQ(left.size(), 2) << left.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(left.filter(QRegularExpression(QStringLiteral("^Konvertierung_liste31_\\d{8}_\\d{6}\\.log$"))).size(), 1);
    EXPECT_EQ(left.filter(QRegularExpression(QStringLiteral("^error_\\d{8}\\.log$"))).size(), 1);
}

} // namespace

// Another member of the club's group puts a link to the user's own club at the club's name before the tool runs, or
// a link to a file of the user's at a source file's name: the tool refuses, naming the link, and takes nothing into a
// club; what the links point to stays as it was.
TEST_F(ConvertTool, ALinkAtTheClubsNameOrAtASourceFileIsRefusedNamingIt)
{
    const testfiles::UsersFolder users([this](const QString &folder) {
        QFile::copy(QDir(fixtures(QStringLiteral("liste31"))).filePath(QStringLiteral("daten.txt")),
                    QDir(folder).filePath(QStringLiteral("privat.txt")));
    });
    const QString clubLink = QDir(users.path()).filePath(QStringLiteral("../VereinVerweis"));
    ASSERT_TRUE(QFile::link(folder.path(), clubLink));
    QTemporaryDir stranger;
    const QString sourceLink = stranger.filePath(QStringLiteral("daten.txt"));
    ASSERT_TRUE(QFile::link(QDir(users.path()).filePath(QStringLiteral("privat.txt")), sourceLink));
    const struct
    {
        const char *what;
        QStringList arguments;
        QString named;
    } runs[] = {
        {"a link at the club's name",
         QStringList{QStringLiteral("--club"), clubLink, QStringLiteral("--user"), QStringLiteral("kassierer"),
                     QStringLiteral("liste31"), fixtures(QStringLiteral("liste31"))},
         QDir::cleanPath(clubLink)},
        {"a link at a source file's name", convertArguments(QStringLiteral("kassierer"), false, stranger.path()),
         sourceLink},
    };
    for (const auto &row : runs) {
        SCOPED_TRACE(row.what);
        const Output refused = run(row.arguments, "geheim\n");
        EXPECT_NE(refused.exitCode, 0);
        EXPECT_TRUE(refused.text.contains(row.named) && refused.text.contains(QStringLiteral("Verweis")))
            << refused.text.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")), 0);
        EXPECT_EQ(users.changed(), "");
    }
    QFile::remove(clubLink);
}
