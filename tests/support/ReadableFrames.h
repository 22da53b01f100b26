#ifndef TESTS_SUPPORT_READABLEFRAMES_H
#define TESTS_SUPPORT_READABLEFRAMES_H

// The saved screens of a program that includes this are meant to be looked at: the context takes
// the size its first user asks for, so the program asks before any test runs.

#include <gtest/gtest.h>

#include "tests/support/OffscreenGL.h"

namespace testing_support {

class ReadableFrames : public ::testing::Environment {
public:
    void SetUp() override { OffscreenGL::shared(320, 480); }
};

// Inline, so that the program registers it once however many of its files include this.
inline ::testing::Environment* const kReadableFrames =
    ::testing::AddGlobalTestEnvironment(new ReadableFrames());

}  // namespace testing_support

#endif
