#pragma once
// A club with an administrator "admin" holding the rights the test names, opened under that login, and every
// modal question of the screens scripted (WithScriptedDialogs).

#include "ClubFixture.h"
#include "WithScriptedDialogs.h"

#include "tavoro/core/clsRECHTEZUORDNUNG.h"
#include "tavoro/core/clsUSER.h"

class UsersClubFixture : public WithScriptedDialogs<ClubFixture>
{
protected:
    std::shared_ptr<clsUSERItem> createUser(const QString &login, std::initializer_list<qint32> rights = {})
    {
        auto user = application->USER()->Add(pattern::StatusNew);
        user->setLOGIN(login);
        user->Apply();
        for (const qint32 right : rights)
            grant(*user, right);
        return user;
    }

    void grant(clsUSERItem &user, qint32 right)
    {
        auto row = user.Rechte()->Add(pattern::StatusNew);
        row->setNR_RECHT(right);
        row->setID_USER(user.ID());
        row->Apply();
    }

    qint32 rightRows(qint32 userId, qint32 right)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM RECHTEZUORDNUNG WHERE ID_USER = ? AND NR_RECHT = ?"),
                      {userId, right})
            .toInt();
    }
};
