#pragma once
// A named pipe put at a name the program reads (a database's journal, a letter's file) by anyone who may write the
// folder. A program that opens it for reading waits for a writer that never comes; so that a test of such a program
// ends instead of hanging, the pipe is opened from the writing side once the test has waited `patience`, and
// `heldTheProgram` then says that someone was waiting at it.

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace testfiles {

class PlantedPipe
{
public:
    explicit PlantedPipe(const QString &path, std::chrono::milliseconds patience = std::chrono::seconds(10))
        : m_path(QFile::encodeName(path))
    {
        ::unlink(m_path.constData());
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        if (m_made)
            m_releaser = std::thread([this, patience] {
                std::unique_lock<std::mutex> lock(m_mutex);
                // Again and again, should the program wait at it once more.
                while (!m_condition.wait_for(lock, patience, [this] { return m_done; })) {
                    // Succeeds only where a reader waits at the pipe; it then reads the pipe's end and goes on.
                    const int writer = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                    if (writer >= 0) {
                        m_held = true;
                        ::close(writer);
                    }
                }
            });
    }
    ~PlantedPipe()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_condition.notify_all();
        if (m_releaser.joinable())
            m_releaser.join();
        ::unlink(m_path.constData());
    }
    PlantedPipe(const PlantedPipe &) = delete;
    PlantedPipe &operator=(const PlantedPipe &) = delete;

    bool made() const { return m_made; }
    // Whether the program waited at the pipe until the test released it.
    bool heldTheProgram() const { return m_held; }

private:
    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_held{false};
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_done = false;
    std::thread m_releaser;
};

} // namespace testfiles
