#pragma once
// A spooler on a fake printer with an error collection, a scripted printer chooser (it confirms the current
// printer) and message boxes that are noted instead of shown.

#include "platform/clsErrors.h"
#include "platform/Dialogs.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/clsInhalte.h"
#include "SpoolerTestSupport.h"

#include <gtest/gtest.h>
#include <QDialog>
#include <QPushButton>
#include <QStringList>

class SpoolerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        printer = std::make_shared<spooler::test::FakePrinterProvider>();
        spooler.setPrinterProvider(printer);
        spooler.setErrors(&errors);
        m_previousModal = platform::setFormHandler([this](QDialog &dialog) {
            shownDialogs.append(dialog.objectName());
            if (modal)
                modal(dialog);
            else if (auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("cmdOK")))
                ok->click();
        });
        m_previousBox = platform::setMessageBoxHandler([this](const QString &text, int, const QString &title) {
            messages.append(title + QStringLiteral(": ") + text);
            return int(platform::vbOK);
        });
    }

    void TearDown() override
    {
        platform::setFormHandler(std::move(m_previousModal));
        platform::setMessageBoxHandler(std::move(m_previousBox));
    }

    // A new document of the job, portrait unless told.
    std::shared_ptr<clsDokument> neuesDokument(prnSeitenformat format = prnDINA4Hoch)
    {
        const qint16 index = spooler.Dokumente()->Add(format);
        return spooler.Dokumente()->Item(index);
    }

    // A text line in Courier New with line feed at the current position, left-aligned.
    static void zeile(clsDokument &dokument, const QString &text, qint16 size = 10, qint32 *nochPlatz = nullptr)
    {
        dokument.AddTextzeile(text, 0, QStringLiteral("Courier New"), size, false, false, false, true, -1, -1, 1,
                              nochPlatz);
    }

    static void kopfzeile(clsDokument &dokument, const QString &text, qint16 size = 10)
    {
        dokument.Header()->Add(prnTextzeile, text, QStringLiteral("Courier New"), size, false, false, false, true, -1,
                               -1, 1, -1, -1, -1, -1, false);
    }

    // "NR Objekt.Routine: text" of every recorded error.
    QStringList fehler() const
    {
        QStringList result;
        for (qint32 i = 1; i <= errors.Count(); ++i) {
            auto error = errors.Item(i);
            result.append(QStringLiteral("%1 %2.%3: %4")
                              .arg(error->NR)
                              .arg(error->Objekt, error->Routine, error->DescriptionOriginal));
        }
        return result;
    }

    clsErrors errors;
    clsDruckspooler spooler;
    std::shared_ptr<spooler::test::FakePrinterProvider> printer;
    // Plays the user's part on every modal window; unset, it confirms with "cmdOK" where there is one.
    std::function<void(QDialog &)> modal;
    QStringList shownDialogs;
    QStringList messages;

private:
    platform::FormHandler m_previousModal;
    platform::MessageBoxHandler m_previousBox;
};
