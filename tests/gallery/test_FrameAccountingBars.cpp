// The frame's toolbar and accounting menus as the treasurer switches between the program windows of the sample club
// with the program buttons: each window sets them when it becomes active, so that nothing stays enabled that the
// window does nothing for. The address list offers its record buttons; the batch list and the asset register only
// "Aktualisieren", and none of the commands that make a client or a fiscal year; the accounting window makes both.

#include "SampleAccounting.h"
#include "ScreenGallery.h"

#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "shell/basisContainer.h"
#include "shell/basisToolbar.h"
#include "shell/clsDatenbank.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "shell/Startup.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsPROGRAMME.h"
#include "tavoro/core/clsPROGRAMMEItem.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QToolBar>

namespace {

// What the bar and the menus offer: each toolbar button and menu entry as "name" when enabled, "-name" when not.
QString offered(fMDI &frame)
{
    QStringList states;
    auto *bar = qobject_cast<QToolBar *>(frame.Toolbar()->GetToolbar(QStringLiteral("tbarMain")));
    for (const char *button : {"NEW", "DELETE", "PROPERTIES", "PRINT", "RELOAD"}) {
        QAction *action = nullptr;
        for (QAction *candidate : bar ? bar->actions() : QList<QAction *>())
            if (candidate->objectName() == QLatin1String(button))
                action = candidate;
        states << (action && action->isEnabled() ? QString() : QStringLiteral("-")) + QLatin1String(button);
    }
    for (const char *entry :
         {"mnuFibuDateiNeu", "mnuFibuDateiMandant", "mnuFIBUStammdatenMandantAnlegen", "mnuFIBUStammdatenBJAnlegen"}) {
        QAction *item = frame.MenuItem(QLatin1String(entry));
        states << (item && item->isEnabled() ? QString() : QStringLiteral("-")) + QLatin1String(entry);
    }
    return states.join(QLatin1Char(' '));
}

TEST(FrameAccountingBars, EveryWindowSetsTheToolbarAndTheClientCommandsWhenItBecomesActive)
{
    QTemporaryDir place;
    fMDI *frame = gallery::openSampleFrame(place);
    ASSERT_NE(frame, nullptr);
    // The questions are answered once the club is open, which answers those of its first start itself.
    QStringList shown;
    const auto previousMessage = platform::setMessageBoxHandler([&shown](const QString &text, int, const QString &) {
        shown << text;
        return int(platform::vbOK);
    });
    const auto previousForm = platform::setFormHandler([&shown](QDialog &form) {
        shown << form.objectName();
        form.reject();
    });
    ASSERT_NE(sampleAccountingYear(*frame->Datenbank()->ApplicationFIBU()), nullptr);
    const auto programs = frame->Datenbank()->Application()->Programme();

    const QString accountingWindow = QStringLiteral("NEW -DELETE -PROPERTIES -PRINT RELOAD mnuFibuDateiNeu "
                                                    "mnuFibuDateiMandant mnuFIBUStammdatenMandantAnlegen "
                                                    "mnuFIBUStammdatenBJAnlegen");
    const QString accountingList = QStringLiteral("-NEW -DELETE -PROPERTIES -PRINT RELOAD -mnuFibuDateiNeu "
                                                  "-mnuFibuDateiMandant -mnuFIBUStammdatenMandantAnlegen "
                                                  "-mnuFIBUStammdatenBJAnlegen");
    const QString addressList = QStringLiteral("NEW DELETE PROPERTIES PRINT RELOAD");
    // In the order the program buttons are pressed; the address list and the accounting window come back to the
    // front once they are open.
    const struct
    {
        const char *program;
        const QString &expected;
    } steps[] = {{"CONADR", addressList},           {"CONFIBUANLAGEN", accountingList}, {"CONADR", addressList},
                 {"CONFIBU", accountingWindow},     {"CONFIBUSTAPEL", accountingList},  {"CONFIBU", accountingWindow},
                 {"CONFIBUANLAGEN", accountingList}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.program);
        frame->OpenProgram(programs->Item(QLatin1String(step.program)));
        QApplication::processEvents();
        ASSERT_NE(frame->ActiveProgramWindow(), nullptr);
        ASSERT_EQ(frame->ActiveProgramWindow()
                      ->Container()
                      ->CurName()
                      .section(QStringLiteral("::"), -1)
                      .toUpper()
                      .toStdString(),
                  step.program);
        QString states = offered(*frame);
        // The address list's menu set hides the accounting's menus: only its toolbar counts.
        if (&step.expected == &addressList)
            states = states.section(QLatin1Char(' '), 0, 4);
        EXPECT_EQ(states.toStdString(), step.expected.toStdString());
    }
    // "Mandanten anlegen..." does nothing in the asset register, and opens the client dialog in the accounting
    // window.
    shown.clear();
    frame->MenuClick(QStringLiteral("mnuFIBUStammdatenMandantAnlegen"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    frame->OpenProgram(programs->Item(QStringLiteral("CONFIBU")));
    QApplication::processEvents();
    frame->MenuClick(QStringLiteral("mnuFIBUStammdatenMandantAnlegen"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("fFIBUMandant")});

    delete frame;
    QApplication::processEvents();
    platform::setMessageBoxHandler(previousMessage);
    platform::setFormHandler(previousForm);
    kalvera::releaseAppTavoro();
}

} // namespace
