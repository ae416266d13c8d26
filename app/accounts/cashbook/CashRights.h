#pragma once
// The right of the cash book: opening it and every change of cash boxes and cash bookings.

#include <QtGlobal>

namespace accounts::cashbook {

constexpr qint16 RechtKassenbuch = 122;

} // namespace accounts::cashbook
