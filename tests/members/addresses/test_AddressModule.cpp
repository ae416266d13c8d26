// The address module over a small club: the list, search, re-sorting, multi-select with the side panel, the
// module's commands and the registration with the shell.

#include "AddressModuleFixture.h"

#include "members/AccountHooks.h"
#include "members/LetterHooks.h"
#include "platform/PlainText.h"
#include "reports/GridPrintText.h"
#include "spooler/ui/basisDockable.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <set>

#include "tavoro/core/clsApplication.h"

#include <QMenu>

#include "controls/basisSuchen.h"
#include "members/addresses/bapiADRDockable.h"
#include "members/addresses/fAdressauswahl.h"
#include "members/record/LaterVersion.h"
#include "platform/Clock.h"
#include "shell/ContentRegistry.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

// Rows are counted from 1 here, so row 1 is Becker, and row 3 is Wagner, the one contact among the
// four. Row and column checks below rest on the name order the first expectation pins down.
TEST_F(AddressModuleFixture, ListsTheClubByNameWithItsColumns)
{
    EXPECT_EQ(shownNames(), (QStringList{"Becker", "Schmidt", "Wagner", "Yilmaz"}));
    // A contact (member number 0) shows an empty number cell; members show theirs.
    EXPECT_EQ(dataGrid().CellText(1, QStringLiteral("Mitgliedsnummer")), QStringLiteral("101"));
    EXPECT_EQ(dataGrid().CellText(3, QStringLiteral("Mitgliedsnummer")), QString());
    EXPECT_EQ(dataGrid().CellText(1, QStringLiteral("perOrt")), QStringLiteral("Kassel"));
    EXPECT_EQ(dataGrid().Column(QStringLiteral("ZAHLER"))->Position(), 3);
    EXPECT_FALSE(dataGrid().Column(QStringLiteral("ColIndex"))->Visible());
}

// The style is derived from an address's rows in ABTEILUNGEN with NR_ABTEILUNG 0. The table is
// emptied first so that only the two rows planted here count: Schmidt leaves today, Becker
// tomorrow, while Yilmaz (a member) and Wagner (a contact) have none. The exit day itself already
// counts as having left.
TEST_F(AddressModuleFixture, RowStylesFollowTheMainClubExitAndFormerMembers)
{
    // ABTEILUNGEN refers to an address by ADR_INR, not by the ID the fixture hands out, so the
    // number is read back from the stored row.
    const qint32 jonasNr = stored(jonas, "ADR_INR").toInt();
    const qint32 annaNr = stored(anna, "ADR_INR").toInt();
    execute(QStringLiteral("DELETE FROM ABTEILUNGEN"));
    execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, AUSTRITT) VALUES (9001, ?, 0, "
                           "'A', ?)"),
            {jonasNr, QDateTime(platform::today(), QTime())});
    execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, AUSTRITT) VALUES (9002, ?, 0, "
                           "'A', ?)"),
            {annaNr, QDateTime(platform::today().addDays(1), QTime())});
    // The rows were changed directly in the database, so the list is read again before its styles
    // are looked at.
    module->Reload();
    // The position in the shown names is counted from 0 and the model's rows from 1, hence the +
    // 1. A name that is not shown would give row 0.
    const auto styleOf = [this](const QString &name) {
        return dataGrid().Model()->RowStyle(int(shownNames().indexOf(name)) + 1);
    };
    EXPECT_EQ(styleOf(QStringLiteral("Schmidt")), QStringLiteral("Ausgetreten")); // exit today
    EXPECT_NE(styleOf(QStringLiteral("Becker")), QStringLiteral("Ausgetreten"));  // exit tomorrow
    EXPECT_EQ(styleOf(QStringLiteral("Yilmaz")), QStringLiteral("Mitglied_KeinHauptverein"));
    EXPECT_NE(styleOf(QStringLiteral("Wagner")), QStringLiteral("Mitglied_KeinHauptverein")); // a contact
}

TEST_F(AddressModuleFixture, HeaderClicksRequeryInTheOrderOfTheClickedColumnKeepingTheSearch)
{
    // The clicks below are aimed by pixel, so the module has to be shown and laid out before the
    // header's section positions and sizes mean anything.
    module->show();
    QApplication::processEvents();
    QHeaderView *header = dataGrid().View()->header();
    // A click at the middle of the column's header, as the user clicks it.
    const auto clickHeader = [&](const char *key) {
        // The grid's column index starts at 1, the header's sections at 0. The sort indicator
        // check below converts the same way.
        const int section = dataGrid().Column(QLatin1String(key))->Index() - 1;
        // Near a section's edge a press can grab the resize handle instead of sorting; the middle
        // stays clear of it.
        const QPoint middle(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
        QApplication::processEvents();
    };
    // The grid shows surnames while the order is by first name, so Anna, Deniz, Jonas, Lea reads
    // as Becker, Yilmaz, Schmidt, Wagner.
    const QStringList byFirstName = {"Becker", "Yilmaz", "Schmidt", "Wagner"}; // Anna, Deniz, Jonas, Lea
    const QStringList byFirstNameDown = {"Wagner", "Schmidt", "Yilmaz", "Becker"};
    struct Click
    {
        const char *key;
        QStringList shown;
        Qt::SortOrder arrow;
    };
    // Three clicks on one column: the first sorts upwards, the second turns the order round, the
    // third turns it back. Rows and header arrow are checked together, because an arrow that
    // disagrees with the query would mislead the user.
    for (const Click &click : {Click{"perVorname", byFirstName, Qt::AscendingOrder},
                               Click{"perVorname", byFirstNameDown, Qt::DescendingOrder},
                               Click{"perVorname", byFirstName, Qt::AscendingOrder}}) {
        clickHeader(click.key);
        EXPECT_EQ(shownNames(), click.shown);
        EXPECT_EQ(header->sortIndicatorSection(), dataGrid().Column(QLatin1String(click.key))->Index() - 1);
        EXPECT_EQ(header->sortIndicatorOrder(), click.arrow);
    }

    // The search leaves three addresses, and a click on a column not sorted before starts upwards
    // again. Wagner missing after both clicks shows that the new query kept the search condition
    // and did not fall back to the whole club.
    module->Search(QStringLiteral("Kassel"));
    clickHeader("perPLZ");
    EXPECT_EQ(shownNames(), (QStringList{"Becker", "Schmidt", "Yilmaz"})); // 34117, 34119, 34131: still Kassel only
    clickHeader("perPLZ");
    EXPECT_EQ(shownNames(), (QStringList{"Yilmaz", "Schmidt", "Becker"}));
    // Columns without an order of their own leave the list as it is.
    const QString before = list->SQL();
    // Comparing the SQL text, not the rows, also catches a changed query that happens to return
    // the same order.
    clickHeader("ZAHLER");
    clickHeader("perTelNum1");
    EXPECT_EQ(list->SQL(), before);
}

// The first two searches are chosen to give three hits and none, because a search with exactly one
// hit also opens the record, which a test further down covers.
TEST_F(AddressModuleFixture, SearchNarrowsTheListAndShowAllClearsIt)
{
    module->Search(QStringLiteral("Kass*"));
    EXPECT_EQ(shownNames(), (QStringList{"Becker", "Schmidt", "Yilmaz"}));
    EXPECT_EQ(module->HeaderSubText(), QStringLiteral("Suchbegriff: Kass*"));

    // With no hit the grid is empty but the header still names the search term, so the empty list
    // explains itself; only showing all addresses clears that text.
    module->Search(QStringLiteral("Niemand*"));
    EXPECT_EQ(dataGrid().RowCount(), 0);
    EXPECT_EQ(module->HeaderSubText(), QStringLiteral("Suchbegriff: Niemand*"));

    module->ShowAll();
    EXPECT_EQ(shownNames().size(), 4);
    EXPECT_EQ(module->HeaderSubText(), QString());
}

// However the list is read anew, the member chosen stays chosen, not the row he stood in, and the record opens on him:
// "Alle anzeigen" after a search, "Aktualisieren" after another window added an address before him, another order.
TEST_F(AddressModuleFixture, AListReadAnewKeepsTheChosenMember)
{
    // The cases run on the same list and build on each other. Yilmaz moves from row 3 to 4 when
    // the search is lifted, from 4 to 5 when the list is read with Adler in front, and from 5 to 3
    // by first name (Ali, Anna, Deniz, Jonas, Lea).
    const struct
    {
        const char *name;
        std::function<void()> before;
        std::function<void()> readAnew;
    } cases[] = {
        {"Alle anzeigen", [this] { module->Search(QStringLiteral("Kass*")); }, [this] { module->ShowAll(); }},
        {"Aktualisieren",
         [this] {
             addAddress(QStringLiteral("Herr"), QStringLiteral("Ali"), QStringLiteral("Adler"), 0,
                        QStringLiteral("34117"), QStringLiteral("Kassel"));
         },
         [this] { module->Reload(); }},
        {"nach Vornamen", {}, [this] { grid().SortByColumn(QStringLiteral("perVorname")); }},
    };
    QString opened;
    dialogScript = [&](QDialog &form) {
        if (auto *record = qobject_cast<fPerson *>(&form))
            opened = record->current() ? record->current()->NAME1() : QString();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The last case needs no preparation and leaves this function empty; calling an empty
        // std::function throws.
        if (c.before)
            c.before();
        selectName(QStringLiteral("Yilmaz"));
        const int rowBefore = dataGrid().Row();
        c.readAnew();
        // The row has to change, otherwise a cursor that merely kept its row number would pass the
        // name check below as well.
        EXPECT_NE(dataGrid().Row(), rowBefore) << "the list read anew has another member in his row";
        ASSERT_NE(grid().CurrentItem(), nullptr);
        EXPECT_EQ(grid().CurrentItem()->NAME1(), QStringLiteral("Yilmaz"));
        // Cleared in each round, so that the name left by the previous case cannot satisfy the
        // check when no record opens.
        opened.clear();
        module->ShowProperties();
        EXPECT_EQ(opened, QStringLiteral("Yilmaz"));
    }
}

// Only Wagner fits the pattern. The record opens from inside Search, so the script that looks at
// it has to be in place before the call.
TEST_F(AddressModuleFixture, SearchWithOneHitOpensTheRecordReadOnly)
{
    QString opened;
    bool readOnly = false;
    dialogScript = [&](QDialog &form) {
        if (auto *record = qobject_cast<fPerson *>(&form)) {
            opened = record->current() ? record->current()->NAME1() : QString();
            readOnly = record->ReadOnly();
        }
    };
    module->Search(QStringLiteral("Wag*"));
    EXPECT_EQ(opened, QStringLiteral("Wagner"));
    EXPECT_TRUE(readOnly);
}

// Two steps make the pattern: each wildcard the user typed is put in brackets so that it stands
// for itself, then the mode adds an open end. "M*r" becomes "M[*]r" and, matched at the start of a
// word, "M[*]r*". Of a typed pair of brackets only the opening one is wrapped, so "[x]" gives
// "[[]x]". The whole-word mode adds nothing.
TEST(AddressSearchPattern, TypedWildcardsMatchOnlyThemselves)
{
    const struct
    {
        const char *typed;
        const char *mode;
        const char *pattern;
    } cases[] = {
        {"Mei", "Anfang vom Wort", "Mei*"},   {"M*r", "Anfang vom Wort", "M[*]r*"},
        {"50%", "Mitte vom Wort", "*50[%]*"}, {"a_b?", "Ende vom Wort", "*a[_]b[?]"},
        {"[x]", "Ganzes Wort", "[[]x]"},      {"4711", "Anfang vom Wort", "4711"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(
            basisSuchen::SearchPattern(QString::fromUtf8(c.typed), QString::fromUtf8(c.mode), QStringLiteral("*")),
            QString::fromUtf8(c.pattern))
            << c.typed;
}

TEST_F(AddressModuleFixture, SearchForATypedWildcardFindsNothingElse)
{
    // The typed star becomes "*[*]*", which asks for an address containing a real star, and none
    // here does. Unescaped, the star would match every address and the list would stay full.
    module->Search(
        basisSuchen::SearchPattern(QStringLiteral("*"), QStringLiteral("Mitte vom Wort"), QStringLiteral("*")));
    EXPECT_EQ(dataGrid().RowCount(), 0);
}

TEST_F(AddressModuleFixture, SidePanelShowsTheOneSelectedAddress)
{
    selectName(QStringLiteral("Schmidt"));
    // The panel's address is a pointer that is null when nothing or more than one row is selected,
    // so it is asserted before it is followed.
    ASSERT_NE(module->SidePanel()->ParentObj(), nullptr);
    EXPECT_EQ(module->SidePanel()->ParentObj()->NAME1(), QStringLiteral("Schmidt"));
    // The member the list's printouts name ("{MITGLIEDSNAME}").
    ASSERT_NE(reports::currentMember(), nullptr);
    EXPECT_EQ(reports::currentMember()->NAME1(), QStringLiteral("Schmidt"));

    // Ctrl-click on a second row: two selected rows empty the panel and allow only the commands for many.
    QTreeView *view = dataGrid().View();
    // Model rows count from 0, so index 3 is the fourth row, Yilmaz. Select without Clear adds
    // that row to the one already selected, which is what Ctrl-click does.
    view->selectionModel()->setCurrentIndex(view->model()->index(3, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(grid().SelectedItemsCount(), 2);
    EXPECT_EQ(module->SidePanel()->ParentObj(), nullptr);
    // The entries' enabled state is worked out by updateMenu, not at the moment of selecting;
    // without this call the checks below could read the state of an earlier selection.
    actions().updateMenu();
    EXPECT_FALSE(entry("mnuEigenschaften")->isEnabled());
    EXPECT_FALSE(entry("mnuLoeschen")->isEnabled());
    EXPECT_FALSE(entry("mnuNeuKopie")->isEnabled());
    EXPECT_TRUE(entry("mnuExportExcel")->isEnabled());

    selectName(QStringLiteral("Wagner"));
    EXPECT_EQ(module->SidePanel()->ParentObj()->NAME1(), QStringLiteral("Wagner"));
    actions().updateMenu();
    EXPECT_TRUE(entry("mnuEigenschaften")->isEnabled());
}

// The module is really shown here because isVisible is true only if every parent widget is visible
// too, and the geometry checks need a finished layout.
TEST_F(AddressModuleFixture, SidePanelStandsVisibleInsideItsDockAndGoesWithTheList)
{
    module->show();
    QApplication::processEvents();
    selectName(QStringLiteral("Schmidt"));
    QWidget *panel = module->SidePanel();
    auto *dock = module->findChild<basisDockable *>(QStringLiteral("basisDockable"));
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(panel->parentWidget(), dock->MyContainer());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->geometry().isEmpty());
    EXPECT_TRUE(dock->MyContainer()->rect().contains(panel->geometry()));
    // What the user sees of the dock at the panel's place is the panel with the selected address.
    auto *name = panel->findChild<QLabel *>(QStringLiteral("lblAdresse"));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->isVisible());
    EXPECT_TRUE(name->text().contains(QStringLiteral("Schmidt")));
    // childAt returns the uppermost child widget at that point. Getting the label itself back
    // proves that no other widget of the module covers it, which visibility and geometry alone
    // would not show.
    const QPoint middle = name->mapTo(module.get(), name->rect().center());
    EXPECT_EQ(module->childAt(middle), name);

    // A QPointer turns null when its widget is destroyed, so it can be asked after the module is
    // gone; the plain pointer would then dangle.
    const QPointer<QWidget> kept(panel);
    module.reset();
    EXPECT_TRUE(kept.isNull()) << "the panel is deleted with the list";
}

// This test registers neither account screens nor a letter writer. The entries must still exist,
// switched off, with a tooltip that gives the reason; the tests that register these hooks see the
// same entries enabled.
TEST_F(AddressModuleFixture, CommandsOfOtherScreensArePresentAndDisabled)
{
    for (const char *name :
         {"mnuKontoabfrage", "mnuManuelleBuchung", "mnuSerienbriefAlle", "mnuSerienbriefMarkierte", "mnuBrief"}) {
        actions().updateMenu();
        ASSERT_NE(entry(name), nullptr) << name;
        EXPECT_FALSE(entry(name)->isEnabled()) << name;
        EXPECT_EQ(entry(name)->toolTip(), platform::plainToolTip(members::record::laterVersionText())) << name;
    }
}

TEST_F(AddressModuleFixture, TheAccountCommandsActOnOneMarkedAddressOnly)
{
    // The account screens as the program registers them; the list made anew takes them into its menu.
    int opened = 0;
    // The hooks are set before the module is built, since it picks them up while it is being made;
    // a module that already exists would not show the commands as available.
    members::setAccountSheetOpener([&](const std::shared_ptr<clsADRESSENItem> &, QWidget *) { ++opened; });
    members::setManualBookingOpener([&](const std::shared_ptr<clsADRESSENItem> &, QWidget *) { ++opened; });
    module = std::make_unique<members::addresses::conADR>();
    module->resize(1000, 600);
    module->setParentObj(list);
    // The registrations are global, so they are withdrawn at once to keep them out of other tests.
    // The new module goes on using what it took, as the trigger at the end shows.
    members::setAccountSheetOpener(nullptr);
    members::setManualBookingOpener(nullptr);

    selectName(QStringLiteral("Schmidt"));
    actions().updateMenu();
    for (const char *name : {"mnuKontoabfrage", "mnuManuelleBuchung"})
        EXPECT_TRUE(entry(name)->isEnabled()) << name;
    QTreeView *view = dataGrid().View();
    view->selectionModel()->setCurrentIndex(view->model()->index(3, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // These commands work on one address only, so adding a second row to the selection has to
    // switch them off again.
    ASSERT_EQ(grid().SelectedItemsCount(), 2);
    actions().updateMenu();
    for (const char *name : {"mnuKontoabfrage", "mnuManuelleBuchung", "mnuBrief"})
        EXPECT_FALSE(entry(name)->isEnabled()) << name;
    EXPECT_EQ(entry("mnuBrief")->toolTip(), platform::plainToolTip(members::record::laterVersionText()));
    selectName(QStringLiteral("Wagner"));
    actions().updateMenu();
    EXPECT_FALSE(entry("mnuBrief")->isEnabled()) << "a command of a later version stays off";
    entry("mnuKontoabfrage")->trigger();
    EXPECT_EQ(opened, 1);
}

// The submenu is filled by fillSelectionMenu, which the test calls itself in place of opening the
// menu. Choosing an entry narrows the list to the saved addresses and puts name and count into the
// grid's text, here "Vorstand (2 selektiert)" for Anna and Deniz.
TEST_F(AddressModuleFixture, TheSelectionSubmenuRestrictsTheListToASavedSelection)
{
    QMenu *submenu = actions().Menu()->findChild<QMenu *>(QStringLiteral("mnuSelektion"));
    ASSERT_NE(submenu, nullptr);
    actions().fillSelectionMenu();
    ASSERT_EQ(submenu->actions().size(), 1) << "without saved selections one empty entry";
    EXPECT_FALSE(submenu->actions().first()->isEnabled());
    EXPECT_TRUE(submenu->actions().first()->text().isEmpty());

    const auto board = savedSelection(QStringLiteral("Vorstand"), {anna, deniz});
    ASSERT_EQ(errors.Count(), 0) << errorText();

    // The selection was saved after the first filling, so the submenu is filled again; the blank
    // entry then gives way to numbered ones starting at mnuSelektion1.
    actions().fillSelectionMenu();
    // This local variable hides the fixture's entry() for the rest of the test.
    QAction *entry = submenu->findChild<QAction *>(QStringLiteral("mnuSelektion1"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("Vorstand"));
    entry->trigger();
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("Becker"), QStringLiteral("Yilmaz")}));
    EXPECT_EQ(grid().AktuelleSelektion, QStringLiteral("Vorstand (2 selektiert)"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// Both commands open the same record form on the current row and differ in the read-only flag
// alone. The flag is checked as true first and false second, so the second check depends on the
// form having opened again.
TEST_F(AddressModuleFixture, PropertiesAndChangeOpenTheRecordOnTheCurrentRow)
{
    selectName(QStringLiteral("Yilmaz"));
    QString opened;
    bool readOnly = false;
    dialogScript = [&](QDialog &form) {
        if (auto *record = qobject_cast<fPerson *>(&form)) {
            opened = record->current()->NAME1();
            readOnly = record->ReadOnly();
        }
    };
    entry("mnuEigenschaften")->trigger();
    EXPECT_EQ(opened, QStringLiteral("Yilmaz"));
    EXPECT_TRUE(readOnly);
    opened.clear();
    entry("mnuAendern")->trigger();
    EXPECT_EQ(opened, QStringLiteral("Yilmaz"));
    EXPECT_FALSE(readOnly);

    // Right 102 is what the change command asks for. It is taken away while the module is open,
    // and the command must notice without a reload: no record opens.
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE NR_RECHT = 102"));
    opened.clear();
    entry("mnuAendern")->trigger();
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(AddressModuleFixture, DeleteAsksRefusesPayersAndRemovesTheRow)
{
    // No current row: not even the question.
    dataGrid().setRow(0);
    module->Delete();
    EXPECT_TRUE(messages.empty());

    selectName(QStringLiteral("Wagner"));
    // The scripted answer to the question that follows. With "no" the address stays in the list.
    answers = {platform::vbNo};
    module->Delete();
    EXPECT_EQ(messages.back().text, QStringLiteral("Adreß-/Mitglieds- und Zahlerdaten löschen?"));
    EXPECT_EQ(shownNames().size(), 4);

    // Becker pays for Wagner: refused with the payer message.
    execute(QStringLiteral("UPDATE ADRESSEN SET ZAHL_ADINR = ? WHERE ID = ?"), {stored(anna, "ADR_INR"), lea});
    selectName(QStringLiteral("Becker"));
    answers = {platform::vbYes};
    module->Delete();
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Dieses Mitglied kann nicht gelöscht werden")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE ID = ?"), {anna}).toInt(), 1);

    // Nobody's payer, so this delete goes through. List and table are both checked, because a row
    // gone from the grid alone would return with the next reading.
    selectName(QStringLiteral("Schmidt"));
    answers = {platform::vbYes};
    module->Delete();
    EXPECT_EQ(shownNames(), (QStringList{"Becker", "Wagner", "Yilmaz"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE ID = ?"), {jonas}).toInt(), 0);
}

// The side panel ("QuickBar") shows the address marked as the list opens, with no click, and after "Alle anzeigen".
TEST_F(AddressModuleFixture, TheSidePanelShowsTheMarkedAddressAsTheListOpens)
{
    // The marked address is taken from the grid instead of being named, since the point is that
    // panel and grid agree before anything was clicked.
    const auto marked = grid().CurrentItem();
    ASSERT_NE(marked, nullptr);
    ASSERT_NE(module->SidePanel()->ParentObj(), nullptr);
    EXPECT_EQ(module->SidePanel()->ParentObj()->NAME1(), marked->NAME1());
    selectName(QStringLiteral("Schmidt"));
    module->ShowAll();
    ASSERT_NE(module->SidePanel()->ParentObj(), nullptr);
    EXPECT_EQ(module->SidePanel()->ParentObj()->NAME1(), QStringLiteral("Schmidt"));
}

// The side panel ("QuickBar") follows the cursor after a delete: the address that now stands where the deleted one
// stood, never the deleted one; the same after the list was searched and after the last row went.
TEST_F(AddressModuleFixture, AfterADeleteTheSidePanelShowsTheAddressUnderTheCursor)
{
    // Two positions are tried. Schmidt stands in the middle, so Wagner moves up into his row.
    // Yilmaz is then the last of three, no row follows her, and the cursor has to settle on an
    // address that is still there.
    for (const char *name : {"Schmidt", "Yilmaz"}) {
        SCOPED_TRACE(name);
        selectName(QString::fromLatin1(name));
        ASSERT_EQ(module->SidePanel()->ParentObj()->NAME1(), QString::fromLatin1(name));
        answers = {platform::vbYes};
        module->Delete();
        // Lets events still waiting after the delete run, so that the panel is looked at in its
        // settled state.
        QApplication::processEvents();
        ASSERT_FALSE(shownNames().contains(QString::fromLatin1(name)));
        const auto under = grid().CurrentItem();
        ASSERT_NE(under, nullptr);
        ASSERT_NE(module->SidePanel()->ParentObj(), nullptr);
        EXPECT_EQ(module->SidePanel()->ParentObj()->NAME1(), under->NAME1());
    }
}

// The list's context menu as it opens: each entry of it and of its submenus answers a letter of its own.
TEST_F(AddressModuleFixture, EveryEntryOfTheContextMenuHasALetterOfItsOwn)
{
    selectName(QStringLiteral("Becker"));
    Q_EMIT grid().ContextMenuRequested(QPoint(10, 30));
    // The entry's parent is the menu itself, which gives access to the whole menu without a name
    // for it. findChildren then adds the submenus at every depth.
    auto *menu = qobject_cast<QMenu *>(entry("mnuBrief")->parent());
    ASSERT_NE(menu, nullptr);
    QList<QMenu *> menus{menu};
    menus << menu->findChildren<QMenu *>();
    for (const QMenu *shown : menus) {
        // One set for each menu: a letter has to be unique among the entries shown together, but a
        // submenu may use it again.
        std::set<QString> letters;
        for (const QAction *action : shown->actions()) {
            if (action->isSeparator() || action->text().isEmpty())
                continue;
            // mnemonic() turns the letter marked with "&" into a key sequence, "&Neu" for example
            // into Alt+N, and gives an empty one if no letter is marked. insert() reports false in
            // its second part when the letter was already taken.
            const QString letter = QKeySequence::mnemonic(action->text()).toString();
            EXPECT_FALSE(letter.isEmpty()) << action->text().toStdString();
            EXPECT_TRUE(letters.insert(letter).second) << action->text().toStdString();
        }
    }
    menu->hide();
}

// The key reaches the delete by the grid's signal and not through a menu entry, so the right has
// to be checked on this way too. The single message means that the refusal is not followed by the
// question whether to delete.
TEST_F(AddressModuleFixture, DeleteKeyWithoutTheRightDeletesNothing)
{
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE NR_RECHT = 103"));
    selectName(QStringLiteral("Wagner"));
    Q_EMIT dataGrid().KeyDown(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(shownNames().size(), 4);
}

TEST_F(AddressModuleFixture, NewAddressOpensTheRecordOnTheNewAddress)
{
    bool shownNew = false;
    answerDuplicateCheck(QStringLiteral("Nora"), QStringLiteral("Neumann"), QStringLiteral("02.03.1990"));
    // The script is copied before it is replaced, because adding an address first brings up the
    // duplicate check and then the record. The new script calls the copy for the first and looks
    // at the second itself; calling dialogScript instead would make it call itself without end.
    const std::function<void(QDialog &)> duplicateCheck = dialogScript;
    dialogScript = [&](QDialog &form) {
        duplicateCheck(form);
        if (auto *record = qobject_cast<fPerson *>(&form))
            shownNew = record->current() && record->current()->Status() == pattern::StatusNew &&
                       record->current()->NAME1() == QLatin1String("Neumann");
    };
    module->AddNew();
    EXPECT_TRUE(shownNew);

    // Without the right nothing opens.
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE NR_RECHT = 101"));
    // Reset first, or the result of the successful run above would remain.
    shownNew = false;
    module->AddNew();
    EXPECT_FALSE(shownNew);
}

TEST_F(AddressModuleFixture, ModuleIsRegisteredWithTheShell)
{
    // The shell makes the module from its registered key alone, and the caller owns the widget,
    // hence the unique_ptr.
    std::unique_ptr<QWidget> content(shell::createContent(QStringLiteral("tavoro.conadr")));
    ASSERT_NE(content, nullptr);
    EXPECT_NE(qobject_cast<members::addresses::conADR *>(content.get()), nullptr);
}

TEST_F(AddressModuleFixture, AddressChoiceIsTheMainAddressUnlessTheDeviatingOneIsConfirmed)
{
    // The third case is the one that matters: the deviating address is marked but the dialog is
    // left without OK, and the answer must still be 0, the main address.
    const struct
    {
        bool chooseDeviating;
        bool pressOk;
        int adressArt;
    } cases[] = {{false, true, 0}, {true, true, 1}, {true, false, 0}};
    for (const auto &c : cases) {
        dialogScript = [&](QDialog &form) {
            if (form.objectName() != QLatin1String("fAdressauswahl"))
                return;
            if (c.chooseDeviating)
                form.findChild<QRadioButton *>(QStringLiteral("optAbweichendeAdresse"))->setChecked(true);
            if (c.pressOk)
                form.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        };
        EXPECT_EQ(members::addresses::fAdressauswahl::ask(), c.adressArt) << c.chooseDeviating << c.pressOk;
    }
}

namespace {

TEST_F(AddressModuleFixture, TheLetterCommandsHandTheConcernedAddressesToTheLetterWriter)
{
    // The text screens' writer as the program registers it; the list made anew takes it into its menu.
    std::vector<std::pair<qint16, QStringList>> written;
    members::setLetterWriter(
        [&written](const std::vector<std::shared_ptr<clsADRESSENItem>> &addresses, qint16 mode, QWidget *) {
            QStringList names;
            for (const auto &address : addresses)
                names << address->NAME1();
            written.emplace_back(mode, names);
        });
    module = std::make_unique<members::addresses::conADR>();
    module->resize(1000, 600);
    module->setParentObj(list);
    members::setLetterWriter(nullptr);

    selectName(QStringLiteral("Schmidt"));
    actions().updateMenu();
    EXPECT_TRUE(entry("mnuBrief")->isEnabled());
    EXPECT_FALSE(entry("mnuSerienbriefMarkierte")->isEnabled()) << "one marked address is no serial letter";
    entry("mnuBrief")->trigger();
    QTreeView *view = dataGrid().View();
    view->selectionModel()->setCurrentIndex(view->model()->index(3, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    actions().updateMenu();
    EXPECT_FALSE(entry("mnuBrief")->isEnabled());
    EXPECT_TRUE(entry("mnuSerienbriefMarkierte")->isEnabled());
    QStringList asked;
    // The handler notes the questions and answers yes. It refers to a local list, so the previous
    // handler is put back before that list goes out of scope.
    const auto previous = platform::setMessageBoxHandler([&asked](const QString &text, int, const QString &) {
        asked << text;
        return int(platform::vbYes);
    });
    entry("mnuSerienbriefMarkierte")->trigger();
    entry("mnuSerienbriefAlle")->trigger();
    platform::setMessageBoxHandler(previous);
    // Exactly one question in all: the command for the marked addresses asks first, the one for
    // the whole list writes without asking.
    EXPECT_EQ(asked, QStringList{QStringLiteral("Möchten Sie von den aktuell markierten Adressen einen Serienbrief "
                                                "erstellen?")});

    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0], (std::pair<qint16, QStringList>{1, {QStringLiteral("Schmidt")}}));
    EXPECT_EQ(written[1].first, 2);
    EXPECT_EQ(written[1].second.size(), 2);
    EXPECT_EQ(written[2].first, 3);
    EXPECT_EQ(written[2].second.size(), list->CountAll());
}

} // namespace
