/*
 * Settles the period for a VAT advance return before its report runs. The current client's VAT
 * switch decides whether the period dialog opens at all, and an empty optional stands for every
 * way of ending without a period.
 */
#include "ReportLaunchers.h"

#include "ClientCommands.h"
#include "fFIBUUmsatzsteuer.h"

#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"

namespace accounting::window {

std::optional<fibu::VatPeriod> chooseVatPeriod(QWidget *parent)
{
    clsFIBUApplication *root = accountingRoot();
    const auto client = root ? root->MyMandant() : nullptr;
    if (!client)
        return std::nullopt;
    if (!client->KZUSTVOR()) {
        platform::MsgBox(QStringLiteral("Es wurde keine Umsatzsteueranmeldung im Mandanten aktiviert."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return std::nullopt;
    }
    fFIBUUmsatzsteuer dialog(parent);
    dialog.setParentObj(client, root->MyBuchungsjahr());
    platform::ShowModal(dialog);
    // Closing the dialog without cancelling is not enough: a period whose start date is invalid
    // also counts as no choice.
    if (dialog.Cancel() || !dialog.Zeitraum().von.isValid())
        return std::nullopt;
    return dialog.Zeitraum();
}

} // namespace accounting::window
