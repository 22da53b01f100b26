#pragma once

#include <string>
#include <vector>

#include "engine/platform/CCCommon.h"

// Collects the log lines of the engine (CCLog) and of the game (SDK_Log) while alive, in place
// of standard output: the one way a test looks at what a call logged.
class LogCapture {
public:
    LogCapture()
    {
        engine::ccSetLogReceiver([this](const std::string& line) { m_lines.push_back(line); });
    }
    ~LogCapture() { engine::ccSetLogReceiver(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    bool Contains(const std::string& text) const
    {
        for (const std::string& line : m_lines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    std::vector<std::string> m_lines;
};
