// The member record window on a list: opening, paging, the search, the tabs and their lazy pages, browse and edit
// state, and closing with unsaved edits.

#include "RecordFixture.h"
#include "SqliteShell.h"
#include "UserInput.h"

#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "dblayer/DBRow.h"
#include "dblayer/DBTransaction.h"
#include "forms/RecordPage.h"
#include "lists/CollectionSource.h"
#include "members/AccountHooks.h"
#include "members/record/bapiTABSTRIP_ABT.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "reports/GridPrintText.h"
#include "WriteCheck.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>

namespace {

using RecordWindow = RecordFixture;

// The other pages are made when their tab is first selected, so page() gives null until then. Code
// that asks for a page has to reckon with that. The reports are told of the member shown as soon
// as the window opens.
TEST_F(RecordWindow, OpensOnTheRowWithOnlyTheOverviewPageMade)
{
    openWindow(1);
    EXPECT_EQ(shownName(), QStringLiteral("Anna Becker"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Mitgliederstamm \"Anna Becker\""));
    EXPECT_EQ(window->tabs()->currentIndex(), fPerson::TabGes);
    ASSERT_NE(window->page(fPerson::TabGes), nullptr);
    for (int tab = fPerson::TabAdr1; tab < fPerson::TabCount; ++tab)
        EXPECT_EQ(window->page(tab), nullptr) << tab;
    EXPECT_EQ(find<QLabel>("lblZeile2")->text(), QStringLiteral("Anna Becker"));
    EXPECT_EQ(reports::currentMember(), window->current());
    EXPECT_FALSE(find<QPushButton>("cmdSpeichern")->isEnabled());
    EXPECT_FALSE(find<QPushButton>("cmdAbbrechen")->isEnabled());
    EXPECT_TRUE(find<QPushButton>("cmdAendern")->isEnabled());
}

// An address without a first name (a firm, another club, which are no members) is named in the title by the surname
// alone, with no blank before it.
TEST_F(RecordWindow, NamesAnAddressWithoutAFirstNameByTheSurnameAlone)
{
    addAddress(QStringLiteral("Firma"), QString(), QStringLiteral("Zeltverleih Nord"), 0, QStringLiteral("34117"),
               QStringLiteral("Kassel"));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    loadList();
    qint32 position = 0;
    // The place in the list is searched for and not assumed, as it depends on how the surnames
    // sort. Positions count from 1, which leaves 0 free to mean that the address was not found.
    for (qint32 pos = 1; pos <= list->CountAll(); ++pos)
        if (list->Item(pos)->NAME1() == QLatin1String("Zeltverleih Nord"))
            position = pos;
    ASSERT_GT(position, 0);
    openWindow(position);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Mitgliederstamm \"Zeltverleih Nord\""));
}

// The window keeps its size whichever page is shown, and each page has the room it needs: what does not fit the
// window scrolls, nothing is squeezed onto its frame.
TEST_F(RecordWindow, KeepsItsSizeOnEveryPageAndSqueezesNone)
{
    // This local reference hides the fixture's member of the same name, so window is the dialog
    // itself throughout this test.
    fPerson &window = openWindow();
    userinput::open(window);
    const QSize opened = window.size();
    for (int tab = 0; tab < window.tabs()->count(); ++tab) {
        if (!window.tabs()->isTabEnabled(tab))
            continue;
        window.tabs()->setCurrentIndex(tab);
        // Lets the pending layout work run before anything is measured; the geometry of a page
        // just brought to the front may otherwise still be the old one.
        QApplication::processEvents();
        EXPECT_EQ(window.size(), opened) << "tab " << tab;
        for (const QGroupBox *box : window.tabs()->currentWidget()->findChildren<QGroupBox *>()) {
            if (!box->isVisibleTo(&window))
                continue;
            // A widget's geometry is given in the coordinates of its parent. Only direct children
            // can therefore be compared with the box's own contents rectangle; deeper ones would
            // be measured from another origin.
            for (const QWidget *child : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (child->isVisibleTo(&window)) {
                    EXPECT_TRUE(box->contentsRect().contains(child->geometry()))
                        << "tab " << tab << ": " << child->objectName().toStdString() << " on the frame of "
                        << box->title().toStdString();
                }
            }
        }
    }
}

// Paging at either end is no error: the address simply stays. The list runs Anna, Jonas, Lea,
// Deniz, ordered by surname, and the scroll bar carries the position itself, counted from 1, so
// the value 3 shows Lea.
TEST_F(RecordWindow, PagesThroughTheListAndStopsAtItsEnds)
{
    openWindow(1);
    click("cmdZurueckblaettern");
    EXPECT_EQ(shownName(), QStringLiteral("Anna Becker"));
    click("cmdVorblaettern");
    EXPECT_EQ(shownName(), QStringLiteral("Jonas Schmidt"));
    click("cmdLetzterSatz");
    EXPECT_EQ(shownName(), QStringLiteral("Deniz Yilmaz"));
    click("cmdVorblaettern");
    EXPECT_EQ(shownName(), QStringLiteral("Deniz Yilmaz"));
    click("cmdErsterSatz");
    EXPECT_EQ(shownName(), QStringLiteral("Anna Becker"));
    find<QScrollBar>("Scroll")->setValue(3);
    EXPECT_EQ(shownName(), QStringLiteral("Lea Wagner"));
    EXPECT_EQ(window->Pos(), 3);
}

// Two orders are at work. The list runs by surname (Anna, Jonas, Lea, Deniz), the opener's grid by
// first name (Anna, Deniz, Jonas, Lea). With a grid attached, the window's position means the
// grid's row, and paging and searching have to move that row along.
TEST_F(RecordWindow, PagingFollowsTheOpenersSortedGridAndKeepsItsRowInStep)
{
    platform::DataGrid grid;
    grid.AddColumn(QStringLiteral("ColIndex")).setVisible(false);
    grid.AddColumn(clsADRESSENItem::Prop::VORNAME, QStringLiteral("Vorname"));
    ASSERT_TRUE(grid.setSource(std::make_shared<lists::CollectionSource>(list)));
    // The opener shows the list by first name: Anna, Deniz, Jonas, Lea.
    grid.AddSortKey(QStringLiteral("VORNAME"));
    grid.Refetch();
    // Built step by step and not through openWindow(), because the grid has to be attached before
    // the position is set; the position is read against the grid.
    window = std::make_unique<fPerson>();
    window->MyGridEX = &grid;
    window->setParentObj(list);
    window->setButtonsDisabled(true);
    // Row 2 of the grid is Deniz, although the same address stands at position 4 of the list.
    // Position 2 of the list would have been Jonas.
    window->setPos(2);
    EXPECT_EQ(shownName(), QStringLiteral("Deniz Yilmaz"));
    EXPECT_EQ(grid.Row(), 2);
    click("cmdVorblaettern");
    EXPECT_EQ(shownName(), QStringLiteral("Jonas Schmidt"));
    EXPECT_EQ(grid.Row(), 3);
    // The way back from the grid to the list: Jonas is in row 3 of the grid but second in the
    // list, and PosColIndex() has to give the list's position.
    EXPECT_EQ(window->PosColIndex(), list->GetPosByValue(QStringLiteral("Jonas"), QStringLiteral("VORNAME")));
    textbox("txtSuchbegriff")->setText(QStringLiteral("wag"));
    click("cmdSuchen");
    EXPECT_EQ(shownName(), QStringLiteral("Lea Wagner"));
    EXPECT_EQ(grid.Row(), 4);
}

TEST_F(RecordWindow, NewAddressesAreNotOfferedOnTheHonoursAndFunctionsTabs)
{
    // On the tabs for functions and honours the button for a new address is off. The third tab is
    // there to show that it comes on again, so the state must follow the tab and not stick.
    openWindow(1);
    for (const int tab : {fPerson::TabFunk, fPerson::TabEhr, fPerson::TabAdr2}) {
        selectTab(tab);
        EXPECT_EQ(find<QPushButton>("cmdNeuanlage")->isEnabled(), tab == fPerson::TabAdr2) << tab;
    }
}

TEST_F(RecordWindow, TheDepartmentButtonsStepThroughTheMembershipsOnTheDepartmentTabOnly)
{
    // A second membership, so that there is something to step through. It is written before the
    // window opens.
    execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, EINTRITT) "
                           "VALUES (9001, ?, 2, 'A', ?)"),
            {stored(anna, "ADR_INR"), day(2020, 3, 1)});
    openWindow(1);
    ASSERT_EQ(shownName(), QStringLiteral("Anna Becker"));
    for (const int tab : {fPerson::TabAdr1, fPerson::TabAbt}) {
        selectTab(tab);
        EXPECT_EQ(find<QPushButton>("cmdAbteilungVor")->isEnabled(), tab == fPerson::TabAbt) << tab;
        EXPECT_EQ(find<QPushButton>("cmdAbteilungZurueck")->isEnabled(), tab == fPerson::TabAbt) << tab;
    }
    auto *departments = qobject_cast<members::record::bapiTABSTRIP_ABT *>(window->page(fPerson::TabAbt));
    ASSERT_NE(departments, nullptr);
    EXPECT_EQ(departments->Pos(), 1);
    click("cmdAbteilungVor");
    EXPECT_EQ(departments->Pos(), 2);
    // A second step forward from the last membership must change nothing, neither run past the end
    // nor wrap round to the first.
    click("cmdAbteilungVor");
    EXPECT_EQ(departments->Pos(), 2) << "the tab keeps its position within the memberships";
    click("cmdAbteilungZurueck");
    EXPECT_EQ(departments->Pos(), 1);
}

// The cases build on each other, as each search starts from the address the last one left.
// "Zimmermann" finds nothing, so Deniz from the case before stays. "schm" then goes from position
// 4 back to 2, which shows that the search is not limited to what follows.
TEST_F(RecordWindow, SearchFindsBySurnameOrMemberNumber)
{
    openWindow(1);
    struct Case
    {
        const char *text;
        const char *shown;
        // Whether the search has to report that nothing was found; a hit must stay silent.
        bool message;
    };
    const Case cases[] = {{"wag", "Lea Wagner", false},
                          {"103", "Deniz Yilmaz", false},
                          {"Zimmermann", "Deniz Yilmaz", true},
                          {"schm", "Jonas Schmidt", false}};
    for (const Case &c : cases) {
        messages.clear();
        textbox("txtSuchbegriff")->setText(QLatin1String(c.text));
        click("cmdSuchen");
        EXPECT_EQ(shownName(), QLatin1String(c.shown)) << c.text;
        EXPECT_EQ(!messages.empty(), c.message) << c.text;
        if (c.message) {
            EXPECT_EQ(lastMessage(), QStringLiteral("Zu diesem Suchbegriff konnten keine Daten gefunden werden."));
        }
    }
}

// The window stands on a tab for members when paging reaches a contact, for whom that tab is
// disabled. It cannot stay there, so it falls back to the overview.
TEST_F(RecordWindow, ANonMemberHasNoMemberTabsAndLeavesThemForTheOverview)
{
    openWindow(2);
    selectTab(fPerson::TabMitgl);
    ASSERT_EQ(window->tabs()->currentIndex(), fPerson::TabMitgl);
    click("cmdVorblaettern");
    EXPECT_EQ(shownName(), QStringLiteral("Lea Wagner"));
    for (const int tab : {fPerson::TabMitgl, fPerson::TabFunk, fPerson::TabEhr, fPerson::TabAbt})
        EXPECT_FALSE(window->tabs()->isTabEnabled(tab)) << tab;
    EXPECT_EQ(window->tabs()->currentIndex(), fPerson::TabGes);
    // The tab steps pass the member tabs by.
    selectTab(fPerson::TabAdr2);
    // For a contact the payment tab and the second address tab are neighbours. Stepping back and
    // then forward has to end where it began, with the disabled tabs skipped in both directions.
    click("cmdMaskeZurueck");
    EXPECT_EQ(window->tabs()->currentIndex(), fPerson::TabZahl);
    click("cmdMaskeVor");
    EXPECT_EQ(window->tabs()->currentIndex(), fPerson::TabAdr2);
}

// Filling a page again each time its tab comes up would wipe out what was typed on it. A page is
// therefore loaded once for each address shown, and paging to another address is what makes the
// loaded page take new values.
TEST_F(RecordWindow, APageIsGivenItsAddressOnceUntilAnotherAddressIsShown)
{
    openWindow(1);
    selectTab(fPerson::TabAdr1);
    EXPECT_EQ(textbox("txtName1")->Text(), QStringLiteral("Becker"));
    // Typed while the page stays loaded: showing the tab again does not fill it anew.
    textbox("txtName2")->setText(QStringLiteral("geb. Krause"));
    selectTab(fPerson::TabAdr2);
    selectTab(fPerson::TabAdr1);
    EXPECT_EQ(textbox("txtName2")->Text(), QStringLiteral("geb. Krause"));
    window->current()->GetOldValues();
    click("cmdVorblaettern");
    EXPECT_EQ(textbox("txtName1")->Text(), QStringLiteral("Schmidt"));
    selectTab(fPerson::TabKorr);
    EXPECT_EQ(window->page(fPerson::TabKorr)->objectName(), QStringLiteral("bapiKORRESPONDENZ"));
}

// The same click is tried without right 102 and then with it, so the right alone makes the
// difference. Without it the window stays read-only and says so; with it the overview gives way to
// the first address page, and paging, search and scroll bar are locked until the edit ends.
TEST_F(RecordWindow, EditStateNeedsTheRightAndLocksPaging)
{
    openWindow(1);
    application->USER()->Item(1)->Rechte()->Refresh();
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE NR_RECHT = 102"));
    click("cmdAendern");
    EXPECT_FALSE(messages.empty());
    EXPECT_TRUE(window->ReadOnly());
    grant(*application->USER()->Item(1), 102);
    messages.clear();
    click("cmdAendern");
    EXPECT_TRUE(messages.empty()) << lastMessage().toStdString();
    EXPECT_FALSE(window->ReadOnly());
    EXPECT_EQ(window->tabs()->currentIndex(), fPerson::TabAdr1);
    EXPECT_FALSE(textbox("txtName1")->ReadOnly());
    for (const char *locked :
         {"cmdVorblaettern", "cmdErsterSatz", "cmdSuchen", "cmdAendern", "cmdNeuanlage", "cmdLoeschen"})
        EXPECT_FALSE(find<QPushButton>(locked)->isEnabled()) << locked;
    EXPECT_TRUE(find<QPushButton>("cmdSpeichern")->isEnabled());
    EXPECT_FALSE(find<QScrollBar>("Scroll")->isEnabled());
}

TEST_F(RecordWindow, PaymentPageStaysLockedForAMemberPaidForByAnother)
{
    // Jonas is paid for by Anna: his ZAHL_ADINR is given her ADR_INR. His bank details stay locked
    // even in edit state.
    execute(QStringLiteral("UPDATE ADRESSEN SET ZAHL_ADINR = (SELECT ADR_INR FROM ADRESSEN WHERE ID = ?) WHERE ID = ?"),
            {anna, jonas});
    loadList();
    openWindow(2);
    click("cmdAendern");
    selectTab(fPerson::TabZahl);
    EXPECT_TRUE(textbox("txtBLZ")->ReadOnly());
    // The edit has to be cancelled before moving on, since paging is locked while it lasts. Anna,
    // who is not paid for by another, then finds the same page open for input, so the lock is
    // decided anew for each address.
    click("cmdAbbrechen");
    click("cmdErsterSatz");
    click("cmdAendern");
    selectTab(fPerson::TabZahl);
    EXPECT_FALSE(textbox("txtBLZ")->ReadOnly());
}

TEST_F(RecordWindow, GoToFieldSelectsTheTabOfTheField)
{
    openWindow(1);
    click("cmdAendern");
    showModal([this](fPerson &shown) {
        shown.GoToField(QStringLiteral("MITGL_NR"));
        EXPECT_EQ(shown.tabs()->currentIndex(), fPerson::TabAdr1);
        EXPECT_EQ(shown.focusWidget(), textbox("txtMITGL_NR")->input());
        // Written in small letters on purpose: the field name is matched regardless of case.
        shown.GoToField(QStringLiteral("zahlart"));
        EXPECT_EQ(shown.tabs()->currentIndex(), fPerson::TabZahl);
        click("cmdAbbrechen");
        click("cmdSchliessen");
    });
}

// Two of the answers to the question are tried in turn. "Abbrechen" keeps both the window and the
// input, which finished shows by its count of 0; "Nein" closes without saving. The list outlives
// the window and shares its records, so the dropped edit must be taken out of them as well.
TEST_F(RecordWindow, ClosingWithEditsAsksAndCancelKeepsThem)
{
    openWindow(1);
    int result = showModal([this](fPerson &shown) {
        QSignalSpy finished(&shown, &QDialog::finished);
        click("cmdAendern");
        type("txtName2", QStringLiteral("geb. Krause"));
        answers = {platform::vbCancel};
        click("cmdSchliessen");
        EXPECT_EQ(finished.count(), 0);
        EXPECT_EQ(textbox("txtName2")->Text(), QStringLiteral("geb. Krause"));
        answers = {platform::vbNo};
        click("cmdSchliessen");
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(lastMessage(), QStringLiteral("Aktuelle Änderungen wurden noch nicht gespeichert. Möchten Sie jetzt "
                                            "Ihre Daten speichern?"));
    EXPECT_EQ(stored(anna, "NAME2").toString(), QString());
    // The list holds the stored values again.
    EXPECT_EQ(list->Item(1)->NAME2(), QString());
}

TEST_F(RecordWindow, APageStartingAChildRowPutsTheWindowIntoEditState)
{
    openWindow(1);
    selectTab(fPerson::TabEhr);
    // The page's signal is sent by hand, as if the user had begun a new honour there. The window
    // answers it by going into edit state under right 102, the same one the edit button needs.
    Q_EMIT window->page(fPerson::TabEhr)->AddNew(1);
    EXPECT_FALSE(window->ReadOnly());
    EXPECT_EQ(window->form().right(), 102);
    EXPECT_TRUE(find<QPushButton>("cmdSpeichern")->isEnabled());
}

// With no address at all there is no current record, and current() is null. Paging and even
// searching must then do nothing, without a message about a search that found nothing.
TEST_F(RecordWindow, AnEmptyListShowsNothingAndPagesNowhere)
{
    list = std::make_shared<clsADRESSEN>();
    list->setParent(application.get());
    openWindow(1);
    EXPECT_EQ(window->current(), nullptr);
    click("cmdVorblaettern");
    click("cmdSuchen");
    EXPECT_EQ(window->current(), nullptr);
    EXPECT_TRUE(messages.empty());
}

TEST_F(RecordWindow, GoingToAnAddressOutsideTheListAppendsIt)
{
    list = std::make_shared<clsADRESSEN>();
    list->setParent(application.get());
    // The list holds Becker alone, so Deniz cannot be reached by paging. A page that asks for this
    // address makes the window add it to the list, which grows from one to two, and show it.
    list->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE NAME1 = 'Becker'"));
    openWindow(1);
    selectTab(fPerson::TabMitgl);
    Q_EMIT window->page(fPerson::TabMitgl)->SetNewPos(deniz);
    EXPECT_EQ(shownName(), QStringLiteral("Deniz Yilmaz"));
    EXPECT_EQ(list->CountAll(), 2);
}

// The mark has three parts: the addition to the title, the label and the button for reactivating.
// Label and button are hidden as soon as the edit starts, so reactivating is not offered in the
// middle of unsaved changes.
TEST_F(RecordWindow, AFormerMemberIsMarkedInBrowseStateOnly)
{
    execute(QStringLiteral("UPDATE ADRESSEN SET KZEHEMALIG = 1 WHERE ID = ?"), {jonas});
    list = std::make_shared<clsADRESSEN>();
    list->setParent(application.get());
    list->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"), 0, nullptr, true, true);
    openWindow(2);
    showModal([this](fPerson &shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Mitgliederstamm \"Jonas Schmidt\" - EHEMALIG"));
        EXPECT_FALSE(find<QLabel>("shaEhemalig")->isHidden());
        EXPECT_FALSE(find<QPushButton>("cmdEhemalig")->isHidden());
        click("cmdAendern");
        EXPECT_TRUE(find<QLabel>("shaEhemalig")->isHidden());
        EXPECT_TRUE(find<QPushButton>("cmdEhemalig")->isHidden());
        click("cmdAbbrechen");
        click("cmdSchliessen");
    });
}

TEST_F(RecordWindow, TheInvoicesButtonOpensTheRegisteredListOnTheMemberShown)
{
    // The opener is shared by the whole program, so the one in place is kept and put back at the
    // end; other tests run in the same process. Without an opener the button has nothing to call
    // and is disabled.
    const members::AddressAction previous = members::invoicesOpener();
    members::setInvoicesOpener(nullptr);
    openWindow(1);
    EXPECT_FALSE(find<QPushButton>("cmdRechnungen")->isEnabled());

    QString openedFor;
    members::setInvoicesOpener(
        [&openedFor](const std::shared_ptr<clsADRESSENItem> &address, QWidget *) { openedFor = address->FullName(); });
    openWindow(2);
    click("cmdRechnungen");
    // Put back before the last expectation: the test's own opener refers to the local openedFor
    // and must not be called once that is gone.
    members::setInvoicesOpener(previous);
    EXPECT_EQ(openedFor, QStringLiteral("Jonas Schmidt"));
}

} // namespace

namespace {

TEST_F(RecordWindow, ABookingCommittedElsewhereShowsOnTheOverviewAndPaymentPages)
{
    openWindow(1);
    ASSERT_EQ(shownName(), QStringLiteral("Anna Becker"));
    const QString openBefore = find<QLabel>("lblOffen")->text();

    // What the account sheet's booking writes: the journal row and the address's last payment, in one commit.
    {
        // The braces bound the booking. The transaction and the permit for writes by hand both end
        // with them, before the window is looked at again.
        const writecheck::TestWrites planted("a booking written by hand, as the account sheet writes it");
        DBTransaction booking(basAllgemein::DBLayer());
        // Anna's ID is used here as ADR_INR, so this test counts on the two being equal for her.
        ASSERT_TRUE(basAllgemein::DBLayer()->ExecuteSQL(
            QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (900001, ?, '1', 25, 0)"),
            {anna}, QStringLiteral("Test"), QStringLiteral("Buchung")));
        ASSERT_TRUE(basAllgemein::DBLayer()->ExecuteSQL(
            QStringLiteral("UPDATE ADRESSEN SET LZT_ZAHL = ? WHERE ADR_INR = ?"), {day(2026, 12, 3), anna},
            QStringLiteral("Test"), QStringLiteral("Buchung")));
        ASSERT_TRUE(booking.commit());
    }
    // The window hears of the commit through the event loop, so the events have to be worked off
    // before its labels can show the booking. The debit of 25 then appears as "25,00" in the open
    // amount.
    QCoreApplication::processEvents();
    EXPECT_NE(find<QLabel>("lblOffen")->text(), openBefore);
    EXPECT_TRUE(find<QLabel>("lblOffen")->text().contains(QStringLiteral("25,00")));
    EXPECT_EQ(find<QLabel>("lblLetzteZahlung")->text(), QStringLiteral("03.12.2026"));
    selectTab(fPerson::TabZahl);
    EXPECT_EQ(textbox("txtletzteZahlung")->Text(), QStringLiteral("03.12.2026"));

    // Edits in the window are never read over.
    click("cmdAendern");
    window->current()->setNAME1(QStringLiteral("Becker-Schulz"));
    // A write from elsewhere arrives while the window is in edit state. Reading the address again
    // would bring back the stored surname and lose the one just set.
    execute(QStringLiteral("UPDATE ADRESSEN SET LZT_ZAHL = ? WHERE ADR_INR = ?"), {day(2026, 12, 4), anna});
    QCoreApplication::processEvents();
    EXPECT_EQ(window->current()->NAME1(), QStringLiteral("Becker-Schulz"));
}

// Another program wrote a remark of millions of characters into an address (and a title of five thousand, and bytes
// into the third name line): opening the record froze the window at 2.5 GB. A text read from the database is held
// to what its field may hold and the rest cut with a word: a text field to its length, a memo to the longest a memo
// takes. Whichever road reads it (the list's load here) holds no more.
TEST_F(RecordWindow, ATextLongerThanItsFieldMayHoldIsReadCutToItsLengthWithAWord)
{
    // Two characters come from each zero byte: 1,500,000 bytes give a remark of 3,000,000, 2,500 a
    // title of 5,000, and 100 a name line of 200, stored as bytes. Written past the program's own
    // database layer, so that no length check stands in the way.
    sqliteshell::rows(databasePath,
                      QStringLiteral("UPDATE ADRESSEN SET BEMERKUNG = replace(hex(zeroblob(1500000)), '0', 'x'), "
                                     "TITEL = replace(hex(zeroblob(2500)), '0', 't'), "
                                     "NAME3 = CAST(replace(hex(zeroblob(100)), '0', 'n') AS BLOB) WHERE ID = %1")
                          .arg(anna));
    loadList();
    openWindow(1);
    ASSERT_EQ(shownName(), QStringLiteral("Anna Becker"));
    const auto &shown = *window->current();
    const QString mark = DBRow::cutMark();
    EXPECT_EQ(shown.BEMERKUNG().size(), DBRow::longestMemo);
    // The mark counts towards the limit: the text is cut short enough for both to fit, so the
    // result is exactly as long as the field allows. The title follows the same rule with its 50
    // characters.
    EXPECT_EQ(shown.BEMERKUNG(), QString(DBRow::longestMemo - mark.size(), QLatin1Char('x')) + mark);
    EXPECT_EQ(shown.TITEL(), QString(50 - mark.size(), QLatin1Char('t')) + mark);
    // Bytes are held to the same 50, but here without the mark, so a cut name line cannot be told
    // from a full one.
    EXPECT_EQ(shown.NAME3(), QString(50, QLatin1Char('n'))) << "bytes in a text field, as many as it holds";
    selectTab(fPerson::TabAdr1);
    EXPECT_EQ(find<basisMultiline>("txtBemerkung")->Text(), shown.BEMERKUNG());
    // What another program left within the field's length is read as it stands.
    EXPECT_EQ(list->Item(2)->BEMERKUNG(), QString());
}

} // namespace

namespace {

// What a page's member header shows: "header | number | name, place | kind".
QString headerOf(forms::RecordPage &page)
{
    QStringList shown;
    for (const char *label : {"lblHeader", "lblMITGL_NR", "lblMitglied", "lblKuerzel"}) {
        const auto *found = page.findChild<QLabel *>(QLatin1String(label));
        // A page without one of the labels gives "(none)" in its place. A comparison then fails
        // with a readable text instead of calling text() on a null pointer.
        shown << (found ? found->text() : QStringLiteral("(none)"));
    }
    return shown.join(QStringLiteral(" | "));
}

} // namespace

// A new member, typed on "1: Adr" after "2: Adr" was first shown: every page with a member header shows the record as
// it stands now, the number to be drawn, the place typed and the member's kind, "2: Adr" as "9: Zahl".
TEST_F(RecordWindow, ANewMembersHeaderIsTheSameOnEveryPage)
{
    openWindow(1);
    answerDuplicateCheck(QStringLiteral("Max"), QStringLiteral("Mustermann"), QStringLiteral("01.02.1990"));
    showModal([this](fPerson &shown) {
        find<QAction>("mnuBlanko")->trigger();
        ASSERT_TRUE(shown.current());
        // Shows the second address page once, so that it exists and is filled before number and
        // place are typed. Its header is outdated from then on, and showing the tab again has to
        // renew it.
        selectTab(fPerson::TabAdr2);
        selectTab(fPerson::TabAdr1);
        type("txtMITGL_NR", QStringLiteral("Nächst freie Nummer"));
        type("txtPLZ", QStringLiteral("34117"));
        type("txtOrt", QStringLiteral("Kassel"));
        selectTab(fPerson::TabZahl);
        const QString onPayment = headerOf(*shown.page(fPerson::TabZahl));
        // The member number reads "?" because it has not been drawn yet. The place comes from the
        // text just typed, although nothing has been saved. The other pages are then compared with
        // this very text.
        EXPECT_EQ(onPayment,
                  QStringLiteral("Mitgliedsnummer | ? | Max Mustermann, Kassel | ") + shown.current()->Kuerzel());
        for (const int tab : {fPerson::TabAdr2, fPerson::TabMitgl}) {
            selectTab(tab);
            EXPECT_EQ(headerOf(*shown.page(tab)), onPayment) << tab;
        }
        click("cmdAbbrechen");
        click("cmdSchliessen");
    });
}
