// The accounting window in the program's frame: opened from the registry, it asks for a first client, and a restart
// closes every program window and opens it anew. The batch and asset windows keep the frame from switching the
// client, and the frame's journal command says when there is no batch to print.

#include "FirstClient.h"
#include "FrameFixture.h"

#include "accounting/AccountingLinks.h"
#include "accounting/assets/conFIBUANLAGEN.h"
#include "accounting/batches/conFIBUSTAPEL.h"
#include "accounting/window/ClientCommands.h"
#include "accounting/window/conFIBU.h"
#include "controls/basisTextbox.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/WaitIndicator.h"
#include "shell/ContentRegistry.h"
#include "shell/fMDIChild.h"
#include "tavoro/core/clsApplication.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMdiArea>

class AccountingWindowRestart : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        accounting::window::registerScreens();
    }

    // The program started on its new club, and the accounting window opened, which asks for the first client:
    // "Hauptverein" is given. Returns the frame; nullptr when the program did not start.
    fMDI *startWithFirstClient()
    {
        club = kalvera::Main(QString());
        fMDI *frame = club ? shell::CurrentFrame() : nullptr;
        if (!frame)
            return nullptr;
        otherForm = firstClientScript(QStringLiteral("Hauptverein"));
        frame->OpenProgram(frame->ParentObj()->Programme()->Item(QStringLiteral("CONFIBU")));
        return frame;
    }

    clsDatenbank *club = nullptr;
};

TEST_F(AccountingWindowRestart, FirstClientThenARestartOpensTheWindowAnew)
{
    fMDI *frame = startWithFirstClient();
    ASSERT_NE(frame, nullptr);
    clsFIBUApplication *root = club->ApplicationFIBU();
    ASSERT_TRUE(root && root->MyMandant());
    EXPECT_EQ(root->MyMandant()->KURZNAME(), QStringLiteral("Hauptverein"));
    // Saving the client restarted the window once the dialog was closed: the start page and the first window went.
    QApplication::processEvents();
    EXPECT_EQ(openPrograms(*frame).join(QLatin1Char(',')), QStringLiteral("CONFIBU"));
    const qint32 before = frame->MDIChilds()->CountAll();
    EXPECT_EQ(before, 3);
    // Two requests before control is back in the event loop restart the window once.
    accounting::window::RestartConFibu();
    accounting::window::RestartConFibu();
    QApplication::processEvents();
    EXPECT_EQ(openPrograms(*frame).join(QLatin1Char(',')), QStringLiteral("CONFIBU"));
    EXPECT_EQ(frame->MDIChilds()->CountAll(), before + 1);
    EXPECT_TRUE(frame->windowTitle().startsWith(QStringLiteral("Kalvera ")));
}

// The first opening in a new club opens the accounting's database and, once the first client is given, writes the
// client with its first year and the standard charts the program ships: the frame's wait sign shows from the click
// until "Mandant" asks, and from its "OK" until the chart chooser asks; no question waits under it, and it is gone
// at the end.
TEST_F(AccountingWindowRestart, TheFirstOpeningShowsTheWaitSignWhileItWorks)
{
    club = kalvera::Main(QString());
    fMDI *frame = club ? shell::CurrentFrame() : nullptr;
    ASSERT_NE(frame, nullptr);
    QStringList seen;
    platform::setWaitIndicator(
        [&seen](bool visible) { seen << (visible ? QStringLiteral("an") : QStringLiteral("aus")); });
    const auto giveClient = firstClientScript(QStringLiteral("Hauptverein"));
    otherForm = [&](QDialog &form) {
        seen << form.objectName();
        giveClient(form);
    };
    frame->OpenProgram(frame->ParentObj()->Programme()->Item(QStringLiteral("CONFIBU")));
    ASSERT_TRUE(club->ApplicationFIBU() && club->ApplicationFIBU()->MyMandant());
    // The window's database, then the client with its year, then the standard charts; the chooser, left open, takes
    // nothing over, and the window opens anew under the sign.
    EXPECT_EQ(seen.join(QLatin1Char(',')).toStdString(),
              "an,an,aus,fFIBUMandant,an,aus,an,aus,fFIBUKontenrahmenAuswahl,aus,an,aus,aus");
}

TEST_F(AccountingWindowRestart, TheBatchAndAssetWindowsKeepTheClientWhileTheyAreActive)
{
    fMDI *frame = startWithFirstClient();
    ASSERT_NE(frame, nullptr);
    clsPROGRAMME &programs = *frame->ParentObj()->Programme();
    QApplication::processEvents();
    ASSERT_TRUE(club->ApplicationFIBU()->MyMandant());
    const auto clientEntriesEnabled = [frame] {
        QStringList enabled;
        for (const char *name : {"mnuFibuDateiNeu", "mnuFibuDateiMandant"}) {
            QAction *entry = frame->MenuItem(QLatin1String(name));
            EXPECT_NE(entry, nullptr) << name;
            enabled << (entry && entry->isEnabled() ? QStringLiteral("an") : QStringLiteral("aus"));
        }
        return enabled.join(QLatin1Char('/'));
    };
    EXPECT_EQ(clientEntriesEnabled(), QStringLiteral("an/an"));
    const struct
    {
        const char *program, *content;
        shell::ContentFactory make;
    } windows[] = {{"CONFIBUSTAPEL", "Tavoro.conFIBUSTAPEL", [] { return new accounting::batches::conFIBUSTAPEL; }},
                   {"CONFIBUANLAGEN", "Tavoro.conFIBUANLAGEN", [] { return new accounting::assets::conFIBUANLAGEN; }}};
    for (const auto &window : windows) {
        SCOPED_TRACE(window.program);
        const auto previous = shell::registerContent(QLatin1String(window.content), window.make);
        const auto entry = programs.Item(QLatin1String(window.program));
        EXPECT_TRUE(entry);
        if (entry) {
            frame->OpenProgram(entry);
            QApplication::processEvents();
            EXPECT_EQ(clientEntriesEnabled(), QStringLiteral("aus/aus"));
        }
        shell::registerContent(QLatin1String(window.content), previous);
    }
}

TEST_F(AccountingWindowRestart, TheJournalWithoutAPostedBatchSaysSo)
{
    fMDI *frame = startWithFirstClient();
    ASSERT_NE(frame, nullptr);
    QApplication::processEvents();
    messages.clear();
    QStringList formsOpened;
    otherForm = [&formsOpened](QDialog &form) { formsOpened << form.objectName(); };
    accounting::Print_Journal(*frame);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Hinweis: Es sind keine Buchungsstapel vorhanden, bitte legen Sie "
                                                   "erst einen Buchungsstapel an.")});
    EXPECT_TRUE(formsOpened.isEmpty()) << formsOpened.join(QLatin1Char(',')).toStdString();
}
