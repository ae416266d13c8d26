#pragma once
// The platform's printers through Qt Print Support. On a machine without any printer it is the PDF printer, so
// that reports can still be previewed and kept.

#include "spooler/PdfPrinterProvider.h"
#include "spooler/PrinterProvider.h"

#include <QHash>

namespace spooler {

class QtPrinterProvider : public PrinterProvider
{
public:
    QList<PrinterInfo> printers() const override;
    QString currentPrinter() const override;
    void setCurrentPrinter(const QString &deviceName) override;
    int orientation() const override { return m_orientation; }
    void setOrientation(int value) override;
    PrinterGeometry geometry(int orientation) const override;
    std::unique_ptr<PrintJob> beginJob(const QString &title) override;
    // A printer of the platform takes each job as it comes; the PDF printer of a machine without any asks once.
    void beginBatch(const QString &title) override { m_pdf.beginBatch(title); }
    bool endBatch() override { return m_pdf.endBatch(); }

private:
    // The print system is asked for its printers when the list is shown (printers()); between two such questions
    // a job is laid out line by line against the answer kept here.
    void XX_Laden() const;
    bool ohneDrucker() const;

    mutable bool m_geladen = false;
    mutable QList<PrinterInfo> m_drucker;
    mutable QString m_standard;
    PdfPrinterProvider m_pdf;
    QString m_current;
    int m_orientation = Portrait;
    // QPrinter asks the print system for every geometry; a printer's answer does not change while it runs.
    mutable QHash<QString, PrinterGeometry> m_geometries;
};

} // namespace spooler
