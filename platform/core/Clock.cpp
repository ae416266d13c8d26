#include "platform/Clock.h"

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
    QDateTime current = QDateTime::currentDateTime();
    // Time stamps are whole seconds, as the databases have always stored them.
    current.setTime(QTime(current.time().hour(), current.time().minute(), current.time().second()));
    return current;
}

QDate today()
{
    return now().date();
}

void setFixedNow(const QDateTime &value)
{
    fixedNow() = value;
}

} // namespace platform
