#pragma once
// The collection run club of the library's tests with every modal question of the screens scripted: message boxes
// answer from a queue and are recorded, forms are driven by the test's form scripts in the order they open, and the
// folder chooser answers with a folder below the club's.

#include "CollectionRunFixture.h"
#include "WithScriptedDialogs.h"

#include "controls/fPfadWaehlen.h"

#include <QDir>

class CollectionScreensFixture : public WithScriptedDialogs<CollectionRunFixture>
{
protected:
    void SetUp() override
    {
        WithScriptedDialogs::SetUp();
        bankFolder = QDir(folder.path()).filePath(QStringLiteral("bank"));
        QDir().mkpath(bankFolder);
        formScript = [this](QDialog &form) {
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
        };
    }

    template <class Control = QWidget> static Control *find(QWidget &parent, const char *name)
    {
        auto *control = parent.findChild<Control *>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    QString bankFolder;
    std::deque<std::function<void(QDialog &)>> scripts;
};
