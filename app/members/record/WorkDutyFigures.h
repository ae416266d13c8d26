#pragma once
// What a membership's work duty comes to: the hours still to work and the amount due for them, neither below 0.

namespace members::record {

struct WorkDutyFigures
{
    double remainingHours = 0;
    double amountDue = 0;
};

WorkDutyFigures workDutyFigures(double hoursOwed, double hoursDone, double ratePerHour);

} // namespace members::record
