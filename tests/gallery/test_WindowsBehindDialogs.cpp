// A program window is never closed or deleted while a dialog or message box it opened runs: the code that opened the
// question waits on the window's stack, and a window deleted meanwhile is returned into after it has gone. Every
// dialog and message box the program windows of the sample club open (through their own buttons, the frame's tool
// bar and the frame's menu commands passed to them) is held open while the keys and commands that close program
// windows are pressed: Ctrl+F4 and Ctrl+W typed in the dialog as the system hands them over and at the frame behind
// it, the window's own menu "Schließen", the frame's "Beenden" and its close, and the program's own close of the
// window (a switch of client or year, a restore). None of them closes anything: the window is whole when the
// question closes. Under the sanitizers (scripts/test.sh --sanitize) the same walk reports any use of a window
// after it has gone.

#include "SampleAccounting.h"
#include "SampleFrameFixture.h"
#include "UserInput.h"

#include "accounting/entry/conFIBUSBUCHEN.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/RichTextEdit.h"
#include "shell/basisContainer.h"
#include "shell/basisToolbar.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/clsMDIChilds.h"
#include "shell/ContentRegistry.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "shell/FrameMenus.h"
#include "shell/Startup.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsPROGRAMME.h"
#include "tavoro/core/clsPROGRAMMEItem.h"
#include "texts/conTEXT.h"
#include "texts/screens/bapiTEXTVORLAGEN.h"
#include "texts/screens/conTEXTTEMPLATE.h"

#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

namespace {

// One way the user or the program asks for a program window to close.
struct CloseRoad
{
    const char *name;
    std::function<void(fMDI &frame, fMDIChild &window, QWidget *dialog)> press;
};

// The keys with Ctrl as the system hands them over: first to the system's window they were typed in, then to the
// widget with the focus there.
void typeWithCtrl(QWidget &window, std::initializer_list<Qt::Key> keys)
{
    for (const Qt::Key key : keys) {
        if (QWindow *system = window.windowHandle())
            QTest::keyClick(system, key, Qt::ControlModifier);
        QWidget *focus = window.focusWidget() ? window.focusWidget() : &window;
        QTest::keyClick(focus, key, Qt::ControlModifier);
    }
}

const CloseRoad closeRoads[] = {
    // Not into a calendar (the date picker): Qt 6.4's calendar turns a typed key into a search line whose parts it
    // never frees when it goes before the line's timer, which the sanitizers' run would report as Qt's leak.
    {"Ctrl+F4 and Ctrl+W typed in the dialog",
     [](fMDI &, fMDIChild &, QWidget *dialog) {
         if (dialog && !dialog->findChild<QCalendarWidget *>())
             typeWithCtrl(*dialog, {Qt::Key_F4, Qt::Key_W});
     }},
    // Keys for the window behind the question: closing it, and its new record, save and print, do nothing.
    {"Ctrl+F4, Ctrl+W, Ctrl+N, Ctrl+S and Ctrl+P at the frame behind it",
     [](fMDI &frame, fMDIChild &, QWidget *) {
         typeWithCtrl(frame, {Qt::Key_F4, Qt::Key_W, Qt::Key_N, Qt::Key_S, Qt::Key_P});
     }},
    {"the window's own menu \"Schließen\"",
     [](fMDI &, fMDIChild &window, QWidget *) {
         if (QMenu *menu = window.systemMenu())
             for (QAction *entry : menu->actions())
                 if (entry->shortcuts().contains(QKeySequence(QKeySequence::Close)) ||
                     entry->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4)))
                     entry->trigger();
     }},
    {"the frame's \"Beenden\"", [](fMDI &frame, fMDIChild &, QWidget *) { frame.MenuClick("mnuDateiBeenden"); }},
    {"the frame's close", [](fMDI &frame, fMDIChild &, QWidget *) { frame.close(); }},
    {"the program's close of the window (a switch of client or year, a restore)",
     [](fMDI &frame, fMDIChild &window, QWidget *) {
         if (clsMDIChilds *windows = frame.MDIChilds())
             windows->Remove(window.Colindex);
     }},
};

// The program window watched, and what happened to it while its questions were open.
struct QuestionWatch
{
    fMDI *frame = nullptr;
    QPointer<fMDIChild> window;
    QPointer<QWidget> content;
    // The command that opened the question: "Stapelbuchen › cmdNeu".
    QString where;
    int questions = 0;
    QStringList faults;
    QStringList asked;
    // The close road aimed at the window behind being pressed, while it is; whether any road is.
    QString pressing;
    bool pressingAny = false;

    // Presses every close road while the question is open, lets the events run as the question's own loop would,
    // and notes any road after which the window is not whole.
    void pressWhileOpen(QWidget *dialog, const QString &question)
    {
        if (!window || !frame)
            return;
        // A question that a close road aimed at the window behind opened (a save asked for, a new record) is that
        // window doing something behind the open question: it is noted and answered, the roads not pressed again.
        // One the dialog's own answer to a key opened (F4 in a date field opens the date picker) is answered
        // unwalked: the walk goes through the program windows' questions, not through what its keys opened.
        if (pressingAny) {
            if (!pressing.isEmpty())
                faults << QStringLiteral("%1: %2 opened %3").arg(where, pressing, question);
            return;
        }
        ++questions;
        asked << where + QStringLiteral(": ") + question;
        if (dialog) {
            dialog->show();
            QApplication::setActiveWindow(dialog);
        }
        for (const CloseRoad &road : closeRoads) {
            if (!window)
                break;
            // What a key typed in the dialog does there (F4 in a field opens its look-up) is the dialog's own.
            pressing = &road == &closeRoads[0] ? QString() : QLatin1String(road.name);
            pressingAny = true;
            road.press(*frame, *window, dialog);
            pressingAny = false;
            pressing.clear();
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!window || !content || window->isClosing() || !frame->MdiArea()->subWindowList().contains(window))
                faults << QStringLiteral("%1, %2: %3 closed the window").arg(where, question, QLatin1String(road.name));
        }
    }
};

class WindowsBehindDialogs : public SampleFrameFixture
{
protected:
    static void SetUpTestSuite()
    {
        SampleFrameFixture::SetUpTestSuite();
        if (frame)
            sampleAccountingYear(*frame->Datenbank()->ApplicationFIBU());
    }

    void SetUp() override
    {
        SampleFrameFixture::SetUp();
        watch.frame = frame;
        // Every question of the program windows is held open while the close roads are pressed, then answered as a
        // user who changes nothing answers it: "Nein" or "Abbrechen", a dialog cancelled, no file and no text.
        previousMessages = platform::setMessageBoxHandler([this](const QString &text, int style, const QString &) {
            // The windows a test opened close without their changes, so that none stays to ask again.
            if (closingWindows)
                return int(platform::vbNo);
            watch.pressWhileOpen(nullptr, QStringLiteral("\"%1\"").arg(text.left(40)));
            switch (style & 7) {
            case platform::vbYesNo:
                return int(platform::vbNo);
            case platform::vbYesNoCancel:
            case platform::vbOKCancel:
                return int(platform::vbCancel);
            default:
                return int(platform::vbOK);
            }
        });
        previousForms = platform::setFormHandler([this](QDialog &form) {
            watch.pressWhileOpen(&form, form.objectName());
            form.reject();
        });
        previousInputs = platform::setInputBoxHandler([this](const QString &prompt, const QString &, const QString &) {
            watch.pressWhileOpen(nullptr, prompt.left(40));
            return QString();
        });
        previousFiles = platform::setFileDialogHandler(
            [this](platform::FileDialogKind, const QString &title, const QString &, const QString &) {
                watch.pressWhileOpen(nullptr, title);
                return QString();
            });
    }

    void TearDown() override
    {
        watch.window = nullptr;
        closeWindowsDiscarding();
        SampleFrameFixture::TearDown();
        platform::setMessageBoxHandler(previousMessages);
        platform::setFormHandler(previousForms);
        platform::setInputBoxHandler(previousInputs);
        platform::setFileDialogHandler(previousFiles);
    }

    // The program window of that registry entry, opened and active, watched from now on.
    fMDIChild *openWatched(const std::shared_ptr<clsPROGRAMMEItem> &program)
    {
        fMDIChild *window = frame->MDIChilds()->Add(program, QString(), true);
        QApplication::processEvents();
        watchWindow(window);
        return window;
    }

    void watchWindow(fMDIChild *window)
    {
        watch.window = window;
        watch.content = window ? window->Container()->CurObject() : nullptr;
    }

    // Every command of the window in front that may open a question: its content's own buttons, the frame's tool
    // bar buttons and the frame's menu entries that pass a command to it, each as the user reaches it. A button
    // that closes the window by design ("Beenden", "Schließen") is left out.
    std::vector<std::pair<QString, std::function<void()>>> commandsOf(fMDIChild &window)
    {
        std::vector<std::pair<QString, std::function<void()>>> commands;
        QWidget *content = window.Container()->CurObject();
        if (content)
            for (QAbstractButton *button : content->findChildren<QAbstractButton *>()) {
                const QString name = button->objectName();
                if (name.isEmpty() || !button->isVisible() || !button->isEnabled() ||
                    name.contains(QLatin1String("Beenden")) || name.contains(QLatin1String("Schliessen")) ||
                    (!qobject_cast<QPushButton *>(button) && !qobject_cast<QToolButton *>(button)))
                    continue;
                commands.emplace_back(name, [button = QPointer<QAbstractButton>(button)] {
                    if (button && button->isVisible() && button->isEnabled())
                        button->click();
                });
            }
        if (auto *bar = qobject_cast<QToolBar *>(frame->Toolbar()->GetToolbar(QStringLiteral("tbarMain"))))
            for (QAction *button : bar->actions())
                if (button->isEnabled() && !button->objectName().isEmpty() && bar->isVisible())
                    commands.emplace_back(QStringLiteral("Symbolleiste ") + button->objectName(),
                                          [button = QPointer<QAction>(button)] {
                                              if (button && button->isEnabled())
                                                  button->trigger();
                                          });
        for (const shell::MenuEntry &entry : shell::menuEntries()) {
            const QString control = QString::fromLatin1(entry.control);
            QAction *item = entry.command ? frame->MenuItem(control) : nullptr;
            if (!item || !item->isEnabled() || !menuShown(QString::fromLatin1(entry.parent)))
                continue;
            commands.emplace_back(control, [control] { frame->MenuClick(control); });
        }
        return commands;
    }

    // Whether the menu and every menu above it are shown for the window in front.
    static bool menuShown(const QString &name)
    {
        QMenu *menu = frame->Menu(name);
        for (QWidget *level = menu; level; level = level->parentWidget())
            if (auto *above = qobject_cast<QMenu *>(level); above && !above->menuAction()->isVisible())
                return false;
        return menu != nullptr;
    }

    // Runs each command of the watched window and notes a window that went under its question or by the command.
    void walkCommands(const QString &program)
    {
        ASSERT_TRUE(watch.window) << program.toStdString();
        const auto commands = commandsOf(*watch.window);
        for (const auto &[name, run] : commands) {
            if (!watch.window)
                break;
            frame->MdiArea()->setActiveSubWindow(watch.window);
            QApplication::processEvents();
            watch.where = program + QStringLiteral(" › ") + name;
            // A menu a command pops up (a button's list of choices) is left unchosen, as by Escape.
            QTimer popups;
            QObject::connect(&popups, &QTimer::timeout, [] {
                if (QWidget *popup = QApplication::activePopupWidget())
                    popup->close();
            });
            popups.start(50);
            run();
            popups.stop();
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!watch.window)
                watch.faults << watch.where + QStringLiteral(": the window went");
            // A sub-window the command opened (a letter, the booking entry) closes again.
            closeWindowsDiscarding(watch.window);
        }
    }

    // Closes the program windows but the start page and `keep`, their changes not saved.
    void closeWindowsDiscarding(QMdiSubWindow *keep = nullptr)
    {
        closingWindows = true;
        closeProgramWindows(keep);
        closingWindows = false;
        for (QMdiSubWindow *left : frame->MdiArea()->subWindowList())
            EXPECT_TRUE(left == keep || left->windowTitle() == QStringLiteral("Übersicht"))
                << watch.where.toStdString() << ": " << left->windowTitle().toStdString() << " stayed open";
    }

    QuestionWatch watch;

private:
    bool closingWindows = false;
    platform::MessageBoxHandler previousMessages;
    platform::FormHandler previousForms;
    platform::InputBoxHandler previousInputs;
    platform::FileDialogHandler previousFiles;
};

// Textverarbeitung › Briefvorlagen › "Rechnung", changed, Ctrl+S: while "Speichern" asks where the template goes,
// Ctrl+F4 and the other close roads leave the letter's window whole, and its text as typed.
TEST_F(WindowsBehindDialogs, TheLetterWindowOutlivesItsSaveDialog)
{
    const auto programs = frame->Datenbank()->Application()->Programme();
    ASSERT_NE(openWatched(programs->Item(QStringLiteral("CONTEXTTEMPLATE"))), nullptr);
    auto *templates = qobject_cast<textscreens::conTEXTTEMPLATE *>(watch.content.data());
    ASSERT_NE(templates, nullptr);
    QStringList shown;
    ASSERT_TRUE(userinput::clickRowShowing(*templates->grid()->grid(), QStringLiteral("TITEL"),
                                           QStringLiteral("Rechnung"), &shown))
        << shown.join(u',').toStdString();
    watch.window = nullptr;
    templates->ShowProperties();
    QApplication::processEvents();
    fMDIChild *letter = frame->ActiveProgramWindow();
    ASSERT_TRUE(letter && qobject_cast<texts::conTEXT *>(letter->Container()->CurObject()))
        << (letter ? letter->windowTitle().toStdString() : "no window");
    watchWindow(letter);
    auto *body = letter->findChild<richtext::RichTextEdit *>();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(userinput::clickAtCentre(*body));
    QTest::keyClicks(body, QStringLiteral("Neu "));
    watch.where = QStringLiteral("Briefvorlagen › Rechnung › Ctrl+S");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(watch.asked.join(u'\n').contains(QStringLiteral("fTXSpeichernUnter")))
        << watch.asked.join(u'\n').toStdString();
    EXPECT_TRUE(watch.faults.isEmpty()) << watch.faults.join(u'\n').toStdString();
    ASSERT_TRUE(watch.window);
    EXPECT_TRUE(body->toPlainText().contains(QStringLiteral("Neu "))) << body->toPlainText().toStdString();
}

// Every program window of the sample club, the booking entry of a batch among them: each question its commands
// open holds the window.
TEST_F(WindowsBehindDialogs, NoQuestionOfAProgramWindowLetsItClose)
{
    const auto programs = frame->Datenbank()->Application()->Programme();
    QStringList walked;
    for (qint32 i = 1; i <= programs->CountAll(); ++i) {
        const auto program = programs->Item(i);
        // The booking entry opens on a batch only (below).
        if (!shell::hasContent(program->PROGID()) || program->NAME() == QLatin1String("CONFIBUSBUCHEN"))
            continue;
        SCOPED_TRACE(program->NAME().toStdString());
        ASSERT_NE(openWatched(program), nullptr);
        walkCommands(program->TITEL());
        walked << program->TITEL();
        watch.window = nullptr;
        closeWindowsDiscarding();
    }
    const auto year = frame->Datenbank()->ApplicationFIBU()->MyBuchungsjahr();
    ASSERT_NE(year, nullptr);
    const auto batches = year->Stapel(true, 1);
    std::shared_ptr<clsFIBUSTAPELItem> open;
    for (qint32 i = 1; batches && i <= batches->CountAll(); ++i)
        if (!batches->Item(i)->KZGESCHLOSSEN())
            open = batches->Item(i);
    ASSERT_NE(open, nullptr);
    watchWindow(accounting::entry::openBookingEntry(*frame, open));
    walkCommands(QStringLiteral("Buchungen"));
    walked << QStringLiteral("Buchungen");

    std::cout << "Windows walked: " << walked.join(QStringLiteral(", ")).toStdString() << "\n"
              << watch.questions << " questions held open\n";
    EXPECT_GT(watch.questions, 50) << watch.asked.join(u'\n').toStdString();
    EXPECT_TRUE(watch.faults.isEmpty()) << watch.faults.join(u'\n').toStdString();
}

} // namespace
