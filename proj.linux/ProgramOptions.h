#pragma once

#include <string>

// What the command line asks of one run of the program.
struct ProgramOptions {
    bool headless = false;
    bool showHelp = false;
    bool autoLogin = false;  // press the login screen's begin without a person
    bool verbose = false;    // the log's lines on standard error too
    bool checkOnly = false;  // stop once the options are read
    long frameLimit = -1;    // -1 runs until the window closes
    std::string contentFolder;
    std::string clientConfig;  // a "client.ini" to use in place of the content's
    std::string snapshotFile;  // a PNG file for the last frame drawn
    std::string error;         // non-empty when the command line could not be read
};

ProgramOptions parseProgramOptions(int argc, char** argv);
const char* programUsage();
