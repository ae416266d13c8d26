#pragma once
// The work duty charge of many memberships written by statements, a group of memberships at a time: the bookings,
// the settled memberships, the addresses' changed columns with their history, row versions, stamps and numbers,
// and their derived columns, as the charge of each membership through its address writes them.

#include "platform/BasicConversions.h"

#include <functional>
#include <QList>
#include <QString>

class clsApplication;

namespace workduty {

// One department membership as the run names it.
struct Membership
{
    qint64 ADR_INR = 0;
    qint64 NR_ABTEILUNG = 0;
};

// BERECH_ART of the dues keys that charge work duty.
inline constexpr int workDutyKeyCalculation = 5;

// Whether a dues key of that calculation type (BERECH_ART, as text) charges work duty.
inline bool isWorkDutyCalculation(const QString &berechArt)
{
    return conv::Val(berechArt) == workDutyKeyCalculation;
}

// Charges the memberships in their order, each as a whole or not at all. A membership whose charge the statements do
// not write as its address's save would (a key still to be made, an address or membership that its checks refuse,
// a number still to be drawn, an address charged twice in a group, a payer who pays through another or a member who
// pays for others besides) goes to `alone`, which charges it by itself and says whether it stood; so does every
// membership of a group whose statements failed. A charge that fails is rolled back alone: its error stays for the
// caller, beside one naming the member and department, and the others go on. `progress` hears the count charged
// after each. The number charged.
qint64 chargeInGroups(clsApplication &application, const QList<Membership> &memberships,
                      const std::function<bool(const Membership &)> &alone,
                      const std::function<void(qint64 charged)> &progress);

} // namespace workduty
