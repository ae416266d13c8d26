/*
 * Puts two debits into the club's list of manual debits, pictures the list and then the first
 * entry's details, and takes the entries out again. No apply is called on them, so they exist only
 * in the list object. The closing loop removes from the last position to the first until the list
 * is empty.
 */
#include "ManualPaymentGallery.h"

#include "GalleryShot.h"

#include "platform/Clock.h"
#include "runs/manual/fManuelleLastschriften.h"
#include "runs/manual/fManuelleLastschriftenDetails.h"
#include "tavoro/collection/clsMANUELLE_LST.h"
#include "tavoro/core/clsApplication.h"

#include <QApplication>
#include <QDir>

namespace {} // namespace

void saveManualPaymentScreens(clsApplication &root, clsDruckspooler &spooler, QWidget *frame, const QString &folder)
{
    // Two debits of the sample club's first members, shown and never saved.
    const auto list = root.ManuelleLST();
    const struct
    {
        qint32 adrInr;
        double betrag;
        double skonto;
        const char *nr;
        bool paid;
    } debits[] = {{1, 120, 2, "2026-041", false}, {2, 45.5, 0, "2026-042", true}};
    for (const auto &d : debits) {
        const auto entry = list->Add(pattern::StatusNew);
        entry->setART(clsMANUELLE_LSTItem::Lastschrift);
        entry->setADR_INR(d.adrInr);
        entry->setBLZ(QStringLiteral("37050198"));
        entry->setKONTO_NR(QStringLiteral("4711"));
        entry->setRECHNUNGS_NR(QString::fromLatin1(d.nr));
        // With a term of 14 days the invoice is still running: on 20 March it is dated 10 March
        // and due on 24 March, while a discount term of 7 days ended on 17 March.
        entry->setRECHNUNGS_DATUM(QDateTime(platform::today().addDays(-10), QTime()));
        entry->setRECHNUNGS_BETRAG(d.betrag);
        entry->setSKONTO_PROZENT(d.skonto);
        entry->setRECH_FAELLIG_TAGE(14);
        // The discount term follows the percentage: the first debit has 2 % and gets 7 days, the
        // second has none and gets 0.
        entry->setSKONTO_FAELLIG_TAGE(d.skonto > 0 ? 7 : 0);
        entry->setVZ1(QStringLiteral("Re.-Nr. ") + QString::fromLatin1(d.nr));
        if (d.paid) {
            entry->setBEZAHLT_DATUM(QDateTime(platform::today(), QTime()));
            entry->setBEZAHLT_DURCH(QStringLiteral("Sparkasse"));
        }
    }
    runs::manual::fManuelleLastschriften debitList({spooler, root}, clsMANUELLE_LSTItem::Lastschrift, QString(), frame);
    debitList.setParentObj(list);
    gallery::saveShot(debitList, folder, "lastschriften.png");
    runs::manual::fManuelleLastschriftenDetails details(frame);
    details.setParentObj(list->Item(1));
    gallery::saveShot(details, folder, "lastschrift-details.png");
    // The details window lives until the function ends, so it lets go of its entry before the loop
    // below removes it.
    details.setParentObj(nullptr);
    // The sample entries leave the club's list again.
    while (list->CountAll() > 0)
        list->Remove(list->CountAll());
}
