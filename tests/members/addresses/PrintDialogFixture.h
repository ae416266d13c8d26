#pragma once
// The record window's small club with a spooler of its own, for the printout dialogs: the preview is noted, and
// what the spooler holds is printed into a PDF and read back as text with pdftotext (poppler-utils).

#include "RecordFixture.h"

#include "PdfBeispiel.h"
#include "reports/ReportFrame.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/SpoolerWindows.h"
#include "TimeBounds.h"

#include <QProcess>
#include <QStandardPaths>

class PrintDialogFixture : public RecordFixture
{
protected:
    void SetUp() override
    {
        RecordFixture::SetUp();
        drucker.setErrors(&errors);
        drucker.setPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
        previousChoice = spooler::setPrinterChoiceHandler([](const std::shared_ptr<spooler::PrinterProvider> &) {});
        previousPreview = spooler::setPreviewHandler([this](const std::shared_ptr<clsDokumente> &) { ++previews; });
    }

    void TearDown() override
    {
        spooler::setPrinterChoiceHandler(std::move(previousChoice));
        spooler::setPreviewHandler(std::move(previousPreview));
        RecordFixture::TearDown();
    }

    reports::ReportClub club() { return reports::ReportClub{drucker, *application}; }
    static bool havePdfText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

    // What the spooler holds, printed into a PDF and read back as text (-layout keeps the columns apart).
    QString pdfText()
    {
        spooler::test::PdfDatei pdf;
        drucker.DoPrint();
        QProcess run;
        run.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                  {QStringLiteral("-layout"), pdf.datei(), QStringLiteral("-")});
        run.waitForFinished(testtime::bound(30000));
        return QString::fromUtf8(run.readAllStandardOutput());
    }

    // The numbers on the first line of the text that holds `label`, in their order.
    static QList<int> numbersAfter(const QString &text, const QString &label)
    {
        QList<int> numbers;
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            if (!line.contains(label))
                continue;
            for (const QString &word :
                 line.mid(line.indexOf(label) + label.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                bool ok = false;
                const int number = word.toInt(&ok);
                if (ok)
                    numbers << number;
            }
            break;
        }
        return numbers;
    }

    clsDruckspooler drucker;
    int previews = 0;
    spooler::PrinterChoiceHandler previousChoice;
    spooler::PreviewHandler previousPreview;
};
