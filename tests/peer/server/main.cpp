// ravlin-server: the demo's stand-in for the login and game servers and the HTTP addresses of
// "client.ini", on 127.0.0.1 only, until it is interrupted or terminated.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/platform/CCCommon.h"
#include "engine/platform/linux/CCFileSystem.h"
#include "tests/peer/DemoWorld.h"
#include "tests/peer/StandIn.h"
#include "tests/peer/ServerLog.h"
#include "tests/support/content/DemoPack.h"

namespace {

// How long the log's lines are waited for, before the ready line (so that whoever reads it finds
// the servers' ports in the log) and at the end: a reader takes them at once, and one that never
// reads must not keep the program from starting or ending.
constexpr std::chrono::seconds kLogWaitLimit{2};

// Standard output carries the ready line alone: whoever started the servers may stop reading
// it then, and a full pipe must never hold a server up.
void letGoOfStandardOutput()
{
    std::fflush(stdout);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) {
        ::dup2(nowhere, STDOUT_FILENO);
        ::close(nowhere);
    }
}

struct ServerOptions {
    int port = demoworld::kHttpPort;
    std::string clientIni;
    bool showHelp = false;
    std::string error;
};

const char* const kUsage =
    "usage: ravlin-server [options]\n"
    "  --port N          the HTTP port on 127.0.0.1 (default 47810, the one the demo content's\n"
    "                    client.ini names; 0: one the system picks)\n"
    "  --client-ini FILE write a client.ini that points the game at these servers\n"
    "  --help            show this text\n"
    "Runs until interrupted (Ctrl+C) or terminated. Standard output says \"ready PORT\" once the\n"
    "servers listen, and nothing after it; the log goes to standard error.\n";

bool parsePort(const char* text, int* port)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 65535) {
        return false;
    }
    *port = static_cast<int>(value);
    return true;
}

ServerOptions parseOptions(int argc, char** argv)
{
    ServerOptions options;
    for (int i = 1; i < argc && options.error.empty(); ++i) {
        const char* arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            options.showHelp = true;
        } else if (std::strcmp(arg, "--port") == 0 && hasValue) {
            if (!parsePort(argv[++i], &options.port)) {
                options.error = std::string("--port needs a port number, not ") + argv[i];
            }
        } else if (std::strcmp(arg, "--client-ini") == 0 && hasValue) {
            options.clientIni = argv[++i];
        } else {
            options.error = std::string("unknown or incomplete option ") + arg;
        }
    }
    return options;
}

// Runs the servers until one of the stop signals comes; the exit status.
int serve(const ServerOptions& options, const sigset_t& stopSignals, ServerLog& log)
{
    // The stand-in enhances heroes by the game's own rules, which read these tables.
    if (!contentkit::LoadDemoHeroRuleTables()) {
        log.Line("the demo's hero tables do not read");
        return 1;
    }
    testpeer::StandIn servers(options.port);
    if (!servers.Listening()) {
        log.Line("cannot listen on 127.0.0.1:" + std::to_string(options.port) + " (" +
                 servers.ListenError() + ")");
        return 1;
    }
    servers.SetLog([&log](const std::string& line) { log.Line(line); });
    if (!options.clientIni.empty() &&
        !engine::ccWriteFileAtomically(options.clientIni, servers.ClientIni(), 0644)) {
        log.Line("cannot write " + options.clientIni);
        return 1;
    }
    log.Line("a local stand-in for the game's servers: HTTP on 127.0.0.1:" +
             std::to_string(servers.HttpPort()) +
             ", login on 127.0.0.1:" + std::to_string(servers.LoginPort()) +
             ", game on 127.0.0.1:" + std::to_string(servers.GamePort()));
    log.Flush(kLogWaitLimit);
    // The line a script waits for: everything above is in place.
    std::printf("ready %d\n", servers.HttpPort());
    letGoOfStandardOutput();

    int received = 0;
    sigwait(&stopSignals, &received);
    log.Line(std::string("stopping (") + strsignal(received) + ")");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const ServerOptions options = parseOptions(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "ravlin-server: %s\n%s", options.error.c_str(), kUsage);
        return 2;
    }
    if (options.showHelp) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // Blocked before the servers' threads start, so that they inherit the mask and only the
    // wait below takes the signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    ServerLog log(STDERR_FILENO);
    // What the game's own code logs (reading the tables, the clients' packets) joins the
    // servers' log.
    engine::ccSetLogReceiver([&log](const std::string& line) { log.Line(line); });
    const int status = serve(options, stopSignals, log);
    engine::ccSetLogReceiver(nullptr);
    log.Flush(kLogWaitLimit);
    return status;
}
