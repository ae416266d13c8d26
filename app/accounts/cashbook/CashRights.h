#pragma once
// The right of the cash book: opening it, every change of cash boxes and cash bookings, and handing them over to the
// accounting.

#include <QtGlobal>

namespace accounts::cashbook {

constexpr qint16 RechtKassenbuch = 122;

} // namespace accounts::cashbook
