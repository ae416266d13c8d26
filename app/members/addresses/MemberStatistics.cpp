#include "members/addresses/MemberStatistics.h"

#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "reports/MemberReports.h"
#include "selection/fSelektionswahl.h"
#include "spooler/clsDruckspooler.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/selection/clsSELEKTIONENItem.h"

namespace members::addresses {

std::optional<QString> selectedMembers(clsSELEKTIONENItem &selection)
{
    const QString keys = selection.ADR_INRListe();
    if (keys.trimmed().isEmpty()) {
        platform::MsgBox(QString::fromUtf8("Die gewählte Selektion enthält keine Mitglieder."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return std::nullopt;
    }
    return keys;
}

void printMemberStatistics(const reports::ReportClub &club, QWidget *parent)
{
    selectionscreens::fSelektionswahl choice(parent);
    choice.setWindowTitle(QStringLiteral("Mitgliederstatistik"));
    platform::ShowModal(choice);
    if (choice.Cancel)
        return;
    const std::shared_ptr<clsSELEKTIONENItem> selection = choice.Selektion();
    if (selection && !selectedMembers(*selection))
        return;
    const std::shared_ptr<clsADRESSEN> addresses = club.Application.ADRESSEN();
    if (!addresses)
        return;
    club.Drucker.Clear();
    reports::MitgliederStatistik(club, selection.get(), *addresses, choice.Abteilungen);
    club.Drucker.Preview();
}

} // namespace members::addresses
