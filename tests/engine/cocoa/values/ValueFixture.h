#ifndef TESTS_ENGINE_COCOA_VALUES_VALUEFIXTURE_H
#define TESTS_ENGINE_COCOA_VALUES_VALUEFIXTURE_H

#include <gtest/gtest.h>

#include "engine/cocoa/CCAutoreleasePool.h"

// Gives every test its own autorelease pool and drains it at the end, as a frame would.
class ValueTest : public testing::Test {
protected:
    void SetUp() override { engine::CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override { engine::CCPoolManager::sharedPoolManager()->pop(); }
};

#endif
