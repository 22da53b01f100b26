// Start to first frame: the game run off screen for one frame over the demo content, beside a bare
// SDL2 and EGL program that opens the same surface and presents one cleared frame. Both are timed
// from the moment they are started until they have ended, one after the other in each iteration,
// so the ratio "x_bare" compares them under the same load of the machine.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

// The environment of the children: this one's, with HOME in a folder of the run, so that the
// game's settings and log stay out of the user's.
std::vector<std::string> childEnvironment(const std::string& home)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::string(*entry).rfind("HOME=", 0) != 0) {
            variables.emplace_back(*entry);
        }
    }
    variables.push_back("HOME=" + home);
    return variables;
}

// Seconds from starting the program until it ended; negative when it could not start or failed.
double secondsToRun(const std::vector<std::string>& arguments,
                    const std::vector<std::string>& environment)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& variable : environment) {
        envp.push_back(const_cast<char*>(variable.c_str()));
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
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
    const std::vector<std::string> environment = childEnvironment(home.path());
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
