/*
 * Tests the hero skill screen, the hero list that leads to it and the skill evolution screen, over
 * table rows for one hero, three active skills, one friend skill, ten level costs, two VIP rows
 * and two materials. Each case loads heroes, gold and items with own(), then opens a screen
 * through the static guid it reads on create; the evolution screen also reads a static slot.
 * TearDown resets those statics. Cases press buttons directly, tap with a simulated finger or
 * script server replies, then read widgets by name, the sent request frames and the delivered
 * events. The config grants a skill point every 300 seconds and, as the refusal cases show, lets
 * points be bought from VIP level 5.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "Classes/UI/UITreasureCard.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_ItemSynthesize.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UI_HeroListForSkillLvup.h"
#include "Classes/UI/hero/UI_HeroSkill.h"
#include "Classes/UI/hero/UI_HeroSkillEvolution.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Public/Packets/HeroPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/ListView.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/Finger.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SentRequests.h"
#include "tests/support/content/ContentKit.h"

namespace {

using engine::ui::Widget;

// The one hero row that every Hero() uses.
const int kHeroId = 3104;
// Active skills: a chain of two with one material, and a skill evolving with two materials.
const int kChainFirst = 5101;
const int kChainLast = 5102;
const int kTwoMaterials = 5103;
const int kFriendSkill = 4001;
const int kMaterialA = 7001;
const int kMaterialB = 7002;
const int kEvolveGold = 500;
// Each of the ten level rows costs this much gold, which is the figure each skill row shows and
// checks against the gold held.
const int kLevelCost = 1000;
const char* const kAtHeroLevel = "IDS_20141203_skill_dengjitishi_1";
const char* const kVipTooLow = "IDS_20150206_skillup_ts";
const char* const kNeedsFullLevel = "IDS_UpgradeSkillNeedLvFull";
const char* const kItemsShort = "IDS_20141117_SkillUpgrade_Item_Not_Enough";
const char* const kLastOfChain = "IDS_20141117_Skill_Up_Word_3";

class HeroSkillTest : public screentest::ScreenFixture {
protected:
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        return contentkit::WriteState(content, "home") &&
               contentkit::WriteState(content, "hero_skill");
    }

    // Builds a skill row. Column 4 is the top level, 6 the next skill in the chain (0 for none), 7
    // the evolution gold, and from 8 onward the materials as id, count pairs, so {kMaterialA, 2}
    // asks for two of kMaterialA.
    static std::map<int, std::string> skillRow(int id, int maxLevel, int next,
                                               std::vector<int> materials)
    {
        std::map<int, std::string> cells = {
            {0, std::to_string(id)},     {1, "Skill " + std::to_string(id)}, {2, "Does things"},
            {3, "skill/skill_9101.png"}, {4, std::to_string(maxLevel)},      {5, "3"},
            {6, std::to_string(next)},   {7, std::to_string(kEvolveGold)}};
        for (size_t i = 0; i < materials.size(); ++i) {
            cells[8 + static_cast<int>(i)] = std::to_string(materials[i]);
        }
        return cells;
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        tree = contentkit::ContentTables();
        tree.Table(TABLE_HERO)
            .Row({{0, std::to_string(kHeroId)},
                  {1, "Hero"},
                  {5, "head/tx_2001.png"},
                  {11, "2"},
                  {13, "2"},
                  {18, "60"},
                  {23, "1000"},
                  {24, "10"},
                  {25, "200"},
                  {100, "-1"},
                  {101, "2"}});
        // kChainFirst evolves into kChainLast at level 3 for two of A. kTwoMaterials leads to
        // kChainLast as well, but wants two of A and one of B. kChainLast ends the chain.
        tree.Table(TABLE_ACTIVESKILLDATA)
            .Row(skillRow(kChainFirst, 3, kChainLast, {kMaterialA, 2}))
            .Row(skillRow(kChainLast, 5, 0, {}))
            .Row(skillRow(kTwoMaterials, 3, kChainLast, {kMaterialA, 2, kMaterialB, 1}));
        // The friend skill lives in TABLE_SKILLDATA rather than the active skill table.
        tree.Table(TABLE_SKILLDATA).Row(skillRow(kFriendSkill, 5, 0, {}));
        for (int level = 1; level <= 10; ++level) {
            tree.Table(TABLE_HEROLEVELCONFIG)
                .Row({{0, std::to_string(level)}, {15, std::to_string(kLevelCost)}});
        }
        // Column 7 gives VIP 0 a cap of 10 points and VIP 5 a cap of 20, as the cap cases show.
        tree.Table(TABLE_VIP).Row({{0, "0"}, {7, "10"}}).Row({{0, "5"}, {7, "20"}});
        tree.Table(TABLE_TREASURE)
            .Row({{0, std::to_string(kMaterialA)}, {1, "Scroll"}, {2, "2"}})
            .Row({{0, std::to_string(kMaterialB)}, {1, "Ink"}, {2, "3"}});
        // For these five keys the dictionary text equals the key, so events can be compared
        // against the constants themselves.
        int id = 400;
        for (const char* key :
             {kAtHeroLevel, kVipTooLow, kNeedsFullLevel, kItemsShort, kLastOfChain}) {
            tree.Table(TABLE_DICT).Row({{0, std::to_string(id++)}, {1, key}, {2, key}});
        }
        // The format takes the top level, giving "Evolves at level 3" for kChainFirst.
        tree.Table(TABLE_DICT)
            .Row({{0, std::to_string(id++)},
                  {1, "IDS_20141117_Skill_Up_Word_1"},
                  {2, "Evolves at level %d"}});
        tree.Config()
            .Set("skill", "one_skillpoint_time", "300")
            .Set("skill", "viplevel_buyskillpoint", "5");
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        player().m_sHeroBagPlaces = 100;
        // Cases that do not set points start with three.
        player().m_nSkillPoints = 3;
        UI_HeroListForSkillLvup::s_dChangePropertyFlag = PROPERTY_LEVEL;
    }

    void TearDown() override
    {
        UI_HeroListForSkillLvup::s_dChangePropertyFlag = PROPERTY_LEVEL;
        // The screens read these statics on create, so they are reset to keep one case's hero and
        // slot out of the next.
        UI_HeroSkill::s_heroguid = InvalidHeroGuid;
        UI_HeroSkillEvolution::s_heroguid = InvalidHeroGuid;
        UI_HeroSkillEvolution::s_skillidx = 0;
        UI_ItemSynthesize::s_nTargetItem = 0;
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

    // A hero of the level with skills of the given ids and levels in the given slots.
    static HeroDynamicData Hero(int serial, int level,
                                const std::vector<std::array<int, 3>>& skills)
    {
        HeroDynamicData hero;
        hero.m_Guid = HeroGuid(1, serial);
        hero.m_nHeroId = kHeroId;
        hero.m_nLevel = level;
        // Each triple is a slot, a skill id and a level, so {{{3, kChainFirst, 1}}} puts
        // kChainFirst at level 1 in slot 3.
        for (const auto& skill : skills) {
            hero.m_anSkillId[skill[0]] = skill[1];
            hero.m_aucSkillLevel[skill[0]] = static_cast<uint8_t>(skill[2]);
        }
        return hero;
    }

    void own(const std::vector<HeroDynamicData>& heroes, int gold = 100000,
             std::map<int, int> items = {})
    {
        // Replaces all personal base data: the heroes, the gold (100000 unless given) and the item
        // counts.
        PersonalBaseInfo info;
        for (const HeroDynamicData& hero : heroes) {
            info.m_mapHeroes[hero.m_Guid] = hero;
        }
        info.m_SimpleInfo.m_nGold = gold;
        for (const auto& item : items) {
            info.m_mapItems[item.first] = item.second;
        }
        base()->setPersonalBaseData(info);
    }

    UI_HeroSkill* skillScreen(const HeroDynamicData& hero)
    {
        // The screen takes only the guid from here and finds the hero in the base data. That is
        // why a case can pass Hero(1, 10, {}) while the owned hero has a skill.
        UI_HeroSkill::s_heroguid = hero.m_Guid;
        requests().clear();
        UI_HeroSkill* screen = UI_HeroSkill::create();
        if (screen != nullptr) {
            scene->addChild(screen);
        }
        return screen;
    }

    // The screen in a touch group, so that fingers reach it.
    UI_HeroSkillEvolution* evolutionScreen(const HeroDynamicData& hero, int slot)
    {
        UI_HeroSkillEvolution::s_heroguid = hero.m_Guid;
        // The slot must be set with the guid before create, which reads both.
        UI_HeroSkillEvolution::s_skillidx = slot;
        requests().clear();
        UI_HeroSkillEvolution* screen = UI_HeroSkillEvolution::create();
        if (screen != nullptr) {
            engine::ui::TouchGroup* touches = engine::ui::TouchGroup::create();
            scene->addChild(touches);
            touches->addWidget(screen);
        }
        return screen;
    }

    template <typename W>
    static W* part(Widget* root, const char* name)
    {
        return dynamic_cast<W*>(engine::ui::UIHelper::seekWidgetByName(root, name));
    }

    static void press(engine::CCObject* target,
                      void (engine::CCObject::*listener)(engine::CCObject*,
                                                         engine::ui::TouchEventType),
                      Widget* button,
                      engine::ui::TouchEventType type = engine::ui::TOUCH_EVENT_ENDED)
    {
        (target->*listener)(button, engine::ui::TOUCH_EVENT_BEGAN);
        if (type == engine::ui::TOUCH_EVENT_ENDED) {
            (target->*listener)(button, engine::ui::TOUCH_EVENT_ENDED);
        }
    }

    void levelUp(UI_HeroSkill* screen, int slot)
    {
        // Finds the row of the slot and taps its Button_s with BEGAN then ENDED.
        Widget* item = screen->getSkillItem(slot);
        ASSERT_NE(item, nullptr) << slot;
        Widget* button = part<Widget>(item, "Button_s");
        screen->buttonLvupTouched(button, engine::ui::TOUCH_EVENT_BEGAN);
        screen->buttonLvupTouched(button, engine::ui::TOUCH_EVENT_ENDED);
    }

    std::vector<EventDefine> delivered(int index)
    {
        // Steps 0.02 seconds so that queued events are dispatched, then keeps only those with the
        // given index.
        step(0.02);
        std::vector<EventDefine> out;
        for (const EventDefine& event : events.events) {
            if (event.index == index) {
                out.push_back(event);
            }
        }
        return out;
    }

    void answer(int result)
    {
        SCOperationResponse reply;
        reply.m_nResult = result;
        receive(reply);
        step(0.02);
    }
};

// ---- The skill screen

TEST_F(HeroSkillTest, TheCountdownIsThePointTimeLessTheTimeSinceTheLastPointAndNeverNegative)
{
    own({Hero(1, 10, {{{3, kChainFirst, 1}}})});
    // With server time 100000 and the last point 75 seconds earlier, 300 - 75 = 225 seconds
    // remain, shown as "(03:45)".
    setServerTime(100000);
    player().m_nSkillPointRecoverSeconds = 100000 - 75;
    UI_HeroSkill* screen = skillScreen(Hero(1, 10, {}));
    ASSERT_NE(screen, nullptr);
    auto* countdown = part<engine::ui::Label>(screen->getRootWidget(), "Label_skillpoint_no");
    EXPECT_STREQ(countdown->getStringValue(), "(03:45)");
    EXPECT_TRUE(countdown->isVisible());

    // Now 400 seconds have passed, beyond the 300, and the countdown stops at zero instead of
    // going negative.
    player().m_nSkillPointRecoverSeconds = 100000 - 400;
    screen->updateUI();
    EXPECT_STREQ(countdown->getStringValue(), "(00:00)");
}

// The time of the last point is the server's and may lie anywhere in 32 bits: long past, the
// countdown is over; far ahead, it counts the whole wait (2147483647 + 300 - 100000 seconds).
TEST_F(HeroSkillTest, ALastPointTimeAtTheEndsOfItsRangeCountsDownWithoutWrapping)
{
    struct Case {
        const char* name;
        int recoverSeconds;
        const char* countdown;
    };
    // At the lowest time far more than 300 seconds have passed, giving zero. At the highest time
    // the wait is 2147383947 seconds, which is 35789732 minutes and 27 seconds; minutes are never
    // folded into hours.
    const std::vector<Case> cases = {
        {"the lowest time", std::numeric_limits<int>::min(), "(00:00)"},
        {"the highest time", std::numeric_limits<int>::max(), "(35789732:27)"},
    };
    own({Hero(1, 10, {{{3, kChainFirst, 1}}})});
    setServerTime(100000);
    UI_HeroSkill* screen = skillScreen(Hero(1, 10, {}));
    ASSERT_NE(screen, nullptr);
    auto* countdown = part<engine::ui::Label>(screen->getRootWidget(), "Label_skillpoint_no");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().m_nSkillPointRecoverSeconds = c.recoverSeconds;
        screen->updateUI();
        EXPECT_STREQ(countdown->getStringValue(), c.countdown);
    }
}

TEST_F(HeroSkillTest, OnlyPointsAtTheVipCapShowTheFullLabelAndOnlyNoPointsOfferTheBuyButton)
{
    own({Hero(1, 10, {{{3, kChainFirst, 1}}})});
    UI_HeroSkill* screen = skillScreen(Hero(1, 10, {}));
    ASSERT_NE(screen, nullptr);
    Widget* root = screen->getRootWidget();
    struct Case {
        const char* name;
        int vip, points;
        bool full, buy;
    };
    // Label_skillpoint_all shows only when the points equal the cap exactly: 10 at VIP 0, 20 at
    // VIP 5. At 11 the countdown label shows instead. The buy button is touch-enabled only at zero
    // points, and the points label always shows the number.
    const std::vector<Case> cases = {{"below the cap", 0, 3, false, false},
                                     {"at the cap", 0, 10, true, false},
                                     {"above the cap", 0, 11, false, false},
                                     {"at a higher VIP's cap", 5, 20, true, false},
                                     {"none", 0, 0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().m_nVipLevel = c.vip;
        player().m_nSkillPoints = c.points;
        screen->updateUI();
        EXPECT_EQ(part<Widget>(root, "Label_skillpoint_all")->isVisible(), c.full);
        EXPECT_EQ(part<Widget>(root, "Label_skillpoint_no")->isVisible(), !c.full);
        EXPECT_EQ(part<Widget>(root, "Button_buy")->isTouchEnabled(), c.buy);
        EXPECT_STREQ(part<engine::ui::Label>(root, "Label_skillpoint_num")->getStringValue(),
                     std::to_string(c.points).c_str());
    }
}

TEST_F(HeroSkillTest, ARowPerSkillSlotInUseTaggedWithItsSlotInSlotOrder)
{
    // Slots 6, 1 and 3 are given out of order, and the rows come out tagged 1, 3, 6. Row 6 shows
    // level 3, and kChainFirst in slot 3 evolves at its top level 3.
    const HeroDynamicData hero =
        Hero(1, 10, {{{6, kTwoMaterials, 3}}, {{1, kFriendSkill, 2}}, {{3, kChainFirst, 1}}});
    own({hero});
    UI_HeroSkill* screen = skillScreen(hero);
    ASSERT_NE(screen, nullptr);
    std::vector<int> tags;
    engine::CCArray* items = screen->getSkillList()->getItems();
    for (unsigned int i = 0; i < items->count(); ++i) {
        tags.push_back(static_cast<Widget*>(items->objectAtIndex(i))->getTag());
    }
    EXPECT_EQ(tags, (std::vector<int>{1, 3, 6}));
    Widget* row = screen->getSkillItem(6);
    EXPECT_STREQ(part<engine::ui::LabelAtlas>(row, "Label_nom")->getStringValue(), "3");
    EXPECT_STREQ(part<engine::ui::Label>(row, "Label_skillname")->getStringValue(), "Skill 5103");
    EXPECT_STREQ(part<engine::ui::Label>(screen->getSkillItem(3), "Label_ts")->getStringValue(),
                 "Evolves at level 3");
    // The last skill of its chain offers no evolution.
    Widget* last = part<Widget>(screen->getSkillItem(1), "Button_j");
    EXPECT_FALSE(last->isTouchEnabled());
    EXPECT_FALSE(last->isBright());
    EXPECT_TRUE(part<Widget>(screen->getSkillItem(3), "Button_j")->isTouchEnabled());
}

TEST_F(HeroSkillTest, TheLevelCostTurnsRedWhenTheGoldFallsShortOfIt)
{
    const HeroDynamicData hero = Hero(1, 10, {{{3, kChainFirst, 1}}});
    // 999 gold, below the cost of 1000, turns the cost red; exactly 1000 keeps it orange (255,
    // 165, 0).
    const std::vector<std::pair<int, engine::ccColor3B>> cases = {
        {999, engine::ccRED}, {1000, engine::ccColor3B{255, 165, 0}}};
    for (const auto& [gold, colour] : cases) {
        SCOPED_TRACE(gold);
        own({hero}, gold);
        UI_HeroSkill* screen = skillScreen(hero);
        ASSERT_NE(screen, nullptr);
        auto* cost = part<engine::ui::Label>(screen->getSkillItem(3), "Label_s");
        EXPECT_STREQ(cost->getStringValue(), "1000");
        EXPECT_EQ(cost->getColor().r, colour.r);
        EXPECT_EQ(cost->getColor().g, colour.g);
        EXPECT_EQ(cost->getColor().b, colour.b);
        screen->removeFromParent();
    }
}

TEST_F(HeroSkillTest, ALevelUpIsRefusedInOrderByHeroLevelGoldAndPoints)
{
    struct Case {
        const char* name;
        int heroLevel, gold, points, vip;
        int event;         // the event queued instead of a request; 0: the request goes
        int param;         // its first integer
        const char* text;  // its text
    };
    // Each case passes every check before its own. The first has a skill level of 1 at hero level
    // 1 and only gets the tip, though its gold and points are zero too. "Gold short" has no points
    // either, yet gets only the gold event. At zero points, VIP 4 gets the VIP box and VIP 5 the
    // buy dialog with 5 as its integer.
    const std::vector<Case> cases = {
        {"the skill at the hero's level", 1, 0, 0, 0, EVENT_SYSTEM_TIP, 0, kAtHeroLevel},
        {"gold short", 10, 999, 0, 0, EVENT_GOLD_NOT_ENOUGH, 0, ""},
        {"no points and a VIP too low to buy", 10, 1000, 0, 4, EVENT_SHOW_VIP_MSGBOX, 0,
         kVipTooLow},
        {"no points, points to buy", 10, 1000, 0, 5, EVENT_SHOW_BUY_DIALOG, 5, ""},
        {"a point", 10, 1000, 1, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HeroDynamicData hero = Hero(1, c.heroLevel, {{{3, kChainFirst, 1}}});
        own({hero}, c.gold);
        player().m_nSkillPoints = c.points;
        player().m_nVipLevel = c.vip;
        UI_HeroSkill* screen = skillScreen(hero);
        ASSERT_NE(screen, nullptr);
        events.events.clear();
        levelUp(screen, 3);
        step(0.02);
        std::vector<int> refusals;
        // Only the four refusal kinds are collected; each must carry the case's integer and text,
        // and at most one may appear.
        for (const EventDefine& event : events.events) {
            if (event.index == EVENT_SYSTEM_TIP || event.index == EVENT_GOLD_NOT_ENOUGH ||
                event.index == EVENT_SHOW_VIP_MSGBOX || event.index == EVENT_SHOW_BUY_DIALOG) {
                refusals.push_back(event.index);
                EXPECT_EQ(event.nParam1, c.param);
                EXPECT_EQ(event.strParam, c.text);
            }
        }
        EXPECT_EQ(refusals, c.event == 0 ? std::vector<int>{} : std::vector<int>{c.event});
        // A request is sent only when nothing was refused.
        EXPECT_EQ(requests().ids().size(), c.event == 0 ? 1u : 0u);
        screen->removeFromParent();
    }
}

TEST_F(HeroSkillTest, ALevelUpCarriesTheSlotInTheCountByteWithoutAWaitingIndicator)
{
    const HeroDynamicData hero = Hero(7, 10, {{{5, kChainFirst, 1}}});
    own({hero});
    UI_HeroSkill* screen = skillScreen(hero);
    ASSERT_NE(screen, nullptr);
    levelUp(screen, 5);
    const std::vector<testing_support::SentFrame> frames = requests().frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, CSHeroOperation::PACKET_ID);
    // The body is hero 7's guid, a byte 8, the int -1, the slot 5 in the count byte and a zero
    // byte.
    const std::string expected = testing_support::GuidBytes(HeroGuid(1, 7)) + std::string(1, 8) +
                                 testing_support::Int32(-1) + std::string(1, 5) + std::string(1, 0);
    EXPECT_EQ(frames[0].body, expected);
    EXPECT_TRUE(delivered(EVENT_WAITING).empty());
}

TEST_F(HeroSkillTest, TheLevelUpEffectPlaysOnlyOnASlotWhoseLevelRose)
{
    const HeroDynamicData hero = Hero(1, 10, {{{3, kChainFirst, 1}}, {{4, kChainLast, 1}}});
    own({hero});
    UI_HeroSkill* screen = skillScreen(hero);
    ASSERT_NE(screen, nullptr);
    step(0.6);
    const auto effectOn = [screen](int slot) {
        return part<Widget>(screen->getSkillItem(slot), "pic_item")
            ->getNodeByTag(UI_HeroSkill::kLevelUpEffectTag);
    };
    EXPECT_EQ(effectOn(3), nullptr);
    EXPECT_EQ(effectOn(4), nullptr);

    // Slot 3's level is raised in the base data before a successful reply. Only slot 3 gets the
    // eff_sk_up armature and its label now reads 2, while slot 4 keeps level 1 and gets no effect.
    base()->getHeroesRef()[hero.m_Guid].m_aucSkillLevel[3] = 2;
    answer(1);
    auto* effect = dynamic_cast<engine::extension::CCArmature*>(effectOn(3));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getName(), "eff_sk_up");
    EXPECT_EQ(effectOn(4), nullptr);
    EXPECT_STREQ(
        part<engine::ui::LabelAtlas>(screen->getSkillItem(3), "Label_nom")->getStringValue(), "2");
}

TEST_F(HeroSkillTest, AFailedLevelUpLeavesTheScreenAsItWas)
{
    const HeroDynamicData hero = Hero(1, 10, {{{3, kChainFirst, 1}}});
    own({hero});
    UI_HeroSkill* screen = skillScreen(hero);
    ASSERT_NE(screen, nullptr);
    // The level is raised in the data, but the reply fails, so the row keeps reading 1; a waiting
    // event is still delivered.
    base()->getHeroesRef()[hero.m_Guid].m_aucSkillLevel[3] = 2;
    answer(0);
    EXPECT_STREQ(
        part<engine::ui::LabelAtlas>(screen->getSkillItem(3), "Label_nom")->getStringValue(), "1");
    EXPECT_FALSE(delivered(EVENT_WAITING).empty());
}

TEST_F(HeroSkillTest, EvolveOpensTheEvolutionOfThatSlot)
{
    const HeroDynamicData hero = Hero(4, 10, {{{3, kChainFirst, 3}}});
    own({hero});
    UI_HeroSkill* screen = skillScreen(hero);
    ASSERT_NE(screen, nullptr);
    // Slot 3's Button_j points the evolution statics at this hero and slot, then pushes the
    // evolution panel.
    screen->buttonUpgradeTouched(part<Widget>(screen->getSkillItem(3), "Button_j"),
                                 engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(UI_HeroSkillEvolution::s_heroguid, hero.m_Guid);
    EXPECT_EQ(UI_HeroSkillEvolution::s_skillidx, 3);
    const std::vector<EventDefine> pushed = delivered(EVENT_PUSH_PANEL);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].nParam1, PANEL_HERO_SKILL_EVOLUTION);
}

// ---- The hero list

TEST_F(HeroSkillTest, TheListSortsThroughSixOrdersAndGoesBackAsTheTouchBegins)
{
    own({Hero(1, 3, {}), Hero(2, 5, {})});
    UI_HeroListForSkillLvup* list = UI_HeroListForSkillLvup::create();
    ASSERT_NE(list, nullptr);
    scene->addChild(list);
    auto* sortName = part<engine::ui::ImageView>(list->getRootWidget(), "sort_name");
    // Each BEGAN and ENDED pair advances the static flag through 1, 2, 3, 4, 6 and back to 0,
    // skipping 5, and the sort picture follows the flag.
    for (int expected : {1, 2, 3, 4, 6, 0}) {
        SCOPED_TRACE(expected);
        list->buttonChangeProperty(nullptr, engine::ui::TOUCH_EVENT_BEGAN);
        list->buttonChangeProperty(nullptr, engine::ui::TOUCH_EVENT_ENDED);
        EXPECT_EQ(UI_HeroListForSkillLvup::s_dChangePropertyFlag, expected);
        EXPECT_STREQ(sortName->getTextureFile(), HeroSortPicture(expected));
    }
    // Back pops the panel on BEGAN; the following ENDED pops nothing more.
    list->buttonBackTouched(nullptr, engine::ui::TOUCH_EVENT_BEGAN);
    EXPECT_EQ(delivered(EVENT_POP_PANEL).size(), 1u);
    events.events.clear();
    list->buttonBackTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_TRUE(delivered(EVENT_POP_PANEL).empty());
}

TEST_F(HeroSkillTest, APickedHeroOpensTheSkillScreenWithARedPointWhereASkillCanEvolve)
{
    const HeroDynamicData ready = Hero(1, 10, {{{3, kChainFirst, 3}}});
    const HeroDynamicData growing = Hero(2, 10, {{{3, kChainFirst, 2}}});
    // ready holds kChainFirst at its top level 3, with the two of A it needs and ample gold.
    // growing is at level 2, so it lacks the level.
    own({ready, growing}, 100000, {{kMaterialA, 2}});
    UI_HeroListForSkillLvup* list = UI_HeroListForSkillLvup::create();
    ASSERT_NE(list, nullptr);
    scene->addChild(list);
    UIHeroListCard* readyCard = list->getCard(ready.m_Guid);
    UIHeroListCard* growingCard = list->getCard(growing.m_Guid);
    ASSERT_NE(readyCard, nullptr);
    ASSERT_NE(growingCard, nullptr);
    // A red point is any visible child of the card other than the card's root widget.
    const auto redPoint = [](Widget* card) {
        for (int i = 0; i < static_cast<int>(card->getChildrenCount()); ++i) {
            auto* child = static_cast<Widget*>(card->getChildren()->objectAtIndex(i));
            if (child->isVisible() &&
                child != static_cast<UIHeroListCard*>(card)->getRootWidget()) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(redPoint(readyCard));
    EXPECT_FALSE(redPoint(growingCard));
    // Picking a hero sets the skill screen's static guid and pushes PANEL_HERO_SKILL.
    list->selectEvent(growingCard, 0);
    EXPECT_EQ(UI_HeroSkill::s_heroguid, growing.m_Guid);
    const std::vector<EventDefine> pushed = delivered(EVENT_PUSH_PANEL);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].nParam1, PANEL_HERO_SKILL);
}

// ---- Skill evolution

TEST_F(HeroSkillTest, OneMaterialSitsInTheMiddleHolderAndTwoInTheSideHolders)
{
    struct Case {
        const char* name;
        int skill;
        std::vector<size_t> counts;  // cards in layer_item_1, _2 and _3
    };
    // One material goes into layer_item_3 alone; two go into layer_item_1 and layer_item_2,
    // leaving layer_item_3 empty.
    const std::vector<Case> cases = {{"one material", kChainFirst, {0, 0, 1}},
                                     {"two materials", kTwoMaterials, {1, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HeroDynamicData hero = Hero(1, 10, {{{3, c.skill, 3}}});
        own({hero});
        UI_HeroSkillEvolution* screen = evolutionScreen(hero, 3);
        ASSERT_NE(screen, nullptr);
        std::vector<size_t> counts;
        for (const char* holder : {"layer_item_1", "layer_item_2", "layer_item_3"}) {
            counts.push_back(part<Widget>(screen->getRootWidget(), holder)->getChildrenCount());
        }
        EXPECT_EQ(counts, c.counts);
        screen->removeFromParent();
    }
}

// The last skill of a chain, which an evolution leaves on the screen, evolves no further: it says
// so rather than asking for a full level.
TEST_F(HeroSkillTest, AnEvolutionIsRefusedAtTheChainsEndThenForTheLevelThenTheItemsThenTheGold)
{
    struct Case {
        const char* name;
        int skill, level, gold, held;
        int event;
        const char* text;
    };
    // kChainLast at level 1 reports the chain's end, not the level. kChainFirst at level 2 reports
    // the level though items and gold are short. At level 3, one item and no gold report the
    // items; two items and 499 gold report the gold; 500 gold sends one request and raises the
    // waiting indicator.
    const std::vector<Case> cases = {
        {"the chain's end, below its top level", kChainLast, 1, kEvolveGold, 2, EVENT_SHOW_MSGBOX,
         kLastOfChain},
        {"below the top level, short of everything", kChainFirst, 2, 0, 0, EVENT_SHOW_MSGBOX,
         kNeedsFullLevel},
        {"items and gold short", kChainFirst, 3, 0, 1, EVENT_SHOW_MSGBOX, kItemsShort},
        {"gold short", kChainFirst, 3, kEvolveGold - 1, 2, EVENT_GOLD_NOT_ENOUGH, ""},
        {"everything there", kChainFirst, 3, kEvolveGold, 2, EVENT_WAITING, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HeroDynamicData hero = Hero(1, 10, {{{3, c.skill, c.level}}});
        own({hero}, c.gold, {{kMaterialA, c.held}});
        UI_HeroSkillEvolution* screen = evolutionScreen(hero, 3);
        ASSERT_NE(screen, nullptr);
        events.events.clear();
        screen->buttonUpgradeTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
        const std::vector<EventDefine> shown = delivered(c.event);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].strParam, c.text);
        // Each refusal event other than the case's own must be absent.
        for (int other : {EVENT_SHOW_MSGBOX, EVENT_GOLD_NOT_ENOUGH}) {
            if (other != c.event) {
                EXPECT_TRUE(delivered(other).empty()) << other;
            }
        }
        const auto sent = requests().decoded<CSHeroOperation>(CSHeroOperation::PACKET_ID);
        EXPECT_EQ(sent.size(), c.event == EVENT_WAITING ? 1u : 0u);
        if (!sent.empty()) {
            EXPECT_EQ(sent[0]->m_ucOperation, HERO_OP_SKILL_UPGRADE);
            // The request carries slot 3 in m_ucCount.
            EXPECT_EQ(sent[0]->m_ucCount, 3);
        }
        screen->removeFromParent();
    }
}

TEST_F(HeroSkillTest, OnlyTheCardOfALackingMaterialOpensItsSynthesis)
{
    const HeroDynamicData hero = Hero(1, 10, {{{3, kTwoMaterials, 3}}});
    // Five of A cover the two that kTwoMaterials wants, but none of B are held.
    own({hero}, 100000, {{kMaterialA, 5}});
    UI_HeroSkillEvolution* screen = evolutionScreen(hero, 3);
    ASSERT_NE(screen, nullptr);
    step(1.0);
    for (const char* holder : {"layer_item_1", "layer_item_2"}) {
        SCOPED_TRACE(holder);
        Widget* held = part<Widget>(screen->getRootWidget(), holder);
        ASSERT_EQ(held->getChildrenCount(), 1u);
        auto* card = dynamic_cast<UITreasureCard*>(held->getChildren()->objectAtIndex(0));
        ASSERT_NE(card, nullptr);
        events.events.clear();
        // The card answers on its frame.
        testing_support::Finger().tap(
            testing_support::Finger::centreOf(part<Widget>(card, "item_b")));
        const std::vector<EventDefine> pushed = delivered(EVENT_PUSH_PANEL);
        // The card of A, which is held in full, pushes nothing; the card of B opens the synthesis
        // panel with B as its target.
        if (card->getTreasureId() == kMaterialA) {
            EXPECT_TRUE(pushed.empty());
        } else {
            ASSERT_EQ(pushed.size(), 1u);
            EXPECT_EQ(pushed[0].nParam1, PANEL_ITEM_SYNTHESIZE);
            EXPECT_EQ(UI_ItemSynthesize::s_nTargetItem, kMaterialB);
        }
    }
}

TEST_F(HeroSkillTest, AnEvolutionShowsTheNewSkillAndLightsTheIconOfItsSuccessor)
{
    const HeroDynamicData hero = Hero(1, 10, {{{3, kTwoMaterials, 3}}});
    own({hero}, 100000, {{kMaterialA, 5}, {kMaterialB, 5}});
    UI_HeroSkillEvolution* screen = evolutionScreen(hero, 3);
    ASSERT_NE(screen, nullptr);
    Widget* nextIcon = part<Widget>(screen->getRootWidget(), "pic_skill_icon");
    // A failed reply leaves the successor icon without the effect.
    answer(0);
    EXPECT_EQ(nextIcon->getNodeByTag(UI_HeroSkillEvolution::kEvolvedEffectTag), nullptr);

    // With slot 3 now holding kChainFirst, as after an evolution, a successful reply names it and
    // its successor kChainLast, and lights the successor icon with eff_light_ty.
    base()->getHeroesRef()[hero.m_Guid].m_anSkillId[3] = kChainFirst;
    answer(1);
    auto* light = dynamic_cast<engine::extension::CCArmature*>(
        nextIcon->getNodeByTag(UI_HeroSkillEvolution::kEvolvedEffectTag));
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getName(), "eff_light_ty");
    EXPECT_STREQ(
        part<engine::ui::Label>(screen->getRootWidget(), "Label_skillname")->getStringValue(),
        "Skill 5101");
    EXPECT_STREQ(
        part<engine::ui::Label>(screen->getRootWidget(), "Label_skillname1")->getStringValue(),
        "Skill 5102");
    EXPECT_FALSE(delivered(EVENT_WAITING).empty());
}

TEST_F(HeroSkillTest, TheLastSkillOfAChainShowsTheChainsEndInsteadOfASuccessor)
{
    // kChainLast has no next skill, so the successor layer is hidden and the chain's end title is
    // shown.
    const HeroDynamicData hero = Hero(1, 10, {{{3, kChainLast, 5}}});
    own({hero});
    UI_HeroSkillEvolution* screen = evolutionScreen(hero, 3);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(part<Widget>(screen->getRootWidget(), "layer_shengjiehou")->isVisible());
    EXPECT_TRUE(part<Widget>(screen->getRootWidget(), "Label_title_Copy0")->isVisible());
}

TEST_F(HeroSkillTest, ASkillLayoutWithoutAWidgetGivesNoScreenAndNamesTheWidget)
{
    contentkit::ContentFolder content(folder.Path());
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"ui/ui_skill.ExportJson", "Label_skillpoint_no"},
        {"ui/ui_skill_1.ExportJson", "m_pSkilltypeImg2"}};
    for (const auto& [file, missing] : cases) {
        SCOPED_TRACE(file);
        contentkit::LayoutFile layout(file);
        // Each case overwrites one layout with a root holding only a back button, so the named
        // widget is missing. Create then returns null and the log names the widget.
        layout.Root().children.push_back(
            {contentkit::Kind::Button, "button_back", 0, 1, {20, 640, 120, 60}, "Back"});
        ASSERT_TRUE(layout.WriteTo(content));
        LogCapture log;
        const bool made = std::string(file) == "ui/ui_skill.ExportJson"
                              ? UI_HeroSkill::create() != nullptr
                              : UI_HeroSkillEvolution::create() != nullptr;
        EXPECT_FALSE(made);
        EXPECT_TRUE(log.Contains(missing));
        // The path without its "ui/" prefix rewrites the full layout, so the next case reads an
        // intact file.
        EXPECT_TRUE(contentkit::WriteLayout(content, std::string(file).substr(3)));
    }
}

}  // namespace
