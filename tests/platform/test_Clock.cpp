// The running clock: the wall clock in whole seconds, made once per second for the many stamps of a bulk run.

#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, NowIsTheWallClockInWholeSeconds)
{
    platform::setFixedNow(QDateTime());
    const QDateTime local = QDateTime::currentDateTime();
    const QDateTime first = platform::now();
    EXPECT_EQ(first.time().msec(), 0);
    // Held as wall-clock time: its date and time are those of the local clock.
    const QDateTime wall(local.date(), local.time(), Qt::UTC);
    EXPECT_LE(std::abs(wall.secsTo(first)), 2);

    QDateTime previous = first;
    for (int i = 0; i < 20000; ++i) {
        const QDateTime stamp = platform::now();
        ASSERT_GE(stamp, previous);
        ASSERT_EQ(stamp.time().msec(), 0);
        previous = stamp;
    }
    EXPECT_EQ(platform::today(), platform::now().date());

    const QDateTime fixed(QDate(2026, 12, 13), QTime(10, 30, 0), Qt::UTC);
    platform::setFixedNow(fixed);
    EXPECT_EQ(platform::now(), fixed);
    platform::setFixedNow(QDateTime());
}

} // namespace
