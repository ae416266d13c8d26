// Every program allocates through mimalloc, linked by the platform core. A build that lost it would still work, only
// slower, so this is where it shows: blocks of the program and of Qt come from mimalloc's heap.

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <mimalloc.h>
#include <QString>

namespace {

TEST(Allocator, TheProgramAndQtAllocateThroughMimalloc)
{
    // Filled, so that the compiler sees no read of memory never written.
    void *block = std::memset(std::malloc(64), 0, 64);
    EXPECT_TRUE(mi_is_in_heap_region(block));
    std::free(block);
    const auto *number = new int(7);
    EXPECT_TRUE(mi_is_in_heap_region(number));
    delete number;
    const QString text = QStringLiteral("Beitrag ") + QString::number(2026);
    EXPECT_TRUE(mi_is_in_heap_region(text.constData()));
}

} // namespace
