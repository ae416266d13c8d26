#pragma once
// Every modal question of the screens scripted on top of a club fixture: message boxes and input boxes answer from
// queues and are recorded, forms are recorded by name and driven by the test's form script.

#include "ShownMessage.h"

#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QDialog>
#include <QStringList>
#include <QWidget>
#include <vector>

template <class ClubBase> class WithScriptedDialogs : public ClubBase
{
protected:
    void SetUp() override
    {
        ClubBase::SetUp();
        previousMessage = platform::setMessageBoxHandler([this](const QString &text, int style, const QString &title) {
            const auto *owner = qobject_cast<const QWidget *>(platform::questionOwner());
            messages.push_back({text, style, title, owner ? owner->window()->objectName() : QString()});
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
            formsShown.push_back(form.objectName());
            if (formScript)
                formScript(form);
        });
    }

    void TearDown() override
    {
        platform::setMessageBoxHandler(previousMessage);
        platform::setInputBoxHandler(previousInput);
        platform::setFormHandler(previousForm);
        ClubBase::TearDown();
    }

    static void click(QWidget &window, const char *button)
    {
        auto *control = window.findChild<QAbstractButton *>(QLatin1String(button));
        ASSERT_NE(control, nullptr) << button;
        control->click();
    }

    QString lastMessage() const { return messages.empty() ? QString() : messages.back().text; }

    // The texts of the messages shown, in the order they came.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const ShownMessage &message : messages)
            texts << message.text;
        return texts;
    }

    std::vector<ShownMessage> messages;
    std::deque<int> answers;
    std::vector<QString> inputPrompts;
    std::deque<QString> inputs;
    // The object names of the forms shown, in the order they opened.
    QStringList formsShown;
    std::function<void(QDialog &)> formScript;

private:
    platform::MessageBoxHandler previousMessage;
    platform::InputBoxHandler previousInput;
    platform::FormHandler previousForm;
};
