// What the user waits for when a club opens: the frame filled from the member root and the start page with its
// counts and recent addresses, on the benchmark club of 10,000 members.

#include "BenchClub.h"
#include "BenchClubFile.h"

#include "shell/basisContainer.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/conTODAY.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "shell/FrameOpening.h"
#include "shell/Startup.h"

#include <benchmark/benchmark.h>
#include <QApplication>

namespace {

constexpr int memberCount = 10000;

// The benchmark club of 10,000 members, and the ten addresses the administrator opened last.
class Club : public BenchClub
{
public:
    Club() : BenchClub(benchclub::clubFile(benchrun::scaled(memberCount)))
    {
        const int spacing = benchrun::scaled(memberCount) / 103;
        for (int id = 1; id <= 10; ++id)
            db().ExecuteSQL(
                QStringLiteral("INSERT INTO ADRESSEN_RECENT (ID, ADR_INR, BENUTZER) VALUES (?, ?, 'admin')"),
                {id, id * spacing}, QStringLiteral("bench"), QStringLiteral("fill"));

        const QString program = platform::programFolder();
        club.DatenbankMITGL = path;
        club.DatenbankDDC = QDir(program).filePath(QStringLiteral("DDC.mdb"));
        club.PfadPROGRAMM = program + QLatin1Char('/');
        club.PfadVEREIN = folder.path() + QLatin1Char('/');
        club.Username = QStringLiteral("admin");
        club.Name = QStringLiteral("Bench");
    }

    clsDatenbank club;
};

void OpenFrameWithStartPage10000Members(benchmark::State &state)
{
    Club bench;
    for (auto _ : state) {
        shell::OpenFrame(bench.club);
        QApplication::processEvents();
        fMDI *frame = shell::CurrentFrame();
        const fMDIChild *page = frame ? frame->ActiveProgramWindow() : nullptr;
        if (!page || page->Container()->CurName() != QLatin1String("conTODAY")) {
            state.SkipWithError("die Startseite fehlt");
            delete frame;
            break;
        }
        // Closing the club is no part of opening it.
        state.PauseTiming();
        delete frame;
        state.ResumeTiming();
    }
    if (kalvera::AppTavoro()->Errors()->Count() > 0)
        state.SkipWithError("Fehler beim Öffnen");
}
BENCHMARK(OpenFrameWithStartPage10000Members)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv, [] { kalvera::releaseAppTavoro(); });
}
