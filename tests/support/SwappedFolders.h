#pragma once
// A folder the program makes, put aside the moment it was made and before the program writes into it, and something
// else put at its path: whoever may write the folder above it (a member of the club's group) can rename it away and
// put a link to a folder of the user's in its place, or plant a link in it. The one maker of folders calls a hook once
// a folder is made and held (platform::setAfterFolderMade); the test's change happens there, at a moment the test
// names, and the folder of the user's outside is compared before and after.

#include "FolderState.h"
#include "platform/MakeFolders.h"

#include <QDir>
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

} // namespace testfiles
