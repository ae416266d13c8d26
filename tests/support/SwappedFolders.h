#pragma once
// A folder the program makes, put aside the moment it was made and before the program writes into it, and something
// else put at its path: whoever may write the folder above it (a member of the club's group) can rename it away and
// put a link to a folder of the user's in its place, or plant a link in it. The one maker of folders calls a hook once
// a folder is made and held (platform::setAfterFolderMade); the test's change happens there, at a moment the test
// names, and the folder of the user's outside is compared before and after.
//
// The same for a folder on the way of a road that reads, copies, opens or removes below the data folder, swapped for
// such a link while the road works (SwappedWhileWorking): the roads below a folder held call a hook after each file
// (platform::setAfterEachFile), and the swap happens after the file the test counts to.

#include "FileBytes.h"
#include "FolderState.h"
#include "platform/HeldFolder.h"
#include "platform/MakeFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace testfiles {

// What is done to a folder the moment it is made.
enum class FolderSwap {
    LinkInItsPlace, // renamed to its name with ".weg" appended, a link to the folder outside put at its name
    LinkPlantedInIt // a link to the user's file outside put into it, at the name "verweis.txt"
};

class SwappedFolders
{
public:
    // `when` is asked at every folder made, with its path and how often a folder of that path was made so far (1 the
    // first time); the folder is changed as `swap` says where it answers true.
    SwappedFolders(FolderSwap swap, std::function<bool(const QString &made, int time)> when)
        : m_swap(swap), m_when(std::move(when))
    {
        for (const char *name : {"geheim.txt", "index.xml", "tavoro2005.mdb", "brief.txt"}) {
            QFile file(m_outside.filePath(QLatin1String(name)));
            if (file.open(QIODevice::WriteOnly))
                file.write("nur meins");
            file.close();
            ::chmod(QFile::encodeName(file.fileName()).constData(), 0400);
        }
        m_before = folderState(m_outside.path());
        m_previous = platform::setAfterFolderMade([this](const QString &made) { changeMade(made); });
    }
    ~SwappedFolders() { platform::setAfterFolderMade(m_previous); }
    SwappedFolders(const SwappedFolders &) = delete;
    SwappedFolders &operator=(const SwappedFolders &) = delete;

    // The folders changed, by their paths.
    const QStringList &changed() const { return m_changed; }
    // Every folder made, in order, by its path.
    const QStringList &made() const { return m_made; }
    // What changed in the folder outside: "" when nothing was written, made, removed or given another mode there.
    std::string outsideChanged() const { return stateChanges(m_before, folderState(m_outside.path())); }
    QString outside() const { return m_outside.path(); }

private:
    void changeMade(const QString &made)
    {
        const QString path = QDir::cleanPath(made);
        m_made << path;
        if (!m_when(path, ++m_times[path]))
            return;
        const QByteArray name = QFile::encodeName(path);
        if (m_swap == FolderSwap::LinkInItsPlace) {
            const QByteArray aside = name + ".weg";
            if (::rename(name.constData(), aside.constData()) != 0 ||
                ::symlink(QFile::encodeName(m_outside.path()).constData(), name.constData()) != 0)
                return;
        } else {
            const QByteArray planted = name + "/verweis.txt";
            if (::symlink(QFile::encodeName(m_outside.filePath(QStringLiteral("geheim.txt"))).constData(),
                          planted.constData()) != 0)
                return;
        }
        m_changed << path;
    }

    FolderSwap m_swap;
    std::function<bool(const QString &, int)> m_when;
    QTemporaryDir m_outside;
    QMap<QString, QString> m_before;
    QHash<QString, int> m_times;
    QStringList m_made;
    QStringList m_changed;
    std::function<void(const QString &)> m_previous;
};

// A folder of the user's outside the club: his private key, readable by him alone, and what a test plants there; its
// state as it was made, to compare with.
class UsersFolder
{
public:
    // What the user's files hold, so that a copy of one is found wherever it lands.
    static constexpr const char *bait = "KOEDER des Benutzers";

    explicit UsersFolder(const std::function<void(const QString &folder)> &plant = {})
    {
        const QString key = m_folder.filePath(QStringLiteral("id_ed25519"));
        testfiles::write(key, bait);
        ::chmod(QFile::encodeName(key).constData(), 0400);
        if (plant)
            plant(m_folder.path());
        m_before = folderState(m_folder.path());
    }

    QString path() const { return m_folder.path(); }
    // What changed in it: "" when nothing was written, made, removed or given another mode there.
    std::string changed() const { return stateChanges(m_before, folderState(m_folder.path())); }
    // The files below `folder` that hold the user's bait: copies of his files taken into the club; links not followed.
    static QStringList baitIn(const QString &folder)
    {
        QStringList found;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (!it.fileInfo().isSymLink() && it.fileInfo().size() < (64 << 20) &&
                testfiles::bytes(file).contains(bait))
                found << file;
        }
        return found;
    }

private:
    QTemporaryDir m_folder;
    QMap<QString, QString> m_before;
};

// A folder on a road's way swapped for a link to a folder of the user's while the road works: once the road has read,
// copied, removed or given another mode to its `afterFiles`-th file below a folder held, the folder is renamed away
// (".weg" appended) and a link to the user's folder put at its name. The folder comes back as it goes, with what the
// road left in it.
class SwappedWhileWorking
{
public:
    SwappedWhileWorking(const QString &folder, int afterFiles, const std::function<void(const QString &)> &plant = {})
        : m_folder(QDir::cleanPath(folder)), m_afterFiles(afterFiles), m_users(plant)
    {
        m_previous = platform::setAfterEachFile([this](const QString &file) {
            m_files << file;
            if (m_swapped || m_files.size() != m_afterFiles)
                return;
            const QByteArray name = QFile::encodeName(m_folder);
            m_swapped = ::rename(name.constData(), QByteArray(name + ".weg").constData()) == 0 &&
                        ::symlink(QFile::encodeName(m_users.path()).constData(), name.constData()) == 0;
        });
    }
    ~SwappedWhileWorking()
    {
        platform::setAfterEachFile(m_previous);
        putBack();
    }
    SwappedWhileWorking(const SwappedWhileWorking &) = delete;
    SwappedWhileWorking &operator=(const SwappedWhileWorking &) = delete;

    bool swapped() const { return m_swapped; }
    // Every file the road named to the hook, in order.
    const QStringList &files() const { return m_files; }
    const UsersFolder &users() const { return m_users; }
    // The link taken away and the folder back at its name.
    void putBack()
    {
        if (!m_swapped)
            return;
        const QByteArray name = QFile::encodeName(m_folder);
        ::unlink(name.constData());
        ::rename(QByteArray(name + ".weg").constData(), name.constData());
        m_swapped = false;
    }

private:
    QString m_folder;
    int m_afterFiles;
    UsersFolder m_users;
    QStringList m_files;
    bool m_swapped = false;
    std::function<void(const QString &)> m_previous;
};

} // namespace testfiles
