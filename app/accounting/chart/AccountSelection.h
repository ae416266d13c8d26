#pragma once
// The selection of the account display: which of an account's bookings the list shows, by amount, contra account,
// voucher number and date, booking text, side and posting state, as one statement with every value bound, and the
// criteria as lines "label|value" for the account statement's printout.

#include "platform/Amount.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <QVariantList>

namespace accounting::chart {

// What the booking selection dialog hands over; a bound is taken when it is above 0 (a date when it is valid).
struct BookingCriteria
{
    money::Amount betragVon, betragBis;
    qint32 gegenkontoVon = 0, gegenkontoBis = 0;
    qint32 belegnummerVon = 0, belegnummerBis = 0;
    QDate belegDatumVon, belegDatumBis;
    QString buchungstext;
    QString kontoart; // "Soll", "Haben" or anything else for both sides
    enum class Posting { All, PostedOnly, UnpostedOnly } buchungen = Posting::PostedOnly;
};

struct SelectedBookings
{
    QString where; // the conditions after "WHERE", with "?" for the values
    QVariantList values;
    QStringList criteria;
};

// The account's bookings under the criteria. A "from" without "to" asks for that value exactly; a "to" without
// "from" asks nothing. The booking text matches anywhere in the text, its wildcards taken as plain characters.
SelectedBookings selectBookings(qint32 account, const BookingCriteria &criteria);
// Every posted booking of the account.
SelectedBookings allPostedBookings(qint32 account);

} // namespace accounting::chart
