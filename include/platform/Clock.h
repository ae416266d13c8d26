#pragma once
// The one clock of the system: today and now come from here, so that tests can set them.

#include <QDateTime>

namespace platform {

// The current local date and time in whole seconds, or the time a test has set.
QDateTime now();
QDate today();

// Tests fix the clock; an invalid value lets it run with the system time again.
void setFixedNow(const QDateTime &value);

} // namespace platform
