// What a client looks up in the root's current fiscal year for the screens: an account and an evaluation rubric.

#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPEN.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "fibu/root/YearTable.h"

namespace {

// Gives null when there is no application root or no current year; the lookups below pass that on
// to firstIn unchecked.
std::shared_ptr<pattern::DataContext> currentYearContext()
{
    clsFIBUApplication *application = fibu::root();
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = application ? application->MyBuchungsjahr() : nullptr;
    return year ? year->sharedYearContext() : nullptr;
}

} // namespace

// Searches by the account number that bookings carry, in the root's current year, even if this
// client isn't the one that year belongs to.
std::shared_ptr<clsFIBUKONTENItem> clsFIBUMANDANTENItem::GetKontoByNR(qint32 NR)
{
    return fibu::firstIn<clsFIBUKONTEN>(currentYearContext(), QStringLiteral("SELECT * FROM KONTEN WHERE NR = ?"),
                                        {NR});
}

// Searches by the row's ID, the value that ID_ID links refer to, not by the account number.
std::shared_ptr<clsFIBUKONTENItem> clsFIBUMANDANTENItem::GetKontoByID(qint32 ID)
{
    return fibu::firstIn<clsFIBUKONTEN>(currentYearContext(), QStringLiteral("SELECT * FROM KONTEN WHERE ID = ?"),
                                        {ID});
}

// Takes the rubric's row ID, as AuswertungsrubrikText does for accounts.
std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPENItem> clsFIBUMANDANTENItem::GetAuswertungsrubrik(qint32 ID)
{
    return fibu::firstIn<clsFIBUAUSWERTUNGSGRUPPEN>(
        currentYearContext(), QStringLiteral("SELECT * FROM AUSWERTUNGSGRUPPEN WHERE ID = ?"), {ID});
}
