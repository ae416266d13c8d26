#pragma once
// Every modal question of the run screens scripted on top of a club fixture: message boxes answer from a queue and
// are recorded, forms are recorded by name and driven by the test's script.

#include "ShownMessage.h"

#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <QDialog>
#include <QAbstractButton>
#include <QStringList>

template <class ClubBase>
class WithScriptedDialogs : public ClubBase
{
protected:
    void SetUp() override
    {
        ClubBase::SetUp();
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
        ClubBase::TearDown();
    }

    static void click(QWidget &window, const char *button)
    {
        auto *control = window.findChild<QAbstractButton *>(QLatin1String(button));
        ASSERT_NE(control, nullptr) << button;
        control->click();
    }

    std::vector<ShownMessage> messages;
    std::deque<int> answers;
    QStringList formsShown;
    std::function<void(QDialog &)> formScript;

private:
    platform::MessageBoxHandler previousMessage;
    platform::FormHandler previousForm;
};
