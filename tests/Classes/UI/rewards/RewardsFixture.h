#ifndef TESTS_CLASSES_UI_REWARDS_REWARDSFIXTURE_H
#define TESTS_CLASSES_UI_REWARDS_REWARDSFIXTURE_H

// The reward screens' tests: the home state's content with rows of heroes, items, quests and
// level rewards, the guide steps the screens ask for, and the player's data at hand.

#include <string>
#include <vector>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/content/ContentKit.h"

namespace rewardtest {

// Puts the guide at a step, as showing one would.
class GuideAt : public BeginnerGuideLayer {
public:
    static void Step(int step) { s_nCurStep = step; }
};

// Rows every reward test reads: hero 2001 (2 of 4 stars lit, frame of grade 3) with its part
// 401, items 301 (quality 5), 302 (a wide picture) and 303 (a tall one).
inline void AddRewardRows(tablefixture::TableTree& tree)
{
    tree.Table(TABLE_HERO)
        .Row({{0, "2001"},
              {1, "貂蝉"},
              {4, "h_2001.png"},
              {5, "head/h_2001.png"},
              {11, "2"},
              {12, "4"},
              {101, "3"}});
    tree.Table(TABLE_HEROPART).Row({{0, "401"}, {1, "貂蝉碎片"}, {4, "2001"}});
    tree.Table(TABLE_TREASURE)
        .Row({{0, "301"}, {1, "宝石"}, {2, "5"}, {3, "item/t_301.png"}})
        .Row({{0, "302"}, {1, "长剑"}, {2, "2"}, {3, "item/t_wide.png"}})
        .Row({{0, "303"}, {1, "长枪"}, {2, "2"}, {3, "item/t_tall.png"}});
}

class RewardsFixture : public screentest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        ScreenRegistry::Register(
            SCREEN_BEGINNER_GUIDE, [this](engine::CCNode* existing, const ScreenArgs& args) {
                guideSteps.push_back(args.nParam1);
                return existing != nullptr ? existing : engine::CCNode::create();
            });
        // The home state's scene runs now: the screens go onto it.
        BaseState* home = enterState(kGameStateHomestead);
        engine::assignRetained(scene, home->GetScene());
        BeginnerGuideLayer::CleanUp();
        settings()->setSoundOutput(&sound);
    }

    void TearDown() override
    {
        settings()->setSoundOutput(nullptr);
        ScreenRegistry::Unregister(SCREEN_BEGINNER_GUIDE);
        BeginnerGuideLayer::CleanUp();
        director->getTouchDispatcher()->removeAllDelegates();
        engine::extension::CCArmatureDataManager::purge();
        ScreenFixture::TearDown();
    }

    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        bool ok = contentkit::WriteState(content, "home");
        ok = contentkit::WritePicture(content, "head/h_2001.png", 72, 72) && ok;
        ok = contentkit::WritePicture(content, "item/t_301.png", 40, 40) && ok;
        ok = contentkit::WritePicture(content, "item/t_wide.png", 80, 20) && ok;
        ok = contentkit::WritePicture(content, "item/t_tall.png", 10, 40) && ok;
        return ok;
    }

    static PlayerData* playerData() { return Game::sharedGame()->GetDataCenter()->getPlayerData(); }
    static PlayerInfo& player() { return playerData()->m_playerInfo; }
    static GameSettingData* settings()
    {
        return Game::sharedGame()->GetDataCenter()->getGameSettingData();
    }

    // The events delivered since the last look, as (number, first integer, second integer),
    // without the touch blocks of the screens' timelines; the list is emptied.
    std::vector<std::vector<int>> takeEvents()
    {
        step(0.02);
        std::vector<std::vector<int>> out;
        for (const EventDefine& event : events.events) {
            if (event.index != EVENT_TOUCH_BLOCK && event.index != EVENT_WAITING) {
                out.push_back({event.index, event.nParam1, event.nParam2});
            }
        }
        events.events.clear();
        return out;
    }

    std::vector<int> guideSteps;
    screentest::RecordingSound sound;
};

}  // namespace rewardtest

#endif
