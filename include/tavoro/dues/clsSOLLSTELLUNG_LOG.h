#pragma once
// The protocol or the error lines of a debit-position run, keyed by their ID, with the run's totals.

#include "pattern/CollectionBase.h"
#include "platform/Amount.h"
#include "tavoro/dues/clsSOLLSTELLUNG_LOGItem.h"

#include <vector>

// The net amount of one department's bookings of a run.
struct clsSOLLSTELLUNG_SUM_ABT
{
    QString Abteilung;
    money::Amount BETRAG;
};

class clsSOLLSTELLUNG_LOG : public pattern::Collection<clsSOLLSTELLUNG_LOGItem>
{
public:
    // Debits less credits of the lines' bookings; a line without a booking adds nothing.
    money::Amount SummeSollstellung() const;
    // Per department name, in the order of the first line of each, the net amount of the run's protocol lines
    // (the protocol of the run that owns this list, whichever of its lists is asked).
    std::vector<clsSOLLSTELLUNG_SUM_ABT> SummeAbteilungen() const;
    qint16 CountWithoutErrors() const;
    // Empties the list; the lines stay in the table.
    void Clear() { clearItems(); }
};
