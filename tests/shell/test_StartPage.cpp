// The start page: the counts, the version and the recent addresses of the logged-in user from a real club,
// reloading, the hidden input box behind the click code, the details button, and the commands it answers.

#include "UsersClubFixture.h"

#include "controls/bapiADRGrid.h"
#include "platform/DataGrid.h"
#include "shell/bapiKALENDER.h"
#include "shell/clsApp.h"
#include "shell/CommandCall.h"
#include "shell/conTODAY.h"
#include "shell/Startup.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

namespace {

// Builds a small club in the database, shows a conTODAY page without a club, and lets each test
// drive that page as the frame or the user would. SetUp stores the rows first and makes the page
// last; the tests that need club content then hand the logged-in application over with
// setParentObj, which makes the page read its figures and list. Results are read back from labels,
// the grid and widget visibility, while forms, messages and errors are collected by the base
// fixture. The plain TESTs for the version text and the address grid need no club and do without
// the fixture.
class StartPage : public UsersClubFixture
{
protected:
    void SetUp() override
    {
        // The base goes first: the INSERTs below need the club it sets up.
        UsersClubFixture::SetUp();
        // Two contacts, one member and one former member; admin opened the member and a contact lately, another
        // user the other contact.
        execute(QStringLiteral(
            "INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, VORNAME, PLZ, ORT, STRASSE, WKZ, "
            "KZEHEMALIG) VALUES (1, 1, 1, 12, 'Berger', 'Anna', '12345', 'Beispielstadt', 'Hauptstraße 1', 1, 0), "
            "(2, 2, 2, 0, 'Kunz', 'Karl', '54321', 'Musterdorf', 'Am Bach 2', 1, 0), "
            "(3, 3, 3, 0, 'Adler', 'Eva', '11111', 'Nirgendwo', 'Weg 3', 1, 0), "
            "(4, 4, 4, 13, 'Zorn', 'Otto', '22222', 'Altdorf', 'Gasse 4', 1, -1)"));
        // Address 1 stands twice for admin, so a list that repeated openings would show Berger two
        // times; the row of gast must keep Adler out of admin's list.
        execute(QStringLiteral("INSERT INTO ADRESSEN_RECENT (ID, ADR_INR, BENUTZER) VALUES (1, 2, 'admin'), "
                               "(2, 1, 'admin'), (3, 1, 'admin'), (4, 3, 'gast')"));
        page = std::make_unique<conTODAY>();
        page->resize(800, 500);
        // Qt reports a child widget as visible only while its window is shown, so the isVisible
        // checks on the hidden box depend on this call.
        page->show();
    }

    void TearDown() override
    {
        // The page keeps a plain pointer to the application it was given, so it goes before the
        // base takes the club down.
        page.reset();
        UsersClubFixture::TearDown();
    }

    // Gives one text per grid row, name, member number and town joined by bars. An empty cell
    // leaves its place empty, so a contact reads "Kunz||Musterdorf".
    QStringList recentNames() const
    {
        platform::DataGrid *grid = page->bapiADRGridRecent()->Grid();
        QStringList names;
        // Grid rows count from 1, so the last one is RowCount() itself.
        for (int row = 1; row <= grid->RowCount(); ++row)
            names << grid->CellText(row, QStringLiteral("perName1")) + QLatin1Char('|') +
                         grid->CellText(row, QStringLiteral("Mitgliedsnummer")) + QLatin1Char('|') +
                         grid->CellText(row, QStringLiteral("perOrt"));
        return names;
    }

    void click(QLabel *picture) { QTest::mouseClick(picture, Qt::LeftButton); }

    std::unique_ptr<conTODAY> page;
};

TEST_F(StartPage, FillsCountsVersionAndTheUsersRecentAddresses)
{
    page->setParentObj(application.get());
    EXPECT_EQ(page->ParentObj(), application.get());
    // The 3 fits Berger, Kunz and Adler, with the former member Zorn left out. Members count here
    // too: in the reload test a new member raises both figures.
    EXPECT_EQ(page->lblAnzahlKontakte()->text(), QStringLiteral("3"));
    EXPECT_EQ(page->lblAnzahlMitglieder()->text(), QStringLiteral("1"));
    // Compared through VersionText, so a new program version does not break this test; the format
    // itself is checked in StartPageVersion.
    EXPECT_EQ(page->lblVersion()->text(), conTODAY::VersionText(kalvera::AppTavoro()->Version()));
    // Ordered by name, each address once however often it was opened; a contact shows no member number.
    EXPECT_EQ(recentNames(),
              (QStringList{QStringLiteral("Berger|12|Beispielstadt"), QStringLiteral("Kunz||Musterdorf")}));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(StartPage, AUserWhoOpenedNoAddressSeesAnEmptyList)
{
    // The login has to change before the club is handed over, because setParentObj reads the list
    // for the user logged in at that moment. The counts below do not depend on the user.
    application->setLOGIN(QStringLiteral("niemand"));
    page->setParentObj(application.get());
    EXPECT_TRUE(recentNames().isEmpty());
    EXPECT_EQ(page->lblAnzahlKontakte()->text(), QStringLiteral("3"));
}

TEST(StartPageVersion, ShowsMajorMinorAndRevision)
{
    EXPECT_EQ(conTODAY::VersionText(QStringLiteral("2.0.35")), QStringLiteral("2.0 (Revision 35)"));
    // A revision of zero is still written out.
    EXPECT_EQ(conTODAY::VersionText(QStringLiteral("6.2.0")), QStringLiteral("6.2 (Revision 0)"));
}

TEST_F(StartPage, ReloadReadsCountsAndRecentAddressesAgain)
{
    page->setParentObj(application.get());
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, VORNAME, WKZ, KZEHEMALIG) "
                           "VALUES (5, 5, 5, 14, 'Maier', 'Max', 1, 0)"));
    execute(QStringLiteral("INSERT INTO ADRESSEN_RECENT (ID, ADR_INR, BENUTZER) VALUES (5, 5, 'admin')"));
    // No events have been processed since the INSERTs, so the page still shows the old figure.
    // Running the event loop before this point would let the page catch up, as the end of this
    // test shows, and the difference between RefreshContent and Reload would be lost.
    EXPECT_EQ(page->lblAnzahlKontakte()->text(), QStringLiteral("3"));
    // RefreshContent leaves the stored figures alone; only the Reload below reads the database
    // again.
    page->RefreshContent();
    EXPECT_EQ(page->lblAnzahlKontakte()->text(), QStringLiteral("3"));
    page->Reload();
    EXPECT_EQ(page->lblAnzahlKontakte()->text(), QStringLiteral("4"));
    EXPECT_EQ(page->lblAnzahlMitglieder()->text(), QStringLiteral("2"));
    EXPECT_EQ(recentNames().size(), 3);

    // Addresses stored by other work show once control is back.
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, VORNAME, WKZ, KZEHEMALIG) "
                           "VALUES (6, 6, 6, 15, 'Maier', 'Mia', 1, 0)"));
    QCoreApplication::processEvents();
    EXPECT_EQ(page->lblAnzahlKontakte()->text(), QStringLiteral("5"));
    EXPECT_EQ(page->lblAnzahlMitglieder()->text(), QStringLiteral("3"));
}

TEST_F(StartPage, NothingOrAnotherObjectLeavesThePageAsItIs)
{
    page->setParentObj(application.get());
    page->setParentObj(nullptr);
    EXPECT_EQ(page->ParentObj(), nullptr);
    EXPECT_EQ(page->lblAnzahlKontakte()->text(), QStringLiteral("3"));
    // This object dies at the end of the test, before TearDown destroys the page, so the page must
    // not keep its address.
    QObject other;
    page->setParentObj(&other);
    EXPECT_EQ(page->ParentObj(), nullptr);
    EXPECT_EQ(recentNames().size(), 2);
    // Without a frame there is no club to take and no menu to switch.
    page->SetParentObj();
    page->ApplyMenu(1);
    page->ApplyStatusbar();
    EXPECT_EQ(page->ParentObj(), nullptr);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(StartPage, TheClickCodeRevealsTheHiddenBox)
{
    struct Case
    {
        // The letters follow the German colour names: G is the yellow dot (imgGelb), not a green
        // one.
        const char *clicks; // R, G, B: the dots; L: the logo
        bool revealed;
    };
    // The code is yellow, red, blue, yellow, blue, counted from the last click on the logo.
    // "RGRBGB" ends with those five clicks in the right order and still fails, because the red one
    // before them already belongs to the sequence.
    const Case cases[] = {
        {"GRBGB", true},        {"GRBG", false}, {"RGRBGB", false}, // one wrong click spoils the sequence
        {"RGRBGBGRBGB", false},                                     // and it stays spoilt
        {"RLGRBGB", true},                                          // until the logo is clicked
        {"GRBGBL", false},                                          // the logo hides the box again
    };
    for (const Case &c : cases) {
        // All cases share one page, so each starts with the logo's handler, which drops the clicks
        // left by the case before, such as the four of "GRBG", and hides a box that was revealed.
        page->Image1_Click();
        page->cmdSecretAgent_Click();
        for (const char *letter = c.clicks; *letter; ++letter) {
            switch (*letter) {
            case 'R':
                click(page->imgRot());
                break;
            case 'G':
                click(page->imgGelb());
                break;
            case 'B':
                click(page->imgBlau());
                break;
            // Stands for L, but any letter other than R, G and B in the table would click the logo
            // too.
            default:
                click(page->Image1());
                break;
            }
        }
        EXPECT_EQ(page->txtSecretAgent()->isVisible(), c.revealed) << c.clicks;
        EXPECT_EQ(page->cmdSecretAgent()->isVisible(), c.revealed) << c.clicks;
        // The code ends on the blue dot: the hidden picture never comes with it.
        EXPECT_FALSE(page->picBild()->isVisible()) << c.clicks;
        // A completed code empties the buffer, so the next attempt starts from nothing.
        if (c.revealed) {
            EXPECT_TRUE(page->ClickBuffer().isEmpty()) << c.clicks;
        }
    }
}

TEST_F(StartPage, AnyWordInTheBoxOnlyHidesIt)
{
    for (const char *clicks : {"GRBGB"})
        for (const char *letter = clicks; *letter; ++letter)
            click(*letter == 'R' ? page->imgRot() : *letter == 'G' ? page->imgGelb() : page->imgBlau());
    // Stops here if the box never appeared, since the checks for a hidden box below would then
    // pass without proving anything.
    ASSERT_TRUE(page->txtSecretAgent()->isVisible());
    page->txtSecretAgent()->setText(QStringLiteral("irgendwas"));
    QTest::mouseClick(page->cmdSecretAgent(), Qt::LeftButton);
    EXPECT_FALSE(page->txtSecretAgent()->isVisible());
    EXPECT_FALSE(page->cmdSecretAgent()->isVisible());
    EXPECT_FALSE(page->picBild()->isVisible());
    EXPECT_TRUE(formsShown.isEmpty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(StartPage, DetailsShowsTheAboutBoxModally)
{
    QString shown;
    // Must be set before the click: a modal form holds the click up until it closes, so its name
    // and title can only be taken while it is open.
    formScript = [&shown](QDialog &form) { shown = form.objectName() + QLatin1Char('|') + form.windowTitle(); };
    QTest::mouseClick(page->cmdDetails(), Qt::LeftButton);
    EXPECT_EQ(formsShown.size(), 1);
    EXPECT_EQ(shown, QStringLiteral("fAbout|Info über"));
}

TEST_F(StartPage, ShowsTheCurrentMonthAndKeepsTheCalendarAtTheRightEdge)
{
    const QCalendarWidget *calendar = page->Kalender()->MonthView1();
    EXPECT_EQ(calendar->monthShown(), 12);
    EXPECT_EQ(calendar->yearShown(), 2026);
    // The expected day is fixed, so these checks hold only while the program's today is that day.
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 12, 13));
    EXPECT_EQ(page->Kalender()->width(), calendar->width());
    EXPECT_EQ(page->Kalender()->height(), calendar->height() + 2);
    page->resize(1000, 600);
    // QRect::right() is one pixel short of the true edge, hence the + 1: in a page 1000 wide the
    // calendar ends at 996 and right() gives 995. The size differs from the one in SetUp, so the
    // page has to lay itself out anew.
    EXPECT_EQ(page->Kalender()->geometry().right() + 1, 1000 - 4);
    EXPECT_EQ(page->C1Tab()->geometry().right() + 1, 1000 - 4);
    EXPECT_EQ(page->C1Tab()->geometry().bottom() + 1, 600 - 4);
}

TEST_F(StartPage, AnswersEveryCommandOfTheFrameAndNoOthers)
{
    const QMetaObject *meta = page->metaObject();
    // The frame calls by name, so each command must be known to Qt's meta-object; an ordinary C++
    // method would not be found. The signatures are matched as normalized text, and a command
    // taken with and without an argument needs an entry for each form.
    for (const char *command : {"SetParentObj()",
                                "ParentObj()",
                                "setParentObj(QObject*)",
                                "Reload()",
                                "ApplyMenu(qint16)",
                                "ApplyStatusbar()",
                                "ReadOnly()",
                                "setReadOnly(bool)",
                                "IsDirty()",
                                "UnloadCON(bool&)",
                                "Apply()",
                                "AddNew()",
                                "AddNew(bool)",
                                "Delete()",
                                "DoPrint()",
                                "ShowProperties()",
                                "Search()",
                                "Search(QString)",
                                "ShowAll()",
                                "ExtendedSearch()",
                                "LoadRes()",
                                "Init()",
                                "RefreshContent()",
                                "MoveFirst()",
                                "MovePrevious()",
                                "MoveNext()",
                                "MoveLast()",
                                "Preview()",
                                "Copy()",
                                "Undo()"})
        EXPECT_GE(meta->indexOfMethod(command), 0) << command;
    for (const char *missing : {"CloseWindow", "PrintPreview"})
        EXPECT_FALSE(shell::hasMember(page.get(), QLatin1String(missing))) << missing;

    QVariantList none;
    QVariant result;
    ASSERT_TRUE(shell::callByName(page.get(), QStringLiteral("ReadOnly"), none, &result));
    EXPECT_TRUE(result.toBool());
    ASSERT_TRUE(shell::callByName(page.get(), QStringLiteral("IsDirty"), none, &result));
    EXPECT_FALSE(result.toBool());
    // The list carries the bool& both ways: UnloadCON receives element 0, and what it leaves there
    // is read back below.
    QVariantList cancel{false};
    ASSERT_TRUE(shell::callByName(page.get(), QStringLiteral("UnloadCON"), cancel));
    EXPECT_FALSE(cancel.at(0).toBool());
}

TEST_F(StartPage, ADoubleClickOnARowOfTheRecentGridOpensItsRecordReadOnly)
{
    page->setParentObj(application.get());
    bapiADRGrid *grid = page->bapiADRGridRecent();
    int position = -1;
    QString opened;
    bool openedReadOnly = false;
    // The opener is shared by all grids and the lambda refers to locals of this test, so the
    // previous one is kept and put back before they go.
    const bapiADRGrid::RecordOpener before = bapiADRGrid::setRecordOpener([&](bapiADRGrid &shown, bool readOnly) {
        opened = shown.CurrentItem()->NAME1();
        openedReadOnly = readOnly;
    });
    QObject::connect(grid, &bapiADRGrid::DblClick, [&position](int value) { position = value; });
    // Row 2 is already current, so a header double click that wrongly raised the current row would
    // set position to 2 instead of leaving -1.
    grid->Grid()->setRow(2);
    // A double click on a header raises nothing; one on the row's cell raises the row's position.
    Q_EMIT grid->Grid()->MouseDown(Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    Q_EMIT grid->Grid()->DblClick();
    EXPECT_EQ(position, -1);
    EXPECT_TRUE(opened.isEmpty());
    QTreeView *view = grid->Grid()->View();
    // The model counts from 0, so its row 1 is grid row 2, Kunz after Berger. visualRect is in
    // viewport coordinates and MouseDown takes those of the grid, hence the mapping.
    const QPoint cell = view->viewport()->mapTo(grid->Grid(), view->visualRect(view->model()->index(1, 2)).center());
    // DblClick carries no place of its own; the MouseDown before it decides whether a header or a
    // cell was meant, so the two must come in this order.
    Q_EMIT grid->Grid()->MouseDown(Qt::LeftButton, Qt::NoModifier, cell);
    Q_EMIT grid->Grid()->DblClick();
    bapiADRGrid::setRecordOpener(before);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(opened, QStringLiteral("Kunz"));
    EXPECT_TRUE(openedReadOnly);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST(AddressGrid, NothingEmptiesIt)
{
    bapiADRGrid grid;
    auto list = std::make_shared<clsADRESSEN>();
    grid.setParentObj(list);
    EXPECT_EQ(grid.Grid()->RowCount(), 0);
    grid.setParentObj(nullptr);
    EXPECT_EQ(grid.ParentObj(), nullptr);
    EXPECT_EQ(grid.Grid()->RowCount(), 0);
    // Position 0 means no row, as rows count from 1.
    EXPECT_EQ(grid.CurrentPosition(), 0);
    EXPECT_EQ(grid.CurrentItem(), nullptr);
}

} // namespace
