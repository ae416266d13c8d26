#pragma once
// What the spooler's tests share: a printer provider whose printers, geometry and jobs the test decides and reads.

#include "spooler/PrinterProvider.h"
#include "spooler/RecordingTarget.h"

#include <functional>
#include <memory>
#include <QList>
#include <QString>

namespace spooler::test {

// A printer provider without a print system: the test sets the printers and the geometry, and every job is kept
// as a list of recorded sheets.
class FakePrinterProvider : public PrinterProvider
{
public:
    struct Job
    {
        QString Title;
        int Orientation = Portrait;
        QList<std::shared_ptr<RecordingTarget>> Sheets;
        bool Ended = false;
    };

    FakePrinterProvider();

    QList<PrinterInfo> Printers;
    QString Current;
    int CurrentOrientation = Portrait;
    // Geometry in portrait; landscape is the same turned by a quarter (offsets swap).
    PrinterGeometry Portrait_;
    QList<Job> Jobs;
    // Orientations set, in order (what the printer was told before each page or job).
    QList<int> OrientationsSet;

    QList<PrinterInfo> printers() const override { return Printers; }
    QString currentPrinter() const override { return Current; }
    void setCurrentPrinter(const QString &deviceName) override { Current = deviceName; }
    int orientation() const override { return CurrentOrientation; }
    void setOrientation(int value) override;
    PrinterGeometry geometry(int orientation) const override;
    std::unique_ptr<PrintJob> beginJob(const QString &title) override;

    // Sets a sheet of A4 with the given printable margins (twips).
    void setMargins(double left, double top, double right, double bottom);
    // The first text of every sheet of every job, to tell pages apart.
    QStringList printedSheets(const std::function<QString(const RecordingTarget &)> &label) const;
};

} // namespace spooler::test
