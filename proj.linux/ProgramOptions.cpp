/*
 * Turns the command line into ProgramOptions and supplies the usage text. Parsing stops at the
 * first option it cannot read and leaves the message in error. An option that takes a value
 * consumes the next argument; one given last, without a value, falls through to the
 * unknown-or-incomplete error. A later repeat of an option overrides the earlier one.
 */
#include "proj.linux/ProgramOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

static bool parseFrameCount(const char* text, long* frames)
{
    char* end = nullptr;
    // errno is cleared first so that a range error from strtol is not confused with one left by an
    // earlier call.
    errno = 0;
    long value = std::strtol(text, &end, 10);
    // Rejects overflow, no digits, trailing text and negatives: "12" gives 12, while "12x", "" and
    // "-3" fail. Leading spaces or a plus sign are still accepted by strtol.
    if (errno != 0 || end == text || *end != '\0' || value < 0) {
        return false;
    }
    *frames = value;
    return true;
}

ProgramOptions parseProgramOptions(int argc, char** argv)
{
    ProgramOptions options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            options.showHelp = true;
        } else if (std::strcmp(arg, "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(arg, "--auto-login") == 0) {
            options.autoLogin = true;
        } else if (std::strcmp(arg, "--verbose") == 0 || std::strcmp(arg, "-v") == 0) {
            options.verbose = true;
        } else if (std::strcmp(arg, "--check-options") == 0) {
            options.checkOnly = true;
        } else if (std::strcmp(arg, "--snapshot") == 0 && hasValue) {
            options.snapshotFile = argv[++i];
        } else if (std::strcmp(arg, "--frames") == 0 && hasValue) {
            // A bad count leaves frameLimit at -1 and sets error, which ends the loop below.
            if (!parseFrameCount(argv[++i], &options.frameLimit)) {
                options.error = std::string("--frames needs a whole number, not ") + argv[i];
            }
        } else if (std::strcmp(arg, "--content") == 0 && hasValue) {
            options.contentFolder = argv[++i];
        } else if (std::strcmp(arg, "--client-ini") == 0 && hasValue) {
            options.clientConfig = argv[++i];
        } else {
            options.error = std::string("unknown or incomplete option ") + arg;
        }
        // The first error ends the parse, so later arguments are not looked at.
        if (!options.error.empty()) {
            break;
        }
    }
    return options;
}

const char* programUsage()
{
    return "usage: ravlin [options]\n"
           "  --headless      draw off screen, without a window (the default when there is\n"
           "                  no display)\n"
           "  --frames N      stop after N frames\n"
           "  --content DIR   the content folder (default: content/ beside the program)\n"
           "  --client-ini FILE\n"
           "                  the servers to play against, named as in client.ini, in place\n"
           "                  of the content's client.ini\n"
           "  --auto-login    get past the login screen without a person: close the\n"
           "                  announcement and press begin as soon as a zone is shown\n"
           "  --snapshot FILE save the last frame drawn as a PNG file when the run ends\n"
           "  --verbose, -v   copy the log's lines to standard error (the log file is\n"
           "                  ravlin.log in the program's data folder)\n"
           "  --check-options read the options, say what is wrong with them, and stop\n"
           "  --help          show this text\n";
}
