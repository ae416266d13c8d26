#pragma once
// Named moments of work that the program's end must not spoil wherever it comes (a restore that replaces a club's
// database and texts, a new fiscal year and its take-over): the work passes each by name, and a test stops a second
// program at one and ends it there, to see what the next opening makes of what it left.

#include <QString>

#include <functional>

namespace platform {

// Called with the name of every moment of work passed; hands back the one installed before.
std::function<void(const QString &)> setAtWorkPoint(std::function<void(const QString &)> hook);
// The work passes the moment `name`.
void atWorkPoint(const QString &name);

} // namespace platform
