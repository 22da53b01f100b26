/*
 * Builds a test town for the town screens. The fixture rewrites the content tables so that
 * building types, level costs, cooldowns and the artifact cells have known values. It writes the
 * town layouts, and before each test it resets the sound recorder, the server clock, the
 * remembered building requests and the player's purse. Tests call build to put a building into
 * both the base data and the building manager, then drive a screen. They read back what it did
 * through operations (building requests decoded from sent bytes), tips and delivered (events after
 * one short step), played (recorded sounds) and redPointShown.
 */
#ifndef TESTS_CLASSES_UI_TOWN_TOWNTESTSUPPORT_H
#define TESTS_CLASSES_UI_TOWN_TOWNTESTSUPPORT_H

// A town on the content kit's town layouts: a city hall, a gold mine, a moon well and a war tree
// of 45 levels with artifact rows, the buildings made per test, the requests and tips read back.

#include <string>
#include <vector>

#include "Classes/UI/UIUtil.h"
#include "Classes/UI/town/TownSupport.h"
#include "Classes/data/BuildingObj.h"
#include "Classes/data/BuildingObjManager.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "engine/CCDirector.h"
#include "engine/actions/CCActionManager.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/TownManifests.h"

namespace towntest {

// Building types, one of each logic type, and one without a container in the town layout.
const int kCityType = 1;
const int kMineType = 2;
const int kWellType = 5;
const int kTreeType = 9;
const int kOtherType = 7;
const int kTreeLevels = 45;
const int kMineCapacity = 3000;
// Object ids.
const int kCity = 1;
const int kMine = 2;
const int kWell = 3;
const int kTree = 4;
const int kOther = 5;
// The doors of the tree open at these levels.
const std::vector<int> kDoorLevels = {10, 21, 30, 40, 45};
// Artifact 0's cells: material 7001 + cell, needs 5, 6, 7, 8, 9 from level 0, element cell + 1,
// bonus 10 x level.
const int kFirstMaterial = 7001;
const int kServerNow = 1800000000;

// Names of the layout files SetUp writes: each file the town manifests list, followed by
// ui_lock.ExportJson.
inline std::vector<std::string> TownLayouts()
{
    std::vector<std::string> names;
    for (const contentkit::LayoutManifest& manifest : contentkit::TownManifests()) {
        names.push_back(manifest.file);
    }
    names.push_back("ui_lock.ExportJson");
    return names;
}

class TownFixture : public screentest::ScreenFixture {
protected:
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        // Both the home and the town state are written; the && stops at the first write that fails
        // and reports failure.
        return contentkit::WriteState(content, "home") && contentkit::WriteState(content, "town");
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        // Starts from the kit's full tables, then clears and refills only the building types,
        // building levels and artifact cells, so every cost and cooldown the tests meet is set
        // here.
        tree = contentkit::ContentTables();
        tablefixture::TableFile& types = tree.Table(TABLE_BASEBUILDINGS).ClearRows();
        // Each building type is paired with the logic type whose layout path it is given; column 0
        // holds the type and column 2 the path.
        const std::pair<int, int> kinds[] = {
            {kCityType, 0}, {kMineType, 1}, {kWellType, 5}, {kTreeType, 9}, {kOtherType, 7}};
        for (const auto& [type, logic] : kinds) {
            types.Row({{0, std::to_string(type)}, {2, contentkit::BuildingLayoutPath(logic)}});
        }
        tablefixture::TableFile& levels = tree.Table(TABLE_BUILDINGLEVELCFG).ClearRows();
        // Level rows get ids 1, 2, 3… in the order they are written: the first loop's 16 rows take
        // 1 to 16, so the tree's level 1 is row 17.
        int row = 1;
        // Writes one level row, each parameter going to the column it names: 5 the city hall level
        // needed, 6 the player level, 7 the cooldown, 8 gold, 9 moonlight, 13 capacity and 14
        // output.
        const auto level = [&](int type, int lv, int cityHall, int player, int cooldown, int gold,
                               int moon, int capacity, int output) {
            levels.Row({{0, std::to_string(row++)},
                        {1, std::to_string(type)},
                        {2, std::to_string(lv)},
                        {5, std::to_string(cityHall)},
                        {6, std::to_string(player)},
                        {7, std::to_string(cooldown)},
                        {8, std::to_string(gold)},
                        {9, std::to_string(moon)},
                        {13, std::to_string(capacity)},
                        {14, std::to_string(output)}});
        };
        for (int lv = 1; lv <= 4; ++lv) {
            level(kCityType, lv, 0, 10, 10000, 500, 20, 0, 0);
            level(kMineType, lv, 4, 0, 10000, 500, 20, kMineCapacity, 100);
            level(kWellType, lv, 4, 0, 10000, 500, 20, 1000, 100);
            level(kOtherType, lv, 0, 0, 0, 0, 0, 0, 0);
        }
        for (int lv = 1; lv <= kTreeLevels; ++lv) {
            // The tree needs a city hall of 3 up to level 30 and 9 from 31 on. A tree shown at
            // level 31, whose next row asks 9, is therefore held back by the level-3 city hall the
            // tests build. Every tree level costs 100 gold and 10 moonlight, waits 200000 s and
            // stores level x 100.
            level(kTreeType, lv, lv <= 30 ? 3 : 9, 0, 200000, 100, 10, lv * 100, 100);
        }
        contentkit::AddArtifactRows(tree, kDoorLevels);
        tablefixture::TableFile& cells = tree.Table(TABLE_SUPERITEMLEVELCFG);
        cells.ClearRows();
        // Five cell rows: columns 2 to 6 hold the need at levels 0 to 4, column 7 the element, and
        // columns 8 to 13 the bonus at levels 0 to 5. For cell 2 that is material 7003, element 3,
        // a need of 6 at level 1 and a bonus of 20 at level 2.
        for (int cell = 0; cell < 5; ++cell) {
            std::map<int, std::string> cellRow = {{0, std::to_string(cell)},
                                                  {1, std::to_string(kFirstMaterial + cell)},
                                                  {7, std::to_string(cell + 1)}};
            for (int lv = 0; lv < 5; ++lv) {
                cellRow[2 + lv] = std::to_string(5 + lv);
            }
            for (int lv = 0; lv <= 5; ++lv) {
                cellRow[8 + lv] = std::to_string(10 * lv);
            }
            cells.Row(cellRow);
        }
    }

    void SetUp() override
    {
        // Nothing more can run once the base fixture has failed fatally, so the rest of SetUp is
        // skipped.
        ScreenFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        writeLayouts(TownLayouts());
        // The shared sprite sheet and the level-up effect's armature are loaded here, before any
        // screen is created.
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            "effects/eff_bd_up.ExportJson");
        // Sounds go to this fixture's recorder, which played() reads.
        settings()->setSoundOutput(&sound);
        setServerTime(kServerNow);
        requests();
        town::ForgetBuildingRequests();
        // Level 20 and 100000 of each currency meet every requirement the tables set, so a test
        // refuses a level-up only by lowering one of them.
        player().m_nLevel = 20;
        purse().m_nGold = 100000;
        purse().m_nMoonlight = 100000;
    }

    void TearDown() override
    {
        // The recorder is a member of this fixture, so the settings stop pointing at it before the
        // fixture goes.
        settings()->setSoundOutput(nullptr);
        // Buildings and remembered requests are cleared here, as in SetUp, so none carries into
        // the next test.
        game->GetBuildingObjManager()->removeAll();
        town::ForgetBuildingRequests();
        engine::extension::CCArmatureDataManager::purge();
        // The tips these tests read are shown by the splash state on its scene, which never runs
        // them out: their actions would keep it alive.
        engine::CCDirector::sharedDirector()->getActionManager()->removeAllActions();
        ScreenFixture::TearDown();
    }

    GameSettingData* settings() { return game->GetDataCenter()->getGameSettingData(); }
    PlayerInfo& player() { return game->GetDataCenter()->getPlayerData()->m_playerInfo; }
    PersonalBaseData* base() { return game->GetDataCenter()->getPersonalBaseData(); }
    PersonalBaseSimpleInfo& purse() { return base()->getPersonalBaseData()->m_SimpleInfo; }
    BuildingObjManager* buildings() { return game->GetBuildingObjManager(); }

    // A building of the town, its record kept by the base as the server's would be.
    Building* build(int id, int type, int logic, int level, int state, int stored = 0)
    {
        // The function returns the record the base gives back for the id rather than the address
        // of this local, which ends with the call. Tests change a building through that record, as
        // shown does with the last-level time.
        Building record;
        record.m_nObjectId = id;
        record.m_nType = type;
        record.m_nLogicType = logic;
        record.m_nLevel = level;
        record.m_nState = state;
        record.m_nStored = stored;
        // 300000 s ago is longer than either cooldown in the tables (10000 and 200000), so a new
        // building can level up at once unless a test moves this time.
        record.m_nLastLevelTime = kServerNow - 300000;
        base()->addBuilding(&record);
        Building* kept = base()->getBuildingDataByObjID(id);
        buildings()->createBuildingObj(id, kept);
        return kept;
    }

    // The building operations sent so far: (building, operation), read from the wire bytes.
    std::vector<std::pair<int, int>> operations()
    {
        std::vector<std::pair<int, int>> sent;
        for (const testing_support::SentFrame& frame : requests().frames()) {
            // Each building operation's body is four 32-bit words: building id, operation, then
            // two that must be zero.
            if (frame.id == CSBuildingOperation::PACKET_ID) {
                EXPECT_EQ(frame.body.substr(8),
                          testing_support::Int32(0) + testing_support::Int32(0));
                sent.emplace_back(Word(frame.body, 0), Word(frame.body, 4));
            }
        }
        return sent;
    }

    static int Word(const std::string& bytes, size_t at)
    {
        // Reads four bytes little-endian: starting from the last byte, each step shifts left by 8
        // and ors in the next lower byte, so the bytes 04 00 00 00 give 4. bytes.at throws
        // std::out_of_range if fewer than at + 4 bytes exist.
        int value = 0;
        for (int i = 3; i >= 0; --i) {
            value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
        }
        return value;
    }

    // The events of that number delivered by the next frames.
    std::vector<EventDefine> delivered(int index)
    {
        // One short step lets queued events reach the recorder. Nothing is cleared, so earlier
        // events stay in the result until the test clears events.events.
        step(0.02);
        std::vector<EventDefine> out;
        for (const EventDefine& event : events.events) {
            if (event.index == index) {
                out.push_back(event);
            }
        }
        return out;
    }

    std::vector<std::string> tips()
    {
        std::vector<std::string> texts;
        for (const EventDefine& event : delivered(EVENT_SYSTEM_TIP)) {
            texts.push_back(event.strParam);
        }
        return texts;
    }

    // Matches the recorder's whole line for an effect, so the path must be given exactly as the
    // screen plays it.
    bool played(const std::string& effect) const
    {
        for (const std::string& call : sound.calls) {
            if (call == "effect " + effect) {
                return true;
            }
        }
        return false;
    }

    static bool redPointShown(engine::ui::Widget* widget)
    {
        // False both when no red point exists under the widget and when one exists but is hidden.
        engine::ui::Widget* dot = engine::ui::UIHelper::seekWidgetByName(widget, kRedPointName);
        return dot != nullptr && dot->isVisible();
    }

    template <typename W = engine::ui::Widget>
    static W* part(engine::ui::Widget* root, const char* name)
    {
        // Null when no widget of that name exists or when it is not a W.
        return dynamic_cast<W*>(engine::ui::UIHelper::seekWidgetByName(root, name));
    }

    screentest::RecordingSound sound;
};

}  // namespace towntest

#endif
