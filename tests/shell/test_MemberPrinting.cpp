// What the member screens print through the open club: the record window's record card and a child-row list's
// grid print dialog reach the club's own spooler.

#include "ProgramFolderFixture.h"
#include "SampleMember.h"

#include "controls/bapiADRGrid.h"
#include "members/addresses/AddressGridActions.h"
#include "members/addresses/AddressScreens.h"
#include "members/addresses/conADR.h"
#include "members/catalogues/bapiSTAMM2.h"
#include "members/MemberPrinting.h"
#include "members/PageToolbar.h"
#include "members/record/bapiBSGrid.h"
#include "members/record/bapiTABSTRIP_ABT.h"
#include "members/record/ChildRowPage.h"
#include "members/record/fPerson.h"
#include "platform/DataGrid.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/clsDatenbanken.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/masterdata/clsSTAMM2.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/members/clsEHRUNGEN.h"

#include "controls/basisMultiline.h"
#include "spooler/clsDokument.h"
#include "spooler/clsInhalte.h"
#include "spooler/clsSeite.h"
#include "spooler/clsSeiten.h"
#include "spooler/clsTextzeile.h"
#include "UserInput.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QToolButton>

namespace {

// Runs the print commands of the member screens against a real club opened in SetUp, whose address
// list holds one sample member. Each test binds a screen to that list or to rows below it, then
// triggers an action or clicks a button. The dialogs that open pass through the otherForm handler,
// which notes their names in `shown` and the label dialog's rows in `listed`. Tests compare these
// with the expected dialogs and count the documents in the club's spooler. `shown` grows during a
// test, so a test that judges one run alone clears it first.
class MemberPrinting : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        club = kalvera::AppTavoro()->Datenbanken()->Add(kalvera::PfadDATEN() + QStringLiteral("TSV"),
                                                        QStringLiteral("TSV"), QString(), QString(), 1);
        ASSERT_NE(club, nullptr);
        // The user name is in place before Application() is first asked for below.
        club->Username = QStringLiteral("admin");
        ASSERT_NE(club->Application(), nullptr);
        list = std::make_shared<clsADRESSEN>();
        list->setParent(club->Application());
        // A new item starts as StatusNew; StatusUnchanged shows that the sample has been applied,
        // so the screens print a finished row and not a pending one.
        ASSERT_EQ(addSampleMember(*list)->Status(), pattern::StatusUnchanged);
        // The name is noted before any click, so `shown` keeps the order in which the dialogs
        // opened. Only the printer chooser is answered with OK; the label, grid and preview
        // dialogs are just recorded, and a run that waits for their OK goes no further.
        otherForm = [this](QDialog &form) {
            shown << form.objectName();
            // The printer is chosen as the chooser offers it.
            if (form.objectName() == QLatin1String("fDruckerAuswahl"))
                form.findChild<QAbstractButton *>(QStringLiteral("cmdOK"))->click();
            // Recognised by its list and not by its name. Clearing first makes `listed` hold one
            // dialog's rows, while dialogs without such a list leave the earlier rows standing.
            if (const auto *addresses = form.findChild<QListWidget *>(QStringLiteral("lstAdressen"))) {
                listed.clear();
                for (int i = 0; i < addresses->count(); ++i)
                    listed << addresses->item(i)->text();
            }
        };
    }

    // Not owned here: the pointer comes from the program's club list, and the fixture doesn't
    // delete it.
    clsDatenbank *club = nullptr;
    std::shared_ptr<clsADRESSEN> list;
    QStringList shown;
    QStringList listed; // the addresses the label dialog last listed
};

TEST_F(MemberPrinting, TheScreensPrintThroughTheClubTheyShow)
{
    const std::optional<reports::ReportClub> open = members::openClubForReports();
    ASSERT_TRUE(open.has_value());
    // Addresses are compared, not contents: a second spooler or application with equal data would
    // fail.
    EXPECT_EQ(&open->Drucker, club->Drucker());
    EXPECT_EQ(&open->Application, club->Application());
}

TEST_F(MemberPrinting, TheRecordCardOfTheShownMemberGoesToThePreview)
{
    fPerson window;
    window.setParentObj(list);
    window.setButtonsDisabled(true);
    // Positions count from 1, and the sample member is the only row, so 1 is that member.
    window.setPos(1);
    auto *card = window.findChild<QAction *>(QStringLiteral("mnuKarteiblatt"));
    ASSERT_NE(card, nullptr);
    card->trigger();
    EXPECT_EQ(club->Drucker()->Dokumente()->Count(), 1);
    // The printer is chosen when the first document of the run is added, then the preview shows it.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("fDruckerAuswahl"), QStringLiteral("fDruckvorschau")}));
}

// The record's label is of the shown address alone, however often it is printed.
TEST_F(MemberPrinting, TheAddressLabelOfTheShownMemberListsThatAddressAlone)
{
    fPerson window;
    window.setParentObj(list);
    window.setButtonsDisabled(true);
    window.setPos(1);
    auto *label = window.findChild<QAction *>(QStringLiteral("mnuAdressetikett"));
    ASSERT_NE(label, nullptr);
    // The second run shows whether addresses pile up: if the first run's row were kept, `listed`
    // would hold the same label twice and the comparison of the whole list would fail.
    for (int run = 1; run <= 2; ++run) {
        label->trigger();
        EXPECT_EQ(listed, QStringList{QStringLiteral("[7] - Becker, Anna - Lindenweg 3, D-34117 Kassel")}) << run;
    }
    // `shown` isn't cleared between the runs, hence the name twice. No printer chooser follows,
    // because the handler leaves the label dialog unanswered.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("fEtikettendruck"), QStringLiteral("fEtikettendruck")}));
}

// The remarks' "Drucken" prints what the field holds, saved or not, as the document "Bemerkungen".
TEST_F(MemberPrinting, TheRemarksPrintAsTheFieldHoldsThem)
{
    fPerson window;
    window.setParentObj(list);
    window.setButtonsDisabled(true);
    window.setPos(1);
    // The click further down is a real mouse click, so the window has to be open, the right tab in
    // front and the pending events handled before it.
    userinput::open(window);
    window.tabs()->setCurrentIndex(fPerson::TabAdr1);
    QApplication::processEvents();
    auto *remarks = window.findChild<basisMultiline *>(QStringLiteral("txtBemerkung"));
    ASSERT_NE(remarks, nullptr);
    // Nothing is saved after this, so the text can reach the document only from the field itself.
    remarks->setText(QStringLiteral("Übungsleiterin Kinderturnen"));
    // Searched below the current tab only, so that a button of the same name on another page can't
    // be taken for it.
    auto *print = window.tabs()->currentWidget()->findChild<QPushButton *>(QStringLiteral("cmdDrucken"));
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->isEnabled());
    ASSERT_TRUE(userinput::clickAtCentre(*print));
    ASSERT_EQ(club->Drucker()->Dokumente()->Count(), 1);
    const auto document = club->Drucker()->Dokumente()->Item(1);
    EXPECT_EQ(document->Name(), QStringLiteral("Bemerkungen"));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("fDruckerAuswahl"), QStringLiteral("fDruckvorschau")}));
    // Pages and their contents both count from 1. A page may hold other things than text lines;
    // the cast gives null for those and they are passed over.
    QStringList texts;
    for (qint32 page = 1; page <= document->Seiten()->Count(); ++page) {
        const auto contents = document->Seiten()->Item(page)->Inhalte();
        for (qint32 i = 1; i <= contents->Count(); ++i)
            if (const auto line = std::dynamic_pointer_cast<clsTextzeile>(contents->Item(i)))
                texts << line->Text();
    }
    // Looks for one text line equal to the whole remark, so a remark broken over two lines would
    // fail. The failure message joins all the lines found with "|".
    EXPECT_TRUE(texts.contains(QStringLiteral("Übungsleiterin Kinderturnen")))
        << texts.join(QLatin1Char('|')).toStdString();
}

TEST_F(MemberPrinting, TheAddressListPrintsThroughTheGridPrintDialog)
{
    members::addresses::conADR module;
    module.setParentObj(list);
    module.DoPrint();
    // The grid dialog is left unanswered, so neither the printer chooser nor the preview may
    // appear.
    EXPECT_EQ(shown, QStringList{QStringLiteral("fGridDrucken")});
}

TEST_F(MemberPrinting, TheAddressListPrintsLabelsCardsAndRecordCardsOfAllOrTheMarkedAddresses)
{
    // This address gets names but no street, postcode or town. Its label line further down
    // therefore has the number 0 and only the separators where the place would stand.
    const auto second = list->Add(pattern::StatusNew);
    second->setVORNAME(QStringLiteral("Bernd"));
    second->setNAME1(QStringLiteral("Adler"));
    second->setZAHLART(QStringLiteral("RE"));
    second->Apply();
    members::addresses::registerScreens();
    members::addresses::conADR module;
    module.setParentObj(list);
    // The actions object is found by its type among the grid's children, so it has to exist once
    // the module has its list.
    auto *actions = module.Grid()->findChild<members::addresses::AddressGridActions *>();
    ASSERT_NE(actions, nullptr);

    // Labels ask for the address kind first; membership cards go to the main address without a question.
    actions->action(QStringLiteral("mnuEtikettenAlle"))->trigger();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("fAdressauswahl"), QStringLiteral("fEtikettendruck")}));
    const QStringList both = {QStringLiteral("[7] - Becker, Anna - Lindenweg 3, D-34117 Kassel"),
                              QStringLiteral("[0] - Adler, Bernd - ,  ")};
    // The order is that in which the addresses were added, Becker before Adler, not the
    // alphabetical one.
    EXPECT_EQ(listed, both);
    shown.clear();
    actions->action(QStringLiteral("mnuAusweiseAlle"))->trigger();
    EXPECT_EQ(shown, QStringList{QStringLiteral("fEtikettendruck")});
    // A second run of a format starts from its own addresses, not from those of the run before.
    actions->action(QStringLiteral("mnuEtikettenAlle"))->trigger();
    EXPECT_EQ(listed, both);

    // A record card for every address of the list.
    shown.clear();
    actions->action(QStringLiteral("mnuKarteiblattAlle"))->trigger();
    // Two addresses give two documents, one card each.
    EXPECT_EQ(club->Drucker()->Dokumente()->Count(), 2);
    EXPECT_TRUE(shown.contains(QStringLiteral("fDruckvorschau")));

    // The marked ones only after "Ja"; "Nein" prints nothing.
    module.Grid()->Grid()->setRow(1);
    // The reply to the question is set before the action, because the box is answered while
    // trigger() runs.
    answer = platform::vbNo;
    shown.clear();
    actions->action(QStringLiteral("mnuKarteiblattMarkierte"))->trigger();
    EXPECT_TRUE(shown.isEmpty());
    answer = platform::vbYes;
    actions->action(QStringLiteral("mnuKarteiblattMarkierte"))->trigger();
    // One and not three: the two cards of the run above are gone, so a new run replaces the
    // spooler's documents and doesn't add to them.
    EXPECT_EQ(club->Drucker()->Dokumente()->Count(), 1);
}

TEST_F(MemberPrinting, EveryListPagePrintsInBrowseStateWithoutARight)
{
    const auto member = std::dynamic_pointer_cast<clsADRESSENItem>(list->ItemAt(1));
    // newEHRGRID() hands out a bare pointer; the unique_ptr takes it over and deletes the page
    // when the test ends.
    auto honours = std::unique_ptr<members::record::ChildRowPage>(members::record::newEHRGRID());
    honours->setParentObj(member->Ehrungen());
    auto departments = std::make_unique<members::record::bapiTABSTRIP_ABT>();
    departments->setParentObj(member->Abteilungen());
    auto catalogue = std::make_shared<clsSTAMM2>();
    catalogue->setParent(club->Application());
    // The parent is set before the query runs. The query picks the same kind, EH, that the page
    // below is made for.
    catalogue->OpenCollection(QStringLiteral("SELECT * FROM STAMM2 WHERE ART = 'EH'"));
    members::catalogues::bapiSTAMM2 honourKinds(QStringLiteral("EH"));
    honourKinds.setParentObj(catalogue);
    // One page to print from. The field `shown` is the expected list of dialogs, not the fixture's
    // list of the same name.
    struct Case
    {
        const char *page;
        QToolBar *toolbar;
        // Null for the catalogue, which is then printed without being switched to read-only first.
        forms::RecordPage *recordPage;
        QStringList shown;
    };
    // The table holds bare pointers into the pages above, so those have to live until the loop is
    // over.
    const Case cases[] = {
        {"honours", honours->toolbar(), honours.get(), {QStringLiteral("fGridDrucken")}},
        {"dues keys", departments->bs()->findChild<QToolBar *>(), departments.get(), {QStringLiteral("fGridDrucken")}},
        {"catalogue",
         honourKinds.findChild<QToolBar *>(),
         nullptr,
         {QStringLiteral("fDruckerAuswahl"), QStringLiteral("fDruckvorschau")}},
    };
    for (const Case &c : cases) {
        if (c.recordPage)
            c.recordPage->setReadOnly(true);
        QToolButton *print = members::toolbarButton(c.toolbar, QStringLiteral("PRINT"));
        ASSERT_NE(print, nullptr) << c.page;
        // The tool tip as it shows: HTML that says the text as it stands.
        EXPECT_TRUE(
            QTextDocumentFragment::fromHtml(print->toolTip()).toPlainText().endsWith(QStringLiteral("liste drucken")))
            << c.page;
        shown.clear();
        // Qt ignores click() on a disabled button, so the dialogs that follow also show that the
        // button stays enabled in a read-only page.
        print->click();
        // The first two pages stop at the unanswered grid dialog. The catalogue has no such step:
        // it asks for the printer and goes straight to the preview.
        EXPECT_EQ(shown, c.shown) << c.page;
    }
}

} // namespace
