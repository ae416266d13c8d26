#pragma once
// Someone who may write a folder of the club's planting symbolic links at the names the program is about to make
// there, again and again while it works: each name is removed and made a link to `target` in a loop on a thread of
// its own, until the race ends. What the program made at a name may thus go, and a link stand in its place, at any
// moment. The target is a database of the user's own (which must keep every byte and its mode) or a name where
// nothing may be made.

#include "FileBytes.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <atomic>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testfiles {

class LinkRace
{
public:
    LinkRace(const QStringList &names, const QString &target) : m_target(QFile::encodeName(target))
    {
        for (const QString &name : names)
            m_names.push_back(QFile::encodeName(name));
        m_thread = std::thread([this] {
            while (!m_stop.load()) {
                for (const QByteArray &name : m_names) {
                    ::unlink(name.constData());
                    if (::symlink(m_target.constData(), name.constData()) == 0)
                        ++m_planted;
                }
                std::this_thread::yield();
            }
        });
    }
    ~LinkRace() { end(); }
    LinkRace(const LinkRace &) = delete;
    LinkRace &operator=(const LinkRace &) = delete;

    // Stops planting and takes the last links away.
    void end()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        for (const QByteArray &name : m_names) {
            struct stat entry = {};
            if (::lstat(name.constData(), &entry) == 0 && S_ISLNK(entry.st_mode))
                ::unlink(name.constData());
        }
    }
    int planted() const { return m_planted.load(); }

private:
    QByteArray m_target;
    std::vector<QByteArray> m_names;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_planted{0};
    std::thread m_thread;
};

} // namespace testfiles
