#include "platform/WinPath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace platform {

QString fromWindowsPath(const QString &path, const QString &baseFolder)
{
    QString result = path;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!baseFolder.isEmpty() && (result == QLatin1String(".") || result.startsWith(QLatin1String("./"))))
        result = QDir(baseFolder).filePath(result.mid(2));
    return QDir::cleanPath(result);
}

QString findPath(const QString &path)
{
    const QString cleaned = fromWindowsPath(path);
    if (cleaned.isEmpty() || QFileInfo::exists(cleaned))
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
    return absolute ? current : QDir::cleanPath(current);
}

QString withTrailingSeparator(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

} // namespace platform
