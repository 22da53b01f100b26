#ifndef BASE_LOGSYSTEM_H
#define BASE_LOGSYSTEM_H

#include "base/LogFile.h"

// Keeps up to 16 log files by id plus a default one. The log system does not
// own them: whoever registers a file keeps it alive while it is registered.
class CLogSystem {
public:
    static const int kMaxLogFiles = 16;

    static CLogSystem* Instance();

    // The file registered under the id when there is one, otherwise the default
    // file; null when neither is set.
    CLogFile* GetLogFlieById(int id) const;

    // Registers a file under an id 0 to 15 (null empties the slot); returns false
    // for any other id.
    bool SetLogFile(int id, CLogFile* file);
    void SetDefaultLogFile(CLogFile* file) { m_pDefaultLog = file; }

    // On: log file names carry the date and time; off: the base name and ".log".
    bool IsDatedFileNames() const { return m_bDatedFileNames; }
    void SetDatedFileNames(bool dated) { m_bDatedFileNames = dated; }

    // Logs to the file that GetLogFlieById gives; dropped when there is none.
    void Log(int id, enum_LOG_LEVEL level, const char* format, ...) BASE_PRINTF_FORMAT(4, 5);

private:
    CLogSystem();

    bool m_bDatedFileNames;
    CLogFile* m_pLogFiles[kMaxLogFiles];
    CLogFile* m_pDefaultLog;
};

#endif
