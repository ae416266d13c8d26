/*
 * Prints the member statistics and the dues preview for members the user chooses first. Both
 * printouts get their choice from chooseMembers and print nothing if it returns none. Otherwise
 * they clear the spooler, let the report fill it and open the preview, in that order.
 */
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
    // A list of nothing but blanks counts as empty too.
    if (keys.trimmed().isEmpty()) {
        platform::MsgBox(QString::fromUtf8("Die gewählte Selektion enthält keine Mitglieder."), platform::vbInformation,
                         QStringLiteral("Hinweis"));
        return std::nullopt;
    }
    return keys;
}

namespace {

// "Datenauswahl" under the printout's caption; nullopt after "Schließen" or for a selection that finds nobody.
struct ChosenMembers
{
    // Null when no saved selection was chosen.
    std::shared_ptr<clsSELEKTIONENItem> selection;
    // Stays empty only without a selection, because chooseMembers gives up on a selection that has
    // no keys.
    QString ADR_INRs;
    QString Abteilungen;
};

std::optional<ChosenMembers> chooseMembers(const QString &caption, QWidget *parent)
{
    selectionscreens::fSelektionswahl choice(parent);
    choice.setWindowTitle(caption);
    platform::ShowModal(choice);
    if (choice.Cancel)
        return std::nullopt;
    // The choice is copied out of the dialog here, since the dialog ends with this function.
    ChosenMembers chosen{choice.Selektion(), QString(), choice.Abteilungen};
    if (chosen.selection) {
        const std::optional<QString> keys = selectedMembers(*chosen.selection);
        if (!keys)
            return std::nullopt;
        chosen.ADR_INRs = *keys;
    }
    return chosen;
}

} // namespace

void printMemberStatistics(const reports::ReportClub &club, QWidget *parent)
{
    const std::optional<ChosenMembers> chosen = chooseMembers(QStringLiteral("Mitglieder"), parent);
    const std::shared_ptr<clsADRESSEN> addresses = club.Application.ADRESSEN();
    if (!chosen || !addresses)
        return;
    club.Drucker.Clear();
    // The statistics take the selection itself, possibly null, where the dues preview takes its
    // keys; chosen keeps it alive during the call.
    reports::MitgliederStatistik(club, chosen->selection.get(), *addresses, chosen->Abteilungen);
    club.Drucker.Preview();
}

void printDuesPreview(const reports::ReportClub &club, QWidget *parent)
{
    const std::optional<ChosenMembers> chosen = chooseMembers(QStringLiteral("Beitragsvorschau"), parent);
    if (!chosen)
        return;
    club.Drucker.Clear();
    reports::Beitragsvorschau(club, chosen->ADR_INRs, chosen->Abteilungen);
    club.Drucker.Preview();
}

} // namespace members::addresses
