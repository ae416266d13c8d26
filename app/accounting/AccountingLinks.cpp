#include "accounting/AccountingLinks.h"

#include "accounting/assets/conFIBUANLAGEN.h"
#include "accounting/batches/BatchPrinters.h"
#include "accounting/batches/CashTakeOver.h"
#include "accounting/batches/fFIBUStapelAuswahl.h"
#include "accounting/chart/ChartHooks.h"
#include "accounting/chart/ChartScreens.h"
#include "accounting/masterdata/MasterData.h"
#include "accounting/printing/fFIBUDruckeigenschaften.h"
#include "accounting/printing/fFIBUDruckeigenschaftenGUV.h"
#include "accounting/printing/fFIBUDruckeigenschaftenKostenarten.h"
#include "accounting/printing/fFIBUDruckeigenschaftenKostenstellen.h"
#include "accounting/printing/fFIBUKontenrahmenDruckSelektion.h"
#include "accounting/printing/fFIBUKontoblaetterDruck.h"
#include "accounting/rubrics/bapiFIBUAuswertungsrubriken.h"
#include "accounting/rubrics/fFIBUAuswertungsrubrikenAuswahl.h"
#include "accounting/rubrics/RubricScreens.h"
#include "accounting/window/ReportLaunchers.h"
#include "accounting/window/WindowLinks.h"
#include "accounts/cashbook/CashAccounting.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "reports/accounting/AccountingReports.h"
#include "reports/accounting/AssetReports.h"
#include "reports/accounting/Evaluations.h"
#include "shell/clsDatenbank.h"
#include "shell/clsMDIChilds.h"
#include "shell/fMDI.h"
#include "shell/FrameActions.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsPROGRAMME.h"

#include <functional>
#include <optional>

namespace accounting {

namespace {

// The printers, member root and accounting of a club, as the accounting's printouts take them.
std::optional<accreports::AccountingClub> reportClub(clsDatenbank *club)
{
    if (!club || !club->Drucker() || !club->Application() || !club->ApplicationFIBU())
        return std::nullopt;
    return accreports::AccountingClub{*club->Drucker(), *club->Application(), *club->ApplicationFIBU()};
}

void onMenu(const char *menu, std::function<void(fMDI &frame)> action)
{
    shell::registerFrameAction(QLatin1String(menu), std::move(action));
}

// A printout with a dialog of its own, on the frame's club.
void onPrintMenu(const char *menu, std::function<void(const accreports::AccountingClub &, QWidget *)> print)
{
    onMenu(menu, [print = std::move(print)](fMDI &frame) {
        if (const auto club = reportClub(frame.Datenbank()))
            print(*club, &frame);
    });
}

// A batch printout: the batch chosen among the year's closed (kind 2) or open (kind 3) batches, then the report.
// With `noBatches`, a year without such batches says so instead of offering an empty choice.
void printChosenBatch(fMDI &frame, qint32 kind, bool (*print)(const accreports::AccountingClub &, qint32),
                      const char *noBatches = nullptr)
{
    const auto club = reportClub(frame.Datenbank());
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = masterdata::currentYear();
    const std::shared_ptr<clsFIBUSTAPEL> offered = year ? year->Stapel(true, kind) : nullptr;
    if (noBatches && club && (!offered || offered->CountAll() == 0)) {
        platform::MsgBox(QString::fromUtf8(noBatches), platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    if (!club || !year)
        return;
    batches::fFIBUStapelAuswahl chooser(&frame);
    chooser.setParentObj(offered);
    platform::ShowModal(chooser);
    const std::shared_ptr<clsFIBUSTAPELItem> batch = chooser.Cancel() ? nullptr : chooser.MyStapelItem();
    if (!batch)
        return;
    platform::ShowBitteWarten();
    print(*club, batch->ID());
    platform::HideBitteWarten();
}

// A batch printout of the menu: a year without such a batch says so instead of offering an empty choice.
void onBatchPrintMenu(const char *menu, qint32 kind, bool (*print)(const accreports::AccountingClub &, qint32),
                      const char *noBatches)
{
    onMenu(menu, [kind, print, noBatches](fMDI &frame) { printChosenBatch(frame, kind, print, noBatches); });
}

// What the printouts of a posted batch say when the year has none.
const char *const noPostedBatch = "Es ist kein verbuchter Buchungsstapel vorhanden. Bitte verbuchen Sie erst einen "
                                  "Stapel.";

std::optional<chart::ChosenRubric> chooseRubric(int typ, qint32 current, QWidget *parent)
{
    rubrics::fFIBUAuswertungsrubrikenAuswahl chooser(parent);
    chooser.setTyp(qint16(typ));
    chooser.setAktuelleAuswahlID(current);
    chooser.setParentObj(masterdata::currentYear());
    platform::ShowModal(chooser);
    if (chooser.Cancel())
        return std::nullopt;
    return chart::ChosenRubric{chooser.SelectedItemID(), chooser.SelectedItemText()};
}

void printAccountStatement(qint32 account, const QString &sql, const QVariantList &values, const QStringList &criteria,
                           QWidget *)
{
    const auto club = reportClub(accounts::cashbook::currentClub());
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = masterdata::currentYear();
    clsDbLayer *layer = year ? year->myDbLayer() : nullptr;
    if (!club || !layer)
        return;
    QList<qint32> bookings;
    const DBRecordsetPtr rows = layer->OpenRecordset(sql, values);
    const int id = rows ? rows->FieldIndex(QStringLiteral("ID")) : -1;
    for (; rows && id >= 0 && !rows->Eof(); rows->MoveNext())
        bookings.append(rows->Value(id).toInt());
    accreports::printKontoauszug(*club, bookings, account, criteria);
}

} // namespace

void Print_Journal(fMDI &frame)
{
    printChosenBatch(frame, 2, accreports::printJournal,
                     "Es sind keine Buchungsstapel vorhanden, bitte legen Sie erst einen Buchungsstapel an.");
}

void registerLinks()
{
    masterdata::setAccountEditor([](const std::shared_ptr<clsFIBUKONTENItem> &account, QWidget *parent) {
        chart::editAccount(account, parent);
    });
    chart::setRubricChooser(chooseRubric);
    chart::setAccountStatementPrinter(printAccountStatement);
    rubrics::bapiFIBUAuswertungsrubriken::setPrinter([](const QString &area) {
        if (const auto club = reportClub(accounts::cashbook::currentClub()))
            accreports::printAuswertungsrubriken(*club, area);
    });
    chart::setChartPrinter([](QWidget *parent) {
        if (const auto club = reportClub(accounts::cashbook::currentClub()))
            printing::Print_Kontenplan(*club, parent);
    });

    assets::registerScreens();
    assets::setAssetPrinters({[] {
                                  if (const auto club = reportClub(accounts::cashbook::currentClub()))
                                      accreports::printAnlagenspiegel(*club);
                              },
                              [](const std::vector<std::shared_ptr<clsFIBUANLAGENItem>> &cards) {
                                  if (const auto club = reportClub(accounts::cashbook::currentClub()))
                                      accreports::printKarteiblaetter(*club, cards);
                              }});
    onMenu("mnuFibuExtrasAnlagenbuchhaltung", [](fMDI &frame) {
        clsApplication *members = basAllgemein::currentApplication();
        const auto programs = members ? members->Programme() : nullptr;
        if (clsMDIChilds *windows = programs ? frame.MDIChilds() : nullptr)
            windows->Add(programs->Item(QStringLiteral("CONFIBUANLAGEN")), QString(), true);
    });
    onMenu("mnuFIBUStammdatenAuswertungsrubriken", [](fMDI &frame) { rubrics::Edit_Auswertungsrubriken(&frame); });
    onMenu("mnuFIBUStammdatenZuordnung", [](fMDI &frame) { rubrics::Zuordnung_Auswertungsrubriken(&frame); });
    onMenu("mnuFIBUStammdatenPlanbetraege", [](fMDI &frame) { rubrics::Edit_Planbetraege(&frame); });
    onMenu("mnuFibuExtrasAuswertungenUebernehmen", [](fMDI &frame) { rubrics::Auswertungen_Uebernehmen(&frame); });

    // The batch list is a program window, opened as the accounting window's link opens it.
    onMenu("mnuFibuBuchungenStapelbuchen", [](fMDI &frame) {
        for (const window::WindowLink &link : window::windowLinks())
            if (link.program && QLatin1String(link.program) == QLatin1String("CONFIBUSTAPEL"))
                window::openLink(link, &frame);
    });
    onBatchPrintMenu("mnuFibuBuchungenErfassungsprotokoll", 3, accreports::printErfassungsprotokoll,
                     "Es ist kein offener Buchungsstapel vorhanden. Das Erfassungsprotokoll wird für einen noch nicht "
                     "verbuchten Stapel gedruckt.");
    onBatchPrintMenu("mnuFibuBuchungenPrimaNota", 2, accreports::printPrimaNota, noPostedBatch);
    onMenu("mnuFibuBuchungenJournal", Print_Journal);
    onBatchPrintMenu("mnuFibuBuchungenSummenliste", 2, accreports::printSummenliste, noPostedBatch);
    onMenu("mnuFibuExtrasKassenbuch", [](fMDI &frame) { batches::UebernahmeKassenbuch(&frame); });
    const auto onClub = [](bool (*print)(const accreports::AccountingClub &, qint32)) {
        return [print](qint32 batchId) {
            const auto club = reportClub(accounts::cashbook::currentClub());
            return club && print(*club, batchId);
        };
    };
    batches::setBatchPrinters({onClub(accreports::printErfassungsprotokoll), onClub(accreports::printPrimaNota),
                               onClub(accreports::printJournal), onClub(accreports::printSummenliste),
                               onClub(accreports::printUmsatzsteuerWerteblatt), [](const QList<qint32> &ids) {
                                   const auto club = reportClub(accounts::cashbook::currentClub());
                                   return club && accreports::printKontoauszug(*club, ids, 0, std::nullopt);
                               }});
    onPrintMenu("mnuFibuAuswertungenKontoblaetter", printing::openKontoblaetterDruck);
    onPrintMenu("mnuFibuAuswertungenKostenstellenListe",
                [](const auto &club, QWidget *parent) { printing::printKostengruppenListe(club, 1, parent); });
    onPrintMenu("mnuFibuAuswertungenKostentraegerListe",
                [](const auto &club, QWidget *parent) { printing::printKostengruppenListe(club, 2, parent); });
    onPrintMenu("mnuFibuAuswertungenKostenstellenArtenListe", [](const auto &club, QWidget *parent) {
        printing::printKostengruppenKostenartenListe(club, 1, parent);
    });
    onPrintMenu("mnuFibuAuswertungenKostentraegerArtenListe", [](const auto &club, QWidget *parent) {
        printing::printKostengruppenKostenartenListe(club, 2, parent);
    });
    onPrintMenu("mnuFibuAuswertungenKostenartenStellenListe",
                [](const auto &club, QWidget *parent) { printing::printKostenartenListe(club, 1, parent); });
    onPrintMenu("mnuFibuAuswertungenKostenartenTraegerListe",
                [](const auto &club, QWidget *parent) { printing::printKostenartenListe(club, 2, parent); });
    onPrintMenu("mnuFibuAuswertungenSummenSaldenListe", [](const auto &club, QWidget *parent) {
        printing::printEvaluation(club, QString(), &accreports::printSummensaldenliste, parent);
    });
    onPrintMenu("mnuFibuGUV", [](const auto &club, QWidget *parent) {
        printing::printEvaluation(club, QStringLiteral("GUV"), &accreports::printGUV, parent);
    });
    onPrintMenu("mnuFibuAuswertungenHaushaltsplan", [](const auto &club, QWidget *parent) {
        printing::printEvaluation(club, QStringLiteral("HH"), &accreports::printHaushaltsplan, parent);
    });
    onPrintMenu("mnuFibuAuswertungenPlanIst", [](const auto &club, QWidget *parent) {
        printing::printEvaluation(club, QStringLiteral("PI"), &accreports::printPlanIst, parent);
    });
    onPrintMenu("mnuFibuAuswertungenSuSa", [](const auto &club, QWidget *parent) {
        printing::printEvaluation(club, QString(), &accreports::printSuSa, parent);
    });
    onPrintMenu("mnuFibuAuswertungenUstVoranmeldung", [](const auto &club, QWidget *parent) {
        const std::optional<fibu::VatPeriod> period = window::chooseVatPeriod(parent);
        if (!period)
            return;
        platform::ShowBitteWarten();
        accreports::printUmsatzsteuerVoranmeldung(club, *period);
        platform::HideBitteWarten();
    });
    onBatchPrintMenu("mnuFibuBuchungenUstWerteblatt", 2, accreports::printUmsatzsteuerWerteblatt, noPostedBatch);
    onPrintMenu("mnuFibuAuswertungenGuV", printing::printSollIstVergleich);
}

} // namespace accounting
