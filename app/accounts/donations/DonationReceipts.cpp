/*
 * Makes donation receipts for bookings and hands the resulting letters to the text editor. A run
 * is gathered in a ReceiptRun: the template is looked up, the letter is made, the number is issued
 * and stored with the bookings in one unit of work, and then a merge row is added to the letter.
 * Templates, letter and donor are checked before a number is issued, because a committed number
 * stays with its bookings. Issuing reports failure as 0, and the callers then add no merge row and
 * count no receipt. SpendeDrucken is the entry for a single booking chosen by the user, while the
 * two printAll functions work through a list.
 */
#include "DonationReceipts.h"

#include "accounts/sheet/fKontoauszugAuswaehlen.h"
#include "controls/basisTextbox.h"
#include "controls/fAuswahl.h"
#include "DonationRights.h"
#include "forms/GoneRow.h"
#include "forms/RechtePruefung.h"
#include "members/addresses/fAdressauswahl.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/dues/clsBJOURNALItem.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "texts/screens/TextScreenServices.h"

#include <algorithm>
#include <functional>
#include <QListWidget>

namespace accounts::donations {

namespace {

const QString kReceiptsObject = QStringLiteral("basAllgemein");

// The settings are read from the first item of their collection, which counts from 1. Null comes
// back when there is no collection or it is empty, so each caller tests for it.
std::shared_ptr<clsEINSTELLUNGENItem> donationReceiptsSettings(clsApplication &root)
{
    const auto settings = root.Einstellungen();
    return settings && settings->CountAll() > 0 ? settings->Item(1) : nullptr;
}

// Without settings the answer is false, so the titles fall back to their non-political form.
bool donationReceiptsPolitical(clsApplication &root)
{
    const auto settings = donationReceiptsSettings(root);
    return settings && settings->KZPOLITISCH();
}

// The template of a single receipt of the booking as the basic settings name it; 0 when none is set.
qint32 singleReceiptTemplate(clsApplication &root, const clsBJOURNALItem &booking)
{
    // Kind "4" takes its template from the political switch and ignores BS_NR. For other bookings
    // BS_NR 1 to 6 picks the template of the same number: BS_NR 3 gives VORLAGESPENDENART3, BS_NR
    // 7 gives 0. ART "2" is not tested here, because both callers have already sorted out other
    // kinds by their empty title.
    const auto settings = donationReceiptsSettings(root);
    if (!settings)
        return 0;
    if (booking.ART() == QLatin1String("4"))
        return settings->KZPOLITISCH() ? settings->VORLAGESPENDENART8() : settings->VORLAGESPENDENART7();
    switch (booking.BS_NR()) {
    case 1:
        return settings->VORLAGESPENDENART1();
    case 2:
        return settings->VORLAGESPENDENART2();
    case 3:
        return settings->VORLAGESPENDENART3();
    case 4:
        return settings->VORLAGESPENDENART4();
    case 5:
        return settings->VORLAGESPENDENART5();
    case 6:
        return settings->VORLAGESPENDENART6();
    default:
        return 0;
    }
}

// As with the single receipts, 0 stands for a missing template or missing settings, and
// donationReceiptsTemplateSet turns it into the message.
qint32 collectiveReceiptTemplate(clsApplication &root)
{
    const auto settings = donationReceiptsSettings(root);
    if (!settings)
        return 0;
    return settings->KZPOLITISCH() ? settings->VORLAGESPENDENART_SAMMEL_POLITIK()
                                   : settings->VORLAGESPENDENART_SAMMEL_VEREIN();
}

QString collectiveReceiptTitle(clsApplication &root)
{
    return donationReceiptsPolitical(root) ? QStringLiteral("Sammelbestätigung (politisch)")
                                           : QStringLiteral("Sammelbestätigung");
}

// A template of 0 or less is missing: told before anything is numbered.
bool donationReceiptsTemplateSet(qint32 templateId)
{
    if (templateId > 0)
        return true;
    platform::MsgBox(QStringLiteral("Diese Aktion kann nicht durchgeführt werden, da die notwendige Spendenvorlagen in "
                                    "den Grundeinstellungen nicht hinterlegt wurde."),
                     platform::vbInformation, platform::noticeTitle);
    return false;
}

// The donor's donations of one calendar year, kinds 2 and 4, in booking order; the items live with their list.
struct DonationReceiptsYear
{
    std::shared_ptr<clsBJOURNAL> list;
    std::vector<std::shared_ptr<clsBJOURNALItem>> bookings;
};

// Reads the bookings afresh from the database, independent of the list the user sees. Cancelled
// bookings and gifts in kind are not filtered out here; callers that count donations must test
// them with IstSpende and IstSachspende.
DonationReceiptsYear donationReceiptsOfYear(clsApplication &root, qint32 adrInr, int year)
{
    DonationReceiptsYear found{std::make_shared<clsBJOURNAL>(), {}};
    found.list->setParent(&root);
    // The upper bound is the first day of the next year and is itself excluded. For 2023 the range
    // runs from 1 January 2023 up to but not including 1 January 2024, so a booking on 31 December
    // with a time of day still belongs to it.
    found.list->OpenCollection(
        QStringLiteral("SELECT * FROM BJOURNAL WHERE ADR_INR = ? AND BUCH_DAT >= ? AND BUCH_DAT < ? AND (ART='2' OR "
                       "ART='4') ORDER BY BUCH_DAT ASC, ID ASC"),
        {adrInr, conv::dateTime(QDate(year, 1, 1)), conv::dateTime(QDate(year + 1, 1, 1))});
    // Item counts from 1, so the loop includes CountAll itself.
    for (qint32 i = 1; i <= found.list->CountAll(); ++i)
        found.bookings.push_back(found.list->Item(i));
    return found;
}

// Issues the receipt's number (issue) and stores it with the bookings' print dates as one unit: the number, or 0
// when nothing stood and the bookings hold what they held before.
qint32 donationReceiptsIssue(clsApplication &root, const std::vector<std::shared_ptr<clsBJOURNALItem>> &bookings,
                             const std::function<qint32()> &issue)
{
    pattern::UnitOfWork work(root.context(), kReceiptsObject, QStringLiteral("XX_SpendenDruck"));
    if (!work.begun())
        return 0;
    // The bookings are handed to the unit of work before issue() changes them; a rollback can only
    // bring back values that were kept beforehand.
    for (const auto &booking : bookings)
        work.keep(*booking);
    const qint32 number = issue();
    // A number alone is not enough: at least one booking must hold it and still count as a
    // donation. If issue() returns 17 but no booking carries 17, everything is rolled back. An
    // empty list of bookings fails here as well.
    const bool carried = std::any_of(bookings.begin(), bookings.end(), [number](const auto &booking) {
        return booking->Spendennummer() == number && booking->IstSpende();
    });
    if (number <= 0 || !carried || work.failed()) {
        work.rollback();
        return 0;
    }
    // A commit that fails also gives 0, so a caller sees a number above 0 only once it has been
    // stored.
    return work.commit() ? number : 0;
}

qint32 donationReceiptsIssueSingle(clsApplication &root, clsBJOURNALItem &booking)
{
    // The shared pointer has an empty deleter because the caller owns the booking. It must not
    // outlive this call; it only lets a single booking pass through the same path as a whole year.
    std::shared_ptr<clsBJOURNALItem> held(&booking, [](clsBJOURNALItem *) {});
    return donationReceiptsIssue(root, {held}, [&booking]() -> qint32 {
        // A booking without a number gets a new one. Otherwise its present number is returned,
        // which also satisfies the check in donationReceiptsIssue that a booking carries it.
        if (booking.Spendennummer() < 1)
            return booking.SpendennummerVergeben();
        // A reprint keeps its number and records the new print date.
        booking.setSPENDENDRUCK(platform::now());
        booking.Apply(nullptr);
        return booking.Spendennummer();
    });
}

// A missing donor is recorded as an error under the name of the calling routine. All callers ask
// before issuing, so a booking without an address uses up no number.
std::shared_ptr<clsADRESSENItem> donationReceiptsDonor(clsApplication &root, const clsBJOURNALItem &booking,
                                                       const QString &routine)
{
    auto donor = booking.Person();
    if (!donor)
        root.context().ErrorHandling(91, QStringLiteral("Zu dieser Buchung wurde keine Adresse gefunden."),
                                     kReceiptsObject, routine);
    return donor;
}

// The collective receipt's merge period: the chosen one, else the receipt's year.
std::pair<QDateTime, QDateTime> collectivePeriod(const ReceiptMerge &merge, int year)
{
    // The chosen period counts only when both ends are real dates. With just a start date, or with
    // a default ReceiptMerge, a booking of 14 May 2023 gives 1 January to 31 December 2023.
    if (merge.von.isValid() && !conv::isZeroDate(merge.von) && merge.bis.isValid() && !conv::isZeroDate(merge.bis))
        return {merge.von, merge.bis};
    return {conv::dateTime(QDate(year, 1, 1)), conv::dateTime(QDate(year, 12, 31))};
}

// Numbers the donor's year under one number and adds its merge row to the letter; the number or 0.
qint32 donationReceiptsCollective(clsApplication &root, const clsBJOURNALItem &booking, clsTXDOKUMENTEItem &letter,
                                  const ReceiptMerge &merge)
{
    const auto donor = donationReceiptsDonor(root, booking, QStringLiteral("SpendeDruckenSammel"));
    if (!donor)
        return 0;
    // The year comes from the booking and not from the merge period: the period goes into the
    // merge row, while the bookings to be numbered are always those of the booking's calendar
    // year.
    const int year = booking.BUCH_DAT().date().year();
    const DonationReceiptsYear donations = donationReceiptsOfYear(root, booking.ADR_INR(), year);
    const qint32 number = donationReceiptsIssue(
        root, donations.bookings, [&donations]() { return clsBJOURNALItem::SammelnummerVergeben(donations.bookings); });
    if (number <= 0)
        return 0;
    // The merge row is loaded only after the number has been committed, so a failed issue leaves
    // the letter without a row for this donor.
    const auto [von, bis] = collectivePeriod(merge, year);
    letter.LoadDataSource(donor.get(), merge.addressKind, 0, von, bis, 0, donations.list.get(), number);
    return number;
}

// Count and number are added together, so receipts always equals the size of numbers. Call it once
// per issued receipt.
void noteReceipt(ReceiptRun &run, qint32 number)
{
    ++run.receipts;
    run.numbers.push_back(number);
}

} // namespace

bool hasReceiptPrinted(const clsBJOURNALItem &booking)
{
    return !conv::isZeroDate(booking.SPENDENDRUCK());
}

QString singleReceiptTitle(const clsBJOURNALItem &booking, bool politicalParty)
{
    static const char *const kinds[] = {"Geldspende",
                                        "Aufwandsspende",
                                        "Sachspende",
                                        "Geldspende (politisch)",
                                        "Aufwandsspende (politisch)",
                                        "Sachspende (politisch)"};
    // BS_NR 1 to 6 maps to index 0 to 5, so 4 gives "Geldspende (politisch)"; the range test keeps
    // any other value from reading outside the array. For this kind the political form lies in
    // BS_NR itself and politicalParty has no effect.
    if (booking.ART() == QLatin1String("2"))
        return booking.BS_NR() >= 1 && booking.BS_NR() <= 6 ? QString::fromUtf8(kinds[booking.BS_NR() - 1]) : QString();
    if (booking.ART() == QLatin1String("4"))
        return politicalParty ? QStringLiteral("Beitrag als Spende (politisch)") : QStringLiteral("Beitrag als Spende");
    return QString();
}

qint32 printSingleReceipt(clsApplication &root, clsBJOURNALItem &booking, ReceiptRun &run, const ReceiptMerge &merge)
{
    // An empty title means that this kind of booking makes no single receipt. IstSpende also stops
    // a booking that has the right kind but may not stand on a receipt.
    if (singleReceiptTitle(booking, donationReceiptsPolitical(root)).isEmpty() || !booking.IstSpende())
        return 0;
    const qint32 templateId = singleReceiptTemplate(root, booking);
    if (!donationReceiptsTemplateSet(templateId))
        return 0;
    const auto donor = donationReceiptsDonor(root, booking, QStringLiteral("SpendeDruckenEinzel"));
    if (!donor)
        return 0;
    // The letter is made before the number, so a template that cannot be turned into a document
    // costs no number.
    textscreens::NewLetter letter = textscreens::newLetter(root, templateId, docBrief);
    if (!letter.document)
        return 0;
    const qint32 number = donationReceiptsIssueSingle(root, booking);
    if (number <= 0)
        return 0;
    letter.document->LoadDataSource(donor.get(), merge.addressKind, 0, merge.von, merge.bis, 0, &booking, number);
    // The letter joins the run only now, after the number is stored; each earlier return leaves
    // the run as it was.
    run.letters.push_back(std::move(letter));
    noteReceipt(run, number);
    return number;
}

qint32 printCollectiveReceipt(clsApplication &root, const clsBJOURNALItem &booking, ReceiptRun &run,
                              const ReceiptMerge &merge)
{
    const qint32 templateId = collectiveReceiptTemplate(root);
    if (!donationReceiptsTemplateSet(templateId))
        return 0;
    // Here too the letter comes first. The donor is checked inside donationReceiptsCollective,
    // still before the number is issued.
    textscreens::NewLetter letter = textscreens::newLetter(root, templateId, docBrief);
    if (!letter.document)
        return 0;
    const qint32 number = donationReceiptsCollective(root, booking, *letter.document, merge);
    if (number <= 0)
        return 0;
    run.letters.push_back(std::move(letter));
    noteReceipt(run, number);
    return number;
}

ReceiptRun printAllSingleReceipts(clsApplication &root, clsBJOURNAL &donations, const ReceiptMerge &merge)
{
    ReceiptRun run;
    std::vector<std::shared_ptr<clsBJOURNALItem>> open;
    // Collects the bookings first and prints later. The title is only tested for being empty,
    // which does not depend on the political flag, so false will do here.
    for (qint32 i = 1; i <= donations.CountAll(); ++i)
        if (const auto booking = donations.Item(i); booking && !hasReceiptPrinted(*booking) &&
                                                    !singleReceiptTitle(*booking, false).isEmpty() &&
                                                    booking->IstSpende())
            open.push_back(booking);
    // Every template the run needs is there before the first number is given.
    for (const auto &booking : open)
        if (!donationReceiptsTemplateSet(singleReceiptTemplate(root, *booking)))
            return run;
    const bool political = donationReceiptsPolitical(root);
    QString currentTitle;
    for (const auto &booking : open) {
        // The title is also the key for grouping. Geldspende, Geldspende, Sachspende gives two
        // letters; the same three with Sachspende in the middle would give three, so the order of
        // the list matters.
        const QString title = singleReceiptTitle(*booking, political);
        // The list comes in the order of the kinds: each kind of receipt is one letter from its own template.
        if (run.letters.empty() || title != currentTitle) {
            textscreens::NewLetter letter =
                textscreens::newLetter(root, singleReceiptTemplate(root, *booking), docBrief, title);
            // The run is returned with what it holds so far, since the receipts already numbered
            // are stored and their letters must still reach the caller.
            if (!letter.document)
                return run;
            run.letters.push_back(std::move(letter));
            currentTitle = title;
        }
        // A booking without a donor or without a number is skipped and the others go on; the
        // letter opened for its kind stays for the next booking with the same title.
        const auto donor = donationReceiptsDonor(root, *booking, QStringLiteral("SpendeDruckenAlle"));
        if (!donor)
            continue;
        const qint32 number = donationReceiptsIssueSingle(root, *booking);
        if (number <= 0)
            continue;
        run.letters.back().document->LoadDataSource(donor.get(), merge.addressKind, 0, merge.von, merge.bis, 0,
                                                    booking.get(), number);
        noteReceipt(run, number);
    }
    // A letter whose every receipt failed is no letter.
    std::erase_if(run.letters, [](const textscreens::NewLetter &letter) {
        const auto rows = letter.document->TXDatasource();
        return !rows || rows->CountAll() == 0;
    });
    return run;
}

ReceiptRun printAllCollectiveReceipts(clsApplication &root, clsBJOURNAL &donations, const QDateTime &von,
                                      const QDateTime &bis, const ReceiptMerge &merge)
{
    ReceiptRun run;
    const qint32 templateId = collectiveReceiptTemplate(root);
    if (!donationReceiptsTemplateSet(templateId))
        return run;
    // Donors already dealt with. ADR_INR goes in before the donations are counted, so each donor
    // is judged once, by the year of the first fitting booking in the list.
    std::vector<double> done;
    for (qint32 i = 1; i <= donations.CountAll(); ++i) {
        const auto booking = donations.Item(i);
        if (!booking || !booking->IstSpende() || booking->IstSachspende() ||
            std::find(done.begin(), done.end(), booking->ADR_INR()) != done.end())
            continue;
        done.push_back(booking->ADR_INR());
        int qualifying = 0;
        const DonationReceiptsYear year =
            donationReceiptsOfYear(root, booking->ADR_INR(), booking->BUCH_DAT().date().year());
        // Only donations between von and bis count towards the two that are needed, but the
        // receipt covers the whole year. With a period from March to October and donations in
        // February, April and September, two count, so the receipt is made, and the February
        // booking is in the year's list too.
        for (const auto &other : year.bookings)
            if (other->IstSpende() && !other->IstSachspende() && other->BUCH_DAT() >= von && other->BUCH_DAT() <= bis)
                ++qualifying;
        if (qualifying < 2)
            continue;
        // The shared letter is made when the first donor qualifies, so a list without such a donor
        // makes none.
        if (run.letters.empty()) {
            textscreens::NewLetter letter =
                textscreens::newLetter(root, templateId, docBrief, collectiveReceiptTitle(root));
            if (!letter.document)
                return run;
            run.letters.push_back(std::move(letter));
        }
        if (const qint32 number = donationReceiptsCollective(root, *booking, *run.letters.back().document, merge);
            number > 0)
            noteReceipt(run, number);
    }
    // If issuing failed for every donor, the letter has no receipt in it and is dropped.
    if (run.receipts == 0)
        run.letters.clear();
    return run;
}

ReceiptMerge askReceiptMerge(const QDateTime &von, const QDateTime &bis, QWidget *parent)
{
    // Two dialogs follow one another: first the address kind, then the period, whose fields start
    // with the given range. The dates are taken from the dialog after it has closed.
    ReceiptMerge merge;
    merge.addressKind = qint16(members::addresses::fAdressauswahl::ask(parent));
    accounts::sheet::fKontoauszugAuswaehlen period(parent);
    period.setWindowTitle(QStringLiteral("Spendenliste"));
    period.txtBuchungVon()->setText(von.date().toString(QStringLiteral("dd.MM.yyyy")));
    period.txtBuchungBis()->setText(bis.date().toString(QStringLiteral("dd.MM.yyyy")));
    platform::ShowModal(period);
    merge.von = period.DatumVON;
    merge.bis = period.DatumBIS;
    return merge;
}

bool openReceiptLetters(const ReceiptRun &run)
{
    bool opened = false;
    // The call stands to the left of the "or" on purpose: the other way round, the first letter
    // opened would short-circuit the rest and they would stay closed. The result is true as soon
    // as one letter opened.
    for (const textscreens::NewLetter &letter : run.letters)
        opened = textscreens::openInEditor(letter.document, QString(), true, letter.list) != nullptr || opened;
    return opened;
}

bool SpendeDrucken(clsApplication &root, const std::shared_ptr<clsBJOURNALItem> &booking, QWidget *parent)
{
    const QString hinweis = QStringLiteral("Hinweis");
    if (!booking) {
        platform::MsgBox(QStringLiteral("Bitte selektieren Sie eine Spendenbuchung."), platform::vbInformation,
                         hinweis);
        return false;
    }
    if (booking->ART() != QLatin1String("2") && booking->ART() != QLatin1String("4")) {
        platform::MsgBox(QStringLiteral("Bitte selektieren Sie eine Spendenbuchung um eine Spendenbescheinigung zu "
                                        "drucken."),
                         platform::vbInformation, hinweis);
        return false;
    }
    // The right is tested first; only a user who has it gets the check whether the booking still
    // exists.
    if (!forms::RechtPruefen(&root, RechtSpendenBescheinigen) || forms::tellWhenGone(*booking, parent))
        return false;
    if (booking->KZSTORNIERT()) {
        platform::MsgBox(QStringLiteral("Diese Spende ist storniert. Ein Ausdruck ist nicht möglich."),
                         platform::vbInformation, hinweis);
        return false;
    }
    const QDateTime printed = booking->SPENDENDRUCK();
    // A reprint needs an explicit yes, and the second button is the default, so pressing Enter at
    // once starts nothing.
    if (hasReceiptPrinted(*booking) &&
        platform::MsgBox(QStringLiteral("Zu dieser Spende wurde bereits am %1 eine Bescheinigung gedruckt. Möchten Sie "
                                        "einen Wiederholungsdruck starten?")
                             .arg(printed.toString(QStringLiteral("dd.MM.yyyy"))),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return false;
    // Only a credit qualifies: HABEN above 0, SOLL not above 0, and not marked as no donation.
    // HABEN 50 with SOLL 0 passes; HABEN 0 does not.
    if (booking->HABEN() <= 0 || booking->SOLL() > 0 || booking->KZKEINESPENDE()) {
        platform::MsgBox(QStringLiteral("Es können nur von positiven HABEN-Buchungen Spendenbescheinigungen gedruckt "
                                        "werden."),
                         platform::vbInformation, hinweis);
        return false;
    }
    if (!textscreens::hasLetterTemplates(root))
        return false;
    fAuswahl choice(parent);
    choice.setWindowTitle(QStringLiteral("Bitte wählen"));
    choice.lstWerte()->addItems({QStringLiteral("Einzelbescheinigung"), QStringLiteral("Sammelbescheinigung")});
    choice.lstWerte()->setCurrentRow(0);
    platform::ShowModal(choice);
    if (choice.Cancel)
        return false;
    ReceiptRun run;
    // Row 1 is the collective receipt, row 0 the single one and preselected; the order of the
    // items added above decides this.
    if (choice.lstWerte()->currentRow() == 1) {
        const int year = platform::now().date().year();
        // The period is preset to the current year even when the booking is older. It only fills
        // the merge row, while the donations come from the booking's own year.
        const ReceiptMerge merge =
            askReceiptMerge(conv::dateTime(QDate(year, 1, 1)), conv::dateTime(QDate(year, 12, 31)), parent);
        platform::ShowBitteWarten();
        printCollectiveReceipt(root, *booking, run, merge);
    } else {
        // A single receipt asks for the address kind only; von and bis stay invalid, so no period
        // is handed on.
        ReceiptMerge merge;
        merge.addressKind = qint16(members::addresses::fAdressauswahl::ask(parent));
        platform::ShowBitteWarten();
        printSingleReceipt(root, *booking, run, merge);
    }
    // The wait indicator appears after the last question and goes before the editor opens. The
    // print functions' return values are not needed, because run.receipts already tells whether a
    // receipt was made; true also requires that the letter opened.
    platform::HideBitteWarten();
    return run.receipts > 0 && openReceiptLetters(run);
}

} // namespace accounts::donations
