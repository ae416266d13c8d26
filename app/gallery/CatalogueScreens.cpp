/*
 * Writes sample rows for several catalogues straight into the member database, then saves pictures
 * of the catalogue pages and their dialogs. The rows go past the objects that the club's root
 * holds, so fillSampleCatalogues ends with a Reload, and only then do the windows get their
 * catalogues from root. Pages that depend on data not added here, the departments and the honours,
 * are shown only if the club has some.
 */
#include "CatalogueScreens.h"

#include "GalleryShot.h"

#include "dblayer/clsDbLayer.h"
#include "members/catalogues/CatalogueWindow.h"
#include "members/catalogues/fBSFortschreibung.h"
#include "members/catalogues/fSTAMM2Details.h"
#include "members/catalogues/fSTAMM_ABT.h"
#include "members/catalogues/fSTAMM_BS.h"
#include "members/catalogues/fStammdaten.h"
#include "members/catalogues/fSTAMMVorbelegung.h"
#include "members/catalogues/fSTAMMVorbelegungDetails.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/dues/clsBSFORTSCHREIBUNG.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMM1Item.h"
#include "tavoro/masterdata/clsSTAMM2.h"
#include "tavoro/masterdata/clsSTAMMDATEN.h"
#include "tavoro/masterdata/clsVORBELEGUNGEN.h"

#include <QApplication>
#include <QDir>

namespace {

// The rows have fixed ids, with a range of a hundred for each table: 81xx for STAMM1, 82xx for
// BSFORTSCHREIBUNG, 83xx for PLZ and 84xx for VORBELEGUNGEN. A new row needs a free id in its
// table's range.
void fillSampleCatalogues(clsApplication &root)
{
    clsDbLayer *layer = root.MITGL_DBLayer();
    const auto run = [layer](const QString &sql) {
        layer->ExecuteSQL(sql, {}, QStringLiteral("Galerie"), QStringLiteral("fillSampleCatalogues"));
    };
    // Values are matched to columns by position, so a new column needs a value in all five rows.
    // Key 103 is the one with steps: 150, 180 and 200 in JB to JB3 stand beside 2, 3 and 4 in
    // ANZ_PERS1 to ANZ_PERS3. Key 102 alone has an age in BIS_ALTER, 18.
    run(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, ABTEILUNG_NR, BERECH_ART, ZW, BEITR_ART, ZEICHEN1, JB, "
                       "JB2, JB3, JB4, JB5, ANZ_PERS1, ANZ_PERS2, ANZ_PERS3, BIS_ALTER) VALUES "
                       "(8101, 'B', 101, 'Erwachsene', 0, '1', 1, 1, 'Mitgliedsbeitrag', 96, 0, 0, 0, 0, 0, 0, 0, 0), "
                       "(8102, 'B', 102, 'Jugendliche', 0, '1', 2, 1, 'Jugendbeitrag', 48, 0, 0, 0, 0, 0, 0, 0, 18), "
                       "(8103, 'B', 103, 'Familie', 0, '4', 1, 1, 'Familienbeitrag', 150, 180, 200, 0, 0, 2, 3, 4, 0), "
                       "(8104, 'B', 104, 'Arbeitsdienst', 0, '5', 1, 3, 'Arbeitsdienst', 0, 0, 0, 0, 0, 0, 0, 0, 0), "
                       "(8105, 'B', 7, 'Hallenmiete', -1, '2', 1, 3, 'Hallenmiete', 12.5, 0, 0, 0, 0, 0, 0, 0, 0)"));
    // The rule leads from key 102 to key 101, both added by the statement above.
    run(QStringLiteral("INSERT INTO BSFORTSCHREIBUNG (ID, BSNR_VON, BSNR_BIS) VALUES (8201, 102, 101)"));
    run(QStringLiteral("INSERT INTO PLZ (ID, PLZ, NAME) VALUES (8301, '34117', 'Kassel'), (8302, '34225', 'Baunatal'), "
                       "(8303, '34253', 'Lohfelden'), (8304, '34260', 'Kaufungen'), (8305, '34292', 'Ahnatal')"));
    // A single arg call replaces every %1, so both rows get the same user name, the one of this
    // database connection.
    run(QStringLiteral("INSERT INTO VORBELEGUNGEN (ID, USER, ID_FELD, WERT) VALUES (8401, '%1', 10, 'Kassel'), "
                       "(8402, '%1', 11, 'D')")
            .arg(root.DBUsername()));
    root.Reload();
}

} // namespace

void saveCatalogueScreens(clsApplication &root, QWidget *frame, const QString &folder)
{
    fillSampleCatalogues(root);
    {
        // One window serves three pictures: setTyp changes the page, and StayShown leaves the
        // window up between them.
        members::catalogues::fStammdaten window(frame);
        window.setParentObj(root.Stammdaten());
        window.setTyp(members::catalogues::TypBeitragsschluessel);
        gallery::saveShot(window, folder, "beitragsschluessel.png", gallery::AfterShot::StayShown);
        window.setTyp(members::catalogues::TypBankdaten);
        gallery::saveShot(window, folder, "bankdaten.png", gallery::AfterShot::StayShown);
        window.setTyp(members::catalogues::TypPLZ);
        gallery::saveShot(window, folder, "plz.png", gallery::AfterShot::StayShown);
    }
    {
        members::catalogues::fSTAMM_BS dialog(frame);
        // The dialog needs an entry, not a number, so the key is first looked up by NR to get its
        // position. 103 is the family key from the sample rows, which has several amounts to show.
        const auto keys = root.Stammdaten()->Beitragsschluessel();
        dialog.setParentObj(keys->Item(keys->GetPosByValue(QStringLiteral("103"), clsSTAMM1Item::Prop::NR)));
        gallery::saveShot(dialog, folder, "beitragsschluessel-dialog.png", gallery::AfterShot::StayShown);
    }
    // The catalogue may be null or empty. Items count from 1, so a count above zero is enough for
    // Item(1).
    if (const auto departments = root.Stammdaten()->Abteilungen(); departments && departments->CountAll() > 0) {
        members::catalogues::fSTAMM_ABT dialog(frame);
        dialog.setParentObj(departments->Item(1));
        gallery::saveShot(dialog, folder, "abteilung-dialog.png", gallery::AfterShot::StayShown);
    }
    if (const auto honours = root.Stammdaten()->Ehrungen(); honours && honours->CountAll() > 0) {
        members::catalogues::fSTAMM2Details dialog(frame);
        dialog.setParentObj(honours->Item(1));
        gallery::saveShot(dialog, folder, "stammeintrag-dialog.png", gallery::AfterShot::StayShown);
    }
    {
        members::catalogues::fBSFortschreibung dialog(frame);
        dialog.setParentObj(root.BSFortschreibung());
        gallery::saveShot(dialog, folder, "fortschreibung.png", gallery::AfterShot::StayShown);
    }
    {
        members::catalogues::fSTAMMVorbelegung window(frame);
        // The window and the dialog below read the same catalogue. Item(1) is taken without a
        // count because fillSampleCatalogues has added two rows for this user.
        window.setParentObj(root.Vorbelegungen());
        gallery::saveShot(window, folder, "vorbelegungen.png", gallery::AfterShot::StayShown);
        members::catalogues::fSTAMMVorbelegungDetails dialog(frame);
        dialog.setParentObj(root.Vorbelegungen()->Item(1));
        dialog.setReadOnly(true);
        gallery::saveShot(dialog, folder, "vorbelegung-dialog.png", gallery::AfterShot::StayShown);
    }
    // Reads the club's data afresh after the dialogs have worked on its objects, so that later
    // users of root start from what the database holds.
    root.Reload();
}
