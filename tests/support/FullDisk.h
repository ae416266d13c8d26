#pragma once
// A disk that fills up while the program writes: for as long as this lives, no file of the process may grow past
// `bytes` (the limit of the file size, RLIMIT_FSIZE), and a write beyond it fails with "File too large" as one on a
// full disk fails with "No space left on device" (the signal the system would send instead is ignored meanwhile).
// Nothing of the machine but the test's own process is touched.

#include <csignal>
#include <sys/resource.h>

namespace testfiles {

class FullDisk
{
public:
    explicit FullDisk(rlim_t bytes)
    {
        m_madeLimit = ::getrlimit(RLIMIT_FSIZE, &m_previousLimit) == 0;
        m_previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previousLimit;
        limit.rlim_cur = bytes;
        m_madeLimit = m_madeLimit && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previousLimit);
        std::signal(SIGXFSZ, m_previousSignal);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool made() const { return m_madeLimit; }

private:
    rlimit m_previousLimit{};
    void (*m_previousSignal)(int) = SIG_DFL;
    bool m_madeLimit = false;
};

} // namespace testfiles
