// The bound on the program's runs in these tests: a run is ended for the work it does; the wall
// time, which a loaded machine stretches, ends it only as a backstop far past any healthy run.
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
    seconds backstop;
    int status;  // -1: killed
    Child::End endedBy;
    const char* out;
    const char* err;  // what a killed run had said is kept for its report
};

// Counting in the shell: a few seconds of work here, longer than the idle limit it runs under.
const char* const kCounting = "i=0; while [ $i -lt 3000000 ]; do i=$((i+1)); done; exit 4";
// A hang that is never idle, as a program whose main thread waits for good while another thread
// keeps working a little: the shell starts one short sleep after another (a little processor time
// every tenth of a second) and gets nowhere. It gives up by itself after a minute or more, well
// past the backstop it runs under, so that a harness without the backstop fails here instead of
// hanging.
const char* const kTickingHang =
    "echo 'waiting for good' >&2; i=0; while [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done; "
    "exit 5";

// The last two runs share their bounds: a child that only waits is caught by the idle limit long
// before the backstop, while the ticking one defeats the idle limit and only the backstop ends it.
// The idle limit counts from the child's last processor time, which a loaded machine can put off
// by seconds while the child starts, and is seen up to a second late; the backstop stands far
// above that, and far below the ticking hang's own end.
const seconds kIdleBelowBackstop(2);
const seconds kBackstop(20);

const WorkCase kWorkCases[] = {
    {"ends on its own", "echo out; echo err >&2; exit 3", kHangDeadline, kHangDeadline,
     kHangDeadline, 3, Child::End::kItself, "out\n", "err\n"},
    {"works past the idle limit", kCounting, kHangDeadline, seconds(1), kHangDeadline, 4,
     Child::End::kItself, "", ""},
    {"loops past its budget", "while :; do :; done", seconds(1), kHangDeadline, kHangDeadline, -1,
     Child::End::kProcessorBudget, "", ""},
    {"waits without working", "exec sleep 600", kHangDeadline, kIdleBelowBackstop, kBackstop, -1,
     Child::End::kIdleLimit, "", ""},
    {"hangs while a thread keeps ticking", kTickingHang, kHangDeadline, kIdleBelowBackstop,
     kBackstop, -1, Child::End::kBackstop, "", "waiting for good\n"},
};

TEST(ChildProcessTest, ARunIsBoundedByItsWorkAndByTheWallClockOnlyAsABackstop)
{
    for (const WorkCase& run : kWorkCases) {
        SCOPED_TRACE(run.what);
        Child child({"/bin/sh", "-c", run.script}, {});
        ASSERT_TRUE(child.Started());
        EXPECT_EQ(child.FinishWork(run.processorBudget, run.idleLimit, run.backstop), run.status);
        EXPECT_STREQ(Child::Meaning(child.EndedBy()), Child::Meaning(run.endedBy));
        EXPECT_EQ(child.Out(), run.out);
        EXPECT_EQ(child.Err(), run.err);
    }
}

}  // namespace
