// What the program registers of the administration screens at its start: the control panel as a content the
// frame opens by name, and the debug console as the trace window of the run.

#include "admin/AdminScreens.h"
#include "admin/clsDebug.h"
#include "shell/clsApp.h"
#include "shell/ContentRegistry.h"
#include "shell/DebugConsole.h"
#include "shell/Startup.h"
#include "shell/Trace.h"

#include <gtest/gtest.h>

namespace {

const QString panelId = QStringLiteral("Tavoro.conSYSTEMSTRG");

class AdminScreens : public ::testing::Test
{
protected:
    shell::DebugConsoleFactory previousConsole = shell::setDebugConsoleFactory(nullptr);
    shell::ContentFactory previousPanel = shell::registerContent(panelId, nullptr);

    void SetUp() override { kalvera::releaseAppTavoro(); }

    void TearDown() override
    {
        kalvera::releaseAppTavoro();
        shell::setDebugConsoleFactory(std::move(previousConsole));
        shell::registerContent(panelId, std::move(previousPanel));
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
    shell::Trace(QStringLiteral("über die Shell"));
    EXPECT_TRUE(console->Text().contains(QStringLiteral(":> über die Shell"))) << console->Text().toStdString();
    // The library roots reach the line by name.
    QObject *asRoot = kalvera::AppTavoro()->DebugWindow();
    EXPECT_TRUE(QMetaObject::invokeMethod(asRoot, "Add", Q_ARG(QString, QStringLiteral("beim Namen"))));
    EXPECT_TRUE(console->Text().contains(QStringLiteral(":> beim Namen")));
}

} // namespace
