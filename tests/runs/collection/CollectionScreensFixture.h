#pragma once
// The collection run club of the library's tests with every modal question of the screens scripted: message boxes
// answer from a queue and are recorded, forms are driven by the test's form scripts in the order they open, and the
// folder chooser answers with a folder below the club's.

#include "../../business/CollectionRunFixture.h"
#include "ShownMessage.h"

#include "controls/fPfadWaehlen.h"
#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <deque>
#include <functional>

class CollectionScreensFixture : public CollectionRunFixture
{
protected:
    void SetUp() override
    {
        CollectionRunFixture::SetUp();
        bankFolder = QDir(folder.path()).filePath(QStringLiteral("bank"));
        QDir().mkpath(bankFolder);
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
            if (auto *chooser = dynamic_cast<fPfadWaehlen *>(&form)) {
                chooser->Cancel = bankFolder.isEmpty();
                chooser->Directory = bankFolder;
                return;
            }
            if (scripts.empty())
                return;
            const auto script = scripts.front();
            scripts.pop_front();
            script(form);
        });
    }

    void TearDown() override
    {
        platform::setMessageBoxHandler(previousMessage);
        platform::setFormHandler(previousForm);
        CollectionRunFixture::TearDown();
    }

    template <class Control = QWidget> static Control *find(QWidget &parent, const char *name)
    {
        auto *control = parent.findChild<Control *>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    static void click(QWidget &parent, const char *name)
    {
        if (auto *button = find<QAbstractButton>(parent, name))
            button->click();
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const ShownMessage &message : messages)
            texts << message.text;
        return texts;
    }

    QString bankFolder;
    std::vector<ShownMessage> messages;
    std::deque<int> answers;
    std::deque<std::function<void(QDialog &)>> scripts;
    QStringList formsShown;

private:
    platform::MessageBoxHandler previousMessage;
    platform::FormHandler previousForm;
};
