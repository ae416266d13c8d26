#pragma once
// No entry installed in a platform::HookRegistry outlives the test that installed it, nor one a suite installed for
// its tests the suite: each suite and each test runs in a platform::HookScope of its own. Entries installed before
// the first test (as libraries load, with the application object) stay for all.

#include "platform/HookRegistry.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

class HookScopes final : public ::testing::EmptyTestEventListener
{
public:
    // Before the suite's own setup, and after its own tear-down.
    void OnTestSuiteStart(const ::testing::TestSuite &) override { begin(); }
    void OnTestSuiteEnd(const ::testing::TestSuite &) override { end(); }
    // Before the fixture is made, and after it is gone.
    void OnTestStart(const ::testing::TestInfo &) override { begin(); }
    void OnTestEnd(const ::testing::TestInfo &) override { end(); }

private:
    void begin() { m_scopes.push_back(std::make_unique<platform::HookScope>()); }
    void end()
    {
        if (!m_scopes.empty())
            m_scopes.pop_back();
    }

    std::vector<std::unique_ptr<platform::HookScope>> m_scopes;
};
