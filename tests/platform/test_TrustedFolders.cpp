// Several users on one data folder: a data folder, club folder or club list that another user of the folder's group
// made is taken where the group may write it and both belong to the group, and refused where the group may not
// write it (then only its owner may).

#include "FileBytes.h"
#include "OtherUser.h"
#include "platform/TrustedFolders.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The user "nobody" and its own group.
constexpr uid_t otherUser = 65534;
constexpr gid_t othersGroup = 65534;

TEST(TrustedFolders, AnotherUsersFolderOrClubListIsTakenOnlyWhereTheirGroupMayWriteItAndBothBelongToIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    const struct
    {
        const char *what;
        mode_t mode;
        bool runnerInTheGroup;
        bool taken;
    } cases[] = {{"a folder of the group, both in it", 02770, true, true},
                 {"a folder of the group, the user not in it", 02770, false, false},
                 {"a folder the group may only read", 02750, true, false},
                 {"a folder only its owner may change", 0755, true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        const QString folder = QDir(root.path()).filePath(QStringLiteral("Daten"));
        const QString list = QDir(folder).filePath(QStringLiteral("Daten.ini"));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(testfiles::write(list, "MeinVerein=.\\MeinVerein\\\r\n"));
        for (const QString &entry : {folder, list}) {
            ASSERT_EQ(::chown(QFile::encodeName(entry).constData(), otherUser, othersGroup), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(entry).constData(), entry == list ? (c.mode & 0660) : c.mode), 0);
        }
        // The user's groups are the process's: a program of its own that belongs to the other user's group, or not,
        // told the folder and the list.
        OtherUser member;
        ASSERT_TRUE(member.start([&c](const QString &command) {
            const gid_t groups[] = {othersGroup};
            if (::setgroups(c.runnerInTheGroup ? 1 : 0, groups) != 0)
                return QStringLiteral("4");
            const QStringList paths = command.split(QLatin1Char('\t'));
            const bool folderTaken =
                platform::untrustedFolderRefusal(paths.value(0), platform::TrustedFolder::DataFolder).isEmpty();
            const bool listTaken = platform::untrustedClubListRefusal(paths.value(1)).isEmpty();
            return QString::number((folderTaken ? 0 : 1) | (listTaken ? 0 : 2));
        }));
        EXPECT_EQ(member.ask(folder + QLatin1Char('\t') + list), c.taken ? QStringLiteral("0") : QStringLiteral("3"))
            << "1: the folder refused, 2: the list refused";
    }
}

} // namespace
