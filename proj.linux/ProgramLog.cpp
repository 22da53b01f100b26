#include "proj.linux/ProgramLog.h"

#include "engine/platform/CCCommon.h"
#include "engine/platform/linux/CCFileSystem.h"

namespace {

// A long session keeps this much of its log and as much again of the one before.
const long kLogFileLimit = 4 * 1024 * 1024;

}  // namespace

ProgramLog::ProgramLog(const std::string& folder, bool copyToStandardError)
    : m_path(folder + "ravlin.log"), m_copyToStandardError(copyToStandardError)
{
    m_file = engine::ccOpenLogFile(m_path, kLogFileLimit);
    if (m_file == nullptr) {
        std::fprintf(stderr, "ravlin: cannot write the log file %s; the log is not kept%s\n",
                     m_path.c_str(), copyToStandardError ? " (it goes to standard error)" : "");
    }
    engine::ccSetLogReceiver([this](const std::string& line) { write(line); });
}

ProgramLog::~ProgramLog()
{
    // Lines of the program's last moments (objects destroyed after main) still stay off
    // standard output.
    if (m_copyToStandardError) {
        engine::ccSetLogReceiver(
            [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    } else {
        engine::ccSetLogReceiver([](const std::string&) {});
    }
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
}

void ProgramLog::write(const std::string& line)
{
    if (m_file != nullptr) {
        std::fprintf(m_file, "%s\n", line.c_str());
    }
    if (m_copyToStandardError) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}
