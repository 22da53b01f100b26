/*
 * Implements the levelled logger: a message is formatted once, folded when it repeats the one
 * before, then stamped with the clock's time and the calling thread, and printed to stdout or
 * appended to the current log file. File output goes through two swappable memory buffers, an
 * active one and a waiting back one. The back buffer is always written before the active one, by
 * opening the file in append mode for each write and closing it again. Before each file write,
 * CheckLogFileStat picks a new file name when the clock's day changes and moves aside a file grown
 * past the maximum.
 */
#include "base/LogFile.h"

#include <pthread.h>
#include <sys/stat.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/LogSystem.h"
#include "engine/platform/linux/CCFileSystem.h"

namespace {

const char kOlderFileSuffix[] = ".1";

// Writes the bytes from start up to end; an unopened file or an empty range writes nothing.
void WriteText(std::FILE* file, const char* start, const char* end)
{
    if (file != nullptr && end > start) {
        std::fwrite(start, 1, end - start, file);
    }
}

}  // namespace

// pthread_self's handle cast to a pointer; FormatLine prints it as a number in each line.
void* GetThreadID()
{
    return reinterpret_cast<void*>(pthread_self());
}

CLogFile::CLogFile(const char* directory, const char* baseName, int fileLevel, int consoleLevel,
                   int maxFileSize)
    : m_nFileLevel(fileLevel),
      m_nConsoleLevel(consoleLevel),
      m_szFilePath(),
      m_szBaseName(),
      m_szDirectory(),
      m_bBackPending(false),
      m_nMaxFileSize(maxFileSize),
      m_nDay(0),
      m_clock([] { return DateTime(); }),
      m_nFoldedLevel(0)
{
    // A null name counts as empty; longer names are cut to kPathSize - 1 characters.
    std::snprintf(m_szDirectory, sizeof(m_szDirectory), "%s", directory ? directory : "");
    std::snprintf(m_szBaseName, sizeof(m_szBaseName), "%s", baseName ? baseName : "");
    // Buffer 0 starts active and buffer 1 as the empty back buffer.
    m_buffers[0].reset(new char[kBufferSize]);
    m_buffers[1].reset(new char[kBufferSize]);
    m_pActiveStart = m_buffers[0].get();
    m_pWritePos = m_pActiveStart;
    m_pBackStart = m_buffers[1].get();
    m_pBackEnd = m_pBackStart;
}

CLogFile::~CLogFile()
{
    CLockGuard guard(m_lock);
    // A run of repeats still being counted is written before the logger goes, at the level of the
    // message that repeated.
    WriteRepeats(m_folder.TakeRepeats());
}

void CLogFile::SetClock(Clock clock)
{
    CLockGuard guard(m_lock);
    m_clock = std::move(clock);
}

int CLogFile::FormatLine(const DateTime& when, const void* threadId, const char* message,
                         char* line, int lineSize)
{
    // wanted is the full length snprintf would need, without the NUL.
    int wanted = std::snprintf(line, lineSize, "%2d/%02d/%02d %02d:%02d:%02d.%03d\ttId:%ld\t%s\n",
                               when.GetYear(), when.GetMonth(), when.GetDay(), when.GetHour(),
                               when.GetMinute(), when.GetSecond(), when.GetMilliSecond(),
                               static_cast<long>(reinterpret_cast<intptr_t>(threadId)), message);
    if (wanted < lineSize) {
        return wanted;
    }
    // A cut line still ends with its line feed, so that the next line starts clean.
    line[lineSize - 2] = '\n';
    // E.g. lineSize 8192 and a 9000-character message: snprintf keeps 8191 characters, the one at
    // index 8190 becomes the line feed, and 8191 is returned.
    return lineSize - 1;
}

void CLogFile::DiskLog(enum_LOG_LEVEL level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    DiskLogV(level, format, args);
    va_end(args);
}

void CLogFile::DiskLogV(enum_LOG_LEVEL level, const char* format, va_list args)
{
    // Formatting is skipped only when neither the file nor the console would show the message.
    if (level < m_nFileLevel && level < m_nConsoleLevel) {
        return;
    }
    char message[kMessageSize] = {};
    // Formatted before the lock is taken; text beyond kMessageSize - 1 characters is cut.
    std::vsnprintf(message, sizeof(message), format, args);

    CLockGuard guard(m_lock);
    int repeatsBefore = 0;
    // Folding compares the formatted text alone, before the timestamp is added, so identical
    // messages fold even when logged at different times.
    if (m_folder.Repeats(message, &repeatsBefore)) {
        return;
    }
    WriteRepeats(repeatsBefore);
    // Set after the old run's note is written, so that the note carries the level of the message
    // it counts, not the new one's.
    m_nFoldedLevel = level;
    WriteMessage(level, message);
}

void CLogFile::WriteRepeats(int repeats)
{
    if (repeats > 0) {
        WriteMessage(m_nFoldedLevel, LogLineFolder::RepeatNote(repeats).c_str());
    }
}

void CLogFile::WriteMessage(int level, const char* message)
{
    char line[kMessageSize] = {};
    int length = FormatLine(m_clock(), GetThreadID(), message, line, sizeof(line));
    // Console and file thresholds are checked apart, so one message can reach either or both.
    if (level >= m_nConsoleLevel) {
        std::fputs(line, stdout);
    }
    if (level >= m_nFileLevel) {
        // Each line is buffered and then written out at once, so the file is reopened for every
        // line that reaches it.
        AppendLine(line, length);
        WriteAllBufToFile();
    }
}

void CLogFile::AppendLine(const char* line, int length)
{
    // Room means the buffered text plus the line stays below kBufferSize, so at least one byte is
    // always spare.
    auto fits = [this, length] { return m_pWritePos + length - m_pActiveStart < kBufferSize; };
    // The active buffer cannot be swapped while the back one still waits, so the back one is
    // written first.
    if (m_bBackPending && !fits()) {
        WriteBackBufToFile();
    }
    // Swap: the filled active buffer becomes the back buffer, and the other, empty one takes new
    // lines.
    if (!fits() && m_pWritePos > m_pActiveStart && !m_bBackPending) {
        char* other =
            m_pActiveStart == m_buffers[0].get() ? m_buffers[1].get() : m_buffers[0].get();
        m_pBackStart = m_pActiveStart;
        m_pBackEnd = m_pWritePos;
        m_bBackPending = true;
        m_pActiveStart = other;
        m_pWritePos = other;
    }
    // Reached only by a line of kBufferSize bytes or more, which is dropped; lines from
    // WriteMessage are under kMessageSize, far below that.
    if (!fits()) {
        return;
    }
    std::memcpy(m_pWritePos, line, length);
    m_pWritePos += length;
}

void CLogFile::WriteAllBufToFile()
{
    CLockGuard guard(m_lock);
    // Called first so that the lines go to today's file and not to one just grown past its limit.
    CheckLogFileStat();
    std::FILE* file = std::fopen(m_szFilePath, "ab");
    // The back buffer holds older lines than the active one, so it goes out first.
    if (m_bBackPending) {
        WriteText(file, m_pBackStart, m_pBackEnd);
        m_pBackEnd = m_pBackStart;
        m_bBackPending = false;
    }
    WriteText(file, m_pActiveStart, m_pWritePos);
    // Both buffers are emptied whether or not the file opened.
    m_pWritePos = m_pActiveStart;
    if (file != nullptr) {
        std::fclose(file);
    }
}

void CLogFile::WriteBackBufToFile()
{
    CLockGuard guard(m_lock);
    CheckLogFileStat();
    // Checked after CheckLogFileStat, so the file name may change even when nothing is written.
    if (!m_bBackPending) {
        return;
    }
    std::FILE* file = std::fopen(m_szFilePath, "ab");
    WriteText(file, m_pBackStart, m_pBackEnd);
    if (file != nullptr) {
        std::fclose(file);
    }
    m_pBackEnd = m_pBackStart;
    m_bBackPending = false;
}

void CLogFile::CheckLogFileStat()
{
    CLockGuard guard(m_lock);
    // Only the day of the month is compared; when it changes a new name is made, and the size
    // check waits for the next call.
    int today = m_clock().GetDay();
    if (today != m_nDay) {
        m_nDay = today;
        // Dated names include the time of the call, so each day gets its own file; plain names
        // keep one file across days.
        if (CLogSystem::Instance()->IsDatedFileNames()) {
            MakeLogfilenameWithPostfix();
        } else {
            MakePlainFilename();
        }
        return;
    }
    struct stat info {};
    // A file that cannot be stat'ed, as before its first write, is left alone. The rename frees
    // the path, so the next append creates a new file.
    if (stat(m_szFilePath, &info) == 0 && info.st_size > m_nMaxFileSize) {
        // One older file is kept: the file before it goes, so a flood cannot fill the disk.
        engine::ccRenameFile(m_szFilePath, std::string(m_szFilePath) + kOlderFileSuffix);
    }
}

void CLogFile::MakeLogfilenameWithPostfix()
{
    CLockGuard guard(m_lock);
    DateTime now = m_clock();
    // Without a directory, the file is named relative to the working directory.
    const char* separator = m_szDirectory[0] != '\0' ? "/" : "";
    // %.2d prints each field with at least two digits, so 42 milliseconds give "42" and 7 give
    // "07".
    int length = std::snprintf(
        m_szFilePath, sizeof(m_szFilePath), "%s%s%s_%.4d%.2d%.2d_%.2d%.2d%.2d_%.2d.log",
        m_szDirectory, separator, m_szBaseName, now.GetYear(), now.GetMonth(), now.GetDay(),
        now.GetHour(), now.GetMinute(), now.GetSecond(), now.GetMilliSecond());
    DropCutPath(length);
}

void CLogFile::MakePlainFilename()
{
    const char* separator = m_szDirectory[0] != '\0' ? "/" : "";
    // E.g. directory "logs" and base name "app" give "logs/app.log".
    int length = std::snprintf(m_szFilePath, sizeof(m_szFilePath), "%s%s%s.log", m_szDirectory,
                               separator, m_szBaseName);
    DropCutPath(length);
}

void CLogFile::DropCutPath(int length)
{
    // A cut path would name some other file; with no path the text is dropped.
    if (length < 0 || length >= static_cast<int>(sizeof(m_szFilePath))) {
        // snprintf returns the full length wanted, so with kPathSize 256 a length of 256 or more
        // means the path was cut; a negative length is a formatting error.
        m_szFilePath[0] = '\0';
    }
}
