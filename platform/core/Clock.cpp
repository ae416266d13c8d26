#include "platform/Clock.h"

#include "platform/BasicConversions.h"

namespace platform {
namespace {
QDateTime &fixedNow()
{
    static QDateTime value;
    return value;
}
} // namespace

QDateTime now()
{
    if (fixedNow().isValid())
        return fixedNow();
    const QDateTime current = QDateTime::currentDateTime();
    // Time stamps are whole seconds of the wall clock, as the databases have always stored them.
    const QTime time = current.time();
    return conv::dateTime(current.date(), QTime(time.hour(), time.minute(), time.second()));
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
