/*
 * Deletes one address after a chain of checks that each end the command early, from the user's
 * right to the payer check. Only when the write has succeeded is the address taken out of the list
 * in memory.
 */
#include "members/AddressDeletion.h"

#include "members/MemberRights.h"
#include "pattern/DataContext.h"
#include "platform/MessageBoxes.h"
#include "shell/ErrorSink.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsADRESSENItem.h"

namespace members {

bool deleteAddress(clsADRESSEN &list, const std::shared_ptr<clsADRESSENItem> &address)
{
    if (!address || !mayChange(RechtAdresseLoeschen))
        return false;
    // The second button is the default, so a hasty Enter answers No.
    if (platform::MsgBox(QStringLiteral("Adreß-/Mitglieds- und Zahlerdaten löschen?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return false;
    const auto paidFor = address->ZahlerFuer(true);
    if (paidFor && paidFor->CountAll() > 0) {
        platform::MsgBox(clsADRESSENItem::paysForOthersNotice(), platform::vbInformation, QStringLiteral("Hinweis"));
        return false;
    }
    // A failed write ends the command with the address kept: a later step must not act on a half-deleted address.
    {
        shell::ErrorOperation operation;
        const pattern::ErrorScope judged(address->context());
        address->setStatus(pattern::StatusDeleted);
        address->Apply();
        // The scope is asked after Apply. On failure the deleted mark is taken back, if Apply left
        // it, so that a later save does not delete the address after all.
        if (judged.failed()) {
            if (address->Status() == pattern::StatusDeleted)
                address->setStatus(pattern::StatusUnchanged);
            return false;
        }
    }
    // Remove needs the address's present index, so the renumbering comes after it.
    list.Remove(address->ColIndex());
    list.DoAutoColIndex();
    return true;
}

} // namespace members
