/*
 * Measures ten quad particle systems advanced together at 1/60 s per frame in an off-screen GL
 * context. Each fountain is created and retained once, then warmed up so its particle count has
 * settled before timing starts. The timed loop calls update on every system in turn. Afterwards
 * the live particle total is reported and used as the items processed, and each system is
 * unscheduled and released.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "tests/support/OffscreenGL.h"

using namespace engine;

namespace {

const int kSystems = 10;
const unsigned int kParticlesPerSystem = 500;

// A fountain that stays full: 500 particles living 2 s, 250 born a second.
CCParticleSystemQuad* fountain()
{
    CCParticleSystemQuad* system =
        CCParticleSystemQuad::createWithTotalParticles(kParticlesPerSystem);
    // Retained here and balanced by the release after timing.
    system->retain();
    system->setDuration(kCCParticleDurationInfinite);
    system->setLife(2);
    system->setLifeVar(0.5f);
    system->setEmissionRate(250);
    system->setAngle(90);
    system->setAngleVar(30);
    system->setSpeed(120);
    system->setSpeedVar(20);
    system->setGravity(CCPoint(0, -100));
    system->setStartSize(12);
    system->setEndSize(4);
    system->setStartSpinVar(180);
    system->setStartColor(ccColor4F{1, 0.6f, 0.2f, 1});
    system->setEndColor(ccColor4F{1, 0, 0, 0});
    return system;
}

// One frame of ten systems: emission, simulation, quad fill and the vertex-buffer upload.
void BM_ParticleSystemsFrame(benchmark::State& state)
{
    // Particle systems keep their quads in GL buffers, so the benchmark needs a GL context.
    if (testing_support::OffscreenGL::shared() == nullptr) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    // A fixed seed makes the random variation in life, angle, speed and spin repeat from run to
    // run.
    std::srand(1);
    std::vector<CCParticleSystemQuad*> systems;
    for (int i = 0; i < kSystems; ++i) {
        systems.push_back(fountain());
    }
    // 180 frames at 1/60 s is 3 s, longer than the 2 s life plus 0.5 s variance. At 250 births a
    // second and a 2 s life, about 500 particles are alive, which fills the 500-particle capacity.
    for (int warmUp = 0; warmUp < 180; ++warmUp) {
        for (CCParticleSystemQuad* system : systems) {
            system->update(1.0f / 60);
        }
    }
    for (auto _ : state) {
        for (CCParticleSystemQuad* system : systems) {
            system->update(1.0f / 60);
        }
        benchmark::DoNotOptimize(systems.front()->getQuads());
    }
    unsigned int live = 0;
    for (CCParticleSystemQuad* system : systems) {
        live += system->getParticleCount();
        system->unscheduleUpdate();
        system->release();
    }
    state.counters["live_particles"] = live;
    state.SetItemsProcessed(state.iterations() * live);
}
BENCHMARK(BM_ParticleSystemsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
