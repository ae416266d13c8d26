/*
 * Creates a sample selection and a sample free list in the club's data and saves pictures of their
 * editors. saveSelectionScreens builds the selection from two levels and a manual pick and applies
 * it before the list refers to it by ID. Each editor is photographed several times: a tab is made
 * current, the picture is taken, and the window stays shown for the next page. addGalleryCriterion
 * supplies the conditions of the levels.
 */
#include "SelectionGallery.h"

#include "GalleryShot.h"

#include "selection/bapiLISTEN_SPALTEN.h"
#include "selection/bapiSEL_SELEKTION.h"
#include "selection/fListe.h"
#include "selection/fSelektion.h"
#include "selection/fSelektionFeldkriterium.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/selection/clsFREIELISTEN.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN_F.h"
#include "tavoro/selection/clsSELEKTIONEN.h"
#include "tavoro/selection/clsSELEKTIONEN_EBENEN.h"
#include "tavoro/selection/clsSELEKTIONEN_KRITERIEN.h"
#include "tavoro/selection/clsSELEKTIONEN_MANUELL.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Field IDs of the club's dictionary: name, first name, town, work hours.
constexpr int galleryName = 3;
constexpr int galleryVorname = 4;
constexpr int galleryOrt = 10;
// Also decides which field of the sample list gets a sum.
constexpr int galleryStunden = 40;

// Appends one condition to a level. The operand is read as Latin-1 and the value as UTF-8, so only
// the value may contain umlauts.
void addGalleryCriterion(clsSELEKTIONEN_EBENENItem &level, int field, const char *operand, const char *value)
{
    const auto criterion = level.Kriterien()->Add(pattern::StatusNew);
    criterion->setFELD1(QString::number(field));
    criterion->setOPERAND1(QLatin1String(operand));
    criterion->setWERT1(QString::fromUtf8(value));
    criterion->setWERT2(QString::fromUtf8(value));
    criterion->setOPERANDNACHHER(QStringLiteral("AND"));
    // The count is read after Add, which numbers the criteria in the order they are appended.
    criterion->setREIHENFOLGE(level.Kriterien()->CountAll());
}

} // namespace

void saveSelectionScreens(clsApplication &root, QWidget *frame, const QString &folder)
{
    const auto selections = root.Selektionen();
    const auto selection = selections->Add(pattern::StatusNew);
    selection->setTITEL(QStringLiteral("Kassel oder Schmidt"));
    selection->setNOTIZ(QStringLiteral("Für den Rundbrief im Frühjahr"));
    selection->setFILTER(1);
    // The levels are joined by the operator stored on the earlier one: town equals Kassel OR name
    // is like Schmidt. Of the four people from fillSampleClub, Becker, Schmidt and Yilmaz meet the
    // first level, while Wagner from Baunatal meets neither.
    const auto first = selection->Ebenen()->Add(pattern::StatusNew);
    first->setCAPTION(QStringLiteral("Wohnort"));
    first->setOPERANDNACHHER(QStringLiteral("OR"));
    addGalleryCriterion(*first, galleryOrt, "=", "Kassel");
    const auto second = selection->Ebenen()->Add(pattern::StatusNew);
    second->setCAPTION(QStringLiteral("Name"));
    // No level follows this one, so there is nothing for the operator to join.
    second->setOPERANDNACHHER(QStringLiteral("AND"));
    addGalleryCriterion(*second, galleryName, "LIKE", "Schmidt");
    // Address 1 is Anna Becker from fillSampleClub. This is the one Add here whose result is
    // checked for null before use.
    if (const auto pick = selection->Manuell()->Add(pattern::StatusNew))
        pick->setID_ADRESSE(1);
    selection->Apply();

    {
        selectionscreens::fSelektion editor(frame);
        editor.setParentObj(selection);
        gallery::saveShot(editor, folder, "selektion_allgemein.png", gallery::AfterShot::StayShown);
        editor.tabs()->setCurrentIndex(selectionscreens::fSelektion::PageComplex);
        gallery::saveShot(editor, folder, "selektion_komplex.png", gallery::AfterShot::StayShown);
        editor.tabs()->setCurrentIndex(selectionscreens::fSelektion::PagePicks);
        gallery::saveShot(editor, folder, "selektion_manuell.png", gallery::AfterShot::StayShown);
        selectionscreens::fSelektionFeldkriterium criterion(frame);
        // The dialog receives all levels first and then the criterion to edit. Items count from 1,
        // so this is the town condition of the first level.
        criterion.setLevels(selection->Ebenen());
        criterion.setParentObj(first->Kriterien()->Item(1));
        gallery::saveShot(criterion, folder, "feldkriterium.png", gallery::AfterShot::StayShown);
    }

    const auto lists = root.FreieListen();
    const auto list = lists->Add(pattern::StatusNew);
    list->setTITEL(QStringLiteral("Rundbrief"));
    list->setUEBERSCHRIFT(QStringLiteral("Mitglieder für den Rundbrief"));
    // Ties the list to the selection applied above, so that block has to stay ahead of this one.
    list->setID_SELEKTION(selection->ID());
    list->setRANDLINKS(2.0);
    list->setRANDOBEN(2.0);
    list->setSPALTENABSTAND(2.0);
    list->setSCHRIFTGROESSE(10);
    list->setKZNUMMERIERUNG(true);
    list->setTRENNLINIE(QStringLiteral("----------"));
    list->setID_SORTIERFELD1(galleryName);
    list->FILTER = 1;
    // A column can print several fields: "Name" combines name and first name, while the other two
    // hold one field each.
    const struct
    {
        const char *caption;
        int width;
        std::vector<int> fields;
    } columns[] = {
        {"Name", 25, {galleryName, galleryVorname}}, {"Ort", 20, {galleryOrt}}, {"Stunden", 8, {galleryStunden}}};
    for (const auto &c : columns) {
        const auto column = list->Spalten()->Add(pattern::StatusNew);
        column->setCAPTION1(QString::fromUtf8(c.caption));
        column->setBREITE(c.width);
        column->setREIHENFOLGE(list->Spalten()->CountAll());
        for (int id : c.fields) {
            const auto field = column->Felder()->Add(pattern::StatusNew);
            field->setID_FELD(id);
            // The order starts afresh in each column, because the count comes from that column's
            // own fields.
            field->setREIHENFOLGE(column->Felder()->CountAll());
            field->setKZSUMME(id == galleryStunden);
        }
    }
    // Applied once the columns and their fields are complete, and before the editor is bound to
    // the list.
    list->Apply();
    selectionscreens::fListe editor(frame);
    editor.setParentObj(list);
    gallery::saveShot(editor, folder, "liste_layout.png", gallery::AfterShot::StayShown);
    editor.tabs()->setCurrentIndex(1);
    // The grid is looked up by its object name. If no such widget exists the picture is still
    // taken, just without the first column being selected.
    if (auto *grid = editor.findChild<QListWidget *>(QStringLiteral("GridEXSpalten")))
        grid->setCurrentRow(0);
    gallery::saveShot(editor, folder, "liste_spalten.png", gallery::AfterShot::StayShown);
}
