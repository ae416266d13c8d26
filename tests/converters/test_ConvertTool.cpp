// The command-line tool as the person who sets up a club runs it: list, dry run, run with a log, and refusals of a
// wrong password, missing rights, a club folder every user may change, and links where it writes.

#include "ConverterFixture.h"
#include "PlantedLinks.h"

#include <algorithm>
#include <QProcess>
#include <QTemporaryDir>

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
        tool.start(QStringLiteral(KALVERA_CONVERT_TOOL), arguments);
        EXPECT_TRUE(tool.waitForStarted());
        tool.write(input);
        tool.closeWriteChannel();
        EXPECT_TRUE(tool.waitForFinished(60000));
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
};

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

// Where every user of the machine may change the club folder, or the folder holding it, anyone could have put
// another club there: the tool opens nothing in it, with the program's message naming the folder. Everybody's folder
// with the sticky bit is not refused.
TEST_F(ConvertTool, AClubFolderEveryoneMayChangeIsRefused)
{
    application.reset();
    const QString club = folder.path();
    QTemporaryDir holding;
    const QString within = QDir(holding.path()).filePath(QStringLiteral("Verein"));
    ASSERT_TRUE(QDir().mkpath(within));
    const struct
    {
        const char *what;
        QString club;
        QString changed; // the folder the message names, whose mode is set
        mode_t mode;
        bool refused;
    } cases[] = {{"the club folder", club, club, 0777, true},
                 {"the club folder with the sticky bit", club, club, 01777, false},
                 {"the folder holding the club", within, holding.path(), 0777, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(::chmod(QFile::encodeName(c.changed).constData(), c.mode), 0);
        QStringList arguments = convertArguments(QStringLiteral("kassierer"), true);
        arguments[1] = c.club;
        const Output result = run(arguments, "geheim\n");
        ASSERT_EQ(::chmod(QFile::encodeName(c.changed).constData(), 0700), 0);
        if (!c.refused) {
            EXPECT_EQ(result.exitCode, 0) << result.text.toStdString();
            continue;
        }
        EXPECT_EQ(result.exitCode, 3);
        EXPECT_TRUE(result.text.startsWith(QStringLiteral("Der Datenordner %1 darf von jedem Benutzer dieses Rechners "
                                                          "geändert werden")
                                               .arg(c.changed)))
            << result.text.toStdString();
        EXPECT_TRUE(result.text.contains(QStringLiteral("sudo chgrp verein %1 && sudo chmod 2770 %1").arg(c.changed)));
        EXPECT_FALSE(QFileInfo::exists(databasePath + QStringLiteral("-lock"))) << "the club was not opened";
    }
}

// The log's name is known to everyone who may write the club folder: a link put there is replaced by the log, and
// what it points to stays as it was.
TEST_F(ConvertTool, ALinkAtTheLogsNameIsReplacedByTheLog)
{
    const testfiles::Outside outside;
    // The name holds the second the run ends: links at every second the run may take.
    const QDateTime start = QDateTime::currentDateTime();
    QStringList links;
    for (int second = -1; second <= 120; ++second) {
        links << QDir(folder.path())
                     .filePath(QStringLiteral("Konvertierung_liste31_%1.log")
                                   .arg(start.addSecs(second).toString(QStringLiteral("yyyyMMdd_hhmmss"))));
        ASSERT_TRUE(
            outside.plant(links.back(), second % 2 == 0 ? testfiles::LinkTo::File : testfiles::LinkTo::Nothing));
    }
    const Output converted = run(convertArguments(QStringLiteral("kassierer"), false), "geheim\n");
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

} // namespace
