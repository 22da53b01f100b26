/*
 * Counts consecutive identical lines by comparing each with the last one kept; the first line
 * never counts as a repeat.
 */
#include "base/LogLineFolder.h"

bool LogLineFolder::Repeats(const std::string& line, int* repeatsBefore)
{
    if (m_hasLast && line == m_last) {
        ++m_repeats;
        return true;
    }
    *repeatsBefore = TakeRepeats();
    m_last = line;
    m_hasLast = true;
    return false;
}

int LogLineFolder::TakeRepeats()
{
    const int repeats = m_repeats;
    m_repeats = 0;
    return repeats;
}

std::string LogLineFolder::RepeatNote(int repeats)
{
    return "... repeated " + std::to_string(repeats) + " times";
}
