#pragma once
// The rights the batch screens ask for, and the accounting they work on.

#include <QtGlobal>

class clsFIBUApplication;

namespace accounting::batches {

// "Stapel anlegen": making a batch, and deleting an open one with its bookings.
constexpr qint16 RechtStapelAnlegen = 211;
// "Stapel buchen": posting a batch.
constexpr qint16 RechtStapelBuchen = 213;

// Whether the login holds the right; otherwise its message is shown.
bool mayUse(qint16 right);

// The accounting the screens work on; none before the club's accounting was opened.
clsFIBUApplication *accounting();

} // namespace accounting::batches
