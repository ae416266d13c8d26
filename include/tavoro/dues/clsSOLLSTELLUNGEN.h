#pragma once
// The debit-position runs of the club, keyed by their ID; the root's list holds every run by debit-position date.

#include "pattern/CollectionBase.h"
#include "tavoro/dues/clsSOLLSTELLUNGENItem.h"

class clsSOLLSTELLUNGEN : public pattern::Collection<clsSOLLSTELLUNGENItem>
{
public:
    // Every run, by debit-position date.
    static QString allRuns() { return QStringLiteral("Select * from SOLLSTELLUNGEN ORDER BY SOLLSTELLUNGDATUM ASC"); }
};
