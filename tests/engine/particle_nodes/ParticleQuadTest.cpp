/*
 * Checks the vertex data CCParticleSystemQuad writes for particles: corner positions under
 * rotation, colour bytes with and without opacity premultiplication, texture coordinates from a
 * rect, the per-slot index pattern, and how a CCParticleBatchNode holds the quads of its child
 * systems. Single particles are built by the particle() helper and written straight into quad 0
 * with updateQuadWithParticle, so most checks need no emission or random numbers. The batch test
 * instead emits through update() and reads the batch's atlas quads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/particle_nodes/CCParticleBatchNode.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "engine/textures/CCTextureAtlas.h"
#include "tests/engine/particle_nodes/ParticleTestSupport.h"

using namespace engine;
using particle_test::ParticleTest;

namespace {

struct Corner {
    float x, y;
};

// The expected position of each corner of a size-10 particle at the origin for one rotation in
// degrees.
struct CornerCase {
    float rotation;
    Corner bl, br, tr, tl;
};

// The tolerance absorbs the float error of sine and cosine at 90 and 180 degrees, which do not
// come out exactly 0.
void expectCorner(const ccV3F_C4B_T2F& actual, Corner expected, const char* which)
{
    EXPECT_NEAR(actual.vertices.x, expected.x, 1e-4) << which;
    EXPECT_NEAR(actual.vertices.y, expected.y, 1e-4) << which;
}

class ParticleQuad : public ParticleTest {
protected:
    // Value-initialises the particle, so every field but size, rotation and colour is zero.
    sCCParticle particle(float size, float rotation, ccColor4F color = {1, 1, 1, 1})
    {
        sCCParticle p{};
        p.size = size;
        p.rotation = rotation;
        p.color = color;
        return p;
    }
};

TEST_F(ParticleQuad, CornersTurnClockwiseWithRotation)
{
    // Size 10 gives corners 5 from the centre; at 90 degrees the bottom-left corner moves to (-5,
    // 5), a clockwise turn, and 180 degrees swaps opposite corners.
    const std::vector<CornerCase> cases = {
        {0, {-5, -5}, {5, -5}, {5, 5}, {-5, 5}},
        {90, {-5, 5}, {-5, -5}, {5, -5}, {5, 5}},
        {180, {5, 5}, {-5, 5}, {-5, -5}, {5, -5}},
    };
    // Only quad 0 is written; the second slot is unused.
    CCParticleSystemQuad* system = CCParticleSystemQuad::createWithTotalParticles(2);
    for (const CornerCase& c : cases) {
        sCCParticle p = particle(10, c.rotation);
        system->updateQuadWithParticle(&p, CCPoint(0, 0));
        const ccV3F_C4B_T2F_Quad& quad = system->getQuads()[0];
        SCOPED_TRACE(c.rotation);
        expectCorner(quad.bl, c.bl, "bl");
        expectCorner(quad.br, c.br, "br");
        expectCorner(quad.tr, c.tr, "tr");
        expectCorner(quad.tl, c.tl, "tl");
    }
    // Size 2 puts the corners 1 from the centre, so at (30, 40) the bottom-left corner is at (29,
    // 39).
    sCCParticle moved = particle(2, 0);
    system->updateQuadWithParticle(&moved, CCPoint(30, 40));
    expectCorner(system->getQuads()[0].bl, {29, 39}, "bl at its position");
}

TEST_F(ParticleQuad, ColourBytesArePremultipliedOnlyWhenAsked)
{
    CCParticleSystemQuad* system = CCParticleSystemQuad::createWithTotalParticles(1);
    // Colour (1, 0.5, 0, 0.5): premultiplied, red 1*0.5*255 = 127.5 and green 0.5*0.5*255 = 63.75
    // truncate to 127 and 63; unpremultiplied, green 0.5*255 truncates to 127 and red stays 255.
    sCCParticle p = particle(4, 0, {1, 0.5f, 0, 0.5f});
    struct Expected {
        bool modify;
        GLubyte r, g, b, a;
    };
    for (const Expected& e : {Expected{true, 127, 63, 0, 127}, Expected{false, 255, 127, 0, 127}}) {
        system->setOpacityModifyRGB(e.modify);
        system->updateQuadWithParticle(&p, CCPoint(0, 0));
        const ccV3F_C4B_T2F_Quad& quad = system->getQuads()[0];
        // All four corners of the quad must carry the same colour.
        for (const ccV3F_C4B_T2F* corner : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
            EXPECT_EQ(corner->colors.r, e.r) << e.modify;
            EXPECT_EQ(corner->colors.g, e.g) << e.modify;
            EXPECT_EQ(corner->colors.b, e.b) << e.modify;
            EXPECT_EQ(corner->colors.a, e.a) << e.modify;
        }
    }
}

TEST_F(ParticleQuad, TextureRectGivesEveryQuadItsCoordinates)
{
    CCParticleSystemQuad* system = CCParticleSystemQuad::createWithTotalParticles(3);
    CCTexture2D* texture = whiteTexture(64);
    // A 32 by 32 rect of a 64 by 64 texture covers 0 to 0.5 in both u and v; v grows downward, so
    // the bottom corners get v 0.5 and the top ones v 0.
    system->setTextureWithRect(texture, CCRect(0, 0, 32, 32));
    for (unsigned int i = 0; i < 3; ++i) {
        const ccV3F_C4B_T2F_Quad& quad = system->getQuads()[i];
        EXPECT_EQ(quad.bl.texCoords.u, 0.0f);
        EXPECT_EQ(quad.bl.texCoords.v, 0.5f);
        EXPECT_EQ(quad.br.texCoords.u, 0.5f);
        EXPECT_EQ(quad.br.texCoords.v, 0.5f);
        EXPECT_EQ(quad.tl.texCoords.u, 0.0f);
        EXPECT_EQ(quad.tl.texCoords.v, 0.0f);
        EXPECT_EQ(quad.tr.texCoords.u, 0.5f);
        EXPECT_EQ(quad.tr.texCoords.v, 0.0f);
    }
    // Setting the texture without a rect covers it whole, so the right edge of every quad reaches
    // u 1, checked here on the last quad.
    system->setTexture(texture);
    EXPECT_EQ(system->getQuads()[2].tr.texCoords.u, 1.0f) << "the whole texture";
    texture->release();
}

TEST_F(ParticleQuad, IndicesMakeTwoTrianglesPerSlot)
{
    CCParticleSystemQuad* system = CCParticleSystemQuad::createWithTotalParticles(3);
    // Slot i uses vertices 4i to 4i+3 as the triangles (4i, 4i+1, 4i+2) and (4i+3, 4i+2, 4i+1);
    // slot 1 gives 4, 5, 6 and 7, 6, 5.
    const std::vector<GLushort> slotOne(system->getIndices() + 6, system->getIndices() + 12);
    EXPECT_EQ(slotOne, (std::vector<GLushort>{4, 5, 6, 7, 6, 5}));
}

TEST_F(ParticleQuad, BatchNodeDrawsSystemsOfOneTextureTogether)
{
    CCTexture2D* texture = whiteTexture(8);
    // Built for 4 quads, yet the two systems below need 8, so the atlas must grow as children are
    // added.
    CCParticleBatchNode* batch = CCParticleBatchNode::createWithTexture(texture, 4);
    ASSERT_NE(batch, nullptr);
    CCParticleSystemQuad* first = CCParticleSystemQuad::createWithTotalParticles(5);
    CCParticleSystemQuad* second = CCParticleSystemQuad::createWithTotalParticles(3);
    for (CCParticleSystemQuad* system : {first, second}) {
        system->setLife(10);
        system->setStartSize(2);
        system->setEndSize(kCCParticleSizeSameAsStart);
        system->setEmissionRate(1000);
        system->setDuration(kCCParticleDurationInfinite);
        system->setPositionType(kCCParticlePositionGrouped);
        batch->addChild(system);
    }
    // Atlas ranges follow the order of adding: the first system takes quads 0 to 4, the second
    // starts after it at 5, for 5 + 3 = 8 in all.
    EXPECT_EQ(first->getAtlasIndex(), 0u);
    EXPECT_EQ(second->getAtlasIndex(), 5u);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 8u);
    EXPECT_EQ(first->getQuads(), nullptr) << "a batched system keeps no quads of its own";
    EXPECT_EQ(batch->getTexture(), texture);

    // Moving the second system by 20 must show in the batch's quads, since they are in the batch's
    // space.
    second->setPosition(CCPoint(20, 0));
    second->update(0.01f);
    // At 1000 per second a 0.01 s step fills all 3 slots of the second system.
    ASSERT_EQ(second->getParticleCount(), 3u);
    const ccV3F_C4B_T2F_Quad* atlasQuads = batch->getTextureAtlas()->getQuads();
    // Batched quads are in the batch's space: the system's position is added.
    EXPECT_NEAR(atlasQuads[5].bl.vertices.x, 19, 1e-4);

    const unsigned int draws = g_uNumberOfDraws;
    second->draw();
    first->draw();
    EXPECT_EQ(g_uNumberOfDraws, draws) << "systems in a batch do not draw themselves";
    batch->draw();
    EXPECT_EQ(g_uNumberOfDraws, draws + 1) << "one draw call for every system";

    // Quad 6 is the second system's second particle; disabling it zeroes its vertices.
    batch->disableParticle(6);
    EXPECT_EQ(atlasQuads[6].tr.vertices.x, 0.0f);
    EXPECT_EQ(atlasQuads[6].tr.vertices.y, 0.0f);

    // Removing with cleanup gives the system its own quads and texture again and disables its old
    // range 5 to 7 in the batch.
    batch->removeChild(second, true);
    EXPECT_EQ(second->getBatchNode(), nullptr);
    ASSERT_NE(second->getQuads(), nullptr) << "a system leaving the batch draws itself again";
    EXPECT_EQ(second->getTexture(), texture);
    EXPECT_EQ(atlasQuads[5].bl.vertices.x, 0.0f) << "its quads in the batch were disabled";
    texture->release();
}

}  // namespace
