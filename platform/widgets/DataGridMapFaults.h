#pragma once
// Tells the map observer of the entries of a column map (or an icon list's fields) that fill nothing.

#include "platform/CallSite.h"
#include <QStringList>

class QObject;

namespace platform {

// Each description with the place: the caller's file and line, and the named objects from the list's window down.
void reportMapFaults(const CallSite &where, const QObject *list, const QStringList &descriptions);

} // namespace platform
