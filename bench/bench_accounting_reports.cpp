// What the users wait for in the accounting's printouts: the journal of a batch of 50,000 bookings written to a PDF,
// and the account sheets of 500 accounts (built, and printed to PDF), each under 3 s.
//
//   build/bin/bench_accounting_reports        (runs offscreen; the PDF files go to a temporary folder)
//   taskset -c N build/bin/bench_accounting_reports --benchmark_filter=Journal --benchmark_repetitions=5
//
// Profile with `perf record --call-graph dwarf` rather than callgrind alone: much of a PDF's time can go to the
// system (mappings, page faults), which no instruction count shows.

#include "BenchAccounting.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "platform/BasicConversions.h"
#include "platform/FileDialogs.h"
#include "reports/accounting/AccountingReports.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/clsSeiten.h"
#include "spooler/PdfPrinterProvider.h"

#include <benchmark/benchmark.h>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

constexpr int kBookings = 50000;
constexpr int kAccounts = 500;

// A club with one client whose calendar year 2025 holds one closed batch of 50,000 posted bookings on 500 accounts,
// a third of them with output tax; the member side is the program folder's empty club.
struct AccountingReportsBench
{
    BenchClub members;
    QTemporaryDir output;
    clsFIBUApplication fibu;
    clsDruckspooler drucker;
    qint32 batchId = 1;

    AccountingReportsBench()
    {
        auto year = openBenchAccounting(members, fibu, nullptr);
        fillBenchYear(*year->myDbLayer(), benchrun::scaled(kAccounts), benchrun::scaled(kBookings));
        fibu.setMandantNummer(3001);
        fibu.setBuchungsjahrNummer(2025);
        drucker.setErrors(&members.errors);
        drucker.setPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
        platform::setFileDialogHandler(
            [this](platform::FileDialogKind, const QString &, const QString &, const QString &) { return pdf(); });
    }

    QString pdf() const { return QDir(output.path()).filePath(QStringLiteral("journal.pdf")); }
    accreports::AccountingClub club() { return {drucker, members.application, fibu}; }
};

AccountingReportsBench &bench()
{
    static AccountingReportsBench b;
    return b;
}

void BM_Journal50000BookingsPdf(benchmark::State &state)
{
    AccountingReportsBench &b = bench();
    for (auto _ : state) {
        if (!accreports::printJournal(b.club(), b.batchId))
            state.SkipWithError("Journal unvollständig");
        b.drucker.DoPrint();
    }
    state.counters["Seiten"] = b.drucker.Dokumente()->Item(1)->Seiten()->Count();
    state.counters["PDF_MB"] = double(QFileInfo(b.pdf()).size()) / 1e6;
    if (b.members.errors.Count() > 0)
        state.SkipWithError("errors recorded");
}
BENCHMARK(BM_Journal50000BookingsPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The same journal built in the spooler alone, without the PDF: what the preview waits for.
void BM_Journal50000BookingsBuild(benchmark::State &state)
{
    AccountingReportsBench &b = bench();
    for (auto _ : state)
        if (!accreports::Journal(b.club(), *b.fibu.MyBuchungsjahr()->Stapel(true, 2)->Item(1), 0))
            state.SkipWithError("Journal unvollständig");
    state.counters["Seiten"] = b.drucker.Dokumente()->Item(1)->Seiten()->Count();
}
BENCHMARK(BM_Journal50000BookingsBuild)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_AccountSheets500Accounts(benchmark::State &state)
{
    AccountingReportsBench &b = bench();
    for (auto _ : state) {
        accreports::AccountSheetChoice choice;
        choice.chosenBatches = {b.batchId};
        if (accreports::printKontoblaetter(b.club(), choice) != accreports::SheetRun::Printed) {
            state.SkipWithError("Kontoblätter unvollständig");
            break;
        }
        state.PauseTiming();
        accreports::restartKontoblaetter(b.club());
        state.ResumeTiming();
    }
    state.counters["Kontoblaetter"] = b.drucker.Dokumente()->Count();
    if (b.members.errors.Count() > 0)
        state.SkipWithError("errors recorded");
}
BENCHMARK(BM_AccountSheets500Accounts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The same sheets printed to PDF, one file per account as the spooler prints each document.
void BM_AccountSheets500AccountsPdf(benchmark::State &state)
{
    AccountingReportsBench &b = bench();
    qint64 pages = 0;
    for (auto _ : state) {
        accreports::AccountSheetChoice choice;
        choice.chosenBatches = {b.batchId};
        if (accreports::printKontoblaetter(b.club(), choice) != accreports::SheetRun::Printed) {
            state.SkipWithError("Kontoblätter unvollständig");
            break;
        }
        b.drucker.DoPrint();
        state.PauseTiming();
        pages = 0;
        for (qint16 i = 1; i <= b.drucker.Dokumente()->Count(); ++i)
            pages += b.drucker.Dokumente()->Item(i)->Seiten()->Count();
        accreports::restartKontoblaetter(b.club());
        state.ResumeTiming();
    }
    state.counters["Seiten"] = double(pages);
    if (b.members.errors.Count() > 0)
        state.SkipWithError("errors recorded");
}
BENCHMARK(BM_AccountSheets500AccountsPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QGuiApplication>(argc, argv);
}
