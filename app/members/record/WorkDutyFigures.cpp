/*
 * Works out remaining hours and their price: 10 owed, 6 done at 7.50 gives 4 and 30.
 */
#include "members/record/WorkDutyFigures.h"

#include <algorithm>

namespace members::record {

WorkDutyFigures workDutyFigures(double hoursOwed, double hoursDone, double ratePerHour)
{
    // Negative when more was done than owed.
    const double remaining = hoursOwed - hoursDone;
    return {std::max(remaining, 0.0), std::max(remaining * ratePerHour, 0.0)};
}

} // namespace members::record
