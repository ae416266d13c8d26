/*
 * Prepares open dues in the club database and then takes one direct-debit run through its stages,
 * picturing each. The data must be written and the application reloaded before the run is created,
 * because the run works on the settings, rights and dues found then. The same run object is shown
 * as new, executed as a test, shown with its results, and executed for real before the list of
 * runs is opened.
 */
#include "CollectionScreens.h"

#include "GalleryShot.h"

#include "dblayer/clsDbLayer.h"
#include "runs/collection/fBeitragseinzuege.h"
#include "runs/collection/fBeitragseinzug.h"
#include "runs/collection/fBeitragseinzugErgebnis.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE.h"
#include "tavoro/collection/clsBEITRAGSEINZUG.h"
#include "tavoro/core/clsApplication.h"

#include <QApplication>
#include <QDir>

namespace {

// Open dues of three sample members, paid by direct debit from their accounts.
void fillSampleDues(clsApplication &root)
{
    clsDbLayer *layer = root.MITGL_DBLayer();
    // Wraps the layer so that each statement below carries the same two origin labels, and takes
    // the values as bound parameters.
    const auto run = [layer](const QString &sql, const QVariantList &values) {
        layer->ExecuteSQL(sql, values, QStringLiteral("Galerie"), QStringLiteral("fillSampleDues"));
    };
    // There is no WHERE clause, so every row of EINSTELLUNGEN gets this bank account.
    run(QStringLiteral("UPDATE EINSTELLUNGEN SET BLZ = '52050353', KONTO = '1000200', BANKNAME = 'Kasseler Sparkasse', "
                       "VZW1 = 'Mitgliedsbeitrag 2026'"),
        {});
    // Each row holds address number, bank code and account number. The address comes first here
    // but is bound last, since its placeholder stands in the WHERE clause: the first row binds
    // 52050353, 4711, 1.
    const QList<QVariantList> payers = {{1, QStringLiteral("52050353"), QStringLiteral("4711")},
                                        {2, QStringLiteral("52060410"), QStringLiteral("98765")},
                                        {4, QStringLiteral("52050353"), QStringLiteral("123456")}};
    for (const QVariantList &payer : payers)
        run(QStringLiteral("UPDATE ADRESSEN SET ZAHLART = 'LS', BLZ = ?, KONTO_NR = ? WHERE ADR_INR = ?"),
            {payer[1], payer[2], payer[0]});
    // The columns are ID, address, member number, amount and text. The addresses 1, 2 and 4 are
    // the payers above, so every booking has an account to collect from. HABEN is a fixed 0, which
    // leaves the full amounts open, 264.50 in total.
    const QList<QVariantList> bookings = {{9001, 1, 101, 120.0, QStringLiteral("Jahresbeitrag 2026")},
                                          {9002, 2, 102, 60.0, QStringLiteral("Jahresbeitrag 2026")},
                                          {9003, 4, 103, 84.5, QStringLiteral("Beitrag Tennis 2026")}};
    for (const QVariantList &booking : bookings)
        run(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, MITGL_NR, ART, BUCH_DAT, SOLL, HABEN, BS_NR, BUCH_TEXT, "
                           "BJOKZVERARBEITET) VALUES (?, ?, ?, '1', ?, ?, 0, 10, ?, False)"),
            {booking[0], booking[1], booking[2], QDateTime(QDate(2026, 1, 1), QTime(0, 0)), booking[3], booking[4]});
    // The runs collect into each department's account: the club's one serves every department, the main club too.
    run(QStringLiteral(
            "INSERT INTO STAMM1 (ID, ART, NR, NAME, KONTONUMMER, BLZ, KONTOINHABER1, INSTITUT, JB, JB2, JB3, "
            "JB4, JB5) SELECT 9100, 'A', 0, 'Hauptverein', '1000200', '52050353', 'TSV Musterstadt', "
            "'Kasseler Sparkasse', 0, 0, 0, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM STAMM1 WHERE ART = 'A' "
            "AND NR = 0)"),
        {});
    // IFNULL makes a null account number count as an empty one. Departments that already have an
    // account keep it, and the main club inserted above has its own and is not touched.
    run(QStringLiteral(
            "UPDATE STAMM1 SET KONTONUMMER = '1000200', BLZ = '52050353', KONTOINHABER1 = 'TSV Musterstadt', "
            "INSTITUT = 'Kasseler Sparkasse' WHERE ART = 'A' AND IFNULL(KONTONUMMER, '') = ''"),
        {});
    // The sample user runs collections.
    run(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID_USER, NR_RECHT) SELECT ID, 116 FROM USER WHERE LOGIN = ? AND "
                       "NOT EXISTS (SELECT 1 FROM RECHTEZUORDNUNG, USER WHERE ID_USER = USER.ID AND NR_RECHT = 116 "
                       "AND LOGIN = ?)"),
        {root.DBUsername(), root.DBUsername()});
    // The settings and the rights are read anew.
    root.Reload();
}

} // namespace

void saveCollectionScreens(clsApplication &root, QWidget *frame, const QString &folder)
{
    fillSampleDues(root);
    const auto facade = root.Beitragseinzug();
    // Created after fillSampleDues, so that the dues and the collecting accounts are in place.
    const auto run = runs::collection::addRunWithDefaults(root, *facade, clsBEITRAGSEINZUEGEItem::Lastschrift);
    {
        runs::collection::fBeitragseinzug dialog(root, frame);
        dialog.setParentObj(run, facade->Lastschriften());
        gallery::saveShot(dialog, folder, "beitragseinzug.png");
    }
    // The second argument marks a test run. It must come before the result window, which has
    // nothing to show until the run was executed.
    run->Execute(nullptr, true);
    {
        runs::collection::fBeitragseinzugErgebnis results(frame);
        // Set before setParentObj, so the window knows it shows a test when it receives the run.
        // It gets a plain pointer, and the shared pointer above keeps the run alive.
        results.Test = true;
        results.setParentObj(run.get());
        gallery::saveShot(results, folder, "beitragseinzug_ergebnis.png");
    }
    // The real execution waits until the test results are pictured, and precedes the list so that
    // the list is opened on an executed run.
    run->Execute(nullptr, false);
    runs::collection::fBeitragseinzuege list(root, frame);
    list.setParentObj(facade);
    gallery::saveShot(list, folder, "beitragseinzuege.png");
}
