#include "platform/TrustedFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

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

// The folder itself may be written by everyone.
QString openToEveryone(const QString &folder, TrustedFolder kind)
{
    const QString what = kind == TrustedFolder::DataFolder ? QStringLiteral("die Vereinsliste oder einen Verein")
                                                           : QStringLiteral("die Datenbank oder Dateien des Vereins");
    return QStringLiteral("Der %2 %1 darf von jedem Benutzer dieses Rechners geändert werden: jeder könnte dort %3 "
                          "austauschen. Das Programm öffnet ihn deshalb nicht.\n\n"
                          "Arbeiten mehrere Benutzer mit dem Ordner, geben Sie ihn einer Gruppe, der nur sie "
                          "angehören (hier „verein“; README, „Several users on one data folder“):\n"
                          "sudo groupadd verein && sudo usermod -aG verein <Anmeldename>\n"
                          "sudo chgrp verein %1 && sudo chmod 2770 %1\n\n"
                          "Arbeiten Sie allein mit ihm: chmod 700 %1")
        .arg(shown(folder), called(kind), what);
}

// A folder above it lets others put a folder of their own in its place.
QString aboveOpenToEveryone(const QString &above, const QString &folder, TrustedFolder kind)
{
    return QStringLiteral("Der Ordner %1, in dem der %3 %2 liegt, darf von jedem Benutzer dieses Rechners geändert "
                          "werden: jeder könnte den %3 durch einen eigenen ersetzen. Das Programm öffnet ihn deshalb "
                          "nicht.\n\n"
                          "Nehmen Sie den anderen Benutzern das Schreibrecht (sudo chmod o-w %1) oder legen Sie den %3 "
                          "an einen anderen Ort.")
        .arg(shown(above), shown(folder), called(kind));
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

bool mayBeWrittenByEveryone(const struct stat &info)
{
    return (info.st_mode & S_IWOTH) != 0;
}

bool ownOrSystems(const struct stat &info)
{
    return info.st_uid == ::geteuid() || info.st_uid == 0;
}

// The refusal for the folders of one absolute path; the entries themselves are looked at, links not followed. A
// folder not made yet (the first start makes the data folder) is judged by the folders above it.
QString refusalOnPath(const QString &path, const QString &folder, TrustedFolder kind)
{
    QString below = QDir::cleanPath(path);
    struct stat belowInfo = {};
    bool belowThere = ::lstat(QFile::encodeName(below).constData(), &belowInfo) == 0;
    if (belowThere && S_ISDIR(belowInfo.st_mode) && mayBeWrittenByEveryone(belowInfo))
        return openToEveryone(below, kind);
    while (below != QLatin1String("/") && !below.isEmpty()) {
        const QString above = QFileInfo(below).path();
        struct stat aboveInfo = {};
        const bool aboveThere = ::lstat(QFile::encodeName(above).constData(), &aboveInfo) == 0;
        // A link's own mode says nothing (every link is 0777): who may replace it is its folder's, looked at next,
        // and where it leads is walked apart.
        if (aboveThere && !S_ISLNK(aboveInfo.st_mode) && mayBeWrittenByEveryone(aboveInfo)) {
            if (!(aboveInfo.st_mode & S_ISVTX))
                return aboveOpenToEveryone(above, folder, kind);
            // With the sticky bit only its owner renames an entry: an entry of one's own (or the system's) stays.
            if (belowThere && !ownOrSystems(belowInfo))
                return madeByAnother(below, above, folder, kind);
        }
        below = above;
        belowInfo = aboveInfo;
        belowThere = aboveThere;
    }
    return {};
}

} // namespace

QString untrustedFolderRefusal(const QString &folder, TrustedFolder kind)
{
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (const QString refusal = refusalOnPath(absolute, absolute, kind); !refusal.isEmpty())
        return refusal;
    // Where a link on the way leads elsewhere, the folders there decide as well.
    const QString real = QFileInfo(absolute).canonicalFilePath();
    if (!real.isEmpty() && real != absolute)
        return refusalOnPath(real, absolute, kind);
    return {};
}

} // namespace platform
