#include "platform/Clock.h"

#include "platform/BasicConversions.h"

#include <chrono>
#include <limits>
#include <mutex>
#include <optional>

namespace platform {
namespace {
QDateTime &fixedNow()
{
    static QDateTime value;
    return value;
}

// The wall clock's offset from UTC. Asking the system for local time reads the zone file on every call, which a
// bulk run that stamps thousands of rows would feel; the offset is asked again once a minute, so that a change
// to or from summer time shows within that minute.
qint64 utcOffsetSeconds(const QDateTime &utc)
{
    static std::mutex guard;
    static std::optional<std::chrono::steady_clock::time_point> askedAt;
    static qint64 offset = 0;
    const std::lock_guard<std::mutex> lock(guard);
    const auto clock = std::chrono::steady_clock::now();
    if (!askedAt || clock - *askedAt > std::chrono::minutes(1)) {
        offset = utc.toLocalTime().offsetFromUtc();
        askedAt = clock;
    }
    return offset;
}

} // namespace

QDateTime now()
{
    if (fixedNow().isValid())
        return fixedNow();
    // Time stamps are whole seconds of the wall clock, as the databases have always stored them. A bulk run stamps
    // many rows within one second, so the stamp of the current second is made once.
    static thread_local qint64 stampedSecond = std::numeric_limits<qint64>::min();
    static thread_local QDateTime stamp;
    const qint64 second = QDateTime::currentSecsSinceEpoch();
    if (second != stampedSecond) {
        const QDateTime utc = QDateTime::fromSecsSinceEpoch(second, Qt::UTC);
        const QDateTime current = utc.addSecs(utcOffsetSeconds(utc));
        stamp = conv::dateTime(current.date(), current.time());
        stampedSecond = second;
    }
    return stamp;
}

QDate today()
{
    return now().date();
}

void setFixedNow(const QDateTime &value)
{
    fixedNow() = conv::wallClock(value);
}

} // namespace platform
