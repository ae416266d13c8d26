#pragma once
// The rights of the donations program: seeing the club's donations, and changing them (cancelling them and
// printing their receipts, which numbers them).

#include <QtGlobal>

namespace accounts::donations {

constexpr qint16 RechtSpendenAnsehen = 120;
constexpr qint16 RechtSpendenBescheinigen = 121;

} // namespace accounts::donations
