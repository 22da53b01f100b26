#ifndef TESTS_SUPPORT_PROGRAMRUN_H
#define TESTS_SUPPORT_PROGRAMRUN_H

#include <chrono>

#include "tests/support/ChildProcess.h"
#include "tests/support/HangDeadline.h"

namespace enginetest {

// A run of the game program (or of the bare program beside it) draws its frames in software, so
// on a loaded machine it can take minutes without anything being wrong; it is bounded by its work
// instead of the wall clock. The longest run uses well under a minute of processor time, all
// threads together, and uses some every second: one that takes the hang deadline's worth, or goes
// that long without any, hangs. A hang that keeps a thread busy (the audio thread mixes every
// buffer whatever the main thread does) is caught by the backstop, ten minutes of wall time: far
// past any healthy run, and early enough that the test program's limit (tests/CMakeLists.txt)
// leaves the other runs their time and the report of the hung one is seen.
constexpr auto kProgramRunBackstop = std::chrono::minutes(10);

// The run's exit status, as Child::FinishWork; EndedBy() says whether a bound ended it.
inline int FinishProgramRun(Child& program)
{
    return program.FinishWork(kHangDeadline, kHangDeadline, kProgramRunBackstop);
}

}  // namespace enginetest

#endif
