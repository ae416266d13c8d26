/*
 * Turns paths written the Windows way into ones this system can open, and finds the real spelling
 * where upper and lower case differ from the disk. Lookup first normalises the text, then goes
 * through the club's folder where one is held for the path, and otherwise tests the file system
 * directly. A path that cannot be resolved comes back normalised, so a caller can still use it to
 * create or report a file.
 */
#include "platform/WinPath.h"

#include "platform/ClubFolder.h"
#include "platform/MakeFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace platform {

QString fromWindowsPath(const QString &path, const QString &baseFolder)
{
    QString result = path;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only a leading dot is tied to baseFolder: with base "/data", ".\a.txt" becomes "/data/a.txt"
    // and "." becomes "/data", while "a.txt" stays relative.
    if (!baseFolder.isEmpty() && (result == QLatin1String(".") || result.startsWith(QLatin1String("./"))))
        result = QDir(baseFolder).filePath(result.mid(2));
    return QDir::cleanPath(result);
}

namespace {

// `cleaned` (the path `relative` below the club's folder held as `club`) found level by level through the club as held,
// each level opened without following a link, without regard to case; `cleaned` itself where every level is there as
// spelt, or one is missing or no folder.
QString foundInClub(const ClubFolder &club, const QString &relative, const QString &cleaned)
{
    if (relative == QLatin1String("."))
        return cleaned;
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    HeldFolder level = club.folder().duplicate();
    QString found = club.path();
    bool asSpelt = true;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString match = parts.at(i);
        // The listing is read only when the exact name is missing, so an exact spelling wins over
        // one that differs in case.
        if (level.entry(match) == HeldFolder::Entry::Nothing) {
            match.clear();
            for (const QString &entry : level.names())
                if (entry.compare(parts.at(i), Qt::CaseInsensitive) == 0) {
                    match = entry;
                    break;
                }
            if (match.isEmpty())
                return cleaned;
            asSpelt = false;
        }
        found = QDir(found).filePath(match);
        // The last part may be a file, so it is not opened as a folder.
        if (i + 1 == parts.size())
            break;
        HeldFolder next;
        QString refused;
        if (!holdFolder(level, match, &refused, &next))
            return cleaned;
        level = std::move(next);
    }
    return asSpelt ? cleaned : found;
}

} // namespace

// Example: "daten\KUNDEN.DBF" with "daten/Kunden.dbf" on disk keeps "daten", matches the second
// part through the listing and gives "daten/Kunden.dbf".
QString findPath(const QString &path)
{
    const QString cleaned = fromWindowsPath(path);
    if (cleaned.isEmpty())
        return cleaned;
    // Below a club's folder held for the session, through the club as held.
    QString relative;
    if (const auto club = heldClubOf(cleaned, &relative))
        return foundInClub(*club, relative, cleaned);
    if (QFileInfo::exists(cleaned))
        return cleaned;

    const bool absolute = cleaned.startsWith(QLatin1Char('/'));
    const QStringList parts = cleaned.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QStringLiteral(".");
    for (const QString &part : parts) {
        const QString exact = QDir(current).filePath(part);
        if (QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        const QStringList entries =
            QDir(current).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QString match;
        for (const QString &entry : entries) {
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                match = entry;
                break;
            }
        }
        if (match.isEmpty())
            return cleaned;
        current = QDir(current).filePath(match);
    }
    // A relative walk started at ".", so cleaning takes the leading "./" off again.
    return absolute ? current : QDir::cleanPath(current);
}

QString withTrailingSeparator(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

} // namespace platform
