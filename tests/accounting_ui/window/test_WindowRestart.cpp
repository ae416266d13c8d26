// The accounting window in the program's frame: opened from the registry, it asks for a first client, and a restart
// closes every program window and opens it anew.

#include "../../shell/FrameFixture.h"

#include "accounting/window/ClientCommands.h"
#include "accounting/window/conFIBU.h"
#include "controls/basisTextbox.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "shell/fMDIChild.h"
#include "tavoro/core/clsApplication.h"

#include <QAbstractButton>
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
};

TEST_F(AccountingWindowRestart, FirstClientThenARestartOpensTheWindowAnew)
{
    clsDatenbank *club = kalvera::Main(QString());
    ASSERT_NE(club, nullptr);
    fMDI *frame = shell::CurrentFrame();
    ASSERT_NE(frame, nullptr);
    otherForm = [](QDialog &form) {
        if (form.objectName() != QLatin1String("fFIBUMandant"))
            return;
        form.findChild<basisTextbox *>(QStringLiteral("txtMandant"))->setText(QStringLiteral("Hauptverein"));
        form.findChild<QAbstractButton *>(QStringLiteral("cmdOK"))->click();
    };
    const auto program = frame->ParentObj()->Programme()->Item(QStringLiteral("CONFIBU"));
    ASSERT_TRUE(program);
    frame->OpenProgram(program);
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
