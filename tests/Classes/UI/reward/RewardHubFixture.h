#ifndef TESTS_CLASSES_UI_REWARD_REWARDHUBFIXTURE_H
#define TESTS_CLASSES_UI_REWARD_REWARDHUBFIXTURE_H

// The rewards hub's tests: the home state's content with the hub's own, a hero, its part and an
// item to give, seven sign-in and open-server days, and the calendar's months: February's 28
// days of every kind of reward, March's first ten, December's 31.

#include <string>
#include <vector>

#include "Classes/Game/Game.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Public/Packets/CampaignRecords.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/Finger.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/content/ContentKit.h"

namespace rewardhubtest {

const int kHero = 2001;
const int kMissingHero = 2999;
const int kPart = 401;
const int kItem = 301;

// The kinds a calendar day of February gives, by day: every kind, then gold.
inline int FebruaryKind(int day)
{
    const int kinds[] = {eRes_Hero,      eRes_Treasure, eRes_HeroPart, eRes_Gold,      eRes_Energy,
                         eRes_Gem,       eRes_GemAlt,   eRes_Item,     eRes_Moonlight, 9,
                         eRes_PartPoint, eRes_Exp,      eRes_Hero};
    return day <= static_cast<int>(std::size(kinds)) ? kinds[day - 1] : eRes_Gold;
}
// Day 13's hero has no row.
inline int FebruaryValue(int day)
{
    switch (FebruaryKind(day)) {
        case eRes_Hero:
            return day == 13 ? kMissingHero : kHero;
        case eRes_Treasure:
        case eRes_Item:
            return kItem;
        case eRes_HeroPart:
            return kPart;
        default:
            return 100 * day;
    }
}

class RewardHubFixture : public screentest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        settings()->setSoundOutput(&sound);
    }

    void TearDown() override
    {
        settings()->setSoundOutput(nullptr);
        engine::extension::CCArmatureDataManager::purge();
        ScreenFixture::TearDown();
    }

    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        bool ok = contentkit::WriteState(content, "home");
        ok = contentkit::WriteState(content, "reward_hub") && ok;
        ok = contentkit::WritePicture(content, "head/h_2001.png", 72, 72) && ok;
        ok = contentkit::WritePicture(content, "item/t_301.png", 40, 40) && ok;
        return ok;
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        tree = contentkit::ContentTables();
        tree.Table(TABLE_HERO)
            .Row({{0, std::to_string(kHero)},
                  {1, "貂蝉"},
                  {5, "head/h_2001.png"},
                  {11, "2"},
                  {12, "4"},
                  {18, "60"},
                  {101, "3"}});
        tree.Table(TABLE_HEROPART).Row({{0, std::to_string(kPart)}, {1, "貂蝉碎片"}, {4, "2001"}});
        tree.Table(TABLE_TREASURE)
            .Row({{0, std::to_string(kItem)}, {1, "宝石"}, {2, "5"}, {3, "item/t_301.png"}});
        // Day d: a hero, an item of d, gold of 100 d and gems; day 6 gives nothing.
        for (int table : {TABLE_SIGNINREWARD, TABLE_OPENREWARD}) {
            for (int day = 1; day <= 7; ++day) {
                const bool none = day == 6;
                tree.Table(table).Row({{0, std::to_string(day)},
                                       {1, none ? "-1" : "0"},
                                       {2, std::to_string(kHero)},
                                       {3, "1"},
                                       {4, none ? "-1" : "1"},
                                       {5, std::to_string(kItem)},
                                       {6, std::to_string(day)},
                                       {7, none ? "-1" : "3"},
                                       {8, std::to_string(100 * day)},
                                       {9, "0"},
                                       {10, none ? "-1" : "5"},
                                       {11, "30"},
                                       {12, "0"}});
            }
        }
        tree.SetTable(
            TABLE_LOGINREWARD,
            tablefixture::TableFile(tree.Table(TABLE_LOGINREWARD).Path(),
                                    tablefixture::StandardColumns(TABLE_LOGINREWARD, 5).Words()));
        tablefixture::TableFile& calendar = tree.Table(TABLE_LOGINREWARD);
        for (int day = 1; day <= 28; ++day) {
            calendar.Row({{0, std::to_string(200 + day)},
                          {1, std::to_string(FebruaryKind(day))},
                          {2, std::to_string(FebruaryValue(day))},
                          {3, "2"},
                          {4, "第" + std::to_string(day) + "天"}});
        }
        for (int day = 1; day <= 10; ++day) {
            calendar.Row({{0, std::to_string(300 + day)}, {1, "3"}, {2, "50"}, {4, "金币"}});
        }
        for (int day = 1; day <= 31; ++day) {
            calendar.Row({{0, std::to_string(1200 + day)}, {1, "5"}, {2, "10"}, {4, "钻石"}});
        }
        const std::pair<const char*, const char*> texts[] = {
            {"IDS_20141213_GOLD", "金币"}, {"IDS_20141229_tili", "体力"},
            {"IDS_20141212_GEM", "钻石"},  {"IDS_20141229_yueguang", "月光"},
            {"IDS_20150213_part", "魂晶"}, {"IDS_20150214_exp", "经验"},
        };
        tree.Table(TABLE_DICT).Texts(texts);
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
            if (event.index != EVENT_TOUCH_BLOCK) {
                out.push_back({event.index, event.nParam1, event.nParam2});
            }
        }
        events.events.clear();
        return out;
    }

    // A player's finger pushing a list's content up, stroke after stroke, as far as it goes;
    // each stroke is left to settle. The screen takes touches as the hub gives them, through a
    // touch group.
    void dragToTheFoot(engine::ui::Widget* screen, engine::ui::Widget* view)
    {
        screen->retain();
        screen->removeFromParent();
        engine::ui::TouchGroup* touches = engine::ui::TouchGroup::create();
        scene->addChild(touches);
        touches->addWidget(screen);
        screen->release();
        step(0.1);
        const engine::CCPoint start = testing_support::Finger::centreOf(view);
        const float reach = view->getSize().height * 0.4f;
        for (int stroke = 0; stroke < kStrokes; ++stroke) {
            finger.down(start);
            for (int move = 1; move <= kMovesPerStroke; ++move) {
                finger.moveTo(start + engine::CCPoint(0, reach * move / kMovesPerStroke));
                step(0.02);
            }
            finger.up(start + engine::CCPoint(0, reach));
            step(1.0);
        }
    }

    screentest::RecordingSound sound;
    testing_support::Finger finger;

private:
    static const int kStrokes = 6;
    static const int kMovesPerStroke = 8;
};

}  // namespace rewardhubtest

#endif
