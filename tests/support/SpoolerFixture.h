#pragma once
// A spooler on a fake printer with an error collection and message boxes that are noted instead of shown
// (SpoolerJobFixture); the model's tests add scripts for the windows of a job at the model's seam (SpoolerFixture),
// the windows' tests drive the real windows (tests/spooler_ui/FensterFixture.h).

#include "platform/clsErrors.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/clsInhalte.h"
#include "spooler/SpoolerWindows.h"
#include "SpoolerTestSupport.h"

#include <gtest/gtest.h>
#include <QStringList>

class SpoolerJobFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        printer = std::make_shared<spooler::test::FakePrinterProvider>();
        spooler.setPrinterProvider(printer);
        spooler.setErrors(&errors);
        m_previousBox = platform::setMessageBoxHandler([this](const QString &text, int, const QString &title) {
            messages.append(title + QStringLiteral(": ") + text);
            return int(platform::vbOK);
        });
    }

    void TearDown() override { platform::setMessageBoxHandler(std::move(m_previousBox)); }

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

    // Three documents of the job, "Dokument 1" to "Dokument 3", each with a line "Text 1" to "Text 3".
    void dreiDokumente()
    {
        for (int i = 1; i <= 3; ++i) {
            auto dokument = neuesDokument();
            dokument->setName(QStringLiteral("Dokument %1").arg(i));
            zeile(*dokument, QStringLiteral("Text %1").arg(i));
        }
    }

    // A machine without any printer.
    void ohneDrucker()
    {
        printer->Printers.clear();
        printer->Current.clear();
    }

    // What a preview or printout says on a machine without any printer.
    static inline const QString keineDrucker = QStringLiteral(
        "Hinweis: Auf Ihrem Computer sind keine Drucker installiert. Der Ausdruck kann nicht gestartet werden.");

    // After the printer question of a job begun under the hourglass, the hourglass shows again; a preview, also of
    // an empty job, takes it away, and the next job's question does not bring it back.
    void expectTheHourglassBackAndGoneAfterAPreview()
    {
        EXPECT_TRUE(platform::SanduhrSichtbar());
        spooler.Clear();
        spooler.Preview();
        EXPECT_FALSE(platform::SanduhrSichtbar());

        spooler.Dokumente()->Add(prnDINA4Hoch);
        EXPECT_FALSE(platform::SanduhrSichtbar());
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
    QStringList messages;

private:
    platform::MessageBoxHandler m_previousBox;
};

// The windows a job opens, played at the model's seam: every question is noted in shownWindows ("Druckerauswahl",
// "Vorschau"); the chooser keeps the current printer and the preview shows nothing unless a test scripts them.
class SpoolerFixture : public SpoolerJobFixture
{
protected:
    void SetUp() override
    {
        SpoolerJobFixture::SetUp();
        m_previousChoice =
            spooler::setPrinterChoiceHandler([this](const std::shared_ptr<spooler::PrinterProvider> &provider) {
                shownWindows.append(QStringLiteral("Druckerauswahl"));
                if (chooser)
                    chooser(provider);
            });
        m_previousPreview = spooler::setPreviewHandler([this](const std::shared_ptr<clsDokumente> &job) {
            shownWindows.append(QStringLiteral("Vorschau"));
            if (preview)
                preview(job);
        });
    }

    void TearDown() override
    {
        spooler::setPrinterChoiceHandler(std::move(m_previousChoice));
        spooler::setPreviewHandler(std::move(m_previousPreview));
        SpoolerJobFixture::TearDown();
    }

    spooler::PrinterChoiceHandler chooser;
    spooler::PreviewHandler preview;
    QStringList shownWindows;

private:
    spooler::PrinterChoiceHandler m_previousChoice;
    spooler::PreviewHandler m_previousPreview;
};
