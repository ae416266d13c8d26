#pragma once
// The one reader of the files the program reads from the data folder, from a backup or from a place the user picked.
// Whoever may write such a folder can put there a named pipe (opened for reading it waits for a writer that may never
// come), a link to a device (/dev/zero never ends) or a sparse file of many GB (read whole it takes the memory). So
// every such file is opened without waiting, taken only when it is a regular file (a link is followed to one), and
// refused at once when it is larger than the most a file of its kind holds: each reader names its kind's bound. A file
// below the data folder is read in a folder held (HeldFolder.h): every folder on the way and the file itself opened
// without following a link, so that a folder swapped for a link while the program works reads nothing of the user's.
// The exceptions read files of their own kind: SQLite its databases and journals, Qt its resources (":/…").
// The check of what the program's objects link (scripts/linked_calls.py) refuses a reader beside this one.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QFile;

namespace platform {

class HeldFolder;

// The most a file of one kind holds, in bytes, and the kind as a refusal names it (UTF-8, "die Vereinsliste").
struct ReadBound
{
    qint64 bytes;
    const char *kind;
};

constexpr qint64 KiB = 1024;
constexpr qint64 MiB = 1024 * KiB;
constexpr qint64 GiB = 1024 * MiB;

// A letter's file, as the text editor reads and writes it (richtext::limits::FileMegabytes), and every file of a
// club's texts.
inline constexpr ReadBound letterFileBound{128 * MiB, "einen Brief"};

// What lay at a name opened for reading.
enum class ReadOpening { Opened, Missing, NoRegularFile, TooLarge, Failed };

// Opens the file at `path` for reading into `file`, for a reader that reads it on as a device (a line at a time, a
// picture's decoder). Refused at once: a pipe or device (NoRegularFile) and a file larger than the bound (TooLarge).
// Whenever the answer is not Opened, `failure` names the file and says why.
ReadOpening openForReading(QFile &file, const QString &path, const ReadBound &bound, QString *failure = nullptr);

// The same for the file `name` (a path relative to it) below the folder held as `folder`: each folder on the way held
// without following a link, and a link at the file's own name refused (linkRefusal, NoRegularFile).
ReadOpening openForReading(QFile &file, const HeldFolder &folder, const QString &name, const ReadBound &bound,
                           QString *failure = nullptr);

// The whole file at `path` into `content`, as openForReading opens it; a file that grew past the bound while it was
// read is refused too.
ReadOpening readWholeFile(const QString &path, const ReadBound &bound, QByteArray &content, QString *failure = nullptr);
// The same below the folder held as `folder`, as openForReading opens it there.
ReadOpening readWholeFile(const HeldFolder &folder, const QString &name, const ReadBound &bound, QByteArray &content,
                          QString *failure = nullptr);

// At most the first `bytes` of the file at `path` into `head`, whatever the file's size, for a reader that looks at
// a file's head only (a database's journal); a pipe or device is refused as openForReading refuses it.
ReadOpening readFileHead(const QString &path, qint64 bytes, QByteArray &head, QString *failure = nullptr);

// The refusal of the file at `path` as larger than the bound.
QString tooLargeRefusal(const QString &path, const ReadBound &bound);

// A bound as a refusal shows it: "4 GB", "1 MB", "64 KB", "16 Bytes".
QString boundText(qint64 bytes);

} // namespace platform
