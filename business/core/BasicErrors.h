#pragma once
// Basic's run-time error numbers, for the members that report an error as Basic would.

#include <QtGlobal>

namespace basic {

constexpr qint32 errOverflow = 6;
constexpr qint32 errTypeMismatch = 13;
constexpr qint32 errPathFileAccess = 75;
constexpr qint32 errNoObject = 91;

} // namespace basic
