// What the users wait for in the member printouts: a four-column member list of about 100 pages and 5,000 address
// labels, each built in the spooler and written to a PDF file.
//
//   build/bin/bench_reports        (runs offscreen; the PDF files go to a temporary folder)

#include "BenchClub.h"
#include "BenchClubFile.h"
#include "platform/FileDialogs.h"
#include "reports/CommonLabelStocks.h"
#include "reports/MemberReports.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/clsSeiten.h"
#include "spooler/PdfPrinterProvider.h"
#include "tavoro/selection/MemberSelection.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"

#include <benchmark/benchmark.h>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

// 1,700 members of the benchmark club of 10,000: four lines each, about seventeen to a page, about 100 pages.
constexpr int kMembers = 1700;
constexpr int kLabels = 5000;

// A selection that answers with a ready list of keys, so no filter has to be evaluated. The list
// stays empty until ReportsBench fills it.
class AllMembers : public MemberSelection
{
public:
    QString ADR_INRListe() override { return m_keys; }
    QString m_keys;
};

// The club, spooler and output folder shared by both benchmarks. The club and the folder are
// declared before the spooler and so outlive it, which matters because the spooler is given a
// pointer to the club's errors.
struct ReportsBench
{
    BenchClub club{benchclub::clubFile(benchrun::scaled(10000))};
    QTemporaryDir output;
    clsDruckspooler drucker;
    AllMembers selection;

    ReportsBench()
    {
        drucker.setErrors(&club.errors);
        drucker.setPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
        // Answers every file dialog with the same path, so printing runs without a user. The
        // lambda keeps this, so the object must stay where it was built.
        platform::setFileDialogHandler(
            [this](platform::FileDialogKind, const QString &, const QString &, const QString &) { return pdf(); });
        QStringList keys;
        for (int i = 1; i <= benchrun::scaled(kMembers); ++i)
            keys << QString::number(i);
        // Gives one comma-separated text, "1,2,3" and so on up to 1700 at full size.
        selection.m_keys = keys.join(QLatin1Char(','));
    }

    // Both benchmarks write to this one name, so each must read the size before the other prints.
    QString pdf() const { return QDir(output.path()).filePath(QStringLiteral("ausgabe.pdf")); }
    reports::ReportClub reportClub() { return reports::ReportClub{drucker, club.application}; }
};

ReportsBench &bench()
{
    // Built on the first call from a benchmark and not before main, and outside the timed loops;
    // later calls reuse it.
    static ReportsBench b;
    return b;
}

void BM_Mitgliederliste100SeitenPdf(benchmark::State &state)
{
    ReportsBench &b = bench();
    for (auto _ : state) {
        // Headings and widths go together by position, four of each; the fourth column has no
        // heading.
        reports::ADR4Spalten(
            b.reportClub(),
            {QStringLiteral("Bezahlt"), QStringLiteral("Datum"), QStringLiteral("Unterschrift"), QString()},
            {10, 10, 12, 9}, QStringLiteral("Mitgliederliste"), b.selection);
        b.drucker.DoPrint();
    }
    state.counters["Seiten"] = b.drucker.Dokumente()->Item(1)->Seiten()->Count();
    state.counters["PDF_KB"] = double(QFileInfo(b.pdf()).size()) / 1024;
    if (b.club.errors.Count() > 0)
        state.SkipWithError("errors recorded");
}
BENCHMARK(BM_Mitgliederliste100SeitenPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Etiketten5000Pdf(benchmark::State &state)
{
    ReportsBench &b = bench();
    reports::LabelFormat format = reports::addressLabels70x36();
    format.KZDruckMitglNr = true;
    clsTXDOKUMENTE_DATASOURCE rows;
    // The rows are made once before the timed loop, so only laying out and printing the labels
    // counts. The street number repeats after 200 rows: row 201 has number 1 again.
    for (int i = 1; i <= benchrun::scaled(kLabels); ++i) {
        const auto row = rows.Add(pattern::StatusNew);
        row->setANREDE(QStringLiteral("Herrn"));
        row->setVORNAME(QStringLiteral("Jürgen"));
        row->setNAME1(QStringLiteral("Müller-Lüdenscheidt %1").arg(i));
        row->setSTRASSE(QStringLiteral("Hauptstraße %1").arg(i % 200));
        row->setPLZ(QStringLiteral("12345"));
        row->setOrt(QStringLiteral("Musterstadt"));
        row->setMITGL_NR(QString::number(i));
    }
    for (auto _ : state) {
        // The shared spooler may still hold the member list or the previous round's labels;
        // emptied first, its Item(1) below is this round's document.
        b.drucker.Clear();
        reports::Etiketten(b.reportClub(), format, rows);
        b.drucker.DoPrint();
    }
    state.counters["Seiten"] = b.drucker.Dokumente()->Item(1)->Seiten()->Count();
    state.counters["PDF_KB"] = double(QFileInfo(b.pdf()).size()) / 1024;
    // The error list belongs to the shared club, so an error recorded while the list was printed
    // can also fail this benchmark.
    if (b.club.errors.Count() > 0)
        state.SkipWithError("errors recorded");
}
BENCHMARK(BM_Etiketten5000Pdf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QGuiApplication>(argc, argv);
}
