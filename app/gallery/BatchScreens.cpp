/*
 * Adds two monthly batches to the sample accounting year and saves pictures of the batch list, the
 * details of a batch, its bookings, the selection dialog and the chooser. saveBatchScreens gets
 * the year from sampleAccountingYear, has sampleBatches fill it, and then asks the year for its
 * batches again to feed the windows. Filling must come first, because the details and the bookings
 * are shown only when the year has more than one batch.
 */
#include "BatchScreens.h"

#include "GalleryShot.h"

#include "SampleAccounting.h"

#include "accounting/batches/conFIBUSTAPEL.h"
#include "accounting/batches/fFIBUStapelAuswahl.h"
#include "accounting/batches/fFIBUStapelbuchungenView.h"
#include "accounting/batches/fFIBUStapelbuchungenViewSELEKTION.h"
#include "accounting/batches/fFIBUSTAPELDetails.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUBUCHUNGENItem.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "platform/BasicConversions.h"
#include "tavoro/core/clsUSERItem.h"

#include <QApplication>
#include <QDir>

namespace {

// January posted, February open, each with a few dues and an expense, after the sample year's own batch.
void sampleBatches(clsFIBUBUCHUNGSJAHRItem &year, qint32 userId)
{
    // One batch is what the sample year brings along, so only a count above one means that the
    // months are already there.
    const std::shared_ptr<clsFIBUSTAPEL> batches = year.Stapel(true, 1);
    if (batches->CountAll() > 1)
        return;
    // Numbering goes on after the batches present. With one batch there, first is 2, January gets
    // 2 + 1 - 1 = 2 and February 3.
    const qint32 first = batches->CountAll() + 1;
    const int jahr = year.VON().date().year();
    const std::pair<int, const char *> months[] = {{1, "Januar"}, {2, "Februar"}};
    for (const auto &[month, name] : months) {
        auto batch = batches->Add(pattern::StatusNew);
        batch->setNR(first + month - 1);
        batch->setNAME(QString::fromUtf8(name));
        batch->setVON(conv::dateTime(QDate(jahr, month, 1)));
        // One month on and one day back gives the last day of the month, whatever its length: 1
        // February becomes 1 March and then 28 or 29 February.
        batch->setBIS(conv::dateTime(QDate(jahr, month, 1).addMonths(1).addDays(-1)));
        batch->setBuchungsjahr(QString::number(year.JAHR()));
        const std::tuple<int, qint32, qint32, double, const char *> rows[] = {
            {3, 1200, 8100, 120.00, "Beitrag Müller"},
            {5, 1200, 8100, 96.00, "Beitrag Schmidt"},
            {12, 4900, 1000, 45.50, "Bälle für die Jugend"}};
        // Declared inside the month loop, so the vouchers of each batch count from 1 to 3.
        int voucher = 0;
        for (const auto &[day, konto, gegenkonto, amount, text] : rows) {
            auto booking = batch->Buchungen()->Add(pattern::StatusNew);
            booking->setBELEG_NR(++voucher);
            booking->setBELEG_DAT(conv::dateTime(QDate(jahr, month, day)));
            booking->setKONTO(konto);
            booking->setGEGENKONTO(gegenkonto);
            booking->setHABEN_SOLL(QStringLiteral("S"));
            booking->setBETRAGSOLL(amount);
            booking->setBETRAGHABEN(amount);
            booking->setBUCHTEXT(QString::fromUtf8(text));
        }
        // The batch is applied with its bookings before January is posted; February skips the
        // posting and stays open.
        batch->Apply();
        if (month == 1)
            batch->Buchen(userId);
    }
}

} // namespace

void saveBatchScreens(clsFIBUApplication &accounting, QWidget *frame, const QString &folder)
{
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = sampleAccountingYear(accounting);
    if (!year)
        return;
    // Without a current user the January batch is posted under the user id 0.
    const qint32 userId =
        accounting.myCurrentUser() ? accounting.myCurrentUser()->valueByName(clsUSERItem::Prop::ID).toInt() : 0;
    sampleBatches(*year, userId);
    {
        accounting::batches::conFIBUSTAPEL list;
        list.resize(900, 560);
        list.SetParentObj();
        gallery::saveShot(list, folder, "stapel.png");
    }
    // Items count from 1, so Item(2) needs a count of at least two. The test covers all three
    // pictures in this block; the chooser below is saved in either case.
    const std::shared_ptr<clsFIBUSTAPEL> batches = year->Stapel(true, 1);
    if (batches->CountAll() > 1) {
        accounting::batches::fFIBUSTAPELDetails details(frame);
        details.setParentObj(batches->Item(2), year);
        details.setReadOnly(false);
        gallery::saveShot(details, folder, "stapel-details.png");
        accounting::batches::fFIBUStapelbuchungenView view(frame);
        view.StapelNR = batches->Item(1)->ID();
        view.setParentObj(batches->Item(1)->Buchungen());
        gallery::saveShot(view, folder, "stapelbuchungen.png");
        accounting::batches::fFIBUStapelbuchungenViewSELEKTION selection(frame);
        gallery::saveShot(selection, folder, "stapelbuchungen-selektion.png");
    }
    {
        accounting::batches::fFIBUStapelAuswahl chooser(frame);
        chooser.setParentObj(year->Stapel(true, 1));
        gallery::saveShot(chooser, folder, "stapelauswahl.png");
    }
}
