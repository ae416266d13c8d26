#pragma once
// What another user puts at a file the program copies, reads or locks, where the file lay before or where none lay:
// the file made 40 GB by `truncate` (its bytes, and a hole after them), a named pipe, a link to /dev/zero and a link
// to a file of the user's. The file that lay there is kept in a folder of the test's own meanwhile and comes back
// after.

#include "FileBytes.h"
#include "PlantedLinks.h"
#include "PlantedPipe.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <optional>
#include <unistd.h>

namespace testfiles {

enum class Planted { Giant, Pipe, LinkToDevice, LinkToUsersFile };
inline constexpr Planted planted[] = {Planted::Giant, Planted::Pipe, Planted::LinkToDevice, Planted::LinkToUsersFile};

inline const char *described(Planted what)
{
    switch (what) {
    case Planted::Giant:
        return "the file made 40 GB by truncate";
    case Planted::Pipe:
        return "a named pipe";
    case Planted::LinkToDevice:
        return "a link to /dev/zero";
    case Planted::LinkToUsersFile:
        return "a link to a file of the user's";
    }
    return "";
}

// The file at `path` as another user leaves it for as long as this lives; the file that lay there is kept in a folder
// of the test's own meanwhile and comes back after.
class PlantedAt
{
public:
    PlantedAt(const QString &path, Planted what, const Outside &outside)
        : m_path(path), m_kept(m_keep.filePath(QStringLiteral("vorher")))
    {
        m_hadFile = QFileInfo::exists(path);
        if (what == Planted::Giant) {
            // As `truncate -s 40G` leaves it: the file's bytes, and a hole after them.
            m_made = (!m_hadFile || QFile::copy(path, m_kept)) && (m_hadFile || write(path, "Inhalt")) &&
                     ::truncate(QFile::encodeName(path).constData(), 40LL << 30) == 0;
            return;
        }
        m_made = !m_hadFile || QFile::rename(path, m_kept);
        if (what == Planted::LinkToUsersFile)
            m_made = m_made && outside.plant(path, LinkTo::File);
        else if (what == Planted::LinkToDevice)
            m_made = m_made && QFile::link(QStringLiteral("/dev/zero"), path);
        else
            m_made = m_made && m_pipe.emplace(path, std::chrono::seconds(2)).made();
    }
    ~PlantedAt()
    {
        m_pipe.reset();
        QFile::remove(m_path);
        if (m_hadFile)
            QFile::rename(m_kept, m_path);
    }
    PlantedAt(const PlantedAt &) = delete;
    PlantedAt &operator=(const PlantedAt &) = delete;

    bool made() const { return m_made; }
    bool heldTheProgram() const { return m_pipe && m_pipe->heldTheProgram(); }

private:
    QTemporaryDir m_keep;
    QString m_path;
    QString m_kept;
    bool m_hadFile = false;
    bool m_made = false;
    std::optional<PlantedPipe> m_pipe;
};

} // namespace testfiles
