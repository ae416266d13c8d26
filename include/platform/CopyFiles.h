#pragma once
// The one copier of the files the program copies: from a backup or a place the user picked into the data folder, from
// the data folder into a backup, from the program's templates into a club. Whoever may write such a place can put
// there a named pipe (opened for reading it waits for a writer that may never come), a device, a link to a file of
// the user's (copied, it would hand the file over) or a sparse file of 40 GB (`truncate -s 40G`), which takes no room
// on the disk until it is copied and then fills it. So every copy opens its source without following a link and
// without waiting, takes a regular file only, and refuses at once, before it writes or replaces anything, a file
// larger than the most a file of its kind holds: each copy names its kind (CopyKind), and a database of SQLite may
// hold no more than the pages its header declares either. It copies no more than that, should the file grow
// meanwhile, and writes through the one writer (PrivateFiles.h): to a new name, never through a link there, or in
// place of what lies at the name, a link replaced and never followed. A folder is copied as it is held (HeldFolder.h):
// each folder below it opened from the one above without following a link, each file opened in the folder it lies in,
// so that a folder swapped for a link while the copy runs hands over nothing of the user's. It is looked at whole
// before any of it is copied (folderToCopy), and put into another one all or nothing (FolderMerge), so that a restore
// refuses what it cannot take before it replaces anything and ends, whatever fails, with the club as it was.
// The exception copies the pages of a database SQLite holds open (clsDbLayer::BackupTo), as far as its header says.
// The check of what the program's objects link (scripts/linked_calls.py) refuses a copy beside this one.

#include "platform/HeldFolder.h"
#include "platform/ReadFiles.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace platform {

// The kind of a file copied: the most it holds and its name in a refusal (ReadFiles.h), and whether it is a database
// of SQLite, which holds no more than the pages its header declares (page size × page count). A file without the
// header of one is held to the bound only: whether it is a database at all is the database layer's to say.
struct CopyKind
{
    ReadBound bound;
    bool database = false;
};

// A club's database or a fiscal year's: far more than a club of many thousand members fills in decades.
inline constexpr CopyKind databaseCopy{{4 * GiB, "eine Datenbank"}, true};
// A file of a club's texts: as much as a letter holds (ReadFiles.h).
inline constexpr CopyKind letterCopy{letterFileBound};

// Where a copy goes: to a name where nothing may lie yet, not even a link to nothing (NewName), or in the place of
// whatever lies at the name, a link replaced and never followed (Replacing).
enum class CopyTarget { NewName, Replacing };

// Why `from` is not copied as a file of `kind`, naming it: a symbolic link (linkRefusal), a pipe, a device or anything
// else that is no regular file, a file larger than its kind holds or, for a database, than its header declares.
// Empty when it may be copied; nothing is read but a database's header.
QString copyRefusal(const QString &from, const CopyKind &kind);
// The same for the file `name` (a path relative to it) below the folder held as `folder`, each folder on the way held
// without following a link.
QString copyRefusal(const HeldFolder &folder, const QString &name, const CopyKind &kind);

// `from` copied to `to` when copyRefusal lets it, with the permissions of the program's new files whatever `from`'s
// are (a template of the installation or a backup keeps neither its read-only flag nor what it let others do). A file
// that grows past what its kind holds while it is copied is refused. The copy is written beside `to` and on the disk
// before it takes its name by one rename, so that `to` is never half a file and a copy cut short (the disk full)
// leaves `to` as it was. False, with the reason naming the file, when anything failed.
bool copyFile(const QString &from, const QString &to, const CopyKind &kind, CopyTarget target,
              QString *failure = nullptr);
// The same into the file `name` of the folder held as `folder` (HeldFolder.h).
bool copyFile(const QString &from, const HeldFolder &folder, const QString &name, const CopyKind &kind,
              CopyTarget target, QString *failure = nullptr);
// The same from the file `fromName` (a path relative to it) below the folder held as `fromFolder`, as copyRefusal
// finds it there.
bool copyFile(const HeldFolder &fromFolder, const QString &fromName, const HeldFolder &folder, const QString &name,
              const CopyKind &kind, CopyTarget target, QString *failure = nullptr);

// What a folder copied whole may hold: a kind for each of its files, and a bound for all of them together, in bytes and
// in entries (files and folders), and the folder's kind as a refusal names it ("die Texte einer Datensicherung").
struct FolderBound
{
    CopyKind eachFile;
    qint64 bytes;
    qint64 entries;
    const char *kind;
};

// The texts of a club as its backups and restores copy them: each file a letter's at most.
inline constexpr FolderBound textsCopy{letterCopy, 8 * GiB, 100000, "die Texte eines Vereins"};

// The program's templates a new club takes (its empty databases, the document type definition of the tax-office
// export): files of some MB each.
inline constexpr FolderBound templatesCopy{
    {{256 * MiB, "eine Vorlage des Programms"}, true}, 1 * GiB, 10000, "die Vorlagen des Programms"};

// What lies in a folder held to be copied, looked at through it without following a link: its folders and files by
// their paths relative to it, folders before what they hold, and the files' sizes together; or why it is not copied.
struct FolderContent
{
    QStringList folders;
    QStringList files;
    qint64 bytes = 0;
    // Names the entry at fault: a link, no regular file, a file beyond its kind (copyRefusal), more bytes or entries
    // than the bound; empty when the folder may be copied.
    QString refusal;
};
FolderContent folderToCopy(const HeldFolder &folder, const FolderBound &bound);

// The files and folders of the folder held as `source` copied into `target` (made when missing, as its levels below
// `from`: MakeFolders.h): folderToCopy looks at the whole folder first, and nothing is copied when it refuses; each
// file is then read through the folders held below `source`, so that one swapped for a link meanwhile refuses the copy.
// False, with the reason naming the entry, when anything failed; what was copied stays.
bool copyFolder(const HeldFolder &source, const QString &from, const QString &target, const FolderBound &bound,
                QString *failure = nullptr);
// The same into the folder held as `target`, its folders made level by level below it.
bool copyFolder(const HeldFolder &source, const HeldFolder &target, const FolderBound &bound,
                QString *failure = nullptr);

// What a merge (FolderMerge) has made beside its target so far, as a record outside the program keeps it: should the
// program end in the middle of the merge, the next one finishes the merge or undoes it from this alone
// (FolderMerge::finish, FolderMerge::undo). Names only, relative to the folder the target lies in, never a path:
// whoever reads a record takes that folder from what the program knows of it.
struct MergeLeftover
{
    QString target;       // the target's name
    QString staging;      // the merge's folder of the files to put in (".TEXTE.neu-…"); "" before it is made
    QString kept;         // the merge's folder of the target's files kept aside (".TEXTE.alt-…"); "" before `placing`
    QStringList files;    // the files put in, relative to the target
    QStringList folders;  // the folders the merge makes in the target, relative to it ("": the target), upper first
    bool placing = false; // from here on files may stand in their new places

    // Whether every name is one the merge can have made: the own folders beside the target named after it, the
    // files and folders paths that stay in the target.
    bool wellFormed() const;
};

// The files of a folder put into another all or nothing: the files of the folder held as `source` take the places of
// the files of the same names in `target` (a folder of the data folder, made level by level below `from` where
// missing), the other files of `target` stay. Everything it will take is looked at first (check); the files are then
// copied beside the target (stage), and only then put in their places by renames, the target's files of the same names
// kept aside (place), until the caller's other steps have succeeded too (commit). Whatever fails, and whatever is not
// committed when the merge goes, leaves the target as it was. From the staging on, the folder the target lies in is
// held (HeldFolder.h), and the merge's own folders, the target and every folder in them are reached through it: a link
// put in place of any of them once they are made is never written through.
class FolderMerge
{
public:
    FolderMerge(const HeldFolder &source, const QString &from, const QString &target, const FolderBound &bound);
    ~FolderMerge();
    FolderMerge(const FolderMerge &) = delete;
    FolderMerge &operator=(const FolderMerge &) = delete;

    // Why the merge cannot be made, naming the entry at fault; "" when it can: the source as folderToCopy looks at it,
    // and in the target every level below `from` a folder (never a link) and, where a file of the source goes, nothing
    // or a regular file, where a folder goes, nothing or a folder.
    QString check();
    // The source's files copied into a folder of their own beside the target; the target is not touched. False, with
    // the reason, when a copy failed (the disk full): what was copied goes.
    bool stage(QString *failure);
    // The staged files in their places. False, with the reason, when a rename failed: the target is then as it was.
    bool place(QString *failure);
    // The merge is done: the target's files it replaced and its own folders go.
    void commit();
    // Puts the target back as it was before `place`, and removes what the merge made.
    void undo();

    // Called with what the merge has made so far, before it makes anything the last record did not name (its own
    // folder of the files to put in; the first file in its place): the record lets the next program finish or undo
    // a merge this one did not end. A record that fails (false, with the reason) stops the merge there.
    using Recorder = std::function<bool(const MergeLeftover &made, QString *failure)>;
    void setRecorder(Recorder recorder) { m_recorder = std::move(recorder); }

    // A merge another program left as `made` in the folder held as `above`, done: its own folders go. False, with
    // the reason, when one stays.
    static bool finish(const HeldFolder &above, const MergeLeftover &made, QString *failure);
    // The same merge undone: every file of the target it replaced back in its place, the files it put in and the
    // folders it made gone, then its own folders. False, with the reason naming the folder where what could not be
    // put back still lies.
    static bool undo(const HeldFolder &above, const MergeLeftover &made, QString *failure);

private:
    // What the merge has made so far.
    MergeLeftover made() const;
    bool record(QString *failure) const;
    // Makes a folder of the merge's own beside the target (".TEXTE.neu-…"), named `name` and held as `folder`.
    bool holdOwnFolder(const char *what, QString &name, HeldFolder &folder, QString *failure);
    void removeOwnFolders();

    HeldFolder m_source;
    QString m_from;
    QString m_target;
    QString m_targetName;
    FolderBound m_bound;
    FolderContent m_content;
    HeldFolder m_above; // the folder the target lies in
    QString m_stagingName;
    HeldFolder m_staging;
    QString m_keptName;
    HeldFolder m_kept;
    QStringList m_madeInTarget; // relative to the target
    bool m_placing = false;
    bool m_committed = false;
    Recorder m_recorder;
};

} // namespace platform
