// A file written whole and renamed into its place: whatever lay at the name, a symbolic link included, is replaced,
// and a file a link points to keeps its content and mode, whether the link was there from the start or came while
// the file was being written. Nothing is left of a file that was never committed.

#include "FileBytes.h"
#include "platform/PrivateFiles.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QByteArray read(const QString &path)
{
    return QFileInfo::exists(path) ? testfiles::bytes(path) : QByteArray("(fehlt)");
}

} // namespace

TEST(ReplacingFile, ReplacesWhatLiesAtTheNameAndNeverWritesThroughALink)
{
    const mode_t previousMask = ::umask(077);
    enum class Place { Nothing, File, LinkToFile, LinkToNothing, LinkComingWhileWritten };
    const struct
    {
        const char *what;
        Place place;
    } cases[] = {{"nothing there", Place::Nothing},
                 {"a file", Place::File},
                 {"a link to a file", Place::LinkToFile},
                 {"a link to nothing", Place::LinkToNothing},
                 {"a link put there while the file is written", Place::LinkComingWhileWritten}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        QTemporaryDir outside;
        const QString path = QDir(folder.path()).filePath(QStringLiteral("brief.txd"));
        const QString target = QDir(outside.path()).filePath(QStringLiteral("anderswo"));
        ASSERT_TRUE(testfiles::write(target, "anderswo"));
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
        if (c.place == Place::File)
            ASSERT_TRUE(testfiles::write(path, "alt"));
        if (c.place == Place::LinkToFile)
            ASSERT_TRUE(QFile::link(target, path));
        if (c.place == Place::LinkToNothing)
            ASSERT_TRUE(QFile::link(QDir(outside.path()).filePath(QStringLiteral("fehlt")), path));

        platform::ReplacingFile file(path);
        ASSERT_TRUE(file.open()) << file.errorString().toStdString();
        ASSERT_TRUE(file.write("neu"));
        if (c.place == Place::LinkComingWhileWritten)
            ASSERT_TRUE(QFile::link(target, path));
        ASSERT_TRUE(file.commit()) << file.errorString().toStdString();

        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_EQ(read(path), "neu");
        EXPECT_EQ(testfiles::mode(path), 0600u) << std::oct << testfiles::mode(path);
        EXPECT_EQ(read(target), "anderswo");
        EXPECT_EQ(testfiles::mode(target), 0640u) << std::oct << testfiles::mode(target);
        EXPECT_FALSE(QFileInfo::exists(QDir(outside.path()).filePath(QStringLiteral("fehlt"))));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("brief.txd")})
            << "no temporary file is left";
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
