#pragma once
// A club with three members owing a yearly dues key, a login holding the right to run, and the run screens'
// questions scripted.

#include "test_DebitPositionFixture.h"
#include "WithScriptedDialogs.h"

class DebitRunScreensFixture : public WithScriptedDialogs<debitposition::DebitPositionFixture>
{
protected:
    void SetUp() override
    {
        WithScriptedDialogs::SetUp();
        addThreeMembersOwingOneKey();
    }

    qint64 bookings() { return scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL")).toLongLong(); }
};
