// The bound on the program's runs in these tests: a run is ended for the work it does, never for
// the wall time a loaded machine makes it take.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/HangDeadline.h"

namespace {

using enginetest::Child;
using std::chrono::seconds;

struct WorkCase {
    const char* what;
    const char* script;
    seconds processorBudget;
    seconds idleLimit;
    int status;  // -1: killed
};

// Counting in the shell: a few seconds of work here, longer than the idle limit it runs under.
const char* const kCounting = "i=0; while [ $i -lt 3000000 ]; do i=$((i+1)); done; exit 4";

const WorkCase kWorkCases[] = {
    {"ends on its own", "echo out; echo err >&2; exit 3", kHangDeadline, kHangDeadline, 3},
    {"works past the idle limit", kCounting, kHangDeadline, seconds(1), 4},
    {"loops past its budget", "while :; do :; done", seconds(1), kHangDeadline, -1},
    {"waits without working", "exec sleep 600", kHangDeadline, seconds(2), -1},
};

TEST(ChildProcessTest, ARunIsBoundedByItsWorkNotByTheWallClock)
{
    for (const WorkCase& run : kWorkCases) {
        Child child({"/bin/sh", "-c", run.script}, {});
        ASSERT_TRUE(child.Started()) << run.what;
        EXPECT_EQ(child.FinishWork(run.processorBudget, run.idleLimit), run.status) << run.what;
        if (run.status == 3) {
            EXPECT_EQ(child.Out(), "out\n");
            EXPECT_EQ(child.Err(), "err\n");
        }
    }
}

}  // namespace
