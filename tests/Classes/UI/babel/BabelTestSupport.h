#ifndef TESTS_CLASSES_UI_BABEL_BABELTESTSUPPORT_H
#define TESTS_CLASSES_UI_BABEL_BABELTESTSUPPORT_H

// The tower's tests: heroes of each grade and nature, a hero part and a treasure, floors 1 to 8
// (floor 4 without a floor reward, floor 7 for level 30 and up, floor 9 none), a restraint
// table of three rows, VIP 2's three resets a day, the texts the screen formats, and a player
// with a tower state built per test.

#include <string>
#include <vector>

#include "Classes/UI/Babel/BabelHeroBall.h"
#include "Classes/UI/Babel/BabelItem.h"
#include "Classes/UI/Babel/UI_BabelBattle.h"
#include "Classes/UI/LayoutTemplates.h"
#include "Classes/UI/UIMsgBox.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Public/Packets/TowerPackets.h"
#include "base/DateTime.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/ListView.h"
#include "extensions/editor/GUI/LoadingBar.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/Finger.h"
#include "tests/support/PacketBytes.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/content/ContentKit.h"

namespace babeltest {

// Heroes 501 to 504 are the enemies of every floor; 511 to 514 the player's.
const int kEnemies[] = {501, 502, 503, 504};
const int kEnemyScores[] = {100, 200, 300, 400};
const int kHeroes[] = {511, 512, 513, 514};
// Duel by duel: fire on earth, water on earth, light on water, dark on fire.
const int kHeroNatures[] = {1, 2, 4, 5};
const int kEnemyNatures[] = {3, 3, 2, 1};
const int kPart = 61;
const int kTreasure = 71;
const int kFloors = 8;
const int kHighFloor = 7;
const int kHighFloorLevel = 30;
const int kVipWithResets = 2;
const int kVipResets = 3;
const char* const kRestraintHeroes[] = {"521", "522", "523"};

class TowerFixture : public screentest::ScreenFixture {
protected:
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        return contentkit::WriteState(content, "home") && contentkit::WriteState(content, "tower");
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        tree = contentkit::ContentTables();
        auto hero = [&tree](int id, const char* name, int nature, int grade) {
            tree.Table(TABLE_HERO)
                .Row({{0, std::to_string(id)},
                      {1, name},
                      {3, "ui_all/ui_lock_2.png"},
                      {4, "ui_all/ui_lock_2.png"},
                      {5, "item/item_exp.png"},
                      {11, "2"},
                      {12, "3"},
                      {13, std::to_string(nature)},
                      {23, "1000"},
                      {25, "200"},
                      {27, "3"},
                      {101, std::to_string(grade)}});
        };
        for (int i = 0; i < 4; ++i) {
            hero(kEnemies[i], "Enemy", kEnemyNatures[i], 1 + i);
            hero(kHeroes[i], "Hero", kHeroNatures[i], 2);
        }
        for (const char* id : kRestraintHeroes) {
            hero(std::stoi(id), "Hint", 1, 1);
        }
        tree.Table(TABLE_HEROPART).Row({{0, std::to_string(kPart)}, {1, "Chip"}, {4, "511"}});
        tree.Table(TABLE_TREASURE)
            .Row({{0, std::to_string(kTreasure)}, {1, "Sword"}, {3, "item/item_gold_01.png"}});
        for (int floor = 1; floor <= kFloors; ++floor) {
            const bool floorReward = floor != 4;
            tree.Table(TABLE_BABEL)
                .Row({{0, std::to_string(floor)},
                      {1, "1"},
                      {2, "501%502%503%504"},
                      {3, "100%200%300%400"},
                      {4, "3%4%2"},
                      {5, "0%0%71"},
                      {6, "50%5%1"},
                      {7, "0%0%0"},
                      {8, "ui/other/ui_ttt_map_1.jpg"},
                      {9, "3"},
                      {10, "0"},
                      {11, std::to_string(100 * floor)},
                      {12, floorReward ? "4" : "-1"},
                      {13, "0"},
                      {14, floorReward ? std::to_string(floor) : "0"},
                      {15, floor == kHighFloor ? std::to_string(kHighFloorLevel) : "1"}});
        }
        // Restraint groups by column: the floors' column 1 is 1, so they read column 2.
        tree.SetTable(TABLE_BABELRESTRICT,
                      tablefixture::TableFile(tree.Table(TABLE_BABELRESTRICT).Path(),
                                              tablefixture::Columns{4, {}}.Words()));
        for (int row = 0; row < 3; ++row) {
            tree.Table(TABLE_BABELRESTRICT)
                .Row({{0, std::to_string(row + 1)}, {1, "0"}, {2, kRestraintHeroes[row]}});
        }
        tree.Table(TABLE_VIP).Row(
            {{0, std::to_string(kVipWithResets)}, {8, std::to_string(kVipResets)}});
        tree.Table(TABLE_UNLOCKLEVEL).Row({{0, "17"}, {1, "1"}, {2, "Tower"}});
        const std::pair<const char*, const char*> texts[] = {
            {"IDS_20150302_Babel_levelneed", "Needs level %d"},
            {"IDS_20141206_babel_team_not_full", "Team not full"},
            {"IDS_20141206_babel_team_not_HPfull", "Team hurt"},
            {"IDS_20141215_RESETCONFIRM", "Reset?"},
            {"IDS_20141215_RESETERROR_novip", "No resets left"},
            {"IDS_20141215_RESETERROR_vip", "Buy a reset?"},
            {"IDS_20150121_babelbattle_nowLv", "Floor %d"},
            {"IDS_20141213_GOLD", "Gold"},
            {"IDS_20141212_GEM", "Gems"},
        };
        tree.Table(TABLE_DICT).Texts(texts);
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        BabelHeroBall::seedDelays(7);
        playerRecord().m_nLevel = 40;
    }

    void TearDown() override
    {
        engine::extension::CCArmatureDataManager::purge();
        PurgeLayoutTemplates();
        ScreenFixture::TearDown();
    }

    static PlayerInfo& playerRecord()
    {
        return Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo;
    }
    static PersonalBaseData* base()
    {
        return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
    }

    static int today()
    {
        const DateTime now(Game::sharedGame()->DeviceSeconds(), 0);
        return now.GetYear() * 10000 + now.GetMonth() * 100 + now.GetDay();
    }

    // The player owns heroes 511 to 514 as serials 1 to 4; the tower holds the slots given
    // (0 for an empty one) at the level, with the fractions set for some serials.
    static void towerState(int level, const std::vector<int>& slots,
                           const std::map<int, float>& fractions = {})
    {
        PersonalBaseInfo info;
        for (int i = 0; i < 4; ++i) {
            HeroDynamicData hero;
            hero.m_Guid = HeroGuid(1, i + 1);
            hero.m_nHeroId = kHeroes[i];
            hero.m_nLevel = 10;
            info.m_mapHeroes[hero.m_Guid] = hero;
        }
        base()->setPersonalBaseData(info);
        BabelBattleData tower;
        tower.m_nLevel = level;
        for (size_t slot = 0; slot < slots.size() && slot < 4; ++slot) {
            tower.m_aTeam[slot] = slots[slot] > 0 ? HeroGuid(1, slots[slot]) : InvalidHeroGuid;
        }
        for (const auto& [serial, fraction] : fractions) {
            tower.m_mapTeamHp[HeroGuid(1, serial)] = fraction;
        }
        tower.m_nDailyRewardDate = 0;
        base()->SetBabelData(tower);
    }

    // The settlement of a won floor: the tower climbed to the level, heroes 1 to 4 in the team,
    // gold and a hero dropped.
    void settleWonFloor(int level)
    {
        SCAskBabelInfoRet reply;
        reply.m_nLevel = level;
        reply.m_ucReplyKind = SCAskBabelInfoRet::REPLY_FLOOR_SETTLED;
        reply.m_vecDrops = {{BabelItem::kGold, 0, 50}, {BabelItem::kHero, kHeroes[1], 1}};
        for (int slot = 0; slot < 4; ++slot) {
            reply.m_aTeam[slot] = HeroGuid(1, slot + 1);
        }
        receive(reply);
    }

    UI_BabelBattle* shown()
    {
        requests().clear();
        UI_BabelBattle* screen = UI_BabelBattle::create();
        if (screen != nullptr) {
            scene->addChild(screen);
            step(0.05);
        }
        return screen;
    }

    // The screen in a touch group, as the hub shows it, so that a finger reaches its widgets.
    UI_BabelBattle* shownUnderFinger()
    {
        requests().clear();
        UI_BabelBattle* screen = UI_BabelBattle::create();
        if (screen != nullptr) {
            engine::ui::TouchGroup* touches = engine::ui::TouchGroup::create();
            scene->addChild(touches);
            touches->addWidget(screen);
            step(0.5);
        }
        return screen;
    }

    // A finger's tap on the middle of the widget, and the frame after it.
    void tapOn(engine::ui::Widget* widget)
    {
        testing_support::Finger finger;
        finger.tap(testing_support::Finger::centreOf(widget));
        step(0.02);
    }

    static std::string text(engine::ui::Widget* root, const char* name)
    {
        auto* widget = engine::ui::UIHelper::seekWidgetByName(root, name);
        if (auto* label = dynamic_cast<engine::ui::Label*>(widget)) {
            return label->getStringValue();
        }
        if (auto* atlas = dynamic_cast<engine::ui::LabelAtlas*>(widget)) {
            return atlas->getStringValue();
        }
        return "<no " + std::string(name) + ">";
    }

    // The message box the screen shows; null when it shows none.
    static UIMsgBox* boxOn(UI_BabelBattle* screen)
    {
        engine::CCArray* children = screen->getChildren();
        UIMsgBox* last = nullptr;
        for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
            if (auto* box = dynamic_cast<UIMsgBox*>(children->objectAtIndex(i))) {
                last = box;
            }
        }
        return last;
    }

    // The bodies the screen sent under that packet id, as bytes.
    std::vector<ByteVector> sent(int packetId)
    {
        std::vector<ByteVector> bodies;
        for (const testing_support::SentFrame& frame : requests().frames()) {
            if (frame.id == packetId) {
                bodies.emplace_back(frame.body.begin(), frame.body.end());
            }
        }
        return bodies;
    }

    std::vector<EventDefine> delivered(int index)
    {
        step(0.02);
        std::vector<EventDefine> out;
        for (const EventDefine& event : events.events) {
            if (event.index == index) {
                out.push_back(event);
            }
        }
        return out;
    }
};

}  // namespace babeltest

#endif
