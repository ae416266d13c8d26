// The address grid's printouts: labels and membership cards through the label dialog, record cards into the
// preview, for every address of the grid's list or for the marked ones.

#include "members/addresses/AddressGridActions.h"

#include "controls/bapiADRGrid.h"
#include "members/addresses/fAdressauswahl.h"
#include "members/MemberPrinting.h"
#include "platform/MessageBoxes.h"
#include "reports/dialogs/fEtikettendruck.h"
#include "reports/LabelSheets.h"
#include "reports/MemberReports.h"
#include "spooler/clsDruckspooler.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/texts/clsETIKETTEN.h"
#include "tavoro/texts/clsETIKETTENItem.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"

namespace members::addresses {

namespace {

// The stored formats the two commands print on: address labels first, membership cards second.
constexpr qint32 addressLabelFormat = 1;
constexpr qint32 membershipCardFormat = 2;

} // namespace

// Gathers the addresses a letter or printout is meant for. Positions without an address are
// skipped, so callers may dereference each pointer unchecked, as XX_DoPrintKarteiblatt does.
// Without a list the result is empty.
QList<std::shared_ptr<clsADRESSENItem>> AddressGridActions::addressesConcerned(bool markedOnly) const
{
    QList<std::shared_ptr<clsADRESSENItem>> addresses;
    const std::shared_ptr<clsADRESSEN> list = m_grid.ParentObj();
    if (!list)
        return addresses;
    if (markedOnly) {
        // Marked addresses come in the order in which the grid reports their positions.
        for (const int position : m_grid.SelectedPositions())
            if (auto address = list->Item(position))
                addresses << address;
        return addresses;
    }
    // Positions run from 1 up to and including CountAll.
    for (qint32 position = 1; position <= list->CountAll(); ++position)
        if (auto address = list->Item(position))
            addresses << address;
    return addresses;
}

void AddressGridActions::printLabels(qint32 format, int AdressArt, bool markedOnly)
{
    const std::optional<reports::ReportClub> club = members::openClubForReports();
    if (!club)
        return;
    const std::shared_ptr<clsETIKETTENItem> stored = club->Application.Etiketten()->Item(format);
    // Without the stored format the command ends silently; there is nothing to lay the addresses
    // out on.
    if (!stored)
        return;
    // Emptied before loading, because each address is added to the source and anything left in it
    // would be printed as well.
    stored->Datasource()->Clear();
    for (const auto &address : addressesConcerned(markedOnly))
        stored->LoadDataSource(address.get(), qint16(AdressArt));
    reports::EtikettenDrucken(*club, stored);
}

void AddressGridActions::XX_Etiketten(bool markedOnly)
{
    // The address kind is asked before printLabels opens the club.
    printLabels(addressLabelFormat, fAdressauswahl::ask(&m_grid), markedOnly);
}

void AddressGridActions::XX_Ausweise(bool markedOnly)
{
    printLabels(membershipCardFormat, 0, markedOnly);
}

void AddressGridActions::XX_DoPrintKarteiblatt(bool markedOnly)
{
    // Only the marked variant asks. The second button, No, is the default, so pressing Enter at
    // once prints nothing.
    if (markedOnly &&
        platform::MsgBox(QStringLiteral("Möchten Sie von den markierten Adressen das Karteiblatt ausdrucken?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    const std::optional<reports::ReportClub> club = members::openClubForReports();
    if (!club)
        return;
    // The spooler is emptied once, before the loop, so that the cards of all addresses gather in
    // it and appear together in one preview.
    club->Drucker.Clear();
    for (const auto &address : addressesConcerned(markedOnly))
        reports::Karteiblatt(*club, *address);
    club->Drucker.Preview();
}

} // namespace members::addresses
