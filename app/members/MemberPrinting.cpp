/*
 * Looks up the open club anew for each print request and hands it to the report functions; without
 * one the request ends silently. The error report is installed as a callback, so it prints through
 * the club that is open when the user prints, not the one open at installation.
 */
#include "members/MemberPrinting.h"

#include "platform/FileVersion.h"
#include "reports/dialogs/fGridDrucken.h"
#include "reports/MemberReports.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/clsDatenbanken.h"
#include "shell/ErrorSink.h"
#include "shell/Startup.h"
#include "tavoro/core/basAllgemein.h"

namespace members {

std::optional<reports::ReportClub> openClubForReports()
{
    clsApplication *application = basAllgemein::currentApplication();
    clsDatenbanken *clubs = kalvera::AppTavoro() ? kalvera::AppTavoro()->Datenbanken() : nullptr;
    clsDatenbank *club = clubs ? clubs->OfApplication(application) : nullptr;
    // A club without a spooler counts as no club, because the result below dereferences the
    // spooler.
    if (!club || !club->Drucker())
        return std::nullopt;
    return reports::ReportClub{*club->Drucker(), *application};
}

void installErrorReport()
{
    shell::ErrorSink::instance().setReportPrinter([](clsErrors &errors) {
        if (const std::optional<reports::ReportClub> club = openClubForReports())
            reports::Fehlerbericht(*club, errors, platform::GetDateiVersion(QStringLiteral("kalvera.exe")));
    });
}

void printList(const QString &key, platform::DataGrid &grid)
{
    if (const std::optional<reports::ReportClub> club = openClubForReports())
        reports::GridDrucken(*club, key, grid);
}

} // namespace members
