// What the person who sets up a club waits for when a conversion goes wrong: kalvera_convert's dry run of the 31-field
// list over an export of 1,000,000 lines of ";" (3 MB, every line refused for want of a name), the tool run as it is
// run, in a process of its own. PeakMB is that process's peak memory as the system counts it for the finished child;
// goal: no more than the tool's own start (about 85 MB), whatever the file's number of lines. When each refused line
// left its error in the run's error collection, the run held a million of them: 890 MB and 170 s.
//
//   taskset -c 7 build/bin/bench_convert --benchmark_repetitions=3

#include "BenchClub.h"

#include <benchmark/benchmark.h>
#include <cerrno>
#include <fcntl.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

// 1,000,000 in the full run; a thousand in the smoke run, where the tool's start is most of the time.
int exportLines()
{
    return benchrun::smokeRun ? 1000 : 1000000;
}

// A club with a user who may convert (the rights to make addresses and catalogues) and the export beside it.
class ConversionClub : public BenchClub
{
public:
    ConversionClub()
    {
        db().ExecuteSQL(QStringLiteral("INSERT INTO [USER] (ID, LOGIN, PWD) VALUES (7, 'kassierer', 'geheim')"), {},
                        QStringLiteral("bench"), QStringLiteral("fill"));
        for (const int right : {101, 102, 104})
            db().ExecuteSQL(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (?, 7, ?)"),
                            {right, right}, QStringLiteral("bench"), QStringLiteral("fill"));
        QFile file(source.filePath(QStringLiteral("daten.txt")));
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(";\r\n").repeated(exportLines())) < 0)
            benchrun::noteFailure(QStringLiteral("Die Exportdatei konnte nicht geschrieben werden."));
    }

    QTemporaryDir source;
};

// What a run of the tool left: its exit status and its peak memory in MB (0 when it could not run).
struct ToolRun
{
    int exitCode = -1;
    double peakMB = 0;
};

// Runs the tool with `arguments`, the password on its standard input; its output goes nowhere.
ToolRun runTool(const std::vector<std::string> &arguments)
{
    int input[2];
    if (::pipe(input) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    if (spawned != 0) {
        ::close(input[1]);
        return {};
    }
    [[maybe_unused]] const ssize_t written = ::write(input[1], "geheim\n", 7);
    ::close(input[1]);
    int status = 0;
    struct rusage usage = {};
    while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, double(usage.ru_maxrss) / 1024};
}

void ConvertDryRunList31OfAMillionLines(benchmark::State &state)
{
    ConversionClub club;
    const std::vector<std::string> arguments{
        KALVERA_CONVERT_TOOL, "--club",  club.folder.path().toStdString(), "--user", "kassierer",
        "--dry-run",          "liste31", club.source.path().toStdString()};
    ToolRun last;
    double peak = 0;
    for ([[maybe_unused]] auto _ : state) {
        last = runTool(arguments);
        peak = std::max(peak, last.peakMB);
    }
    if (last.exitCode != 0)
        state.SkipWithError(("kalvera_convert endete mit " + std::to_string(last.exitCode)).c_str());
    state.counters["PeakMB"] = peak;
    state.counters["Zeilen"] = exportLines();
}
BENCHMARK(ConvertDryRunList31OfAMillionLines)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
