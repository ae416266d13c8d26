#include "DonationReceipts.h"

#include "controls/fAuswahl.h"
#include "DonationRights.h"
#include "forms/RechtePruefung.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "reports/DonationReceipt.h"
#include "spooler/clsDruckspooler.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/dues/clsBJOURNALItem.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <algorithm>
#include <functional>
#include <QListWidget>

namespace accounts::donations {

namespace {

const QString kReceiptsObject = QStringLiteral("basAllgemein");

bool donationReceiptsPolitical(clsApplication &application)
{
    const auto settings = application.Einstellungen();
    return settings && settings->CountAll() > 0 && settings->Item(1)->KZPOLITISCH();
}

// The donor's donations of one calendar year, kinds 2 and 4, in booking order; the items live with their list.
struct DonationReceiptsYear
{
    std::shared_ptr<clsBJOURNAL> list;
    std::vector<std::shared_ptr<clsBJOURNALItem>> bookings;
};

DonationReceiptsYear donationReceiptsOfYear(clsApplication &application, qint32 adrInr, int year)
{
    DonationReceiptsYear found{std::make_shared<clsBJOURNAL>(), {}};
    found.list->setParent(&application);
    found.list->OpenCollection(
        QStringLiteral("SELECT * FROM BJOURNAL WHERE ADR_INR = ? AND BUCH_DAT >= ? AND BUCH_DAT < ? AND (ART='2' OR "
                       "ART='4') ORDER BY BUCH_DAT ASC, ID ASC"),
        {adrInr, conv::dateTime(QDate(year, 1, 1)), conv::dateTime(QDate(year + 1, 1, 1))});
    for (qint32 i = 1; i <= found.list->CountAll(); ++i)
        found.bookings.push_back(found.list->Item(i));
    return found;
}

// Issues the receipt's number (issue) and prints the receipt of the bookings that then carry it, as one unit: when
// the document cannot be made, the number is taken back with the bookings' print dates.
qint32 donationReceiptsIssue(const reports::ReportClub &club, const clsADRESSENItem &donor, const QString &title,
                             const std::vector<std::shared_ptr<clsBJOURNALItem>> &bookings,
                             const std::function<qint32()> &issue)
{
    pattern::UnitOfWork work(club.Application.context(), kReceiptsObject, QStringLiteral("XX_SpendenDruck"));
    if (!work.begun())
        return 0;
    for (const auto &booking : bookings)
        work.keep(*booking);
    const qint32 number = issue();
    std::vector<std::shared_ptr<clsBJOURNALItem>> printed;
    int year = 0;
    for (const auto &booking : bookings)
        if (number > 0 && booking->Spendennummer() == number && booking->IstSpende()) {
            printed.push_back(booking);
            year = booking->BUCH_DAT().date().year();
        }
    if (number <= 0 || printed.empty()) {
        work.rollback();
        return 0;
    }
    if (!work.failed())
        reports::Spendenbescheinigung(club, donor, title, year, number, printed);
    return work.commit() ? number : 0;
}

void donationReceiptsNoDonor(clsApplication &application, const QString &routine)
{
    application.context().ErrorHandling(91, QStringLiteral("Zu dieser Buchung wurde keine Adresse gefunden."),
                                        kReceiptsObject, routine);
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
    if (booking.ART() == QLatin1String("2"))
        return booking.BS_NR() >= 1 && booking.BS_NR() <= 6 ? QString::fromUtf8(kinds[booking.BS_NR() - 1]) : QString();
    if (booking.ART() == QLatin1String("4"))
        return politicalParty ? QStringLiteral("Beitrag als Spende (politisch)") : QStringLiteral("Beitrag als Spende");
    return QString();
}

qint32 printSingleReceipt(const reports::ReportClub &club, clsBJOURNALItem &booking)
{
    const QString title = singleReceiptTitle(booking, donationReceiptsPolitical(club.Application));
    if (title.isEmpty() || !booking.IstSpende())
        return 0;
    const auto donor = booking.Person();
    if (!donor) {
        donationReceiptsNoDonor(club.Application, QStringLiteral("SpendeDruckenEinzel"));
        return 0;
    }
    std::shared_ptr<clsBJOURNALItem> held(&booking, [](clsBJOURNALItem *) {});
    return donationReceiptsIssue(club, *donor, title, {held}, [&booking]() -> qint32 {
        if (booking.Spendennummer() < 1)
            return booking.SpendennummerVergeben();
        // A reprint keeps its number and records the new print date.
        booking.setSPENDENDRUCK(platform::now());
        booking.Apply(nullptr);
        return booking.Spendennummer();
    });
}

qint32 printCollectiveReceipt(const reports::ReportClub &club, const clsBJOURNALItem &booking)
{
    const auto donor = booking.Person();
    if (!donor) {
        donationReceiptsNoDonor(club.Application, QStringLiteral("SpendeDruckenSammel"));
        return 0;
    }
    const QString title = donationReceiptsPolitical(club.Application) ? QStringLiteral("Sammelbestätigung (politisch)")
                                                                      : QStringLiteral("Sammelbestätigung");
    const DonationReceiptsYear year =
        donationReceiptsOfYear(club.Application, booking.ADR_INR(), booking.BUCH_DAT().date().year());
    return donationReceiptsIssue(club, *donor, title, year.bookings,
                                 [&year]() { return clsBJOURNALItem::SammelnummerVergeben(year.bookings); });
}

ReceiptRun printAllSingleReceipts(const reports::ReportClub &club, clsBJOURNAL &donations)
{
    ReceiptRun run;
    for (qint32 i = 1; i <= donations.CountAll(); ++i) {
        const auto booking = donations.Item(i);
        if (!booking || hasReceiptPrinted(*booking))
            continue;
        if (const qint32 number = printSingleReceipt(club, *booking); number > 0) {
            ++run.receipts;
            run.numbers.push_back(number);
        }
    }
    return run;
}

ReceiptRun printAllCollectiveReceipts(const reports::ReportClub &club, clsBJOURNAL &donations, const QDateTime &von,
                                      const QDateTime &bis)
{
    ReceiptRun run;
    std::vector<double> done;
    for (qint32 i = 1; i <= donations.CountAll(); ++i) {
        const auto booking = donations.Item(i);
        if (!booking || !booking->IstSpende() || booking->IstSachspende() ||
            std::find(done.begin(), done.end(), booking->ADR_INR()) != done.end())
            continue;
        done.push_back(booking->ADR_INR());
        int qualifying = 0;
        const DonationReceiptsYear year =
            donationReceiptsOfYear(club.Application, booking->ADR_INR(), booking->BUCH_DAT().date().year());
        for (const auto &other : year.bookings)
            if (other->IstSpende() && !other->IstSachspende() && other->BUCH_DAT() >= von && other->BUCH_DAT() <= bis)
                ++qualifying;
        if (qualifying < 2)
            continue;
        if (const qint32 number = printCollectiveReceipt(club, *booking); number > 0) {
            ++run.receipts;
            run.numbers.push_back(number);
        }
    }
    return run;
}

bool SpendeDrucken(const reports::ReportClub &club, const std::shared_ptr<clsBJOURNALItem> &booking, QWidget *parent)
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
    if (!forms::RechtPruefen(&club.Application, RechtSpendenBescheinigen))
        return false;
    if (booking->KZSTORNIERT()) {
        platform::MsgBox(QStringLiteral("Diese Spende ist storniert. Ein Ausdruck ist nicht möglich."),
                         platform::vbInformation, hinweis);
        return false;
    }
    const QDateTime printed = booking->SPENDENDRUCK();
    if (hasReceiptPrinted(*booking) &&
        platform::MsgBox(QStringLiteral("Zu dieser Spende wurde bereits am %1 eine Bescheinigung gedruckt. Möchten Sie "
                                        "einen Wiederholungsdruck starten?")
                             .arg(printed.toString(QStringLiteral("dd.MM.yyyy"))),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return false;
    if (booking->HABEN() <= 0 || booking->SOLL() > 0 || booking->KZKEINESPENDE()) {
        platform::MsgBox(QStringLiteral("Es können nur von positiven HABEN-Buchungen Spendenbescheinigungen gedruckt "
                                        "werden."),
                         platform::vbInformation, hinweis);
        return false;
    }
    fAuswahl choice(parent);
    choice.setWindowTitle(QStringLiteral("Bitte wählen"));
    choice.lstWerte()->addItems({QStringLiteral("Einzelbescheinigung"), QStringLiteral("Sammelbescheinigung")});
    choice.lstWerte()->setCurrentRow(0);
    platform::ShowModal(choice);
    if (choice.Cancel)
        return false;
    club.Drucker.Clear();
    const qint32 number = choice.lstWerte()->currentRow() == 1 ? printCollectiveReceipt(club, *booking)
                                                               : printSingleReceipt(club, *booking);
    if (number <= 0)
        return false;
    club.Drucker.Preview();
    return true;
}

} // namespace accounts::donations
