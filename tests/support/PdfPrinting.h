#pragma once
// A spooler that prints as the club's user prints, to PDF: the printer chooser answered, previews counted instead of
// shown, and every document the spooler holds printed to a PDF of its own that pdftotext reads back with its layout.
// pdftotext is a Debian package (poppler-utils, scripts/install-deps.sh); where it is missing the caller skips.

#include "platform/Amount.h"
#include "platform/clsErrors.h"
#include "platform/FileDialogs.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/SpoolerWindows.h"
#include "TimeBounds.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

class PdfPrinting
{
public:
    explicit PdfPrinting(clsErrors &errors)
    {
        drucker.setErrors(&errors);
        drucker.setPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
        m_choice = spooler::setPrinterChoiceHandler([](const std::shared_ptr<spooler::PrinterProvider> &) {});
        m_preview = spooler::setPreviewHandler([this](const std::shared_ptr<clsDokumente> &) { ++previews; });
    }
    ~PdfPrinting()
    {
        spooler::setPreviewHandler(std::move(m_preview));
        spooler::setPrinterChoiceHandler(std::move(m_choice));
    }
    PdfPrinting(const PdfPrinting &) = delete;
    PdfPrinting &operator=(const PdfPrinting &) = delete;

    static bool canRead() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

    // Every document of the spooler printed to a PDF, read back by pdftotext with its layout, in the order printed;
    // empty when pdftotext did not answer.
    QString printedText() { return printedText(drucker); }

    // The same for another spooler, such as the open club's own; the printer chooser and the preview must be
    // answered as this class answers them.
    static QString printedText(clsDruckspooler &printer)
    {
        printer.setPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
        QTemporaryDir folder;
        int job = 0;
        QStringList files;
        auto previous = platform::setFileDialogHandler(
            [&](platform::FileDialogKind, const QString &, const QString &, const QString &) {
                files << folder.filePath(QStringLiteral("druck-%1.pdf").arg(++job));
                return files.back();
            });
        printer.DoPrint();
        platform::setFileDialogHandler(std::move(previous));
        QString text;
        for (const QString &pdf : files) {
            QProcess reader;
            reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            if (!reader.waitForFinished(testtime::bound(30000)))
                return QString();
            text += QString::fromUtf8(reader.readAllStandardOutput());
        }
        return text;
    }

    // The amounts ("1.234,56", "-7,00") printed on the first line of the text that holds the label and at least one
    // amount after it.
    static std::vector<money::Amount> amountsAfter(const QString &text, const QString &label)
    {
        static const QRegularExpression amount(QStringLiteral("-?\\d{1,3}(\\.\\d{3})*,\\d{2}"));
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const qsizetype at = line.indexOf(label);
            if (at < 0)
                continue;
            std::vector<money::Amount> found;
            for (auto match = amount.globalMatch(line.mid(at + label.size())); match.hasNext();)
                found.push_back(money::Amount::fromText(match.next().captured()).value_or(money::Amount()));
            if (!found.empty())
                return found;
        }
        return {};
    }

    clsDruckspooler drucker;
    int previews = 0;

private:
    spooler::PrinterChoiceHandler m_choice;
    spooler::PreviewHandler m_preview;
};
