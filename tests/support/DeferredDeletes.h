#pragma once
// No object a test asked to go with the next event loop (QObject::deleteLater: a window unloaded, a reply done)
// outlives the test: a test that never returns to an event loop would leave it to the next tests of its program,
// which then find a window of it among the application's windows. After each test, once its fixture is gone, what
// was asked to go is deleted.

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>

class DeferredDeletes final : public ::testing::EmptyTestEventListener
{
public:
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
