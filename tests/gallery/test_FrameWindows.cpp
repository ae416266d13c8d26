// The frame's program windows on the sample club at the smallest size the frame is made for (1024 x 720): each
// entry of the "Fenster" menu lays the windows open inside the window area, none past its edge and no scroll bar,
// each window with a part of its own in view, in the order the entry names; the windows stay inside when the
// frame's bars change with the active window. The side bar marks the program of the active window, and a window
// closed gives the activation back to the window it was opened from.

#include "SampleAccounting.h"
#include "SampleFrameFixture.h"
#include "UserInput.h"

#include "accounting/batches/bapiFIBUSTAPEL.h"
#include "accounting/batches/conFIBUSTAPEL.h"
#include "accounting/window/conFIBU.h"
#include "admin/conSYSTEMSTRG.h"

#include "controls/bapiADRGrid.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "members/addresses/AddressGridActions.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "platform/GroupButtonBar.h"
#include "platform/MessageBoxes.h"
#include "shell/basisButtonBar.h"
#include "shell/basisContainer.h"
#include "shell/basisToolbar.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/clsMDIChilds.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "shell/Startup.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsPROGRAMME.h"
#include "tavoro/core/clsPROGRAMMEItem.h"
#include "texts/screens/bapiTEXTVORLAGEN.h"
#include "texts/screens/conTEXTTEMPLATE.h"
#include "texts/screens/fTEXTVorlagen.h"

#include <gtest/gtest.h>
#include <iostream>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegion>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <set>

namespace {

// The window area's scroll bars that were shown, at any moment, while it is alive.
class ShownScrollBars : public QObject
{
public:
    explicit ShownScrollBars(QMdiArea &area)
    {
        for (QScrollBar *bar : {area.horizontalScrollBar(), area.verticalScrollBar()})
            bar->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            shown << (static_cast<QScrollBar *>(watched)->orientation() == Qt::Horizontal ? QStringLiteral("across")
                                                                                          : QStringLiteral("down"));
        return false;
    }
    QStringList shown;
};

class FrameWindows : public SampleFrameFixture
{
protected:
    // The program window of that registry name, opened as the side bar opens it.
    static fMDIChild *openProgram(const char *name)
    {
        const auto programs = frame->Datenbank()->Application()->Programme();
        for (qint32 i = 1; programs && i <= programs->CountAll(); ++i)
            if (const auto program = programs->Item(i); program->NAME() == QLatin1String(name)) {
                fMDIChild *window = frame->MDIChilds()->Add(program, QString(), true);
                QApplication::processEvents();
                return window;
            }
        return nullptr;
    }

    // The entry of the "Fenster" menu chosen as the user chooses it.
    static void arrange(const char *entry)
    {
        QAction *item = frame->MenuItem(QLatin1String(entry));
        ASSERT_NE(item, nullptr) << entry;
        item->trigger();
        QApplication::processEvents();
    }

    // What stands outside the window area, or a scroll bar, or (when asked) a window of which nothing is in view.
    static QStringList notWhollyInside(bool eachInView)
    {
        QStringList faults;
        QMdiArea *area = frame->MdiArea();
        const QRect inside = area->viewport()->rect();
        for (QMdiSubWindow *window : area->subWindowList()) {
            if (!window->isVisible() || window->isMinimized())
                continue;
            if (!inside.contains(window->geometry()))
                faults << QStringLiteral("%1 at %2,%3 %4×%5 in %6×%7")
                              .arg(window->windowTitle())
                              .arg(window->x())
                              .arg(window->y())
                              .arg(window->width())
                              .arg(window->height())
                              .arg(inside.width())
                              .arg(inside.height());
            // What of the window the others in front of it leave in view.
            QRegion shown(window->geometry());
            const QList<QMdiSubWindow *> stack = area->subWindowList(QMdiArea::StackingOrder);
            for (qsizetype above = stack.indexOf(window) + 1; above < stack.size(); ++above)
                if (stack.at(above)->isVisible())
                    shown -= QRegion(stack.at(above)->geometry());
            if (eachInView && shown.isEmpty())
                faults << window->windowTitle() + QStringLiteral(" is not in view");
        }
        for (const QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
            if (bar->isVisible())
                faults << QStringLiteral("a scroll bar");
        return faults;
    }

    static QString markedInSideBar()
    {
        platform::GroupButtonBar *bar = frame->ButtonBar()->ButtonBar();
        QStringList marked;
        for (int group = 1; group <= bar->GroupCount(); ++group)
            for (const QListWidgetItem *item : bar->GroupList(group)->selectedItems())
                marked << item->text();
        return marked.join(u',');
    }

    // What the side bar shows: its open group and the program marked in it, "Finanzbuchhaltung: Stapelbuchen".
    static QString sideBarShows()
    {
        platform::GroupButtonBar *bar = frame->ButtonBar()->ButtonBar();
        return bar->GroupCaption(bar->CurrentGroup()) + QStringLiteral(": ") + markedInSideBar();
    }

    // A letter's questions answered as its writer answers them: the first template chosen, "OK".
    static void writeLetter(QDialog &form)
    {
        if (auto *chooser = qobject_cast<textscreens::fTEXTVorlagen *>(&form))
            chooser->chooser()->list()->setCurrentRow(0);
        if (auto *ok = form.findChild<QPushButton *>(QStringLiteral("cmdOK")))
            ok->click();
        else
            form.accept();
    }

    // The content of the program window in front, of that class.
    template <class Content> static Content *contentInFront()
    {
        fMDIChild *window = frame->ActiveProgramWindow();
        return window ? qobject_cast<Content *>(window->Container()->CurObject()) : nullptr;
    }
};

// A window that opens another program window, the road it takes there and the road back, as the user clicks them.
struct SubWindowRoad
{
    const char *name;
    // Opens the window and its sub-window; false when one did not open.
    std::function<bool()> open;
    // What the side bar shows while the sub-window is in front, and once it has closed and the window it came from
    // is in front again.
    const char *shownWhileOpen;
    const char *shownAfter;
};

// "Übereinander", "Nebeneinander", "Überlappend" with the start page, the address list and the cash book (whose
// least widths together are more than the area's), and with three more windows.
TEST_F(FrameWindows, EveryArrangementKeepsEveryWindowInsideTheFrame)
{
    const std::vector<std::vector<const char *>> sets = {
        {"CONTODAY", "CONADR", "CONKASSE"},
        {"CONTODAY", "CONADR", "CONKASSE", "CONSELEKTIONEN", "CONLISTEN", "CONSPENDEN"}};
    for (const auto &programs : sets) {
        SCOPED_TRACE(programs.size());
        for (const char *program : programs)
            ASSERT_NE(openProgram(program), nullptr) << program;
        for (const char *entry : {"mnuFensterUebereinander", "mnuFensterNebeneinander", "mnuFensterUeberlappend"}) {
            SCOPED_TRACE(entry);
            arrange(entry);
            EXPECT_EQ(notWhollyInside(true).join(u'\n').toStdString(), "");
            // Each entry lays them out in its own direction: each window starts lower, further right, or both.
            const QList<QMdiSubWindow *> windows = frame->MdiArea()->subWindowList();
            std::set<int> tops;
            std::set<int> lefts;
            for (const QMdiSubWindow *window : windows) {
                tops.insert(window->y());
                lefts.insert(window->x());
            }
            const bool down = QLatin1String(entry) != QLatin1String("mnuFensterNebeneinander");
            const bool across = QLatin1String(entry) != QLatin1String("mnuFensterUebereinander");
            EXPECT_EQ(tops.size(), down ? size_t(windows.size()) : 1u);
            EXPECT_EQ(lefts.size(), across ? size_t(windows.size()) : 1u);
            // The windows stay inside when the frame's tool bars change with another window made active (which
            // comes to the front of those it overlaps).
            for (QMdiSubWindow *window : windows) {
                frame->MdiArea()->setActiveSubWindow(window);
                QApplication::processEvents();
                EXPECT_EQ(notWhollyInside(false).join(u'\n').toStdString(), "") << window->windowTitle().toStdString();
            }
        }
        TearDown();
    }
}

// Programs opened one after the other, each maximised as it opens, and the last one restored with its title bar's
// button: every window then shows its content at the size it asks for, at least half the area each way, none is left
// a bare title bar.
TEST_F(FrameWindows, AWindowRestoredFromMaximisedShowsItsContent)
{
    for (const char *program : {"CONADR", "CONKASSE", "CONFIBUSTAPEL"})
        ASSERT_NE(openProgram(program), nullptr) << program;
    QMdiSubWindow *active = frame->MdiArea()->activeSubWindow();
    ASSERT_TRUE(active && active->isMaximized());
    active->showNormal();
    QApplication::processEvents();
    const QSize room = frame->MdiArea()->viewport()->size();
    for (const QMdiSubWindow *window : frame->MdiArea()->subWindowList()) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        ASSERT_FALSE(window->isMaximized());
        // The start page opened while the frame was still smaller.
        EXPECT_GE(window->width(), room.width() / 2);
        EXPECT_GE(window->height(), room.height() / 2);
    }
    EXPECT_EQ(notWhollyInside(false).join(u'\n').toStdString(), "");
}

// "Stapelbuchen" › "Buchungen bearbeiten" at the frame's smallest size: the booking entry opens inside the window
// area, never wider than it on the way (the area shows no scroll bar at any moment), and restored it stays inside.
TEST_F(FrameWindows, TheBookingEntryOpensInsideTheAreaWithoutAScrollBar)
{
    // The sample club's accounting with its batches, as the tour shows it.
    ASSERT_NE(sampleAccountingYear(*frame->Datenbank()->ApplicationFIBU()), nullptr);
    fMDIChild *batches = openProgram("CONFIBUSTAPEL");
    ASSERT_NE(batches, nullptr);
    auto *content = qobject_cast<accounting::batches::conFIBUSTAPEL *>(batches->Container()->CurObject());
    ASSERT_NE(content, nullptr);
    content->list()->grid()->setRow(1);
    ShownScrollBars watch(*frame->MdiArea());
    const QStringList &scrollBars = watch.shown;
    ASSERT_TRUE(userinput::clickButton(*content->list(), "cmdStapelBearbeiten"));
    QApplication::processEvents();
    fMDIChild *entry = frame->ActiveProgramWindow();
    ASSERT_TRUE(entry && entry != batches);
    EXPECT_EQ(scrollBars.join(u',').toStdString(), "");
    EXPECT_EQ(notWhollyInside(false).join(u'\n').toStdString(), "");
    EXPECT_LE(entry->minimumWidth(), frame->MdiArea()->viewport()->width());
    entry->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(scrollBars.join(u',').toStdString(), "");
    EXPECT_EQ(notWhollyInside(false).join(u'\n').toStdString(), "");
}

// The side bar marks the program of the window that is active, however it became active; a window without a
// program of the side bar leaves none marked.
TEST_F(FrameWindows, TheSideBarMarksTheProgramOfTheActiveWindow)
{
    fMDIChild *addresses = openProgram("CONADR");
    fMDIChild *cash = openProgram("CONKASSE");
    ASSERT_TRUE(addresses && cash);
    EXPECT_EQ(markedInSideBar(), QStringLiteral("Kassenbuch"));
    frame->MdiArea()->setActiveSubWindow(addresses);
    QApplication::processEvents();
    EXPECT_EQ(markedInSideBar(), QStringLiteral("Adressen"));
    frame->MdiArea()->activatePreviousSubWindow();
    QApplication::processEvents();
    EXPECT_EQ(markedInSideBar(), frame->ActiveProgramWindow()->windowTitle());
}

// Every window that opens a sub-window (a program window of its own) gets the side bar back once the sub-window has
// closed: the side bar shows the group of the window now in front and marks its program (a program the side bar does
// not show, such as "Stapelbuchen", marks "Finanzbuchhaltung" it was opened from), however the sub-window was closed
// and whichever window was in front before.
TEST_F(FrameWindows, AfterASubWindowClosesTheSideBarShowsTheWindowInFront)
{
    ASSERT_NE(sampleAccountingYear(*frame->Datenbank()->ApplicationFIBU()), nullptr);
    // The accounting window's link, as the user clicks it.
    const auto followLink = [](const char *link) {
        auto *accounting = contentInFront<accounting::window::conFIBU>();
        QAbstractButton *button = accounting ? accounting->link(QLatin1String(link)) : nullptr;
        return button && userinput::clickAtCentre(*button);
    };
    const SubWindowRoad roads[] = {
        {"Stapelbuchen › Buchungen bearbeiten",
         [&] {
             if (!openProgram("CONFIBU") || !followLink("lblStapelbuchen"))
                 return false;
             auto *batches = contentInFront<accounting::batches::conFIBUSTAPEL>();
             if (!batches)
                 return false;
             batches->list()->grid()->setRow(1);
             return userinput::clickButton(*batches->list(), "cmdStapelBearbeiten");
         },
         "Finanzbuchhaltung: Finanzbuchhaltung", "Finanzbuchhaltung: Finanzbuchhaltung"},
        {"Finanzbuchhaltung › Stapelbuchen", [&] { return openProgram("CONFIBU") && followLink("lblStapelbuchen"); },
         "Finanzbuchhaltung: Finanzbuchhaltung", "Finanzbuchhaltung: Finanzbuchhaltung"},
        {"Finanzbuchhaltung › Extras › Anlagenbuchhaltung",
         [&] {
             if (!openProgram("CONFIBU"))
                 return false;
             frame->MenuClick(QStringLiteral("mnuFibuExtrasAnlagenbuchhaltung"));
             return true;
         },
         "Finanzbuchhaltung: Finanzbuchhaltung", "Finanzbuchhaltung: Finanzbuchhaltung"},
        {"Briefvorlagen › Bearbeiten",
         [&] {
             if (!openProgram("CONTEXTTEMPLATE"))
                 return false;
             auto *templates = contentInFront<textscreens::conTEXTTEMPLATE>();
             if (!templates || templates->grid()->grid()->RowCount() < 1)
                 return false;
             templates->grid()->grid()->setRow(1);
             // The tool bar's "Aktuellen Datensatz bearbeiten".
             auto *bar = qobject_cast<QToolBar *>(frame->Toolbar()->GetToolbar(QStringLiteral("tbarMain")));
             QAction *edit = bar ? bar->findChild<QAction *>(QStringLiteral("PROPERTIES")) : nullptr;
             if (!edit || !edit->isEnabled())
                 return false;
             edit->trigger();
             return true;
         },
         "Textverarbeitung: Briefvorlagen", "Textverarbeitung: Briefvorlagen"},
        {"Adressen › Brief schreiben",
         [&] {
             fMDIChild *addresses = openProgram("CONADR");
             auto *actions = addresses ? addresses->findChild<members::addresses::AddressGridActions *>() : nullptr;
             if (!actions)
                 return false;
             addresses->findChild<bapiADRGrid *>()->Grid()->setRow(1);
             actions->action(QStringLiteral("mnuBrief"))->trigger();
             return true;
         },
         "Textverarbeitung: ", "Adressen und Mitglieder: Adressen"},
    };
    const platform::FormHandler previousForms = platform::setFormHandler(writeLetter);
    const platform::MessageBoxHandler previousMessages =
        platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::vbNo); });
    QStringList table;
    for (const SubWindowRoad &road : roads) {
        SCOPED_TRACE(road.name);
        // The road starts with another group open, as after work in the member side.
        ASSERT_NE(openProgram("CONADR"), nullptr);
        ASSERT_TRUE(road.open()) << road.name;
        QApplication::processEvents();
        fMDIChild *opener = nullptr;
        fMDIChild *sub = frame->ActiveProgramWindow();
        ASSERT_NE(sub, nullptr);
        const QList<QPointer<QMdiSubWindow>> openers = sub->Openers();
        ASSERT_FALSE(openers.isEmpty());
        opener = qobject_cast<fMDIChild *>(openers.first().data());
        ASSERT_NE(opener, nullptr);
        const QString shownWhileOpen = sideBarShows();
        EXPECT_EQ(shownWhileOpen.toStdString(), road.shownWhileOpen) << road.name;
        // The sub-window is closed as its user closes it: its own "Beenden" where it has one, else Ctrl+F4.
        if (auto *finish = sub->findChild<QPushButton *>(QStringLiteral("cmdBeenden")); finish && finish->isVisible())
            ASSERT_TRUE(userinput::clickAtCentre(*finish));
        else
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : sub, Qt::Key_F4,
                            Qt::ControlModifier);
        QApplication::processEvents();
        QApplication::processEvents();
        table << QStringLiteral("| %1 | %2 | %3 | %4 |")
                     .arg(QString::fromUtf8(road.name), shownWhileOpen, frame->ActiveProgramWindow()->windowTitle(),
                          sideBarShows());
        EXPECT_EQ(frame->ActiveProgramWindow(), opener) << road.name;
        EXPECT_EQ(sideBarShows().toStdString(), road.shownAfter) << road.name;
        TearDown();
    }
    platform::setMessageBoxHandler(previousMessages);
    platform::setFormHandler(previousForms);
    std::cout << "| road | side bar while open | in front after | side bar after |\n|---|---|---|---|\n"
              << table.join(QLatin1Char('\n')).toStdString() << '\n';
}

// "Systemsteuerung" › "Vereinseinstellungen" › "Speichern": the frame reads the club anew and builds its side bar
// again, which still marks "Systemsteuerung", its group open, while that window is in front.
TEST_F(FrameWindows, SavedClubSettingsLeaveTheSideBarOnTheWindowInFront)
{
    ASSERT_NE(openProgram("CONADR"), nullptr);
    fMDIChild *panelWindow = openProgram("CONSYSTEMSTRG");
    ASSERT_NE(panelWindow, nullptr);
    auto *panel = panelWindow->findChild<conSYSTEMSTRG *>();
    auto *applets = panel->findChild<QListWidget *>(QStringLiteral("ListView"));
    const QList<QListWidgetItem *> settings =
        applets->findItems(QStringLiteral("Vereinseinstellungen"), Qt::MatchExactly);
    ASSERT_FALSE(settings.isEmpty());
    applets->setCurrentItem(settings.first());
    bool saved = false;
    const platform::FormHandler previousForms = platform::setFormHandler([&saved](QDialog &form) {
        if (auto *save = form.findChild<QPushButton *>(QStringLiteral("cmdSpeichern"))) {
            save->click();
            saved = form.result() == QDialog::Accepted;
        }
    });
    const platform::MessageBoxHandler previousMessages =
        platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::vbOK); });
    panel->ListView_DblClick();
    platform::setMessageBoxHandler(previousMessages);
    platform::setFormHandler(previousForms);
    QApplication::processEvents();
    ASSERT_TRUE(saved);
    EXPECT_EQ(frame->ActiveProgramWindow(), panelWindow);
    EXPECT_EQ(markedInSideBar(), QStringLiteral("Systemsteuerung"));
    platform::GroupButtonBar *bar = frame->ButtonBar()->ButtonBar();
    EXPECT_FALSE(bar->GroupList(bar->CurrentGroup())->selectedItems().isEmpty()) << "its group is open";
}

// A window closed while active gives the activation back to the window that was active when it opened (not the
// first window the frame has), brought back from minimised; a window closed behind others changes nothing.
TEST_F(FrameWindows, AClosedWindowGivesTheActivationBackToTheWindowItWasOpenedFrom)
{
    fMDIChild *addresses = openProgram("CONADR");
    fMDIChild *cash = openProgram("CONKASSE");
    ASSERT_TRUE(addresses && cash);
    frame->MdiArea()->setActiveSubWindow(addresses);
    QApplication::processEvents();
    fMDIChild *selections = openProgram("CONSELEKTIONEN");
    ASSERT_NE(selections, nullptr);
    addresses->showMinimized();
    frame->MdiArea()->setActiveSubWindow(selections);
    QApplication::processEvents();
    ASSERT_TRUE(selections->closeByProgram());
    QApplication::processEvents();
    EXPECT_EQ(frame->ActiveProgramWindow(), addresses);
    EXPECT_FALSE(addresses->isMinimized());
    EXPECT_EQ(markedInSideBar(), QStringLiteral("Adressen"));

    frame->MdiArea()->setActiveSubWindow(addresses);
    QApplication::processEvents();
    ASSERT_TRUE(cash->closeByProgram());
    QApplication::processEvents();
    EXPECT_EQ(frame->ActiveProgramWindow(), addresses);
}

// "Adressen" › "Brief schreiben…" and the letter closed again: the address list is active again, not the start page,
// and the side bar marks it.
TEST_F(FrameWindows, ClosingALetterBringsBackTheAddressListItWasWrittenFrom)
{
    ASSERT_NE(openProgram("CONTODAY"), nullptr);
    fMDIChild *addresses = openProgram("CONADR");
    ASSERT_NE(addresses, nullptr);
    auto *actions = addresses->findChild<members::addresses::AddressGridActions *>();
    ASSERT_NE(actions, nullptr);
    auto *grid = addresses->findChild<bapiADRGrid *>();
    grid->Grid()->setRow(1);
    QStringList asked;
    const platform::FormHandler previousForms = platform::setFormHandler([&asked](QDialog &form) {
        asked << form.objectName();
        writeLetter(form);
    });
    const platform::MessageBoxHandler previousMessages =
        platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::vbNo); });
    actions->action(QStringLiteral("mnuBrief"))->trigger();
    QApplication::processEvents();
    fMDIChild *letter = frame->ActiveProgramWindow();
    ASSERT_TRUE(letter && letter != addresses) << asked.join(u',').toStdString();
    EXPECT_EQ(markedInSideBar(), QString());
    EXPECT_TRUE(letter->closeByProgram());
    QApplication::processEvents();
    platform::setMessageBoxHandler(previousMessages);
    platform::setFormHandler(previousForms);
    EXPECT_EQ(frame->ActiveProgramWindow(), addresses);
    EXPECT_EQ(markedInSideBar(), QStringLiteral("Adressen"));
}

} // namespace
