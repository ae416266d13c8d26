#pragma once
// A club fixture with another user of the same club in a second program (OtherUser): the club is closed at the
// start, where the other program's own folders give way to the test's, and opened again after it; the other program
// opens the club on its first command under the same login and answers each command with what `work` returns, or
// with the errors it raised.

#include "OtherUser.h"

#include "dblayer/clsDbLayer.h"

#include <gtest/gtest.h>

template <class Fixture> class WithOtherUser : public Fixture
{
protected:
    void startOtherUser(const OtherUser::Work &work)
    {
        this->application.reset();
        ASSERT_TRUE(other.start([this, work](const QString &command) -> QString {
            if (!this->application) {
                // The club is up to date: the other program opens it without the dictionary's check.
                clsDbLayer::setSchemaHook(nullptr);
                this->open();
                if (this->errors.Count() > 0)
                    return QStringLiteral("geöffnet mit Fehlern: ") + this->errorText();
            }
            this->errors.Clear();
            const QString answer = work(command);
            return this->errors.Count() > 0 ? QStringLiteral("Fehler: ") + this->errorText() : answer;
        }));
        this->open();
    }

    OtherUser other;
};
