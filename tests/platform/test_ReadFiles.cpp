// The one reader of files from outside: a pipe, a link to a device and a file larger than its kind holds are refused
// at once, by every way of reading, with a message naming the file; a regular file within its bound is read whole; a
// file's head is read whatever its size; and a copy (platform/CopyFiles.h) refuses what the reader refuses and
// replaces what lies at its name.

#include "FileBytes.h"
#include "HostileFiles.h"
#include "LinkAtTheName.h"
#include "platform/CopyFiles.h"
#include "platform/PrivateFiles.h"
#include "platform/ReadFiles.h"
#include "TimeBounds.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <string>

namespace {

constexpr platform::ReadBound smallBound{16, "eine Probe"};

// Each way of reading, as its callers read: the answer, and the failure it gives.
struct Reading
{
    const char *what;
    std::function<platform::ReadOpening(const QString &path, QString *failure)> read;
};

const Reading readings[] = {
    {"openForReading",
     [](const QString &path, QString *failure) {
         QFile file;
         return platform::openForReading(file, path, smallBound, failure);
     }},
    {"readWholeFile",
     [](const QString &path, QString *failure) {
         QByteArray content;
         return platform::readWholeFile(path, smallBound, content, failure);
     }},
    {"readFileHead",
     [](const QString &path, QString *failure) {
         QByteArray head;
         return platform::readFileHead(path, 1, head, failure);
     }},
};

TEST(ReadFiles, APipeALinkToADeviceOrAFileLargerThanItsKindIsRefusedAtOnceByEveryReading)
{
    for (const testfiles::Hostile hostile : testfiles::hostileFiles) {
        for (const Reading &reading : readings) {
            SCOPED_TRACE(std::string(testfiles::described(hostile)) + ", " + reading.what);
            QTemporaryDir folder;
            const QString path = QDir(folder.path()).filePath(QStringLiteral("Daten.ini"));
            const testfiles::PlantedHostile planted(path, hostile);
            ASSERT_TRUE(planted.made());
            QString failure;
            platform::ReadOpening answer = platform::ReadOpening::Opened;
            const testfiles::RoadRun run =
                testfiles::readOnTheRoad(reading.what, [&] { answer = reading.read(path, &failure); });
            testfiles::expectRefusedAtOnce(planted, run);
            if (hostile == testfiles::Hostile::SparseGiant && std::string(reading.what) == "readFileHead") {
                // A head is read whatever the file's size.
                EXPECT_EQ(answer, platform::ReadOpening::Opened);
                continue;
            }
            if (hostile == testfiles::Hostile::SparseGiant) {
                EXPECT_EQ(answer, platform::ReadOpening::TooLarge);
                EXPECT_EQ(failure, QStringLiteral("Die Datei \"%1\" ist zu groß für eine Probe (mehr als 16 Bytes) und "
                                                  "wird nicht gelesen.")
                                       .arg(path));
            } else {
                EXPECT_EQ(answer, platform::ReadOpening::NoRegularFile);
                EXPECT_EQ(failure, QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden: Sie ist keine "
                                                  "gewöhnliche Datei.")
                                       .arg(path));
            }
        }
    }
}

TEST(ReadFiles, AFileWithinItsBoundIsReadWholeAndAMissingOneIsSaidToBeMissing)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Daten.ini"));
    const struct
    {
        const char *what;
        QByteArray content; // none: no file
        platform::ReadOpening answer;
    } cases[] = {{"no file", QByteArray(), platform::ReadOpening::Missing},
                 {"an empty file", "", platform::ReadOpening::Opened},
                 {"a file as large as its bound", QByteArray(16, 'x'), platform::ReadOpening::Opened},
                 {"a file one byte larger", QByteArray(17, 'x'), platform::ReadOpening::TooLarge}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        if (!c.content.isNull())
            ASSERT_TRUE(testfiles::write(path, c.content));
        QByteArray content("alt");
        QString failure;
        EXPECT_EQ(platform::readWholeFile(path, smallBound, content, &failure), c.answer);
        EXPECT_EQ(content, c.answer == platform::ReadOpening::Opened ? c.content : QByteArray());
        EXPECT_EQ(failure.isEmpty(), c.answer == platform::ReadOpening::Opened) << failure.toStdString();
        QFile file;
        EXPECT_EQ(platform::openForReading(file, path, smallBound), c.answer);
        if (c.answer == platform::ReadOpening::Opened)
            EXPECT_EQ(file.readAll(), c.content);
        QByteArray head;
        EXPECT_EQ(platform::readFileHead(path, 4, head),
                  c.content.isNull() ? platform::ReadOpening::Missing : platform::ReadOpening::Opened);
        EXPECT_EQ(head, c.content.left(4));
    }
}

// The copy: refused as the reader refuses, a link to a device as a link.
TEST(ReadFiles, ACopyReadsItsSourceAsTheReaderDoes)
{
    for (const testfiles::Hostile hostile : testfiles::hostileFiles) {
        SCOPED_TRACE(testfiles::described(hostile));
        QTemporaryDir folder;
        const QString source = QDir(folder.path()).filePath(QStringLiteral("GDPDU.DTD"));
        const QString target = QDir(folder.path()).filePath(QStringLiteral("gdpdu.dtd"));
        const testfiles::PlantedHostile planted(source, hostile);
        ASSERT_TRUE(planted.made());
        QString failure;
        bool copied = true;
        const testfiles::RoadRun run = testfiles::readOnTheRoad("copy", [&] {
            copied = platform::copyFile(source, target, {smallBound}, platform::CopyTarget::Replacing, &failure);
        });
        EXPECT_FALSE(copied);
        EXPECT_FALSE(planted.heldTheProgram());
        EXPECT_LT(run.took.count(), testtime::bound(1000));
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_FALSE(failure.isEmpty());
    }
}

// The copy and the file written whole replace a link at their name (the copy's target and the replacing file).
TEST(ReadFiles, ALinkAtTheNameItWritesIsReplacedAndWhatItPointsToStaysAsItWas)
{
    QTemporaryDir folder;
    const QString source = QDir(folder.path()).filePath(QStringLiteral("GDPDU.DTD"));
    ASSERT_TRUE(testfiles::write(source, "<!ELEMENT x>"));
    const QString target = QDir(folder.path()).filePath(QStringLiteral("gdpdu.dtd"));
    testfiles::expectEveryLinkReplaced({
        {"a copy", [&] { return target; },
         [&] {
             QString failure;
             EXPECT_TRUE(platform::copyFile(source, target, {smallBound}, platform::CopyTarget::Replacing, &failure))
                 << failure.toStdString();
         },
         [](const QString &copy) { EXPECT_EQ(testfiles::bytes(copy), "<!ELEMENT x>"); }},
        {"a file written whole", [&] { return target; },
         [&] {
             platform::ReplacingFile file(target);
             ASSERT_TRUE(file.open()) << file.errorString().toStdString();
             ASSERT_TRUE(file.write("neu"));
             EXPECT_TRUE(file.commit()) << file.errorString().toStdString();
         },
         [](const QString &written) { EXPECT_EQ(testfiles::bytes(written), "neu"); }},
    });
}

} // namespace
