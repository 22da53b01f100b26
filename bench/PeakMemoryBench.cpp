// Peak memory of a run to the hub: the game off screen over the demo content, logged in without a
// person against the stand-in servers, for as many frames as it takes to reach the hub with the
// login reward over it, beside the bare SDL2 and EGL program presenting the same number of frames.
// Each is a child process, one after the other in each iteration; the figure is the most memory
// the system counted in RAM for it at once ("game_mb", "bare_mb"), and "x_bare" their ratio.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/HangDeadline.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

namespace {

using enginetest::Child;

// The demo's run test gives the road to the hub as many frames.
const char* const kFrames = "600";
const char* const kHubReached = "game state: GameStateHomestead";

double megabytes(long kilobytes)
{
    return static_cast<double>(kilobytes) / 1024;
}

void BM_PeakMemoryToHub(benchmark::State& state)
{
#if !defined(RAVLIN_PROGRAM)
    state.SkipWithError("this build has no game program, stand-in servers or demo content");
    return;
#else
    const enginetest::TempFolder folder;
    // The game's settings and log stay in the run's folder, out of the user's.
    const std::vector<std::string> environment = {
        "XDG_DATA_HOME=" + folder / "data", "HOME=" + folder / "home", "SDL_VIDEODRIVER=offscreen",
        "SDL_AUDIODRIVER=dummy"};
    const std::string clientIni = folder / "client.ini";
    Child server({RAVLIN_SERVER_PROGRAM, "--port", "0", "--client-ini", clientIni}, environment);
    if (!server.Started() || !server.WaitForOutput("ready", kHangDeadline)) {
        state.SkipWithError("the stand-in servers did not start");
        return;
    }
    const std::vector<std::string> game = {RAVLIN_PROGRAM,      "--headless",   "--auto-login",
                                           "--frames",          kFrames,        "--content",
                                           RAVLIN_DEMO_CONTENT, "--client-ini", clientIni};
    const std::vector<std::string> bare = {RAVLIN_BARE_FIRST_FRAME, kFrames};
    // The first run fills the renderer's cache of compiled shaders on disk, which a player's second
    // start finds full (a cold cache costs some megabytes more). The test suite's single run has
    // no use for the figures and skips it.
    if (std::getenv("RAVLIN_BENCH_ONCE") == nullptr) {
        Child warmUp(game, environment);
        enginetest::FinishProgramRun(warmUp);
    }
    long gameKb = 0;
    long bareKb = 0;
    for (auto _ : state) {
        Child gameRun(game, environment);
        const int gameStatus = enginetest::FinishProgramRun(gameRun);
        if (gameStatus != 0 || gameRun.Err().find(kHubReached) == std::string::npos) {
            state.SkipWithError(("the game did not reach the hub (status " +
                                 std::to_string(gameStatus) + ", " +
                                 Child::Meaning(gameRun.EndedBy()) + "):\n" + gameRun.Err())
                                    .c_str());
            break;
        }
        Child bareRun(bare, environment);
        if (enginetest::FinishProgramRun(bareRun) != 0) {
            state.SkipWithError(
                (std::string("the bare program failed: ") + Child::Meaning(bareRun.EndedBy()))
                    .c_str());
            break;
        }
        gameKb += gameRun.PeakResidentKb();
        bareKb += bareRun.PeakResidentKb();
    }
    server.Terminate();
    server.Finish(kHangDeadline);
    const double runs = static_cast<double>(state.iterations());
    state.counters["game_mb"] = megabytes(gameKb) / runs;
    state.counters["bare_mb"] = megabytes(bareKb) / runs;
    state.counters["x_bare"] = bareKb > 0 ? static_cast<double>(gameKb) / bareKb : 0;
#endif
}
BENCHMARK(BM_PeakMemoryToHub)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
