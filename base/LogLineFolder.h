#ifndef BASE_LOGLINEFOLDER_H
#define BASE_LOGLINEFOLDER_H

#include <string>

// Folds runs of one repeated log line, so that a flood of the same message costs one line and a
// count: the first line of a run is written, the repeats are counted, and the count is said
// ("... repeated N times") before the next different line. Not locked: its owner serialises it.
class LogLineFolder {
public:
    // Whether the line repeats the one before (it is then counted and not to be written). When
    // it does not, *repeatsBefore receives the repeats of the run it ends (0 when none) and the
    // line starts a new run.
    bool Repeats(const std::string& line, int* repeatsBefore);
    // The repeats not yet said, forgotten once taken (0 when none).
    int TakeRepeats();

    // "... repeated N times".
    static std::string RepeatNote(int repeats);

private:
    std::string m_last;
    bool m_hasLast = false;
    int m_repeats = 0;
};

#endif
