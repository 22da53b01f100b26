/*
 * Checks armatures built from registered files: what an unknown or missing name gives, how bones
 * are linked and placed whatever order the data lists them in, how parent loops are broken, and
 * how bone removal, blend functions, display indices, picture names and bounding boxes behave.
 * Each test writes an armature file through the fixture's add or load, which also registers it
 * with the data manager, then makes armatures by name and inspects their bones and displays.
 * Messages the engine prints are caught with logOf, so a test can check what was said.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cocoa/CCArray.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "extensions/editor/Armature/display/CCDisplayFactory.h"
#include "extensions/editor/Armature/display/CCDisplayManager.h"
#include "extensions/editor/Armature/display/CCSkin.h"
#include "tests/extensions/editor/Armature/runtime/ArmatureRuntimeSupport.h"

using namespace engine;
using namespace engine::extension;
using armature_runtime_test::ArmatureRuntimeTest;
using armature_runtime_test::kFrame;
using contentkit::ArmatureFile;

namespace {

// Runs the code with standard output captured and returns everything it printed, so a test can
// look for the engine's messages.
std::string logOf(const std::function<void()>& run)
{
    testing::internal::CaptureStdout();
    run();
    return testing::internal::GetCapturedStdout();
}

class ArmatureTest : public ArmatureRuntimeTest {};

TEST_F(ArmatureTest, AnUnknownNameGivesNoArmatureAndSaysWhy)
{
    // Registering a real file first shows the manager holds data, so the null below comes from the
    // name alone; the message quotes the missing name, and a known name still works afterwards.
    add(ArmatureFile::Sample("anim/hero.ExportJson", "hero"));
    CCArmature* armature = nullptr;
    const std::string log = logOf([&] { armature = CCArmature::create("villain"); });
    EXPECT_EQ(armature, nullptr);
    EXPECT_NE(log.find("\"villain\""), std::string::npos) << log;
    EXPECT_NE(CCArmature::create("hero"), nullptr);
}

TEST_F(ArmatureTest, NoNameGivesAnEmptyArmatureRegisteredAsNewArmature)
{
    // A null and an empty name take the same path: each gives an armature with no bones, and its
    // data and animation data are the very records the manager now holds under new_armature.
    for (const char* name : {static_cast<const char*>(nullptr), ""}) {
        CCArmature* armature = CCArmature::create(name);
        ASSERT_NE(armature, nullptr);
        EXPECT_EQ(armature->getName(), "new_armature");
        EXPECT_EQ(armature->getBoneDic()->count(), 0u);
        CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
        EXPECT_EQ(manager->getArmatureData("new_armature"), armature->getArmatureData());
        EXPECT_EQ(manager->getAnimationData("new_armature"),
                  armature->getAnimation()->getAnimationData());
    }
}

TEST_F(ArmatureTest, BonesHangBelowTheirParentsWhateverTheOrderOfTheData)
{
    ArmatureFile file("anim/stack.ExportJson", "stack");
    // Children before their parents.
    file.Bones() = {{"hat", "head", 0, 10}, {"head", "body", 0, 20}, {"body", ""}};
    // Only body and head have tracks in the first movement, which decides which bones show a
    // picture below.
    file.Movements() = {{"idle", 10, true, {{"body", {{0}}}, {"head", {{0}}}}}};
    CCArmature* armature = load(file);
    ASSERT_NE(armature, nullptr);
    CCBone* body = armature->getBone("body");
    CCBone* head = armature->getBone("head");
    CCBone* hat = armature->getBone("hat");
    ASSERT_TRUE(body && head && hat);
    EXPECT_EQ(hat->getParentBone(), head);
    EXPECT_EQ(head->getParentBone(), body);
    ASSERT_EQ(armature->getTopBoneList()->count(), 1u);
    EXPECT_EQ(armature->getTopBoneList()->objectAtIndex(0), body);
    EXPECT_EQ(armature->getChildrenCount(), 3u) << "every bone is a node child of the armature";
    // Bones are given as name, parent, then x and y, so the hat sits 10 above head, which is 20
    // above body at the origin: 30 in the world.
    EXPECT_NEAR(hat->getWorldInfo()->y, 30, 1e-4) << "placed through both parents";

    // A bone without a track in the first movement shows nothing.
    EXPECT_EQ(hat->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(hat->getDisplayRenderNodeType(), kCCDisplayNone);
    EXPECT_NE(head->getDisplayRenderNode(), nullptr);
}

TEST_F(ArmatureTest, ParentsThatLoopBackAreCutAndSaid)
{
    ArmatureFile file("anim/loop.ExportJson", "loop");
    // a and b name each other as parent, and c names itself; each loop is cut with a message, so c
    // and one of a and b become top bones, two in all.
    file.Bones() = {{"a", "b"}, {"b", "a"}, {"c", "c"}};
    file.Movements() = {{"idle", 10, true, {{"a", {{0}}}}}};
    CCArmature* armature = nullptr;
    const std::string log = logOf([&] { armature = load(file); });
    ASSERT_NE(armature, nullptr);
    EXPECT_NE(log.find("own child"), std::string::npos) << log;
    ASSERT_TRUE(armature->getBone("a") && armature->getBone("b") && armature->getBone("c"));
    EXPECT_EQ(armature->getTopBoneList()->count(), 2u);
    EXPECT_EQ(armature->getBone("c")->getParentBone(), nullptr);
    // Stepping a few frames runs the update over the tree as it was cut.
    step(armature, 3);
}

TEST_F(ArmatureTest, RemovingABoneDetachesItsDescendantsOnlyWhenAsked)
{
    ArmatureFile file("anim/stack.ExportJson", "stack");
    file.Bones() = {{"body", ""}, {"head", "body"}, {"hat", "head"}};
    file.Movements() = {{"idle", 10, true, {{"body", {{0}}}, {"head", {{0}}}, {"hat", {{0}}}}}};
    add(file);
    // Each pass makes a new armature from the same registered data, so the removal in the first
    // pass leaves the second untouched.
    for (bool recursion : {true, false}) {
        SCOPED_TRACE(recursion ? "with recursion" : "without");
        CCArmature* armature = CCArmature::create("stack");
        ASSERT_NE(armature, nullptr);
        CCBone* head = armature->getBone("head");
        CCBone* hat = armature->getBone("hat");
        ASSERT_NE(hat->getDisplayRenderNode(), nullptr);
        armature->removeBone(head, recursion);
        EXPECT_EQ(armature->getBone("head"), nullptr);
        // Body and hat stay as node children in both cases; only head's node goes, and body no
        // longer lists it as a child bone.
        EXPECT_EQ(armature->getChildrenCount(), 2u);
        EXPECT_EQ(armature->getBone("body")->getChildBones()->count(), 0u);
        if (recursion) {
            EXPECT_EQ(hat->getParentBone(), nullptr);
            EXPECT_EQ(hat->getDisplayRenderNode(), nullptr) << "its display cleared";
        } else {
            EXPECT_EQ(hat->getParentBone(), head);
            EXPECT_NE(hat->getDisplayRenderNode(), nullptr);
        }
        step(armature, 2);
    }
}

TEST_F(ArmatureTest, ABlendFunctionReplacesTheBonesOnlyWhenBothFactorsDiffer)
{
    CCArmature* armature = load(ArmatureFile::Sample("anim/hero.ExportJson", "hero"));
    ASSERT_NE(armature, nullptr);
    CCBone* bone = armature->getBone("body");
    // The bone's starting function evidently has source 1 and destination 771, so {770, 771}
    // differs only in the source and is ignored with the dirty flag left clear, while {770, 1}
    // differs in both and is taken, marking the bone dirty.
    bone->setBlendDirty(false);
    bone->setBlendFunc({770, 771});
    EXPECT_EQ(bone->getBlendFunc().src, 1u) << "only the source differed";
    EXPECT_FALSE(bone->isBlendDirty());
    bone->setBlendFunc({770, 1});
    EXPECT_EQ(bone->getBlendFunc().src, 770u);
    EXPECT_EQ(bone->getBlendFunc().dst, 1u);
    EXPECT_TRUE(bone->isBlendDirty());
}

TEST_F(ArmatureTest, ADisplayIndexOutsideTheListIsRefusedAndTheShownOneStays)
{
    CCArmature* armature = load(ArmatureFile::Sample("anim/hero.ExportJson", "hero"));
    ASSERT_NE(armature, nullptr);
    CCBone* bone = armature->getBone("body");
    CCNode* shown = bone->getDisplayRenderNode();
    ASSERT_NE(shown, nullptr);
    // The bone holds one display, at index 0: asking for 1 prints a message and leaves the shown
    // node in place, while -1 below clears the display.
    const std::string log = logOf([&] { bone->changeDisplayWithIndex(1, false); });
    EXPECT_NE(log.find("display 1 not shown"), std::string::npos) << log;
    EXPECT_EQ(bone->getDisplayRenderNode(), shown);

    bone->changeDisplayWithIndex(-1, false);
    EXPECT_EQ(bone->getDisplayRenderNode(), nullptr);
    // Hiding with nothing shown is forgotten: the next display is visible.
    bone->getDisplayManager()->setVisible(false);
    bone->changeDisplayWithIndex(0, false);
    ASSERT_NE(bone->getDisplayRenderNode(), nullptr);
    EXPECT_TRUE(bone->getDisplayRenderNode()->isVisible());
}

TEST_F(ArmatureTest, ADisplayNameStandsForThePictureOfTheSameStem)
{
    struct Case {
        const char* name;
        const char* display;
        const char* picture;
    };
    // The stem, everything before the last dot, gets .png in place of any extension; a name that
    // is only an extension, or is empty, gives an empty picture name.
    const std::vector<Case> cases = {
        {"with extension", "hero_body.jpg", "hero_body.png"},
        {"without extension", "hero_body", "hero_body.png"},
        {"several dots", "fx.glow.tga", "fx.glow.png"},
        {"only an extension", ".png", ""},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CCDisplayFactory::pictureNameOf(c.display), c.picture);
    }
}

TEST_F(ArmatureTest, TheSkinTakesThePivotOfItsTextureAndTheBoundingBoxCoversTheBones)
{
    ArmatureFile file("anim/pair.ExportJson", "pair");
    // left stands at (-10, 0) and right at (20, 4), both 8 by 8 with centred pivots, so they span
    // x from -14 to -6 and 16 to 24, and y from -4 to 4 and 0 to 8.
    file.Bones() = {{"left", "", -10, 0, 8, 8}, {"right", "", 20, 4, 8, 8}};
    file.Movements() = {{"idle", 10, true, {{"left", {{0}}}, {"right", {{0}}}}}};
    CCArmature* armature = load(file);
    ASSERT_NE(armature, nullptr);
    auto* skin = dynamic_cast<CCSkin*>(armature->getBone("left")->getDisplayRenderNode());
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->getDisplayName(), "pair_left.png");
    EXPECT_FLOAT_EQ(skin->getAnchorPoint().x, 0.5f);

    // From (-14, -4) to (24, 8): the armature's own size and offset.
    EXPECT_NEAR(armature->getContentSize().width, 38, 1e-3);
    EXPECT_NEAR(armature->getContentSize().height, 12, 1e-3);
    // The offset is the box's lower corner negated: (14, 4).
    EXPECT_NEAR(armature->getOffsetPoint().x, 14, 1e-3);
    EXPECT_NEAR(armature->getOffsetPoint().y, 4, 1e-3);
    armature->setPosition(CCPoint(100, 50));
    const CCRect box = armature->boundingBox();
    // Moving the armature to (100, 50) puts the box's corner at 100 - 14 = 86 and 50 - 4 = 46.
    EXPECT_NEAR(box.origin.x, 86, 1e-3);
    EXPECT_NEAR(box.origin.y, 46, 1e-3);
}

}  // namespace
