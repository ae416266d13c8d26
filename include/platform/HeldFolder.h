#pragma once
// A folder the program made, or opened level by level below one it took as it stands (MakeFolders.h), held by a
// descriptor that was opened without following a symbolic link. Whoever may write the folder above it (a member of the
// club's group) can rename the folder away the moment it is made and put a link to a folder of the user's in its
// place, or swap a folder in it for such a link while the program works there: a path names whatever lies there now,
// the descriptor the folder that was opened. So what the program reads, copies, opens as a database, writes, makes,
// renames, removes or gives another mode below the data folder, it names relative to a folder held (the one reader,
// writer, copier and maker take one: ReadFiles.h, PrivateFiles.h, CopyFiles.h, MakeFolders.h; the database layer
// opens a file in one), each folder below it opened from the one above without following a link, and a folder that
// is to stay where it was made (a new club's) is asked whether it still lies there once the work is done. Removing is
// done here: a link is removed itself, and nothing it points to is ever read, changed or removed.

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

class HeldFolder
{
public:
    HeldFolder() = default;
    // Takes over the descriptor `descriptor` of the folder made at `path`.
    HeldFolder(int descriptor, const QString &path);
    ~HeldFolder();
    HeldFolder(HeldFolder &&other) noexcept;
    HeldFolder &operator=(HeldFolder &&other) noexcept;
    HeldFolder(const HeldFolder &) = delete;
    HeldFolder &operator=(const HeldFolder &) = delete;

    bool isHeld() const { return m_descriptor >= 0; }
    // The same folder held once more, by a descriptor of its own (for one that outlives this: a database's
    // connection).
    HeldFolder duplicate() const;
    int descriptor() const { return m_descriptor; }
    // Where the folder was made, for messages: a path names it no more once it was renamed.
    const QString &path() const { return m_path; }
    // The path of the entry `name` (relative to the folder), for messages.
    QString filePath(const QString &name) const;

    // What the program did in the folder, for the message of stillInPlace.
    enum class Work { Writing, Reading };
    // Whether the folder still lies at its path, the very folder held and no other, nor a link; false, with `failure`
    // naming it, when it was renamed away or something else was put in its place while the program was at `work`
    // there.
    bool stillInPlace(QString *failure = nullptr, Work work = Work::Writing) const;

    // The path of the entry `name` through the folder's descriptor ("/proc/self/fd/<n>/<name>"), for a library that
    // opens files by their paths only (SQLite): the system finds the folder held by it, whatever lies at the folder's
    // path now. Valid while this folder is held; never shown.
    QString throughDescriptor(const QString &name) const;
    // The text `text` (a library's message) with every path through the descriptor named by the folder's path.
    QString shownIn(const QString &text) const;
    // The names of the folder's entries, "." and ".." left out; empty when it cannot be read.
    QStringList names() const;

    // What lies at the entry `name` of the folder, a link not followed.
    enum class Entry { Nothing, File, Folder, Link, Other };
    Entry entry(const QString &name) const;

    // A new file `name` made in the folder and opened for writing, under the mode of the program's new files: never
    // one that lies there already, a link at the name included (nothing a link points to is made or written). Its
    // descriptor, which the caller closes; -1, errno telling why, when it could not be made.
    int makeNewFile(const QString &name) const;

    // The entry `name` removed where it is no folder: a file, or a link itself (never what it points to), or a pipe.
    // Nothing there counts as removed. False, with `failure` naming it, when it could not be removed.
    bool removeFile(const QString &name, QString *failure = nullptr) const;
    // The folder `name` removed with everything it holds: opened without following a link, what it holds removed
    // through it (removeContent), and its entry removed only while it is still the folder opened. A link at the name
    // is refused (folderLinkRefusal) and left, and nothing it points to is read or removed; nothing there counts as
    // removed. False, with `failure` naming the entry at fault, when anything stays.
    bool removeTree(const QString &name, QString *failure = nullptr) const;
    // The empty folder `name` removed; a folder that holds anything, a link or a file stays.
    bool removeEmptyFolder(const QString &name) const;
    // The folders at `name` and below it that hold no file (nor a link, nor anything else) removed, the deepest
    // first; a folder with a file somewhere in it stays, with the folders above it.
    void removeEmptyFolders(const QString &name) const;
    // Everything the folder holds removed, at any depth, through the folder held: a link in it is removed itself and
    // never followed. False when an entry could not be removed.
    bool removeContent() const;
    // The folder `name` in this folder removed with everything it holds, through the folder held as `folder`, and its
    // entry removed where it is still that folder (a link put in its place is left alone, and nothing it points to
    // removed). False, with `failure` naming it, when anything stays.
    bool removeFolder(const QString &name, const HeldFolder &folder, QString *failure = nullptr) const;

    // Every file in the folder, at any depth, made writable for its owner (or, not `writable`, for nobody): each folder
    // below it opened without following a link, each file's mode changed where it lies, a link neither followed nor
    // changed. False when a folder could not be opened or a mode not changed.
    bool setFilesWritable(bool writable) const;

private:
    int m_descriptor = -1;
    QString m_path;
};

// Called with the path of every file that a road below a held folder has just read, copied, removed or given another
// mode, before it goes on to the next: a test changes a folder on the way there, after the file it names. Hands back
// the one installed before.
std::function<void(const QString &)> setAfterEachFile(std::function<void(const QString &)> hook);
// The roads call it after each file.
void afterEachFile(const QString &path);

} // namespace platform
