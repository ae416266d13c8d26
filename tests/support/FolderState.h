#pragma once
// What a folder holds, as the tests compare it before and after a road: every entry below it by its relative path,
// a file by the SHA-256 of its bytes and its mode (one of more than 64 MB by its size and blocks), a folder and a link
// (with what it points to) by their kind; and the room its files take on the disk (their blocks, not their sizes: a
// sparse file of 40 GB takes none). Links are never followed, and only regular files are read.

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

#include <string>
#include <sys/stat.h>

namespace testfiles {

inline QMap<QString, QString> folderState(const QString &folder)
{
    QMap<QString, QString> state;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(folder).relativeFilePath(path);
        struct stat entry = {};
        if (::lstat(QFile::encodeName(path).constData(), &entry) != 0) {
            state.insert(name, QStringLiteral("gone"));
        } else if (S_ISLNK(entry.st_mode)) {
            state.insert(name, QStringLiteral("link to ") + QFileInfo(path).symLinkTarget());
        } else if (S_ISDIR(entry.st_mode)) {
            state.insert(name, QStringLiteral("folder"));
        } else if (!S_ISREG(entry.st_mode)) {
            state.insert(name, QStringLiteral("no file"));
        } else if (entry.st_size > (64 << 20)) {
            // A file of many MB (a sparse one planted) by its size and the room it takes, not read.
            state.insert(name, QStringLiteral("%1 bytes in %2 blocks").arg(entry.st_size).arg(entry.st_blocks));
        } else {
            QFile file(path);
            QCryptographicHash hash(QCryptographicHash::Sha256);
            if (file.open(QIODevice::ReadOnly))
                hash.addData(&file);
            state.insert(name, QString::fromLatin1(hash.result().toHex()) +
                                   QStringLiteral(" %1").arg(entry.st_mode & 07777, 4, 8, QLatin1Char('0')));
        }
    }
    return state;
}

// The bytes the folder's entries take on the disk, links not followed.
inline qint64 diskUse(const QString &folder)
{
    qint64 bytes = 0;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        struct stat entry = {};
        if (::lstat(QFile::encodeName(it.next()).constData(), &entry) == 0)
            bytes += qint64(entry.st_blocks) * 512;
    }
    return bytes;
}

// The differences of two states, one line each; "" when they are alike.
inline std::string stateChanges(const QMap<QString, QString> &before, const QMap<QString, QString> &after)
{
    std::string changes;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (after.value(it.key()) != it.value())
            changes += QString(it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" -> ") +
                               after.value(it.key(), QStringLiteral("missing")) + QLatin1Char('\n'))
                           .toStdString();
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key()))
            changes += QString(it.key() + QStringLiteral(": new ") + it.value() + QLatin1Char('\n')).toStdString();
    return changes;
}

} // namespace testfiles
