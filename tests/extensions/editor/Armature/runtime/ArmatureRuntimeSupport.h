#ifndef TESTS_EXTENSIONS_EDITOR_ARMATURE_RUNTIME_ARMATURERUNTIMESUPPORT_H
#define TESTS_EXTENSIONS_EDITOR_ARMATURE_RUNTIME_ARMATURERUNTIMESUPPORT_H

// A fixture for armatures at work: the off-screen context with a projection of one unit per
// pixel (pictures become textures), an empty armature data manager, a folder the content kit
// writes armature files into, and an autorelease pool of the test's own. Time is stepped by
// hand, in frames of 1/60 s.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/CCBone.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "tests/engine/sprite_nodes/SpriteTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/content/Armature.h"
#include "tests/support/content/ContentFolder.h"

namespace armature_runtime_test {

const float kFrame = 1.0f / 60;

// Writes down every event an animation delivers, in the order of delivery.
class Recorder : public engine::CCObject {
public:
    struct Event {
        std::string kind;  // "start", "complete", "loop", or "frame"
        std::string name;  // the movement, or the frame event's name
        int origin = 0;    // frame events: the key frame's index
        int current = 0;   // frame events: the played frame
        std::string bone;  // frame events
    };

    void listenTo(engine::extension::CCArmatureAnimation* animation)
    {
        animation->setMovementEventCallFunc(this, movementEvent_selector(Recorder::onMovement));
        animation->setFrameEventCallFunc(this, frameEvent_selector(Recorder::onFrame));
    }

    void onMovement(engine::extension::CCArmature* armature,
                    engine::extension::MovementEventType type, const char* name)
    {
        static const char* const kinds[] = {"start", "complete", "loop"};
        events.push_back({kinds[type], name, 0, 0, ""});
        if (afterMovement) {
            afterMovement(armature, events.back());
        }
    }

    void onFrame(engine::extension::CCBone* bone, const char* name, int origin, int current)
    {
        events.push_back({"frame", name, origin, current, bone->getName()});
    }

    // The events of one kind, by name ("frame" gives the frame events' names).
    std::vector<std::string> named(const std::string& kind) const
    {
        std::vector<std::string> names;
        for (const Event& event : events) {
            if (event.kind == kind) {
                names.push_back(event.name);
            }
        }
        return names;
    }

    int count(const std::string& kind) const { return static_cast<int>(named(kind).size()); }

    std::vector<Event> events;
    std::function<void(engine::extension::CCArmature*, const Event&)> afterMovement;
};

class ArmatureRuntimeTest : public sprite_test::SpriteTest {
protected:
    void SetUp() override
    {
        sprite_test::SpriteTest::SetUp();
        engine::CCPoolManager::sharedPoolManager()->push();
        engine::extension::CCArmatureDataManager::purge();
    }

    void TearDown() override
    {
        engine::CCPoolManager::sharedPoolManager()->pop();
        engine::extension::CCArmatureDataManager::purge();
        engine::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        sprite_test::SpriteTest::TearDown();
    }

    // Writes the file with its sprite sheet and registers it with the data manager.
    void add(const contentkit::ArmatureFile& file)
    {
        contentkit::ContentFolder content(files.path());
        ASSERT_TRUE(file.WriteTo(content)) << file.Path();
        engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            (files / file.Path()).c_str());
    }

    // Registers the file and makes an armature of it.
    engine::extension::CCArmature* load(const contentkit::ArmatureFile& file)
    {
        add(file);
        return engine::extension::CCArmature::create(file.Name().c_str());
    }

    static void step(engine::extension::CCArmature* armature, int frames, float dt = kFrame)
    {
        for (int i = 0; i < frames; ++i) {
            armature->update(dt);
        }
    }

    enginetest::TempFolder files;
};

}  // namespace armature_runtime_test

#endif  // TESTS_EXTENSIONS_EDITOR_ARMATURE_RUNTIME_ARMATURERUNTIMESUPPORT_H
