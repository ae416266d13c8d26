#pragma once
// A club with an administrator "admin" holding the rights the test names, opened under that login, and every
// modal question of the users screens scripted: message boxes and input boxes answer from queues and are
// recorded, forms are driven by the test's form script.

#include "../business/ClubFixture.h"
#include "ShownMessage.h"

#include "platform/Dialogs.h"
#include "tavoro/core/clsRECHTEZUORDNUNG.h"
#include "tavoro/core/clsUSER.h"

#include <deque>
#include <functional>
#include <QDialog>

class UsersClubFixture : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        previousMessage = platform::setMessageBoxHandler([this](const QString &text, int style, const QString &title) {
            messages.push_back({text, style, title});
            if (answers.empty())
                return int(platform::vbOK);
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
        previousInput =
            platform::setInputBoxHandler([this](const QString &prompt, const QString &title, const QString &) {
                inputPrompts.push_back(prompt + QLatin1Char('|') + title);
                if (inputs.empty())
                    return QString();
                const QString answer = inputs.front();
                inputs.pop_front();
                return answer;
            });
        previousForm = platform::setFormHandler([this](QDialog &form) {
            ++formsShown;
            if (formScript)
                formScript(form);
        });
    }

    void TearDown() override
    {
        platform::setMessageBoxHandler(previousMessage);
        platform::setInputBoxHandler(previousInput);
        platform::setFormHandler(previousForm);
        ClubFixture::TearDown();
    }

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

    QString lastMessage() const { return messages.empty() ? QString() : messages.back().text; }

    std::vector<ShownMessage> messages;
    std::deque<int> answers;
    std::vector<QString> inputPrompts;
    std::deque<QString> inputs;
    std::function<void(QDialog &)> formScript;
    int formsShown = 0;

private:
    platform::MessageBoxHandler previousMessage;
    platform::InputBoxHandler previousInput;
    platform::FormHandler previousForm;
};
