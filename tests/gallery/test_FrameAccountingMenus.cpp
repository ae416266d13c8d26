// The frame's toolbar and accounting menus of the sample club. As the treasurer switches between the program windows
// with the program buttons, each window sets them when it becomes active, so that nothing stays enabled that the
// window does nothing for: the address list offers its record buttons; the batch list and the asset register only
// "Aktualisieren", and none of the commands that make a client or a fiscal year; the accounting window makes both.
// A batch printout of the menu says when the year has no batch to print instead of offering an empty choice. Each
// test opens the sample club in a frame of its own, which a test program does once: each is a suite of its own.

#include "SampleAccounting.h"
#include "ScreenGallery.h"

#include "accounting/batches/bapiFIBUSTAPEL.h"
#include "accounting/batches/conFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "platform/DataGrid.h"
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

// The sample club open in its frame for the test, and what the frame asks meanwhile: each message's text and each
// form's name (every question answered "Ja", every form cancelled), recorded once the club is open (its first
// start answers its own questions). The frame goes and the program's own answers come back however the test ends.
struct SampleFrame
{
    SampleFrame() : frame(gallery::openSampleFrame(place))
    {
        if (frame)
            year = sampleAccountingYear(*frame->Datenbank()->ApplicationFIBU());
        previousMessage = platform::setMessageBoxHandler([this](const QString &text, int, const QString &) {
            shown << text;
            return int(platform::vbYes);
        });
        previousForm = platform::setFormHandler([this](QDialog &form) {
            shown << form.objectName();
            form.reject();
        });
    }
    ~SampleFrame()
    {
        delete frame;
        QApplication::processEvents();
        platform::setMessageBoxHandler(previousMessage);
        platform::setFormHandler(previousForm);
        kalvera::releaseAppTavoro();
    }
    SampleFrame(const SampleFrame &) = delete;
    SampleFrame &operator=(const SampleFrame &) = delete;

    // Opens the registry's program, or brings its open window to the front, as its program button does.
    void open(const char *program)
    {
        frame->OpenProgram(frame->Datenbank()->Application()->Programme()->Item(QLatin1String(program)));
        QApplication::processEvents();
    }

    QTemporaryDir place;
    fMDI *frame;
    // The sample club's accounting year, made when the frame opened.
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year;
    QStringList shown;
    platform::MessageBoxHandler previousMessage;
    platform::FormHandler previousForm;
};

TEST(FrameAccountingBars, EveryWindowSetsTheToolbarAndTheClientCommandsWhenItBecomesActive)
{
    SampleFrame sample;
    ASSERT_TRUE(sample.frame && sample.year);
    fMDI *frame = sample.frame;
    QStringList &shown = sample.shown;

    const QString accountingWindow = QStringLiteral("NEW -DELETE -PROPERTIES -PRINT RELOAD mnuFibuDateiNeu "
                                                    "mnuFibuDateiMandant mnuFIBUStammdatenMandantAnlegen "
                                                    "mnuFIBUStammdatenBJAnlegen");
    const QString accountingList = QStringLiteral("-NEW -DELETE -PROPERTIES -PRINT RELOAD -mnuFibuDateiNeu "
                                                  "-mnuFibuDateiMandant -mnuFIBUStammdatenMandantAnlegen "
                                                  "-mnuFIBUStammdatenBJAnlegen");
    // The batch list's "Neu" makes a batch (Ctrl+N too); the menu's new client and new year stay disabled.
    const QString batchList = QStringLiteral("NEW -DELETE -PROPERTIES -PRINT RELOAD -mnuFibuDateiNeu "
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
                 {"CONFIBU", accountingWindow},     {"CONFIBUSTAPEL", batchList},       {"CONFIBU", accountingWindow},
                 {"CONFIBUANLAGEN", accountingList}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.program);
        sample.open(step.program);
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
    sample.open("CONFIBU");
    frame->MenuClick(QStringLiteral("mnuFIBUStammdatenMandantAnlegen"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("fFIBUMandant")});
}

TEST(FrameBatchPrintouts, ABatchPrintoutWithoutSuchABatchSaysSo)
{
    SampleFrame sample;
    ASSERT_TRUE(sample.frame && sample.year);
    fMDI *frame = sample.frame;
    QStringList &shown = sample.shown;
    // The sample year's one batch posted in the batch list: every batch of the year is posted.
    sample.open("CONFIBUSTAPEL");
    auto *batches =
        qobject_cast<accounting::batches::conFIBUSTAPEL *>(frame->ActiveProgramWindow()->Container()->CurObject());
    ASSERT_NE(batches, nullptr);
    ASSERT_EQ(batches->list()->grid()->RowCount(), 1);
    batches->list()->grid()->setRow(1);
    batches->list()->XX_Verbuchen(true);
    QApplication::processEvents();
    EXPECT_EQ(sample.year->Stapel(true, 3)->CountAll(), 0) << shown.join(u'|').toStdString();

    sample.open("CONFIBU");
    const struct
    {
        const char *menu;
        QString shown;
    } menus[] = {{"mnuFibuBuchungenErfassungsprotokoll",
                  QStringLiteral("Es ist kein offener Buchungsstapel vorhanden. Das Erfassungsprotokoll wird für "
                                 "einen noch nicht verbuchten Stapel gedruckt.")},
                 {"mnuFibuBuchungenPrimaNota", QStringLiteral("fFIBUStapelAuswahl")},
                 {"mnuFibuBuchungenSummenliste", QStringLiteral("fFIBUStapelAuswahl")},
                 {"mnuFibuBuchungenUstWerteblatt", QStringLiteral("fFIBUStapelAuswahl")}};
    for (const auto &menu : menus) {
        SCOPED_TRACE(menu.menu);
        shown.clear();
        EXPECT_TRUE(frame->MenuItem(QLatin1String(menu.menu))->isEnabled());
        frame->MenuClick(QLatin1String(menu.menu));
        EXPECT_EQ(shown.join(u'|').toStdString(), menu.shown.toStdString());
    }
}

} // namespace
