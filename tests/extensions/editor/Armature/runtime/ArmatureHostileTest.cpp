// Armatures from files shaped to hurt: bone chains deeper than the call stack, child armatures
// nested many levels deep, and data the manager lets go of while armatures still use it. Each
// of these used to crash or freeze the game.
#include <gtest/gtest.h>

#include <string>

#include "engine/cocoa/CCAutoreleasePool.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "extensions/editor/Armature/display/CCSkin.h"
#include "tests/extensions/editor/Armature/runtime/ArmatureRuntimeSupport.h"

using namespace engine;
using namespace engine::extension;
using armature_runtime_test::ArmatureRuntimeTest;
using contentkit::ArmatureFile;

namespace {

class ArmatureHostileTest : public ArmatureRuntimeTest {
protected:
    // An armature of the registered name that only the caller holds: whatever the making left
    // in the autorelease pool is let go of before it returns, so releasing the armature
    // destroys its whole tree there and then.
    static CCArmature* madeAlone(const std::string& name)
    {
        CCPoolManager::sharedPoolManager()->push();
        CCArmature* armature = CCArmature::create(name.c_str());
        if (armature != nullptr) {
            armature->retain();
        }
        CCPoolManager::sharedPoolManager()->pop();
        return armature;
    }

    // The opacity and colour the bone's picture was handed.
    static void expectPictureFaded(CCBone* bone, unsigned char opacity, const ccColor3B& colour)
    {
        auto* skin = dynamic_cast<CCSkin*>(bone->getDisplayRenderNode());
        ASSERT_NE(skin, nullptr) << bone->getName();
        EXPECT_EQ(skin->getOpacity(), opacity);
        EXPECT_EQ(skin->getColor().r, colour.r);
        EXPECT_EQ(skin->getColor().g, colour.g);
        EXPECT_EQ(skin->getColor().b, colour.b);
    }
};

const ccColor3B kShade = {200, 100, 50};

TEST_F(ArmatureHostileTest, ABoneChainDeeperThanTheCallStackLoadsPlaysFadesAndGoes)
{
    const int depth = 40000;
    add(ArmatureFile::Chain("anim/chain.ExportJson", "chain", depth));
    const unsigned int before = CCObject::liveObjectCount();
    CCArmature* armature = madeAlone("chain");
    ASSERT_NE(armature, nullptr);
    ASSERT_EQ(armature->getBoneDic()->count(), static_cast<unsigned int>(depth));
    CCBone* first = armature->getBone("b0");
    CCBone* last = armature->getBone(("b" + std::to_string(depth - 1)).c_str());
    ASSERT_TRUE(first && last);
    EXPECT_EQ(armature->getTopBoneList()->count(), 1u);
    // Every link stands one point above the one it hangs from, the first above the origin.
    EXPECT_NEAR(last->getWorldInfo()->y, depth, 1e-3);

    armature->getAnimation()->play("wave", 0, -1, 1);
    step(armature, 5);
    EXPECT_GT(first->getWorldInfo()->x, 0.5f) << "the first bone moves";
    EXPECT_NEAR(last->getWorldInfo()->x, first->getWorldInfo()->x, 1e-3)
        << "and the whole chain with it";

    armature->setOpacity(128);
    armature->setColor(kShade);
    expectPictureFaded(last, 128, kShade);

    armature->removeBone(armature->getBone("b1"), true);
    EXPECT_EQ(last->getParentBone(), nullptr) << "the chain below a removed bone comes apart";
    armature->release();
    EXPECT_EQ(CCObject::liveObjectCount(), before) << "the chain is gone, every link of it";
}

// Each level's bone shows the next level's armature; colour and opacity travel down all of
// them.
TEST_F(ArmatureHostileTest, ChildArmaturesNestedDeeplyFadeAsOne)
{
    const int levels = 36;
    for (int level = levels; level >= 0; --level) {
        const std::string name = "nest" + std::to_string(level);
        ArmatureFile file("anim/" + name + ".ExportJson", name);
        file.Bones() = {{"skin", "", 0, 0, 8, 8}};
        ArmatureFile::Movement still{"still", 10, true, {{"skin", {{0}}}}};
        if (level < levels) {
            file.Bones().push_back({"slot", "skin", 0, 2});
            file.Bones().back().armature = "nest" + std::to_string(level + 1);
            still.tracks.push_back({"slot", {{0}}});
        }
        file.Movements() = {still};
        add(file);
    }
    const unsigned int before = CCObject::liveObjectCount();
    CCArmature* armature = madeAlone("nest0");
    ASSERT_NE(armature, nullptr);
    CCArmature* innermost = armature;
    for (int level = 0; level < levels; ++level) {
        ASSERT_NE(innermost->getBone("slot"), nullptr) << level;
        innermost = innermost->getBone("slot")->getChildArmature();
        ASSERT_NE(innermost, nullptr) << level;
    }
    EXPECT_EQ(innermost->getName(), "nest36");

    armature->getAnimation()->play("still", 0, -1, 1);
    step(armature, 3);
    armature->setOpacity(128);
    armature->setColor(kShade);
    expectPictureFaded(innermost->getBone("skin"), 128, kShade);

    armature->release();
    EXPECT_EQ(CCObject::liveObjectCount(), before);
}

// The data manager is purged at every change of game state; an armature still on show keeps
// what it was built from.
TEST_F(ArmatureHostileTest, AnArmatureOutlivesTheDataManagersPurge)
{
    ArmatureFile gem("anim/gem.ExportJson", "gem");
    gem.Bones() = {{"stone", "", 0, 0, 8, 8}};
    gem.Movements() = {{"shine", 10, true, {{"stone", {{0}}}}}};
    add(gem);
    ArmatureFile holder = ArmatureFile::Sample("anim/holder.ExportJson", "holder");
    holder.Bones().push_back({"slot", "body", 0, 20});
    holder.Bones().back().armature = "gem";
    holder.Movements()[0].tracks.push_back({"slot", {{0}}});
    add(holder);
    CCArmature* armature = madeAlone("holder");
    ASSERT_NE(armature, nullptr);
    ASSERT_NE(armature->getBone("slot")->getChildArmature(), nullptr);

    CCArmatureDataManager::purge();
    EXPECT_EQ(CCArmatureDataManager::sharedArmatureDataManager()->getArmatureData("holder"),
              nullptr);

    // A new picture for a bone reads the armature's data version.
    CCBone* head = armature->getBone("head");
    CCSpriteDisplayData* picture = CCSpriteDisplayData::create();
    picture->displayName = holder.PictureName(holder.Bones()[0]);
    head->addDisplay(picture, 1);
    head->changeDisplayWithIndex(1, false);
    EXPECT_NE(dynamic_cast<CCSkin*>(head->getDisplayRenderNode()), nullptr);
    EXPECT_EQ(armature->getArmatureData()->name, "holder");

    armature->getAnimation()->play("attack", 0, -1, 0);
    step(armature, 3);
    armature->release();
}

}  // namespace
