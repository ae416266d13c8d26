#pragma once
// Two programs of one login on the same club, this process and another one (OtherUser), each with the accounting
// open on connections of its own. The other program opens everything on its first command, after this one has.

#include "FibuFixture.h"
#include "OtherUser.h"
#include "WriteCheck.h"

class FibuTwoPrograms : public FibuFixture
{
protected:
    void SetUp() override
    {
        openAtSetUp = false;
        FibuFixture::SetUp();
    }

    // The member side, the user record for "admin" (made when missing) and the accounting of this process.
    void openAll()
    {
        openMembers();
        clsDbLayer *club = basAllgemein::DBLayer();
        const DBRecordsetPtr known = club->OpenRecordset(QStringLiteral("SELECT ID FROM [USER] WHERE LOGIN = 'admin'"),
                                                         QStringLiteral("Test"), QStringLiteral("openAll"));
        if (known && known->RecordCount() == 0) {
            {
                const writecheck::TestWrites planted("the fixture's user, planted");
                ASSERT_TRUE(club->ExecuteSQL(QStringLiteral("INSERT INTO [USER] (ID, LOGIN) VALUES (?, 'admin')"),
                                             {club->GetNewId(QStringLiteral("USER"), QStringLiteral("ID"),
                                                             QStringLiteral("Test"), QStringLiteral("openAll"))},
                                             QStringLiteral("Test"), QStringLiteral("openAll")));
            }
        }
        user = members->CurrentUserItem();
        ASSERT_TRUE(user);
        open();
    }

    // Starts the other program, which opens everything on its first command and answers that and every later one
    // with `work`.
    bool startOther(const OtherUser::Work &work)
    {
        return other.start([this, work](const QString &command) -> QString {
            if (!application) {
                // The club is up to date: the other program opens it without the dictionary's check.
                clsDbLayer::setSchemaHook(nullptr);
                openAll();
                if (!application || errors.Count() > 0)
                    return QStringLiteral("geöffnet mit Fehlern: ") + errorText();
            }
            return work(command);
        });
    }

    // The message of a save or delete refused because another user changed the row since it was read.
    static bool refusedAsChangedElsewhere(const QString &message)
    {
        return message.startsWith(QStringLiteral("Die Daten wurden mittlerweile von einem anderen Benutzer geändert."));
    }

    OtherUser other;
};
