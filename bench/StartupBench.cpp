// Start to first frame: the game run off screen for one frame over the demo content, beside a bare
// SDL2 and EGL program that opens the same surface and presents one cleared frame. Both are timed
// from the moment they are started until they have ended, one after the other in each iteration,
// so the ratio "x_bare" compares them under the same load of the machine.
//
// Wall time moves with the machine's load; the instructions the main thread runs in the same span
// (from its start to the end of the one-frame run: the first swap and the shutdown after it) do
// not. BM_StartToFirstFrameInstructions counts them, by the processor's counter where the
// system lets a program read it and otherwise by running both programs under callgrind (slow;
// the test suite's single run counts nothing).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

namespace {

// Seconds from starting the program until it ended; negative when it could not start or failed.
double secondsToRun(const std::vector<std::string>& arguments,
                    const std::vector<std::string>& environment)
{
    const auto start = std::chrono::steady_clock::now();
    enginetest::Child run(arguments, environment);
    if (!run.Started() || enginetest::FinishProgramRun(run) != 0) {
        return -1;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The first line of a counter's report that holds the key; empty when none does.
std::string lineWith(const std::string& report, const std::string& key)
{
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find(key) != std::string::npos) {
            return line;
        }
    }
    return std::string();
}

// The number the text starts with, or -1 when it starts with none (a counter the system refused
// reads "<not supported>").
double leadingNumber(const std::string& text)
{
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    return end != text.c_str() ? number : -1;
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Instructions the program's first thread ran from its start until it ended; -1 when the counter
// could not count them.
class InstructionCounter {
public:
    virtual ~InstructionCounter() = default;
    virtual const char* name() const = 0;
    virtual double count(const std::vector<std::string>& program,
                         const std::vector<std::string>& environment) const = 0;

protected:
    static bool run(const std::vector<std::string>& arguments,
                    const std::vector<std::string>& environment)
    {
        enginetest::Child counted(arguments, environment);
        return counted.Started() && enginetest::FinishProgramRun(counted) == 0;
    }
};

#if defined(RAVLIN_PERF_PROGRAM)
// The processor's counter, following the first thread only (--no-inherit): the renderer's and
// loaders' threads are left out.
class PerfCounter : public InstructionCounter {
public:
    explicit PerfCounter(const enginetest::TempFolder& folder) : m_report(folder / "perf.csv") {}
    const char* name() const override { return "perf"; }
    double count(const std::vector<std::string>& program,
                 const std::vector<std::string>& environment) const override
    {
        std::vector<std::string> arguments = {
            RAVLIN_PERF_PROGRAM, "stat", "--no-inherit", "-x", ";", "-e",
            "instructions:u",    "-o",   m_report,       "--"};
        arguments.insert(arguments.end(), program.begin(), program.end());
        return run(arguments, environment)
                   ? leadingNumber(lineWith(fileText(m_report), ";instructions"))
                   : -1;
    }

private:
    std::string m_report;
};
#endif

#if defined(RAVLIN_VALGRIND_PROGRAM)
// Callgrind's count of the instructions of each thread, in a file of its own per thread; the
// first file is the first thread's. A single count once came out 1,000 M instructions higher,
// the renderer's disk cache of compiled shaders missing: the first run under callgrind makes sure
// of that cache, the second is counted.
class CallgrindCounter : public InstructionCounter {
public:
    explicit CallgrindCounter(const enginetest::TempFolder& folder)
        : m_profile(folder / "callgrind.out")
    {
    }
    const char* name() const override { return "callgrind"; }
    double count(const std::vector<std::string>& program,
                 const std::vector<std::string>& environment) const override
    {
        std::vector<std::string> arguments = {RAVLIN_VALGRIND_PROGRAM, "--tool=callgrind",
                                              "--separate-threads=yes",
                                              "--callgrind-out-file=" + m_profile};
        arguments.insert(arguments.end(), program.begin(), program.end());
        const std::string totals = "totals:";
        const std::string line = run(arguments, environment) && run(arguments, environment)
                                     ? lineWith(fileText(m_profile + "-01"), totals)
                                     : std::string();
        return line.empty() ? -1 : leadingNumber(line.substr(totals.size()));
    }

private:
    std::string m_profile;
};
#endif

// The game's and the bare program's runs to their first frame.
struct Runs {
    enginetest::TempFolder home;
    // The game's settings and log stay in the run's folder, out of the user's.
    std::vector<std::string> environment = {"HOME=" + home.path()};
    std::vector<std::string> game;
    std::vector<std::string> bare;
};

// The runs, each program run once: the first run of each fills the system's caches, which a
// player's second start finds full. Null, with the benchmark skipped, when this build has no
// game or either program does not run.
std::unique_ptr<Runs> warmRuns(benchmark::State& state)
{
#if !defined(RAVLIN_PROGRAM)
    state.SkipWithError("this build has no game program or demo content");
    return nullptr;
#else
    auto runs = std::make_unique<Runs>();
    runs->game = {RAVLIN_PROGRAM, "--content", RAVLIN_DEMO_CONTENT, "--headless", "--frames", "1"};
    runs->bare = {RAVLIN_BARE_FIRST_FRAME};
    if (secondsToRun(runs->game, runs->environment) < 0 ||
        secondsToRun(runs->bare, runs->environment) < 0) {
        state.SkipWithError("the game or the bare program did not run");
        return nullptr;
    }
    return runs;
#endif
}

void BM_StartToFirstFrame(benchmark::State& state)
{
    const std::unique_ptr<Runs> runs = warmRuns(state);
    if (!runs) {
        return;
    }
    double gameSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        const double gameRun = secondsToRun(runs->game, runs->environment);
        const double bareRun = secondsToRun(runs->bare, runs->environment);
        if (gameRun < 0 || bareRun < 0) {
            state.SkipWithError("the game or the bare program failed");
            return;
        }
        gameSeconds += gameRun;
        bareSeconds += bareRun;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["game_ms"] = gameSeconds / iterations * 1000;
    state.counters["bare_ms"] = bareSeconds / iterations * 1000;
    state.counters["x_bare"] = gameSeconds / bareSeconds;
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartToFirstFrameInstructions(benchmark::State& state)
{
    // The test suite's single run only checks that the case runs: it counts nothing, and spends
    // no warm-up runs on it (its sanitizers would also keep callgrind from running).
    std::vector<std::unique_ptr<InstructionCounter> > counters;
    const enginetest::TempFolder reports;
    if (std::getenv("RAVLIN_BENCH_ONCE") == nullptr) {
#if defined(RAVLIN_PERF_PROGRAM)
        counters.push_back(std::make_unique<PerfCounter>(reports));
#endif
#if defined(RAVLIN_VALGRIND_PROGRAM)
        counters.push_back(std::make_unique<CallgrindCounter>(reports));
#endif
    }
    if (counters.empty()) {
        state.SetLabel("no instruction counter here");
        for (auto _ : state) {
        }
        return;
    }
    const std::unique_ptr<Runs> runs = warmRuns(state);
    if (!runs) {
        return;
    }
    double gameInstructions = -1;
    double bareInstructions = -1;
    for (auto _ : state) {
        for (const auto& counter : counters) {
            gameInstructions = counter->count(runs->game, runs->environment);
            bareInstructions = counter->count(runs->bare, runs->environment);
            if (gameInstructions > 0 && bareInstructions > 0) {
                state.SetLabel(std::string("counted by ") + counter->name());
                break;
            }
        }
    }
    if (gameInstructions <= 0 || bareInstructions <= 0) {
        state.SetLabel("no instruction counter here");
        return;
    }
    state.counters["game_Minstr"] = gameInstructions / 1e6;
    state.counters["bare_Minstr"] = bareInstructions / 1e6;
    state.counters["x_bare"] = gameInstructions / bareInstructions;
}
// Counts do not vary between runs, and one run under callgrind takes a while.
BENCHMARK(BM_StartToFirstFrameInstructions)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
