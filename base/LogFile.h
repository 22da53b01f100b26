#ifndef BASE_LOGFILE_H
#define BASE_LOGFILE_H

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <memory>

#include "base/DateTime.h"
#include "base/LogLineFolder.h"
#include "base/Utility.h"
#include "base/lock.h"

// The level of a message; a message reaches the file or the console when its
// level is at least the file's threshold for it.
enum enum_LOG_LEVEL {
    LOG_LEVEL_DEBUG = 0,
    LOG_LEVEL_INFO = 1,
    LOG_LEVEL_ERROR = 2,
    LOG_LEVEL_FATAL = 3,
};

// The calling thread's handle.
void* GetThreadID();

// A levelled logger writing timestamped lines to the console and to dated log
// files in one directory. A new file starts at the first write of each day; a
// file grown beyond the maximum size is moved aside to its name and ".1"
// (replacing the one there) and writing starts afresh, so a flood costs at most
// about twice the maximum. A message that repeats the one before is counted
// instead of written, and the count ("... repeated N times") is written before
// the next different message or when the logger goes away.
class CLogFile {
public:
    // Where the time of each line and of each file name comes from.
    typedef std::function<DateTime()> Clock;

    static const int kPathSize = 256;
    static const int kBufferSize = 1024 * 1024;
    static const int kMessageSize = 8192;

    CLogFile(const char* directory, const char* baseName, int fileLevel, int consoleLevel,
             int maxFileSize);
    ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    void SetClock(Clock clock);

    void DiskLog(enum_LOG_LEVEL level, const char* format, ...) BASE_PRINTF_FORMAT(3, 4);
    void DiskLogV(enum_LOG_LEVEL level, const char* format, va_list args) BASE_PRINTF_FORMAT(3, 0);

    void WriteBackBufToFile();
    void WriteAllBufToFile();
    void CheckLogFileStat();
    void MakeLogfilenameWithPostfix();

    // The file that the next write goes to (empty before the first write).
    const char* GetCurrentFilePath() const { return m_szFilePath; }

    // Writes "2026/03/05 09:07:03.042<TAB>tId:<id><TAB><message>\n" into line,
    // cut to lineSize - 1 characters but still ending with its line feed;
    // returns its length.
    static int FormatLine(const DateTime& when, const void* threadId, const char* message,
                          char* line, int lineSize);

private:
    // Formats the message into a line and writes it where its level reaches.
    void WriteMessage(int level, const char* message);
    void WriteRepeats(int repeats);
    void AppendLine(const char* line, int length);
    void MakePlainFilename();
    void DropCutPath(int length);

    int m_nFileLevel;
    int m_nConsoleLevel;
    char m_szFilePath[kPathSize];
    char m_szBaseName[kPathSize];
    char m_szDirectory[kPathSize];
    std::unique_ptr<char[]> m_buffers[2];
    char* m_pActiveStart;
    char* m_pBackStart;
    char* m_pWritePos;
    char* m_pBackEnd;
    bool m_bBackPending;
    CLock m_lock;
    int m_nMaxFileSize;
    int m_nDay;
    Clock m_clock;
    LogLineFolder m_folder;
    int m_nFoldedLevel;  // the level of the message whose repeats are being counted
};

#endif
