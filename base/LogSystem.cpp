/*
 * Holds the process-wide registry of log files and forwards formatted messages to the one chosen
 * by id.
 */
#include "base/LogSystem.h"

#include <cstdarg>

CLogSystem::CLogSystem() : m_bDatedFileNames(true), m_pLogFiles(), m_pDefaultLog(nullptr) {}

CLogSystem* CLogSystem::Instance()
{
    // Never freed: other threads may still log while the process ends.
    static CLogSystem* s_instance = new CLogSystem();
    return s_instance;
}

CLogFile* CLogSystem::GetLogFlieById(int id) const
{
    // An id out of range or with an empty slot, e.g. 20 or an unset 3, falls back to the default
    // file.
    if (id >= 0 && id < kMaxLogFiles && m_pLogFiles[id] != nullptr) {
        return m_pLogFiles[id];
    }
    return m_pDefaultLog;
}

bool CLogSystem::SetLogFile(int id, CLogFile* file)
{
    if (id < 0 || id >= kMaxLogFiles) {
        return false;
    }
    m_pLogFiles[id] = file;
    return true;
}

void CLogSystem::Log(int id, enum_LOG_LEVEL level, const char* format, ...)
{
    CLogFile* file = GetLogFlieById(id);
    if (file == nullptr) {
        return;
    }
    va_list args;
    va_start(args, format);
    file->DiskLogV(level, format, args);
    va_end(args);
}
