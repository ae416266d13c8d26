#pragma once
// The whole range of booking days, which the account getters of an address use for a missing date.

#include "platform/BasicConversions.h"

#include <QDate>
#include <QDateTime>

inline QDateTime wholeRangeFrom()
{
    return conv::dateTime(QDate(1900, 1, 1));
}

inline QDateTime wholeRangeTo()
{
    return conv::dateTime(QDate(2199, 12, 31));
}
