#pragma once
// The access code that switches on debug mode at start-up. It lives in the user's settings of the program (key
// DEBUGCODE of section OPTIONEN), so that an installation can change it without a new build; the program only
// knows the value an installation starts with.

#include <QString>

namespace kalvera {

// The stored access code, or the installation default when none is stored.
QString DebugAccessCode();
// Whether the typed text opens debug mode: equal to the stored code, letter case included. An empty code (an
// installation that stored nothing usable) never matches, so a cancelled input box cannot open debug mode.
bool IsDebugAccessCode(const QString &typed);

} // namespace kalvera
