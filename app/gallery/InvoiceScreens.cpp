/*
 * Writes two invoices of address 1 straight into the member database, then loads that address and
 * pictures its unpaid invoices as a list and the first of them in detail. The rows are inserted
 * before the address is opened, so that its open invoices include them. If the address does not
 * exist, no picture is saved.
 */
#include "InvoiceScreens.h"

#include "GalleryShot.h"

#include "CollectionScreens.h"

#include "dblayer/clsDbLayer.h"
#include "runs/invoices/fRechnung.h"
#include "runs/invoices/fRechnungen.h"
#include "tavoro/collection/clsRECHNUNGEN.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsADRESSEN.h"

namespace {

// Two unpaid invoices of the first sample member: one paid in part and dunned once, one new.
void fillSampleInvoices(clsApplication &root)
{
    clsDbLayer *layer = root.MITGL_DBLayer();
    const auto run = [layer](const QString &sql, const QVariantList &values) {
        layer->ExecuteSQL(sql, values, QStringLiteral("Galerie"), QStringLiteral("fillSampleInvoices"));
    };
    // All dates derive from this day: the invoices are dated 1 March and 1 May, the payment 15
    // March (14 days later) and the dunning 1 April (one month later). The journal texts spell out
    // the last two, so they must change along with it.
    const QDateTime march(QDate(2026, 3, 1), QTime(0, 0));
    run(QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR, DATUM, KZBEZAHLT, MAHNSTUFE) VALUES (9501, 1, ?, FALSE, "
                       "1), (9502, 1, ?, FALSE, 0)"),
        {march, march.addMonths(2)});
    // Invoice 9501 totals 120 + 25 = 145, of which the payment of 50 below leaves 95 open, before
    // the dunning charge of 2.5. Invoice 9502 has a single position of 84.5.
    run(QStringLiteral("INSERT INTO RECHNUNGEN_POS (ID, ID_RECHNUNG, POS, BS_NR, BETRAG, NOTIZ) VALUES (9501, 9501, 1, "
                       "10, 120, 'Jahresbeitrag 2026'), (9502, 9501, 2, 10, 25, 'Aufnahmegebühr'), (9503, 9502, 1, "
                       "10, 84.5, 'Beitrag Tennis 2026')"),
        {});
    // The payment stands in HABEN and the dunning charge in SOLL. These journal rows go in first
    // because the payment and dunning rows below refer to them as 9501 and 9502 through
    // ID_BJOURNAL.
    run(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, BUCH_DAT, SOLL, HABEN, BUCH_TEXT, BJOKZVERARBEITET) "
                       "VALUES (9501, 1, '1', ?, 0, 50, 'Zahlungseingang 15.03.2026', False), (9502, 1, '1', ?, 2.5, "
                       "0, 'Mahnung #1 vom 01.04.2026', False)"),
        {march.addDays(14), march.addMonths(1)});
    run(QStringLiteral("INSERT INTO RECHNUNGEN_ZAHLUNGEN (ID, ID_RECHNUNG, DATUM, BETRAG, ID_BJOURNAL) VALUES (9501, "
                       "9501, ?, 50, 9501)"),
        {march.addDays(14)});
    run(QStringLiteral("INSERT INTO RECHNUNGEN_MAHNUNGEN (ID, ID_RECHNUNG, DATUM, MAHNSTUFE, MAHNBETRAG, ID_BJOURNAL) "
                       "VALUES (9501, 9501, ?, 1, 2.5, 9502)"),
        {march.addMonths(1)});
}

} // namespace

void saveInvoiceScreens(clsApplication &root, QWidget *frame, const QString &folder)
{
    fillSampleInvoices(root);
    clsADRESSEN addresses;
    addresses.setParent(&root);
    addresses.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = 1"), QVariantList{});
    const auto member = addresses.CountAll() > 0 ? addresses.Item(1) : nullptr;
    if (!member)
        return;
    const auto invoices = member->RechnungenOffen();
    {
        runs::invoices::fRechnungen list(frame);
        list.setParentObj(invoices);
        gallery::saveShot(list, folder, "rechnungen.png");
    }
    runs::invoices::fRechnung dialog(frame);
    dialog.setParentObj(invoices->Item(1));
    gallery::saveShot(dialog, folder, "rechnung.png");
}
