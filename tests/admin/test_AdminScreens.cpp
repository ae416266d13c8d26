// What the program registers of the administration screens at its start: the control panel as a content the
// frame opens by name, and the debug console as the trace window of the run.

#include "admin/AdminScreens.h"
#include "admin/clsDebug.h"
#include "shell/clsApp.h"
#include "shell/ContentRegistry.h"
#include "shell/DebugConsole.h"
#include "shell/Startup.h"
#include "shell/Trace.h"
#include "UsersClubFixture.h"

#include <gtest/gtest.h>

namespace {

const QString panelId = QStringLiteral("Tavoro.conSYSTEMSTRG");

// A club opened under "admin", who may administer the users and so use the console.
class AdminScreens : public UsersClubFixture
{
protected:
    shell::DebugConsoleFactory previousConsole = shell::setDebugConsoleFactory(nullptr);
    shell::ContentFactory previousPanel = shell::registerContent(panelId, nullptr);

    void SetUp() override
    {
        UsersClubFixture::SetUp();
        createUser(QStringLiteral("admin"), {51});
        kalvera::releaseAppTavoro();
    }

    void TearDown() override
    {
        kalvera::releaseAppTavoro();
        shell::setDebugConsoleFactory(std::move(previousConsole));
        shell::registerContent(panelId, std::move(previousPanel));
        UsersClubFixture::TearDown();
    }
};

TEST_F(AdminScreens, TheControlPanelBecomesAProgramTheFrameOpensByName)
{
    EXPECT_FALSE(shell::hasContent(panelId)) << "the frame knows no administration screen of its own";
    admin::registerScreens();
    EXPECT_TRUE(shell::hasContent(QStringLiteral("TAVORO.CONSYSTEMSTRG")));
}

TEST_F(AdminScreens, TheRunsTraceGoesToTheDebugConsole)
{
    admin::registerScreens();
    kalvera::AppTavoro()->setIsDebug(true);
    auto *console = qobject_cast<clsDebug *>(kalvera::AppTavoro()->DebugWindow());
    ASSERT_NE(console, nullptr);
    console->Show();
    shell::Trace(QStringLiteral("über die Shell"));
    EXPECT_TRUE(console->Text().contains(QStringLiteral(":> über die Shell"))) << console->Text().toStdString();
    // The library roots reach the line by name.
    QObject *asRoot = kalvera::AppTavoro()->DebugWindow();
    EXPECT_TRUE(QMetaObject::invokeMethod(asRoot, "Add", Q_ARG(QString, QStringLiteral("beim Namen"))));
    EXPECT_TRUE(console->Text().contains(QStringLiteral(":> beim Namen")));
}

} // namespace
