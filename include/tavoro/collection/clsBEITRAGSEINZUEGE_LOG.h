#pragma once
// The protocol or the error lines of a collection run, in the order written.

#include "pattern/CollectionBase.h"
#include "platform/Amount.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOGItem.h"

#include <QSet>

class clsBEITRAGSEINZUEGE_LOG : public pattern::Collection<clsBEITRAGSEINZUEGE_LOGItem>
{
public:
    // The lines' amounts, each to the cent.
    money::Amount Summe() const;
    // Whether a line's invoice spans several departments (KZRechnungGES) or exactly one (KZRechnungABT): which
    // invoice letters the run's screen prepares.
    bool KZRechnungGES() const;
    bool KZRechnungABT() const;
    // The invoice positions (ID_RECHNUNGENPOS) of the lines whose invoice is paid, read for all lines by one
    // statement: what KZRechnungBezahlt tells of each line, for a list that shows every line.
    QSet<qint32> paidInvoicePositions() const;
    // Empties the list; the lines stay in the table.
    void ClearChilds() { clearItems(); }
};
