#pragma once
// Someone who may write a folder of the club's plants a symbolic link at a name the program is about to open there,
// at the worst moment: after every check the program and SQLite make of the name (that nothing lies there, or a
// file and no link) and before the file itself is opened. The link is put in place from inside the system call
// SQLite opens its files with (SQLite lets a program put its own calls in front of the system's; the database layer
// puts one there, and this goes in front of that), by the name's path or through the descriptor of its folder, so
// every open of the name meets a link, on any machine and at
// any load, and a test can hold the opens that met one against the runs it made, instead of hoping that a thread
// planting links meets a run. The target is a database of the user's own (which must keep every byte and its mode)
// or a name where nothing may be made.
//
// One at a time, on the thread that opens; the database layer must have opened a database in this process before,
// so that its own call is in place.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testfiles {

class LinkAtOpen
{
public:
    LinkAtOpen(const QString &name, const QString &target)
        : m_name(QFile::encodeName(realFolder(name))), m_target(QFile::encodeName(target)),
          m_vfs(sqlite3_vfs_find(nullptr)), m_previous(m_vfs->xGetSystemCall(m_vfs, "open"))
    {
        current() = this;
        m_vfs->xSetSystemCall(m_vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&plantingOpen));
    }
    // Puts the call back and takes the last link away.
    ~LinkAtOpen()
    {
        m_vfs->xSetSystemCall(m_vfs, "open", m_previous);
        current() = nullptr;
        struct stat entry = {};
        if (::lstat(m_name.constData(), &entry) == 0 && S_ISLNK(entry.st_mode))
            ::unlink(m_name.constData());
    }
    LinkAtOpen(const LinkAtOpen &) = delete;
    LinkAtOpen &operator=(const LinkAtOpen &) = delete;

    // How many opens of the name met a link planted for them.
    int planted() const { return m_planted; }

private:
    // SQLite is given the name with the folders above it as they really are (dblayer/SqliteDatabase.cpp).
    static QString realFolder(const QString &name)
    {
        const QFileInfo file(name);
        const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
        return folder.isEmpty() ? file.absoluteFilePath() : QDir(folder).filePath(file.fileName());
    }

    static LinkAtOpen *&current()
    {
        static LinkAtOpen *planting = nullptr;
        return planting;
    }

    // Whether SQLite opens the name: by its path, or through the descriptor of the folder it lies in
    // (/proc/self/fd/<n>/<name>, as the layer opens a file in a folder it holds).
    bool opens(const char *path) const
    {
        if (m_name == path)
            return true;
        const QString through = QFile::decodeName(path);
        return through.startsWith(QLatin1String("/proc/self/fd/")) && QFile::encodeName(realFolder(through)) == m_name;
    }

    static int plantingOpen(const char *path, int flags, int mode)
    {
        LinkAtOpen *self = current();
        if (self->opens(path)) {
            ::unlink(self->m_name.constData());
            if (::symlink(self->m_target.constData(), self->m_name.constData()) == 0)
                ++self->m_planted;
        }
        return reinterpret_cast<int (*)(const char *, int, int)>(self->m_previous)(path, flags, mode);
    }

    QByteArray m_name;
    QByteArray m_target;
    sqlite3_vfs *m_vfs;
    sqlite3_syscall_ptr m_previous;
    int m_planted = 0;
};

} // namespace testfiles
