/*
 * Writes particle-effect plists with contentkit::ParticleEffect into the KitTest content folder,
 * loads them with CCParticleSystemQuad::create and checks that the settings come back. One effect
 * uses emitter mode 0 with gravity and writes its texture as a separate file beside the plist. The
 * other uses radius mode 1 with the texture embedded in the plist itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "engine/textures/CCTexture2D.h"
#include "tests/content_kit/KitTest.h"
#include "tests/support/content/Particles.h"

using contentkit::ParticleEffect;
using engine::CCParticleSystemQuad;

namespace {

// Reuses KitTest's fixture, which supplies the content folder reached as content.
typedef kit_test::KitTest KitParticles;

}  // namespace

TEST_F(KitParticles, AGravityEffectLoadsWithItsSettingsAndTexture)
{
    ParticleEffect effect;
    effect.path = "effects/burst.plist";
    effect.maxParticles = 25;
    effect.gravityY = -80;
    ASSERT_TRUE(effect.WriteTo(*content));
    EXPECT_TRUE(content->Has("effects/burst.png"));
    // Duration 0.5 and the blend factors are not set on effect, so the values checked below come
    // from ParticleEffect's defaults.
    CCParticleSystemQuad* system = CCParticleSystemQuad::create("effects/burst.plist");
    ASSERT_NE(nullptr, system);
    EXPECT_EQ(25u, system->getTotalParticles());
    EXPECT_FLOAT_EQ(0.5f, system->getDuration());
    EXPECT_EQ(0, system->getEmitterMode());
    EXPECT_FLOAT_EQ(-80, system->getGravity().y);
    EXPECT_EQ(770u, system->getBlendFunc().src);
    EXPECT_EQ(1u, system->getBlendFunc().dst);
    ASSERT_NE(nullptr, system->getTexture());
    EXPECT_EQ(16u, system->getTexture()->getPixelsWide());
    // A single 0.1-second step is enough to start emission, so a count of zero means the emitter
    // never ran.
    system->update(0.1f);
    EXPECT_GT(system->getParticleCount(), 0u) << "the effect emits";
}

TEST_F(KitParticles, ARadiusEffectWithAnEmbeddedTextureLoads)
{
    ParticleEffect effect;
    effect.path = "effects/ring.plist";
    effect.emitterType = 1;
    effect.maxRadius = 48;
    // A negative duration is passed through and must come back unchanged.
    effect.duration = -1;
    effect.embedTexture = true;
    ASSERT_TRUE(effect.WriteTo(*content));
    EXPECT_FALSE(content->Has("effects/ring.png")) << "no texture file beside it";
    CCParticleSystemQuad* system = CCParticleSystemQuad::create("effects/ring.plist");
    ASSERT_NE(nullptr, system);
    EXPECT_EQ(1, system->getEmitterMode());
    EXPECT_FLOAT_EQ(48, system->getStartRadius());
    EXPECT_FLOAT_EQ(-1, system->getDuration());
    ASSERT_NE(nullptr, system->getTexture()) << "decoded from the list itself";
    EXPECT_EQ(16u, system->getTexture()->getPixelsWide());
}
