/*
 * Draws armatures to the test surface and checks where their pictures land by sampling pixels. It
 * also checks how many draw calls each visit takes by reading the global draw counter before and
 * after. The cases cover bones that share one texture, a bone with its own blend mode, a particle
 * bone between pictures, a child armature, an armature that would contain itself, and a texture
 * atlas that must grow during the draw. twoBones supplies the common two-bone armature. drawn
 * clears the colour buffer before each visit, so every pixel read reflects only that draw.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/sprite_nodes/CCSprite.h"
#include "engine/textures/CCTextureAtlas.h"
#include "tests/extensions/editor/Armature/runtime/ArmatureRuntimeSupport.h"
#include "tests/support/content/Particles.h"

using namespace engine;
using namespace engine::extension;
using armature_runtime_test::ArmatureRuntimeTest;
using armature_runtime_test::kFrame;
using contentkit::ArmatureFile;
using testing_support::Pixel;

namespace {

// Copies a content colour channel by channel into the pixel type the pixel checks compare against.
Pixel pixelOf(const contentkit::Colour& colour)
{
    return {colour.r, colour.g, colour.b, colour.a};
}

class ArmatureDrawTest : public ArmatureRuntimeTest {
protected:
    // A body of 24 x 24 and, 20 points above it, a head of 16 x 16 hanging from it.
    static ArmatureFile twoBones()
    {
        ArmatureFile file("anim/duo.ExportJson", "duo");
        file.Bones() = {{"body", "", 0, 0, 24, 24}, {"head", "body", 0, 20, 16, 16}};
        ArmatureFile::Movement idle{"idle", 20, true, {}};
        // The body is 16 points right at key frame 10; the head keeps its single key frame and
        // follows its parent.
        idle.tracks = {{"body", {{0}, {10, 16, 0}, {20}}}, {"head", {{0}}}};
        file.Movements() = {idle};
        return file;
    }

    // Clears the surface and draws the armature alone; the draw calls it took.
    unsigned int drawn(CCArmature* armature)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        // The change in the counter is the number of draw calls this visit alone made.
        const unsigned int before = g_uNumberOfDraws;
        armature->visit();
        return g_uNumberOfDraws - before;
    }
};

TEST_F(ArmatureDrawTest, TwoBonesOfOneArmatureDrawWhereTheirBonesAre)
{
    CCArmature* armature = load(twoBones());
    ASSERT_NE(armature, nullptr);
    // Centres the body on (32, 20), which gives the spans listed below.
    armature->setPosition(CCPoint(32, 20));
    EXPECT_EQ(drawn(armature), 1u) << "both pictures share the sheet's texture";

    const Pixel body = pixelOf(contentkit::ColourFor("body"));
    const Pixel head = pixelOf(contentkit::ColourFor("head"));
    // The body spans 20..44 x 8..32, the head 24..40 x 32..48 (each picture has a darker rim).
    EXPECT_PIXEL_NEAR(pixel(32, 12), body);
    EXPECT_PIXEL_NEAR(pixel(25, 28), body);
    EXPECT_PIXEL_NEAR(pixel(32, 44), head);
    // Left of the head and above the body, so nothing is drawn there.
    EXPECT_PIXEL_NEAR(pixel(22, 44), sprite_test::kClear);
    EXPECT_PIXEL_NEAR(pixel(4, 4), sprite_test::kClear);
    // Saving the frame must yield a non-empty result.
    EXPECT_FALSE(gl->saveFrame("armature_two_bones").empty());

    // Half way through the movement the body has moved 16 points right, the head with it.
    armature->getAnimation()->play("idle", 0, -1, 1);
    step(armature, 10);
    const float x = armature->getBone("body")->getWorldInfo()->x;
    // Ten frames play 9.5 movement frames, and 16 x 9.5 / 10 = 15.2.
    EXPECT_NEAR(x, 16 * 9.5f / 10, 0.1f) << "frame 10 plays at 10 x 19 / 20";
    drawn(armature);
    // Moved 15.2 right, the body spans about 35..59 in x, so x = 50 is body and x = 24 is clear;
    // the head spans about 40..56, which covers x = 47.
    EXPECT_PIXEL_NEAR(pixel(50, 16), body);
    EXPECT_PIXEL_NEAR(pixel(24, 16), sprite_test::kClear);
    EXPECT_PIXEL_NEAR(pixel(47, 40), head);
    saveFrameOnFailure("armature_two_bones_moved");
}

TEST_F(ArmatureDrawTest, ABoneDrawingWithItsOwnBlendDrawsApartOnEveryFrame)
{
    ArmatureFile file = twoBones();
    // The head adds its colour (source alpha, one) from its first key frame on.
    file.Movements()[0].tracks[1].second[0].blendSource = 770;
    file.Movements()[0].tracks[1].second[0].blendDestination = 1;
    CCArmature* armature = load(file);
    ASSERT_NE(armature, nullptr);
    armature->setPosition(CCPoint(32, 20));
    armature->getAnimation()->play("idle", 0, -1, 1);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        // The head's own blend keeps it out of the body's batch, so every frame takes two calls
        // instead of one.
        EXPECT_EQ(drawn(armature), 2u);
        step(armature, 1);
    }
}

TEST_F(ArmatureDrawTest, AParticleBoneBetweenTwoPicturesSplitsTheirBatch)
{
    contentkit::ContentFolder content(files.path());
    contentkit::ParticleEffect effect;
    effect.path = "anim/spark.plist";
    effect.duration = -1;
    // The particle file is written into the test's content folder, where the flame bone loads it
    // from.
    ASSERT_TRUE(effect.WriteTo(content));
    ArmatureFile file("anim/torch.ExportJson", "torch");
    file.Bones() = {{"handle", "", 0, 0, 8, 24}, {"flame", "", 0, 12}, {"hand", "", 0, -8, 12, 8}};
    file.Bones()[1].particle = "spark.plist";
    // z draws the handle first, the flame at 1 and the hand at 2, so the particles fall between
    // the two pictures and split them into two batches.
    file.Bones()[1].z = 1;
    file.Bones()[2].z = 2;
    file.Movements() = {
        {"burn",
         20,
         true,
         {{"handle", {{0}}}, {"flame", {{0}, {10, 10, 0}, {20}}}, {"hand", {{0}}}}}};
    CCArmature* armature = load(file);
    ASSERT_NE(armature, nullptr);
    ASSERT_NE(armature->getBone("flame")->getDisplayRenderNode(), nullptr);
    armature->setPosition(CCPoint(32, 32));
    armature->getAnimation()->play("burn", 0, -1, 1);
    step(armature, 5);
    EXPECT_EQ(drawn(armature), 3u) << "pictures, particles, pictures";
    // The hand spans 26..38 x 20..28 and is drawn last, so it shows over the handle at (32, 22).
    EXPECT_PIXEL_NEAR(pixel(32, 22), pixelOf(contentkit::ColourFor("hand")));
    saveFrameOnFailure("armature_particle_between");

    // The particles follow the bone as it moves.
    CCBone* flame = armature->getBone("flame");
    // After five frames the flame bone has moved away from its rest x, which makes the position
    // checks below meaningful.
    EXPECT_GT(flame->getWorldInfo()->x, 1.0f);
    EXPECT_NEAR(flame->getDisplayRenderNode()->getPositionX(), flame->getWorldInfo()->x, 1e-3);
    EXPECT_NEAR(flame->getDisplayRenderNode()->getPositionY(), flame->getWorldInfo()->y, 1e-3);
}

TEST_F(ArmatureDrawTest, AChildArmatureDrawsIntoItsParentsAtlasesAtItsBone)
{
    ArmatureFile gem("anim/gem.ExportJson", "gem");
    gem.Bones() = {{"stone", "", 0, 0, 8, 8}};
    gem.Movements() = {{"shine", 10, true, {{"stone", {{0}}}}}};
    add(gem);
    ArmatureFile holder("anim/holder.ExportJson", "holder");
    // "slot" sits 20 points above "body" and shows the "gem" armature.
    holder.Bones() = {{"body", "", 0, 0, 16, 16}, {"slot", "body", 0, 20}};
    holder.Bones()[1].armature = "gem";
    holder.Movements() = {{"hold", 10, true, {{"body", {{0}}}, {"slot", {{0}}}}}};
    CCArmature* armature = load(holder);
    ASSERT_NE(armature, nullptr);
    CCBone* slot = armature->getBone("slot");
    ASSERT_NE(slot->getChildArmature(), nullptr);
    EXPECT_EQ(slot->getChildArmature()->getParentBone(), slot);

    armature->setPosition(CCPoint(32, 20));
    armature->getAnimation()->play("hold", 0, -1, 1);
    step(armature, 2);
    // The holder's pictures and the gem's come from two sheets, one draw call each.
    EXPECT_EQ(drawn(armature), 2u) << "one call per sheet";
    EXPECT_PIXEL_NEAR(pixel(32, 20), pixelOf(contentkit::ColourFor("body")));
    // The 8 x 8 stone centred on the slot at (32, 40) covers 36..44 in y, so y = 46 is clear.
    EXPECT_PIXEL_NEAR(pixel(32, 40), pixelOf(contentkit::ColourFor("stone")));
    EXPECT_PIXEL_NEAR(pixel(32, 46), sprite_test::kClear);
    saveFrameOnFailure("armature_child_armature");

    // Hiding the slot clears the bone's child armature.
    slot->changeDisplayWithIndex(-1, false);
    EXPECT_EQ(slot->getChildArmature(), nullptr);
}

TEST_F(ArmatureDrawTest, AnArmatureThatShowsItselfIsNotBuiltForEver)
{
    ArmatureFile file("anim/mirror.ExportJson", "mirror");
    file.Bones() = {{"frame", "", 0, 0, 8, 8}, {"glass", ""}};
    // The "glass" bone names its own armature, which would nest without end.
    file.Bones()[1].armature = "mirror";
    file.Movements() = {{"still", 10, true, {{"frame", {{0}}}, {"glass", {{0}}}}}};
    testing::internal::CaptureStdout();
    CCArmature* armature = load(file);
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_NE(armature, nullptr);
    // Loading logs the refusal and leaves glass without a child armature instead of recursing.
    EXPECT_NE(log.find("shows itself"), std::string::npos) << log;
    EXPECT_EQ(armature->getBone("glass")->getChildArmature(), nullptr);
}

TEST_F(ArmatureDrawTest, AFullAtlasGrowsWhileDrawingAndStillTakesOneCall)
{
    CCArmature* armature = load(ArmatureFile::Simple("anim/six.ExportJson", "six",
                                                     {"a", "b", "c", "d", "e", "f"}, {"stand"}));
    ASSERT_NE(armature, nullptr);
    auto* skin = dynamic_cast<CCSprite*>(armature->getBone("a")->getDisplayRenderNode());
    ASSERT_NE(skin, nullptr);
    CCTextureAtlas* atlas = skin->getTextureAtlas();
    ASSERT_NE(atlas, nullptr);
    // The atlas starts with room for four quads, fewer than the six pictures.
    EXPECT_EQ(atlas->getCapacity(), 4u);
    armature->setPosition(CCPoint(32, 16));
    EXPECT_EQ(drawn(armature), 1u);
    // Drawing doubles the capacity once to hold six quads, still within a single call, and leaves
    // the atlas empty.
    EXPECT_EQ(atlas->getCapacity(), 8u) << "doubled once for six pictures";
    EXPECT_EQ(atlas->getTotalQuads(), 0u) << "emptied by drawing";
}

}  // namespace
