#ifndef TESTS_BASE_TABLE_TABLELOG_H
#define TESTS_BASE_TABLE_TABLELOG_H

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "base/LogSystem.h"

// Collects what the tables log: registers a console-only log file under the
// tables' id for the scope and captures standard output.
class TableLog {
public:
    TableLog() : m_file(nullptr, "tables", INT_MAX, LOG_LEVEL_DEBUG, 0)
    {
        CLogSystem::Instance()->SetLogFile(1, &m_file);
        ::testing::internal::CaptureStdout();
    }
    ~TableLog()
    {
        if (!m_taken) {
            ::testing::internal::GetCapturedStdout();
        }
        CLogSystem::Instance()->SetLogFile(1, nullptr);
    }

    std::string Take()
    {
        m_taken = true;
        return ::testing::internal::GetCapturedStdout();
    }

private:
    CLogFile m_file;
    bool m_taken = false;
};

#endif
