/*
 * Shared fixture for the bloodline screen tests. It replaces the content tables with five heroes,
 * the quality-3 awakening rows, the bring-up items and the dictionary texts, loads the shared
 * sprite sheet and one armature, and resets the screens' static selections before and after each
 * test. A test builds a Player and passes it to shown(), which installs the record, clears earlier
 * requests and events, and adds the new screen to the scene. The test then reads what the screen
 * did through delivered() and sent(), and can feed a server result back with answer().
 */
#ifndef TESTS_CLASSES_UI_BLOODLINE_BLOODLINETESTSUPPORT_H
#define TESTS_CLASSES_UI_BLOODLINE_BLOODLINETESTSUPPORT_H

// The bloodline screens' tests: heroes with and without a bloodline and their materials, the
// awakening rows of one quality, the bring-up items and the texts the screens show, and a
// player built per test.

#include <string>
#include <utility>
#include <vector>

#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/bloodline/BloodlineSupport.h"
#include "Classes/UI/bloodline/UI_BloodlineItem.h"
#include "Classes/UI/bloodline/UI_BloodlineJueXing.h"
#include "Classes/UI/bloodline/UI_BloodlineJueXingResult.h"
#include "Classes/UI/bloodline/UI_BloodlineList.h"
#include "Classes/UI/bloodline/UI_BloodlineYangCheng.h"
#include "Classes/UI/bloodline/UI_BloodlineYangChengList.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Public/Packets/HeroPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/PacketBytes.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/content/ContentKit.h"

namespace bloodlinetest {

// Table ids. The bloodline hero awakens from level 0 with kMaterial, from level 1 with
// kSecondMaterial and from level 2 with nothing; kFreeHero's bloodline needs no material at all.
const int kBloodHero = 5101;
// This hero's bloodline asks for no material at any level, so it can awaken with nothing else
// owned.
const int kFreeHero = 5102;
const int kMaterial = 5201;
const int kSecondMaterial = 5202;
// This is the one hero id whose table row clears the bloodline flag.
const int kPlainHero = 5301;
// The quality goes into column 101 of every hero row and forms the awakening keys
// quality*10+level, which are 31, 32 and 33.
const int kQuality = 3;
// The star count goes into column 11, and column 12 gets kStars+2.
const int kStars = 3;

// The awakening rows of quality 3: gains, caps and gold.
struct AwakeRow {
    int level;
    int hp, attack;
    const char* speed;
    int hpCap, attackCap;
    const char* speedCap;
    int gold;
};
// Each row becomes a TABLE_AWAKE row keyed kQuality*10+level; for example, level 2 becomes key 32
// with gold 5000.
const AwakeRow kAwakeRows[] = {
    {1, 120, 40, "0.25", 300, 120, "1.5", 1000},
    {2, 50, 20, "0.5", 400, 160, "2.5", 5000},
    {3, 60, 30, "0.5", 500, 200, "3.0", 8000},
};

// Bring-up items (kind 3) and what each adds and costs; 6100 is of another kind.
struct ItemRow {
    int id;
    int hp, attack;
    const char* speed;
    int gold;
    int kind;
};
// Every item row writes 3 into column 2, and column 15 takes the item's kind; 6100 is the only
// item of kind 1.
const ItemRow kItems[] = {
    {6000, 30, 0, "0", 100, 3}, {6001, 0, 10, "0", 110, 3},    {6002, 0, 0, "0.1", 120, 3},
    {6003, 60, 0, "0", 200, 3}, {6004, 0, 20, "0.25", 210, 3}, {6005, 0, 0, "0.2", 220, 3},
    {6006, 5, 5, "0", 50, 3},   {6007, 7, 0, "0", 50, 3},      {6008, 0, 7, "0", 50, 3},
    {6100, 99, 99, "0", 0, 1},
};

// These are distinct dictionary texts for the two awake_plus ids, so a label's text shows which of
// the two the screen chose.
const char* const kCapWord = "<T>";
const char* const kFullWord = "<F>";

class BloodlineFixture : public screentest::ScreenFixture {
protected:
    // The home and bloodline content states are both written, and the write fails if either one
    // does; the second is skipped when the first fails.
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        return contentkit::WriteState(content, "home") &&
               contentkit::WriteState(content, "bloodline");
    }

    // Every hero gets the same fixed cells, except for its id and name, the bloodline flag in
    // column 32, the two material ids in columns 33 and 34, and the quality in column 101.
    static std::map<int, std::string> HeroCells(int id, bool bloodline, int first, int second)
    {
        return {{0, std::to_string(id)},
                {1, "H" + std::to_string(id)},
                {3, "h_1001.png"},
                {4, "h_1001.png"},
                {5, "head/tx_2001.png"},
                {11, std::to_string(kStars)},
                {12, std::to_string(kStars + 2)},
                {13, "1"},
                {18, "60"},
                {23, "1000"},
                {24, "10"},
                {25, "200"},
                {26, "2"},
                {27, "3"},
                {28, "0.5"},
                {32, bloodline ? "1" : "0"},
                {33, std::to_string(first)},
                {34, std::to_string(second)},
                {35, "0"},
                {100, "-1"},
                {101, std::to_string(kQuality)}};
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        // The whole tree is replaced by the content kit's tables before the bloodline rows are
        // added, so a derived fixture must call this first and add its own rows afterwards.
        tree = contentkit::ContentTables();
        tree.Table(TABLE_HERO)
            .Row(HeroCells(kBloodHero, true, kMaterial, kSecondMaterial))
            .Row(HeroCells(kFreeHero, true, 0, 0))
            .Row(HeroCells(kMaterial, false, 0, 0))
            .Row(HeroCells(kSecondMaterial, false, 0, 0))
            .Row(HeroCells(kPlainHero, false, 0, 0));
        // Repeated Table(TABLE_AWAKE) calls add rows to the same table, one per level.
        for (const AwakeRow& row : kAwakeRows) {
            tree.Table(TABLE_AWAKE)
                .Row({{0, std::to_string(kQuality * 10 + row.level)},
                      {1, std::to_string(row.hp)},
                      {2, std::to_string(row.attack)},
                      {3, row.speed},
                      {4, std::to_string(row.hpCap)},
                      {5, std::to_string(row.attackCap)},
                      {6, row.speedCap},
                      {7, std::to_string(row.gold)}});
        }
        for (const ItemRow& item : kItems) {
            tree.Table(TABLE_TREASURE)
                .Row({{0, std::to_string(item.id)},
                      {1, "I" + std::to_string(item.id)},
                      {2, "3"},
                      {3, "item/item_diamond.png"},
                      {11, std::to_string(item.hp)},
                      {12, std::to_string(item.attack)},
                      {13, item.speed},
                      {14, std::to_string(item.gold)},
                      {15, std::to_string(item.kind)}});
        }
        // Each text id is mapped to a short readable string, so assertions compare against these
        // strings and not against real dictionary text.
        const std::vector<std::pair<std::string, std::string>> texts = {
            {"IDS_20150107_awake_plus", kCapWord},
            {"IDS_20150117_awake_plus", kFullWord},
            {"IDS_20141127_GetGold", "Gold?"},
            {"IDS_20141127_hpMax", "HP full"},
            {"IDS_20141127_atkMax", "ATK full"},
            {"IDS_20141127_speedMax", "SPD full"},
            {"IDS_20141127_juexing_yijuexing", "Awakened"},
            {"IDS_20141127_juexing_duiwuzhong", "In team"},
            {"IDS_20141127_juexing_cailiaobuzu", "No material"},
            {"IDS_20141127_juexing_weijuexing", "Not awakened"},
            {"IDS_20141208_hero_on_destiny", "On destiny"},
        };
        tree.Table(TABLE_DICT).Texts(texts);
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            "ui/lvmax.ExportJson");
        // The hero bag gets 100 places, well above the twenty heroes that the largest test owns.
        playerRecord().m_sHeroBagPlaces = 100;
        // The screens keep their selections and sort flag in statics, so these are reset on both
        // sides of every test; otherwise a choice made in one test would steer the next.
        resetStatics();
    }

    void TearDown() override
    {
        resetStatics();
        engine::extension::CCArmatureDataManager::purge();
        ScreenFixture::TearDown();
    }

    static void resetStatics()
    {
        UI_BloodlineList::s_dChangePropertyFlag = PROPERTY_LEVEL;
        UI_BloodlineJueXing::s_SelectHero = InvalidHeroGuid;
        UI_BloodlineYangCheng::s_SelectHero = InvalidHeroGuid;
        UI_BloodlineYangCheng::s_vSrcHeroes.clear();
        // selectIndex is put back to 1, not 0.
        UI_BloodlineYangCheng::selectIndex = 1;
    }

    static PlayerInfo& playerRecord()
    {
        return Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo;
    }
    static PersonalBaseData* base()
    {
        return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
    }

    // A player's record built hero by hero; heroes are told apart by their serials.
    struct Player {
        PersonalBaseInfo info;

        // Every player starts with 100000 gold unless gold() changes it.
        Player() { info.m_SimpleInfo.m_nGold = 100000; }
        // Heroes are keyed by HeroGuid(1, serial), so reusing a serial replaces the earlier hero.
        Player& hero(int serial, int heroId, int awakened = 0, int level = 1)
        {
            HeroDynamicData hero;
            hero.m_Guid = HeroGuid(1, serial);
            hero.m_nHeroId = heroId;
            hero.m_nLevel = level;
            hero.m_nAwakeLevel = awakened;
            info.m_mapHeroes[hero.m_Guid] = hero;
            return *this;
        }
        Player& bonus(int serial, int hp, int attack, float speed)
        {
            // operator[] is used here, so calling bonus for a serial that was never added creates
            // a default hero record under that guid.
            HeroDynamicData& hero = info.m_mapHeroes[HeroGuid(1, serial)];
            hero.m_nHpBonus = hp;
            hero.m_nAttackBonus = attack;
            hero.m_fSpeedBonus = speed;
            return *this;
        }
        Player& seat(int team, int position, int serial)
        {
            // Team slots are keyed team*4+position; for example, seat(1, 0, 2) writes key 4.
            info.m_mapTeamSlots[team * 4 + position] = HeroGuid(1, serial);
            return *this;
        }
        Player& chain(int team, int cell, int serial)
        {
            // Destiny cells are keyed team*10+cell; for example, chain(0, 1, 2) writes key 1.
            info.m_mapDestinySlots[team * 10 + cell] = HeroGuid(1, serial);
            return *this;
        }
        Player& items(int id, int count)
        {
            // This sets the count outright, replacing any earlier count for the same id.
            info.m_mapItems[id] = count;
            return *this;
        }
        Player& gold(int amount)
        {
            info.m_SimpleInfo.m_nGold = amount;
            return *this;
        }
    };

    template <typename Screen>
    Screen* shown(const Player& player)
    {
        // The record is installed before create() so the screen reads this player while it builds.
        // Requests and events are cleared so that only what this screen sends or posts is counted.
        base()->setPersonalBaseData(player.info);
        requests().clear();
        events.events.clear();
        Screen* screen = Screen::create();
        // If create() fails, nothing is added to the scene and the null pointer is returned for
        // the test to assert on.
        if (screen != nullptr) {
            scene->addChild(screen);
        }
        return screen;
    }

    std::vector<EventDefine> delivered(int index)
    {
        // One 0.02 s frame is stepped before reading. Events are not cleared here, so a second
        // call returns the same events again unless the test clears them.
        step(0.02);
        std::vector<EventDefine> out;
        for (const EventDefine& event : events.events) {
            if (event.index == index) {
                out.push_back(event);
            }
        }
        return out;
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
        // A widget that is missing, or is neither kind of label, yields this marker naming it, so
        // a failed comparison shows which widget was at fault.
        return "<no " + std::string(name) + ">";
    }

    // The message box the screen shows; null when it shows none.
    static UIMsgBox* boxOn(UI_MainCCSLayer* screen)
    {
        // Only the root widget's direct children are searched, and the first message box found is
        // returned.
        engine::CCArray* children = screen->getRootWidget()->getChildren();
        for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
            if (auto* box = dynamic_cast<UIMsgBox*>(children->objectAtIndex(i))) {
                return box;
            }
        }
        return nullptr;
    }

    // The bodies the screens sent under that packet id, as bytes.
    std::vector<ByteVector> sent(int packetId)
    {
        std::vector<ByteVector> bodies;
        // The body of each matching frame is copied into its own byte vector, in the order the
        // frames were sent.
        for (const testing_support::SentFrame& frame : requests().frames()) {
            if (frame.id == packetId) {
                bodies.emplace_back(frame.body.begin(), frame.body.end());
            }
        }
        return bodies;
    }

    // A hero operation's body: the target, the operation, its count and the list after it.
    static Bytes heroOperation(int targetSerial, int operation, int count)
    {
        // The body is built field by field: the byte 1, three zero bytes, the target's serial as
        // i32, the operation byte, -1 as i32, the count byte and a closing 0 byte.
        return Bytes().u8(1).zeros(3).i32(targetSerial).u8(operation).i32(-1).u8(count).u8(0);
    }

    void answer(int result)
    {
        SCOperationResponse response;
        response.m_nResult = result;
        // The response is received and then one frame is stepped, so the screen has handled it
        // before the test looks.
        receive(response);
        step(0.02);
    }
};

}  // namespace bloodlinetest

#endif
