/*
 * Routes SDK_Log into one process-wide list through the callback for as long as an instance lives.
 * The constructor clears the list, so each capture starts empty, and the destructor removes the
 * callback for every instance, not just its own.
 */
#pragma once

#include <string>
#include <vector>

#include "base/Utility.h"

// Collects SDK_Log messages while alive.
class LogCapture {
public:
    LogCapture()
    {
        Lines().clear();
        SDK_SetLogCallback(&LogCapture::Receive);
    }
    ~LogCapture() { SDK_SetLogCallback(nullptr); }

    const std::vector<std::string>& lines() const { return Lines(); }
    bool Contains(const std::string& text) const
    {
        for (const std::string& line : Lines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Receive(const char* message) { Lines().push_back(message); }
};
