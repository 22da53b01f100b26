/*
 * Tests the team-management screen. Customise writes two heroes, one of nature 4 and one of nature
 * 6, and the "Team not full" prompt. Teams() builds teams with given head counts and leaders, and
 * shown() loads them and adds the screen. The page of the active team is built at once. The other
 * pages gain cards only after the enter timeline ends (stepUntilStill) and kOtherTeamsDelay
 * passes. Tests drive buttons, card taps and a server answer, then read the sent frames, the
 * delivered events, the cards and the summary labels. TearDown resets the guide flags and
 * UI_HeroList::s_nTeamMemberIndex because tests change them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Battle/BattleScene.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/hero/UIHeroTeamCard.h"
#include "Classes/UI/hero/UI_HeroList.h"
#include "Classes/UI/hero/UI_HeroTeamMgr.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Public/Packets/HeroPackets.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/content/ContentKit.h"

namespace {

using engine::ui::Widget;

// Has nature 4, and Customise gives it no HP or attack growth columns.
const int kHeroId = 3104;
// Of nature 6, which no table should hold.
const int kHeroPastTheNatures = 3106;
// Mapped by Customise to "Team not full", the tip the leave test expects.
const char* const kTeamNotFull = "IDS_2014_0623_prompt3";

class HeroTeamMgrTest : public screentest::ScreenFixture {
protected:
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        return contentkit::WriteState(content, "home");
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        tree = contentkit::ContentTables();
        const std::pair<int, int> heroesByNature[] = {{kHeroId, 4}, {kHeroPastTheNatures, 6}};
        for (const auto& [id, nature] : heroesByNature) {
            tree.Table(TABLE_HERO)
                .Row({{0, std::to_string(id)},
                      {1, "Hero"},
                      {3, "h_1001"},
                      {11, "2"},
                      {12, "3"},
                      {13, std::to_string(nature)},
                      {18, "60"},
                      {23, "1000"},
                      {25, "200"},
                      {100, "-1"},
                      {101, "2"}});
        }
        tree.Table(TABLE_DICT).Row({{0, "300"}, {1, kTeamNotFull}, {2, "Team not full"}});
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            "ui/lvmax.ExportJson");
        // With no guide flags set, the guide only comes into play in the test that sets them.
        player().m_nBeginnerGuideFlags = 0;
    }

    void TearDown() override
    {
        player().m_nBeginnerGuideFlags = 0;
        // Card taps set this static, and it would carry into later tests.
        UI_HeroList::s_nTeamMemberIndex = 0;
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

    // Teams filled with these counts of heroes from position 0, each team led from position 1.
    static PersonalBaseInfo Teams(int active, const std::vector<int>& counts)
    {
        PersonalBaseInfo info;
        info.m_nActiveTeam = active;
        // Serials run on across teams, so every hero's guid is unique.
        int serial = 0;
        for (size_t team = 0; team < counts.size(); ++team) {
            // Each team's leader key is team * 4 + 1, which is position 1; team 2's key is 9.
            info.m_anTeamLeaders[team] = static_cast<int>(team) * 4 + 1;
            for (int position = 0; position < counts[team]; ++position) {
                HeroDynamicData hero;
                hero.m_Guid = HeroGuid(1, ++serial);
                hero.m_nHeroId = kHeroId;
                hero.m_nLevel = 2;
                info.m_mapHeroes[hero.m_Guid] = hero;
                info.m_mapTeamSlots[static_cast<int>(team) * 4 + position] = hero.m_Guid;
            }
        }
        return info;
    }

    UI_HeroTeamMgr* shown(const PersonalBaseInfo& info)
    {
        base()->setPersonalBaseData(info);
        // Cleared before create, so any frame counted was sent by this screen.
        requests().clear();
        UI_HeroTeamMgr* screen = UI_HeroTeamMgr::create();
        if (screen != nullptr) {
            scene->addChild(screen);
        }
        return screen;
    }

    static int cardsOn(UI_HeroTeamMgr* screen, int team)
    {
        // A page's child count is its number of cards. It is 0 until the page is built, and 4
        // after, empty positions included.
        return static_cast<int>(screen->getPageView()->getPage(team)->getChildrenCount());
    }

    std::vector<EventDefine> delivered(int index)
    {
        // Whole events are returned so tests can read strParam as well as the number.
        step(0.02);
        std::vector<EventDefine> out;
        for (const EventDefine& event : events.events) {
            if (event.index == index) {
                out.push_back(event);
            }
        }
        return out;
    }

    // Frames until the enter timeline has ended: the screen lets touches through again.
    void stepUntilStill()
    {
        // Up to 1000 steps of 0.01 s. Returns once the latest touch-block entry is 1, and fails
        // the test if that never happens.
        for (int frame = 0; frame < 1000; ++frame) {
            const std::vector<int> blocks = touchBlocks();
            if (!blocks.empty() && blocks.back() == 1) {
                return;
            }
            step(0.01);
        }
        ADD_FAILURE() << "the enter timeline never ended";
    }

    template <typename W>
    static W* part(UI_HeroTeamMgr* screen, const char* name)
    {
        return dynamic_cast<W*>(screen->getWidgetByName(name));
    }
};

TEST_F(HeroTeamMgrTest, TheActiveTeamShowsAtOnceAndTheOthersFollowOnceTheScreenStandsStill)
{
    // Team 3 is active and holds three heroes. Its page shows at once, and the page label reads
    // "4/5", page index plus one out of five.
    UI_HeroTeamMgr* screen = shown(Teams(3, {4, 4, 2, 3, 1}));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getPageView()->getCurPageIndex(), 3);
    EXPECT_EQ(std::string(part<engine::ui::LabelAtlas>(screen, "word_nom_r")->getStringValue()),
              "4/5");
    EXPECT_TRUE(requests().frames().empty()) << "the active team's page sends nothing";
    // Cards sit 150 apart from x = 20. The fourth has no hero, and the badge is on position 1, the
    // leader Teams sets.
    const float xs[] = {20, 170, 320, 470};
    for (int position = 0; position < 4; ++position) {
        SCOPED_TRACE(position);
        UIHeroTeamCard* card = screen->getCard(3, position);
        ASSERT_NE(card, nullptr);
        EXPECT_FLOAT_EQ(card->getPosition().x, xs[position]);
        EXPECT_EQ(card->m_nPosition, position);
        EXPECT_EQ(card->getHeroData().m_Guid.IsValid(), position < 3) << "three placed";
        EXPECT_EQ(card->isTeamLeaderBadgeActive(), position == 1);
    }
    stepUntilStill();
    // Just short of the delay no other page has cards. A tenth of a second later every page has
    // four.
    step(UI_HeroTeamMgr::kOtherTeamsDelay - 0.05);
    for (int team : {0, 1, 2, 4}) {
        EXPECT_EQ(cardsOn(screen, team), 0) << team;
    }
    step(0.1);
    for (int team = 0; team < 5; ++team) {
        EXPECT_EQ(cardsOn(screen, team), 4) << team;
    }
    EXPECT_TRUE(requests().frames().empty());
}

TEST_F(HeroTeamMgrTest, RemoveAllIsDimmedOnTheFirstTeamAndEmptiesAnotherWhenTheFingerGoesDown)
{
    // On team 0, remove-all is dimmed and untouchable, and a press sends nothing. The left arrow
    // is disabled on the first page.
    UI_HeroTeamMgr* screen = shown(Teams(0, {4, 4, 4}));
    ASSERT_NE(screen, nullptr);
    auto* removeAll = part<engine::ui::Button>(screen, "Button_del");
    EXPECT_FALSE(removeAll->isBright());
    EXPECT_FALSE(removeAll->isTouchEnabled());
    screen->buttonRemoveAllTouched(removeAll, engine::ui::TOUCH_EVENT_BEGAN);
    EXPECT_TRUE(requests().frames().empty());
    EXPECT_FALSE(part<Widget>(screen, "Button_page_l")->isEnabled());

    // On page 2 the label reads "3/5", and both remove-all and the left arrow come alive.
    screen->getPageView()->jumpToPage(2);
    EXPECT_EQ(std::string(part<engine::ui::LabelAtlas>(screen, "word_nom_r")->getStringValue()),
              "3/5");
    EXPECT_TRUE(removeAll->isBright());
    EXPECT_TRUE(part<Widget>(screen, "Button_page_l")->isEnabled());
    requests().clear();
    screen->buttonRemoveAllTouched(removeAll, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_TRUE(requests().frames().empty()) << "the lifting finger does nothing";
    // Only the finger going down empties the team, with one CSChangeTeam frame compared byte for
    // byte.
    screen->buttonRemoveAllTouched(removeAll, engine::ui::TOUCH_EVENT_BEGAN);
    const std::vector<testing_support::SentFrame> frames = requests().frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, CSChangeTeam::PACKET_ID);
    EXPECT_EQ(frames[0].body, std::string("\x02\x00\x00\x00\x02\x00\x00\x00", 8));

    // The arrows act when the finger goes down; the last page has no right arrow.
    screen->buttonRightTouched(nullptr, engine::ui::TOUCH_EVENT_BEGAN);
    screen->buttonRightTouched(nullptr, engine::ui::TOUCH_EVENT_BEGAN);
    step(1.0);
    EXPECT_EQ(screen->getPageView()->getCurPageIndex(), 4);
    EXPECT_FALSE(part<Widget>(screen, "Button_page_r")->isEnabled());
}

TEST_F(HeroTeamMgrTest, ACardTapOpensTheHeroListForItsPositionAndDropsTheOtherPages)
{
    UI_HeroTeamMgr* screen = shown(Teams(1, {4, 2}));
    ASSERT_NE(screen, nullptr);
    // Two seconds builds every page, so the emptying below is due to the tap.
    step(2.0);
    ASSERT_EQ(cardsOn(screen, 0), 4);
    events.events.clear();
    UIHeroTeamCard* card = screen->getCard(1, 2);
    ASSERT_NE(card, nullptr);
    // The list opens for position 2 of team 1. Every other page drops its cards, and one push of
    // the hero list is delivered.
    card->roleButtonTouched(nullptr, engine::ui::TOUCH_EVENT_BEGAN);
    card->roleButtonTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(UI_HeroList::s_nTeamMemberIndex, 2);
    for (int team : {0, 2, 3, 4}) {
        EXPECT_EQ(cardsOn(screen, team), 0) << team;
    }
    EXPECT_EQ(cardsOn(screen, 1), 4);
    const std::vector<EventDefine> pushed = delivered(EVENT_PUSH_PANEL);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].nParam1, PANEL_HERO_LIST);
}

TEST_F(HeroTeamMgrTest, ATapBeforeTheOtherTeamsAreMadeKeepsThemUnmade)
{
    UI_HeroTeamMgr* screen = shown(Teams(0, {4, 4}));
    ASSERT_NE(screen, nullptr);
    stepUntilStill();
    // The tap comes halfway through the delay. A second later team 1 is still unbuilt.
    step(UI_HeroTeamMgr::kOtherTeamsDelay * 0.5);
    screen->heroTouched(screen->getCard(0, 0), 0);
    step(1.0);
    EXPECT_EQ(cardsOn(screen, 1), 0) << "the hero list is opening";
}

TEST_F(HeroTeamMgrTest, ALeaderChangeMovesTheBadgeWithoutNewCards)
{
    UI_HeroTeamMgr* screen = shown(Teams(2, {4, 4, 4}));
    ASSERT_NE(screen, nullptr);
    UIHeroTeamCard* before[4];
    for (int position = 0; position < 4; ++position) {
        before[position] = screen->getCard(2, position);
    }
    ASSERT_TRUE(before[1]->isTeamLeaderBadgeActive());

    // The box of position 3 asks for it; the server's answer moves the badge.
    before[3]->teamLeaderTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    const std::vector<testing_support::SentFrame> frames = requests().frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, CSChangeTeam::PACKET_ID);
    SCHeroInfoChanged answer;
    answer.m_nKind = SCHeroInfoChanged::KIND_TEAM_LEADER;
    // Key 11 is team 2 position 3. The same card objects stay, and only the badge moves.
    answer.m_nValue = 2 * 4 + 3;
    receive(answer);
    step(0.05);
    for (int position = 0; position < 4; ++position) {
        SCOPED_TRACE(position);
        EXPECT_EQ(screen->getCard(2, position), before[position]) << "the same card";
        EXPECT_EQ(before[position]->isTeamLeaderBadgeActive(), position == 3);
    }
}

// The leader's key is the server's and may lie anywhere in 32 bits: a key at either end names no
// position of the team, so no card of it shows the badge.
TEST_F(HeroTeamMgrTest, ALeaderKeyAtTheEndsOfItsRangeBadgesNoCard)
{
    for (const int key : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(key);
        PersonalBaseInfo info = Teams(2, {4, 4, 4});
        // Team 2's key is set to either end of int. The cards are still made, and none shows the
        // badge.
        info.m_anTeamLeaders[2] = key;
        UI_HeroTeamMgr* screen = shown(info);
        ASSERT_NE(screen, nullptr);
        for (int position = 0; position < 4; ++position) {
            SCOPED_TRACE(position);
            ASSERT_NE(screen->getCard(2, position), nullptr);
            EXPECT_FALSE(screen->getCard(2, position)->isTeamLeaderBadgeActive());
        }
        screen->removeFromParent();
    }
}

TEST_F(HeroTeamMgrTest, LeavingAnIncompleteTeamWarnsAndStillLeaves)
{
    struct Case {
        const char* name;
        int members;
        bool warns;
    };
    // Two or three heroes give one "Team not full" tip. Four give none. Every case pops the panel
    // exactly once.
    const std::vector<Case> cases = {{"two", 2, true}, {"three", 3, true}, {"four", 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_HeroTeamMgr* screen = shown(Teams(0, {c.members}));
        ASSERT_NE(screen, nullptr);
        events.events.clear();
        // The finger going down does nothing, and the panel pops on the lift.
        screen->buttonBackTouched(nullptr, engine::ui::TOUCH_EVENT_BEGAN);
        EXPECT_TRUE(delivered(EVENT_POP_PANEL).empty());
        screen->buttonBackTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
        EXPECT_EQ(delivered(EVENT_POP_PANEL).size(), 1u);
        const std::vector<EventDefine> tips = delivered(EVENT_SYSTEM_TIP);
        ASSERT_EQ(tips.size(), c.warns ? 1u : 0u);
        if (c.warns) {
            EXPECT_EQ(tips[0].strParam, "Team not full");
        }
        screen->removeFromParent();
    }
}

TEST_F(HeroTeamMgrTest, TheTeamGuideIsDoneWithThreeHeroesPlacedInAll)
{
    struct Case {
        const char* name;
        std::vector<int> counts;
        int guideAfter;
    };
    // Guide flags start at 3. Three heroes in all, in one team or over two, turn the low 16 bits
    // to 5. Four heroes leave them at 3.
    const std::vector<Case> cases = {
        {"three in one team", {3}, 5}, {"three over two teams", {2, 1}, 5}, {"four", {3, 1}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().m_nBeginnerGuideFlags = 3;
        UI_HeroTeamMgr* screen = shown(Teams(0, c.counts));
        ASSERT_NE(screen, nullptr);
        step(1.0);
        EXPECT_EQ(player().m_nBeginnerGuideFlags & 0xFFFF, c.guideAfter);
        screen->removeFromParent();
    }
}

TEST_F(HeroTeamMgrTest, TheSummaryShowsTheTeamOnThePageAndLeavesTheBattleAlone)
{
    // Planted to show that this screen leaves the battle's bonus alone.
    BattleScene::m_nAddHP = 77;
    // Looked up before the cards, whose own scores bear the same name, join the screen.
    base()->setPersonalBaseData(Teams(0, {2, 4}));
    UI_HeroTeamMgr* screen = UI_HeroTeamMgr::create();
    ASSERT_NE(screen, nullptr);
    auto* score = part<engine::ui::LabelAtlas>(screen, "fightpiont_num");
    scene->addChild(screen);
    const std::string first =
        part<engine::ui::LabelAtlas>(screen, "Label_add_hp")->getStringValue();
    screen->getPageView()->jumpToPage(1);
    const std::string second =
        part<engine::ui::LabelAtlas>(screen, "Label_add_hp")->getStringValue();
    // Team 1 has four heroes to team 0's two, and all are the same hero at the same level, so the
    // HP doubles.
    EXPECT_EQ(std::stoi(second), 2 * std::stoi(first)) << "four heroes against two";
    EXPECT_EQ(std::string(score->getStringValue()),
              std::to_string(base()->getTeamTotalBattleScore(1)));
    EXPECT_EQ(BattleScene::m_nAddHP, 77) << "only the team choice sets the battle's bonuses";
    BattleScene::m_nAddHP = 0;
}

// The super items serve natures 1 to 5: past them a team's row shows "+0", and the pages go on.
TEST_F(HeroTeamMgrTest, FromLevelTwentyANatureBeyondTheFiveShowsNoBonusAndThePagesGoOn)
{
    // At level 21 the bonus rows apply. The nature-6 hero at team 0's position 0 shows "+0", and
    // turning to page 1 still works.
    player().m_nLevel = 21;
    PersonalBaseInfo info = Teams(0, {2, 4});
    info.m_mapHeroes[info.m_mapTeamSlots.at(0)].m_nHeroId = kHeroPastTheNatures;
    UI_HeroTeamMgr* screen = shown(info);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(
        std::string(part<engine::ui::LabelAtlas>(screen, "Label_add_atk1ewai")->getStringValue()),
        "+0");
    EXPECT_TRUE(part<Widget>(screen, "Label_1")->isVisible()) << "the bonuses apply";
    const std::string first =
        part<engine::ui::LabelAtlas>(screen, "Label_add_hp")->getStringValue();
    screen->getPageView()->jumpToPage(1);
    EXPECT_EQ(std::stoi(part<engine::ui::LabelAtlas>(screen, "Label_add_hp")->getStringValue()),
              2 * std::stoi(first));
}

TEST_F(HeroTeamMgrTest, SnapshotOfTeamManagement)
{
    // Team 0 holds three heroes and team 1 four, and the frame is saved after one and a half
    // seconds.
    UI_HeroTeamMgr* screen = shown(Teams(0, {3, 4}));
    ASSERT_NE(screen, nullptr);
    step(1.5);
    testing_support::OffscreenGL::shared()->saveFrame("hero_team_mgr");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
