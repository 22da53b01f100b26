// The run script's build-progress filter: the counts it shows, what it leaves out and what it
// shows in full, and that each count is shown while the build is still going.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/HangDeadline.h"
#include "tests/support/TempFolder.h"

namespace {

using enginetest::Child;

const std::string kFilter = std::string(RAVLIN_SOURCE_DIR) + "/scripts/build-progress.sh";

// The filter reading a named pipe that the test writes the build's lines into, as ninja would,
// a line at a time; its output is not a terminal, so it writes its counts as a log's lines.
class BuildProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_input = m_folder / "build-output";
        ASSERT_EQ(::mkfifo(m_input.c_str(), 0600), 0);
        m_child = std::make_unique<Child>(
            std::vector<std::string>{"/bin/bash", "-c", "exec bash \"$0\" < \"$1\"", kFilter,
                                     m_input},
            std::vector<std::string>{});
        ASSERT_TRUE(m_child->Started());
        // Read and write, so that the open does not wait for the filter to open its end.
        m_writer = ::open(m_input.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(m_writer, 0);
    }

    void TearDown() override { EndInput(); }

    void Send(const std::string& line)
    {
        const std::string text = line + "\n";
        ASSERT_EQ(::write(m_writer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    void EndInput()
    {
        if (m_writer >= 0) {
            ::close(m_writer);
            m_writer = -1;
        }
    }

    enginetest::TempFolder m_folder;
    std::string m_input;
    std::unique_ptr<Child> m_child;
    int m_writer = -1;
};

TEST_F(BuildProgressTest, EachCountIsShownBeforeTheNextStepIsDone)
{
    for (int step = 1; step <= 10; ++step) {
        const std::string count = std::to_string(step) + "/10";
        Send("[" + count + "] Building CXX object step" + std::to_string(step) + ".o");
        ASSERT_TRUE(m_child->WaitForOutput("build: " + count + "\n", kHangDeadline))
            << "shown so far: " << m_child->Out();
    }
    EndInput();
    EXPECT_EQ(m_child->Finish(kHangDeadline), 0);
}

TEST_F(BuildProgressTest, TheLookAtTheSourcesIsNotCountedAndWarningsAreShownInFull)
{
    const char* const build[] = {
        "[0/2] Re-checking globbed directories...",
        "[1/20] Building CXX object a.o",
        "[2/20] Building CXX object b.o",
        "b.cpp:83:74: warning: a warning [-Wextra]",
        "   83 |     x ? y : 0;",
        "[3/20] Building CXX object c.o",
        "[4/20] Building CXX object d.o",
        "[20/20] Linking CXX executable ravlin",
    };
    for (const char* line : build) {
        Send(line);
    }
    // The input ends only once the filter holds it open, or its open would wait for good.
    ASSERT_TRUE(m_child->WaitForOutput("build: 20/20\n", kHangDeadline)) << m_child->Out();
    EndInput();
    ASSERT_EQ(m_child->Finish(kHangDeadline), 0);
    // A log gets a count at every tenth of the steps, and every line that is not a count.
    EXPECT_EQ(m_child->Out(),
              "build: 1/20\n"
              "build: 2/20\n"
              "b.cpp:83:74: warning: a warning [-Wextra]\n"
              "   83 |     x ? y : 0;\n"
              "build: 4/20\n"
              "build: 20/20\n");
}

}  // namespace
