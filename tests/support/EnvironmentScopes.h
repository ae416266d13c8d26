#pragma once
// Each test and each suite leaves the environment as it found it: a variable that one sets (the program folder of a
// sample club's tour) does not reach the next. What is set before the first test (the test machine) stays for all.

#include <gtest/gtest.h>
#include <QProcessEnvironment>

class EnvironmentScopes final : public ::testing::EmptyTestEventListener
{
public:
    // Before the suite's own setup, and after its own tear-down.
    void OnTestSuiteStart(const ::testing::TestSuite &) override { m_suite = QProcessEnvironment::systemEnvironment(); }
    void OnTestSuiteEnd(const ::testing::TestSuite &) override { putBack(m_suite); }
    // Before the fixture is made, and after it is gone.
    void OnTestStart(const ::testing::TestInfo &) override { m_test = QProcessEnvironment::systemEnvironment(); }
    void OnTestEnd(const ::testing::TestInfo &) override { putBack(m_test); }

private:
    static void putBack(const QProcessEnvironment &before)
    {
        const QProcessEnvironment now = QProcessEnvironment::systemEnvironment();
        for (const QString &name : now.keys())
            if (!before.contains(name))
                qunsetenv(qPrintable(name));
        for (const QString &name : before.keys())
            if (!now.contains(name) || now.value(name) != before.value(name))
                qputenv(qPrintable(name), before.value(name).toLocal8Bit());
    }

    QProcessEnvironment m_suite;
    QProcessEnvironment m_test;
};
