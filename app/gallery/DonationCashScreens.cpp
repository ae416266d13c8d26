/*
 * Writes sample donations and a cash box with bookings into the club, then pictures the donation
 * list, the cash book and its dialogs. Data is written before the window that shows it is opened,
 * because the windows load on SetParentObj or setParentObj. The large windows are shown, given a
 * round of events and grabbed directly, while the dialogs go through gallery::saveShot. Handing
 * bookings over to the accounting comes last, so the earlier pictures show the box without it.
 */
#include "DonationCashScreens.h"

#include "GalleryShot.h"

#include "accounting/batches/fKassenBuchungenGridFIBU.h"
#include "accounts/cashbook/conKASSE.h"
#include "accounts/cashbook/fKassenAuswahl.h"
#include "accounts/cashbook/fKassenBuchungenDetails.h"
#include "accounts/cashbook/fKassenBuchungenGrid.h"
#include "accounts/cashbook/fKassenDetails.h"
#include "accounts/cashbook/fKasseStapelauswahl.h"
#include "accounts/donations/conSPENDEN.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/cash/clsKASSE_BUCHUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/dues/clsBJOURNAL.h"

#include <QApplication>
#include <QDir>

namespace {
// Declared ahead because the function above calls it and its body follows at the end. Both places
// belong to the same unnamed namespace, so they name one function.
void saveCashBookScreens(clsApplication &root, QWidget *frame, const QString &folder);
}

void saveDonationCashScreens(clsApplication &root, QWidget *frame, const QString &folder)
{
    // A few donations of this year, one cancelled, so that the list shows its styles and its total.
    const int year = platform::now().date().year();
    // Each entry becomes a booking on the 10th of its month. {5, 30, 2, true} turns into 10 May
    // with HABEN 30, BS_NR 2 and the cancelled flag set. The amounts add up to 450, of which 420
    // are not cancelled.
    const struct
    {
        int month;
        double amount;
        int kind;
        bool cancelled;
    } donations[] = {{2, 50, 1, false}, {3, 120, 1, false}, {5, 30, 2, true}, {9, 250, 1, false}};
    // Sorted by member number, so the first row is the member with the lowest positive one, and
    // all the donations are booked on that member. If there is none, nothing is inserted but the
    // list is still pictured.
    const DBRecordsetPtr owner = root.GetResultset(QStringLiteral("SELECT ADR_INR, MITGL_NR FROM ADRESSEN WHERE "
                                                                  "MITGL_NR > 0 ORDER BY MITGL_NR"));
    if (owner && owner->RecordCount() > 0) {
        // Raised before each use, so the bookings get the IDs 900001 to 900004. These must not yet
        // exist in BJOURNAL.
        int id = 900000;
        for (const auto &d : donations)
            root.MITGL_DBLayer()->ExecuteSQL(
                QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, MITGL_NR, ART, BUCH_DAT, SOLL, HABEN, BS_NR, "
                               "KZSTORNIERT, KZKEINESPENDE, BUCH_TEXT) VALUES (?, ?, ?, '2', ?, 0, ?, ?, ?, False, "
                               "'Spende')"),
                {++id, owner->Value(0), owner->Value(1), conv::dateTime(QDate(year, d.month, 10)), d.amount, d.kind,
                 d.cancelled},
                QStringLiteral("Galerie"), QStringLiteral("Spenden"));
    }
    accounts::donations::conSPENDEN program(frame);
    // Makes the program panel a window of its own instead of a child drawn inside the frame, so it
    // can be sized and grabbed alone.
    program.setWindowFlag(Qt::Window);
    program.resize(1000, 560);
    program.SetParentObj();
    program.show();
    // Lets the pending layout and paint events run before the grab.
    QApplication::processEvents();
    program.grab().save(QDir(folder).filePath(QStringLiteral("spenden.png")));
    program.hide();
    saveCashBookScreens(root, frame, folder);
}

namespace {
void saveCashBookScreens(clsApplication &root, QWidget *frame, const QString &folder)
{
    // One cash box with a day of bookings.
    const auto box = root.Kasse_Einstellungen()->Add(pattern::StatusNew);
    box->setNR(1);
    box->setNAME(QStringLiteral("Vereinsheim"));
    box->setVORTRAG(150);
    box->setKZBELEG(true);
    // The box is stored before bookings are added to it below.
    box->Apply();
    const QDate today = platform::now().date();
    const struct
    {
        // Each booking fills one side and leaves the other at 0. Starting from the 150 carried
        // forward, the sample ends at 150 + 84.50 - 23.90 + 40 = 250.60.
        double in, out;
        const char *text;
    } bookings[] = {{84.5, 0, "Getränkeverkauf"}, {0, 23.9, "Reinigungsmittel"}, {40, 0, "Startgelder"}};
    qint32 voucher = 0;
    for (const auto &b : bookings) {
        const auto booking = box->Buchungen()->Add(pattern::StatusNew);
        booking->setEINNAHMEN(b.in);
        booking->setAUSGABEN(b.out);
        // Raised before use, so the vouchers are numbered 1, 2 and 3 without gaps.
        booking->setBELEGNR(++voucher);
        booking->setBELEGDATUM(conv::dateTime(today));
        // The texts are plain char literals with umlauts, so they are decoded as UTF-8 explicitly.
        booking->setBUCHUNGSTEXT(QString::fromUtf8(b.text));
        booking->Apply();
    }
    accounts::cashbook::conKASSE program(frame);
    program.setWindowFlag(Qt::Window);
    program.resize(900, 480);
    program.SetParentObj();
    program.show();
    QApplication::processEvents();
    program.grab().save(QDir(folder).filePath(QStringLiteral("kassenbuch.png")));
    accounts::cashbook::fKassenBuchungenGrid day(frame);
    day.setParentObj(box);
    day.show();
    QApplication::processEvents();
    day.grab().save(QDir(folder).filePath(QStringLiteral("kassenbuchungen.png")));
    day.hide();

    // The dialogs of one cash box and one booking, and the choosers of the accounting's transfer.
    accounts::cashbook::fKassenDetails details(frame);
    details.setParentObj(box);
    gallery::saveShot(details, folder, "kassendetails.png");
    details.XX_Abbrechen();
    accounts::cashbook::fKassenBuchungenDetails entry(frame);
    // The cash box is set before the booking, so that the dialog already knows the box when it
    // loads the entry.
    entry.setKasse(box);
    entry.setParentObj(box->Buchungen()->Item(1));
    gallery::saveShot(entry, folder, "kassenbuchung.png");
    entry.XX_Abbrechen();
    accounts::cashbook::fKassenAuswahl boxes(frame);
    boxes.setParentObj(root.Kasse_Einstellungen());
    gallery::saveShot(boxes, folder, "kassenauswahl.png");
    accounts::cashbook::fKasseStapelauswahl batches(frame);
    batches.setParentObj(nullptr);
    gallery::saveShot(batches, folder, "stapelauswahl.png");
    // The take-over's list of what the box handed over to the accounting.
    box->Uebergeben({box->Buchungen()->Item(1), box->Buchungen()->Item(2)});
    // Built after the hand-over of the first two bookings, which it is meant to list; the third
    // stays behind in the box.
    accounting::batches::fKassenBuchungenGridFIBU waiting(frame);
    waiting.setParentObj(box);
    gallery::saveShot(waiting, folder, "kassenbuchungen-fibu.png");
}
} // namespace
