#pragma once
// The batch screens' printouts registered on the test club's spooler, as the program registers them on the open
// club's: previews counted, the printer chooser answered, and what the spooler holds printed to a PDF that
// pdftotext reads back.

#include "PdfPrinting.h"

#include "accounting/batches/BatchPrinters.h"
#include "reports/accounting/AccountingReports.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"

template <class Base> class WithBatchPrinters : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->HasFatalFailure())
            return;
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
        Base::TearDown();
    }

    accreports::AccountingClub club() { return {drucker, *this->members, *this->application}; }

    // The text of what the spooler holds, printed to PDF and read by pdftotext; empty without pdftotext.
    QString printedText() { return m_pdf.printedText(); }

private:
    PdfPrinting m_pdf{this->errors};

protected:
    clsDruckspooler &drucker = m_pdf.drucker;
    int &previews = m_pdf.previews;
};
