#pragma once
// A printer that writes PDF files: the whole A4 sheet is printable, and each printout asks for its file (through the
// platform's file question, platform::GetSaveFileNameOfKind: a name typed without ".pdf" gets it), which is written
// as every file the program writes (platform::ReplacingFile: a link at the name is replaced, never written through).
// A printout of many jobs (a batch: every document of a spooler, the copies of one) asks once and writes them all
// into one file, each document on sheets of its own orientation. It stands in for the platform's printers on a
// machine that has none, and for any printer where the spooler's windows library is not linked.

#include "spooler/PrinterProvider.h"

#include <memory>

namespace spooler {

class PdfPrinterProvider : public PrinterProvider
{
public:
    static QString druckerName();
    // Asks for the PDF file of a job of that title (named after the title, in the folder set below, else in the home
    // folder); "" when cancelled.
    static QString askFile(const QString &title);
    // The folder the question starts in: the open club's export folder, which the program sets when it opens a club
    // and empties when it closes it.
    static void setFolder(const QString &folder);
    static QString folder();

    QList<PrinterInfo> printers() const override;
    QString currentPrinter() const override { return druckerName(); }
    void setCurrentPrinter(const QString &) override {}
    int orientation() const override { return m_orientation; }
    void setOrientation(int value) override { m_orientation = value == Landscape ? Landscape : Portrait; }
    PrinterGeometry geometry(int orientation) const override;
    std::unique_ptr<PrintJob> beginJob(const QString &title) override;
    void beginBatch(const QString &title) override;
    bool endBatch() override;

    struct Batch;

private:
    int m_orientation = Portrait;
    std::shared_ptr<Batch> m_batch;
};

} // namespace spooler
