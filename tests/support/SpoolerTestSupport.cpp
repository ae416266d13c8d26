/*
 * Keeps print jobs in memory instead of printing them: beginJob appends a record to Jobs and
 * returns a FakeJob that writes its sheets and its end into that record. The records outlast the
 * FakeJob, so a test can read them afterwards, also through printedSheets. The provider must
 * outlive its jobs, which refer to it.
 */
#include "SpoolerTestSupport.h"

namespace spooler::test {

namespace {
class FakeJob : public PrintJob
{
public:
    // The first sheet is made here, since target() takes the last one and needs a list that is not
    // empty.
    FakeJob(FakePrinterProvider &provider, qsizetype index) : m_provider(provider), m_index(index) { newPage(); }
    PrintTarget &target() override { return *job().Sheets.last(); }
    bool newPage() override
    {
        job().Sheets.append(std::make_shared<RecordingTarget>(PrintTarget::Kind::Printer));
        return true;
    }
    bool end() override
    {
        job().Ended = true;
        return true;
    }

private:
    // Found by index each time, because a later beginJob may move the records in memory.
    FakePrinterProvider::Job &job() { return m_provider.Jobs[m_index]; }
    FakePrinterProvider &m_provider;
    qsizetype m_index;
};
} // namespace

FakePrinterProvider::FakePrinterProvider()
{
    Printers = {{QStringLiteral("Buero"), QStringLiteral("LPT1:")}};
    Current = QStringLiteral("Buero");
    setMargins(0, 0, 0, 0);
}

void FakePrinterProvider::setMargins(double left, double top, double right, double bottom)
{
    Portrait_.PageWidth = 11906;
    Portrait_.PageHeight = 16838;
    Portrait_.OffsetLeft = left;
    Portrait_.OffsetTop = top;
    // Margins of 100 left and 300 right leave 11906 - 400 = 11506.
    Portrait_.PrintableWidth = Portrait_.PageWidth - left - right;
    Portrait_.PrintableHeight = Portrait_.PageHeight - top - bottom;
}

void FakePrinterProvider::setOrientation(int value)
{
    CurrentOrientation = value;
    OrientationsSet.append(value);
}

PrinterGeometry FakePrinterProvider::geometry(int orientation) const
{
    if (orientation != Landscape)
        return Portrait_;
    const PrinterGeometry &p = Portrait_;
    // A portrait offset of left 100, top 200 becomes left 200, top 100.
    return {p.PageHeight, p.PageWidth, p.PrintableHeight, p.PrintableWidth, p.OffsetTop, p.OffsetLeft};
}

std::unique_ptr<PrintJob> FakePrinterProvider::beginJob(const QString &title)
{
    Jobs.append({title, CurrentOrientation, {}, false});
    return std::make_unique<FakeJob>(*this, Jobs.size() - 1);
}

QStringList FakePrinterProvider::printedSheets(const std::function<QString(const RecordingTarget &)> &label) const
{
    QStringList result;
    for (const Job &job : Jobs) {
        for (const auto &sheet : job.Sheets)
            result.append(label(*sheet));
    }
    return result;
}

} // namespace spooler::test
