#include "platform/CopyFiles.h"

#include "platform/MakeFolders.h"
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString notCopied(const QString &from, const QString &reason)
{
    return QStringLiteral("Die Datei %1 kann nicht kopiert werden: %2").arg(shownPath(from), reason);
}

QString noRegularFile(const QString &from)
{
    return notCopied(from, QStringLiteral("Sie ist keine gewöhnliche Datei."));
}

QString tooLarge(const QString &from, const ReadBound &bound)
{
    return QStringLiteral("Die Datei \"%1\" ist zu groß für %2 (mehr als %3) und wird nicht kopiert.")
        .arg(shownPath(from), QString::fromUtf8(bound.kind), boundText(bound.bytes));
}

bool refuseCopy(QString *failure, const QString &reason)
{
    if (failure)
        *failure = reason;
    return false;
}

// A descriptor closed when it goes out of scope.
class SourceDescriptor
{
public:
    explicit SourceDescriptor(int fd) : m_fd(fd) {}
    ~SourceDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SourceDescriptor(const SourceDescriptor &) = delete;
    SourceDescriptor &operator=(const SourceDescriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// The bytes a database of SQLite holds as its header declares them (page size × page count); -1 when the file does
// not begin with the header of one.
qint64 declaredDatabaseBytes(int fd)
{
    std::array<unsigned char, 100> header{};
    if (::pread(fd, header.data(), header.size(), 0) != ssize_t(header.size()) ||
        std::memcmp(header.data(), "SQLite format 3", 16) != 0)
        return -1;
    const auto big = [&](size_t at, size_t bytes) {
        quint64 value = 0;
        for (size_t i = 0; i < bytes; ++i)
            value = value << 8 | header[at + i];
        return value;
    };
    quint64 pageSize = big(16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return -1;
    return qint64(pageSize * big(28, 4));
}

// The source of a copy: opened without following a link and without waiting, a regular file, within its kind. `most`
// is what it may hold, `beyond` the refusal of a file that holds more.
struct Source
{
    int fd = -1;
    qint64 most = 0;
    QString beyond;
};

QString openSource(const QString &from, const CopyKind &kind, Source &source)
{
    source.fd = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (source.fd < 0) {
        // O_NOFOLLOW answers a link at the name, one to nothing too, with ELOOP.
        const int error = errno;
        return error == ELOOP ? linkRefusal(from) : notCopied(from, errnoText(error));
    }
    struct stat info = {};
    if (::fstat(source.fd, &info) != 0)
        return notCopied(from, errnoText(errno));
    if (!S_ISREG(info.st_mode))
        return noRegularFile(from);
    source.most = kind.bound.bytes;
    source.beyond = tooLarge(from, kind.bound);
    if (qint64(info.st_size) > source.most)
        return source.beyond;
    if (kind.database) {
        if (const qint64 declared = declaredDatabaseBytes(source.fd); declared >= 0) {
            source.most = std::min(source.most, declared);
            source.beyond = QStringLiteral("Die Datei \"%1\" ist größer als die Datenbank, die sie enthält (%2 laut "
                                           "ihrem Kopf), und wird nicht kopiert.")
                                .arg(shownPath(from), boundText(declared));
            if (qint64(info.st_size) > declared)
                return source.beyond;
        }
    }
    // A file's reads never wait; the flag goes, so that the file is read as it would be without it.
    const int flags = ::fcntl(source.fd, F_GETFL);
    if (flags < 0 || ::fcntl(source.fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return notCopied(from, errnoText(errno));
    return QString();
}

QString uniqueSuffix()
{
    return QString::number(QRandomGenerator::global()->generate64(), 36);
}

// A folder of the merge's own beside `target`, made new below `from`: ".TEXTE.neu-…".
QString ownFolderBeside(const QString &from, const QString &target, const char *what, QString *failure)
{
    const QFileInfo place(QDir::cleanPath(target));
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString folder = QDir(place.path())
                                   .filePath(QLatin1Char('.') + place.fileName() + QLatin1Char('.') +
                                             QLatin1String(what) + QLatin1Char('-') + uniqueSuffix());
        if (makeNewFolder(from, folder, failure))
            return folder;
    }
    return QString();
}

// What lies at `path` itself, a link not followed: 0 when nothing does.
mode_t entryKind(const QString &path)
{
    struct stat entry = {};
    return ::lstat(QFile::encodeName(path).constData(), &entry) == 0 ? entry.st_mode & S_IFMT : 0;
}

} // namespace

QString copyRefusal(const QString &from, const CopyKind &kind)
{
    Source source;
    const QString refusal = openSource(from, kind, source);
    if (source.fd >= 0)
        ::close(source.fd);
    return refusal;
}

bool copyFile(const QString &from, const QString &to, const CopyKind &kind, CopyTarget target, QString *failure)
{
    Source source;
    const QString refusal = openSource(from, kind, source);
    const SourceDescriptor in(source.fd);
    if (!refusal.isEmpty())
        return refuseCopy(failure, refusal);
    if (target == CopyTarget::NewName && entryKind(to) != 0)
        return refuseCopy(failure,
                          QStringLiteral("Die Datei %1 gibt es schon; sie wird nicht ersetzt.").arg(shownPath(to)));
    const auto notWritten = [&](const QString &reason) {
        return refuseCopy(failure, QStringLiteral("Die Datei %1 kann nicht nach %2 kopiert werden: %3")
                                       .arg(shownPath(from), shownPath(to), reason));
    };
    ReplacingFile copy(to);
    if (!copy.open())
        return notWritten(copy.errorString());
    // A piece at a time, and no further than the kind holds: the file may grow while it is copied.
    QByteArray piece(1 << 20, Qt::Uninitialized);
    qint64 copied = 0;
    for (;;) {
        const ssize_t got = ::read(in.get(), piece.data(), size_t(piece.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return refuseCopy(failure, notCopied(from, errnoText(errno)));
        if (got == 0)
            break;
        copied += got;
        if (copied > source.most)
            return refuseCopy(failure, source.beyond);
        if (!copy.write(QByteArray::fromRawData(piece.constData(), got)))
            return notWritten(copy.errorString());
    }
    if (!(target == CopyTarget::NewName ? copy.commitAsNew() : copy.commit()))
        return notWritten(copy.errorString());
    return true;
}

FolderContent folderToCopy(const QString &folder, const FolderBound &bound)
{
    FolderContent content;
    const QString root = QDir::cleanPath(folder);
    if (entryKind(root) == S_IFLNK) {
        content.refusal = folderLinkRefusal(root);
        return content;
    }
    const QDir base(root);
    qint64 entries = 0;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (++entries > bound.entries) {
            content.refusal = QStringLiteral("Der Ordner %1 enthält mehr als %2 Dateien und Ordner, mehr als %3 "
                                             "halten können, und wird nicht kopiert.")
                                  .arg(shownPath(root))
                                  .arg(bound.entries)
                                  .arg(QString::fromUtf8(bound.kind));
            return content;
        }
        const mode_t kind = entryKind(path);
        if (kind == S_IFDIR) {
            content.folders << base.relativeFilePath(path);
            continue;
        }
        if (kind == S_IFLNK) {
            content.refusal = linkRefusal(path);
            return content;
        }
        if (kind != S_IFREG) {
            content.refusal = noRegularFile(path);
            return content;
        }
        if (const QString refusal = copyRefusal(path, bound.eachFile); !refusal.isEmpty()) {
            content.refusal = refusal;
            return content;
        }
        content.bytes += QFileInfo(path).size();
        if (content.bytes > bound.bytes) {
            content.refusal = QStringLiteral("Der Ordner %1 ist zu groß für %2 (mehr als %3) und wird nicht kopiert.")
                                  .arg(shownPath(root), QString::fromUtf8(bound.kind), boundText(bound.bytes));
            return content;
        }
        content.files << base.relativeFilePath(path);
    }
    // A folder before what it holds, and the same order on every run.
    content.folders.sort();
    content.files.sort();
    return content;
}

bool copyFolder(const QString &source, const QString &from, const QString &target, const FolderBound &bound,
                QString *failure)
{
    const FolderContent content = folderToCopy(source, bound);
    if (!content.refusal.isEmpty())
        return refuseCopy(failure, content.refusal);
    if (!makeFolders(from, target, failure))
        return false;
    const QDir in(source);
    const QDir out(target);
    for (const QString &folder : content.folders)
        if (!makeFolders(target, out.filePath(folder), failure))
            return false;
    for (const QString &file : content.files)
        if (!copyFile(in.filePath(file), out.filePath(file), bound.eachFile, CopyTarget::Replacing, failure))
            return false;
    return true;
}

FolderMerge::FolderMerge(const QString &source, const QString &from, const QString &target, const FolderBound &bound)
    : m_source(QDir::cleanPath(source)), m_from(QDir::cleanPath(from)), m_target(QDir::cleanPath(target)),
      m_bound(bound)
{}

FolderMerge::~FolderMerge()
{
    if (!m_committed)
        undo();
}

QString FolderMerge::check()
{
    m_content = folderToCopy(m_source, m_bound);
    if (!m_content.refusal.isEmpty())
        return m_content.refusal;
    // Every level from `from` down to the target, and every place the source's entries go: nothing, or an entry of
    // the same kind, never a link.
    QStringList levels;
    for (QString level = m_target; level.startsWith(m_from) && level.size() > m_from.size();
         level = QFileInfo(level).path())
        levels.prepend(level);
    const QDir target(m_target);
    for (const QString &folder : m_content.folders)
        levels << target.filePath(folder);
    for (const QString &level : std::as_const(levels)) {
        const mode_t kind = entryKind(level);
        if (kind == S_IFLNK)
            return folderLinkRefusal(level);
        if (kind != 0 && kind != S_IFDIR)
            return QStringLiteral("Der Ordner %1 kann nicht angelegt werden: An seiner Stelle liegt eine Datei.")
                .arg(shownPath(level));
    }
    for (const QString &file : std::as_const(m_content.files)) {
        const QString place = target.filePath(file);
        const mode_t kind = entryKind(place);
        if (kind == S_IFLNK)
            return linkRefusal(place);
        if (kind != 0 && kind != S_IFREG)
            return QStringLiteral("Die Datei %1 kann nicht nach %2 kopiert werden: Dort liegt keine gewöhnliche "
                                  "Datei, sondern ein Ordner oder etwas anderes.")
                .arg(shownPath(QDir(m_source).filePath(file)), shownPath(place));
    }
    return QString();
}

bool FolderMerge::stage(QString *failure)
{
    m_staging = ownFolderBeside(m_from, m_target, "neu", failure);
    if (m_staging.isEmpty())
        return false;
    const QDir in(m_source);
    const QDir staged(m_staging);
    bool copied = true;
    for (const QString &folder : std::as_const(m_content.folders))
        copied = copied && makeFolders(m_staging, staged.filePath(folder), failure);
    for (const QString &file : std::as_const(m_content.files))
        copied = copied &&
                 copyFile(in.filePath(file), staged.filePath(file), m_bound.eachFile, CopyTarget::NewName, failure);
    if (!copied)
        removeOwnFolders();
    return copied;
}

bool FolderMerge::place(QString *failure)
{
    m_kept = ownFolderBeside(m_from, m_target, "alt", failure);
    if (m_kept.isEmpty())
        return false;
    const QDir target(m_target);
    QStringList folders{m_target};
    for (const QString &folder : std::as_const(m_content.folders))
        folders << target.filePath(folder);
    for (const QString &folder : std::as_const(folders)) {
        if (entryKind(folder) == 0) {
            if (!makeFolders(m_from, folder, failure)) {
                undo();
                return false;
            }
            m_madeInTarget << folder;
        }
    }
    const QDir staged(m_staging);
    const QDir kept(m_kept);
    for (const QString &file : std::as_const(m_content.files)) {
        const QString place = target.filePath(file);
        // The target's file of the same name is kept aside, not removed, until the merge is committed.
        const bool old = entryKind(place) != 0;
        if (old && !(makeFolders(m_kept, QFileInfo(kept.filePath(file)).path(), failure) &&
                     renameWithoutReplacing(place, kept.filePath(file), failure))) {
            undo();
            return false;
        }
        m_placed.push_back({file, old});
        if (!renameWithoutReplacing(staged.filePath(file), place, failure)) {
            undo();
            return false;
        }
    }
    return true;
}

void FolderMerge::commit()
{
    m_committed = true;
    m_placed.clear();
    m_madeInTarget.clear();
    removeOwnFolders();
}

void FolderMerge::undo()
{
    const QDir target(m_target);
    const QDir staged(m_staging);
    const QDir kept(m_kept);
    bool restored = true;
    for (auto placed = m_placed.rbegin(); placed != m_placed.rend(); ++placed) {
        const QString place = target.filePath(placed->file);
        const QString old = kept.filePath(placed->file);
        // The staged file goes back where it came from, when it got to its place; the old one comes back.
        if (entryKind(staged.filePath(placed->file)) == 0 && entryKind(place) != 0)
            restored = renameWithoutReplacing(place, staged.filePath(placed->file)) && restored;
        if (placed->keptOld && entryKind(old) != 0)
            restored = renameWithoutReplacing(old, place) && restored;
    }
    m_placed.clear();
    for (auto folder = m_madeInTarget.crbegin(); folder != m_madeInTarget.crend(); ++folder)
        QDir().rmdir(*folder);
    m_madeInTarget.clear();
    // Files that could not be put back stay where they were kept.
    if (restored)
        removeOwnFolders();
    else if (!m_staging.isEmpty())
        QDir(m_staging).removeRecursively();
}

void FolderMerge::removeOwnFolders()
{
    for (QString *folder : {&m_staging, &m_kept}) {
        if (!folder->isEmpty())
            QDir(*folder).removeRecursively();
        folder->clear();
    }
}

} // namespace platform
