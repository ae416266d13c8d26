// A file written whole and renamed into its place: whatever lay at the name, a symbolic link included, is replaced,
// and a file a link points to keeps its content and mode, whether the link was there from the start or came while
// the file was being written. Nothing is left of a file that was never committed. A file appended to, and a file
// renamed into a place that must be free, never go through a link either: the link is refused and what it points to
// stays as it was, or stays missing.

#include "FileBytes.h"
#include "PlantedLinks.h"
#include "PlantedPipe.h"
#include "platform/CopyFiles.h"
#include "platform/PrivateFiles.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>

#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr platform::CopyKind templateKind{{1 * platform::MiB, "eine Vorlage"}};

// What may lie at the name before a file is written, appended to or renamed there.
enum class Found { Nothing, File, LinkToFile, LinkToNothing };
const struct
{
    const char *what;
    Found found;
} placesFound[] = {{"nothing there", Found::Nothing},
                   {"a file", Found::File},
                   {"a link to a file", Found::LinkToFile},
                   {"a link to nothing", Found::LinkToNothing}};

// A folder with the name in it as `found` says; a link points outside.
struct Place
{
    explicit Place(Found found)
    {
        if (found == Found::File) {
            EXPECT_TRUE(testfiles::write(path, "alt\r\n"));
            EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), 0604), 0);
        }
        if (found == Found::LinkToFile || found == Found::LinkToNothing)
            EXPECT_TRUE(
                outside.plant(path, found == Found::LinkToFile ? testfiles::LinkTo::File : testfiles::LinkTo::Nothing));
    }

    QTemporaryDir folder;
    testfiles::Outside outside;
    QString path = QDir(folder.path()).filePath(QStringLiteral("error_16122026.log"));
};

QByteArray read(const QString &path)
{
    return QFileInfo::exists(path) ? testfiles::bytes(path) : QByteArray("(fehlt)");
}

} // namespace

TEST(ReplacingFile, ReplacesWhatLiesAtTheNameAndNeverWritesThroughALink)
{
    // A new file takes the mode the mask leaves, which differs from the mode of the file outside: a mode carried
    // through a link would show.
    const mode_t previousMask = ::umask(027);
    for (const auto &c : placesFound) {
        for (const bool linkWhileWritten : {false, true}) {
            SCOPED_TRACE(std::string(c.what) +
                         (linkWhileWritten ? ", a link put there while the file is written" : ""));
            const Place place(c.found);
            platform::ReplacingFile file(place.path);
            ASSERT_TRUE(file.open()) << file.errorString().toStdString();
            ASSERT_TRUE(file.write("neu"));
            if (linkWhileWritten)
                ASSERT_TRUE(place.outside.plant(place.path, testfiles::LinkTo::File));
            ASSERT_TRUE(file.commit()) << file.errorString().toStdString();

            EXPECT_FALSE(QFileInfo(place.path).isSymLink());
            EXPECT_EQ(read(place.path), "neu");
            EXPECT_EQ(testfiles::mode(place.path), 0640u) << std::oct << testfiles::mode(place.path);
            EXPECT_EQ(place.outside.changed(), "");
            EXPECT_EQ(QDir(place.folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{QFileInfo(place.path).fileName()})
                << "no temporary file is left";
        }
    }
    ::umask(previousMask);
}

TEST(ReplacingFile, AFileNeverCommittedLeavesThePlaceAsItWas)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("brief.txd"));
    ASSERT_TRUE(testfiles::write(path, "alt"));
    {
        platform::ReplacingFile file(path);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("neu"));
    }
    EXPECT_EQ(read(path), "alt");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("brief.txd")});
}

TEST(AppendToFile, AppendsToAFileOrMakesItAndRefusesALinkNamingIt)
{
    const mode_t previousMask = ::umask(077);
    for (const auto &c : placesFound) {
        SCOPED_TRACE(c.what);
        const Place place(c.found);
        QString failure;
        const bool appended = platform::appendToFile(place.path, "neu\r\n", &failure);
        const bool link = c.found == Found::LinkToFile || c.found == Found::LinkToNothing;
        EXPECT_EQ(appended, !link) << failure.toStdString();
        if (link) {
            EXPECT_EQ(failure, QStringLiteral("Die Datei %1 ist ein Verweis auf eine andere Datei; das Programm liest "
                                              "und schreibt sie nicht. Bitte löschen Sie den Verweis.")
                                   .arg(place.path));
            EXPECT_TRUE(QFileInfo(place.path).isSymLink()) << "the link is left for the user to see";
        } else {
            // A new file is the user's alone; one found keeps its mode.
            EXPECT_EQ(testfiles::bytes(place.path), c.found == Found::File ? "alt\r\nneu\r\n" : "neu\r\n");
            EXPECT_EQ(testfiles::mode(place.path), c.found == Found::File ? 0604u : 0600u)
                << std::oct << testfiles::mode(place.path);
        }
        EXPECT_EQ(place.outside.changed(), "");
    }
    // In a folder shared with its group, a new file is the group's too.
    ::umask(007);
    const Place shared(Found::Nothing);
    EXPECT_TRUE(platform::appendToFile(shared.path, "neu\r\n"));
    EXPECT_EQ(testfiles::mode(shared.path), 0660u) << std::oct << testfiles::mode(shared.path);
    ::umask(previousMask);
}

// A pipe put at a log's name would hold the program at its next line until someone read it; read, it would take
// the lines away. It is refused at once, with or without a reader.
TEST(AppendToFile, RefusesAPipeAtTheNameWithoutWaiting)
{
    for (const bool reader : {false, true}) {
        SCOPED_TRACE(reader ? "a reader waits at the pipe" : "nobody reads the pipe");
        const Place place(Found::Nothing);
        ASSERT_EQ(::mkfifo(QFile::encodeName(place.path).constData(), 0600), 0);
        const int reading = reader ? ::open(QFile::encodeName(place.path).constData(), O_RDONLY | O_NONBLOCK) : -1;
        QString failure;
        EXPECT_FALSE(platform::appendToFile(place.path, "neu\r\n", &failure));
        EXPECT_EQ(failure,
                  QStringLiteral("Die Datei %1 kann nicht geschrieben werden: Sie ist keine gewöhnliche Datei.")
                      .arg(place.path));
        if (reading >= 0) {
            char got = 0;
            EXPECT_LE(::read(reading, &got, 1), 0) << "nothing went into the pipe";
            ::close(reading);
        }
    }
}

TEST(RenameWithoutReplacing, TakesOnlyAFreeNameAndNeverWritesThroughALink)
{
    for (const auto &c : placesFound) {
        SCOPED_TRACE(c.what);
        const Place place(c.found);
        const QString fresh = QDir(place.folder.path()).filePath(QStringLiteral("2027.mdb.neu"));
        ASSERT_TRUE(testfiles::write(fresh, "neues Jahr"));
        QString failure;
        const bool renamed = platform::renameWithoutReplacing(fresh, place.path, &failure);
        EXPECT_EQ(renamed, c.found == Found::Nothing) << failure.toStdString();
        if (renamed) {
            EXPECT_EQ(testfiles::bytes(place.path), "neues Jahr");
            EXPECT_FALSE(QFileInfo::exists(fresh));
        } else {
            EXPECT_EQ(failure, QStringLiteral("Die Datei %1 gibt es schon; sie wird nicht ersetzt.").arg(place.path));
            EXPECT_EQ(testfiles::bytes(fresh), "neues Jahr") << "the file stays under its first name";
            EXPECT_EQ(QFileInfo(place.path).isSymLink(), c.found != Found::File);
        }
        if (c.found == Found::File)
            EXPECT_EQ(testfiles::bytes(place.path), "alt\r\n");
        EXPECT_EQ(place.outside.changed(), "");
    }
}

// A file copied into a club (a template of the installation, a backup's database) is made anew with the permissions
// of the program's new files, whatever the source's: the templates are everybody's to read. It is made only where
// nothing lies at the name, never through a link there, and a link or a pipe as the source is refused without
// waiting, so that nothing a link points to is copied into the club.
TEST(CopyFiles, MakesAPrivateCopyOnlyWhereNothingLiesAndNeverThroughALink)
{
    const mode_t previousMask = ::umask(077);
    for (const auto &c : placesFound) {
        SCOPED_TRACE(c.what);
        const Place place(c.found);
        const QString source = QDir(place.folder.path()).filePath(QStringLiteral("Vorlage.txv"));
        ASSERT_TRUE(testfiles::write(source, "Vorlage"));
        ASSERT_EQ(::chmod(QFile::encodeName(source).constData(), 0644), 0);
        QString failure;
        const bool copied =
            platform::copyFile(source, place.path, templateKind, platform::CopyTarget::NewName, &failure);
        EXPECT_EQ(copied, c.found == Found::Nothing) << failure.toStdString();
        if (copied) {
            EXPECT_EQ(testfiles::bytes(place.path), "Vorlage");
            EXPECT_EQ(testfiles::mode(place.path), 0600u) << std::oct << testfiles::mode(place.path);
        } else {
            EXPECT_EQ(failure, QStringLiteral("Die Datei %1 gibt es schon; sie wird nicht ersetzt.").arg(place.path));
        }
        if (c.found == Found::File)
            EXPECT_EQ(testfiles::bytes(place.path), "alt\r\n");
        EXPECT_EQ(place.outside.changed(), "");
    }
    // In a folder shared with its group, the copy is the group's too.
    ::umask(007);
    const Place shared(Found::Nothing);
    const QString source = QDir(shared.folder.path()).filePath(QStringLiteral("Vorlage.txv"));
    ASSERT_TRUE(testfiles::write(source, "Vorlage"));
    EXPECT_TRUE(platform::copyFile(source, shared.path, templateKind, platform::CopyTarget::NewName));
    EXPECT_EQ(testfiles::mode(shared.path), 0660u) << std::oct << testfiles::mode(shared.path);
    ::umask(previousMask);
}

TEST(CopyFiles, RefusesALinkOrAPipeAsItsSourceWithoutWaiting)
{
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "a pipe" : "a link to a file of the user's");
        const Place place(Found::Nothing);
        const QString source = QDir(place.folder.path()).filePath(QStringLiteral("XXXX.mdb"));
        std::optional<testfiles::PlantedPipe> planted;
        if (pipe)
            ASSERT_TRUE(planted.emplace(source).made());
        else
            ASSERT_TRUE(place.outside.plant(source, testfiles::LinkTo::File));
        QString failure;
        EXPECT_FALSE(platform::copyFile(source, place.path, templateKind, platform::CopyTarget::NewName, &failure));
        EXPECT_FALSE(planted && planted->heldTheProgram());
        EXPECT_EQ(failure, pipe ? QStringLiteral("Die Datei %1 kann nicht kopiert werden: Sie ist keine gewöhnliche "
                                                 "Datei.")
                                      .arg(source)
                                : platform::linkRefusal(source));
        EXPECT_FALSE(QFileInfo::exists(place.path)) << "nothing is copied";
    }
}
