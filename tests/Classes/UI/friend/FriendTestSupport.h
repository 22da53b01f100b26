/*
 * Sets up the data and helpers that the friend screen tests share. Before each test, Customise
 * swaps in tables with six heroes, VIP rows 0 to kVip and the screens' texts, and SetUp loads the
 * sprite sheet and armature the screens use and seeds the player record. Helpers build the records
 * the server would send and collect the events and packet bodies the screens produce. Other
 * helpers find widgets and their texts by name. Screens join the fixture's scene through shown(),
 * and TearDown purges layout templates and armature data before the base teardown.
 */
#ifndef TESTS_CLASSES_UI_FRIEND_FRIENDTESTSUPPORT_H
#define TESTS_CLASSES_UI_FRIEND_FRIENDTESTSUPPORT_H

// The friend screens' and the battle companions' tests: a few heroes with their stars and stats,
// the VIP rows that limit the energy gifts, the screens' texts, the player's heroes and friends
// built per test.

#include <string>
#include <vector>

#include "Classes/UI/LayoutTemplates.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/data/SocialData.h"
#include "Classes/table/TableDefine.h"
#include "Public/Packets/SocialPackets.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/PacketBytes.h"
#include "tests/support/content/ContentKit.h"

namespace friendtest {

// The heroes: 1160 has four lit stars, HP 500 + 10 a level, attack 100 + 2.5 a level and speed
// 3 + 0.25 a level; the others two stars.
const int kFourStarHero = 1160;
// Customise gives every id a hero table row, and only kFourStarHero gets four stars.
const int kHeroIds[] = {1160, 1161, 1162, 1163, 1164, 1165};
// The player: his guid and name; a friend's guid.
const int kOwnGuid = 54;
const char* const kOwnName = "Ayla";
const int kFriendGuid = 77;
// The VIP level whose row allows three gifts sent and two taken.
const int kVip = 2;
// These limits go into the VIP table row for kVip, while lower VIP levels allow one send and one
// take.
const int kVipSends = 3;
const int kVipTakes = 2;

class FriendFixture : public screentest::ScreenFixture {
protected:
    // Writes the content kit's home state into the suite's folder and returns its result as this
    // hook's result.
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        return contentkit::WriteState(content, "home");
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        // Replaces the whole tree with the content kit's tables first, so the rows below extend
        // that base.
        tree = contentkit::ContentTables();
        for (int id : kHeroIds) {
            const bool four = id == kFourStarHero;
            // Column 11 holds the star count (4 or 2). Columns 23 to 28 hold the HP, attack and
            // speed bases and per-level steps given in the comment above the constants. The other
            // columns are the same for every hero.
            tree.Table(TABLE_HERO)
                .Row({{0, std::to_string(id)},
                      {1, "Hero" + std::to_string(id)},
                      {5, "head/tx_2001.png"},
                      {11, four ? "4" : "2"},
                      {12, "5"},
                      {13, "2"},
                      {18, "60"},
                      {23, "500"},
                      {24, "10"},
                      {25, "100"},
                      {26, "2.5"},
                      {27, "3"},
                      {28, "0.25"},
                      {100, "-1"}});
        }
        for (int vip = 0; vip <= kVip; ++vip) {
            // Columns 9 and 10 are the send and take limits: 3 and 2 at kVip and 1 below it.
            tree.Table(TABLE_VIP).Row({{0, std::to_string(vip)},
                                       {9, std::to_string(vip == kVip ? kVipSends : 1)},
                                       {10, std::to_string(vip == kVip ? kVipTakes : 1)}});
        }
        // Maps the dictionary keys the screens look up to short English strings, which the tests
        // compare against tips and VIP box texts.
        const std::pair<const char*, const char*> texts[] = {
            {"IDS_2013_0528_SEARCH_NEED_NUMBER", "need a number"},
            {"IDS_2013_0528_SEARCH_WRONG_ID", "your own id"},
            {"IDS_2013_0528_SEARCH_ALREADY_FRIEND", "already a friend"},
            {"IDS_2013_0528_SEARCH_PLAYER_NOT_EXIST", "no such player"},
            {"IDS_2013_0529_SELF_FRIEND_NUM_GET_LIMIT", "friend list full"},
            {"IDS_2015_0129_NO_CURRENT_VIT_GIFT_SEND_TIMES", "no sends left"},
            {"IDS_2013_0531_NO_CURRENT_ENERGY_GIFT_TAKE_TIMES", "no takes left"},
            {"IDS_2013_0717_ASKADDFRIEND", "request sent"},
        };
        tree.Table(TABLE_DICT).Texts(texts);
    }

    void SetUp() override
    {
        // The base setup runs first, so the tables and scene exist before the sheet, the armature
        // and the player record are set.
        ScreenFixture::SetUp();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            "ui/lvmax.ExportJson");
        PlayerInfo& player = playerRecord();
        // Level 20 and VIP kVip with 50 extra friend places; the VIP tests rely on kVip's limits.
        player.m_nLevel = 20;
        player.m_nVipLevel = kVip;
        player.SetNickName(kOwnName);
        player.m_sExtraFriendPlaces = 50;
        // Replaces the personal base data with a default record for each test.
        base()->setPersonalBaseData(PersonalBaseInfo());
    }

    void TearDown() override
    {
        // Purges the layout templates and armature data before the base teardown, so nothing
        // carries into the next test.
        PurgeLayoutTemplates();
        engine::extension::CCArmatureDataManager::purge();
        ScreenFixture::TearDown();
    }

    static DataCenter* center() { return Game::sharedGame()->GetDataCenter(); }
    static PlayerInfo& playerRecord() { return center()->getPlayerData()->m_playerInfo; }
    static PersonalBaseData* base() { return center()->getPersonalBaseData(); }

    // A player's heroes, told apart by their serials.
    struct Heroes {
        PersonalBaseInfo info;

        Heroes& hero(int serial, int heroId, int level = 1)
        {
            HeroDynamicData hero;
            // Guids here use 1 as their first part, and a repeated serial replaces the earlier
            // hero under the same key.
            hero.m_Guid = HeroGuid(1, serial);
            hero.m_nHeroId = heroId;
            hero.m_nLevel = level;
            info.m_mapHeroes[hero.m_Guid] = hero;
            return *this;
        }
        Heroes& seat(int team, int position, int serial)
        {
            // Slots are four per team, so team 1, position 2 is slot 6. The slot holds the same
            // guid that hero() builds for that serial.
            info.m_mapTeamSlots[team * 4 + position] = HeroGuid(1, serial);
            return *this;
        }
    };

    static HeroDynamicData heroRecord(int heroId, int level, int serial = 900)
    {
        HeroDynamicData hero;
        // Uses 2 as the guid's first part, apart from the builder's 1, with serial 900 unless one
        // is given.
        hero.m_Guid = HeroGuid(2, serial);
        hero.m_nHeroId = heroId;
        hero.m_nLevel = level;
        return hero;
    }

    // Another player as the server describes him.
    static PlayerPrimInfoWithAssisHero player(int guid, const std::string& name, int level = 12,
                                              int vip = 0, long long lastOnline = 0)
    {
        PlayerPrimInfoWithAssisHero record;
        // Copies the name as raw bytes, so a GBK name stays GBK, and cuts it at the field's size.
        std::memcpy(record.m_szName, name.data(), std::min(name.size(), sizeof record.m_szName));
        record.m_nPlayerId = guid;
        record.m_nLevel = level;
        record.m_nVipLevel = vip;
        record.m_llLastOnline = lastOnline;
        // Every player carries the four-star hero at level 10, with his guid as its serial.
        record.m_Hero = heroRecord(kFourStarHero, 10, guid);
        return record;
    }

    // Events queued since the test began that were delivered, of that index.
    std::vector<EventDefine> delivered(int index)
    {
        // Steps the clock first so that queued events are delivered before the list is read.
        step(0.02);
        std::vector<EventDefine> out;
        for (const EventDefine& event : events.events) {
            if (event.index == index) {
                out.push_back(event);
            }
        }
        return out;
    }

    // The navigation the screens asked for, as (event, panel) pairs in order.
    std::vector<std::pair<int, int>> navigation()
    {
        step(0.02);
        std::vector<std::pair<int, int>> out;
        for (const EventDefine& event : events.events) {
            if (event.index == EVENT_PUSH_PANEL || event.index == EVENT_POP_PANEL ||
                event.index == EVENT_REPLACE_PANEL) {
                // nParam1 holds the panel; a pop is recorded with whatever it carries, which the
                // hub test expects as 0.
                out.emplace_back(event.index, event.nParam1);
            }
        }
        return out;
    }

    // The bodies the screens sent under that packet id.
    std::vector<ByteVector> sent(int packetId)
    {
        std::vector<ByteVector> bodies;
        for (const testing_support::SentFrame& frame : requests().frames()) {
            if (frame.id == packetId) {
                // Keeps each matching body as a copy, in the order the frames were sent.
                bodies.emplace_back(frame.body.begin(), frame.body.end());
            }
        }
        return bodies;
    }

    // Searches anywhere under root and reads a Label or a LabelAtlas. Anything else, or no widget
    // at all, gives a placeholder naming the widget, so a failed lookup shows up in the assertion
    // instead of crashing.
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

    // The text of a widget that is a direct child of the row (a hero card in the row has widgets
    // of the same names).
    static std::string rowText(engine::ui::Widget* row, const char* name)
    {
        auto* child = row != nullptr ? row->getChildByName(name) : nullptr;
        return child != nullptr ? text(child, name) : "<no " + std::string(name) + ">";
    }

    static engine::ui::Widget* widget(engine::ui::Widget* root, const char* name)
    {
        return engine::ui::UIHelper::seekWidgetByName(root, name);
    }

    template <typename Screen>
    Screen* shown(Screen* screen)
    {
        // Adds a non-null screen to the fixture's scene and returns it unchanged, so a null from
        // create() reaches the tests' ASSERT_NE.
        if (screen != nullptr) {
            scene->addChild(screen);
        }
        return screen;
    }
};

}  // namespace friendtest

#endif
