// The catalogue window with its simple catalogue pages: pages loaded once on first display, entries added,
// renamed and deleted at once through the entry dialog, the refusals (in use, standard entry, no right 104) and the
// cache dropped on closing.

#include "UsersClubFixture.h"

#include "controls/basisTextbox.h"
#include "members/catalogues/bapiSTAMM2.h"
#include "members/catalogues/CatalogueWindow.h"
#include "members/catalogues/fSTAMM2Details.h"
#include "members/catalogues/fStammdaten.h"
#include "members/PageToolbar.h"
#include "platform/DataGrid.h"
#include "tavoro/masterdata/clsSTAMM2.h"
#include "tavoro/masterdata/clsSTAMMDATEN.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace {

using members::catalogues::bapiSTAMM2;
using members::catalogues::fSTAMM2Details;
using members::catalogues::fStammdaten;

// A window gets the root of the catalogues and then a type, which loads that page; the tests work
// the page through its toolbar keys or the grid's signals. An entry dialog opens inside such a
// click, so the script that fills it and the answer to a question have to be set first. Results
// are checked in up to three places: the page's grid, the collection behind it and the STAMM2
// table. Where rows are changed by statement, the page follows only when the event loop runs,
// hence the processEvents() calls.
class CatalogueWindow : public UsersClubFixture
{
protected:
    void SetUp() override
    {
        UsersClubFixture::SetUp();
        // Three honours are the starting count the tests below rely on. Their numbers are texts,
        // and '10' is there because it sorts before '2' as text but after it as a number.
        execute(QStringLiteral("INSERT INTO STAMM2 (ID, ART, NR, NAME, KZSTANDARD) VALUES "
                               "(9001, 'EH', '1', 'Ehrennadel in Silber', 0), "
                               "(9002, 'EH', '2', 'Ehrennadel in Gold', 0), "
                               "(9003, 'EH', '10', 'Ehrenmitglied', 0)"));
    }

    void withRight() { createUser(QStringLiteral("admin"), {104}); }

    // The honours page of a window opened on it.
    bapiSTAMM2 *honours(fStammdaten &window)
    {
        // The root has to be set before the type, because setTyp() loads the page from it.
        window.setParentObj(application->Stammdaten());
        window.setTyp(members::catalogues::TypEhrungen);
        // The cast is unchecked and holds because the honours are one of the simple pages.
        return static_cast<bapiSTAMM2 *>(window.page(members::catalogues::TypEhrungen));
    }

    void click(bapiSTAMM2 *page, const char *key)
    {
        members::toolbarButton(page->toolbar(), QLatin1String(key))->click();
    }

    // Answers the entry dialog: types the values and saves, or cancels.
    void scriptEntry(const QString &nr, const QString &name, bool save = true)
    {
        // The values are copied into the script because it runs long after this method has
        // returned. A null text leaves its field as it is, which differs from an empty text that
        // would clear it.
        formScript = [nr, name, save](QDialog &form) {
            auto &dialog = static_cast<fSTAMM2Details &>(form);
            if (!nr.isNull())
                dialog.findChild<basisTextbox *>(QStringLiteral("txtNR"))->setText(nr);
            if (!name.isNull())
                dialog.findChild<basisTextbox *>(QStringLiteral("txtNAME"))->setText(name);
            dialog.findChild<QPushButton *>(save ? QStringLiteral("cmdSpeichern") : QStringLiteral("cmdAbbrechen"))
                ->click();
        };
    }

    QString storedName(const QString &art, const QString &nr)
    {
        // Reads the table itself, so an entry changed in the grid alone would not pass.
        return scalar(QStringLiteral("SELECT NAME FROM STAMM2 WHERE ART = ? AND NR = ?"), {art, nr}).toString();
    }

    void selectNumber(bapiSTAMM2 *page, const QString &nr)
    {
        platform::DataGrid *grid = page->grid();
        // Without a match the current row stays where it was.
        for (int row = 1; row <= grid->RowCount(); ++row)
            if (grid->CellText(row, QStringLiteral("Nr")) == nr)
                grid->setRow(row);
    }
};

TEST_F(CatalogueWindow, LoadsAPageOnceOnItsFirstShowing)
{
    fStammdaten window;
    window.setParentObj(application->Stammdaten());
    window.setTyp(members::catalogues::TypEhrungen);
    EXPECT_TRUE(window.isLoaded(members::catalogues::TypEhrungen));
    // Setting the type loaded the page asked for and no other kind along with it.
    EXPECT_FALSE(window.isLoaded(members::catalogues::TypKommunikationen));

    // Changing the tab, as a user does, loads a page just as setTyp() does.
    window.tabs()->setCurrentIndex(members::catalogues::TypKommunikationen);
    ASSERT_TRUE(window.isLoaded(members::catalogues::TypKommunikationen));
    auto *kinds = static_cast<bapiSTAMM2 *>(window.page(members::catalogues::TypKommunikationen));
    // The page works on the root's own collection and not on a copy of it.
    EXPECT_EQ(kinds->ParentObj(), application->Stammdaten()->Kommunikationen());
    EXPECT_EQ(kinds->grid()->CellText(1, QStringLiteral("NAME")), QStringLiteral("Telefon privat"));

    // Out of range: nothing else is loaded; the postal codes cannot be chosen by the user.
    window.setTyp(12);
    EXPECT_FALSE(window.isLoaded(members::catalogues::TypMerkmale));
    EXPECT_FALSE(window.tabs()->isTabEnabled(members::catalogues::TypPLZ));

    // The honours sorted by their number's value.
    auto *page = static_cast<bapiSTAMM2 *>(window.page(members::catalogues::TypEhrungen));
    // By value the order is 1, 2, 10, which puts 10 in row 3; sorted as text it would be 1, 10, 2.
    EXPECT_EQ(page->grid()->CellText(3, QStringLiteral("Nr")), QStringLiteral("10"));
}

TEST_F(CatalogueWindow, AddsRenamesAndDeletesAnEntryAtOnce)
{
    withRight();
    fStammdaten window;
    bapiSTAMM2 *page = honours(window);

    scriptEntry(QStringLiteral("3"), QStringLiteral("Ehrennadel in Bronze"));
    click(page, "NEW");
    EXPECT_EQ(storedName(QStringLiteral("EH"), QStringLiteral("3")), QStringLiteral("Ehrennadel in Bronze"));
    // Three honours from the set-up and the new one, counted in the collection without reading it
    // again.
    EXPECT_EQ(page->ParentObj()->CountAll(), 4);
    // The new entry has become the current row.
    EXPECT_EQ(page->grid()->CellText(page->grid()->Row(), QStringLiteral("Nr")), QStringLiteral("3"));

    selectNumber(page, QStringLiteral("3"));
    // The null number leaves the field untouched, and the entry is found under its old number 3
    // afterwards.
    scriptEntry(QString(), QStringLiteral("Ehrennadel in Bronze (50 Jahre)"));
    Q_EMIT page->grid()->DblClick();
    EXPECT_EQ(storedName(QStringLiteral("EH"), QStringLiteral("3")), QStringLiteral("Ehrennadel in Bronze (50 Jahre)"));

    // Deleting asks first, so the answer must be waiting before the click.
    answers = {platform::vbYes};
    click(page, "DEL");
    EXPECT_TRUE(scalar(QStringLiteral("SELECT COUNT(*) FROM STAMM2 WHERE ART='EH' AND NR='3'")).toInt() == 0);
    EXPECT_EQ(page->ParentObj()->CountAll(), 3);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// What the window stores shows in the root's cached catalogues, which another screen reads, once control is back.
TEST_F(CatalogueWindow, AnEntryAddedInTheWindowShowsInTheCachedCatalogues)
{
    withRight();
    fStammdaten window;
    bapiSTAMM2 *page = honours(window);
    // Kept to compare with the root handed out at the end, which must be a different object.
    const auto cachedElsewhere = application->Stammdaten();
    scriptEntry(QStringLiteral("4"), QStringLiteral("Ehrenbrief"));
    click(page, "NEW");
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The cached catalogues are renewed when control is back in the event loop, so it has to run
    // before the root is asked for again.
    QCoreApplication::processEvents();
    const auto honoursNow = application->Stammdaten()->Ehrungen();
    // A position above 0 means that the name was found in the newly read honours.
    EXPECT_GT(honoursNow->GetPosByValue(QStringLiteral("Ehrenbrief"), clsSTAMM2Item::Prop::NAME), 0);
    EXPECT_NE(application->Stammdaten(), cachedElsewhere);
}

TEST_F(CatalogueWindow, CancelledOrRefusedEntriesLeaveTheCatalogueAsItWas)
{
    withRight();
    fStammdaten window;
    bapiSTAMM2 *page = honours(window);

    // Both fields are filled in before "Abbrechen", so there is something that could wrongly be
    // kept.
    scriptEntry(QStringLiteral("4"), QStringLiteral("Wird verworfen"), false);
    click(page, "NEW");
    EXPECT_EQ(page->ParentObj()->CountAll(), 3);

    // A number already given keeps the dialog open with the message; the frame then leaves it as "Abbrechen".
    formScript = [](QDialog &form) {
        // Number 2 already belongs to "Ehrennadel in Gold".
        form.findChild<basisTextbox *>(QStringLiteral("txtNR"))->setText(QStringLiteral("2"));
        form.findChild<basisTextbox *>(QStringLiteral("txtNAME"))->setText(QStringLiteral("Doppelt"));
        form.findChild<QPushButton *>(QStringLiteral("cmdSpeichern"))->click();
        form.reject();
    };
    click(page, "NEW");
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, QStringLiteral("Die Nr 2 ist bereits vergeben."));
    EXPECT_EQ(page->ParentObj()->CountAll(), 3);
    // The table is counted as well as the collection, since a refused entry must reach neither.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STAMM2 WHERE ART='EH'")).toInt(), 3);
}

TEST_F(CatalogueWindow, RefusesToDeleteAnEntryInUseOrAStandardEntry)
{
    withRight();
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, VORNAME) "
                           "VALUES (1, 1, 1, 7, 'Becker', 'Anna')"));
    // The assignment names the honour by its number 2, not by its ID 9002.
    execute(QStringLiteral("INSERT INTO EHRUNGEN (ID, ADR_INR, NR_EH, ART) VALUES (1, 1, 2, 'E')"));
    fStammdaten window;
    bapiSTAMM2 *page = honours(window);
    selectNumber(page, QStringLiteral("2"));
    // The user agrees to the deletion, and it is still refused.
    answers = {platform::vbYes};
    click(page, "DEL");
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Der Stammdatensatz kann nicht gelöscht werden, da er schon zugewiesen ist!"));
    EXPECT_EQ(storedName(QStringLiteral("EH"), QStringLiteral("2")), QStringLiteral("Ehrennadel in Gold"));

    window.setTyp(members::catalogues::TypAnreden);
    auto *salutations = static_cast<bapiSTAMM2 *>(window.page(members::catalogues::TypAnreden));
    // "Herr" is not planted by this class: the new club brings it along as a standard entry.
    selectNumber(salutations, QStringLiteral("1"));
    answers = {platform::vbYes};
    click(salutations, "DEL");
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Der Stammdatensatz kann nicht gelöscht werden, dies ist ein Standardeintrag!"));
    EXPECT_EQ(storedName(QStringLiteral("ANREDE"), QStringLiteral("1")), QStringLiteral("Herr"));
}

TEST_F(CatalogueWindow, EveryEditPathNeedsRight104)
{
    // The user exists but is given no right, unlike the one made by withRight().
    createUser(QStringLiteral("admin"));
    fStammdaten window;
    bapiSTAMM2 *page = honours(window);
    selectNumber(page, QStringLiteral("1"));
    const QString refusal = QStringLiteral("Sie besitzen kein Recht, Abteilungen oder Katalogeinträge zu bearbeiten.");
    for (const char *key : {"NEW", "PROP", "DEL"}) {
        messages.clear();
        // With Yes waiting, a deletion that forgot to check the right would go through and show up
        // in the count at the end.
        answers = {platform::vbYes};
        click(page, key);
        EXPECT_EQ(lastMessage(), refusal) << key;
    }
    messages.clear();
    Q_EMIT page->grid()->DblClick();
    EXPECT_EQ(lastMessage(), refusal);
    // The right is checked before the dialog opens, so no form has been shown on any of the four
    // paths.
    EXPECT_TRUE(formsShown.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STAMM2 WHERE ART='EH'")).toInt(), 3);
}

TEST_F(CatalogueWindow, ADoubleClickOnTheHeaderOpensNothing)
{
    withRight();
    fStammdaten window;
    bapiSTAMM2 *page = honours(window);
    // Shown so that the header and the rows have real positions to aim at.
    window.show();
    platform::DataGrid *grid = page->grid();
    grid->setRow(1);
    // Closes a form at once should one open; formsShown still records it.
    formScript = [](QDialog &form) { form.reject(); };

    // DblClick carries no position, so the place of the MouseDown before it decides what was
    // meant. The point is given in the grid's coordinates, hence the mapping from the header.
    Q_EMIT grid->MouseDown(Qt::LeftButton, Qt::NoModifier, grid->View()->header()->mapTo(grid, QPoint(5, 5)));
    Q_EMIT grid->DblClick();
    EXPECT_TRUE(formsShown.isEmpty());

    // visualRect() answers in the coordinates of the viewport, which lies below the header, so the
    // centre is mapped from there. This second half shows that the same pair of signals does open
    // the entry on a row.
    const QRect row = grid->View()->visualRect(grid->View()->model()->index(0, 2));
    Q_EMIT grid->MouseDown(Qt::LeftButton, Qt::NoModifier, grid->View()->viewport()->mapTo(grid, row.center()));
    Q_EMIT grid->DblClick();
    EXPECT_EQ(formsShown.size(), 1);
}

TEST_F(CatalogueWindow, ContributionKindsOfferNoNewEntryAndNoDeletion)
{
    fStammdaten window;
    window.setParentObj(application->Stammdaten());
    window.setTyp(members::catalogues::TypBeitragsarten);
    auto *page = static_cast<bapiSTAMM2 *>(window.page(members::catalogues::TypBeitragsarten));
    // isVisibleTo() asks whether a button would show along with its page. The window is never
    // opened here, so isVisible() would be false for every button and prove nothing.
    for (const char *key : {"NEW", "PROP", "DEL"})
        EXPECT_FALSE(members::toolbarButton(page->toolbar(), QLatin1String(key))->isVisibleTo(page)) << key;
    EXPECT_EQ(fSTAMM2Details::captionFor(QStringLiteral("KM"), true), QStringLiteral("Kommunikationsart neu anlegen"));
    EXPECT_EQ(fSTAMM2Details::captionFor(QStringLiteral("WO"), false), QStringLiteral("Wohngebiet bearbeiten"));
    // A kind without a caption of its own falls back to the general title, whatever the second
    // argument says about new or existing entries elsewhere.
    EXPECT_EQ(fSTAMM2Details::captionFor(QStringLiteral("SPENDE"), false), QStringLiteral("Stammdaten"));
}

TEST_F(CatalogueWindow, ClosingDropsTheCacheSoOtherScreensReadAgain)
{
    const auto before = application->Stammdaten();
    // Starts at -1 so that a script that never ran can be told from a window with no page loaded.
    int loadedPages = -1;
    formScript = [&loadedPages](QDialog &form) {
        auto &window = static_cast<fStammdaten &>(form);
        loadedPages = 0;
        // Goes through all the types, so the 1 expected below means the page asked for and nothing
        // besides.
        for (int typ = 0; typ < fStammdaten::PageCount; ++typ)
            loadedPages += window.isLoaded(typ) ? 1 : 0;
        EXPECT_EQ(window.tabs()->currentIndex(), members::catalogues::TypMerkmale);
        window.findChild<QPushButton *>(QStringLiteral("cmdSchliessen"))->click();
    };
    members::catalogues::showCatalogueWindow(members::catalogues::TypMerkmale);
    EXPECT_EQ(loadedPages, 1);
    // The root handed out after closing is a new object, so whoever asks next reads from the
    // database.
    EXPECT_NE(application->Stammdaten(), before);
}

TEST_F(CatalogueWindow, AnOpenPageShowsWhatOtherWorkStoredOnceBackInTheEventLoop)
{
    struct Case
    {
        qint32 typ;
        QString art;
    };
    // Three kinds are tried, each with a window of its own.
    for (const Case &kind : {Case{members::catalogues::TypEhrungen, QStringLiteral("EH")},
                             Case{members::catalogues::TypFunktionen, QStringLiteral("FU")},
                             Case{members::catalogues::TypKommunikationen, QStringLiteral("KM")}}) {
        SCOPED_TRACE(kind.art.toStdString());
        fStammdaten window;
        window.setParentObj(application->Stammdaten());
        window.setTyp(kind.typ);
        auto *page = static_cast<bapiSTAMM2 *>(window.page(kind.typ));
        // Looks at the rows the page displays and not at the table, since the display is what has
        // to follow.
        const auto shows = [page](const QString &name) {
            platform::DataGrid *grid = page->grid();
            for (int row = 1; row <= grid->RowCount(); ++row)
                if (grid->CellText(row, QStringLiteral("NAME")) == name)
                    return true;
            return false;
        };
        // ID 9100 can be used in every pass because the row is deleted at the end of each.
        execute(QStringLiteral("INSERT INTO STAMM2 (ID, ART, NR, NAME, KZSTANDARD) VALUES (9100, ?, '77', "
                               "'Von anderswo', 0)"),
                {kind.art});
        EXPECT_FALSE(shows(QStringLiteral("Von anderswo"))); // not while the writer still runs
        QCoreApplication::processEvents();
        EXPECT_TRUE(shows(QStringLiteral("Von anderswo")));

        execute(QStringLiteral("UPDATE STAMM2 SET NAME = 'Umbenannt anderswo' WHERE ID = 9100"));
        QCoreApplication::processEvents();
        // The new name must be there and the old one gone, so the row was replaced and not listed
        // twice.
        EXPECT_TRUE(shows(QStringLiteral("Umbenannt anderswo")));
        EXPECT_FALSE(shows(QStringLiteral("Von anderswo")));

        execute(QStringLiteral("DELETE FROM STAMM2 WHERE ID = 9100"));
        QCoreApplication::processEvents();
        EXPECT_FALSE(shows(QStringLiteral("Umbenannt anderswo")));
    }
}

TEST_F(CatalogueWindow, AnEntryBeingAddedIsNotReadOverByOtherWork)
{
    fStammdaten window;
    auto *page = honours(window);
    // Adds an entry with the status new to the page's collection, where it is the last item and
    // not yet stored.
    const auto entry = page->ParentObj()->Add(pattern::StatusNew);
    entry->setART(QStringLiteral("EH"));
    entry->setNAME(QStringLiteral("Noch nicht gespeichert"));
    // The change hits another honour, which is enough to make an open page want to read its list
    // again.
    execute(QStringLiteral("UPDATE STAMM2 SET NAME = 'Goldene Nadel' WHERE ID = 9002"));
    QCoreApplication::processEvents();
    // Comparing the object itself shows that the list was not read again: a fresh list would not
    // contain the unsaved entry.
    EXPECT_EQ(page->ParentObj()->Item(page->ParentObj()->CountAll()), entry);
}

} // namespace
