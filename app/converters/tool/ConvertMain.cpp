// The command-line tool that runs a converter into a club: whoever sets up a club converts its old data once,
// first with --dry-run to see what would be created and what refused, then for real.

#include "ConverterRegistry.h"

#include "dblayer/clsDbLayer.h"
#include "ddc/clsDDCApplication.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "platform/ClubFolder.h"
#include "platform/FileVersion.h"
#include "platform/PrivateFiles.h"
#include "platform/TrustedFolders.h"
#include "platform/WinPath.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsUSER.h"

#include <cstdio>
#include <iostream>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// The rights a conversion needs: create and change addresses, maintain the catalogues.
constexpr qint16 requiredRights[] = {101, 102, 104};

// How the tool ends: converted (or a dry run done); the data could not be stored; a wrong call; the club could
// not be opened or the user may not convert; the files were refused as a whole (missing or no text).
enum ExitCode { Converted = 0, NotStored = 1, WrongCall = 2, NoAccess = 3, FilesRefused = 4 };

void print(FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

int usage()
{
    print(stderr, QStringLiteral("Aufruf:\n"
                                 "  kalvera_convert --list\n"
                                 "  kalvera_convert --club VEREINSORDNER --user ANMELDENAME [--dry-run] "
                                 "[--encoding ZEICHENSATZ] KONVERTER QUELLORDNER\n"
                                 "Das Passwort wird von der Standardeingabe gelesen. Der Zeichensatz der Dateien wird "
                                 "erkannt (UTF-8, sonst Windows-1252); --encoding wählt ihn: %1.")
                      .arg(converters::charsetNames()));
    return WrongCall;
}

int list()
{
    for (const converters::ConverterDefinition &converter : converters::converterDefinitions()) {
        const QString files =
            converter.files.isEmpty() ? QStringLiteral("keine Datei") : converter.files.join(QStringLiteral(", "));
        print(stdout, QStringLiteral("%1 – %2 (Dateien: %3)").arg(converter.name, converter.description, files));
    }
    return 0;
}

// The password from standard input; typed at a terminal, it is not echoed.
QString readPassword(const QString &user)
{
    std::fprintf(stderr, "%s", QStringLiteral("Passwort für %1: ").arg(user).toLocal8Bit().constData());
    const bool terminal = isatty(STDIN_FILENO) == 1;
    termios saved{};
    if (terminal && tcgetattr(STDIN_FILENO, &saved) == 0) {
        termios silent = saved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputc('\n', stderr);
    }
    return QString::fromLocal8Bit(line.c_str());
}

// German names of the tables in the summary.
QString tableName(const QString &table)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("ADRESSEN"), QStringLiteral("Adressen")},
        {QStringLiteral("ABTEILUNGEN"), QStringLiteral("Abteilungszuordnungen")},
        {QStringLiteral("BEITRAGSSCHLUESSEL"), QStringLiteral("Beitragsschlüssel der Mitglieder")},
        {QStringLiteral("EHRUNGEN"), QStringLiteral("Ehrungen der Mitglieder")},
        {QStringLiteral("FUNKTIONEN"), QStringLiteral("Funktionen der Mitglieder")},
        {QStringLiteral("MERKMALE"), QStringLiteral("Merkmale der Mitglieder")},
        {QStringLiteral("KOMMUNIKATION"), QStringLiteral("Kommunikationseinträge")},
        {QStringLiteral("STAMM1"), QStringLiteral("Abteilungen und Beitragsschlüssel im Katalog")},
        {QStringLiteral("STAMM2"), QStringLiteral("Ehrungen, Funktionen und Merkmale im Katalog")}};
    return names.value(table, table);
}

} // namespace

int main(int argc, char **argv)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments == QStringList{QStringLiteral("--list")})
        return list();

    QString club, user;
    bool dryRun = false;
    converters::Charset charset = converters::Charset::Recognised;
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--club") && i + 1 < arguments.size())
            club = arguments[++i];
        else if (argument == QLatin1String("--user") && i + 1 < arguments.size())
            user = arguments[++i];
        else if (argument == QLatin1String("--dry-run"))
            dryRun = true;
        else if (argument == QLatin1String("--encoding") && i + 1 < arguments.size()) {
            const std::optional<converters::Charset> named = converters::charsetNamed(arguments[++i]);
            if (!named) {
                print(stderr, QStringLiteral("Unbekannter Zeichensatz „%1“; bekannt sind %2.")
                                  .arg(arguments[i], converters::charsetNames()));
                return WrongCall;
            }
            charset = *named;
        } else
            rest << argument;
    }
    if (club.isEmpty() || user.isEmpty() || rest.size() != 2)
        return usage();
    // Where another user of the machine may change the club folder or a file in it, or a folder above it up to the
    // root, anyone could change the club or put another club in its place: nothing in it is opened.
    if (const QString refusal = platform::untrustedClubRefusal(club); !refusal.isEmpty()) {
        print(stderr, refusal);
        return NoAccess;
    }
    // Before anything is written: the log and the club's files are the user's alone (or the group's, where the
    // club lies in a shared folder).
    platform::restrictNewFiles(club);
    const converters::ConverterDefinition *converter = converters::findConverter(rest[0]);
    if (!converter) {
        print(stderr, QStringLiteral("Unbekannter Konverter „%1“; --list zeigt alle.").arg(rest[0]));
        return WrongCall;
    }
    // The club's folder is taken once, here, and held for the run; a link at its name is refused, and nothing below it
    // is reached by its path again.
    QString refused;
    const std::shared_ptr<const platform::ClubFolder> held = platform::ClubFolder::open(club, &refused);
    if (!held) {
        print(stderr, refused);
        return NoAccess;
    }
    const QDir clubFolder(held->path());
    const QString database = platform::findPath(clubFolder.filePath(QStringLiteral("tavoro2005.mdb")));
    if (held->folder().entry(QFileInfo(database).fileName()) != platform::HeldFolder::Entry::File) {
        print(stderr, QStringLiteral("Im Ordner %1 liegt keine Mitgliederdatenbank.").arg(club));
        return WrongCall;
    }
    if (!QDir(rest[1]).exists()) {
        print(stderr, QStringLiteral("Den Quellordner %1 gibt es nicht.").arg(rest[1]));
        return WrongCall;
    }

    clsErrors errors;
    clsDDCApplication schema;
    schema.setErrors(&errors);
    schema.Initialize(QDir(platform::programFolder()).filePath(QStringLiteral("DDC.mdb")));
    clsDbLayer::setSchemaHook(&schema);
    clsApplication application;
    application.setErrors(&errors);
    application.setLOGIN(user);
    application.setPfadVEREIN(clubFolder.absolutePath() + QLatin1Char('/'));
    application.setHeldClub(held);
    application.Initialize(database);
    const auto failed = [&errors](const QString &text) {
        print(stderr, text);
        for (qint32 i = 1; i <= errors.Count(); ++i)
            print(stderr, errors.Item(i)->DescriptionOriginal);
        clsDbLayer::setSchemaHook(nullptr);
        return NoAccess;
    };
    if (errors.Count() > 0 || !application.IsInitialized())
        return failed(QStringLiteral("Die Mitgliederdatenbank konnte nicht geöffnet werden."));
    if (application.USER()->CountAll() == 0)
        return failed(QStringLiteral("Der Verein hat noch keine Benutzer: bitte zuerst im Programm anmelden und den "
                                     "ersten Administrator anlegen."));
    if (!application.CheckUser(user, readPassword(user)))
        return failed(QStringLiteral("Anmeldename oder Passwort ist falsch."));
    for (const qint16 right : requiredRights)
        if (!application.HasRight(right, user))
            return failed(QStringLiteral("%1 hat nicht die Rechte, Adressen und Kataloge anzulegen.").arg(user));

    const converters::ConversionResult result = converters::runConverter(
        application, *converter, rest[1], dryRun, [](const QString &text) { print(stderr, text); }, charset);
    if (!result.refusals.isEmpty()) {
        for (const QString &refusal : result.refusals)
            print(stderr, refusal);
        print(stderr, QStringLiteral("Nichts wurde übernommen."));
        clsDbLayer::setSchemaHook(nullptr);
        return FilesRefused;
    }
    // The report goes to the screen and, after a run, into the log beside the club, a line at a time: a run's log
    // may have a million lines. The log names members and what the files say of them: it gets the permissions of
    // the club's files, and a link put at its name is replaced, never written through.
    const bool discarded = !dryRun && !result.written;
    const QString logPath =
        dryRun ? QString()
               : clubFolder.filePath(
                     QStringLiteral("Konvertierung_%1_%2.log")
                         .arg(converter->name, platform::now().toString(QStringLiteral("yyyyMMdd_hhmmss"))));
    std::unique_ptr<platform::ReplacingFile> logFile;
    if (!dryRun)
        logFile = std::make_unique<platform::ReplacingFile>(logPath);
    bool logWritten = logFile && logFile->open();
    const auto report = [&](const QString &line) {
        print(stdout, line);
        if (logWritten)
            logWritten = logFile->write((line + QStringLiteral("\r\n")).toUtf8());
    };
    const QString notStored = QStringLiteral("Die Daten konnten nicht gespeichert werden; nichts wurde übernommen.");
    if (dryRun)
        report(QStringLiteral("Probelauf „%1“: nichts wurde gespeichert.").arg(converter->name));
    else if (discarded)
        report(QStringLiteral("Konvertierung „%1“ in %2: %3").arg(converter->name, club, notStored));
    else
        report(QStringLiteral("Konvertierung „%1“ in %2").arg(converter->name, club));
    if (!result.log.forEachLine(report))
        report(QStringLiteral("Das Protokoll der Zeilen konnte nicht aufbewahrt werden."));
    report(dryRun      ? QStringLiteral("Würde anlegen:")
           : discarded ? QStringLiteral("Verworfen, nicht angelegt:")
                       : QStringLiteral("Angelegt:"));
    for (const auto &[table, count] : result.added)
        report(QStringLiteral("  %1: %2").arg(tableName(table)).arg(count));
    report(QStringLiteral("Zeilen abgelehnt: %1, übersprungen: %2")
               .arg(result.log.count(converters::ConversionLog::Kind::Refused))
               .arg(result.log.count(converters::ConversionLog::Kind::Skipped)));
    if (discarded)
        report(notStored);
    if (logFile) {
        if (logWritten && logFile->commit())
            print(stdout, QStringLiteral("Protokoll: %1").arg(logPath));
        else
            print(stderr, QStringLiteral("Das Protokoll %1 kann nicht geschrieben werden: %2")
                              .arg(QDir::toNativeSeparators(logPath), logFile->errorString()));
    }
    clsDbLayer::setSchemaHook(nullptr);
    return dryRun || result.written ? Converted : NotStored;
}
