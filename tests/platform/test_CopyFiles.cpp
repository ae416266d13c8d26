// The one copier: a pipe, a link (to a file of the user's, to a device), a file larger than its kind holds and a
// database larger than the pages its header declares are refused at once, to a new name and in place of a file alike,
// before anything is written: the target as it was, nothing left beside it, the disk's room as it was. A copy cut
// short by a full disk leaves the target as it was. A folder is looked at whole before any of it is copied, and merged
// into another all or nothing.

#include "FileBytes.h"
#include "FolderState.h"
#include "FullDisk.h"
#include "HostileFiles.h"
#include "PlantedLinks.h"
#include "platform/CopyFiles.h"
#include "platform/MakeFolders.h"
#include "platform/PrivateFiles.h"
#include "SwappedFolders.h"
#include "TimeBounds.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

constexpr platform::CopyKind smallKind{{1 * platform::MiB, "eine Probe"}};

// The first 100 bytes of a database of SQLite whose header declares `pages` pages of 4096 bytes.
QByteArray databaseHeader(quint32 pages)
{
    QByteArray header(100, '\0');
    header.replace(0, 16, QByteArray("SQLite format 3", 16));
    header[16] = 0x10; // 4096 bytes a page
    header[17] = 0x00;
    for (int i = 0; i < 4; ++i)
        header[28 + i] = char(pages >> (24 - 8 * i));
    return header;
}

// A file of `size` bytes, beginning with `head`, the rest a hole.
bool sparseFile(const QString &path, const QByteArray &head, qint64 size)
{
    return testfiles::write(path, head) && ::truncate(QFile::encodeName(path).constData(), size) == 0;
}

// What may lie at a copy's source, made at `path`; false when it could not be made.
struct Source
{
    const char *what;
    std::function<bool(const QString &path, const testfiles::Outside &outside)> plant;
    // The refusal, from the source's path.
    std::function<QString(const QString &path)> refusal;
    const platform::CopyKind &kind;
};

const Source hostileSources[] = {
    {"a sparse file of 40 GB",
     [](const QString &path, const testfiles::Outside &) { return sparseFile(path, "Brief", 40LL << 30); },
     [](const QString &path) {
         return QStringLiteral("Die Datei \"%1\" ist zu groß für eine Probe (mehr als 1 MB) und wird nicht kopiert.")
             .arg(path);
     },
     smallKind},
    {"a database made 40 GB beyond the pages its header declares",
     [](const QString &path, const testfiles::Outside &) { return sparseFile(path, databaseHeader(2), 40LL << 30); },
     [](const QString &path) {
         return QStringLiteral("Die Datei \"%1\" ist zu groß für eine Datenbank (mehr als 4 GB) und wird nicht "
                               "kopiert.")
             .arg(path);
     },
     platform::databaseCopy},
    {"a database a page longer than its header declares",
     [](const QString &path, const testfiles::Outside &) { return sparseFile(path, databaseHeader(2), 3 * 4096); },
     [](const QString &path) {
         return QStringLiteral("Die Datei \"%1\" ist größer als die Datenbank, die sie enthält (8 KB laut ihrem Kopf), "
                               "und wird nicht kopiert.")
             .arg(path);
     },
     platform::databaseCopy},
    {"a named pipe",
     [](const QString &path, const testfiles::Outside &) {
         return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
     },
     [](const QString &path) {
         return QStringLiteral("Die Datei %1 kann nicht kopiert werden: Sie ist keine gewöhnliche Datei.").arg(path);
     },
     smallKind},
    {"a link to /dev/zero",
     [](const QString &path, const testfiles::Outside &) { return QFile::link(QStringLiteral("/dev/zero"), path); },
     [](const QString &path) { return platform::linkRefusal(path); }, smallKind},
    {"a link to a file of the user's",
     [](const QString &path, const testfiles::Outside &outside) {
         return outside.plant(path, testfiles::LinkTo::File);
     },
     [](const QString &path) { return platform::linkRefusal(path); }, smallKind},
};

} // namespace

TEST(CopyFiles, WhatItsKindCannotBeIsRefusedAtOnceBeforeAnythingIsWritten)
{
    for (const Source &source : hostileSources) {
        for (const platform::CopyTarget target : {platform::CopyTarget::NewName, platform::CopyTarget::Replacing}) {
            SCOPED_TRACE(std::string(source.what) +
                         (target == platform::CopyTarget::NewName ? ", to a new name" : ", replacing a file"));
            QTemporaryDir folder;
            const testfiles::Outside outside;
            const QString from = QDir(folder.path()).filePath(QStringLiteral("Quelle"));
            const QString to = QDir(folder.path()).filePath(QStringLiteral("Ziel"));
            if (target == platform::CopyTarget::Replacing)
                ASSERT_TRUE(testfiles::write(to, "bisher"));
            ASSERT_TRUE(source.plant(from, outside));
            const auto before = testfiles::folderState(folder.path());
            const qint64 used = testfiles::diskUse(folder.path());

            QString failure = QStringLiteral("keine");
            bool copied = true;
            const testfiles::RoadRun run = testfiles::readOnTheRoad(
                source.what, [&] { copied = platform::copyFile(from, to, source.kind, target, &failure); });
            EXPECT_FALSE(copied);
            EXPECT_EQ(failure, source.refusal(from));
            EXPECT_EQ(platform::copyRefusal(from, source.kind), source.refusal(from));
            EXPECT_LT(run.took.count(), testtime::bound(1000));
            EXPECT_EQ(testfiles::stateChanges(before, testfiles::folderState(folder.path())), "");
            EXPECT_LE(testfiles::diskUse(folder.path()), used);
            EXPECT_EQ(outside.changed(), "");
        }
    }
}

// A database as large as its header declares is copied, with the permissions of the program's new files; a file
// without such a header is held to the kind's bound only, for the database layer to judge.
TEST(CopyFiles, ADatabaseOfItsDeclaredSizeAndAFileWithoutAHeaderAreCopied)
{
    QTemporaryDir folder;
    const QString database = QDir(folder.path()).filePath(QStringLiteral("Verein.mdb"));
    ASSERT_TRUE(sparseFile(database, databaseHeader(2), 2 * 4096));
    const QString text = QDir(folder.path()).filePath(QStringLiteral("kein.mdb"));
    ASSERT_TRUE(testfiles::write(text, "keine Datenbank"));
    for (const QString &from : {database, text}) {
        const QString to = from + QStringLiteral(".neu");
        QString failure;
        EXPECT_TRUE(platform::copyFile(from, to, platform::databaseCopy, platform::CopyTarget::NewName, &failure))
            << failure.toStdString();
        EXPECT_EQ(testfiles::bytes(to), testfiles::bytes(from));
        EXPECT_EQ(QFile::permissions(to), platform::privateFilePermissions());
    }
}

// The disk fills while the copy is written: the copy fails, naming the file, and the file it was to replace keeps
// its bytes; nothing is left beside it.
TEST(CopyFiles, ACopyCutShortByAFullDiskLeavesTheTargetAsItWas)
{
    QTemporaryDir folder;
    const QString from = QDir(folder.path()).filePath(QStringLiteral("gross.txd"));
    ASSERT_TRUE(testfiles::write(from, QByteArray(3 << 20, 'x')));
    const QString to = QDir(folder.path()).filePath(QStringLiteral("brief.txd"));
    ASSERT_TRUE(testfiles::write(to, "Brief des Vereins"));
    const auto before = testfiles::folderState(folder.path());
    QString failure;
    bool copied = true;
    {
        const testfiles::FullDisk full(1 << 20);
        ASSERT_TRUE(full.made());
        copied = platform::copyFile(from, to, platform::letterCopy, platform::CopyTarget::Replacing, &failure);
    }
    EXPECT_FALSE(copied);
    // The system's reason in German (the test's full disk is a limit of the file's size).
    EXPECT_EQ(failure,
              QStringLiteral("Die Datei %1 kann nicht nach %2 kopiert werden: Die Datei ist zu groß.").arg(from, to));
    EXPECT_EQ(testfiles::stateChanges(before, testfiles::folderState(folder.path())), "");
}

namespace {

// A file made by the bytes of its name, as another program may name it.
bool rawFile(const QByteArray &path, const QByteArray &content)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    const bool written = fd >= 0 && ::write(fd, content.constData(), size_t(content.size())) == content.size();
    if (fd >= 0)
        ::close(fd);
    return written;
}

} // namespace

TEST(CopyFiles, AFolderIsLookedAtWholeBeforeAnyOfItIsCopied)
{
    constexpr platform::FolderBound bound{smallKind, 3 * platform::MiB, 8, "die Proben"};
    const struct
    {
        const char *what;
        std::function<bool(const QString &folder)> plant; // into a folder that holds a/b/brief.txd
        QString refusal;                                  // "%1": the folder
    } cases[] = {
        {"nothing amiss", [](const QString &) { return true; }, QString()},
        {"a link deep down",
         [](const QString &f) { return QFile::link(QStringLiteral("/dev/zero"), f + QStringLiteral("/a/b/z.txd")); },
         platform::linkRefusal(QStringLiteral("%1/a/b/z.txd"))},
        {"a pipe",
         [](const QString &f) {
             return ::mkfifo(QFile::encodeName(f + QStringLiteral("/a/p")).constData(), 0600) == 0;
         },
         QStringLiteral("Die Datei %1/a/p kann nicht kopiert werden: Sie ist keine gewöhnliche Datei.")},
        {"a file beyond its kind",
         [](const QString &f) { return sparseFile(f + QStringLiteral("/a/big.txd"), "x", 40LL << 30); },
         QStringLiteral("Die Datei \"%1/a/big.txd\" ist zu groß für eine Probe (mehr als 1 MB) und wird nicht "
                        "kopiert.")},
        {"a name that is no UTF-8 (a Latin-1 ä)",
         [](const QString &f) {
             return rawFile(QFile::encodeName(f) + "/a/Br\xe4"
                                                   "ef.txd",
                            "Brief");
         },
         QString::fromUtf8("Der Name der Datei %1/a/Br\uFFFDef.txd ist kein gültiger Text (UTF-8); sie wird nicht "
                           "kopiert. Bitte geben Sie ihr einen Namen aus gültigen Zeichen.")},
        {"more bytes than the folder holds",
         [](const QString &f) {
             return testfiles::write(f + QStringLiteral("/1.txd"), QByteArray(1000 * 1000, 'x')) &&
                    testfiles::write(f + QStringLiteral("/2.txd"), QByteArray(1000 * 1000, 'x')) &&
                    testfiles::write(f + QStringLiteral("/3.txd"), QByteArray(1000 * 1000, 'x')) &&
                    testfiles::write(f + QStringLiteral("/4.txd"), QByteArray(1000 * 1000, 'x'));
         },
         QStringLiteral("Der Ordner %1 ist zu groß für die Proben (mehr als 3 MB) und wird nicht kopiert.")},
        {"more entries than the folder holds",
         [](const QString &f) {
             for (const char *name : {"c", "d", "e", "f", "g", "h"})
                 if (!QDir(f).mkdir(QLatin1String(name)))
                     return false;
             return true;
         },
         QStringLiteral("Der Ordner %1 enthält mehr als 8 Dateien und Ordner, mehr als die Proben halten können, und "
                        "wird nicht kopiert.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString source = QDir(folder.path()).filePath(QStringLiteral("TEXTE"));
        ASSERT_TRUE(QDir().mkpath(source + QStringLiteral("/a/b")));
        ASSERT_TRUE(testfiles::write(source + QStringLiteral("/a/b/brief.txd"), "Brief"));
        ASSERT_TRUE(c.plant(source));
        const QString backup = QDir(folder.path()).filePath(QStringLiteral("Sicherung"));
        ASSERT_TRUE(QDir().mkdir(backup));
        platform::HeldFolder held;
        ASSERT_TRUE(platform::holdFolder(folder.path(), source, nullptr, &held));
        const platform::FolderContent content = platform::folderToCopy(held, bound);
        EXPECT_EQ(content.refusal, c.refusal.isEmpty() ? QString() : QString(c.refusal).arg(source));
        QString failure;
        EXPECT_EQ(platform::copyFolder(held, backup, backup + QStringLiteral("/TEXTE"), bound, &failure),
                  c.refusal.isEmpty());
        EXPECT_EQ(failure, content.refusal);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(content.folders, QStringList({QStringLiteral("a"), QStringLiteral("a/b")}));
            EXPECT_EQ(content.files, QStringList({QStringLiteral("a/b/brief.txd")}));
            EXPECT_EQ(testfiles::bytes(backup + QStringLiteral("/TEXTE/a/b/brief.txd")), "Brief");
        } else {
            EXPECT_EQ(QDir(backup).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        }
        // Qt removes no file whose name it cannot read back.
        ::unlink(QByteArray(QFile::encodeName(source) + "/a/Br\xe4"
                                                        "ef.txd")
                     .constData());
    }
}

namespace {

// A club's text folder with letters, and a backup's with letters of the same names, one of another and a new folder.
class FolderMerge : public ::testing::Test
{
protected:
    void SetUp() override
    {
        club = QDir(m_folder.path()).filePath(QStringLiteral("Verein"));
        texts = club + QStringLiteral("/TEXTE");
        backup = QDir(m_folder.path()).filePath(QStringLiteral("Sicherung/TEXTE"));
        ASSERT_TRUE(QDir().mkpath(texts + QStringLiteral("/vorlagen")) &&
                    QDir().mkpath(backup + QStringLiteral("/neu")));
        ASSERT_TRUE(testfiles::write(texts + QStringLiteral("/brief.txd"), "Brief jetzt"));
        ASSERT_TRUE(testfiles::write(texts + QStringLiteral("/nur_im_verein.txd"), "bleibt"));
        ASSERT_TRUE(testfiles::write(texts + QStringLiteral("/vorlagen/rechnung.txd"), "Rechnung jetzt"));
        ASSERT_TRUE(testfiles::write(backup + QStringLiteral("/brief.txd"), "Brief gesichert"));
        ASSERT_TRUE(QDir().mkpath(backup + QStringLiteral("/vorlagen")));
        ASSERT_TRUE(testfiles::write(backup + QStringLiteral("/vorlagen/rechnung.txd"), "Rechnung gesichert"));
        ASSERT_TRUE(testfiles::write(backup + QStringLiteral("/neu/mahnung.txd"), QByteArray(2 << 20, 'm')));
        before = testfiles::folderState(club);
    }

    // The backup's text folder as a restore holds it.
    platform::HeldFolder heldBackup() const
    {
        platform::HeldFolder held;
        EXPECT_TRUE(platform::holdFolder(m_folder.path(), backup, nullptr, &held));
        return held;
    }

    QTemporaryDir m_folder;
    QString club;
    QString texts;
    QString backup;
    QMap<QString, QString> before;
};

} // namespace

TEST_F(FolderMerge, PutsTheBackupsFilesInTheirPlacesAndKeepsTheOthers)
{
    platform::FolderMerge merge(heldBackup(), club, texts, platform::textsCopy);
    ASSERT_EQ(merge.check(), QString());
    const auto textsBefore = testfiles::folderState(texts);
    QString failure;
    ASSERT_TRUE(merge.stage(&failure)) << failure.toStdString();
    EXPECT_EQ(testfiles::stateChanges(textsBefore, testfiles::folderState(texts)), "")
        << "staged beside the texts, not in them";
    ASSERT_TRUE(merge.place(&failure)) << failure.toStdString();
    merge.commit();
    EXPECT_EQ(testfiles::bytes(texts + QStringLiteral("/brief.txd")), "Brief gesichert");
    EXPECT_EQ(testfiles::bytes(texts + QStringLiteral("/vorlagen/rechnung.txd")), "Rechnung gesichert");
    EXPECT_EQ(testfiles::bytes(texts + QStringLiteral("/neu/mahnung.txd")).size(), 2 << 20);
    EXPECT_EQ(testfiles::bytes(texts + QStringLiteral("/nur_im_verein.txd")), "bleibt");
    EXPECT_EQ(QDir(club).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({QStringLiteral("TEXTE")}))
        << "nothing of the merge's own is left";
}

// Whatever fails after the check (the disk full while the files are copied, a step of the caller after they were put
// in their places), the club's texts are byte for byte as they were, and nothing of the merge's own is left.
TEST_F(FolderMerge, AMergeThatFailsOrIsNotCommittedLeavesTheTargetAsItWas)
{
    {
        platform::FolderMerge merge(heldBackup(), club, texts, platform::textsCopy);
        ASSERT_EQ(merge.check(), QString());
        const testfiles::FullDisk full(1 << 20);
        ASSERT_TRUE(full.made());
        QString failure;
        EXPECT_FALSE(merge.stage(&failure));
        EXPECT_TRUE(failure.contains(QStringLiteral("mahnung.txd"))) << failure.toStdString();
    }
    EXPECT_EQ(testfiles::stateChanges(before, testfiles::folderState(club)), "");
    {
        platform::FolderMerge merge(heldBackup(), club, texts, platform::textsCopy);
        ASSERT_EQ(merge.check(), QString());
        QString failure;
        ASSERT_TRUE(merge.stage(&failure) && merge.place(&failure)) << failure.toStdString();
        EXPECT_EQ(testfiles::bytes(texts + QStringLiteral("/brief.txd")), "Brief gesichert");
        merge.undo();
    }
    EXPECT_EQ(testfiles::stateChanges(before, testfiles::folderState(club)), "");
    {
        platform::FolderMerge merge(heldBackup(), club, texts, platform::textsCopy);
        ASSERT_EQ(merge.check(), QString());
        QString failure;
        ASSERT_TRUE(merge.stage(&failure) && merge.place(&failure)) << failure.toStdString();
    }
    EXPECT_EQ(testfiles::stateChanges(before, testfiles::folderState(club)), "") << "undone when it goes";
}

TEST_F(FolderMerge, WhatCannotTakeItsPlaceIsRefusedBeforeAnythingIsCopied)
{
    const testfiles::Outside outside;
    const struct
    {
        const char *what;
        std::function<bool()> plant;
        QString refusal;
    } cases[] = {
        {"a link where a letter goes",
         [&] { return outside.plant(texts + QStringLiteral("/brief.txd"), testfiles::LinkTo::File); },
         platform::linkRefusal(texts + QStringLiteral("/brief.txd"))},
        {"a folder where a letter goes",
         [&] {
             return QFile::remove(texts + QStringLiteral("/brief.txd")) &&
                    QDir().mkdir(texts + QStringLiteral("/brief.txd"));
         },
         QStringLiteral("Die Datei %1/brief.txd kann nicht nach %2/brief.txd kopiert werden: Dort liegt keine "
                        "gewöhnliche Datei, sondern ein Ordner oder etwas anderes.")
             .arg(backup, texts)},
        {"a file where a folder goes", [&] { return testfiles::write(texts + QStringLiteral("/neu"), "Datei"); },
         QStringLiteral("Der Ordner %1/neu kann nicht angelegt werden: An seiner Stelle liegt eine Datei.").arg(texts)},
        {"a link as the text folder",
         [&] { return QDir(texts).removeRecursively() && QFile::link(QFileInfo(outside.file()).path(), texts); },
         platform::folderLinkRefusal(texts)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_TRUE(c.plant());
        const auto planted = testfiles::folderState(club);
        platform::FolderMerge merge(heldBackup(), club, texts, platform::textsCopy);
        EXPECT_EQ(merge.check(), c.refusal);
        EXPECT_EQ(testfiles::stateChanges(planted, testfiles::folderState(club)), "");
        EXPECT_EQ(outside.changed(), "");
        QDir(club).removeRecursively();
    }
}

// Whoever may write the club's folder can rename the merge's own folders (".TEXTE.neu-…", ".TEXTE.alt-…") or the text
// folder away the moment they were made and put a link to a folder of the user's in their place. The merge works in
// the folders it made, as it holds them: the letters arrive all the same where only its own folders were swapped, it
// is undone where the text folder was, and nothing is written, moved or removed where a link points.
TEST_F(FolderMerge, AFolderSwappedForALinkAfterItWasMadeTakesNothingThroughIt)
{
    const struct
    {
        const char *what;
        QString swapped; // the folder's path, or its beginning
        bool merged;
    } cases[] = {
        {"the folder the letters are staged in", QStringLiteral("/.TEXTE.neu-"), true},
        {"the folder the replaced letters are kept in", QStringLiteral("/.TEXTE.alt-"), true},
        {"the text folder as the letters go in", QStringLiteral("/TEXTE"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const QString swappedAt = club + c.swapped;
        const testfiles::SwappedFolders swapped(testfiles::FolderSwap::LinkInItsPlace, [&](const QString &made,
                                                                                           int time) {
            return time == 1 && made.startsWith(swappedAt) && !made.mid(swappedAt.size()).contains(QLatin1Char('/'));
        });
        platform::FolderMerge merge(heldBackup(), club, texts, platform::textsCopy);
        ASSERT_EQ(merge.check(), QString());
        QString failure;
        const bool merged = merge.stage(&failure) && merge.place(&failure);
        EXPECT_EQ(merged, c.merged) << failure.toStdString();
        EXPECT_EQ(swapped.changed().size(), 1);
        if (merged) {
            merge.commit();
            EXPECT_EQ(testfiles::bytes(texts + QStringLiteral("/brief.txd")), "Brief gesichert");
            EXPECT_EQ(testfiles::bytes(texts + QStringLiteral("/neu/mahnung.txd")).size(), 2 << 20);
            EXPECT_EQ(testfiles::bytes(texts + QStringLiteral("/nur_im_verein.txd")), "bleibt");
        } else {
            merge.undo();
            EXPECT_EQ(testfiles::bytes(texts + QStringLiteral(".weg/brief.txd")), "Brief jetzt")
                << "the club's letters as they were, where the folder was renamed to";
        }
        EXPECT_EQ(swapped.outsideChanged(), "");
        QDir(club).removeRecursively();
    }
}
