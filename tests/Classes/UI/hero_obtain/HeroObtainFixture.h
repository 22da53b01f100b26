#ifndef TESTS_CLASSES_UI_HERO_OBTAIN_HEROOBTAINFIXTURE_H
#define TESTS_CLASSES_UI_HERO_OBTAIN_HEROOBTAINFIXTURE_H

// The screens where heroes and items are obtained (the reveal, where to obtain, the parts and
// their compound, the item synthesis) on the content of their own state, over tables with a few
// heroes, hero parts, items and stages that drop them.

#include <string>
#include <vector>

#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/content/ContentKit.h"

namespace heroobtain {

// A stage of the tables: its id, energy cost and entries a day.
struct StageRow {
    int id;
    int energy;
    int dailyEntries;
};

// An enemy row: the stage, and what it drops (hero with its chance, item, part; -1 for none).
struct EnemyRow {
    int stage;
    float heroChance;
    int hero;
    int item;
    int part;
};

// A hero part: the hero it makes, parts needed, the most points one compound uses, gold.
struct PartRow {
    int id;
    int hero;
    int need;
    int pointsCap;
    int gold;
};

// An item: gold a synthesis costs (-1: drop only), its material (-1: none) and how many.
struct ItemRow {
    int id;
    int gold;
    int material;
    int materialCount;
};

const int kEliteLevel = 20;
const int kActivityLevel = 25;

inline std::vector<StageRow>& Stages()
{
    static std::vector<StageRow> stages = {
        {10102, 4, 0}, {10110, 4, 0}, {10204, 4, 0},  {10206, 4, 0}, {10304, 4, 0},
        {10307, 4, 0}, {10401, 4, 0}, {10405, 4, 0},  {10150, 6, 3}, {90001, 5, 3},
        {90055, 5, 3}, {10250, 6, 3}, {10160, 50, 3},
    };
    return stages;
}

class HeroObtainFixture : public screentest::ScreenFixture {
protected:
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        return contentkit::WriteState(content, "hero_obtain");
    }

    // The rows of the suite: override to add heroes, parts, items and enemy rows.
    virtual void AddRows(tablefixture::TableTree& /*tree*/) {}

    void Customise(tablefixture::TableTree& tree) override
    {
        tree = contentkit::ContentTables();
        // No update check or server list: the splash state would tip its failure.
        tree.Client().Set("network", "version_url", "").Set("network", "serverlist_url", "");
        tablefixture::TableFile& stages = tree.Table(TABLE_COPYSCENEITEM).ClearRows();
        for (const StageRow& stage : Stages()) {
            stages.Row({{0, std::to_string(stage.id)},
                        {1, std::to_string(stage.id / 100)},
                        {2, "Stage " + std::to_string(stage.id)},
                        {9, std::to_string(stage.dailyEntries)},
                        {10, std::to_string(stage.energy)}});
        }
        tablefixture::TableFile& chapters = tree.Table(TABLE_COPYSCENE).ClearRows();
        for (int chapter : {101, 102, 103, 104, 900}) {
            chapters.Row({{0, std::to_string(chapter)},
                          {1, chapter == 104 ? "" : "Chapter " + std::to_string(chapter)},
                          {2, "Second name " + std::to_string(chapter)}});
        }
        tree.Table(TABLE_ACTIVITY).ClearRows().Row({{0, "900"}, {10, "Daily gold"}});
        tree.Table(TABLE_COPYSCENEENEMY).ClearRows();
        tree.Table(TABLE_HEROPART).ClearRows();
        tree.Table(TABLE_UNLOCKLEVEL)
            .ClearRows()
            .Row({{0, std::to_string(UNLOCK_ELITE_COPYSCENE)},
                  {1, std::to_string(kEliteLevel)},
                  {2, "精英副本"}})
            .Row({{0, std::to_string(UNLOCK_ACTIVITY_COPYSCENE)},
                  {1, std::to_string(kActivityLevel)},
                  {2, "活动副本"}});
        tree.Table(TABLE_DICT)
            .Row({{0, "940"}, {1, "IDS_VIT_NOT_ENOUGH"}, {2, "体力不足"}})
            .Row({{0, "941"}, {1, "IDS_2013_0723_ENTERPVEMAX"}, {2, "今日次数已用完"}})
            .Row({{0, "942"}, {1, "IDS_2014_0901_UnlockAction"}, {2, "%s在%d级开放"}})
            .Row({{0, "943"}, {1, "IDS_Stuff_Not_Enough"}, {2, "材料不足"}});
        AddRows(tree);
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        player().m_nLevel = 30;
        player().m_nEnergy = 40;
        player().m_nMaxNormalStage = -1;
        player().m_nMaxEliteStage = -1;
        setServerTime(kNow);
        resetCampaignStatics();
    }

    void TearDown() override
    {
        resetCampaignStatics();
        ScreenFixture::TearDown();
    }

    static void resetCampaignStatics()
    {
        UI_CopySceneCategoryList::s_nFindEnteredCopysceneId = -1;
        UI_CopySceneCategoryList::s_eCopySceneTypeSelected =
            UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL;
        UI_CopySceneCategoryList::s_bAutoOpen = false;
    }

    static void AddEnemies(tablefixture::TableTree& tree, const std::vector<EnemyRow>& rows)
    {
        tablefixture::TableFile& enemies = tree.Table(TABLE_COPYSCENEENEMY);
        static int next = 1;
        for (const EnemyRow& row : rows) {
            char chance[16];
            std::snprintf(chance, sizeof chance, "%.2f", row.heroChance);
            enemies.Row({{0, std::to_string(next++)},
                         {1, std::to_string(row.stage)},
                         {10, chance},
                         {11, std::to_string(row.hero)},
                         {16, std::to_string(row.item)},
                         {18, std::to_string(row.part)}});
        }
    }

    static void AddParts(tablefixture::TableTree& tree, const std::vector<PartRow>& rows)
    {
        tablefixture::TableFile& parts = tree.Table(TABLE_HEROPART);
        for (const PartRow& row : rows) {
            parts.Row({{0, std::to_string(row.id)},
                       {1, "Part " + std::to_string(row.id)},
                       {3, "Parts of a hero"},
                       {4, std::to_string(row.hero)},
                       {5, std::to_string(row.need)},
                       {6, std::to_string(row.pointsCap)},
                       {7, std::to_string(row.gold)}});
        }
    }

    static void AddItems(tablefixture::TableTree& tree, const std::vector<ItemRow>& rows)
    {
        tablefixture::TableFile& items = tree.Table(TABLE_TREASURE);
        for (const ItemRow& row : rows) {
            items.Row({{0, std::to_string(row.id)},
                       {1, "Item " + std::to_string(row.id)},
                       {4, "What item " + std::to_string(row.id) + " is"},
                       {8, std::to_string(row.gold)},
                       {9, std::to_string(row.material)},
                       {10, std::to_string(row.materialCount)}});
        }
    }

    // A hero row: stars of slots, element and grade.
    static void AddHero(tablefixture::TableTree& tree, int id, int stars, int slots, int nature,
                        int grade)
    {
        tree.Table(TABLE_HERO)
            .Row({{0, std::to_string(id)},
                  {1, "Hero " + std::to_string(id)},
                  {2, "The story of hero " + std::to_string(id)},
                  {3, "h_1001.png"},
                  {11, std::to_string(stars)},
                  {12, std::to_string(slots)},
                  {13, std::to_string(nature)},
                  {18, "60"},
                  {100, "-1"},
                  {101, std::to_string(grade)}});
    }

    static PlayerInfo& player()
    {
        return Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo;
    }
    static PersonalBaseData* base()
    {
        return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
    }
    static PersonalBaseInfo& record() { return *base()->getPersonalBaseData(); }

    // The day's entries of a stage used up to the count.
    void enteredToday(int stage, int entries)
    {
        Battle_Log& log = record().m_mapStageLogs[stage];
        log.m_nLastTime = kNow;
        log.m_ucEntriesToday = static_cast<uint8_t>(entries);
    }

    // The game events delivered so far with that number.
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

    // The texts of the tips shown so far.
    std::vector<std::string> tips()
    {
        std::vector<std::string> texts;
        for (const EventDefine& event : delivered(EVENT_SYSTEM_TIP)) {
            texts.push_back(event.strParam);
        }
        return texts;
    }

    // The panels pushed so far.
    std::vector<int> pushed()
    {
        std::vector<int> panels;
        for (const EventDefine& event : delivered(EVENT_PUSH_PANEL)) {
            panels.push_back(event.nParam1);
        }
        return panels;
    }

    // A touch's end on the widget, as its listener receives it.
    static void tapEnded(engine::ui::Widget* widget)
    {
        ASSERT_NE(widget, nullptr);
        widget->releaseUpEvent();
    }

    static engine::ui::Widget* find(engine::ui::Widget* root, const char* name)
    {
        return engine::ui::UIHelper::seekWidgetByName(root, name);
    }

    // 2026-03-10 12:00 UTC.
    static const int kNow = 1773144000;
};

}  // namespace heroobtain

#endif
