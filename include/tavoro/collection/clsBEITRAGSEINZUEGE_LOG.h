#pragma once
// The protocol or the error lines of a collection run, in the order written.

#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOGItem.h"
#include "pattern/CollectionBase.h"
#include "platform/Amount.h"

class clsBEITRAGSEINZUEGE_LOG : public pattern::Collection<clsBEITRAGSEINZUEGE_LOGItem>
{
public:
    // The lines' amounts, each to the cent.
    money::Amount Summe() const;
    // Whether a line's invoice spans several departments (KZRechnungGES) or exactly one (KZRechnungABT): which
    // invoice letters the run's screen prepares.
    bool KZRechnungGES() const;
    bool KZRechnungABT() const;
    // Empties the list; the lines stay in the table.
    void ClearChilds() { clearItems(); }
};
