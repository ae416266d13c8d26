#pragma once
// A spooler whose job opens the real windows (installed behind the model's seam by the windows library), with a
// scripted modal seam: every modal form is noted in shownDialogs and confirmed with "cmdOK" where it has one, unless
// a test plays the user's part itself (modal).

#include "platform/Dialogs.h"
#include "SpoolerFixture.h"

#include <QDialog>
#include <QPushButton>

class FensterFixture : public SpoolerJobFixture
{
protected:
    void SetUp() override
    {
        SpoolerJobFixture::SetUp();
        m_previousModal = platform::setFormHandler([this](QDialog &dialog) {
            shownDialogs.append(dialog.objectName());
            if (modal)
                modal(dialog);
            else if (auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("cmdOK")))
                ok->click();
        });
    }

    void TearDown() override
    {
        platform::setFormHandler(std::move(m_previousModal));
        SpoolerJobFixture::TearDown();
    }

    // Plays the user's part on every modal window; unset, it confirms with "cmdOK" where there is one.
    std::function<void(QDialog &)> modal;
    QStringList shownDialogs;

private:
    platform::FormHandler m_previousModal;
};
