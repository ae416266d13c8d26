#pragma once
// A folder the program made, or opened level by level below one it took as it stands (MakeFolders.h), held by a
// descriptor that was opened without following a symbolic link. Whoever may write the folder above it (a member of the
// club's group) can rename the folder away the moment it is made and put a link to a folder of the user's in its
// place: a path names whatever lies there now, the descriptor the folder that was made. So what the program writes,
// makes, renames, removes or gives another mode in a folder it made, it names relative to the folder held (the one
// writer, copier and maker take one: PrivateFiles.h, CopyFiles.h, MakeFolders.h), and a folder that is to stay where
// it was made (a new club's) is asked whether it still lies there once the work is done.

#include <QString>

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
    int descriptor() const { return m_descriptor; }
    // Where the folder was made, for messages: a path names it no more once it was renamed.
    const QString &path() const { return m_path; }
    // The path of the entry `name` (relative to the folder), for messages.
    QString filePath(const QString &name) const;

    // Whether the folder still lies at its path, the very folder held and no other, nor a link; false, with `failure`
    // naming it, when it was renamed away or something else was put in its place.
    bool stillInPlace(QString *failure = nullptr) const;

    // Everything the folder holds removed, at any depth, through the folder held: a link in it is removed itself and
    // never followed. False when an entry could not be removed.
    bool removeContent() const;
    // The folder `name` in this folder removed with everything it holds, where the entry of that name is still the
    // folder held as `folder` (a link put in its place is left alone, and nothing it points to removed).
    void removeFolder(const QString &name, const HeldFolder &folder) const;

    // Every file in the folder, at any depth, made writable for its owner (or, not `writable`, for nobody): each folder
    // below it opened without following a link, each file's mode changed where it lies, a link neither followed nor
    // changed. False when a folder could not be opened or a mode not changed.
    bool setFilesWritable(bool writable) const;

private:
    int m_descriptor = -1;
    QString m_path;
};

} // namespace platform
