// The debug mode at start-up: its access code read from the user's settings.

#include "shell/DebugAccess.h"

#include <gtest/gtest.h>
#include <QSettings>
#include <QTemporaryDir>

namespace {

class DebugAccess : public ::testing::Test
{
protected:
    QTemporaryDir settingsFolder;

    void SetUp() override
    {
        ASSERT_TRUE(settingsFolder.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    }

    static void store(const QVariant &code)
    {
        QSettings settings(QStringLiteral("KESTRA VEREIN"), QStringLiteral("KESTRA VEREIN"));
        if (code.isValid())
            settings.setValue(QStringLiteral("OPTIONEN/DEBUGCODE"), code);
        else
            settings.remove(QStringLiteral("OPTIONEN/DEBUGCODE"));
        settings.sync();
    }
};

TEST_F(DebugAccess, TheCodeComesFromTheSettings)
{
    struct Case
    {
        QVariant stored; // invalid: nothing stored
        const char *typed;
        bool opens;
    };
    const Case cases[] = {
        {QVariant(), ".kastenrot-7", true},
        {QVariant(), ".KASTENROT-7", false},
        {QVariant(), "", false},
        {QStringLiteral("blau#9"), "blau#9", true},
        {QStringLiteral("blau#9"), ".kastenrot-7", false},
        {QStringLiteral("blau#9"), "blau#9 ", false},
        {QString(), "", false},
    };
    for (const Case &c : cases) {
        store(c.stored);
        EXPECT_EQ(kalvera::IsDebugAccessCode(QString::fromUtf8(c.typed)), c.opens)
            << c.stored.toString().toStdString() << " / " << c.typed;
    }
    store(QStringLiteral("blau#9"));
    EXPECT_EQ(kalvera::DebugAccessCode(), QStringLiteral("blau#9"));
}

} // namespace
