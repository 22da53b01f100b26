/*
 * Runs a red particle system at the centre of the 64 x 64 off-screen surface for ten frames, then
 * checks that red pixels appear near the emitter and nowhere beyond the distance a particle can
 * have travelled.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "tests/engine/particle_nodes/ParticleTestSupport.h"
#include "tests/support/OffscreenGL.h"

using namespace engine;
using testing_support::OffscreenGL;
using testing_support::Pixel;

namespace {

using ParticleDraw = particle_test::ParticleTest;

// A pixel counts as particle colour when it is clearly red and has little green and blue, which
// the black background never satisfies.
bool isLit(const Pixel& p)
{
    return p.r > 64 && p.g < 32 && p.b < 32;
}

TEST_F(ParticleDraw, RunningSystemColoursPixelsAroundItsEmitter)
{
    OffscreenGL* gl = OffscreenGL::shared();
    // The viewport covers the whole surface, so the frame read back holds everything drawn.
    glViewport(0, 0, gl->width(), gl->height());
    std::srand(1);
    CCTexture2D* texture = whiteTexture(8);
    CCParticleSystemQuad* system = CCParticleSystemQuad::createWithTotalParticles(200);
    system->setTexture(texture);
    texture->release();
    system->setDuration(kCCParticleDurationInfinite);
    system->setLife(2);
    system->setEmissionRate(100);
    system->setStartSize(4);
    system->setEndSize(kCCParticleSizeSameAsStart);
    system->setStartColor(ccColor4F{1, 0, 0, 1});
    system->setEndColor(ccColor4F{1, 0, 0, 1});
    system->setSpeed(40);
    system->setAngleVar(180);
    system->setPosition(CCPoint(32, 32));

    CCScene* scene = CCScene::create();
    scene->addChild(system);
    director->runWithScene(scene);
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    gl->saveFrame("particles-emitting");
    ASSERT_GT(system->getParticleCount(), 5u);

    const std::vector<Pixel> pixels = gl->readFrame();
    int near = 0;
    int far = 0;
    for (int y = 0; y < gl->height(); ++y) {
        for (int x = 0; x < gl->width(); ++x) {
            if (!isLit(pixels[static_cast<size_t>(y) * gl->width() + x])) {
                continue;
            }
            // Lit pixels within 12 points of (32, 32) count as near; the margin over the roughly 7
            // points a particle can travel leaves room for the 4-point particle size.
            const int dx = x - 32;
            const int dy = y - 32;
            // After 10 frames at 40 points a second a particle is at most about 7 points out.
            (dx * dx + dy * dy <= 12 * 12 ? near : far) += 1;
        }
    }
    // More than 20 lit pixels must lie near the emitter and none further out.
    EXPECT_GT(near, 20);
    EXPECT_EQ(far, 0);
}

}  // namespace
