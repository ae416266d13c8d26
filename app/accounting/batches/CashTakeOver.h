#pragma once
// Taking the cash book over into the accounting: an open batch of the current fiscal year (or a new one), a cash box
// of the current client and the cash bookings chosen of those it handed over become bookings of that batch. A cash
// booking is marked transferred only when its booking was stored; those the batch refuses stay in the cash book and
// are named to the user. A list or rule that cannot be read, or a file another user or program holds, ends the
// take-over with nothing written and the held files named.

class QWidget;

namespace accounting::batches {

void UebernahmeKassenbuch(QWidget *parent);

} // namespace accounting::batches
