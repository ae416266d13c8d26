#pragma once
// The batch screens' printouts registered on the test club's spooler, as the program registers them on the open
// club's: previews counted, the printer chooser answered, and what the spooler holds printed to a PDF that
// pdftotext reads back.

#include "accounting/batches/BatchPrinters.h"
#include "platform/FileDialogs.h"
#include "reports/accounting/AccountingReports.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/SpoolerWindows.h"

#include <QProcess>
#include <QTemporaryDir>

template <class Base> class WithBatchPrinters : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->HasFatalFailure())
            return;
        drucker.setErrors(&this->errors);
        drucker.setPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
        m_choice = spooler::setPrinterChoiceHandler([](const std::shared_ptr<spooler::PrinterProvider> &) {});
        m_preview = spooler::setPreviewHandler([this](const std::shared_ptr<clsDokumente> &) { ++previews; });
        const auto onClub = [this](bool (*print)(const accreports::AccountingClub &, qint32)) {
            return [this, print](qint32 batchId) { return print(club(), batchId); };
        };
        accounting::batches::setBatchPrinters(
            {onClub(accreports::printErfassungsprotokoll), onClub(accreports::printPrimaNota),
             onClub(accreports::printJournal), onClub(accreports::printSummenliste),
             onClub(accreports::printUmsatzsteuerWerteblatt),
             [this](const QList<qint32> &ids) { return accreports::printKontoauszug(club(), ids, 0, std::nullopt); }});
    }

    void TearDown() override
    {
        accounting::batches::setBatchPrinters({});
        spooler::setPreviewHandler(std::move(m_preview));
        spooler::setPrinterChoiceHandler(std::move(m_choice));
        Base::TearDown();
    }

    accreports::AccountingClub club() { return {drucker, *this->members, *this->application}; }

    // The text of what the spooler holds, printed to a PDF and read by pdftotext; empty without pdftotext.
    QString printedText()
    {
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("druck.pdf"));
        auto previous = platform::setFileDialogHandler(
            [&](platform::FileDialogKind, const QString &, const QString &, const QString &) { return pdf; });
        drucker.DoPrint();
        platform::setFileDialogHandler(std::move(previous));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!text.waitForFinished(30000))
            return QString();
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    clsDruckspooler drucker;
    int previews = 0;

private:
    spooler::PrinterChoiceHandler m_choice;
    spooler::PreviewHandler m_preview;
};
