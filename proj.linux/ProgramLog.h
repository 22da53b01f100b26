#pragma once

#include <cstdio>
#include <string>

// Where the engine's and the game's log lines go in a run of the program: the file ravlin.log
// in the program's data folder and, when asked, standard error; never standard output. While
// alive it is the log channel's receiver.
class ProgramLog {
public:
    // Opens the log file in the folder. When it cannot be opened the run goes on and says so
    // once on standard error; the lines then reach standard error only when copied there.
    ProgramLog(const std::string& folder, bool copyToStandardError);
    ~ProgramLog();
    ProgramLog(const ProgramLog&) = delete;
    ProgramLog& operator=(const ProgramLog&) = delete;

    const std::string& path() const { return m_path; }

private:
    void write(const std::string& line);

    std::string m_path;
    std::FILE* m_file = nullptr;
    bool m_copyToStandardError = false;
};
