// Every program allocates through mimalloc, linked by the platform core. A build that lost it would still work, only
// slower, so this is where it shows: blocks of the program and of Qt come from mimalloc's heap. A build of everything
// under the sanitizers leaves mimalloc out (KALVERA_SANITIZE_ALL): there both tests are skipped, as what they show
// is mimalloc's.

#include "platform/Heap.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#if defined(KALVERA_MIMALLOC)
#include <mimalloc.h>
#endif
#include <QByteArray>
#include <QString>
#include <sys/resource.h>

namespace {

TEST(Allocator, TheProgramAndQtAllocateThroughMimalloc)
{
#if !defined(KALVERA_MIMALLOC)
    GTEST_SKIP() << "mimalloc is not the allocator of this build";
#else
    // Filled, so that the compiler sees no read of memory never written.
    void *block = std::memset(std::malloc(64), 0, 64);
    EXPECT_TRUE(mi_is_in_heap_region(block));
    std::free(block);
    const auto *number = new int(7);
    EXPECT_TRUE(mi_is_in_heap_region(number));
    delete number;
    const QString text = QStringLiteral("Beitrag ") + QString::number(2026);
    EXPECT_TRUE(mi_is_in_heap_region(text.constData()));
#endif
}

long minorPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// What Qt's PDF writer does for every page: two buffers of 10 MB taken (grown to 16 MB blocks), a page's worth of
// each written, both freed. Handed back to the system each time, every page costs fresh mappings and page faults;
// with the program's heap settings the same memory serves page after page.
TEST(Allocator, BuffersOfAPdfPageAreServedAgainWithoutFreshPages)
{
#if !defined(KALVERA_MIMALLOC)
    // The C library's allocator maps and unmaps blocks this large whatever its settings.
    GTEST_SKIP() << "mimalloc is not the allocator of this build";
#endif
    platform::tuneHeap();
    constexpr qsizetype BufferBytes = 10'000'000;
    constexpr qsizetype WrittenBytes = 64 * 1024;
    // What each page wrote is read back, so that none of it counts as unused.
    auto onePage = [] {
        QByteArray in;
        QByteArray out;
        in.resize(BufferBytes);
        out.resize(BufferBytes);
        std::memset(in.data(), 1, WrittenBytes);
        std::memset(out.data(), 2, WrittenBytes);
        return in.at(WrittenBytes - 1) + out.at(WrittenBytes - 1);
    };
    onePage();
    const long before = minorPageFaults();
    constexpr int Pages = 50;
    int written = 0;
    for (int page = 0; page < Pages; ++page)
        written += onePage();
    EXPECT_EQ(written, 3 * Pages);
    // Without the settings each page faults in the 32 pages it writes, and more.
    EXPECT_LT(minorPageFaults() - before, Pages);
}

} // namespace
