#pragma once
// A trace line for the debug console; outside debug mode it is dropped.

#include <QString>

namespace shell {

void Trace(const QString &text);

} // namespace shell
