#pragma once
// What a cost centre or cost unit spent or earned month by month in the current fiscal year, beside its monthly
// budgets: the twelve budget months as the fiscal year holds them, and the posted amount booked on the cost
// object in each.

#include "platform/Amount.h"

#include <array>
#include <QDate>
#include <utility>

class clsFIBUApplication;
class clsFIBUBUCHUNGSJAHRItem;
class clsFIBUKOSTENGRUPPENItem;

namespace accounting::masterdata {

// The first and last day of each budget month, January first: the calendar month of that name within the fiscal
// year, so that a year from July to June finds January to June in its second calendar year. February ends on its
// last day, the 29th in a leap year.
std::array<std::pair<QDate, QDate>, 12> budgetMonths(const clsFIBUBUCHUNGSJAHRItem &year);

// The posted bookings of the month on the cost object (its number as cost centre or cost unit, after its TYP), by
// the accounting's balance rule: credit less debit, so that revenue is positive; for a cost object of kind costs
// (ART 2) without sign. 0 when the balance cannot be read.
money::Amount costActual(clsFIBUApplication &root, const clsFIBUKOSTENGRUPPENItem &group, const QDate &from,
                         const QDate &to);

} // namespace accounting::masterdata
