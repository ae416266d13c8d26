#pragma once
// The ways another user of the machine comes to change a club's file or folder, as a test puts the club so, with the
// refusal the program and kalvera_convert give: a mode that lets everyone write, an access list (ACL) that lets the
// user "nobody" write it or what is made in it, an owner who is another user, and a group the user running the test
// does not belong to, which may write it (only root can give an entry away, or to a group it is not in).

#include "AccessLists.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace testfiles {

// The user "nobody" and its own group.
constexpr uid_t nobodyUser = 65534;
constexpr gid_t nobodyGroup = 65534;

enum class OthersMay { WriteByMode, WriteByAccessList, WriteNewEntriesByAccessList, OwnIt, WriteAsItsGroup };

// A group the process does not belong to (neither its own nor one of its others).
inline gid_t aGroupNotOurs()
{
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> ours(size_t(std::max(count, 0)));
    if (count > 0)
        ours.resize(size_t(std::max(::getgroups(count, ours.data()), 0)));
    ours.push_back(::getegid());
    gid_t group = nobodyGroup;
    while (std::find(ours.begin(), ours.end(), group) != ours.end())
        --group;
    return group;
}

struct OthersChange
{
    const char *what;
    const char *entry; // below the club folder; "" the club folder itself
    bool folder;       // a folder, made when missing
    OthersMay how;
    const char *refusal; // the message's beginning, %1 the entry
};

// A file of every kind a club holds, a subfolder, and each way another user may come to change them.
inline const OthersChange othersChanges[] = {
    {"the member database every user may write", "tavoro2005.mdb", false, OthersMay::WriteByMode,
     "Die Datei %1 des Vereins darf von jedem Benutzer dieses Rechners geändert werden: so könnten die Daten des "
     "Vereins an jeder Anmeldung und jedem Recht vorbei verändert werden. Das Programm öffnet den Verein deshalb "
     "nicht."},
    {"the member database another user may write by its access list", "tavoro2005.mdb", false,
     OthersMay::WriteByAccessList, "Die Datei %1 des Vereins darf von dem Benutzer nobody geändert werden"},
    {"a subfolder every user may write", "FIBU", true, OthersMay::WriteByMode,
     "Der Ordner %1 des Vereins darf von jedem Benutzer dieses Rechners geändert werden: so könnten dort Dateien des "
     "Vereins ausgetauscht werden."},
    {"a subfolder whose new entries another user may write", "DTA", true, OthersMay::WriteNewEntriesByAccessList,
     "Der Ordner %1 des Vereins darf von dem Benutzer nobody geändert werden"},
    {"a fiscal year's database of another user", "FIBU/1000/2026.mdb", false, OthersMay::OwnIt,
     "Die Datei %1 des Vereins darf von dem Benutzer nobody geändert werden"},
    {"a letter every user may write", "TEXTE/Brief.txd", false, OthersMay::WriteByMode,
     "Die Datei %1 des Vereins darf von jedem Benutzer dieses Rechners geändert werden"},
    {"the member database a group the user is not in may write", "tavoro2005.mdb", false, OthersMay::WriteAsItsGroup,
     "Die Datei %1 des Vereins darf von der Gruppe "},
    {"the club folder a group the user is not in may write", "", true, OthersMay::WriteAsItsGroup,
     "Der Vereinsordner %1 darf von der Gruppe "},
};

// What became of a change tried: made, or not, and then whether the machine cannot make it (why the row is skipped)
// or it failed.
struct TriedChange
{
    bool made = false;
    QString skipped; // why the row cannot be tried here; empty when it failed
};

// Puts the entry below `club` as the change says (a missing file or folder is made first).
inline TriedChange letOthersChange(const QString &club, const OthersChange &change)
{
    const QString path = QDir(club).filePath(QString::fromLatin1(change.entry));
    const bool there = change.folder ? QDir().mkpath(path)
                                     : (QDir().mkpath(QFileInfo(path).path()) &&
                                        (QFileInfo::exists(path) || QFile(path).open(QIODevice::WriteOnly)));
    if (!there)
        return {};
    const QByteArray name = QFile::encodeName(path);
    switch (change.how) {
    case OthersMay::WriteByMode:
        return {::chmod(name.constData(), change.folder ? 0777 : 0666) == 0, {}};
    case OthersMay::WriteByAccessList:
    case OthersMay::WriteNewEntriesByAccessList:
        if (grantWrite(path, nobodyUser, change.how == OthersMay::WriteNewEntriesByAccessList))
            return {true, {}};
        return {false, QStringLiteral("the file system keeps no access lists")};
    case OthersMay::OwnIt:
        if (::chown(name.constData(), nobodyUser, nobodyGroup) == 0)
            return {true, {}};
        return {false, ::geteuid() == 0 ? QString() : QStringLiteral("only root can give a file to another user")};
    case OthersMay::WriteAsItsGroup:
        // The entry stays the user's: only its group, one the user is not in, may write it (the folder 2770).
        if (::chown(name.constData(), ::geteuid(), aGroupNotOurs()) == 0)
            return {::chmod(name.constData(), change.folder ? 02770 : 0660) == 0, {}};
        return {false,
                ::geteuid() == 0 ? QString() : QStringLiteral("only root can give a file to a group it is not in")};
    }
    return {};
}

// Gives the entry back to the one running the test, for the user alone.
inline void takeBack(const QString &club, const OthersChange &change)
{
    const QString path = QDir(club).filePath(QString::fromLatin1(change.entry));
    const QByteArray name = QFile::encodeName(path);
    removeAccessLists(path);
    [[maybe_unused]] const int owned = ::chown(name.constData(), ::geteuid(), ::getegid());
    ::chmod(name.constData(), change.folder ? 0700 : 0600);
}

// Puts the club's entry as each change says, runs `tryIt` on it and gives the entry back. A change this machine
// cannot make is left out, and once the others are tried the test is marked skipped with the reasons (the caller goes
// on with what follows); one that fails to be made fails the test.
template <class Try> void tryEveryChange(const QString &club, Try tryIt)
{
    QStringList skipped;
    for (const OthersChange &change : othersChanges) {
        SCOPED_TRACE(change.what);
        const TriedChange tried = letOthersChange(club, change);
        if (!tried.made && !tried.skipped.isEmpty()) {
            skipped << QStringLiteral("%1: %2").arg(QString::fromUtf8(change.what), tried.skipped);
            continue;
        }
        EXPECT_TRUE(tried.made);
        if (tried.made)
            tryIt(change);
        takeBack(club, change);
    }
    if (!skipped.isEmpty())
        GTEST_SKIP() << skipped.join(QStringLiteral("; ")).toStdString();
}

} // namespace testfiles
