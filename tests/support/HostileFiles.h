#pragma once
// What anyone who may write a folder the program reads from (or who hands the user a file to pick) can put at a name
// the program reads: a named pipe, at which a reader waits for a writer that may never come; a link to /dev/zero,
// which never ends; and a sparse file of 40 GB, which takes no room on the disk and all the memory when read whole.
// `readOnTheRoad` runs the program's own road that reads the name under a watch: it must come back at once, its
// memory bounded. A road still held by a pipe is released by the pipe's writer (PlantedPipe), and one that reads
// without end is ended with a message before it takes the machine's memory, so that a reader that waits or reads
// without bound fails its test instead of hanging the suite.

#include "PlantedPipe.h"
#include "platform/PrivateFiles.h"
#include "TimeBounds.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <thread>
#include <unistd.h>

namespace testfiles {

enum class Hostile { Pipe, EndlessDevice, SparseGiant };
inline constexpr Hostile hostileFiles[] = {Hostile::Pipe, Hostile::EndlessDevice, Hostile::SparseGiant};

inline const char *described(Hostile hostile)
{
    switch (hostile) {
    case Hostile::Pipe:
        return "a named pipe";
    case Hostile::EndlessDevice:
        return "a link to /dev/zero";
    case Hostile::SparseGiant:
        return "a sparse file of 40 GB";
    }
    return "";
}

// The hostile file at `path` (whatever lay there goes) for as long as this lives.
class PlantedHostile
{
public:
    PlantedHostile(const QString &path, Hostile hostile) : m_path(QFile::encodeName(path))
    {
        ::unlink(m_path.constData());
        switch (hostile) {
        case Hostile::Pipe:
            m_pipe = std::make_unique<PlantedPipe>(path, std::chrono::seconds(2));
            m_made = m_pipe->made();
            break;
        case Hostile::EndlessDevice:
            m_made = ::symlink("/dev/zero", m_path.constData()) == 0;
            break;
        case Hostile::SparseGiant: {
            const int fd = ::open(m_path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            m_made = fd >= 0 && ::ftruncate(fd, 40LL << 30) == 0;
            if (fd >= 0)
                ::close(fd);
            break;
        }
        }
    }
    ~PlantedHostile()
    {
        m_pipe.reset();
        ::unlink(m_path.constData());
    }
    PlantedHostile(const PlantedHostile &) = delete;
    PlantedHostile &operator=(const PlantedHostile &) = delete;

    bool made() const { return m_made; }
    // Whether a reader waited at the pipe until it was released.
    bool heldTheProgram() const { return m_pipe && m_pipe->heldTheProgram(); }

private:
    QByteArray m_path;
    bool m_made = false;
    std::unique_ptr<PlantedPipe> m_pipe;
};

// The process's resident memory in bytes.
inline qint64 residentBytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return qint64(resident) * ::sysconf(_SC_PAGESIZE);
}

// How a road went: how long it took, and by how much the process's resident memory grew at most meanwhile.
struct RoadRun
{
    std::chrono::milliseconds took{0};
    qint64 grewBy = 0;
};

// Runs the road, watching the memory; a road that takes more than `mostGrowth` more memory or more than `patience`
// (a bound against a hang: testtime::bound) is ended with a message naming `what`.
inline RoadRun readOnTheRoad(const char *what, const std::function<void()> &road,
                             std::chrono::seconds patience = std::chrono::seconds(20),
                             qint64 mostGrowth = 512LL * 1024 * 1024)
{
    const qint64 before = residentBytes();
    std::atomic<qint64> highest{before};
    std::atomic<bool> done{false};
    const auto started = std::chrono::steady_clock::now();
    const std::chrono::seconds most = patience * testtime::sanitizersSlowdown;
    std::thread watch([&] {
        while (!done) {
            const qint64 now = residentBytes();
            if (now > highest)
                highest = now;
            if (now - before > mostGrowth || std::chrono::steady_clock::now() - started > most) {
                std::fprintf(stderr, "%s: the road read without bound (%lld MB more memory, %lld s)\n", what,
                             static_cast<long long>((now - before) >> 20),
                             static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(
                                                        std::chrono::steady_clock::now() - started)
                                                        .count()));
                std::_Exit(1);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    road();
    done = true;
    watch.join();
    return {std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started),
            highest - before};
}

// The one reader's refusal of the hostile file at `path`: a pipe or a device is no regular file, the sparse file is
// larger than a file of its `kind` holds (`bound` as the refusal shows it: "1 MB").
inline QString refusalOf(Hostile hostile, const QString &path, const char *kind, const char *bound)
{
    if (hostile == Hostile::SparseGiant)
        return QStringLiteral("Die Datei \"%1\" ist zu groß für %2 (mehr als %3) und wird nicht gelesen.")
            .arg(path, QString::fromUtf8(kind), QString::fromUtf8(bound));
    return QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden: Sie ist keine gewöhnliche Datei.").arg(path);
}

// The one reader's refusal of the hostile file at `path` in a club's folder held for the session, where nothing is
// read through a link: the link to a device is refused as every link there is, the others as refusalOf says.
inline QString refusalInClubOf(Hostile hostile, const QString &path, const char *kind, const char *bound)
{
    return hostile == Hostile::EndlessDevice ? platform::linkRefusal(path) : refusalOf(hostile, path, kind, bound);
}

// The one copier's refusal of the hostile file at `path` (platform/CopyFiles.h): a pipe is no regular file, the
// sparse file larger than a file of its `kind` holds, and the link to a device is refused as every link is.
inline QString copyRefusalOf(Hostile hostile, const QString &path, const char *kind, const char *bound)
{
    switch (hostile) {
    case Hostile::SparseGiant:
        return QStringLiteral("Die Datei \"%1\" ist zu groß für %2 (mehr als %3) und wird nicht kopiert.")
            .arg(path, QString::fromUtf8(kind), QString::fromUtf8(bound));
    case Hostile::Pipe:
        return QStringLiteral("Die Datei %1 kann nicht kopiert werden: Sie ist keine gewöhnliche Datei.").arg(path);
    case Hostile::EndlessDevice:
        break;
    }
    return QStringLiteral("Die Datei %1 ist ein Verweis auf eine andere Datei; das Programm liest und schreibt sie "
                          "nicht. Bitte löschen Sie den Verweis.")
        .arg(path);
}

// The road came back at once (within `mostMilliseconds`, a bound against a hang: testtime::bound), without waiting at
// the pipe, its memory bounded.
inline void expectRefusedAtOnce(const PlantedHostile &planted, const RoadRun &run, int mostMilliseconds = 1000)
{
    EXPECT_FALSE(planted.heldTheProgram());
    EXPECT_LT(run.took.count(), testtime::bound(mostMilliseconds));
    EXPECT_LT(run.grewBy, 64LL << 20);
}

} // namespace testfiles
