// Start to first frame: the game run off screen for one frame over the demo content, beside a bare
// SDL2 and EGL program that opens the same surface and presents one cleared frame. Both are timed
// from the moment they are started until they have ended, one after the other in each iteration,
// so the ratio "x_bare" compares them under the same load of the machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/HangDeadline.h"
#include "tests/support/TempFolder.h"

namespace {

// Seconds from starting the program until it ended; negative when it could not start or failed.
double secondsToRun(const std::vector<std::string>& arguments,
                    const std::vector<std::string>& environment)
{
    const auto start = std::chrono::steady_clock::now();
    enginetest::Child run(arguments, environment);
    if (!run.Started() || run.Finish(kHangDeadline) != 0) {
        return -1;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_StartToFirstFrame(benchmark::State& state)
{
#if !defined(RAVLIN_PROGRAM)
    state.SkipWithError("this build has no game program or demo content");
    return;
#else
    const enginetest::TempFolder home;
    // The game's settings and log stay in the run's folder, out of the user's.
    const std::vector<std::string> environment = {"HOME=" + home.path()};
    const std::vector<std::string> game = {RAVLIN_PROGRAM, "--content", RAVLIN_DEMO_CONTENT,
                                           "--headless",   "--frames",  "1"};
    const std::vector<std::string> bare = {RAVLIN_BARE_FIRST_FRAME};
    // The first run of each fills the system's caches, which a player's second start finds full.
    if (secondsToRun(game, environment) < 0 || secondsToRun(bare, environment) < 0) {
        state.SkipWithError("the game or the bare program did not run");
        return;
    }
    double gameSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        const double gameRun = secondsToRun(game, environment);
        const double bareRun = secondsToRun(bare, environment);
        if (gameRun < 0 || bareRun < 0) {
            state.SkipWithError("the game or the bare program failed");
            return;
        }
        gameSeconds += gameRun;
        bareSeconds += bareRun;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["game_ms"] = gameSeconds / runs * 1000;
    state.counters["bare_ms"] = bareSeconds / runs * 1000;
    state.counters["x_bare"] = gameSeconds / bareSeconds;
#endif
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
