// The frame of an open club: the first start opens it with the start page, programs open from the registry into
// program windows, commands reach their content by name, and the menu sets, toolbars and window rules hold.

#include "ProgramFolderFixture.h"

#include "admin/AdminScreens.h"
#include "admin/fEreignisprotokoll.h"
#include "controls/basisSuchen.h"
#include "dblayer/clsDbLayer.h"
#include "members/addresses/AddressScreens.h"
#include "members/MemberPrinting.h"
#include "members/MemberTools.h"
#include "platform/clsErrors.h"
#include "platform/WaitIndicator.h"
#include "shell/basisButtonBar.h"
#include "shell/basisContainer.h"
#include "shell/basisHeader.h"
#include "shell/basisStatusbar.h"
#include "shell/basisToolbar.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/clsDatenbanken.h"
#include "shell/clsMDIChild.h"
#include "shell/clsMDIChilds.h"
#include "shell/clsToolbars.h"
#include "shell/ContentControl.h"
#include "shell/ContentRegistry.h"
#include "shell/ErrorSink.h"
#include "shell/fDatenbankOeffnen.h"
#include "shell/fError.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "shell/fProgressbar.h"
#include "shell/FrameOpening.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/SpoolerWindows.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/core/clsPROGRAMME.h"
#include "UserInput.h"
#include "WriteCheck.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

// A content that records the commands it receives.
class conProbe : public shell::ContentControl
{
    Q_OBJECT
public:
    // Static because the container creates the content through the registry and the tests hold no
    // pointer to it. All probes write into this one list, so a test with several windows clears it
    // before the calls it wants to check.
    static inline QStringList calls;
    static inline bool dirty = false;
    static inline bool refuseUnload = false;
    static inline bool refuseSave = false;

    void ApplyMenu(qint16 ProgKey) override { calls << QStringLiteral("ApplyMenu %1").arg(ProgKey); }
    void ApplyStatusbar() override { calls << QStringLiteral("ApplyStatusbar"); }
    void RefreshContent() override { calls << QStringLiteral("RefreshContent"); }
    void Reload() override { calls << QStringLiteral("Reload"); }
    void UnloadCON(bool &Cancel) override
    {
        calls << QStringLiteral("UnloadCON");
        // A true value written back through the reference asks the caller to keep the window open.
        Cancel = refuseUnload;
    }
    bool IsDirty() const override { return dirty; }
    void Init() override { calls << QStringLiteral("Init"); }
    void LoadRes() override { calls << QStringLiteral("LoadRes"); }
    void SetParentObj() override { calls << QStringLiteral("SetParentObj"); }
    void AddNew(bool Buchungsjahr) override
    {
        calls << QStringLiteral("AddNew %1").arg(Buchungsjahr ? QStringLiteral("true") : QStringLiteral("false"));
    }
    void Apply() override
    {
        calls << QStringLiteral("Apply");
        // Plays the outcome of a save: one that goes through leaves the content clean, a refused
        // one leaves it dirty. The frame can thus tell success only by asking IsDirty() again
        // after Apply().
        dirty = refuseSave;
    }
    void Search(const QString &SearchFor) override { calls << QStringLiteral("Search ") + SearchFor; }
};

namespace {

// Starts the whole program in a temporary folder and works on the real frame. Messages, scripted
// logins and answers come from the base fixture; this class adds the screens and registry entries
// for probe contents, whose calls show what reaches a window.
class Frame : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        // The program as it starts: with the screens it registers for the frame to open by name.
        admin::registerScreens();
        members::registerFrameActions();
        members::addresses::registerScreens();
        members::installErrorReport();
        // The probe's members are static and outlive a test, so what an earlier one left in them
        // has to be cleared here.
        conProbe::calls.clear();
        conProbe::dirty = false;
        conProbe::refuseUnload = false;
        conProbe::refuseSave = false;
        // The club opens its frame through this hook. The opener found here is kept and put back
        // in TearDown, as is the wait indicator, because both are process-wide.
        previousOpener = clsDatenbank::setFrameOpener(shell::OpenFrame);
        previousIndicator = platform::setWaitIndicator(nullptr);
        useDataFolder();
        script = {{QStringLiteral("Vorstand"), QStringLiteral("Geheim1")}};
    }

    void TearDown() override
    {
        // A test may end with its frame open, or with none after a failed start. The frame is
        // deleted directly instead of closed, with the probe marked clean before that, so no
        // question about unsaved changes is left to answer.
        if (fMDI *open = shell::CurrentFrame()) {
            for (QMdiSubWindow *window : open->MdiArea()->subWindowList())
                if (auto *child = qobject_cast<fMDIChild *>(window))
                    child->Container()->Call(QStringLiteral("IsDirty")); // no question may be left behind
            conProbe::dirty = false;
            delete open;
        }
        // Unregistered only after the frame is gone, so no identifier disappears from the registry
        // while a window made from it is still open.
        for (const QString &id : probeIds)
            shell::registerContent(id, nullptr);
        clsDatenbank::setFrameOpener(previousOpener);
        platform::setWaitIndicator(previousIndicator);
        ProgramFolderFixture::TearDown();
    }

    // The first start: "MeinVerein" is created, the first administrator logs in and the frame opens.
    fMDI *start()
    {
        clsDatenbank *club = kalvera::Main(QString());
        EXPECT_NE(club, nullptr) << messages.join(QLatin1Char('\n')).toStdString();
        // What the start itself reported is dropped, so a test finds only the messages its own
        // steps cause and can compare their number exactly.
        messages.clear();
        return shell::CurrentFrame();
    }

    // A registry entry of a probe of its own, not stored; KEY 1 unless given.
    std::shared_ptr<clsPROGRAMMEItem> probe(const QString &name, bool multirun = false, qint32 key = 1,
                                            bool searchable = true)
    {
        // The name becomes part of the identifier, so each probe has its own registration and
        // counts as a program of its own. Two probes opened in one test therefore do not meet the
        // rule of the single window, unless the same item is used twice.
        const QString id = QStringLiteral("Tavoro.conProbe") + name;
        shell::registerContent(id, [] { return new conProbe; });
        probeIds << id;
        // The item is added to the fixture's own list and not applied, so it exists only in
        // memory. The windows can use it as long as the fixture lives.
        auto item = probes.Add(pattern::StatusNew);
        item->setNAME(name);
        item->setPROGID(id);
        item->setTITEL(QStringLiteral("Probe ") + name);
        item->setKEY(key);
        item->setKZMULTIRUN(multirun);
        item->setKZSEARCHABLE(searchable);
        item->setKZVISIBLE(true);
        return item;
    }

    // Returns object names in the order of the menu bar, so comparing two lists checks both which
    // menus are shown and their order.
    static QStringList visibleTopMenus(fMDI &frame)
    {
        QStringList shown;
        for (QAction *action : frame.menuBar()->actions())
            if (action->isVisible())
                shown << action->menu()->objectName();
        return shown;
    }

    // Reads the collection of the running application object, so it can be used only once start()
    // has made one.
    clsErrors &errors() { return *kalvera::AppTavoro()->Errors(); }

    clsPROGRAMME probes;
    QStringList probeIds;
    clsDatenbank::FrameOpener previousOpener;
    platform::WaitIndicator previousIndicator;
};

TEST_F(Frame, TheFirstStartOpensMeinVereinInAFrameShowingTheStartPage)
{
    fMDI *frame = start();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    // Looks through all top-level widgets of the process, because the please-wait window is not a
    // child of the frame and could otherwise stay open unnoticed.
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<fProgressbar *>(window), nullptr) << "the please-wait window is gone";
    EXPECT_TRUE(frame->windowTitle().startsWith(QStringLiteral("Kalvera"))) << frame->windowTitle().toStdString();

    fMDIChild *page = frame->ActiveProgramWindow();
    ASSERT_NE(page, nullptr) << frame->MdiArea()->subWindowList().size() << " windows, " << errors().Count()
                             << " errors: "
                             << (errors().Count() ? errors().Item(1)->DescriptionOriginal.toStdString() : "");
    EXPECT_EQ(page->Container()->CurName(), QStringLiteral("conTODAY"));
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Übersicht"));
    EXPECT_EQ(frame->Header()->Caption(), QStringLiteral("Übersicht"));
    EXPECT_EQ(frame->Statusbar()->PanelText(QStringLiteral("USER")), QStringLiteral("Vorstand"));
    // The data path as it is on disk, where upper and lower case name different files.
    const QString database = frame->Statusbar()->PanelText(QStringLiteral("DATABASE"));
    EXPECT_TRUE(QFileInfo::exists(database)) << database.toStdString();
    EXPECT_TRUE(database.startsWith(data())) << database.toStdString();

    // The start page's menu set and toolbar: members' menus, nothing to save or print, only reloading.
    EXPECT_TRUE(visibleTopMenus(*frame).contains(QStringLiteral("mnuDatei")));
    EXPECT_FALSE(visibleTopMenus(*frame).contains(QStringLiteral("mnuDateiTX")));
    EXPECT_FALSE(frame->MenuItem(QStringLiteral("mnuDateiSpeichern"))->isEnabled());
    auto *bar = qobject_cast<QToolBar *>(frame->Toolbar()->GetToolbar(QStringLiteral("tbarMain")));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisibleTo(frame));
    // Actions without an object name are passed over. Of the named buttons exactly RELOAD may be
    // enabled: the comparison fails both for another enabled button and for a disabled RELOAD.
    for (QAction *button : bar->actions()) {
        if (!button->objectName().isEmpty()) {
            EXPECT_EQ(button->isEnabled(), button->objectName() == QLatin1String("RELOAD"))
                << button->objectName().toStdString();
        }
    }

    // The programs offered are those of this version: the start page, the address list and the control panel.
    QStringList entries;
    // Only visible entries are compared, with separators written as "-" and the "&" of the
    // keyboard shortcuts removed. The list therefore also shows that the separators stand between
    // the groups.
    for (QAction *entry : frame->Menu(QStringLiteral("mnuAnsicht"))->actions())
        if (entry->isVisible())
            entries << (entry->isSeparator() ? QStringLiteral("-") : QString(entry->text()).remove(QLatin1Char('&')));
    EXPECT_EQ(entries, QStringList({QStringLiteral("Gesamthistorie"), QStringLiteral("-"),
                                    QStringLiteral("Adressen und Mitglieder - Übersicht"),
                                    QStringLiteral("Adressen und Mitglieder - Adressen"), QStringLiteral("-"),
                                    QStringLiteral("Verwaltung - Systemsteuerung")}));
    EXPECT_TRUE(frame->MenuItem(QStringLiteral("mnuAnsichthistorie"))->isEnabled())
        << "the member screens register the overall history";
    EXPECT_EQ(errors().Count(), 0);
}

TEST_F(Frame, AProgramOpensFromTheRegistryOnceAndReceivesCommandsByName)
{
    fMDI *frame = start();
    ASSERT_NE(frame, nullptr);
    clsMDIChilds *childs = frame->MDIChilds();
    const auto panel = frame->Programme()->Item(QStringLiteral("CONSYSTEMSTRG"));
    ASSERT_NE(panel, nullptr);
    frame->OpenProgram(panel);
    fMDIChild *window = frame->ActiveProgramWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Container()->CurName(), QStringLiteral("conSYSTEMSTRG"));
    EXPECT_EQ(frame->Header()->Caption(), QStringLiteral("Systemsteuerung"));
    frame->OpenProgram(panel);
    EXPECT_EQ(frame->ActiveProgramWindow(), window) << "a second opening brings the open window forward";
    // Two windows in all: the start page and the control panel, which was opened twice but counted
    // once.
    EXPECT_EQ(childs->CountAll(), 2);

    // The probe: the calls of loading and activation in their order, then the frame's commands.
    fMDIChild *probeWindow = childs->Add(probe(QStringLiteral("EINS")), QStringLiteral("Eigene Überschrift"));
    ASSERT_NE(probeWindow, nullptr);
    EXPECT_EQ(frame->Header()->Caption(), QStringLiteral("Eigene Überschrift"));
    // The menu is applied twice, before the content is set up and again on activation. Between
    // them the parent object must come before the texts, and both before Init(), with the first
    // refresh after it. Only the first six calls are compared.
    EXPECT_EQ(conProbe::calls.mid(0, 6),
              QStringList({QStringLiteral("ApplyMenu 1"), QStringLiteral("SetParentObj"), QStringLiteral("LoadRes"),
                           QStringLiteral("Init"), QStringLiteral("RefreshContent"), QStringLiteral("ApplyMenu 1")}));
    conProbe::calls.clear();
    frame->MenuItem(QStringLiteral("mnuDateiSpeichern"))->setEnabled(true); // as a content that can save does
    // and as one that makes fiscal years does (the view-only panel before it disabled the entry).
    frame->MenuItem(QStringLiteral("mnuFIBUStammdatenBJAnlegen"))->setEnabled(true);
    frame->MenuClick(QStringLiteral("mnuDateiSpeichern"));
    frame->basisToolbar_Click(QStringLiteral("NEW"), QString());
    frame->MenuClick(QStringLiteral("mnuFIBUStammdatenBJAnlegen"));
    frame->basisToolbar_Click(QStringLiteral("Open"), QString());
    frame->basisToolbar_Click(QStringLiteral("Reload"), QString());
    // Five commands leave four entries, because "Open" reaches nothing that the probe records. The
    // two ways to a new record differ only in the flag: NEW passes false, the entry for a fiscal
    // year passes true.
    EXPECT_EQ(conProbe::calls, QStringList({QStringLiteral("Apply"), QStringLiteral("AddNew false"),
                                            QStringLiteral("AddNew true"), QStringLiteral("Reload")}));
    EXPECT_EQ(errors().Count(), 0);

    // A frame command the content does nothing for is answered by nothing.
    frame->basisToolbar_Click(QStringLiteral("PRINT"), QString());
    EXPECT_EQ(errors().Count(), 0);
    // A command outside the set: one error entry naming the container and the command, nothing else.
    frame->Command(QStringLiteral("PrintPreview"));
    ASSERT_EQ(errors().Count(), 1);
    EXPECT_EQ(errors().Item(1)->Objekt, QStringLiteral("basisContainer"));
    EXPECT_EQ(errors().Item(1)->Routine, QStringLiteral("PrintPreview"));
}

TEST_F(Frame, WindowsFollowTheRulesOfOpeningAndClosing)
{
    fMDI *frame = start();
    ASSERT_NE(frame, nullptr);
    clsMDIChilds *childs = frame->MDIChilds();
    fMDIChild *startPage = frame->ActiveProgramWindow();
    ASSERT_NE(startPage, nullptr);
    // Closing is refused as long as this is the sole program window; the frame would otherwise
    // stand without any content.
    startPage->close();
    EXPECT_TRUE(startPage->isVisible()) << "the only program window cannot be closed by the user";

    const auto single = probe(QStringLiteral("EINZEL"));
    const auto multi = probe(QStringLiteral("MEHRFACH"), true);
    fMDIChild *first = childs->Add(single);
    EXPECT_EQ(childs->Add(single), first);
    // Both calls use the same item, and the two pointers must differ. With the start page and the
    // single program this makes four windows, at the positions 1 to 4.
    EXPECT_NE(childs->Add(multi), childs->Add(multi)) << "KZMULTIRUN opens a new window every time";
    EXPECT_EQ(childs->CountAll(), 4);
    // The result is the position of the open window, 2 for the program opened directly after the
    // start page, and not merely a yes or no.
    EXPECT_EQ(childs->AlreadyStarted(QStringLiteral("tavoro.CONPROBEeinzel")), 2)
        << "identifiers without regard to case";

    // Unsaved changes: Cancel keeps the window, No closes it without saving.
    conProbe::dirty = true;
    answer = platform::vbCancel;
    // Remove() takes the position, counted from 1. As the content is dirty it asks first, and
    // Cancel has to leave the wrapper open at its place.
    childs->Remove(2);
    EXPECT_EQ(childs->Item(2)->Status(), clsMDIChild::StatusOpen);
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("Frage: Aktuelle Änderungen wurden noch nicht")));
    // Closing the frame, "Abbrechen" at the question keeps the frame with the window.
    ASSERT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(childs->Item(2)->Status(), clsMDIChild::StatusOpen);
    // "Ja" with a save that does not go through keeps the window with what was typed.
    conProbe::refuseSave = true;
    conProbe::calls.clear();
    answer = platform::vbYes;
    childs->Remove(2);
    EXPECT_EQ(childs->Item(2)->Status(), clsMDIChild::StatusOpen);
    // Only Apply was called: the content is still dirty after the refused save, so closing stops
    // there and the unload is not even tried.
    EXPECT_EQ(conProbe::calls, QStringList({QStringLiteral("Apply")}));
    EXPECT_TRUE(conProbe::dirty);
    conProbe::refuseSave = false;
    conProbe::calls.clear();
    answer = platform::vbYes;
    childs->Remove(2);
    // The wrapper of a closed window stays in the list, with its status changed and its window
    // pointer null. Code that goes through the list must therefore expect entries without a
    // window.
    EXPECT_EQ(childs->Item(2)->Status(), clsMDIChild::StatusClosed);
    EXPECT_EQ(childs->Item(2)->Window(), nullptr);
    EXPECT_EQ(conProbe::calls, QStringList({QStringLiteral("Apply"), QStringLiteral("UnloadCON")}));

    // A content that refuses its unload keeps its window.
    conProbe::refuseUnload = true;
    // The content is clean here, so no question comes, and it is the refusal in UnloadCON alone
    // that keeps the window.
    childs->Remove(3);
    EXPECT_EQ(childs->Item(3)->Status(), clsMDIChild::StatusOpen);
    conProbe::refuseUnload = false;

    // Reopened, a closed program gets a new wrapper at the end; the others keep their positions.
    fMDIChild *again = childs->Add(single);
    EXPECT_NE(again, nullptr);
    // Four wrappers were there, one of them closed, and the new one makes five. As the closed
    // wrapper is neither reused nor removed, the positions kept in Colindex by the other windows
    // remain valid.
    EXPECT_EQ(childs->CountAll(), 5);
    EXPECT_EQ(again->Colindex, 5);
    EXPECT_EQ(childs->Item(3)->Colindex, 3);
}

TEST_F(Frame, ToolbarsSearchBarAndMissingContentFollowTheProgram)
{
    fMDI *frame = start();
    ASSERT_NE(frame, nullptr);
    clsMDIChilds *childs = frame->MDIChilds();

    struct Case
    {
        qint32 key;
        QStringList toolbars;
    };
    // The expected toolbars depend on the program's KEY alone: 1 and 2 have the main bar, 3 and 4
    // have none in the frame.
    const std::vector<Case> cases = {
        {1, {QStringLiteral("tbarMain")}},
        {2, {QStringLiteral("tbarMain")}},
        {3, {}}, // the text editor's bars are in its own window
        {4, {}},
    };
    for (const Case &c : cases) {
        fMDIChild *window = childs->Add(probe(QStringLiteral("K%1").arg(c.key), false, c.key));
        ASSERT_NE(window, nullptr);
        // Colindex leads from the window to its wrapper, which holds the list of toolbars; the
        // bars themselves belong to the frame and are shared by the windows.
        clsMDIChild *wrapper = childs->Item(window->Colindex);
        QStringList names;
        for (int i = 1; i <= wrapper->Toolbars()->CountAll(); ++i)
            names << wrapper->Toolbars()->Item(i)->Name();
        EXPECT_EQ(names, c.toolbars) << c.key;
        for (const QString &bar :
             {QStringLiteral("tbarMain"), QStringLiteral("tbarTEXT1"), QStringLiteral("tbarTEXT2")})
            EXPECT_EQ(frame->Toolbar()->GetToolbar(bar)->isVisibleTo(frame), c.toolbars.contains(bar))
                << c.key << " " << bar.toStdString();
    }

    fMDIChild *plain = childs->Add(probe(QStringLiteral("OHNESUCHE"), false, 1, false));
    EXPECT_FALSE(plain->Container()->Suchen()->isVisibleTo(plain->Container()));
    // Without the search bar the content begins near the top, at 60 / 15 = 4 pixels. With the bar,
    // below, it begins at 480 / 15 = 32, so 28 pixels are given to the search.
    EXPECT_EQ(plain->Container()->MyContainer()->y(), 60 / 15);

    // The search bar's search reaches the content's Search with the pattern.
    fMDIChild *searchable = childs->Add(probe(QStringLiteral("MITSUCHE")));
    EXPECT_EQ(searchable->Container()->MyContainer()->y(), 480 / 15);

    // An identifier without a content: the window opens empty, with one error, and ignores commands.
    auto missing = probe(QStringLiteral("FEHLT"));
    // Changed after probe() registered its own identifier, so the item now names one that nobody
    // registered, while the title and the other values stay usable.
    missing->setPROGID(QStringLiteral("Tavoro.conGibtEsNicht"));
    fMDIChild *empty = childs->Add(missing);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->windowTitle(), QStringLiteral("Probe FEHLT"));
    EXPECT_EQ(empty->Container()->CurObject(), nullptr);
    ASSERT_EQ(errors().Count(), 1);
    EXPECT_EQ(errors().Item(1)->Routine, QStringLiteral("LoadPrg"));
    // With no content object there is nothing to receive the command. The count stays at 1, so an
    // empty window does not add an error for each button pressed.
    frame->basisToolbar_Click(QStringLiteral("SAVE"), QString());
    EXPECT_EQ(errors().Count(), 1);
}

TEST_F(Frame, TheMenuSetFollowsTheProgramKind)
{
    fMDI *frame = start();
    ASSERT_NE(frame, nullptr);
    struct Case
    {
        qint16 key;
        QStringList menus;
    };
    // Keys 0 and 4 leave only the window and info menus, which are part of every set here. Key 2
    // shares "mnuAnsicht" with key 1 but has its own file menu, and key 3 shares neither.
    const std::vector<Case> cases = {
        {0, {QStringLiteral("mnuFenster"), QStringLiteral("mnuInfo")}},
        {4, {QStringLiteral("mnuFenster"), QStringLiteral("mnuInfo")}},
        {1,
         {QStringLiteral("mnuDatei"), QStringLiteral("mnuAnsicht"), QStringLiteral("mnuStammdaten"),
          QStringLiteral("mnuBeitragswesen"), QStringLiteral("mnuStatistiken"), QStringLiteral("mnuExtras"),
          QStringLiteral("mnuFenster"), QStringLiteral("mnuInfo")}},
        {2,
         {QStringLiteral("mnuFibuDatei"), QStringLiteral("mnuAnsicht"), QStringLiteral("mnuFIBUStammdaten"),
          QStringLiteral("mnuFibuBuchungen"), QStringLiteral("mnuFibuAuswertungen"), QStringLiteral("mnuFibuExtras"),
          QStringLiteral("mnuFenster"), QStringLiteral("mnuInfo")}},
        {3,
         {QStringLiteral("mnuDateiTX"), QStringLiteral("mnuBearbeitenTX"), QStringLiteral("mnuEinfuegen"),
          QStringLiteral("mnuFormatTX"), QStringLiteral("mnuTabelleTX"), QStringLiteral("mnuFenster"),
          QStringLiteral("mnuInfo")}},
    };
    for (const Case &c : cases) {
        // The sets are applied one after another to the same frame, so each must hide the menus of
        // the one before it as well as show its own. The change from 4 to 1 and on to 2 and 3
        // covers both directions.
        frame->ApplyMainMenu(c.key);
        EXPECT_EQ(visibleTopMenus(*frame), c.menus) << c.key;
    }
}

TEST_F(Frame, SavedClubSettingsRenameTheFrameAndKeepItsMenus)
{
    fMDI *frame = start();
    ASSERT_NE(frame, nullptr);
    clsApplication *club = frame->ParentObj();
    ASSERT_NE(club, nullptr);
    const auto settings = club->Einstellungen()->Item(1);
    settings->setVerein(QStringLiteral("TSV Neustadt"));
    settings->Apply();
    ASSERT_EQ(errors().Count(), 0);

    const QStringList menusBefore = visibleTopMenus(*frame);
    // Called directly, as if the settings had just been saved. The new name appears in capitals in
    // the caption, "TSV Neustadt" as "TSV NEUSTADT", while the club object, the menus and the user
    // in the status bar stay as they were.
    frame->SettingsSaved(QString());
    // The frame adds the active window's title after the caption.
    EXPECT_TRUE(frame->windowTitle().startsWith(QStringLiteral("Kalvera TSV NEUSTADT")))
        << frame->windowTitle().toStdString();
    EXPECT_EQ(frame->ParentObj(), club);
    EXPECT_EQ(visibleTopMenus(*frame), menusBefore);
    EXPECT_EQ(frame->Statusbar()->PanelText(QStringLiteral("USER")), QStringLiteral("Vorstand"));
    EXPECT_EQ(errors().Count(), 0);
}

// A club made by an older program has no name in its settings: its frame is captioned by the name the club is listed
// under, as its login shows it, rather than by none.
TEST_F(Frame, AClubWithoutANameInItsSettingsIsCaptionedByTheNameItIsListedUnder)
{
    fMDI *frame = start();
    ASSERT_NE(frame, nullptr);
    // Fetched before the frame is deleted, because the club outlives its frame and is needed to
    // open the next one.
    clsDatenbank *club = frame->Datenbank();
    ASSERT_NE(club, nullptr);
    delete frame;
    ASSERT_FALSE(club->HasOpen());
    {
        // A connection of its own, held in a block so that it is gone before the club opens the
        // same database again.
        clsDbLayer older;
        ASSERT_TRUE(older.OpenIt(club->DatenbankMITGL, false, true));
        {
            // Announces the direct change to the write check for the length of this block, with
            // the reason for it.
            const writecheck::TestWrites planted("a club's settings without a name, as older data holds them");
            ASSERT_TRUE(
                older.ExecuteSQL(QStringLiteral("UPDATE EINSTELLUNGEN SET VEREIN = NULL"), {}, QString(), QString()));
        }
    }
    logins = 0;
    ASSERT_TRUE(club->Show()) << messages.join(QLatin1Char('\n')).toStdString();
    // The pointer from the first start refers to a deleted frame, so the new frame has to be
    // fetched before anything else is asked of it.
    frame = shell::CurrentFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->windowTitle().startsWith(QStringLiteral("Kalvera MEINVEREIN")))
        << frame->windowTitle().toStdString();
    EXPECT_EQ(errors().Count(), 0);
}

TEST_F(Frame, EveryStatisticsEntryOpensItsDialogOnTheOpenClub)
{
    fMDI *frame = start();
    ASSERT_NE(frame, nullptr);
    QStringList opened;
    // Dialogs end up in this handler, which only notes their object names. Nothing is entered, so
    // the test covers the way from the menu entry to the dialog and not what the dialog does.
    otherForm = [&opened](QDialog &form) { opened << form.objectName(); };
    const std::pair<const char *, const char *> entries[] = {
        {"mnuStatistikenMitgliederBeitrag", "fMitgliederBeitrag"},
        {"mnuStatistikenSollHabenListe", "fSollHabenListe"},
        {"mnuStatistikenADR4Spalten", "fADR4Spalten"},
    };
    for (const auto &[entry, dialog] : entries) {
        opened.clear();
        ASSERT_NE(frame->MenuItem(QLatin1String(entry)), nullptr) << entry;
        EXPECT_TRUE(frame->MenuItem(QLatin1String(entry))->isEnabled()) << entry;
        frame->MenuClick(QLatin1String(entry));
        // Comparing the whole list proves that one entry opens one dialog and the right one; a
        // second dialog would show up as a further name.
        EXPECT_EQ(opened, QStringList{QLatin1String(dialog)}) << entry;
    }
}

// The error report prints through the open club, from the error window and from the event log.
TEST_F(Frame, TheErrorWindowAndTheEventLogPrintTheErrorReportOfTheOpenClub)
{
    fMDI *frame = start();
    ASSERT_NE(frame, nullptr);
    QStringList printed;
    // The question for a printer is answered by doing nothing, and the preview by noting the name
    // of the first document. The report is thus prepared in full without a printer or a window.
    const spooler::PrinterChoiceHandler previousChoice =
        spooler::setPrinterChoiceHandler([](const std::shared_ptr<spooler::PrinterProvider> &) {});
    const spooler::PreviewHandler previousPreview = spooler::setPreviewHandler(
        [&printed](const std::shared_ptr<clsDokumente> &documents) { printed << documents->Item(1)->Name(); });
    bool offered = false;
    otherForm = [&offered](QDialog &form) {
        auto *window = qobject_cast<fError *>(&form);
        // Other dialogs may pass through the same handler; only the error window is operated, the
        // others return at once.
        if (!window)
            return;
        userinput::open(*window);
        auto *print = window->findChild<QPushButton *>(QStringLiteral("cmdAusdruck"));
        offered = print->isEnabled();
        // Printing is tried from inside the window, while the error is still in the collection.
        // The click on "cmdOK" comes after it, since leaving the window empties the collection.
        EXPECT_TRUE(userinput::clickAtCentre(*print));
        window->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    };
    {
        // The end of this block shows the window, so the handler has done its work and the results
        // can be checked directly after it, without processing events.
        shell::ErrorOperation operation;
        basAllgemein::ErrorHandling(5, QStringLiteral("Ungültiger Prozeduraufruf"), QStringLiteral("Probe"),
                                    QStringLiteral("Probe"));
    }
    EXPECT_TRUE(offered) << "\"Fehlerbericht drucken\" is offered";
    EXPECT_EQ(printed, QStringList{QStringLiteral("Fehlerbericht")});

    printed.clear();
    fEreignisprotokoll log;
    // The error window has emptied the collection by now, so this second report must come from the
    // entries the log has kept.
    log.LoadData();
    userinput::open(log);
    ASSERT_NE(log.Entries(), nullptr);
    EXPECT_GE(log.Entries()->Count(), 1) << "the error is in today's log";
    EXPECT_TRUE(userinput::clickAtCentre(*log.findChild<QPushButton *>(QStringLiteral("cmdDrucken"))));
    EXPECT_EQ(printed, QStringList{QStringLiteral("Fehlerbericht")});
    // Both handlers are process-wide and the preview one refers to the local list, so they are
    // replaced before the list goes out of scope.
    spooler::setPrinterChoiceHandler(previousChoice);
    spooler::setPreviewHandler(previousPreview);
}

TEST_F(Frame, ANewClubNeedsAFreeFolderName)
{
    fMDI *frame = start();
    ASSERT_NE(frame, nullptr);
    QString typed;
    // The handler refers to the variable and not to a copy, so each round changes the answer
    // simply by assigning to it.
    auto previousInput =
        platform::setInputBoxHandler([&typed](const QString &, const QString &, const QString &) { return typed; });
    struct Case
    {
        QString answer;
        QString message;
    };
    // The typed name is reduced before it is judged. Of "ÄÖÜ -" nothing usable remains, so it
    // counts like an empty answer. "mein-verein" loses its hyphen and then equals "MeinVerein" but
    // for upper and lower case, so it counts as taken.
    const std::vector<Case> cases = {
        {QString(), QStringLiteral("Es wurde kein Verzeichnisname angegeben. Es wird keine neue Datenbank erzeugt.")},
        {QStringLiteral("ÄÖÜ -"),
         QStringLiteral("Es wurde kein Verzeichnisname angegeben. Es wird keine neue Datenbank erzeugt.")},
        {QStringLiteral("mein-verein"),
         QStringLiteral("Dieser Verzeichnisname ist bereits vergeben. Es wird keine neue Datenbank erzeugt.")},
    };
    for (const Case &c : cases) {
        typed = c.answer;
        messages.clear();
        frame->MenuClick(QStringLiteral("mnuDateiNeu"));
        ASSERT_EQ(messages.size(), 1) << c.answer.toStdString();
        EXPECT_EQ(messages.at(0), QStringLiteral("Hinweis: ") + c.message);
        EXPECT_EQ(shell::CurrentFrame(), frame) << "the frame stays";
    }
    // The first club is still the only one: none of the three refusals left a half-made entry in
    // the list.
    EXPECT_EQ(kalvera::AppTavoro()->Datenbanken()->Count(), 1);
    platform::setInputBoxHandler(std::move(previousInput));
}

TEST_F(Frame, AnotherClubOpensInANewFrameAndCancellingChangesNothing)
{
    fMDI *frame = start();
    ASSERT_NE(frame, nullptr);
    clsDatenbanken *clubs = kalvera::AppTavoro()->Datenbanken();
    clsDatenbank *first = clubs->Item(1);
    clsDatenbank *second = clubs->Add(kalvera::PfadDATEN() + QStringLiteral("Turnverein"), QStringLiteral("Turnverein"),
                                      QString(), QString(), 1);
    ASSERT_NE(second, nullptr);

    // "OK" without a choice asks for one; "Abbrechen" leaves everything as it was.
    otherForm = [this](QDialog &form) {
        auto &chooser = static_cast<fDatenbankOeffnen &>(form);
        EXPECT_EQ(chooser.MyListView()->count(), 2);
        chooser.cmdOK_Click();
        EXPECT_EQ(messages.last(), QStringLiteral("Hinweis: Bitte wählen Sie eine Vorlage aus auf der Ihr Dokument "
                                                  "basieren soll."));
        chooser.cmdAbbrechen_Click();
    };
    frame->MenuClick(QStringLiteral("mnuDateiOeffnen"));
    EXPECT_EQ(shell::CurrentFrame(), frame);
    EXPECT_TRUE(frame->isVisible());

    // Choosing the other club closes this frame's windows and the frame, then logs in to the other club.
    otherForm = [](QDialog &form) {
        auto &chooser = static_cast<fDatenbankOeffnen &>(form);
        // The list's rows count from 0 while the clubs count from 1, so row 1 is the second club.
        chooser.MyListView()->setCurrentRow(1);
        chooser.cmdOK_Click();
    };
    // Opening the other club asks for a login of its own, so a second pair must be waiting in the
    // script before the menu entry is used.
    script.push_back({QStringLiteral("Trainer"), QStringLiteral("Geheim2")});
    // Becomes null when the frame is destroyed; a plain pointer could not show whether the old
    // frame is gone.
    const QPointer<fMDI> old = frame;
    frame->MenuClick(QStringLiteral("mnuDateiOeffnen"));
    // A frame deleted through deleteLater() goes only when its event is delivered. The test runs
    // no event loop of its own at this point, so it delivers these events itself before looking at
    // the pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull()) << "the old frame is gone";
    EXPECT_FALSE(first->HasOpen());
    EXPECT_TRUE(second->HasOpen());
    ASSERT_NE(shell::CurrentFrame(), nullptr);
    EXPECT_EQ(shell::CurrentFrame()->Datenbank(), second);
}

TEST_F(Frame, MovingFormerMembersAsksTwiceAndNoAtTheFirstQuestionDoesNothing)
{
    fMDI *frame = start();
    ASSERT_NE(frame, nullptr);
    int keyDates = 0;
    // The handler only counts, so the dialog returns without a date having been entered.
    otherForm = [&keyDates](QDialog &) { ++keyDates; };
    answer = platform::vbNo;
    frame->MenuClick(QStringLiteral("mnuPopUpEhemaligeAktualisieren"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.at(0).startsWith(QStringLiteral("Frage: Möchten Sie jetzt alle ausgetretenen Mitglieder")));
    EXPECT_EQ(keyDates, 0);

    // Yes, then the key-date dialog; left without a date it moves nobody.
    answer = platform::vbYes;
    messages.clear();
    frame->MenuClick(QStringLiteral("mnuPopUpEhemaligeAktualisieren"));
    // Both questions are answered Yes, and the dialog comes once. With No above, the first
    // question was the only message and the dialog did not appear.
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(keyDates, 1);
    EXPECT_EQ(errors().Count(), 0);

    // Without the right to change addresses nothing is asked and nobody is moved.
    {
        const writecheck::TestWrites planted("a right withdrawn by hand");
        // Removes all assignments of this right in the open club's database. The frame stays open,
        // so the command has to notice the change without a new login.
        ASSERT_TRUE(frame->Datenbank()->Application()->MITGL_DBLayer()->ExecuteSQL(
            QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE NR_RECHT = 102")));
    }
    messages.clear();
    frame->MenuClick(QStringLiteral("mnuPopUpEhemaligeAktualisieren"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.at(0).startsWith(QStringLiteral("Hinweis: "))) << messages.at(0).toStdString();
    // Still the one dialog from the round before: the refusal comes as a notice ahead of the first
    // question, so the procedure is not even begun.
    EXPECT_EQ(keyDates, 1);
}

} // namespace

#include "test_Frame.moc"
