/*
 * Tests the team-choice screen shown before a stage. Customise writes heroes of several natures,
 * the stages, the prompt texts, a war-tree building level and the super-item part levels. Each
 * test loads a PersonalBaseInfo through shown(), which marks a stage ready and adds the screen. It
 * then presses controls directly and reads the queued events, the sent frames, any message box and
 * the summary's labels. BattleScene's static HP and nature bonuses are written by the screen and
 * outlive a test, so SetUp and TearDown both clear them. Building objects are removed in TearDown
 * so that only the war-tree test sees a war tree.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "Classes/Battle/BattleScene.h"
#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UI_HeroTeamChoice.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/hero/UIHeroCardBase.h"
#include "Classes/UI/hero/UI_HeroList.h"
#include "Classes/data/BuildingObjManager.h"
#include "Classes/data/CopySceneData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Public/Packets/HeroPackets.h"
#include "Public/Packets/TownPackets.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/ScreenBoxes.h"
#include "tests/support/content/ContentKit.h"

namespace {

using engine::ui::Widget;

// Heroes by nature: 3100 none, 3103 earth, 3104 light, and 3099 and 3106 of natures no table
// should hold; at level 2 each has HP trunc(1000 + 10.5 x 2) = 1021 and attack trunc(200 + 2.5 x
// 2) = 205.
int HeroOfNature(int nature)
{
    // The id is 3100 plus the nature, so nature -1 gives 3099 and 6 gives 3106, matching the rows
    // Customise writes for each nature in its list.
    return 3100 + nature;
}
// Stages of chapter 1: 101 asks for nature 4, 102 names -1, 103 has no row.
const int kLightStage = 101;
// The row of this stage names -1 in its nature column, and the cases below expect any mix of
// natures to fight there.
const int kAnyStage = 102;
// No row is written for this stage, and the cases expect it to set no nature rule.
const int kStageWithoutRow = 103;
// The stage table is widened to this many columns so that index 23, the nature column, exists.
const int kStageNatureColumns = 24;
// Customise maps these dictionary keys to "Four heroes" and "Wrong nature", so prompts can be
// compared as plain text.
const char* const kTeamNotFull = "IDS_2014_0623_prompt4";
const char* const kWrongNature = "IDS_20141120_Nature";

class HeroTeamChoiceTest : public screentest::ScreenFixture {
protected:
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        return contentkit::WriteState(content, "home");
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        // Starts from the shared content tables, then adds rows or replaces tables for these
        // tests.
        tree = contentkit::ContentTables();
        // One hero per nature in the list. Column 13 holds the nature, columns 23 to 26 hold base
        // and growth of HP and attack, and these give the 1021 and 205 worked above.
        for (int nature : {-1, 0, 3, 4, 6}) {
            tree.Table(TABLE_HERO)
                .Row({{0, std::to_string(HeroOfNature(nature))},
                      {1, "Hero"},
                      {11, "2"},
                      {12, "3"},
                      {13, std::to_string(nature)},
                      {18, "60"},
                      {23, "1000"},
                      {24, "10.5"},
                      {25, "200"},
                      {26, "2.5"},
                      {100, "-1"},
                      {101, "2"}});
        }
        // ClearRows leaves chapter 1 alone, and its two names make the chapter line the summary
        // test expects.
        tree.Table(TABLE_COPYSCENE).ClearRows().Row({{0, "1"}, {1, "第一章"}, {2, "初出"}});
        // The stage table with its nature column, past the columns every file must have.
        tablefixture::TableFile& stages = tree.Table(TABLE_COPYSCENEITEM);
        // The table is rebuilt with the standard columns plus the nature column at 23. Any rows it
        // held before are dropped.
        stages = tablefixture::TableFile(
            stages.Path(),
            tablefixture::StandardColumns(TABLE_COPYSCENEITEM, kStageNatureColumns).Words());
        // Column 1 puts both stages in chapter 1. Column 23 asks for nature 4 or names -1.
        stages.Row({{0, std::to_string(kLightStage)}, {1, "1"}, {2, "桃园"}, {23, "4"}})
            .Row({{0, std::to_string(kAnyStage)}, {1, "1"}, {2, "虎牢"}, {23, "-1"}});
        tree.Table(TABLE_DICT)
            .Row({{0, "300"}, {1, kTeamNotFull}, {2, "Four heroes"}})
            .Row({{0, "301"}, {1, kWrongNature}, {2, "Wrong nature"}});
        // The war tree, type 9, adds 250 HP at level 1.
        tree.Table(TABLE_BASEBUILDINGS).Row({{0, "9"}});
        // A single level row remains: building type 9 at level 1, with 250 in column 13. The
        // war-tree test reads this back as BattleScene::m_nAddHP.
        tree.Table(TABLE_BUILDINGLEVELCFG)
            .ClearRows()
            .Row({{0, "1"}, {1, "9"}, {2, "1"}, {13, "250"}});
        // Super-item parts: row 7 (item 1, part 2) gives earth 11, 40, 99 at levels 1 to 3;
        // row 0 (item 0, part 0) gives light 500 at every level.
        tree.Table(TABLE_SUPERITEMLEVELCFG)
            .ClearRows()
            .Row({{0, "0"}, {7, "4"}, {9, "500"}, {10, "500"}, {11, "500"}})
            .Row({{0, "7"}, {7, "3"}, {9, "11"}, {10, "40"}, {11, "99"}});
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The shared sheet and the armature must be loaded before the screen is created. TearDown
        // purges the armature manager again.
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            "ui/lvmax.ExportJson");
        // Level 10 lies below the 18 that the bonus test shows still gives no extra bonuses. Tests
        // that do not set a level therefore see none.
        player().m_nLevel = 10;
        // BattleScene's bonuses are static and would carry over between tests, so they are cleared
        // here and in TearDown.
        BattleScene::m_nAddHP = 0;
        BattleScene::m_mAddNature.clear();
    }

    void TearDown() override
    {
        // Drops the war tree built by the bonus test, so later tests run with no building.
        game->GetBuildingObjManager()->removeAll();
        BattleScene::m_nAddHP = 0;
        BattleScene::m_mAddNature.clear();
        engine::extension::CCArmatureDataManager::purge();
        ScreenFixture::TearDown();
    }

    static PlayerInfo& player()
    {
        return Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo;
    }
    static PersonalBaseData* base()
    {
        return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
    }

    // Team `team` of heroes with these natures, in position order; team 0 is active.
    static PersonalBaseInfo TeamOf(int team, const std::vector<int>& natures)
    {
        PersonalBaseInfo info;
        // The active team is always 0 whatever `team` is. Team 2 in the arrows test is therefore
        // not the active one.
        info.m_nActiveTeam = 0;
        for (size_t position = 0; position < natures.size(); ++position) {
            HeroDynamicData hero;
            // Serials start at 1 per position, so HeroGuid(1, 1) is the hero at position 0, which
            // the bonus tests edit.
            hero.m_Guid = HeroGuid(1, static_cast<int>(position) + 1);
            hero.m_nHeroId = HeroOfNature(natures[position]);
            hero.m_nLevel = 2;
            info.m_mapHeroes[hero.m_Guid] = hero;
            // The slot key is team * 4 + position; for example, team 2 position 3 is key 11.
            info.m_mapTeamSlots[team * 4 + static_cast<int>(position)] = hero.m_Guid;
        }
        return info;
    }

    UI_HeroTeamChoice* shown(const PersonalBaseInfo& info, int stage)
    {
        // The data and the ready stage must be set before create(), because the tests expect the
        // new screen to show them at once.
        base()->setPersonalBaseData(info);
        game->GetDataCenter()->getCopysceneData()->setPVEReady(stage);
        UI_HeroTeamChoice* screen = UI_HeroTeamChoice::create();
        if (screen != nullptr) {
            scene->addChild(screen);
            // Half a second lets the screen settle. The events it queued while opening are then
            // dropped, so each test sees only its own.
            step(0.5);
            events.events.clear();
        }
        return screen;
    }

    // The events of that number delivered by the next frame, by their first integer.
    std::vector<int> queued(int index)
    {
        // Events queued by a call are delivered on the next frame, so one short step comes before
        // reading. The result keeps the delivery order.
        step(0.02);
        std::vector<int> out;
        for (const EventDefine& event : events.events) {
            if (event.index == index) {
                out.push_back(event.nParam1);
            }
        }
        return out;
    }

    static UIMsgBox* box(UI_HeroTeamChoice* screen)
    {
        // Only the direct children of the root widget are searched. The first UIMsgBox found is
        // returned, and null means no box is open.
        engine::CCArray* children = screen->getRootWidget()->getChildren();
        for (unsigned int i = 0; i < children->count(); ++i) {
            if (auto* found = dynamic_cast<UIMsgBox*>(children->objectAtIndex(i))) {
                return found;
            }
        }
        return nullptr;
    }

    static std::string prompt(UIMsgBox* box)
    {
        auto* label = dynamic_cast<engine::ui::Label*>(
            engine::ui::UIHelper::seekWidgetByName(box, "Label_prompt"));
        // The placeholder keeps a failed compare readable instead of dereferencing null.
        return label != nullptr ? label->getStringValue() : "<no prompt>";
    }

    template <typename W>
    static W* part(UI_HeroTeamChoice* screen, const char* name)
    {
        // A missing widget or one of another type gives null, and callers dereference it
        // unchecked.
        return dynamic_cast<W*>(screen->getWidgetByName(name));
    }
    static std::string atlas(UI_HeroTeamChoice* screen, const char* name)
    {
        return part<engine::ui::LabelAtlas>(screen, name)->getStringValue();
    }

    void fight(UI_HeroTeamChoice* screen)
    {
        // TOUCH_EVENT_BEGAN is used because, as the nature test shows, only the finger going down
        // starts a fight.
        screen->buttonFightTouched(part<Widget>(screen, "Button_fight"),
                                   engine::ui::TOUCH_EVENT_BEGAN);
    }

    // Kept in the fixture so the pointer handed to createBuildingObj stays valid for the whole
    // test. TearDown removes all buildings before the fixture ends.
    Building warTree;
};

TEST_F(HeroTeamChoiceTest, ATeamShortOfFourIsSentToTheTeamsInsteadOfTheBattle)
{
    // Only two heroes are placed, so the screen shows the "Four heroes" box instead of queuing a
    // stage.
    UI_HeroTeamChoice* screen = shown(TeamOf(0, {4, 4}), kLightStage);
    ASSERT_NE(screen, nullptr);
    fight(screen);
    EXPECT_TRUE(queued(EVENT_START_STAGE).empty());
    UIMsgBox* shownBox = box(screen);
    ASSERT_NE(shownBox, nullptr);
    EXPECT_EQ(prompt(shownBox), "Four heroes");
    // The button tagged 2 in the box is taken as the confirming one, and it is pressed with the
    // finger lifting.
    Widget* yes = engine::ui::UIHelper::seekWidgetByTag(shownBox, 2);
    ASSERT_NE(yes, nullptr);
    shownBox->buttonTouched(yes, engine::ui::TOUCH_EVENT_ENDED);
    // Confirming opens team management as a pushed panel, and still no stage starts.
    EXPECT_EQ(queued(EVENT_PUSH_PANEL), std::vector<int>{PANEL_HERO_TEAM_MGR});
    EXPECT_TRUE(queued(EVENT_START_STAGE).empty());
}

TEST_F(HeroTeamChoiceTest, AStageThatAsksForANatureFightsOnlyATeamAllOfIt)
{
    struct Case {
        const char* name;
        int stage;
        std::vector<int> natures;
        bool fights;
    };
    // Only stage 101 asks for a nature. There, one hero of nature 0 or 3 among the four blocks the
    // fight with "Wrong nature", while 102 and 103 accept any mix.
    const std::vector<Case> cases = {
        {"four of the nature", kLightStage, {4, 4, 4, 4}, true},
        {"three and one without", kLightStage, {4, 4, 0, 4}, false},
        {"three and one of another", kLightStage, {4, 3, 4, 4}, false},
        {"a stage naming -1", kAnyStage, {4, 3, 0, 4}, true},
        {"a stage without its row", kStageWithoutRow, {0, 3, 0, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_HeroTeamChoice* screen = shown(TeamOf(0, c.natures), c.stage);
        ASSERT_NE(screen, nullptr);
        fight(screen);
        EXPECT_EQ(queued(EVENT_START_STAGE).size(), c.fights ? 1u : 0u);
        UIMsgBox* shownBox = box(screen);
        EXPECT_EQ(shownBox != nullptr, !c.fights);
        if (shownBox != nullptr) {
            EXPECT_EQ(prompt(shownBox), "Wrong nature");
        }
        // Only the finger going down fights.
        events.events.clear();
        screen->buttonFightTouched(part<Widget>(screen, "Button_fight"),
                                   engine::ui::TOUCH_EVENT_ENDED);
        EXPECT_TRUE(queued(EVENT_START_STAGE).empty());
        // Each case adds a fresh screen, so the last one is taken off the scene first.
        screen->removeFromParent();
    }
}

TEST_F(HeroTeamChoiceTest, TheSummaryAddsHpOfAllAndAttackByNatureInOrderOfPosition)
{
    // Natures in position order: 3, 0, 3, 4. HP sums all four heroes, 4 × 1021 + 7 = 4091. Attack
    // is grouped by nature in order of first position: row 1 is earth, 215 + 205 = 420, and row 2
    // is light at 205. Nature 0 gets no row, so rows 3 and 4 stay hidden.
    PersonalBaseInfo info = TeamOf(0, {3, 0, 3, 4});
    // HeroGuid(1, 1) is the position-0 hero, so its +10 lands in the earth row.
    info.m_mapHeroes[HeroGuid(1, 1)].m_nAttackBonus = 10;
    info.m_mapHeroes[HeroGuid(1, 2)].m_nHpBonus = 7;
    UI_HeroTeamChoice* screen = shown(info, kLightStage);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(atlas(screen, "Label_add_hp"), std::to_string(4 * 1021 + 7));
    EXPECT_EQ(atlas(screen, "Label_add_atk1"), std::to_string(215 + 205));
    EXPECT_EQ(atlas(screen, "Label_add_atk2"), "205");
    EXPECT_EQ(std::string(part<engine::ui::ImageView>(screen, "pic_element1")->getTextureFile()),
              "ui_all/ui_element_earth.png");
    EXPECT_EQ(std::string(part<engine::ui::ImageView>(screen, "pic_element2")->getTextureFile()),
              "ui_all/ui_element_light.png");
    for (const char* row : {"1", "2"}) {
        EXPECT_TRUE(
            part<Widget>(screen, (std::string("Label_add_atk") + row).c_str())->isVisible());
    }
    for (const char* name : {"Label_add_atk3", "pic_element3", "word_atk3", "Label_add_atk3ewai",
                             "Label_add_atk4", "pic_element4", "word_atk4"}) {
        EXPECT_FALSE(part<Widget>(screen, name)->isVisible()) << name;
    }
    // The fight points must equal what the base data computes for team 0. The stage and chapter
    // names come from rows 101 and 1.
    EXPECT_EQ(atlas(screen, "fightpiont_num"), std::to_string(base()->getTeamTotalBattleScore(0)));
    EXPECT_EQ(part<engine::ui::Label>(screen, "Label_Checkpointname_l")->getStringValue(),
              std::string("桃园"));
    EXPECT_EQ(part<engine::ui::Label>(screen, "Label_Checkpointname_b")->getStringValue(),
              std::string("— 第一章 初出 —"));
}

// A hero's bonuses are the server's and may lie anywhere in 32 bits: the summary's sums stop at
// the nearer end rather than wrapping round to the other sign.
TEST_F(HeroTeamChoiceTest, BonusesAtTheEndsOfTheirRangeSumToTheNearerEnd)
{
    struct Case {
        const char* name;
        int bonus;
        std::string hp;
        std::string attack;
    };
    const int lowest = std::numeric_limits<int>::min();
    const int highest = std::numeric_limits<int>::max();
    // With one hero, 1021 + INT_MIN is still representable and is shown as it is. 1021 + INT_MAX
    // is not representable, and INT_MAX is shown. Attack behaves the same way with 205.
    const std::vector<Case> cases = {
        {"the lowest bonuses", lowest, std::to_string(lowest + 1021), std::to_string(lowest + 205)},
        {"the highest bonuses", highest, std::to_string(highest), std::to_string(highest)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A single earth hero, so row 1 holds only its attack.
        PersonalBaseInfo info = TeamOf(0, {3});
        info.m_mapHeroes[HeroGuid(1, 1)].m_nHpBonus = c.bonus;
        info.m_mapHeroes[HeroGuid(1, 1)].m_nAttackBonus = c.bonus;
        UI_HeroTeamChoice* screen = shown(info, kLightStage);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(atlas(screen, "Label_add_hp"), c.hp);
        EXPECT_EQ(atlas(screen, "Label_add_atk1"), c.attack);
        screen->removeFromParent();
    }
}

TEST_F(HeroTeamChoiceTest, FromLevelTwentyTheWarTreeAndTheSuperItemsReachTheBattle)
{
    // Object 4 of type 9 at level 1 matches the only building-level row, which gives 250 HP.
    warTree.m_nObjectId = 4;
    warTree.m_nType = 9;
    warTree.m_nLogicType = 9;
    warTree.m_nLevel = 1;
    ASSERT_NE(game->GetBuildingObjManager()->createBuildingObj(4, &warTree), nullptr);
    PersonalBaseInfo info = TeamOf(0, {3, 3, 4, 0});
    info.m_aSuperItems[1].m_anCellLevel[2] = 2;  // row 7 at level 2: earth 40
    info.m_aSuperItems[0].m_anCellLevel[0] = 0;  // row 0 unbuilt: nothing

    // An earlier account's bonuses in the same run must not reach this battle.
    BattleScene::m_nAddHP = 999;
    BattleScene::m_mAddNature[3] = 999;
    // At level 18 the statics are emptied, the "+N" labels stay blank and Label_112250 is hidden.
    player().m_nLevel = 18;
    UI_HeroTeamChoice* low = shown(info, kLightStage);
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(BattleScene::m_nAddHP, 0);
    EXPECT_TRUE(BattleScene::m_mAddNature.empty());
    EXPECT_EQ(atlas(low, "Label_add_hpewai"), "");
    EXPECT_EQ(atlas(low, "Label_add_atk1ewai"), "");
    EXPECT_FALSE(part<Widget>(low, "Label_112250")->isVisible());
    low->removeFromParent();

    // At level 21 the war tree gives 250 HP, and only earth, nature 3, gains 40. The map still
    // holds an entry of 0 for each of natures 1 to 5.
    player().m_nLevel = 21;
    UI_HeroTeamChoice* high = shown(info, kLightStage);
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(BattleScene::m_nAddHP, 250);
    const std::map<int, float> natures = {{1, 0}, {2, 0}, {3, 40}, {4, 0}, {5, 0}};
    EXPECT_EQ(BattleScene::m_mAddNature, natures);
    EXPECT_EQ(atlas(high, "Label_add_hpewai"), "+250");
    EXPECT_EQ(atlas(high, "Label_add_atk1ewai"), "+40");
    // The light row shows "+0" because row 0 is at level 0.
    EXPECT_EQ(atlas(high, "Label_add_atk2ewai"), "+0");
    EXPECT_TRUE(part<Widget>(high, "Label_112250")->isVisible());
    // The "+N" follows its value.
    auto* hp = part<engine::ui::LabelAtlas>(high, "Label_add_hp");
    // The "+N" label starts one unit to the right of the HP value's right edge.
    EXPECT_FLOAT_EQ(part<Widget>(high, "Label_add_hpewai")->getPosition().x,
                    hp->getPosition().x + hp->getContentSize().width + 1);

    // Without a war tree there is no HP bonus.
    game->GetBuildingObjManager()->removeAll();
    high->UpdateUI();
    EXPECT_EQ(BattleScene::m_nAddHP, 0);
    EXPECT_EQ(atlas(high, "Label_add_hpewai"), "+0");
}

// A super-item part's level is the server's and may lie anywhere in 32 bits: a level past the
// row's columns, like one below 1, adds nothing to its nature.
TEST_F(HeroTeamChoiceTest, ASuperItemLevelAtTheEndsOfItsRangeAddsNoBonus)
{
    player().m_nLevel = 21;
    // Both ends of int are tried at part 2 of item 1, whose row holds only levels 1 to 3.
    for (const int level : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(level);
        PersonalBaseInfo info = TeamOf(0, {3});
        info.m_aSuperItems[1].m_anCellLevel[2] = level;
        UI_HeroTeamChoice* screen = shown(info, kLightStage);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(atlas(screen, "Label_add_atk1ewai"), "+0");
        screen->removeFromParent();
    }
}

// A nature past the five, like none at all, has no super-item bonus: its row shows "+0" with the
// icon of no nature, and the team goes to its battle.
TEST_F(HeroTeamChoiceTest, FromLevelTwentyANatureBeyondTheFiveShowsNoBonusAndTheTeamFights)
{
    // Natures 6, 3, -1, 6. Row 1 is nature 6 at positions 0 and 3: 2 × 205 = 410, "+0" and the
    // nature-0 icon. Row 2 is earth with +40. The -1 hero adds no row, and the map still holds
    // only natures 1 to 5.
    PersonalBaseInfo info = TeamOf(0, {6, 3, -1, 6});
    info.m_aSuperItems[1].m_anCellLevel[2] = 2;  // row 7 at level 2: earth 40
    player().m_nLevel = 21;
    // Stage 102 accepts any nature, so the fight below must queue one start.
    UI_HeroTeamChoice* screen = shown(info, kAnyStage);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(atlas(screen, "Label_add_atk1"), std::to_string(2 * 205));
    EXPECT_EQ(atlas(screen, "Label_add_atk1ewai"), "+0");
    EXPECT_EQ(std::string(part<engine::ui::ImageView>(screen, "pic_element1")->getTextureFile()),
              UIHeroCardBase::getImgPathOfNatureProperty(0));
    EXPECT_EQ(atlas(screen, "Label_add_atk2ewai"), "+40");
    EXPECT_FALSE(part<Widget>(screen, "Label_add_atk3")->isVisible())
        << "a nature below 1 adds no row";
    const std::map<int, float> natures = {{1, 0}, {2, 0}, {3, 40}, {4, 0}, {5, 0}};
    EXPECT_EQ(BattleScene::m_mAddNature, natures);
    fight(screen);
    EXPECT_EQ(queued(EVENT_START_STAGE).size(), 1u);
}

TEST_F(HeroTeamChoiceTest, TurningToAnotherTeamMakesItActiveOnTheServer)
{
    UI_HeroTeamChoice* screen = shown(TeamOf(0, {4, 4, 4, 4}), kLightStage);
    ASSERT_NE(screen, nullptr);
    requests().clear();
    // Team 0 is already active, so turning to its page sends no frame.
    screen->getPageView()->jumpToPage(0);
    EXPECT_TRUE(requests().frames().empty()) << "the active team's page sends nothing";

    // Turning to page 2 sends one CSChangeTeam frame, whose body is compared byte for byte.
    screen->getPageView()->jumpToPage(2);
    const std::vector<testing_support::SentFrame> frames = requests().frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, CSChangeTeam::PACKET_ID);
    EXPECT_EQ(frames[0].body, std::string("\x00\x00\x00\x00\x02\x00\x00\x00", 8));
    EXPECT_FALSE(part<Widget>(screen, "Button_page_l")->isVisible() == false);
    EXPECT_TRUE(part<Widget>(screen, "Button_page_r")->isVisible());

    // The arrows act when the finger goes down, and hide at the ends.
    screen->buttonRightTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(screen->getPageView()->getCurPageIndex(), 2);
    screen->buttonRightTouched(nullptr, engine::ui::TOUCH_EVENT_BEGAN);
    screen->buttonRightTouched(nullptr, engine::ui::TOUCH_EVENT_BEGAN);
    step(1.0);
    EXPECT_EQ(screen->getPageView()->getCurPageIndex(), 4);
    EXPECT_FALSE(part<Widget>(screen, "Button_page_r")->isVisible());
    EXPECT_TRUE(part<Widget>(screen, "Button_page_l")->isVisible());
}

TEST_F(HeroTeamChoiceTest, APositionOpensTheHeroListForItWhenTheFingerLifts)
{
    UI_HeroTeamChoice* screen = shown(TeamOf(0, {4, 4}), kLightStage);
    ASSERT_NE(screen, nullptr);
    // Team 0 holds heroes at positions 0 and 1 only, so position 3 is empty.
    UIHeroTeamWithAssistant* page = screen->getTeamPage(0);
    ASSERT_NE(page, nullptr);
    engine::ui::ImageView* empty = page->getPositionImage(3);
    page->heroBgTouchEvent(empty, engine::ui::TOUCH_EVENT_BEGAN);
    EXPECT_TRUE(queued(EVENT_PUSH_PANEL).empty());
    // Only the lift opens the hero list, and s_nTeamMemberIndex records the position being filled.
    page->heroBgTouchEvent(empty, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(queued(EVENT_PUSH_PANEL), std::vector<int>{PANEL_HERO_LIST});
    EXPECT_EQ(UI_HeroList::s_nTeamMemberIndex, 3);

    // A filled position holds a card, whose tap names its position too.
    engine::ui::ImageView* filled = page->getPositionImage(1);
    // A filled position holds exactly one child, the hero's card, whose tap also records its
    // position.
    ASSERT_EQ(filled->getChildren()->count(), 1u);
    events.events.clear();
    page->herocardTouchEvent(filled->getChildren()->objectAtIndex(0), 0);
    EXPECT_EQ(queued(EVENT_PUSH_PANEL), std::vector<int>{PANEL_HERO_LIST});
    EXPECT_EQ(UI_HeroList::s_nTeamMemberIndex, 1);
}

// The page arrows lie beside the team, not over its heroes' cards and their elements.
TEST_F(HeroTeamChoiceTest, ThePageArrowsLeaveEveryPositionInSight)
{
    const int team = 2;
    // Team 2 is not the active one, and TeamOf fills all four of its positions, so each has a
    // card.
    UI_HeroTeamChoice* screen = shown(TeamOf(team, {3, 0, 3, 4}), kLightStage);
    ASSERT_NE(screen, nullptr);
    screen->getPageView()->jumpToPage(team);
    // A second lets the page turn finish before boxes are measured.
    step(1.0);
    UIHeroTeamWithAssistant* page = screen->getTeamPage(team);
    ASSERT_NE(page, nullptr);
    for (const char* arrowName : {"Button_page_l", "Button_page_r"}) {
        SCOPED_TRACE(arrowName);
        Widget* arrow = part<Widget>(screen, arrowName);
        ASSERT_TRUE(testing_support::ShownOnScreen(arrow)) << "a middle team has both arrows";
        // Each arrow's on-screen box is checked against every position's box and against the drawn
        // box of its pic_element.
        const engine::CCRect arrowBox = testing_support::WidgetBoxOnScreen(arrow);
        for (int position = 0; position < UIHeroTeamWithAssistant::kPositions; ++position) {
            SCOPED_TRACE(position);
            engine::ui::ImageView* place = page->getPositionImage(position);
            ASSERT_EQ(place->getChildrenCount(), 1u) << "a hero's card";
            const engine::CCRect placeBox = testing_support::WidgetBoxOnScreen(place);
            EXPECT_FALSE(testing_support::Overlap(placeBox, arrowBox))
                << testing_support::BoxText(placeBox) << " under "
                << testing_support::BoxText(arrowBox);
            Widget* element = engine::ui::UIHelper::seekWidgetByName(place, "pic_element");
            ASSERT_NE(element, nullptr);
            const engine::CCRect elementBox = testing_support::DrawnBoxOnScreen(element);
            EXPECT_FALSE(testing_support::Overlap(elementBox, arrowBox))
                << testing_support::BoxText(elementBox) << " under "
                << testing_support::BoxText(arrowBox);
        }
    }
    // The frame is saved as an image for viewing, and nothing here compares it.
    testing_support::OffscreenGL::shared()->saveFrame("hero_team_choice_arrows");
}

TEST_F(HeroTeamChoiceTest, SnapshotOfTheTeamChoice)
{
    UI_HeroTeamChoice* screen = shown(TeamOf(0, {3, 0, 3, 4}), kLightStage);
    ASSERT_NE(screen, nullptr);
    step(0.5);
    testing_support::OffscreenGL::shared()->saveFrame("hero_team_choice");
    // Only checks that something was drawn. The saved frame is for inspection.
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
