// Registered entries: keyed entries installed and taken out by their key, and scopes that take back whatever was
// installed while they lasted, but leave alone what objects install for themselves.
#include "platform/HookRegistry.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <QString>

namespace {

using Opener = std::function<QString()>;

struct ScreenHooks
{
    Opener fallback;
    std::map<QString, Opener> screens = {{QStringLiteral("START"), [] { return QStringLiteral("Startseite"); }}};
};
using ScreenRegistry = platform::HookRegistry<ScreenHooks>;

struct PointedHooks
{
    int *owner = nullptr;
};
using PointedRegistry = platform::HookRegistry<PointedHooks, platform::TakenBack::ByObject>;

// Made only inside the scope of the test that first uses it.
struct LateHooks
{
    std::map<int, Opener> pages = {{1, [] { return QStringLiteral("erste"); }}};
};
using LateRegistry = platform::HookRegistry<LateHooks>;

QString opened(const QString &key)
{
    const Opener opener = ScreenRegistry::installed(&ScreenHooks::screens, key);
    return opener ? opener() : QStringLiteral("-");
}

Opener saying(const char *text)
{
    return [text] { return QString::fromUtf8(text); };
}

TEST(HookRegistry, KeyedEntriesAreInstalledReplacedAndTakenOutByTheirKey)
{
    EXPECT_EQ(opened(QStringLiteral("START")), QStringLiteral("Startseite"));
    EXPECT_EQ(opened(QStringLiteral("ADR")), QStringLiteral("-"));

    EXPECT_FALSE(ScreenRegistry::install(&ScreenHooks::screens, QStringLiteral("ADR"), saying("Adressen")));
    EXPECT_EQ(opened(QStringLiteral("ADR")), QStringLiteral("Adressen"));
    const Opener before = ScreenRegistry::install(&ScreenHooks::screens, QStringLiteral("ADR"), saying("Liste"));
    ASSERT_TRUE(before);
    EXPECT_EQ(before(), QStringLiteral("Adressen"));
    EXPECT_EQ(opened(QStringLiteral("ADR")), QStringLiteral("Liste"));
    // An empty entry takes the key out.
    EXPECT_TRUE(ScreenRegistry::install(&ScreenHooks::screens, QStringLiteral("ADR"), Opener()));
    EXPECT_EQ(opened(QStringLiteral("ADR")), QStringLiteral("-"));
    EXPECT_EQ(opened(QStringLiteral("START")), QStringLiteral("Startseite"));
}

TEST(HookRegistry, AScopeTakesBackWhatWasInstalledWhileItLasted)
{
    ScreenRegistry::install(&ScreenHooks::screens, QStringLiteral("OUTER"), saying("vorher"));
    {
        const platform::HookScope outer;
        ScreenRegistry::install(&ScreenHooks::fallback, saying("Ersatz"));
        ScreenRegistry::install(&ScreenHooks::screens, QStringLiteral("OUTER"), saying("ersetzt"));
        ScreenRegistry::install(&ScreenHooks::screens, QStringLiteral("START"), Opener());
        ScreenRegistry::install(&ScreenHooks::screens, QStringLiteral("NEW"), saying("neu"));
        {
            const platform::HookScope inner;
            ScreenRegistry::install(&ScreenHooks::screens, QStringLiteral("NEW"), saying("innen"));
            ScreenRegistry::install(&ScreenHooks::screens, QStringLiteral("INNER"), saying("innen"));
            EXPECT_EQ(opened(QStringLiteral("NEW")), QStringLiteral("innen"));
        }
        // The inner scope's entries are gone, the outer one's stay till it ends.
        EXPECT_EQ(opened(QStringLiteral("INNER")), QStringLiteral("-"));
        EXPECT_EQ(opened(QStringLiteral("NEW")), QStringLiteral("neu"));
        EXPECT_EQ(opened(QStringLiteral("OUTER")), QStringLiteral("ersetzt"));
        EXPECT_EQ(opened(QStringLiteral("START")), QStringLiteral("-"));

        // A registry first used inside the scope goes back to what it held when it was made.
        LateRegistry::install(&LateHooks::pages, 1, Opener());
        LateRegistry::install(&LateHooks::pages, 2, saying("zweite"));
    }
    EXPECT_FALSE(ScreenRegistry::installed(&ScreenHooks::fallback));
    EXPECT_EQ(opened(QStringLiteral("OUTER")), QStringLiteral("vorher"));
    EXPECT_EQ(opened(QStringLiteral("START")), QStringLiteral("Startseite"));
    EXPECT_EQ(opened(QStringLiteral("NEW")), QStringLiteral("-"));
    const Opener first = LateRegistry::installed(&LateHooks::pages, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first(), QStringLiteral("erste"));
    EXPECT_FALSE(LateRegistry::installed(&LateHooks::pages, 2));
    ScreenRegistry::install(&ScreenHooks::screens, QStringLiteral("OUTER"), Opener());
}

// An object that installs itself and takes itself out as it goes: a scope that put back the entry held before would
// name an object gone meanwhile.
TEST(HookRegistry, AScopeLeavesAloneWhatObjectsInstallForThemselves)
{
    auto first = std::make_unique<int>(1);
    PointedRegistry::install(&PointedHooks::owner, first.get());
    int second = 2;
    {
        const platform::HookScope scope;
        PointedRegistry::install(&PointedHooks::owner, static_cast<int *>(nullptr));
        first.reset();
        PointedRegistry::install(&PointedHooks::owner, &second);
    }
    EXPECT_EQ(PointedRegistry::installed(&PointedHooks::owner), &second);
    PointedRegistry::install(&PointedHooks::owner, static_cast<int *>(nullptr));
}

} // namespace
