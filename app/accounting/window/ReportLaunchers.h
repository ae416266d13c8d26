#pragma once
// What the accounting's report launchers ask before their report runs, for the reports to call when they are
// registered with the frame's menu items (WindowLinks.h).

#include "fibu/root/FiscalCalendar.h"

#include <optional>

class QWidget;

namespace accounting::window {

// The period of the current client's VAT advance return: nothing without a current client, a message when the
// client makes no VAT return, otherwise the period chosen in the VAT period dialog; nothing when it was cancelled.
std::optional<fibu::VatPeriod> chooseVatPeriod(QWidget *parent);

} // namespace accounting::window
