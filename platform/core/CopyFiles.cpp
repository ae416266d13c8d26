#include "platform/CopyFiles.h"

#include "platform/ClubFolder.h"

#include "platform/MakeFolders.h"
#include "platform/PrivateFiles.h"
#include "platform/SystemErrors.h"
#include "platform/WorkPoints.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString errnoText(int error)
{
    return systemErrorText(error);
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

// The source `name` in the folder open as `folder` (AT_FDCWD: a path), `from` for messages.
QString openSource(int folder, const QByteArray &name, const QString &from, const CopyKind &kind, Source &source)
{
    source.fd = ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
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

// What lies at `path` itself, a link not followed: 0 when nothing does. In a club's folder held for the session, its
// folder is reached from the club's as held; a folder on the way that is missing or refused holds nothing.
mode_t entryKind(const QString &path)
{
    struct stat entry = {};
    HeldFolder inClub;
    QString name;
    switch (fileInHeldClub(path, inClub, name)) {
    case ClubPlace::Refused:
        return 0;
    case ClubPlace::Held:
        return ::fstatat(inClub.descriptor(), QFile::encodeName(name).constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0
                   ? entry.st_mode & S_IFMT
                   : 0;
    case ClubPlace::Outside:
        break;
    }
    return ::lstat(QFile::encodeName(path).constData(), &entry) == 0 ? entry.st_mode & S_IFMT : 0;
}

// Where a copy's source lies: the file `name` of the folder `folder` (AT_FDCWD: a path), and its path for messages.
// A source below a folder held keeps the folder it lies in held meanwhile.
struct SourcePlace
{
    int folder = AT_FDCWD;
    QByteArray name;
    QString path;
    HeldFolder level;
};

// The source at the path `from`: in a club's folder held for the session, its folder held from the club's, each level
// opened without following a link; "" or the refusal of the level at fault.
QString sourceAtPath(const QString &from, SourcePlace &place)
{
    place.path = from;
    QString name;
    QString refusal;
    switch (fileInHeldClub(from, place.level, name, &refusal)) {
    case ClubPlace::Refused:
        return refusal;
    case ClubPlace::Held:
        place.folder = place.level.descriptor();
        place.name = QFile::encodeName(name);
        return QString();
    case ClubPlace::Outside:
        break;
    }
    place.folder = AT_FDCWD;
    place.name = QFile::encodeName(from);
    return QString();
}

// The source `name` (a relative path) below the folder held as `folder`, each folder on the way held without
// following a link; "" or the refusal of the level at fault.
QString sourceInHeldFolder(const HeldFolder &folder, const QString &name, SourcePlace &place)
{
    const QString relative = QDir::cleanPath(name);
    const QString above = QFileInfo(relative).path();
    place.path = folder.filePath(relative);
    place.name = QFile::encodeName(QFileInfo(relative).fileName());
    QString failure;
    if (above == QLatin1String(".")) {
        place.folder = folder.descriptor();
    } else {
        if (!holdFolder(folder, above, &failure, &place.level))
            return failure;
        place.folder = place.level.descriptor();
    }
    return place.folder >= 0 ? QString() : notCopied(place.path, QStringLiteral("Ihr Ordner ist nicht geöffnet."));
}

QString refusalAt(const SourcePlace &place, const CopyKind &kind)
{
    Source source;
    const QString refusal = openSource(place.folder, place.name, place.path, kind, source);
    if (source.fd >= 0)
        ::close(source.fd);
    return refusal;
}

} // namespace

QString copyRefusal(const QString &from, const CopyKind &kind)
{
    SourcePlace place;
    if (QString refusal = sourceAtPath(from, place); !refusal.isEmpty())
        return refusal;
    return refusalAt(place, kind);
}

QString copyRefusal(const HeldFolder &folder, const QString &name, const CopyKind &kind)
{
    SourcePlace place;
    if (QString refusal = sourceInHeldFolder(folder, name, place); !refusal.isEmpty())
        return refusal;
    return refusalAt(place, kind);
}

namespace {

// `place` copied as `copy`, the file at `to`, as copyFile says.
bool copyAs(const SourcePlace &place, ReplacingFile &copy, const QString &to, const CopyKind &kind, CopyTarget target,
            QString *failure)
{
    const QString &from = place.path;
    Source source;
    const QString refusal = openSource(place.folder, place.name, from, kind, source);
    const SourceDescriptor in(source.fd);
    if (!refusal.isEmpty())
        return refuseCopy(failure, refusal);
    const auto notWritten = [&](const QString &reason) {
        return refuseCopy(failure, QStringLiteral("Die Datei %1 kann nicht nach %2 kopiert werden: %3")
                                       .arg(shownPath(from), shownPath(to), reason));
    };
    if (!copy.open())
        return notWritten(copy.errorString());
    if (target == CopyTarget::NewName && copy.nameTaken())
        return refuseCopy(failure,
                          QStringLiteral("Die Datei %1 gibt es schon; sie wird nicht ersetzt.").arg(shownPath(to)));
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

} // namespace

bool copyFile(const QString &from, const QString &to, const CopyKind &kind, CopyTarget target, QString *failure)
{
    SourcePlace place;
    if (const QString refusal = sourceAtPath(from, place); !refusal.isEmpty())
        return refuseCopy(failure, refusal);
    ReplacingFile copy(to);
    return copyAs(place, copy, to, kind, target, failure);
}

bool copyFile(const QString &from, const HeldFolder &folder, const QString &name, const CopyKind &kind,
              CopyTarget target, QString *failure)
{
    SourcePlace place;
    if (const QString refusal = sourceAtPath(from, place); !refusal.isEmpty())
        return refuseCopy(failure, refusal);
    ReplacingFile copy(folder, name);
    return copyAs(place, copy, folder.filePath(name), kind, target, failure);
}

bool copyFile(const HeldFolder &fromFolder, const QString &fromName, const HeldFolder &folder, const QString &name,
              const CopyKind &kind, CopyTarget target, QString *failure)
{
    SourcePlace place;
    if (const QString refusal = sourceInHeldFolder(fromFolder, fromName, place); !refusal.isEmpty())
        return refuseCopy(failure, refusal);
    ReplacingFile copy(folder, name);
    if (!copyAs(place, copy, folder.filePath(name), kind, target, failure))
        return false;
    afterEachFile(place.path);
    return true;
}

namespace {

// Looks at the folder open as `folder`, at `relative` below the folder copied, and every folder below it, never
// through a link, into `content`; false once it found what refuses the copy.
bool lookAt(int folder, const QString &relative, const HeldFolder &root, const FolderBound &bound, qint64 &entries,
            FolderContent &content)
{
    std::vector<std::string> names;
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR *listing = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (!listing) {
        if (copy >= 0)
            ::close(copy);
        content.refusal = QStringLiteral("Der Ordner %1 kann nicht gelesen werden: %2")
                              .arg(shownPath(root.filePath(relative)), errnoText(errno));
        return false;
    }
    ::rewinddir(listing);
    while (const struct dirent *entry = ::readdir(listing))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    ::closedir(listing);
    for (const std::string &name : names) {
        const QString entryRelative = relative.isEmpty()
                                          ? QFile::decodeName(name.c_str())
                                          : relative + QLatin1Char('/') + QFile::decodeName(name.c_str());
        const QString path = root.filePath(entryRelative);
        // A name that is no text of the system's encoding reads as another (its bytes replaced), which names no file:
        // it is refused by the name it reads as, before anything is copied.
        if (QFile::encodeName(QFile::decodeName(name.c_str())) != QByteArray::fromStdString(name)) {
            content.refusal = QStringLiteral("Der Name der Datei %1 ist kein gültiger Text (UTF-8); sie wird nicht "
                                             "kopiert. Bitte geben Sie ihr einen Namen aus gültigen Zeichen.")
                                  .arg(shownPath(path));
            return false;
        }
        if (++entries > bound.entries) {
            content.refusal = QStringLiteral("Der Ordner %1 enthält mehr als %2 Dateien und Ordner, mehr als %3 "
                                             "halten können, und wird nicht kopiert.")
                                  .arg(shownPath(root.path()))
                                  .arg(bound.entries)
                                  .arg(QString::fromUtf8(bound.kind));
            return false;
        }
        struct stat kind = {};
        if (::fstatat(folder, name.c_str(), &kind, AT_SYMLINK_NOFOLLOW) != 0) {
            content.refusal = notCopied(path, errnoText(errno));
            return false;
        }
        if (S_ISLNK(kind.st_mode)) {
            content.refusal = linkRefusal(path);
            return false;
        }
        if (S_ISDIR(kind.st_mode)) {
            content.folders << entryRelative;
            const int below = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (below < 0) {
                content.refusal =
                    errno == ELOOP || errno == ENOTDIR ? folderLinkRefusal(path) : notCopied(path, errnoText(errno));
                return false;
            }
            const bool looked = lookAt(below, entryRelative, root, bound, entries, content);
            ::close(below);
            if (!looked)
                return false;
            continue;
        }
        if (!S_ISREG(kind.st_mode)) {
            content.refusal = noRegularFile(path);
            return false;
        }
        SourcePlace place{folder, QByteArray::fromStdString(name), path, {}};
        if (const QString refusal = refusalAt(place, bound.eachFile); !refusal.isEmpty()) {
            content.refusal = refusal;
            return false;
        }
        content.bytes += qint64(kind.st_size);
        if (content.bytes > bound.bytes) {
            content.refusal = QStringLiteral("Der Ordner %1 ist zu groß für %2 (mehr als %3) und wird nicht kopiert.")
                                  .arg(shownPath(root.path()), QString::fromUtf8(bound.kind), boundText(bound.bytes));
            return false;
        }
        content.files << entryRelative;
    }
    return true;
}

} // namespace

FolderContent folderToCopy(const HeldFolder &folder, const FolderBound &bound)
{
    FolderContent content;
    if (!folder.isHeld()) {
        content.refusal = notCopied(folder.path(), QStringLiteral("Der Ordner ist nicht geöffnet."));
        return content;
    }
    qint64 entries = 0;
    if (!lookAt(folder.descriptor(), QString(), folder, bound, entries, content))
        return content;
    // A folder before what it holds, and the same order on every run.
    content.folders.sort();
    content.files.sort();
    return content;
}

bool copyFolder(const HeldFolder &source, const HeldFolder &target, const FolderBound &bound, QString *failure)
{
    const FolderContent content = folderToCopy(source, bound);
    if (!content.refusal.isEmpty())
        return refuseCopy(failure, content.refusal);
    for (const QString &folder : content.folders)
        if (!makeFolders(target, folder, failure))
            return false;
    for (const QString &file : content.files) {
        HeldFolder folder;
        if (!makeFolders(target, QFileInfo(file).path(), failure, &folder) ||
            !copyFile(source, file, folder, QFileInfo(file).fileName(), bound.eachFile, CopyTarget::Replacing, failure))
            return false;
    }
    return true;
}

bool copyFolder(const HeldFolder &source, const QString &from, const QString &target, const FolderBound &bound,
                QString *failure)
{
    // Looked at whole before the target is made.
    if (const QString refusal = folderToCopy(source, bound).refusal; !refusal.isEmpty())
        return refuseCopy(failure, refusal);
    HeldFolder folder;
    return makeFolders(from, target, failure, &folder) && copyFolder(source, folder, bound, failure);
}

namespace {

// The folder of the entry `relative` (a path within a folder) and its name.
QString folderOf(const QString &relative)
{
    return QFileInfo(relative).path();
}

QString nameOf(const QString &relative)
{
    return QFileInfo(relative).fileName();
}

// Whether anything lies at the entry `name` of the folder held, a link not followed.
bool entryThere(const HeldFolder &folder, const QString &name)
{
    struct stat entry = {};
    return folder.isHeld() &&
           ::fstatat(folder.descriptor(), QFile::encodeName(name).constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace

FolderMerge::FolderMerge(const HeldFolder &source, const QString &from, const QString &target, const FolderBound &bound)
    : m_source(source.duplicate()), m_from(QDir::cleanPath(from)), m_target(QDir::cleanPath(target)),
      m_targetName(QFileInfo(m_target).fileName()), m_bound(bound)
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
                .arg(shownPath(m_source.filePath(file)), shownPath(place));
    }
    return QString();
}

bool FolderMerge::holdOwnFolder(const char *what, QString &name, HeldFolder &folder, QString *failure)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString candidate = QLatin1Char('.') + m_targetName + QLatin1Char('.') + QLatin1String(what) +
                                  QLatin1Char('-') + uniqueSuffix();
        if (makeNewFolder(m_above, candidate, failure, &folder)) {
            name = candidate;
            return true;
        }
    }
    return false;
}

MergeLeftover FolderMerge::made() const
{
    return {m_targetName,
            m_staging.isHeld() ? m_stagingName : QString(),
            m_kept.isHeld() ? m_keptName : QString(),
            m_placing ? m_content.files : QStringList(),
            m_madeInTarget,
            m_placing};
}

bool FolderMerge::record(QString *failure) const
{
    return !m_recorder || m_recorder(made(), failure);
}

bool FolderMerge::stage(QString *failure)
{
    // The folder the target lies in, held: the merge's own folders beside the target, the target and what lies in
    // them are reached through it, whatever is put at their paths meanwhile.
    if (!makeFolders(m_from, QFileInfo(m_target).path(), failure, &m_above) ||
        !holdOwnFolder("neu", m_stagingName, m_staging, failure))
        return false;
    bool copied = record(failure);
    for (const QString &folder : std::as_const(m_content.folders))
        copied = copied && makeFolders(m_staging, folder, failure);
    for (const QString &file : std::as_const(m_content.files)) {
        HeldFolder folder;
        copied = copied && makeFolders(m_staging, folderOf(file), failure, &folder) &&
                 copyFile(m_source, file, folder, nameOf(file), m_bound.eachFile, CopyTarget::NewName, failure);
    }
    if (!copied)
        removeOwnFolders();
    return copied;
}

bool FolderMerge::place(QString *failure)
{
    if (!holdOwnFolder("alt", m_keptName, m_kept, failure))
        return false;
    // The target and its folders, made where missing; those made go again on undo. They are recorded before they are
    // made, with every file that may be put in: from here on the target is no longer as it was.
    QStringList folders{QString()};
    for (const QString &folder : std::as_const(m_content.folders))
        folders << folder;
    m_madeInTarget.clear();
    for (const QString &folder : std::as_const(folders)) {
        const QString level = folder.isEmpty() ? m_targetName : m_targetName + QLatin1Char('/') + folder;
        // Looked at, nothing made yet: the record comes first.
        HeldFolder above;
        if (!(holdFolder(m_above, folderOf(level), nullptr, &above) && entryThere(above, nameOf(level))))
            m_madeInTarget << folder;
    }
    m_placing = true;
    if (!record(failure)) {
        undo();
        return false;
    }
    for (const QString &folder : std::as_const(folders)) {
        if (!makeFolders(m_above, folder.isEmpty() ? m_targetName : m_targetName + QLatin1Char('/') + folder,
                         failure)) {
            undo();
            return false;
        }
    }
    for (const QString &file : std::as_const(m_content.files)) {
        HeldFolder target;
        HeldFolder staged;
        HeldFolder kept;
        const QString name = nameOf(file);
        if (!makeFolders(m_above, m_targetName + QLatin1Char('/') + folderOf(file), failure, &target) ||
            !makeFolders(m_staging, folderOf(file), failure, &staged)) {
            undo();
            return false;
        }
        // The target's file of the same name is kept aside, not removed, until the merge is committed.
        if (entryThere(target, name) && !(makeFolders(m_kept, folderOf(file), failure, &kept) &&
                                          renameWithoutReplacing(target, name, kept, name, failure))) {
            undo();
            return false;
        }
        if (!renameWithoutReplacing(staged, name, target, name, failure)) {
            undo();
            return false;
        }
        atWorkPoint(QStringLiteral("file merged"));
    }
    return true;
}

void FolderMerge::commit()
{
    m_committed = true;
    m_placing = false;
    m_madeInTarget.clear();
    removeOwnFolders();
}

void FolderMerge::undo()
{
    if (!m_above.isHeld())
        return;
    const MergeLeftover left = made();
    m_placing = false;
    m_madeInTarget.clear();
    m_staging = HeldFolder();
    m_kept = HeldFolder();
    undo(m_above, left, nullptr);
}

void FolderMerge::removeOwnFolders()
{
    if (m_staging.isHeld())
        m_above.removeFolder(m_stagingName, m_staging);
    if (m_kept.isHeld())
        m_above.removeFolder(m_keptName, m_kept);
    m_staging = HeldFolder();
    m_kept = HeldFolder();
}

namespace {

// A path relative to a folder that stays in it: names that are neither empty, "." nor "..".
bool staysIn(const QString &relative)
{
    if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')))
        return false;
    const QStringList names = relative.split(QLatin1Char('/'));
    return std::none_of(names.cbegin(), names.cend(), [](const QString &name) {
        return name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..");
    });
}

// The merge's own folder of that kind beside the target, or nothing.
bool ownFolderName(const QString &name, const QString &target, const char *what)
{
    const QString start = QLatin1Char('.') + target + QLatin1Char('.') + QLatin1String(what) + QLatin1Char('-');
    return name.isEmpty() || (name.size() > start.size() && name.startsWith(start) && !name.contains(QLatin1Char('/')));
}

// The own folder `name` beside the target removed with what it holds; true when it is gone.
bool removeOwnFolder(const HeldFolder &above, const QString &name, QString *failure)
{
    return name.isEmpty() || above.removeTree(name, failure);
}

} // namespace

bool MergeLeftover::wellFormed() const
{
    const auto allStayIn = [](const QStringList &paths) { return std::all_of(paths.cbegin(), paths.cend(), staysIn); };
    // A folder made in the target is named relative to it: "" is the target itself.
    const bool foldersStayIn = std::all_of(folders.cbegin(), folders.cend(),
                                           [](const QString &folder) { return folder.isEmpty() || staysIn(folder); });
    return staysIn(target) && !target.contains(QLatin1Char('/')) && ownFolderName(staging, target, "neu") &&
           ownFolderName(kept, target, "alt") && allStayIn(files) && foldersStayIn;
}

bool FolderMerge::finish(const HeldFolder &above, const MergeLeftover &made, QString *failure)
{
    if (!made.wellFormed())
        return refuseCopy(failure, QStringLiteral("Die Aufzeichnung der Arbeit im Ordner %1 ist unbrauchbar.")
                                       .arg(shownPath(above.filePath(made.target))));
    return removeOwnFolder(above, made.staging, failure) && removeOwnFolder(above, made.kept, failure);
}

bool FolderMerge::undo(const HeldFolder &above, const MergeLeftover &made, QString *failure)
{
    if (!made.wellFormed())
        return refuseCopy(failure, QStringLiteral("Die Aufzeichnung der Arbeit im Ordner %1 ist unbrauchbar.")
                                       .arg(shownPath(above.filePath(made.target))));
    bool restored = true;
    if (made.placing) {
        // All of the files were staged before the first was put in its place: a file not in the staging folder is
        // the one standing in the target, and the target's own, where it had one, lies in the kept folder.
        HeldFolder staging;
        HeldFolder kept;
        restored = holdFolder(above, made.staging, nullptr, &staging) &&
                   (made.kept.isEmpty() || holdFolder(above, made.kept, nullptr, &kept));
        for (auto file = made.files.crbegin(); restored && file != made.files.crend(); ++file) {
            const QString name = nameOf(*file);
            HeldFolder target;
            HeldFolder staged;
            HeldFolder keptHere;
            const bool keptOld =
                kept.isHeld() && holdFolder(kept, folderOf(*file), nullptr, &keptHere) && entryThere(keptHere, name);
            // A folder of the target not made yet holds nothing the merge put in.
            if (!holdFolder(above, made.target + QLatin1Char('/') + folderOf(*file), nullptr, &target)) {
                restored = !keptOld && restored;
                continue;
            }
            if (!makeFolders(staging, folderOf(*file), nullptr, &staged)) {
                restored = false;
                continue;
            }
            if (!entryThere(staged, name) && entryThere(target, name))
                restored = renameWithoutReplacing(target, name, staged, name, failure) && restored;
            if (keptOld)
                restored = renameWithoutReplacing(keptHere, name, target, name, failure) && restored;
        }
        for (auto folder = made.folders.crbegin(); folder != made.folders.crend(); ++folder) {
            const QString level = folder->isEmpty() ? made.target : made.target + QLatin1Char('/') + *folder;
            HeldFolder levelAbove;
            if (holdFolder(above, folderOf(level), nullptr, &levelAbove))
                levelAbove.removeEmptyFolder(nameOf(level));
        }
    }
    // Files that could not be put back stay where they were kept.
    if (!restored) {
        removeOwnFolder(above, made.staging, nullptr);
        return refuseCopy(failure,
                          QStringLiteral("Nicht alle Dateien des Ordners %1 konnten zurückgelegt werden; "
                                         "die übrigen liegen im Ordner %2.")
                              .arg(shownPath(above.filePath(made.target)), shownPath(above.filePath(made.kept))));
    }
    return removeOwnFolder(above, made.staging, failure) && removeOwnFolder(above, made.kept, failure);
}

} // namespace platform
