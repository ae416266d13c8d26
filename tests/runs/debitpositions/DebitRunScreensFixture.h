#pragma once
// A club with three members owing a yearly dues key, a login holding the right to run, and every modal question of
// the run screens scripted: message boxes answer from a queue and are recorded, forms are driven by a script per
// kind of window.

#include "../../business/test_DebitPositionFixture.h"
#include "ShownMessage.h"

#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"

#include <deque>
#include <functional>
#include <QDialog>
#include <QPushButton>

class DebitRunScreensFixture : public debitposition::DebitPositionFixture
{
protected:
    void SetUp() override
    {
        DebitPositionFixture::SetUp();
        addThreeMembersOwingOneKey();
        previousMessage = platform::setMessageBoxHandler([this](const QString &text, int style, const QString &title) {
            messages.push_back({text, style, title});
            if (answers.empty())
                return int(platform::vbOK);
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
        previousForm = platform::setFormHandler([this](QDialog &form) {
            formsShown.push_back(form.objectName());
            if (formScript)
                formScript(form);
        });
    }

    void TearDown() override
    {
        platform::setMessageBoxHandler(previousMessage);
        platform::setFormHandler(previousForm);
        DebitPositionFixture::TearDown();
    }

    static void click(QWidget &window, const char *button)
    {
        auto *control = window.findChild<QPushButton *>(QLatin1String(button));
        ASSERT_NE(control, nullptr) << button;
        control->click();
    }

    qint64 bookings() { return scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL")).toLongLong(); }

    std::vector<ShownMessage> messages;
    std::deque<int> answers;
    std::vector<QString> formsShown;
    std::function<void(QDialog &)> formScript;

private:
    platform::MessageBoxHandler previousMessage;
    platform::FormHandler previousForm;
};
