/*
 * Ties two menu entries to the manual payment list, one for each kind; a click reads the club and
 * the database from the frame at that moment.
 */
#include "runs/manual/ManualPaymentScreens.h"

#include "runs/manual/fManuelleLastschriften.h"
#include "shell/clsDatenbank.h"
#include "shell/fMDI.h"
#include "shell/FrameActions.h"
#include "tavoro/collection/clsMANUELLE_LSTItem.h"

namespace runs::manual {

void registerScreens()
{
    const struct
    {
        const char *menu;
        qint32 art;
    } manualPaymentMenus[] = {
        {"mnuExtrasDTALastschriften", clsMANUELLE_LSTItem::Lastschrift},
        {"mnuExtrasDTAUeberweisungen", clsMANUELLE_LSTItem::Ueberweisung},
    };
    for (const auto &entry : manualPaymentMenus) {
        // Copied for the lambda to capture by value, since it runs long after the local table is
        // gone.
        const qint32 art = entry.art;
        shell::registerFrameAction(QLatin1String(entry.menu), [art](fMDI &frame) {
            if (!frame.ParentObj() || !frame.Datenbank() || !frame.Datenbank()->Drucker())
                return;
            showManualPayments(reports::ReportClub{*frame.Datenbank()->Drucker(), *frame.ParentObj()}, art,
                               frame.Datenbank()->PfadDTA, &frame);
        });
    }
}

} // namespace runs::manual
