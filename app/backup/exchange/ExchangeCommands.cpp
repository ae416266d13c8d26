/*
 * Binds three accounting menu keys to the tax audit export, the DATEV export and the DATEV import
 * notice, with both exports looking up the club when the command runs.
 */
#include "ExchangeCommands.h"

#include "DatevExport.h"
#include "TaxOfficeExport.h"

#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "shell/fMDI.h"
#include "shell/FrameActions.h"

namespace exchange {

void registerExchangeCommands()
{
    shell::registerFrameAction(QStringLiteral("mnuFibuExtrasFinanzamt"), [](fMDI &) {
        const ExportClub club = currentExportClub();
        const auto client = club.accounting ? club.accounting->MyMandant() : nullptr;
        const auto year = club.accounting ? club.accounting->MyBuchungsjahr() : nullptr;
        // The audit export takes its client number and year from these objects; without either the
        // command does nothing.
        if (client && year)
            DatenExportFinanzamt(club, client->NR(), year->JAHR());
    });
    // The club goes on unchecked because BuchungenAnDatev tests client, year and database itself.
    shell::registerFrameAction(QStringLiteral("mnuFibuExtrasANDATEV"),
                               [](fMDI &frame) { BuchungenAnDatev(currentExportClub(), &frame); });
    shell::registerFrameAction(QStringLiteral("mnuFibuExtrasVONDATEV"), [](fMDI &) { BuchungenVonDatev(); });
}

} // namespace exchange
