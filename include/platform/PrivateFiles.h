#pragma once
// Who may read what the program writes: the club's databases, backups, exports, logs and letters hold personal
// data, so every file and folder the program makes is its owner's alone, or its owner's and its group's where the
// data folder is set up for several users (the folder grants its group reading, writing and entering: README,
// "Several users on one data folder"). New files follow the process's umask, and so does a copy, whatever its
// source's permissions (CopyFiles.h writes it through ReplacingFile).

#include "platform/HeldFolder.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <memory>

class QFile;
class QIODevice;

namespace platform {

// Sets the umask for the files and folders the program makes below `dataFolder` (077, or 007 where the folder is
// shared with its group); early in every program, before anything is written.
void restrictNewFiles(const QString &dataFolder);
// The permissions the program's new files get under the umask set.
QFileDevice::Permissions privateFilePermissions();

// A file written whole under a temporary name beside its place and put there by one rename, as QSaveFile does, but
// never through a symbolic link: QSaveFile writes to a link's target, this replaces whatever lies at the name, a
// link included, and touches nothing a link points to. The file gets the permissions of the program's new files.
// The temporary file is made and renamed within the one folder its place lies in, opened once: given by its path,
// the folder the path names when the file is opened; given held (HeldFolder.h), the folder the program made, whatever
// has been put at its path since.
class ReplacingFile
{
public:
    explicit ReplacingFile(const QString &path);
    // The file `name` in the folder held as `folder`, which stays held while the file is written.
    ReplacingFile(const HeldFolder &folder, const QString &name);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;

    // Makes the temporary file; false when the place cannot be written or holds a file that is write-protected.
    bool open();
    // Whether anything lies at the file's name, a link to nothing too; only after open.
    bool nameTaken() const;
    bool write(const QByteArray &bytes);
    // The file being written, for a writer that takes a device (a PDF writer); nullptr before open. It stays open
    // until commit, which puts it in its place.
    QIODevice *device() const;
    // Puts the file in its place; a file never committed goes with this object.
    bool commit();
    // Puts the file at its name only where nothing lies there, a link to nothing included (renameWithoutReplacing);
    // false when something does, and the file goes with this object.
    bool commitAsNew();
    QString errorString() const { return m_error; }

private:
    bool commitBy(bool replacing);

    QString m_path;    // for messages
    int m_folder = -1; // the folder the file is made in: a copy of the held one's descriptor, or opened at open()
    QByteArray m_name;
    QByteArray m_temporary;
    std::unique_ptr<QFile> m_file;
    QString m_error;
};

// `bytes` written whole as the file at `path` through a ReplacingFile; false, with the reason naming the file, when
// that failed.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *failure = nullptr);
// The same for the file `name` in the folder held as `folder`.
bool writeWholeFile(const HeldFolder &folder, const QString &name, const QByteArray &bytes, QString *failure = nullptr);

// `bytes` appended to the file at `path`, which is made with the permissions of the program's new files when it is
// not there; a file found there keeps its mode. Never through a symbolic link: a link at the name (one to nothing
// too) is refused with linkRefusal, and what it points to is neither written nor made; a pipe or device there is
// refused without waiting for a reader.
bool appendToFile(const QString &path, const QByteArray &bytes, QString *failure = nullptr);

// `from` put in the place of `to` by one rename, so that `to` is never missing: whatever lies at `to` (a file, a
// symbolic link) is replaced, never followed, and nothing a link there points to is touched. For a file the program
// has just made beside its place (a database copy, a dictionary); false, with the reason naming both, when the rename
// failed (then both stay as they were).
bool replaceByRename(const QString &from, const QString &to, QString *failure = nullptr);

// `from` renamed to `to` only where nothing lies at `to`, a symbolic link to nothing included. QFile::rename, refused
// by such a link, copies the file through it and so makes the file it points to, wherever that is.
bool renameWithoutReplacing(const QString &from, const QString &to, QString *failure = nullptr);
// The same from the entry `from` of the folder held as `fromFolder` to `to` in the one held as `toFolder`.
bool renameWithoutReplacing(const HeldFolder &fromFolder, const QString &from, const HeldFolder &toFolder,
                            const QString &to, QString *failure = nullptr);

// The message refusing a file of the data folder that is a symbolic link, naming it.
QString linkRefusal(const QString &path);

} // namespace platform
