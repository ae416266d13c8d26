// The bars of the main window: the toolbar area's height and its bars by name, the toolbar wrappers of a program
// window, the status bar's panels with the header's sub-text, its wait box and progress block, and the program
// button bar built from the registry.

#include "EmptyContent.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "platform/Dialogs.h"
#include "platform/GroupButtonBar.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "platform/WaitIndicator.h"
#include "ScreenPixels.h"
#include "shell/basisButtonBar.h"
#include "shell/basisHeader.h"
#include "shell/basisStatusbar.h"
#include "shell/basisToolbar.h"
#include "shell/clsToolbars.h"
#include "shell/ContentRegistry.h"
#include "shell/ErrorSink.h"
#include "shell/ProgramPictures.h"
#include "ShownMessage.h"
#include "TimeBounds.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

// Every test records the errors reported to the sink and the messages shown; no window ever opens.
class FrameBars : public ::testing::Test
{
protected:
    // The sink is one shared instance that keeps the address of the fixture's own collection, and
    // both platform setters hand back the handler they replace, which is kept so that it can be
    // put back later.
    void SetUp() override
    {
        sink.setErrors(&errors);
        previousForms = platform::setFormHandler([](QDialog &) {});
        // The handler answers vbOK at once, so code that asks through a message box goes on
        // without waiting for a user, and the text, style and title stay in messages for the test
        // to compare.
        previousBoxes = platform::setMessageBoxHandler([this](const QString &text, int style, const QString &title) {
            messages.push_back({text, style, title});
            return int(platform::vbOK);
        });
    }

    void TearDown() override
    {
        // The collection is a member of this fixture and the box handler captures this, so the
        // sink has to let go of the one and the platform of the other before the object is
        // destroyed.
        sink.setErrors(nullptr);
        platform::setFormHandler(previousForms);
        platform::setMessageBoxHandler(previousBoxes);
    }

    // Joins object and routine of each recorded error, in the order of reporting, for example
    // "basisToolbar.SetVisible". Tests compare the whole list, so a surplus report fails them just
    // as a missing one does. The collection counts from 1, hence the loop bounds.
    QStringList reportedRoutines() const
    {
        QStringList routines;
        for (int i = 1; i <= errors.Count(); ++i)
            routines << errors.Item(i)->Objekt + QLatin1Char('.') + errors.Item(i)->Routine;
        return routines;
    }

    shell::ErrorSink &sink = shell::ErrorSink::instance();
    clsErrors errors;
    std::vector<ShownMessage> messages;
    platform::FormHandler previousForms;
    platform::MessageBoxHandler previousBoxes;
};

// Collects the object names of the bar's actions in bar order. Actions without a name, such as
// separators, are left out, so the lists compared with this hold real buttons.
QStringList keysOf(QToolBar *bar)
{
    QStringList keys;
    for (QAction *button : bar->actions())
        if (!button->objectName().isEmpty())
            keys << button->objectName();
    return keys;
}

// ---- Toolbar area ----

TEST_F(FrameBars, ToolbarAreaIsAsHighAsItsVisibleBars)
{
    basisToolbar area;
    area.resize(800, 100);
    // The two toolbars are measured by their size hint, the formatting place by its minimum
    // height, because it has no content that could give it a height. These three numbers are the
    // basis of the expected heights below.
    const int main = area.GetToolbar(QStringLiteral("tbarMain"))->sizeHint().height();
    const int text1 = area.GetToolbar(QStringLiteral("tbarTEXT1"))->sizeHint().height();
    const int text2 = area.GetToolbar(QStringLiteral("tbarTEXT2"))->minimumHeight();
    ASSERT_GT(main, 0);
    ASSERT_GT(text2, 0) << "the empty formatting place still takes the room of a bar";

    struct Case
    {
        QStringList visible;
        int height; // 120 twips of frame besides the bars
    };
    // From no bar at all, where the 8 pixels of frame remain (120 twips at 15 to the pixel), up to
    // all three, whose heights simply add up to that frame.
    const Case cases[] = {
        {{}, 8},
        {{QStringLiteral("tbarMain")}, main + 8},
        {{QStringLiteral("tbarTEXT1"), QStringLiteral("tbarTEXT2")}, text1 + text2 + 8},
        {{QStringLiteral("tbarMain"), QStringLiteral("tbarTEXT1"), QStringLiteral("tbarTEXT2")},
         main + text1 + text2 + 8},
    };
    for (const Case &c : cases) {
        // One area serves all the cases, so each has to hide the bars of the case before it.
        // Without this the third case would still show tbarMain and come out higher by its height.
        // Resize comes last because the height is expected to follow the bars visible at that
        // moment.
        area.HideToolbars();
        for (const QString &name : c.visible)
            area.SetVisible(name, true);
        area.Resize();
        EXPECT_EQ(area.height(), c.height) << c.visible.join(QLatin1Char(',')).toStdString();
        // The visible bars lie one below the other from 60 twips down, over the whole width.
        int top = 4;
        // The names run in the fixed stacking order, and top moves on just for visible bars, so a
        // hidden one leaves no gap. With all three shown the bars start at 4, 4 + main and 4 +
        // main + text1.
        for (const QString &name :
             {QStringLiteral("tbarMain"), QStringLiteral("tbarTEXT1"), QStringLiteral("tbarTEXT2")}) {
            QWidget *bar = area.GetToolbar(name);
            if (!c.visible.contains(name)) {
                // The area itself is not shown in this test, so isVisible() would be false for all
                // its bars. isHidden() tells whether the bar itself was hidden, which is the state
                // in question.
                EXPECT_TRUE(bar->isHidden()) << name.toStdString();
                continue;
            }
            // The bar's own height goes into the expected rectangle, so this checks position and
            // width; the heights are covered by the sum compared above.
            EXPECT_EQ(bar->geometry(), QRect(0, top, 800, bar->height())) << name.toStdString();
            top += bar->height();
        }
    }
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(FrameBars, ToolbarAreaFindsItsBarsAndReportsUnknownNames)
{
    basisToolbar area;
    // The cast gives null for a widget that is not a QToolBar, so the check further down needs
    // both real toolbars to survive it, while the formatting place is fetched as a plain widget.
    auto *main = qobject_cast<QToolBar *>(area.GetToolbar(QStringLiteral("tbarMain")));
    auto *text1 = qobject_cast<QToolBar *>(area.GetToolbar(QStringLiteral("tbarTEXT1")));
    QWidget *text2 = area.GetToolbar(QStringLiteral("tbarTEXT2"));
    ASSERT_TRUE(main && text1 && text2);
    EXPECT_EQ(qobject_cast<QToolBar *>(text2), nullptr) << "the formatting place is no toolbar";
    EXPECT_EQ(keysOf(main), QStringList({"NEW", "SAVE", "DELETE", "PROPERTIES", "PRINT", "RELOAD"}));
    EXPECT_EQ(keysOf(text1), QStringList({"New", "Open", "Save", "Print", "PrintPreview", "Cut", "Copy", "Paste",
                                          "Undo", "Redo", "Find", "HeaderProperties", "SwitchBetweenHeaderAndFooter",
                                          "GoToFirstPage", "GoToDefault"}));
    EXPECT_EQ(main->findChild<QAction *>(QStringLiteral("PROPERTIES"))->toolTip(),
              platform::plainToolTip(QStringLiteral("Aktuellen Datensatz bearbeiten")));
    EXPECT_EQ(text1->findChild<QAction *>(QStringLiteral("Open"))->toolTip(),
              platform::plainToolTip(QStringLiteral("Dokument öffnen")));

    EXPECT_EQ(area.GetToolbar(QStringLiteral("tbarXYZ")), nullptr);
    EXPECT_EQ(errors.Count(), 0) << "an unknown name is no error for GetToolbar";
    // Unlike the lookup, which just returns null, the request to show an unknown bar leaves one
    // entry in the error collection.
    area.SetVisible(QStringLiteral("tbarXYZ"), true);
    EXPECT_EQ(reportedRoutines(), QStringList({"basisToolbar.SetVisible"}));
}

// Every button shows a picture of the icon theme (the desktop's, or the Adwaita theme installed with the program),
// none the letters that stood in for a picture.
TEST_F(FrameBars, ToolbarButtonsShowPicturesOfTheIconTheme)
{
    basisToolbar area;
    for (const char *name : {"tbarMain", "tbarTEXT1"}) {
        auto *bar = qobject_cast<QToolBar *>(area.GetToolbar(QString::fromLatin1(name)));
        ASSERT_NE(bar, nullptr) << name;
        for (QAction *button : bar->actions()) {
            if (button->isSeparator())
                continue;
            // An icon carries a name when it was taken from the icon theme; one painted from a
            // pixmap has none. The name therefore tells a theme picture from a drawn substitute
            // without comparing pixels.
            EXPECT_FALSE(button->icon().name().isEmpty())
                << name << "." << button->objectName().toStdString() << " has no picture of the theme";
        }
    }
}

// Both bars feed the same signal, with the action's object name as first argument. The area is
// shown and laid out first so that the buttons have a real place for the mouse click.
TEST_F(FrameBars, ToolbarButtonClicksRaiseClickWithTheButtonsKey)
{
    basisToolbar area;
    area.resize(800, 100);
    area.SetVisible(QStringLiteral("tbarMain"), true);
    area.SetVisible(QStringLiteral("tbarTEXT1"), true);
    area.Resize();
    area.show();
    QSignalSpy clicks(&area, &basisToolbar::Click);

    struct Case
    {
        const char *bar;
        const char *key;
    };
    for (const Case c : {Case{"tbarTEXT1", "Open"}, Case{"tbarMain", "SAVE"}, Case{"tbarTEXT1", "GoToDefault"}}) {
        auto *bar = qobject_cast<QToolBar *>(area.GetToolbar(QString::fromLatin1(c.bar)));
        // A QAction is no widget; the bar hands out the button it made for the action, and that is
        // what can be clicked.
        QWidget *button = bar->widgetForAction(bar->findChild<QAction *>(QString::fromLatin1(c.key)));
        ASSERT_NE(button, nullptr) << c.key;
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(clicks.count(), 1) << c.key;
        EXPECT_EQ(clicks.at(0).at(0).toString(), QString::fromLatin1(c.key));
        EXPECT_EQ(clicks.at(0).at(1).toString(), QString()) << "no button has a menu";
        // Emptying the spy for each case lets the count of exactly 1 show that a click raises the
        // signal once, and keeps index 0 pointing at the current click.
        clicks.clear();
    }
}

// ---- Toolbar wrappers of a program window ----

TEST_F(FrameBars, ToolbarWrappersKnowTheButtonsOfTheirBar)
{
    basisToolbar area;
    clsToolbars toolbars(&area);
    EXPECT_EQ(toolbars.CountAll(), 0);

    // Wrappers are numbered from 1 in the order they are added, so tbarTEXT2 gets Colindex 3. Item
    // takes either that number or the bar's name and returns the same wrapper for both.
    const auto main = toolbars.Add(QStringLiteral("tbarMain"));
    const auto text1 = toolbars.Add(QStringLiteral("tbarTEXT1"));
    const auto text2 = toolbars.Add(QStringLiteral("tbarTEXT2"));
    ASSERT_TRUE(main && text1 && text2);
    EXPECT_EQ(toolbars.CountAll(), 3);
    EXPECT_EQ(main->Colindex, 1);
    EXPECT_EQ(text2->Colindex, 3);
    EXPECT_EQ(toolbars.Item(2), text1);
    EXPECT_EQ(toolbars.Item(QStringLiteral("tbarTEXT2")), text2);
    // 0 and 4 are the numbers just outside the valid range 1 to 3. A failed lookup by number or by
    // name yields null and no report, in contrast to Button, which reports a missing key.
    EXPECT_EQ(toolbars.Item(0), nullptr);
    EXPECT_EQ(toolbars.Item(4), nullptr);
    EXPECT_EQ(toolbars.Item(QStringLiteral("tbarXYZ")), nullptr);
    EXPECT_EQ(errors.Count(), 0) << "a missing wrapper is no error";

    auto *mainBar = qobject_cast<QToolBar *>(area.GetToolbar(QStringLiteral("tbarMain")));
    // The pointers are compared, not the texts: a wrapper must hand out the very action that sits
    // in the bar, so that a change made through it shows on the button.
    for (const QString &key : keysOf(mainBar))
        EXPECT_EQ(main->Button(key), mainBar->findChild<QAction *>(key)) << key.toStdString();
    auto *textBar = qobject_cast<QToolBar *>(area.GetToolbar(QStringLiteral("tbarTEXT1")));
    for (const QString &key : keysOf(textBar))
        EXPECT_EQ(text1->Button(key), textBar->findChild<QAction *>(key)) << key.toStdString();
    EXPECT_EQ(errors.Count(), 0);

    // The formatting place has no buttons; a key a bar lacks is reported.
    EXPECT_EQ(text2->Button(QStringLiteral("Bold")), nullptr);
    EXPECT_EQ(main->Button(QStringLiteral("Open")), nullptr);
    EXPECT_EQ(reportedRoutines(), QStringList({"clsToolbar.Button (Get)", "clsToolbar.Button (Get)"}));

    // The two reports expected above would otherwise still stand in front of the one the next step
    // causes.
    errors.Clear();
    // A name can be added once. The second attempt returns null, leaves the count at 3 and is
    // reported, so callers cannot count on getting the existing wrapper back from Add.
    EXPECT_EQ(toolbars.Add(QStringLiteral("tbarMain")), nullptr);
    EXPECT_EQ(toolbars.CountAll(), 3);
    EXPECT_EQ(reportedRoutines(), QStringList({"clsToolbars.Add"}));
}

// The wrapper keeps its own Visible value and passes the wish on to the area under its name. The
// area's height does not have to follow by itself: Resize is called after each group of changes.
TEST_F(FrameBars, ToolbarWrapperShowsAndHidesItsBarByName)
{
    basisToolbar area;
    clsToolbars toolbars(&area);
    const auto text1 = toolbars.Add(QStringLiteral("tbarTEXT1"));
    const auto text2 = toolbars.Add(QStringLiteral("tbarTEXT2"));

    // As a text window is activated: everything hidden, its own bars shown, the area laid out.
    area.HideToolbars();
    text1->setVisible(true);
    text2->setVisible(true);
    area.Resize();
    EXPECT_TRUE(text1->Visible());
    EXPECT_FALSE(area.GetToolbar(QStringLiteral("tbarTEXT1"))->isHidden());
    EXPECT_FALSE(area.GetToolbar(QStringLiteral("tbarTEXT2"))->isHidden());
    EXPECT_TRUE(area.GetToolbar(QStringLiteral("tbarMain"))->isHidden());
    EXPECT_GT(area.height(), 8);

    text1->setVisible(false);
    text2->setVisible(false);
    area.Resize();
    EXPECT_FALSE(text1->Visible());
    // With both text bars hidden again just the frame of 8 pixels is left, so the height they took
    // is given back.
    EXPECT_EQ(area.height(), 8);

    // A wrapper whose name matches no bar is reported by the area when it is shown.
    const auto stray = toolbars.Add(QStringLiteral("tbarXYZ"));
    // Add does not check the name against the area's bars, so a wrapper for an unknown bar can
    // exist. The mismatch comes to light when it is shown.
    ASSERT_NE(stray, nullptr);
    stray->setVisible(true);
    EXPECT_TRUE(stray->Visible()) << "the value is kept";
    EXPECT_EQ(reportedRoutines(), QStringList({"basisToolbar.SetVisible"}));
}

// ---- Status bar and header ----

TEST_F(FrameBars, StatusbarPanelsInTheirOrderWithTooltipsAndTheDate)
{
    platform::setFixedNow(QDateTime(QDate(2024, 3, 7), QTime(10, 15)));
    basisStatusbar bar;
    // The clock is fixed just while the bar is constructed. The DATE panel is read after this call
    // and must still hold the fixed day, which shows that its text is set during construction.
    platform::setFixedNow(QDateTime());
    const QStringList keys = {"MESSAGE", "MANDANT", "BUCHUNGSJAHR", "USER", "DATABASE", "DATE"};
    const QStringList tips = {"", "Mandant", "Buchungsjahr", "Benutzer", "Datenbank", "Datum"};
    // Direct children only, so that labels nested deeper in the status bar do not count as panels.
    // The size is asserted first because the loop then indexes panels by the position of the keys.
    const QList<QLabel *> panels = bar.StatusBar()->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(panels[i]->objectName(), keys[i]);
        EXPECT_EQ(panels[i]->toolTip(), platform::plainToolTip(tips[i])) << keys[i].toStdString();
    }
    EXPECT_EQ(bar.PanelText(QStringLiteral("DATE")), QStringLiteral("07.03.2024"));

    bar.Message(QStringLiteral("Hallo"));
    bar.User(QStringLiteral("admin"));
    bar.Database(QStringLiteral("Turnverein"));
    EXPECT_EQ(bar.PanelText(QStringLiteral("MESSAGE")), QStringLiteral("Hallo"));
    EXPECT_EQ(bar.PanelText(QStringLiteral("USER")), QStringLiteral("admin"));
    EXPECT_EQ(bar.PanelText(QStringLiteral("DATABASE")), QStringLiteral("Turnverein"))
        << "only the client is shown in capitals";
    EXPECT_EQ(bar.height(), bar.StatusBar()->sizeHint().height());
}

// The client is put in capitals and the year follows as " - BJ: ", but a lone value stands without
// separator or prefix: client "Kasse" gives "KASSE", year 2023 gives "2023". The first two cases
// write the same values in opposite order and must end in the same text.
TEST_F(FrameBars, ClientAndFiscalYearMakeTheHeadersSubText)
{
    // Each case starts from a status bar whose client and year panels hold what "before" wrote.
    enum Kind { Client, Year };
    struct Step
    {
        Kind kind;
        const char *text;
    };
    struct Case
    {
        std::vector<Step> steps;
        const char *client;
        const char *year;
        const char *subText;
    };
    const Case cases[] = {
        {{{Year, "2024"}, {Client, "Förderverein"}}, "FÖRDERVEREIN", "2024", "FÖRDERVEREIN - BJ: 2024"},
        {{{Client, "Förderverein"}, {Year, "2024"}}, "FÖRDERVEREIN", "2024", "FÖRDERVEREIN - BJ: 2024"},
        {{{Client, "Kasse"}}, "KASSE", "", "KASSE"},
        {{{Year, "2023"}}, "", "2023", "2023"},
        // A member program clears both fields.
        {{{Client, "Kasse"}, {Year, "2024"}, {Client, ""}, {Year, ""}}, "", "", ""},
    };
    for (const Case &c : cases) {
        basisHeader header;
        header.resize(900, 100);
        basisStatusbar bar;
        // The header is attached before any step runs, so every write to a panel can reach it. It
        // is declared before the status bar and therefore destroyed after it, and the bar's link
        // to it stays valid for the bar's whole life.
        bar.setHeader(&header);
        for (const Step &step : c.steps) {
            if (step.kind == Client)
                bar.Mandant(QString::fromUtf8(step.text));
            else
                bar.Buchungsjahr(QString::fromUtf8(step.text));
        }
        EXPECT_EQ(bar.PanelText(QStringLiteral("MANDANT")), QString::fromUtf8(c.client)) << c.subText;
        EXPECT_EQ(bar.PanelText(QStringLiteral("BUCHUNGSJAHR")), QString::fromUtf8(c.year)) << c.subText;
        EXPECT_EQ(header.SubText(), QString::fromUtf8(c.subText));
    }
}

TEST_F(FrameBars, HeaderShowsTitlePictureAndRightAlignedSubText)
{
    basisHeader header;
    // A height of 200 is requested on purpose; the header must come out at 48 all the same, which
    // is 720 twips at 15 to the pixel. The width of 900 is kept and used further down.
    header.resize(900, 200);
    header.show();
    EXPECT_EQ(header.height(), 48) << "720 twips whatever the frame asks";
    EXPECT_EQ(header.Caption(), QStringLiteral("Adress- und Mitgliederstamm"));
    EXPECT_TRUE(header.Picture().isNull());

    header.setCaption(QStringLiteral("Finanzbuchhaltung"));
    const QIcon picture = shell::ProgramPictures().at(6);
    header.setPicture(picture);
    EXPECT_EQ(header.Caption(), QStringLiteral("Finanzbuchhaltung"));
    // QIcon has no comparison operator. Copies of one icon share their cache key, so equal keys
    // mean that the header returns the picture it was given.
    EXPECT_EQ(header.Picture().cacheKey(), picture.cacheKey());
    EXPECT_FALSE(header.findChild<QLabel *>(QStringLiteral("ProgImage"))->pixmap().isNull());

    header.setSubText(QStringLiteral("Selektion: Jugend"));
    // The header puts its sub-text in capitals itself, so this holds for texts that do not come
    // from the status bar as well.
    EXPECT_EQ(header.SubText(), QStringLiteral("SELEKTION: JUGEND"));
    // Right edge 180 twips from the header's right edge, for every width of the text and of the header.
    auto *label = header.findChild<QLabel *>(QStringLiteral("lblSubText"));
    EXPECT_EQ(label->x() + label->width(), 900 - 12);
    // Resizing alone has to move the label, without the text being set again: its right edge goes
    // from 888 to 688. The shorter text afterwards must end at the same 688, so the left edge
    // moves instead.
    header.resize(700, 48);
    EXPECT_EQ(label->x() + label->width(), 700 - 12);
    header.setSubText(QStringLiteral("x"));
    EXPECT_EQ(label->x() + label->width(), 700 - 12);
}

TEST_F(FrameBars, WaitBoxLiesOverTheMessagePanelAndFailuresHideIt)
{
    basisStatusbar bar;
    bar.resize(900, bar.height());
    bar.show();
    EXPECT_FALSE(bar.BitteWartenVisible());
    bar.ShowBitteWarten();
    EXPECT_TRUE(bar.BitteWartenVisible());
    auto *box = bar.findChild<QWidget *>(QStringLiteral("picBitteWarten"));
    const QLabel *message = bar.StatusBar()->findChild<QLabel *>(QStringLiteral("MESSAGE"));
    // The box is expected to be 4 pixels narrower than the panel, so the panel has to be wider
    // than that for the comparison to mean anything.
    ASSERT_GT(message->width(), 4);
    EXPECT_EQ(box->x(), 1);
    EXPECT_EQ(box->width(), message->width() - 4);
    EXPECT_EQ(box->findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("BITTE WARTEN"));
    bar.HideBitteWarten();
    EXPECT_FALSE(bar.BitteWartenVisible());

    // A club kept deep in the folders leaves the message panel narrow at the frame's smallest width: the box still
    // shows its words whole.
    bar.resize(1024, bar.height());
    bar.Mandant(QStringLiteral("Turn- und Sportverein Musterstadt von 1890 e.V."));
    bar.Database(QStringLiteral("/home/kassenwart/Dokumente/Vereinsverwaltung/Daten/Turn- und Sportverein "
                                "Musterstadt/Sicherungen/2026/tavoro2005.mdb"));
    // The long texts widen their panels at the cost of the message panel, and the layout takes
    // this over when pending events are handled. The box must be shown after that, as it is placed
    // by the panel's current width.
    QCoreApplication::processEvents();
    bar.ShowBitteWarten();
    const QLabel *words = box->findChild<QLabel *>(QStringLiteral("Label1"));
    // Makes sure the narrow situation really exists. If the panel had room for the words, the
    // checks below would pass without testing the box's minimum size.
    ASSERT_LT(message->width(), words->minimumSizeHint().width());
    EXPECT_GE(words->width(), words->minimumSizeHint().width());
    EXPECT_GE(words->height(), words->minimumSizeHint().height());
    EXPECT_TRUE(QRect(QPoint(0, 0), box->size()).contains(words->geometry()));
    EXPECT_TRUE(bar.rect().contains(box->geometry()));
    bar.HideBitteWarten();

    // Through the program's wait routines, as the frame installs them; a reported failure hides the box.
    const platform::WaitIndicator previous =
        platform::setWaitIndicator([&bar](bool visible) { visible ? bar.ShowBitteWarten() : bar.HideBitteWarten(); });
    platform::ShowBitteWarten();
    EXPECT_TRUE(bar.BitteWartenVisible());
    // The report goes to the sink, not to the bar. The box disappears because the sink's error
    // handling switches the installed wait indicator off, so a failed routine does not leave the
    // box standing.
    sink.ErrorHandling(5, QStringLiteral("Fehler"), QStringLiteral("Test"), QStringLiteral("Routine"));
    EXPECT_FALSE(bar.BitteWartenVisible());
    // The indicator installed above holds a reference to the local bar, so it has to be replaced
    // before the bar goes out of scope.
    platform::setWaitIndicator(previous);
}

// The work that shows the box keeps the event loop waiting until it is done: the box is on the screen as soon as it
// is shown, painted without the loop, and gone from the screen only once the loop runs again.
TEST_F(FrameBars, TheWaitBoxIsOnTheScreenAtOnceWhileTheEventLoopWaits)
{
    basisStatusbar bar;
    bar.resize(900, bar.height());
    bar.show();
    // Until the window is exposed nothing painted reaches the screen. Exposing it and handling the
    // pending events first also keeps the window's initial painting out of the count taken below.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar, testtime::bound(5000)));
    QApplication::processEvents();
    auto *box = bar.findChild<QWidget *>(QStringLiteral("picBitteWarten"));
    const QColor boxColour(0xff, 0xf3, 0xb0);
    // The box's colour must not be there beforehand, or finding it later would prove nothing.
    ASSERT_NE(screenpixels::colourIn(*box), boxColour);

    const screenpixels::PaintWatch painted(*box);
    bar.ShowBitteWarten();
    // No events are handled between showing the box and this check, so the one paint must have
    // happened inside ShowBitteWarten itself. A repaint merely scheduled for the event loop would
    // give 0 here.
    EXPECT_EQ(painted.paints(), 1);
    EXPECT_EQ(screenpixels::colourIn(*box), boxColour);
    bar.HideBitteWarten();
    QApplication::processEvents();
    EXPECT_NE(screenpixels::colourIn(*box), boxColour);
}

TEST_F(FrameBars, ProgressBlockMovesToAndFroAndAnswersAClick)
{
    basisStatusbar bar;
    bar.resize(900, bar.height());
    bar.show();
    bar.ShowBitteWarten();
    bar.ShowProgressbar();
    EXPECT_TRUE(bar.ProgressbarVisible());
    auto *timer = bar.findChild<QTimer *>(QStringLiteral("timProgressbar"));
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 25);
    // A tick of the running timer could otherwise move the block between two of the test's own
    // steps. From here each call of timProgressbar_Timer is exactly one step.
    timer->stop(); // the test takes the steps itself

    QWidget *strip = bar.findChild<QWidget *>(QStringLiteral("picProgressbar"));
    QLabel *block = bar.ProgressBlock();
    ASSERT_GT(strip->width(), 0);
    // A quarter of the strip by whole-number division: a strip of 200 pixels would give a block of
    // 50 that starts at -50, just out of sight.
    EXPECT_EQ(block->width(), strip->width() / 4);
    EXPECT_EQ(block->x(), -block->width()) << "starts just left of the strip";

    // Right until the left edge has passed the strip's width, then left until the right edge is left of the strip.
    int steps = 0;
    // For a strip of 200, a block of 50 and steps of 7, the loop ends after 36 steps at x = 202,
    // the first position beyond 200. The limit on the steps makes a block that never arrives fail
    // the test instead of hanging it.
    while (block->x() <= strip->width() && steps < 1000) {
        bar.timProgressbar_Timer();
        ++steps;
    }
    const int turnedAt = block->x();
    bar.timProgressbar_Timer();
    // The turn takes effect on the step after the edge was passed, and that step already moves the
    // full 7 pixels back.
    EXPECT_EQ(block->x(), turnedAt - 7);
    while (block->x() + block->width() >= strip->x() && steps < 2000) {
        bar.timProgressbar_Timer();
        // The counter runs on from the first loop, which is why the limit here is 2000: it leaves
        // the way back at least as many steps as the way out had.
        ++steps;
    }
    const int backAt = block->x();
    bar.timProgressbar_Timer();
    EXPECT_EQ(block->x(), backAt + 7);

    QTest::mouseClick(block, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Getroffen! :-)"));
    EXPECT_EQ(messages[0].style, int(platform::vbInformation));
    EXPECT_EQ(messages[0].title, QString());

    // One call takes back both displays opened at the start: the progress block goes back to its
    // starting place, its timer stops and the wait box is hidden.
    bar.ShowStatusbar();
    EXPECT_FALSE(bar.ProgressbarVisible());
    EXPECT_FALSE(bar.BitteWartenVisible());
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(block->x(), -block->width());
}

// ---- Program button bar ----

class ProgramButtonBar : public FrameBars
{
protected:
    // One row of the registry in short form. The icon is the picture number as text, as the
    // registry stores it, so the empty and the unknown number can be written too.
    struct Program
    {
        const char *name;
        const char *gruppe;
        const char *titel;
        const char *icon;
        bool visible;
    };

    // Builds a registry in the order of the rows, so the first row becomes Item(1). The PROGID is
    // made from the lower-cased name, CONDASI giving "Tavoro.condasi", and each id is noted in
    // progIds so that its registration can be taken back. The tooltip is the group's name plus "
    // (Tipp)".
    std::shared_ptr<clsPROGRAMME> registry(std::initializer_list<Program> programs)
    {
        auto list = std::make_shared<clsPROGRAMME>();
        for (const Program &p : programs) {
            const auto item = list->Add(pattern::StatusNew, 0, QString::fromUtf8(p.name));
            item->setNAME(QString::fromUtf8(p.name));
            item->setGRUPPE(QString::fromUtf8(p.gruppe));
            item->setTITEL(QString::fromUtf8(p.titel));
            item->setPROGID(QStringLiteral("Tavoro.") + QString::fromUtf8(p.name).toLower());
            // The bar offers only programs whose screens are part of the program.
            shell::registerContent(item->PROGID(), [] { return new EmptyContent; });
            progIds << item->PROGID();
            item->setTOOLTIP(QString::fromUtf8(p.gruppe) + QStringLiteral(" (Tipp)"));
            item->setICONLARGE(QString::fromUtf8(p.icon));
            item->setKZVISIBLE(p.visible);
            item->setKEY(1);
            item->setKZMULTIRUN(false);
            item->setKZSEARCHABLE(false);
        }
        return list;
    }

    void TearDown() override
    {
        for (const QString &id : progIds)
            shell::registerContent(id, nullptr);
    }

    QStringList progIds;

    QStringList groups(const basisButtonBar &bar) const
    {
        QStringList keys;
        for (int g = 1; g <= bar.ButtonBar()->GroupCount(); ++g)
            keys << bar.ButtonBar()->GroupKey(g);
        return keys;
    }
};

// Invisible programs create no group. With none left the bar keeps a single group with the key
// DUMMY, without caption or items, and the registry items get no image.
TEST_F(ProgramButtonBar, AllProgramsInvisibleLeaveTheEmptyPlaceholder)
{
    basisButtonBar bar;
    EXPECT_EQ(bar.width(), 150);
    const auto programs = registry(
        {{"CONADR", "Adressen", "Adressen", "2", false}, {"CONFIBU", "Finanzen", "Finanzbuchhaltung", "7", false}});
    bar.setParentObj(programs);
    EXPECT_EQ(bar.ParentObj(), programs);
    EXPECT_EQ(groups(bar), QStringList({"DUMMY"}));
    EXPECT_EQ(bar.ButtonBar()->GroupCaption(1), QString());
    EXPECT_EQ(bar.ButtonBar()->ItemCount(1), 0);
    EXPECT_FALSE(programs->Item(1)->Image().isValid());
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(ProgramButtonBar, ProgramsOfOneGroupShareItAndAClickNamesTheRegistryItem)
{
    basisButtonBar bar;
    bar.resize(150, 600);
    const auto programs = registry({{"CONTODAY", "Adressen", "Übersicht", "1", false},
                                    {"CONADR", "Adressen", "Adressen", "2", false},
                                    {"CONSYSTEMSTRG", "Verwaltung", "Systemsteuerung", "16", true},
                                    {"CONDASI", "Verwaltung", "Datensicherung", "17", true}});
    bar.setParentObj(programs);
    platform::GroupButtonBar *buttons = bar.ButtonBar();
    ASSERT_EQ(groups(bar), QStringList({"Verwaltung"}));
    EXPECT_EQ(buttons->GroupCaption(1), QStringLiteral("Verwaltung"));
    EXPECT_EQ(buttons->GroupToolTip(1), platform::plainToolTip(QStringLiteral("Verwaltung (Tipp)")));
    ASSERT_EQ(buttons->ItemCount(1), 2);
    // The tag is the program's place in the whole registry, not among the visible ones: the two
    // hidden programs come first, so the first button carries 3. This number leads from a button
    // back to its registry item.
    EXPECT_EQ(buttons->ItemTag(1, 1), QStringLiteral("3"));
    EXPECT_EQ(buttons->ItemTag(1, 2), QStringLiteral("4"));
    EXPECT_EQ(buttons->ItemKey(1, 2), QStringLiteral("Tavoro.condasi"));
    EXPECT_EQ(buttons->ItemCaption(1, 2), QStringLiteral("Datensicherung"));
    EXPECT_EQ(buttons->ItemPicture(1, 2), 17);
    // The programs shown carry their picture; the hidden ones none.
    EXPECT_EQ(programs->Item(4)->Image().value<QIcon>().cacheKey(), bar.Images(17).cacheKey());
    EXPECT_FALSE(programs->Item(1)->Image().isValid());

    QSignalSpy clicks(&bar, &basisButtonBar::ButtonClick);
    bar.show();
    QListWidget *list = buttons->GroupList(1);
    // The list widget counts its rows from 0, so item(1) is the second button, tag 4. The click
    // must therefore deliver the registry's Item(4), the same shared object and not a copy.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).value<std::shared_ptr<clsPROGRAMMEItem>>(), programs->Item(4));
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(ProgramButtonBar, GroupsFollowTheRegistryAndTheBarIsRebuiltEachTime)
{
    basisButtonBar bar;
    const auto programs = registry({{"CONTODAY", "Adressen", "Übersicht", "1", true},
                                    {"CONADR", "Adressen", "Adressen", "2", true},
                                    {"CONFIBU", "Finanzen", "Finanzbuchhaltung", "7", true},
                                    {"CONFIBUSTAPEL", "Finanzen", "Stapelbuchen", "9", false},
                                    {"CONTEXT", "Text", "Textverarbeitung", "", true},
                                    {"CONDASI", "Verwaltung", "Datensicherung", "99", true}});
    bar.setParentObj(programs);
    EXPECT_EQ(groups(bar), QStringList({"Adressen", "Finanzen", "Text", "Verwaltung"}));
    // CONFIBUSTAPEL is invisible, so Finanzen has one button although the registry holds two
    // programs for it. The hidden row still counts for the tags: Textverarbeitung is the fifth row
    // and keeps tag 5.
    EXPECT_EQ(bar.ButtonBar()->ItemCount(1), 2);
    EXPECT_EQ(bar.ButtonBar()->ItemCount(2), 1);
    EXPECT_EQ(bar.ButtonBar()->ItemTag(3, 1), QStringLiteral("5"));
    // A missing or unknown picture number leaves the program without a picture.
    EXPECT_FALSE(programs->Item(5)->Image().isValid());
    // The number 99 lies beyond the pictures and the fifth program has none, yet the error count
    // at the end must be 0. A bad number in the registry is passed over quietly here, while asking
    // Images for one is reported.
    EXPECT_FALSE(programs->Item(6)->Image().isValid());
    EXPECT_TRUE(programs->Item(3)->Image().isValid());

    // Built again from a smaller registry: nothing of the first build stays.
    bar.setParentObj(registry({{"CONADR", "Adressen", "Adressen", "2", true}}));
    EXPECT_EQ(groups(bar), QStringList({"Adressen"}));
    EXPECT_EQ(bar.ButtonBar()->ItemCount(1), 1);

    // Without a registry the bar keeps one group.
    bar.setParentObj(nullptr);
    EXPECT_EQ(bar.ButtonBar()->GroupCount(), 1);
    EXPECT_EQ(bar.ParentObj(), nullptr);
    EXPECT_EQ(errors.Count(), 0);
}

// Groups are matched by name over the whole registry, not just with the row before. The third
// program joins the first group as its second button, keeps tag 3 and opens no second Adressen
// group.
TEST_F(ProgramButtonBar, AGroupThatCameEarlierTakesTheLaterProgramsToo)
{
    basisButtonBar bar;
    const auto programs = registry({{"CONADR", "Adressen", "Adressen", "2", true},
                                    {"CONFIBU", "Finanzen", "Finanzbuchhaltung", "7", true},
                                    {"CONKASSE", "Adressen", "Kassenbuch", "6", true}});
    bar.setParentObj(programs);
    EXPECT_EQ(groups(bar), QStringList({"Adressen", "Finanzen"}));
    EXPECT_EQ(bar.ButtonBar()->ItemCount(1), 2);
    EXPECT_EQ(bar.ButtonBar()->ItemTag(1, 2), QStringLiteral("3"));
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(ProgramButtonBar, PicturesByNumber)
{
    basisButtonBar bar;
    EXPECT_EQ(shell::ProgramPictures().size(), 18);
    // Every number names a picture of the icon theme the program installs.
    for (int number = 1; number <= 18; ++number)
        EXPECT_FALSE(bar.Images(number).name().isEmpty()) << number;
    // Checked before the invalid numbers are asked for, so the two reports below can come from 0
    // and 19 alone, the neighbours of the valid range 1 to 18. Both return a null icon.
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_TRUE(bar.Images(0).isNull());
    EXPECT_TRUE(bar.Images(19).isNull());
    EXPECT_EQ(reportedRoutines(), QStringList({"basisButtonBar.Images (Get)", "basisButtonBar.Images (Get)"}));
}

} // namespace
