/*
 * Runs particle systems through update() and checks emission timing, duration, position types,
 * reset, visibility, auto-removal, random-number use and resizing. stillSystem() builds a system
 * of size-4 white particles that live 10 s and emit at 1000 per second, so any update of 0.01 s or
 * more fills every free slot; quadCentre() reads a particle's drawn position back from its quad.
 * The tests read live state through getParticleCount, getParticleIndex, particleAt, getElapsed and
 * getEmitCounter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "tests/engine/particle_nodes/ParticleTestSupport.h"

using namespace engine;
using namespace particle_fixtures;
using particle_test::ParticleTest;

namespace {

// Copies the keys and sets or replaces only the duration.
std::map<std::string, std::string> withDuration(std::map<std::string, std::string> keys,
                                                const char* duration)
{
    keys["duration"] = duration;
    return keys;
}

class ParticleSimulation : public ParticleTest {
protected:
    // A system of still particles of size 4 that live 10 s, emitted as fast as there is room.
    CCParticleSystemQuad* stillSystem(unsigned int total)
    {
        // Infinite duration keeps the emitter active through every test that does not set its own.
        CCParticleSystemQuad* system = CCParticleSystemQuad::createWithTotalParticles(total);
        system->setDuration(kCCParticleDurationInfinite);
        system->setLife(10);
        system->setStartSize(4);
        system->setEndSize(kCCParticleSizeSameAsStart);
        system->setStartColor(ccColor4F{1, 1, 1, 1});
        system->setEndColor(ccColor4F{1, 1, 1, 1});
        system->setEmissionRate(1000);
        return system;
    }

    // Half the sum of opposite corners, which is the particle's position whatever its rotation.
    static CCPoint quadCentre(const ccV3F_C4B_T2F_Quad& quad)
    {
        return CCPoint((quad.bl.vertices.x + quad.tr.vertices.x) / 2,
                       (quad.bl.vertices.y + quad.tr.vertices.y) / 2);
    }
};

TEST_F(ParticleSimulation, EmissionFollowsCountOverLife)
{
    CCParticleSystemQuad* system = load(basicEffect());
    ASSERT_NE(system, nullptr);
    // Peak count over 5 s, long enough for births and deaths to reach the 100-particle cap.
    unsigned int most = 0;
    for (int frame = 1; frame <= 300; ++frame) {
        system->update(1.0f / 60);
        most = std::max(most, system->getParticleCount());
        if (frame == 60) {
            // 50 particles a second means one every 0.02 s, so after the 60 frames of one second
            // about 50 are alive.
            EXPECT_NEAR(system->getParticleCount(), 50, 1) << "50 a second, one every 0.02 s";
        }
    }
    // The count never passes the capacity of 100 and comes within one of it.
    EXPECT_LE(most, 100u);
    EXPECT_GE(most, 99u);
}

TEST_F(ParticleSimulation, DurationStopsEmissionExactly)
{
    CCParticleSystemQuad* system = load(withDuration(basicEffect(), "0.5"));
    ASSERT_NE(system, nullptr);
    // 0.125 is exact in binary, so four steps give an elapsed time of exactly 0.5 with no
    // rounding.
    for (int i = 0; i < 4; ++i) {
        system->update(0.125f);
    }
    EXPECT_TRUE(system->isActive()) << "0.5 s have passed, not more";
    // The fifth step crosses the duration: the system stops, elapsed is held at 0.5 and the emit
    // counter is cleared.
    system->update(0.125f);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getElapsed(), 0.5f);
    EXPECT_EQ(system->getEmitCounter(), 0.0f);
    const unsigned int count = system->getParticleCount();
    system->update(0.125f);
    EXPECT_LE(system->getParticleCount(), count) << "no emission once stopped";

    // The base effect has no end, so 12.5 s of updates leave it active.
    CCParticleSystemQuad* forever = load(basicEffect());
    for (int i = 0; i < 100; ++i) {
        forever->update(0.125f);
    }
    EXPECT_TRUE(forever->isActive());
}

TEST_F(ParticleSimulation, FreeParticlesStayPutWhileGroupedOnesFollowTheNode)
{
    for (tCCPositionType type : {kCCParticlePositionFree, kCCParticlePositionGrouped}) {
        CCParticleSystemQuad* system = stillSystem(1);
        system->setPositionType(type);
        // One 0.01 s step emits the one particle the capacity allows.
        system->update(0.01f);
        ASSERT_EQ(system->getParticleCount(), 1u);
        const CCPoint before = quadCentre(system->getQuads()[0]);
        system->setPosition(CCPoint(100, 0));
        system->update(0.01f);
        const CCPoint after = quadCentre(system->getQuads()[0]);
        // Quads are in node space: a particle that stays on screen moves back by the node's move.
        const float expectedShift = type == kCCParticlePositionFree ? -100.0f : 0.0f;
        EXPECT_NEAR(after.x - before.x, expectedShift, 1e-3) << "position type " << type;
        EXPECT_NEAR(after.y, before.y, 1e-3);
    }
}

TEST_F(ParticleSimulation, ResetRetiresLiveParticlesAtTheNextUpdate)
{
    // At 200 per second, ten 0.01 s steps give about 20 particles in 40 slots.
    CCParticleSystemQuad* system = stillSystem(40);
    system->setEmissionRate(200);
    for (int i = 0; i < 10; ++i) {
        system->update(0.01f);
    }
    const unsigned int live = system->getParticleCount();
    ASSERT_GE(live, 15u);
    const float counter = system->getEmitCounter();
    // Reset makes the system active with elapsed 0 but keeps the emit counter, and sets every live
    // particle's time to live to 0 instead of removing it.
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getElapsed(), 0.0f);
    EXPECT_EQ(system->getEmitCounter(), counter);
    for (unsigned int i = 0; i < live; ++i) {
        EXPECT_EQ(system->particleAt(i).timeToLive, 0.0f);
    }
    system->update(0.01f);
    // The zeroed particles die in this update; 0.01 s at 200 per second plus the carried counter
    // allow at most 3 new ones.
    EXPECT_LE(system->getParticleCount(), 3u) << "only this update's new particles remain";
    for (unsigned int i = 0; i < system->getParticleCount(); ++i) {
        // New particles have lived at most 0.01 of their 10 s.
        EXPECT_GT(system->particleAt(i).timeToLive, 9.9f);
    }
}

TEST_F(ParticleSimulation, InvisibleSystemFillsUpButDoesNotAge)
{
    CCParticleSystemQuad* system = stillSystem(10);
    // While hidden, update still emits until every slot is full but ages no particle and writes no
    // quads.
    system->setVisible(false);
    for (int i = 0; i < 50; ++i) {
        system->update(0.1f);
    }
    EXPECT_EQ(system->getParticleCount(), 10u);
    EXPECT_EQ(system->getParticleIndex(), 0u) << "nothing drawn";
    for (unsigned int i = 0; i < 10; ++i) {
        // Still the full life of stillSystem, after 5 s of hidden updates.
        EXPECT_EQ(system->particleAt(i).timeToLive, 10.0f);
    }
    system->setVisible(true);
    // Once visible, one step ages every particle by 0.5 s and draws all 10.
    system->update(0.5f);
    EXPECT_EQ(system->getParticleIndex(), 10u);
    EXPECT_FLOAT_EQ(system->particleAt(0).timeToLive, 9.5f);
}

TEST_F(ParticleSimulation, LastParticleDeathRemovesAnAutoRemovingSystem)
{
    CCNode* parent = CCNode::create();
    CCParticleSystemQuad* system = stillSystem(3);
    // Life 0.05 s outlasts the 0.01 s duration, so the emitter stops while particles still live.
    system->setLife(0.05f);
    system->setDuration(0.01f);
    system->setAutoRemoveOnFinish(true);
    parent->addChild(system);
    system->update(0.02f);
    ASSERT_GT(system->getParticleCount(), 0u);
    ASSERT_FALSE(system->isActive());
    // Keeps the system alive past its removal from the parent, so the checks below can still read
    // it.
    system->retain();
    // 0.1 s kills every particle, and the last death removes the system from its parent.
    system->update(0.1f);
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    system->release();
}

TEST_F(ParticleSimulation, SizeEndSentinelDrawsOneRandomNumberFewer)
{
    CCParticleSystemQuad* same = stillSystem(1);
    CCParticleSystemQuad* growing = stillSystem(1);
    growing->setEndSize(8);
    // The same seed before each system's first update makes the two sequences of random draws
    // start alike.
    std::srand(11);
    same->update(0.01f);
    std::rand();
    // The second number the test draws after the same-size system's update.
    const int secondAfterSame = std::rand();
    std::srand(11);
    growing->update(0.01f);
    // If the growing system drew exactly one number more, its first number after the update is the
    // second one after the other system's.
    EXPECT_EQ(std::rand(), secondAfterSame) << "the end size took one more draw";
    EXPECT_EQ(same->particleAt(0).deltaSize, 0.0f);
    // Example: sizes 4 to 8 over a 10 s life change by (8 - 4) / 10 = 0.4 per second.
    EXPECT_FLOAT_EQ(growing->particleAt(0).deltaSize, 0.4f);
}

TEST_F(ParticleSimulation, GrowingTheCapacityRestarts)
{
    CCParticleSystemQuad* system = stillSystem(10);
    for (int i = 0; i < 5; ++i) {
        system->update(0.01f);
    }
    // Growing the capacity rebuilds the buffers and restarts the system, so every earlier particle
    // is left with no time to live.
    system->setTotalParticles(50);
    EXPECT_EQ(system->getTotalParticles(), 50u);
    // Slot 49's fifth index is 4 * 49 + 2, proof the index pattern was rebuilt for all 50 slots.
    EXPECT_EQ(system->getIndices()[6 * 49 + 4], 4 * 49 + 2);
    for (unsigned int i = 0; i < system->getParticleCount(); ++i) {
        EXPECT_EQ(system->particleAt(i).timeToLive, 0.0f) << "the old particles were cleared";
    }
    // 0.1 s at 1000 per second is enough to fill all 50 slots.
    for (int i = 0; i < 10; ++i) {
        system->update(0.01f);
    }
    EXPECT_EQ(system->getParticleCount(), 50u);

    // 20000 is above the 16384 cap, so the request is ignored and 50 kept; shrinking to 5 is
    // accepted.
    system->setTotalParticles(20000);
    EXPECT_EQ(system->getTotalParticles(), 50u) << "beyond the cap the size is kept";
    system->setTotalParticles(5);
    EXPECT_EQ(system->getTotalParticles(), 5u);
}

}  // namespace
