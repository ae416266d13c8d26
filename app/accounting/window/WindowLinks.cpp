/*
 * Keeps the table of the accounting window's links and decides for each whether it can be used and
 * what a click on it does. A link takes one of two routes: with a menu name it runs the command
 * registered under that name, otherwise its program key is looked up in the program registry and
 * opened as a window of the frame. linkAvailable follows the same two routes, and both
 * unavailableReason and openLink ask it first. The client's cost and VAT switches count only in
 * unavailableReason.
 */
#include "WindowLinks.h"

#include "ClientCommands.h"

#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "members/record/LaterVersion.h"
#include "platform/MessageBoxes.h"
#include "shell/clsMDIChilds.h"
#include "shell/ContentRegistry.h"
#include "shell/ErrorSink.h"
#include "shell/fMDI.h"
#include "shell/FrameActions.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsPROGRAMME.h"

namespace accounting::window {

namespace {

using P = LinkPanel;

// Gives null when no application is current, when it has no program list, or when the link has no
// program key, so callers test one pointer for all three.
std::shared_ptr<clsPROGRAMMEItem> programOf(const WindowLink &link)
{
    clsApplication *members = basAllgemein::currentApplication();
    const auto programs = members ? members->Programme() : nullptr;
    return programs && link.program ? programs->Item(QLatin1String(link.program)) : nullptr;
}

} // namespace

// The table is built on the first call and kept until the program ends, so references to its
// entries stay valid. The two flags at the end of an entry are positional and default to false:
// "nullptr, true" sets costs, while "nullptr, false, true" sets vat alone. The order of the
// entries is the order on the panels, so a new link belongs beside its neighbours there.
const std::vector<WindowLink> &windowLinks()
{
    // Each report link runs the menu item of the same report, which the accounting's reports register.
    static const std::vector<WindowLink> links = {
        {"lblKontenrahmenBearbeiten", P::Stammdaten, "Kontenrahmen bearbeiten", "mnuFIBUStammdatenKontenrahmen",
         nullptr},
        {"lblSteuerschlusselBearbeiten", P::Stammdaten, "Steuerschlüssel bearbeiten", "mnuFIBUStammdatenSteuersaetze",
         nullptr, false, true},
        {"lblBuchungstexteBearbeiten", P::Stammdaten, "Buchungstexte bearbeiten", "mnuFIBUStammdatenBuchungstexte",
         nullptr},
        {"lblKostengruppen", P::Stammdaten, "Kostengruppen bearbeiten", "mnuFIBUStammdatenKostengruppen", nullptr,
         true},
        {"lblAuswertungsrubriken", P::Stammdaten, "Auswertungsrubriken bearbeiten",
         "mnuFIBUStammdatenAuswertungsrubriken", nullptr},
        {"lblPlanbetraege", P::Stammdaten, "Planbeträge bearbeiten", "mnuFIBUStammdatenPlanbetraege", nullptr},
        {"lblFestkontenBearbeiten", P::Stammdaten, "Festkonten bearbeiten", "mnuFIBUStammdatenFestkonten", nullptr},
        {"lblStapelbuchen", P::Buchungen, "Stapelbuchen", nullptr, "CONFIBUSTAPEL"},
        {"lblErfassungsprotokoll", P::Buchungen, "Erfassungsprotokoll drucken", "mnuFibuBuchungenErfassungsprotokoll",
         nullptr},
        {"lblPrimaNota", P::Buchungen, "Primanota drucken", "mnuFibuBuchungenPrimaNota", nullptr},
        {"lblJournalDrucken", P::Buchungen, "Journal drucken", "mnuFibuBuchungenJournal", nullptr},
        {"lblSummenliste", P::Buchungen, "Summenliste drucken", "mnuFibuBuchungenSummenliste", nullptr},
        {"lblUmsatzsteuerWerteblatt", P::Buchungen, "Umsatzsteuerwerteblatt drucken", "mnuFibuBuchungenUstWerteblatt",
         nullptr},
        // Unlike the menu's account query, the link's lists the accounts ever posted first: its own command.
        {"lblKontoabfrage", P::Auswertungen, "Kontoabfrage öffnen", "lblKontoabfrage", nullptr},
        {"lblKontoblaetter", P::Auswertungen, "Kontoblätter drucken", "mnuFibuAuswertungenKontoblaetter", nullptr},
        {"lblSummenSalden", P::Auswertungen, "Summen- und Saldenliste drucken", "mnuFibuAuswertungenSummenSaldenListe",
         nullptr},
        {"lblSuSa", P::Auswertungen, "SuSa (Bilanz/GuV) drucken", "mnuFibuAuswertungenSuSa", nullptr},
        {"lblSollIstVergleich", P::Auswertungen, "Soll-Ist-Vergleich (Sachkonten) drucken", "mnuFibuAuswertungenGuV",
         nullptr},
        {"lblGUV", P::Auswertungen, "Gewinn und Verlust (GUV) drucken", "mnuFibuGUV", nullptr},
        {"lblHaushaltsplan", P::Auswertungen, "Haushaltsplan drucken", "mnuFibuAuswertungenHaushaltsplan", nullptr},
        {"lblPlanIST", P::Auswertungen, "Plan-Ist-Vergleich drucken", "mnuFibuAuswertungenPlanIst", nullptr},
        {"lblKostenstellenListe", P::Auswertungen, "Kostenstellen-Liste drucken",
         "mnuFibuAuswertungenKostenstellenListe", nullptr, true},
        {"lblKostentraegerListe", P::Auswertungen, "Kostenträger-Liste drucken",
         "mnuFibuAuswertungenKostentraegerListe", nullptr, true},
        {"lblKostenstellenKostenartenListe", P::Auswertungen, "Kostenstellen / Kostenarten-Liste drucken",
         "mnuFibuAuswertungenKostenstellenArtenListe", nullptr, true},
        {"lblKostentraegerKostenartenListe", P::Auswertungen, "Kostenträger / Kostenarten-Liste drucken",
         "mnuFibuAuswertungenKostentraegerArtenListe", nullptr, true},
        {"lblKostenartenKostenstellenListe", P::Auswertungen, "Kostenarten / Kostenstellen-Liste drucken",
         "mnuFibuAuswertungenKostenartenStellenListe", nullptr, true},
        {"lblKostenartenKostentraegerListe", P::Auswertungen, "Kostenarten / Kostenträger-Liste drucken",
         "mnuFibuAuswertungenKostenartenTraegerListe", nullptr, true},
        {"lblUmsatzsteuerVoranmeldung", P::Auswertungen, "Umsatzsteuervoranmeldung drucken",
         "mnuFibuAuswertungenUstVoranmeldung", nullptr},
    };
    return links;
}

// The menu name takes precedence: where one is set, the program key is not looked at. Both
// registries are asked anew on each call, so the answer changes as soon as a command or content is
// registered.
bool linkAvailable(const WindowLink &link)
{
    if (link.menu)
        return bool(shell::frameAction(QLatin1String(link.menu)));
    const auto program = programOf(link);
    return program && shell::hasContent(program->PROGID());
}

// The first reason that applies wins: a link without a registered target says so even when the
// client's switches would rule it out too. Without a client the switches are skipped, so a cost
// link that has its command returns an empty text.
QString unavailableReason(const WindowLink &link, const clsFIBUMANDANTENItem *client)
{
    if (!linkAvailable(link))
        return members::record::laterVersionText();
    if (link.costs && client && !client->KZBU_KOST())
        return QStringLiteral("Der Mandant bucht ohne Kostengruppen.");
    if (link.vat && client && !client->KZBU_UST())
        return QStringLiteral("Der Mandant bucht ohne Umsatzsteuer.");
    return QString();
}

void openLink(const WindowLink &link, QWidget * /*parent*/)
{
    // The code below relies on this check: it calls the menu's command without testing it again,
    // and it takes programOf's result as present.
    if (!linkAvailable(link))
        return;
    shell::ErrorOperation operation;
    fMDI *frame = shell::CurrentFrame();
    if (link.menu) {
        // Without a current frame the click ends here silently, as the command needs the frame as
        // its argument.
        if (frame)
            shell::frameAction(QLatin1String(link.menu))(*frame);
        return;
    }
    clsFIBUApplication *root = accountingRoot();
    // Reached only by links that open a program window, since menu links have already returned.
    // The window needs a fiscal year to work on, so the user is told to create one instead of
    // getting a window without data.
    if (!root || !root->MyBuchungsjahr()) {
        platform::MsgBox(QStringLiteral("Es ist noch kein Buchungsjahr vorhanden, bitte legen Sie ein Buchungsjahr "
                                        "an."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    if (clsMDIChilds *windows = frame ? frame->MDIChilds() : nullptr)
        windows->Add(programOf(link), QString(), true);
}

} // namespace accounting::window
