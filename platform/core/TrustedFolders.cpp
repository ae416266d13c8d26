#include "platform/TrustedFolders.h"

#include "platform/ClubFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <acl/libacl.h>
#include <algorithm>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString called(TrustedFolder kind)
{
    return kind == TrustedFolder::DataFolder ? QStringLiteral("Datenordner") : QStringLiteral("Vereinsordner");
}

// What whoever may change the folder could do there.
QString exchangeable(TrustedFolder kind)
{
    return kind == TrustedFolder::DataFolder ? QStringLiteral("die Vereinsliste oder einen Verein")
                                             : QStringLiteral("die Datenbank oder Dateien des Vereins");
}

// How a folder is set up for one user or for a group of users.
QString setUp(const QString &folder)
{
    return QStringLiteral("Arbeiten mehrere Benutzer mit dem Ordner, geben Sie ihn einer Gruppe, der nur sie "
                          "angehören (hier „verein“; README, „Several users on one data folder“):\n"
                          "sudo groupadd verein && sudo usermod -aG verein <Anmeldename>\n"
                          "sudo chgrp verein %1 && sudo chmod 2770 %1\n\n"
                          "Arbeiten Sie allein mit ihm: chmod 700 %1")
        .arg(shown(folder));
}

// The folder itself may be written by everyone.
QString openToEveryone(const QString &folder, TrustedFolder kind)
{
    return QStringLiteral("Der %2 %1 darf von jedem Benutzer dieses Rechners geändert werden: jeder könnte dort %3 "
                          "austauschen. Das Programm öffnet ihn deshalb nicht.\n\n")
               .arg(shown(folder), called(kind), exchangeable(kind)) +
           setUp(folder);
}

// The folder itself belongs to another user, who may change it at will.
QString ownedByAnother(const QString &folder, const QString &owner, TrustedFolder kind)
{
    return QStringLiteral("Der %2 %1 gehört dem Benutzer %3 dieses Rechners, nicht Ihnen: er könnte dort %4 "
                          "austauschen. Das Programm öffnet ihn deshalb nicht.\n\n"
                          "Lassen Sie sich den Ordner übergeben (sudo chown <Anmeldename> %1). ")
               .arg(shown(folder), called(kind), owner, exchangeable(kind)) +
           setUp(folder);
}

// The folder's group may write it, and the user running the program does not belong to it.
QString writtenByAnotherGroup(const QString &folder, const QString &group, TrustedFolder kind)
{
    return QStringLiteral("Der %2 %1 darf von der Gruppe %3 geändert werden, der Sie nicht angehören: deren "
                          "Mitglieder könnten dort %4 austauschen. Das Programm öffnet ihn deshalb nicht.\n\n")
               .arg(shown(folder), called(kind), group, exchangeable(kind)) +
           setUp(folder);
}

// The folder's access list lets others than its owner and its group write it.
QString writtenByTheList(const QString &folder, const QString &others, TrustedFolder kind)
{
    return QStringLiteral("Der %2 %1 erlaubt über seine Zugriffsliste (ACL) %3 das Schreiben: er könnte dort %4 "
                          "austauschen. Das Programm öffnet ihn deshalb nicht.\n\n"
                          "Nehmen Sie die Einträge der Liste weg (setfacl -b -k %1); mit mehreren Benutzern arbeiten "
                          "Sie über die Gruppe des Ordners. ")
               .arg(shown(folder), called(kind), others, exchangeable(kind)) +
           setUp(folder);
}

// A folder above it lets others put a folder of their own in its place.
QString aboveOpenToOthers(const QString &above, const QString &folder, const QString &whoMay, TrustedFolder kind)
{
    const QString everyone = QStringLiteral("jedem Benutzer dieses Rechners");
    const QString could = whoMay == everyone ? QStringLiteral("jeder könnte den %1 durch einen eigenen ersetzen")
                                             : QStringLiteral("so könnte der %1 durch einen fremden ersetzt werden");
    return QStringLiteral("Der Ordner %1, in dem der %3 %2 liegt, darf von %4 geändert werden: %5. Das Programm "
                          "öffnet ihn deshalb nicht.\n\n"
                          "Nehmen Sie den anderen das Schreibrecht (sudo chmod o-w %1; eine Zugriffsliste: sudo "
                          "setfacl -b %1; ein Ordner eines anderen Benutzers: sudo chown root %1) oder legen Sie den "
                          "%3 an einen anderen Ort.")
        .arg(shown(above), shown(folder), called(kind), whoMay, could.arg(called(kind)));
}

// In a folder where everyone may make folders, one on the way belongs to someone else.
QString madeByAnother(const QString &entry, const QString &above, const QString &folder, TrustedFolder kind)
{
    return QStringLiteral("%1 gehört einem anderen Benutzer dieses Rechners und liegt im Ordner %2, in dem jeder "
                          "Benutzer Ordner anlegen darf: er könnte den %4 %3 für Sie angelegt haben. Das Programm "
                          "öffnet ihn deshalb nicht.\n\n"
                          "Legen Sie den %4 an einem Ort an, der Ihnen gehört.")
        .arg(shown(entry), shown(above), shown(folder), called(kind));
}

// How a file of the club or the club list is given back to the user alone (or the group).
QString takeBackFile(const QString &file)
{
    return QStringLiteral("Lassen Sie sich die Datei übergeben (sudo chown <Anmeldename> %1) und nehmen Sie den "
                          "anderen das Schreibrecht (chmod 600 %1, in einem Ordner einer Gruppe chmod 660 %1; eine "
                          "Zugriffsliste: setfacl -b %1).")
        .arg(shown(file));
}

// A file the program reads may be changed by others: `said` (%1 the file, %2 who may) says what they could do.
QString fileOpenToOthers(const QString &said, const QString &file, const QString &whoMay)
{
    return said.arg(shown(file), whoMay) + QStringLiteral("\n\n") + takeBackFile(file);
}

// The club list may be changed by others.
QString clubListOpenToOthers(const QString &file, const QString &whoMay)
{
    return fileOpenToOthers(
        QStringLiteral("Die Vereinsliste %1 darf von %2 geändert werden: so könnte dort ein fremder "
                       "Verein eingetragen werden. Das Programm liest sie deshalb nicht."),
        file, whoMay);
}

// A file of the club (a database, a letter, a backup, ...) may be changed by others.
QString clubFileOpenToOthers(const QString &file, const QString &whoMay)
{
    return fileOpenToOthers(
        QStringLiteral("Die Datei %1 des Vereins darf von %2 geändert werden: so könnten die Daten "
                       "des Vereins an jeder Anmeldung und jedem Recht vorbei verändert werden. Das "
                       "Programm öffnet den Verein deshalb nicht."),
        file, whoMay);
}

// A folder within the club folder may be changed by others.
QString clubSubfolderOpenToOthers(const QString &folder, const QString &whoMay)
{
    return QStringLiteral("Der Ordner %1 des Vereins darf von %2 geändert werden: so könnten dort Dateien des Vereins "
                          "ausgetauscht werden. Das Programm öffnet den Verein deshalb nicht.\n\n"
                          "Lassen Sie sich den Ordner übergeben (sudo chown <Anmeldename> %1) und nehmen Sie den "
                          "anderen das Schreibrecht (chmod 700 %1, in einem Ordner einer Gruppe chmod 2770 %1; eine "
                          "Zugriffsliste: setfacl -b -k %1).")
        .arg(shown(folder), whoMay);
}

// A link in the club folder leads to something that is neither a file nor a folder (a device such as /dev/zero, a
// named pipe): what the program reads or writes there would be read from or written to it, outside the club.
QString clubLinkToNoFile(const QString &link)
{
    return QStringLiteral("Die Datei %1 des Vereins ist ein Verweis auf %2, das weder eine Datei noch ein Ordner ist "
                          "(ein Gerät oder eine benannte Pipe): das Programm würde durch ihn außerhalb des Vereins "
                          "lesen und schreiben. Das Programm öffnet den Verein deshalb nicht.\n\n"
                          "Bitte löschen Sie den Verweis (rm %1).")
        .arg(shown(link), shown(QFileInfo(link).symLinkTarget()));
}

bool mayBeWrittenByEveryone(const struct stat &info)
{
    return (info.st_mode & S_IWOTH) != 0;
}

QString userName(uid_t uid)
{
    std::vector<char> buffer(16384);
    struct passwd entry = {};
    struct passwd *found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

QString groupName(gid_t gid)
{
    std::vector<char> buffer(16384);
    struct group entry = {};
    struct group *found = nullptr;
    if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->gr_name);
    return QString::number(gid);
}

// Whether the user running the program belongs to the group.
bool runnerBelongsTo(gid_t gid)
{
    if (::getegid() == gid)
        return true;
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(size_t(std::max(count, 0)));
    if (count <= 0 || ::getgroups(count, groups.data()) != count)
        return false;
    return std::find(groups.begin(), groups.end(), gid) != groups.end();
}

// Whether the user belongs to the group, as its primary group or as a member.
bool belongsTo(uid_t uid, gid_t gid)
{
    std::vector<char> buffer(16384);
    struct passwd entry = {};
    struct passwd *found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;
    if (found->pw_gid == gid)
        return true;
    int count = 64;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
        groups.resize(size_t(count));
        if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0)
            return false;
    }
    groups.resize(size_t(count));
    return std::find(groups.begin(), groups.end(), gid) != groups.end();
}

// The user the entry belongs to, by name, when that is another than the one running the program or root; empty when
// it is theirs, or one of the group the entry is shared with (the group may write it, and both belong to it:
// README, "Several users on one data folder").
QString otherOwner(const struct stat &info)
{
    if (info.st_uid == ::geteuid() || info.st_uid == 0)
        return {};
    if ((info.st_mode & S_IWGRP) && runnerBelongsTo(info.st_gid) && belongsTo(info.st_uid, info.st_gid))
        return {};
    return userName(info.st_uid);
}

// Whether the list's entry of the tag (ACL_GROUP_OBJ, ACL_MASK: one of each at most) lets write; true when the list
// has none.
bool entryOfTagWrites(acl_t list, acl_tag_t wanted)
{
    bool writes = true;
    acl_entry_t entry = nullptr;
    for (int which = ACL_FIRST_ENTRY; ::acl_get_entry(list, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
        acl_tag_t tag = ACL_UNDEFINED_TAG;
        acl_permset_t permissions = nullptr;
        if (::acl_get_tag_type(entry, &tag) == 0 && tag == wanted && ::acl_get_permset(entry, &permissions) == 0)
            writes = ::acl_get_perm(permissions, ACL_WRITE) == 1;
    }
    return writes;
}

// Whether the entry's own group may write it. With named entries in its access list, the mode's group bits are the
// list's mask, which bounds what those entries grant: the group's own entry says then (a folder that lets one other
// user write it shows as written by its group).
bool groupMayWrite(const QString &path, const struct stat &info)
{
    if (!(info.st_mode & S_IWGRP))
        return false;
    acl_t list = ::acl_get_file(QFile::encodeName(path).constData(), ACL_TYPE_ACCESS);
    if (!list)
        return true;
    const bool writes = entryOfTagWrites(list, ACL_GROUP_OBJ);
    ::acl_free(list);
    return writes;
}

// The entry's group, by name, where the group may write the entry and the user running the program does not belong
// to it: its members may change what the user works with, the user no part of them. Empty otherwise.
QString foreignWritingGroup(const QString &path, const struct stat &info)
{
    if (runnerBelongsTo(info.st_gid) || !groupMayWrite(path, info))
        return {};
    return groupName(info.st_gid);
}

// Who besides the entry's owner and its group may write it by one of its access lists (the one for itself, and for
// a folder the one its new entries get), as "dem Benutzer x" or "der Gruppe y"; empty when nobody.
QString writersByTheLists(const QString &path, const struct stat &info)
{
    const QByteArray name = QFile::encodeName(path);
    QStringList writers;
    for (const acl_type_t type : {ACL_TYPE_ACCESS, ACL_TYPE_DEFAULT}) {
        if (type == ACL_TYPE_DEFAULT && !S_ISDIR(info.st_mode))
            continue;
        acl_t list = ::acl_get_file(name.constData(), type);
        if (!list)
            continue;
        // The mask bounds what the named entries grant.
        const bool maskWrites = entryOfTagWrites(list, ACL_MASK);
        acl_entry_t entry = nullptr;
        for (int which = ACL_FIRST_ENTRY; ::acl_get_entry(list, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
            acl_tag_t tag = ACL_UNDEFINED_TAG;
            acl_permset_t permissions = nullptr;
            if (::acl_get_tag_type(entry, &tag) != 0 || (tag != ACL_USER && tag != ACL_GROUP) ||
                ::acl_get_permset(entry, &permissions) != 0 || ::acl_get_perm(permissions, ACL_WRITE) != 1 ||
                !maskWrites)
                continue;
            void *qualifier = ::acl_get_qualifier(entry);
            if (!qualifier)
                continue;
            if (tag == ACL_USER) {
                const uid_t uid = *static_cast<uid_t *>(qualifier);
                if (uid != info.st_uid)
                    writers << QStringLiteral("dem Benutzer ") + userName(uid);
            } else {
                const gid_t gid = *static_cast<gid_t *>(qualifier);
                if (gid != info.st_gid)
                    writers << QStringLiteral("der Gruppe ") + groupName(gid);
            }
            ::acl_free(qualifier);
        }
        ::acl_free(list);
    }
    writers.removeDuplicates();
    return writers.join(QStringLiteral(", "));
}

// Who else than the one running the program may change the entry, as "jedem Benutzer dieses Rechners", "dem Benutzer
// x", "der Gruppe y, der Sie nicht angehören," or what the access lists grant; empty when nobody.
QString othersWhoMayChange(const QString &path, const struct stat &info)
{
    if (mayBeWrittenByEveryone(info))
        return QStringLiteral("jedem Benutzer dieses Rechners");
    if (const QString owner = otherOwner(info); !owner.isEmpty())
        return QStringLiteral("dem Benutzer ") + owner;
    if (const QString group = foreignWritingGroup(path, info); !group.isEmpty())
        return QStringLiteral("der Gruppe %1, der Sie nicht angehören,").arg(group);
    return writersByTheLists(path, info);
}

// The refusal for the folders of one absolute path; the entries themselves are looked at, links not followed. A
// folder not made yet (the first start makes the data folder) is judged by the folders above it. The folder itself is
// looked at through `leafSeen` where it is given (the path of a club's folder held, through its descriptor).
QString refusalOnPath(const QString &path, const QString &folder, TrustedFolder kind, const QString &leafSeen = {})
{
    const QString leaf = QDir::cleanPath(path);
    const QString look = leafSeen.isEmpty() ? leaf : leafSeen;
    QString below = leaf;
    struct stat leafInfo = {};
    const bool leafThere = ::lstat(QFile::encodeName(look).constData(), &leafInfo) == 0 && S_ISDIR(leafInfo.st_mode);
    if (leafThere && mayBeWrittenByEveryone(leafInfo))
        return openToEveryone(leaf, kind);
    struct stat belowInfo = leafInfo;
    bool belowThere = leafThere;
    while (below != QLatin1String("/") && !below.isEmpty()) {
        const QString above = QFileInfo(below).path();
        struct stat aboveInfo = {};
        const bool aboveThere = ::lstat(QFile::encodeName(above).constData(), &aboveInfo) == 0;
        // A link's own mode says nothing (every link is 0777): who may replace it is its folder's, looked at next,
        // and where it leads is walked apart.
        if (aboveThere && !S_ISLNK(aboveInfo.st_mode)) {
            const QString whoMay = othersWhoMayChange(above, aboveInfo);
            // With the sticky bit only its owner renames an entry: an entry of one's own (or the system's) stays.
            const bool sticky = (aboveInfo.st_mode & S_ISVTX) && otherOwner(aboveInfo).isEmpty();
            if (!whoMay.isEmpty() && !sticky)
                return aboveOpenToOthers(above, folder, whoMay, kind);
            if (!whoMay.isEmpty() && belowThere && belowInfo.st_uid != ::geteuid() && belowInfo.st_uid != 0)
                return madeByAnother(below, above, folder, kind);
        }
        below = above;
        belowInfo = aboveInfo;
        belowThere = aboveThere;
    }
    if (leafThere) {
        if (const QString owner = otherOwner(leafInfo); !owner.isEmpty())
            return ownedByAnother(leaf, owner, kind);
        if (const QString group = foreignWritingGroup(look, leafInfo); !group.isEmpty())
            return writtenByAnotherGroup(leaf, group, kind);
        if (const QString writers = writersByTheLists(look, leafInfo); !writers.isEmpty())
            return writtenByTheList(leaf, writers, kind);
    }
    return {};
}

// The path through the descriptor of the club's folder held for the session at `folder` ("/proc/self/fd/<n>", no
// slash at its end), where `folder` is one; empty otherwise. What lies in it is looked at through it.
QString throughHeldClubFolder(const QString &folder)
{
    QString relative;
    const auto club = heldClubOf(folder, &relative);
    if (!club || relative != QLatin1String("."))
        return {};
    QString through = club->folder().throughDescriptor(QString());
    through.chop(1);
    return through;
}

} // namespace

QString untrustedFolderRefusal(const QString &folder, TrustedFolder kind)
{
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // A club's folder held is judged as it is held, with the folders above it as they stand.
    const QString held = throughHeldClubFolder(absolute);
    const QString seen = held.isEmpty() ? QString() : held + QLatin1Char('/');
    if (const QString refusal = refusalOnPath(absolute, absolute, kind, seen); !refusal.isEmpty())
        return refusal;
    // Where a link on the way leads elsewhere, the folders there decide as well.
    const QFileInfo named(absolute);
    const QString real = held.isEmpty() ? named.canonicalFilePath()
                                        : QDir(QFileInfo(named.path()).canonicalFilePath()).filePath(named.fileName());
    if (!real.isEmpty() && real != absolute)
        return refusalOnPath(real, absolute, kind, seen);
    return {};
}

QString untrustedClubListRefusal(const QString &file)
{
    // Where a link leads: that is the file read.
    struct stat info = {};
    if (::stat(QFile::encodeName(file).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    const QString whoMay = othersWhoMayChange(file, info);
    return whoMay.isEmpty() ? QString() : clubListOpenToOthers(file, whoMay);
}

QString untrustedClubRefusal(const QString &folder)
{
    if (const QString refusal = untrustedFolderRefusal(folder, TrustedFolder::ClubFolder); !refusal.isEmpty())
        return refusal;
    // Every entry below it, at any depth; a link is judged by what it leads to (that is what the program opens
    // there) and never walked into.
    const QString club = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // A club's folder held is walked as it is held; the entries are named by their paths in the club.
    const QString held = throughHeldClubFolder(club);
    const QString walked = held.isEmpty() ? club : held;
    QDirIterator entries(walked, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString seen = entries.next();
        const QString entry = club + seen.mid(walked.size());
        struct stat info = {};
        if (::stat(QFile::encodeName(seen).constData(), &info) != 0)
            continue;
        // Judged by what it is before by who may change it: a device anyone may write is no file of the club's.
        struct stat own = {};
        if (::lstat(QFile::encodeName(seen).constData(), &own) == 0 && S_ISLNK(own.st_mode) && !S_ISREG(info.st_mode) &&
            !S_ISDIR(info.st_mode))
            return clubLinkToNoFile(entry);
        const QString whoMay = othersWhoMayChange(seen, info);
        if (whoMay.isEmpty())
            continue;
        return S_ISDIR(info.st_mode) ? clubSubfolderOpenToOthers(entry, whoMay) : clubFileOpenToOthers(entry, whoMay);
    }
    return {};
}

} // namespace platform
