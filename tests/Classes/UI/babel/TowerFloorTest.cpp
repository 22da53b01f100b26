/*
 * Tests of the tower floor screen, UI_BabelBattle, built on TowerFixture. Each test first sets the
 * tower and player state with towerState, playerRecord and base(). It then builds the screen with
 * shown() or shownUnderFinger(), calls its button handlers directly or taps through tapOn, and
 * checks the result three ways: the widgets the screen lays out, the message box boxOn finds, and
 * the packets and events recorded through sent, requests and delivered. The static helpers read
 * slots, bars, reward rows and hung items out of the widget tree so that each assertion compares
 * plain values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "extensions/editor/Action/ActionObject.h"
#include "tests/Classes/UI/babel/BabelTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScreenBoxes.h"

namespace {

using namespace babeltest;
using engine::ui::Button;
using engine::ui::Widget;

// Fixture for the floor tests; every test starts from the parent fixture's state plus the three
// layouts written in SetUp.
class TowerFloorTest : public TowerFixture {
protected:
    void SetUp() override
    {
        // The parent must set up first, since layouts can only be written after its setup has run.
        TowerFixture::SetUp();
        // ui_ttt_2 is the floor screen's own layout, as the last test's log line shows; create
        // reads it, so it must exist before any test builds a screen.
        writeLayouts({"ui_tishijm_4.ExportJson", "ui_tishijm_5.ExportJson", "ui_ttt_2.ExportJson"});
    }

    // Marks `used` resets as spent today; the reset date and count are written together in one
    // SetBabelData call.
    static void setResets(int used)
    {
        BabelBattleData data = base()->GetBabelData();
        data.m_nResetDate = today();
        data.m_nResetCount = used;
        base()->SetBabelData(data);
    }

    // The slot widgets of a layer of the floor, in slot order.
    static std::vector<Widget*> slotsOf(engine::ui::Layout* layer)
    {
        std::vector<Widget*> slots;
        engine::CCArray* children = layer->getChildren();
        // Null children yields an empty vector, which is how a floor with no enemy row shows no
        // enemy slots.
        for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
            // Children that are not widgets are skipped, so the result holds slot widgets only, in
            // child order.
            if (auto* slot = dynamic_cast<Widget*>(children->objectAtIndex(i))) {
                slots.push_back(slot);
            }
        }
        return slots;
    }

    // Returns -1 when the slot has no "hp" bar, so a missing bar never equals an expected percent
    // between 0 and 100.
    static int barOf(Widget* slot)
    {
        auto* bar = FindWidget<engine::ui::LoadingBar>(slot, "hp");
        return bar != nullptr ? bar->getPercent() : -1;
    }

    static Widget* rewards(UI_BabelBattle* screen)
    {
        // The dynamic_cast turns a missing popup, or a child of another type under that tag, into
        // nullptr.
        return dynamic_cast<Widget*>(screen->getChildByTag(UI_BabelBattle::kTagRewards));
    }

    // The floors the rewards list shows, in order, with whether each can be taken.
    static std::vector<std::pair<std::string, bool>> rows(UI_BabelBattle* screen)
    {
        // A row counts as takeable only if its Button_lq is both bright and touch-enabled; a
        // dimmed or untouchable button reads false, and a missing list gives an empty vector.
        std::vector<std::pair<std::string, bool>> shown;
        auto* list = FindWidget<engine::ui::ListView>(rewards(screen), "ListView");
        for (unsigned i = 0; list != nullptr && i < list->getItems()->count(); ++i) {
            Widget* row = list->getItem(i);
            auto* take = FindWidget<Button>(row, "Button_lq");
            shown.emplace_back(text(row, "Label_ceng"),
                               take != nullptr && take->isBright() && take->isTouchEnabled());
        }
        return shown;
    }

    static Button* takeButtonOf(UI_BabelBattle* screen, const std::string& floor)
    {
        // Returns the first row whose Label_ceng text equals floor, or nullptr when the popup is
        // closed or no row matches.
        auto* list = FindWidget<engine::ui::ListView>(rewards(screen), "ListView");
        for (unsigned i = 0; list != nullptr && i < list->getItems()->count(); ++i) {
            if (text(list->getItem(i), "Label_ceng") == floor) {
                return FindWidget<Button>(list->getItem(i), "Button_lq");
            }
        }
        return nullptr;
    }

    // The item is the first node hung on the named holder; a missing holder, no nodes, or a first
    // node that is not a BabelItem all give nullptr.
    static BabelItem* itemIn(Widget* root, const char* holder)
    {
        Widget* place = FindWidget<Widget>(root, holder);
        engine::CCArray* nodes = place != nullptr ? place->getNodes() : nullptr;
        if (nodes == nullptr || nodes->count() == 0) {
            return nullptr;
        }
        return dynamic_cast<BabelItem*>(nodes->objectAtIndex(0));
    }
};

// The cases run in the order the checks take precedence: a low level is reported even with an
// empty slot and a fallen hero, and a missing slot is reported before a hurt hero.
TEST_F(TowerFloorTest, TheFightButtonRefusesInItsOrder)
{
    struct Case {
        const char* name;
        int floor;
        int playerLevel;
        std::vector<int> slots;
        std::map<int, float> fractions;
        const char* prompt;  // empty: no box
    };
    // Every case that leaves the player at level 30 clears its floor's level, so only the team
    // decides. 0.0005 is refused as hurt while 0.002 passes, which puts the screen's limit between
    // the two.
    const Case cases[] = {
        {"level below the floor's, a slot empty",
         kHighFloor,
         25,
         {1, 2, 3, 0},
         {{1, 0.0f}},
         "Needs level 30"},
        {"level reached, a slot empty, a hero fallen",
         kHighFloor,
         30,
         {1, 2, 3, 0},
         {{1, 0.0f}},
         "Team not full"},
        {"full team, a hero at 0.0005", 2, 30, {1, 2, 3, 4}, {{2, 0.0005f}}, "Team hurt"},
        {"full team, all standing", 2, 30, {1, 2, 3, 4}, {{2, 0.002f}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen is built after towerState and the player level are set, so each case's screen
        // reads its own state.
        towerState(c.floor, c.slots, c.fractions);
        playerRecord().m_nLevel = c.playerLevel;
        UI_BabelBattle* screen = shown();
        ASSERT_NE(screen, nullptr);
        screen->buttonStartBattle(screen->getWidgetByName("Button_fight"),
                                  engine::ui::TOUCH_EVENT_ENDED);
        UIMsgBox* box = boxOn(screen);
        // An empty prompt means the tap must pass with no box at all.
        if (*c.prompt == '\0') {
            EXPECT_EQ(box, nullptr);
        } else {
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(text(box->getRootWidget(), "Label_prompt"), c.prompt);
        }
        // A refused tap must not send any frame to the server, whichever check refused it.
        EXPECT_TRUE(requests().frames().empty()) << "a refusal sends nothing";
        // Each case removes its screen before the next case builds its own.
        screen->removeFromParent();
    }
}

TEST_F(TowerFloorTest, AFloorWithoutItsRowShowsItsNumberAndNothingToFight)
{
    // kFloors + 1 is one floor past the table: the number still shows, but there are no enemy
    // slots, no drop, and fight brings up no box.
    towerState(kFloors + 1, {1, 2, 3, 4});
    UI_BabelBattle* screen = shown();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(text(screen->getRootWidget(), "cengnum"), std::to_string(kFloors + 1));
    EXPECT_TRUE(slotsOf(screen->getEnemyLayer()).empty());
    EXPECT_EQ(itemIn(screen->getRootWidget(), "layer_i_1"), nullptr);
    screen->buttonStartBattle(screen->getWidgetByName("Button_fight"),
                              engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(boxOn(screen), nullptr);
}

TEST_F(TowerFloorTest, TheFloorShowsItsEnemiesTeamScoresAndDrops)
{
    // Slot 2 is empty and hero 3 is at half, so the team score must skip the empty slot and hero
    // 3's bar must read 50.
    towerState(3, {1, 0, 3, 4}, {{3, 0.5f}});
    // An enemy at 0.06 is below a tenth and shows the least bar, 10; the enemy at 0.25 shows 25.
    base()->SetBabelTargetHpPercent({0.06f, 0.25f, 1.0f, 1.0f});
    UI_BabelBattle* screen = shown();
    ASSERT_NE(screen, nullptr);
    Widget* root = screen->getRootWidget();
    EXPECT_EQ(text(root, "cengnum"), "3");
    EXPECT_EQ(text(root, "fightpiont_num_e"), "1000");
    const std::vector<Widget*> enemies = slotsOf(screen->getEnemyLayer());
    ASSERT_EQ(enemies.size(), 4u);
    const int bars[] = {10, 25, 100, 100};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(barOf(enemies[i]), bars[i]);
        EXPECT_EQ(text(enemies[i], "fightpiont_num"), std::to_string(kEnemyScores[i]));
        // Enemies are spread evenly over the 640-wide design width: x = 0, 160, 320, 480.
        EXPECT_FLOAT_EQ(enemies[i]->getPositionX(), i * 640.0f / 4);
    }
    const std::vector<Widget*> heroes = slotsOf(screen->getHeroLayer());
    ASSERT_EQ(heroes.size(), 4u);
    EXPECT_EQ(text(heroes[1], "fightpiont_num"), "0");
    EXPECT_TRUE(FindWidget<Widget>(heroes[1], "hero_add")->isVisible()) << "the empty slot";
    EXPECT_FALSE(FindWidget<Widget>(heroes[0], "hero_add")->isVisible());
    EXPECT_EQ(barOf(heroes[2]), 50);
    const std::vector<HeroDynamicData>& team = screen->getTeam();
    ASSERT_EQ(team.size(), 4u);
    // Index 1 is the empty slot, so only the three filled slots make up the shown total.
    const int total =
        gGetHeroBattleScore(team[0]) + gGetHeroBattleScore(team[2]) + gGetHeroBattleScore(team[3]);
    EXPECT_GT(total, 0);
    EXPECT_EQ(text(root, "fightpiont_num_i"), std::to_string(total));
    // The drops: gold, gems and a treasure.
    const int kinds[] = {BabelItem::kGold, BabelItem::kGems, BabelItem::kTreasure};
    for (int i = 0; i < 3; ++i) {
        BabelItem* drop = itemIn(root, ("layer_i_" + std::to_string(i + 1)).c_str());
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(drop->getKind(), kinds[i]);
    }
    // Only three drops exist here, so the fourth holder stays empty.
    EXPECT_EQ(itemIn(root, "layer_i_4"), nullptr);
    const std::set<std::string>& loaded = screen->getLoadedArmatures();
    EXPECT_EQ(loaded.size(), 8u);
    EXPECT_EQ(loaded.count("anim/anim_wingeff_06.ExportJson"), 1u);
    // The first EVENT_SHOW_TOP_BAR carries -1 in nParam1.
    EXPECT_EQ(delivered(EVENT_SHOW_TOP_BAR).at(0).nParam1, -1) << "the bars hide";
    step(1.0);
    // Saves the rendered frame after a second of stepped time, once the screen has settled.
    testing_support::OffscreenGL::shared()->saveFrame("babel_floor_fixture");
}

// A health bar shows its fill as far as the health goes and its dark track beyond, as the floor
// view draws it: an enemy at a quarter, another whole.
TEST_F(TowerFloorTest, AHealthBarIsFilledAsFarAsTheHealthGoes)
{
    // The full team, with enemy 1 at a quarter and the rest whole.
    towerState(3, {1, 2, 3, 4});
    base()->SetBabelTargetHpPercent({0.25f, 1.0f, 1.0f, 1.0f});
    UI_BabelBattle* screen = shown();
    ASSERT_NE(screen, nullptr);
    // Half a second is stepped first so the bars are drawn before any pixel is read.
    step(0.5);
    testing_support::OffscreenGL* gl = testing_support::OffscreenGL::shared();
    const contentkit::Colour fill = contentkit::ColourFor("hp");
    // Whether the bar shows its fill at that share of its length, along its middle.
    const auto filledAt = [gl, fill](Widget* slot, float share) {
        const engine::CCRect bar =
            testing_support::WidgetBoxOnScreen(FindWidget<Widget>(slot, "hp"));
        // Converts design units (640 wide) to pixels of the offscreen buffer; y uses the same
        // factor.
        const float scale = gl->width() / 640.0f;
        const testing_support::Pixel pixel =
            gl->readPixel(static_cast<int>((bar.getMinX() + share * bar.extent.width) * scale),
                          static_cast<int>((bar.getMinY() + bar.extent.height / 2) * scale));
        // A pixel counts as fill when each channel is within 12 of the fill colour.
        return std::abs(pixel.r - fill.r) <= 12 && std::abs(pixel.g - fill.g) <= 12 &&
               std::abs(pixel.b - fill.b) <= 12;
    };
    const std::vector<Widget*> enemies = slotsOf(screen->getEnemyLayer());
    ASSERT_EQ(enemies.size(), 4u);
    // Enemy 1 at 0.25 is filled at 10% of its length and dark at 60%; the whole enemy 2 is filled
    // at both 10% and 90%.
    EXPECT_TRUE(filledAt(enemies[0], 0.1f));
    EXPECT_FALSE(filledAt(enemies[0], 0.6f));
    EXPECT_TRUE(filledAt(enemies[1], 0.1f));
    EXPECT_TRUE(filledAt(enemies[1], 0.9f));
}

// A bar shows the fraction's whole percent as the float product truncates it: every hundredth and
// a few fractions between them, four heroes and four enemies to a floor view, an enemy below a
// tenth showing the least bar.
TEST_F(TowerFloorTest, ABarShowsTheWholePercentOfTheFloatProduct)
{
    // 101 hundredths plus 8 in-between values make 109 fractions; padding with 1.0 brings that to
    // 112, so they split into 28 groups of four, one fraction per slot.
    std::vector<float> fractions;
    for (int k = 0; k <= 100; ++k) {
        fractions.push_back(static_cast<float>(k) / 100.0f);
    }
    for (float between : {0.001f, 0.0999f, 0.333f, 0.505f, 0.666f, 0.7001f, 0.999f, 0.9999f}) {
        fractions.push_back(between);
    }
    while (fractions.size() % 4 != 0) {
        fractions.push_back(1.0f);
    }
    // The expected percent truncates the float product: for example, 0.505f gives 50 and 0.9999f
    // gives 99, never rounding up to 100.
    const auto rule = [](float fraction) { return static_cast<int>(fraction * 100.0f); };
    towerState(2, {1, 2, 3, 4});
    // One screen serves every group; each group rewrites the state and calls updateUI so the same
    // slots show the new fractions.
    UI_BabelBattle* screen = shown();
    ASSERT_NE(screen, nullptr);
    for (size_t first = 0; first < fractions.size(); first += 4) {
        const std::vector<float> four(fractions.begin() + first, fractions.begin() + first + 4);
        towerState(2, {1, 2, 3, 4}, {{1, four[0]}, {2, four[1]}, {3, four[2]}, {4, four[3]}});
        base()->SetBabelTargetHpPercent(four);
        screen->updateUI();
        const std::vector<Widget*> heroes = slotsOf(screen->getHeroLayer());
        const std::vector<Widget*> enemies = slotsOf(screen->getEnemyLayer());
        ASSERT_EQ(heroes.size(), 4u);
        ASSERT_EQ(enemies.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "fraction " << four[i]);
            EXPECT_EQ(barOf(heroes[i]), rule(four[i]));
            // Enemies below 0.1 show 10 instead of their own percent, so 0.05 shows 10 rather than
            // 5; heroes have no such floor.
            EXPECT_EQ(barOf(enemies[i]), four[i] < 0.1f ? 10 : rule(four[i]));
        }
    }
}

// Floors and fractions the server sends at the ends of the range: a bar whose percent falls out
// of 0 to 100 stays as laid out (half), a fraction that is not a number shows empty, and a floor
// below 1 is floor 1.
TEST_F(TowerFloorTest, FiguresAtTheEndsOfTheRangeShowAsTheirEnds)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float largest = std::numeric_limits<float>::max();
    // 50 is the percent the layout's bar starts at. A computed percent outside 0 to 100 leaves it
    // there: 1e30 and -1e30 on a hero, or 1e30 on an enemy, all read 50.
    const int laidOut = 50;
    struct Case {
        const char* name;
        int level;
        std::map<int, float> heroes;
        std::vector<float> enemies;
        int shownFloor;
        std::vector<int> heroBars;
        std::vector<int> enemyBars;
    };
    const Case cases[] = {
        {"fractions past either end",
         2,
         {{1, 1e30f}, {2, -1e30f}, {3, nan}, {4, 1.0f}},
         {1e30f, -std::numeric_limits<float>::infinity(), nan, 0.5f},
         2,
         {laidOut, laidOut, 0, 100},
         {laidOut, 10, 0, 50}},
        {"the float's own ends",
         2,
         {{1, inf}, {2, largest}, {3, -largest}, {4, -3e7f}},
         {inf, largest, -largest, -3e7f},
         2,
         std::vector<int>(4, laidOut),
         {laidOut, laidOut, 10, 10}},
        {"floor INT_MIN", INT_MIN, {}, {}, 1, {100, 100, 100, 100}, std::vector<int>(4, laidOut)},
        {"floor INT_MAX", INT_MAX, {}, {}, INT_MAX, {100, 100, 100, 100}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        towerState(c.level, {1, 2, 3, 4}, c.heroes);
        base()->SetBabelTargetHpPercent(c.enemies);
        UI_BabelBattle* screen = shown();
        ASSERT_NE(screen, nullptr);
        std::vector<int> heroBars;
        for (Widget* slot : slotsOf(screen->getHeroLayer())) {
            heroBars.push_back(barOf(slot));
        }
        EXPECT_EQ(heroBars, c.heroBars);
        std::vector<int> enemyBars;
        for (Widget* slot : slotsOf(screen->getEnemyLayer())) {
            enemyBars.push_back(barOf(slot));
        }
        EXPECT_EQ(enemyBars, c.enemyBars);
        // The shown floor is the clamped one, and the rewards title below must use that same
        // number.
        EXPECT_EQ(screen->getFloor().m_nFloor, c.shownFloor);
        screen->showReward();
        Widget* popup = rewards(screen);
        ASSERT_NE(popup, nullptr);
        // The reward popup's title follows the clamped floor, so INT_MIN reads "Floor 1".
        EXPECT_EQ(text(popup, "Label_title"), "Floor " + std::to_string(c.shownFloor));
        screen->removeFromParent();
        // Advances time after each removal, before the next case builds its own screen.
        step(0.05);
    }
}

TEST_F(TowerFloorTest, AResetIsOfferedByTheDaysLimitAndTheVipLevel)
{
    struct Case {
        const char* name;
        int vip;
        int used;
        const char* prompt;
        std::vector<ByteVector> sentOnYes;
    };
    // VIP 0 has no row of resets, so one used already exhausts it and Yes sends nothing. At VIP 2,
    // one reset left asks to reset and three used asks to buy one, and the two Yes answers send
    // different 32-bit payloads.
    const Case cases[] = {
        {"VIP 0 without a row, one used", 0, 1, "No resets left", {}},
        {"VIP 2, two of three used", kVipWithResets, 2, "Reset?", {Bytes().i32(0).data}},
        {"VIP 2, all three used", kVipWithResets, 3, "Buy a reset?", {Bytes().i32(10).data}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        towerState(2, {1, 2, 3, 4});
        // setResets dates the count today, so the screen counts it against today's limit.
        setResets(c.used);
        playerRecord().m_nVipLevel = c.vip;
        UI_BabelBattle* screen = shown();
        ASSERT_NE(screen, nullptr);
        screen->buttonResetBattle(screen->getWidgetByName("Button_cz"),
                                  engine::ui::TOUCH_EVENT_ENDED);
        UIMsgBox* box = boxOn(screen);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(text(box->getRootWidget(), "Label_prompt"), c.prompt);
        // The packet is recorded only once Yes is pressed; the prompt alone sends nothing.
        box->buttonTouched(box->getWidgetByName("Button_yes"), engine::ui::TOUCH_EVENT_ENDED);
        EXPECT_EQ(sent(CSResetBabel::PACKET_ID), c.sentOnYes);
        screen->removeFromParent();
        step(0.05);
    }
}

TEST_F(TowerFloorTest, TheRewardsListOffersTheFloorsBelowAndRemovesTheRowsTaken)
{
    towerState(6, {1, 2, 3, 4});
    BabelBattleData data = base()->GetBabelData();
    // Floor 2's reward is marked taken, so its row must not appear.
    data.m_vecTakenRewards = {2};
    base()->SetBabelData(data);
    UI_BabelBattle* screen = shown();
    ASSERT_NE(screen, nullptr);
    screen->showReward();
    Widget* popup = rewards(screen);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(text(popup, "Label_title"), "Floor 6");
    const std::vector<std::pair<std::string, bool>> expected = {
        {"1", true}, {"3", true}, {"5", true}, {"6", false}, {"7", false}, {"8", false}};
    EXPECT_EQ(rows(screen), expected);
    BabelItem* daily = itemIn(popup, "layer_i_1");
    ASSERT_NE(daily, nullptr);
    // Level 6 takes floor 5's daily reward, one below the current floor; the daily test shows
    // level 1 taking floor 1's.
    EXPECT_EQ(daily->getCount(), 500) << "the daily reward of floor 5";

    for (const char* floor : {"3", "5"}) {
        Button* take = takeButtonOf(screen, floor);
        ASSERT_NE(take, nullptr);
        // Each take sends the floor number and drops its row at once, without waiting for a reply.
        screen->buttonReciveReward(take, engine::ui::TOUCH_EVENT_ENDED);
    }
    EXPECT_EQ(sent(CSBabelGetReward::PACKET_ID),
              (std::vector<ByteVector>{Bytes().i32(3).data, Bytes().i32(5).data}));
    const std::vector<std::pair<std::string, bool>> left = {
        {"1", true}, {"6", false}, {"7", false}, {"8", false}};
    EXPECT_EQ(rows(screen), left);

    // A second showing while the popup stands does nothing.
    screen->showReward();
    // A second showReward while the popup is up keeps the same popup and rows rather than stacking
    // another.
    EXPECT_EQ(rewards(screen), popup);
    EXPECT_EQ(rows(screen), left);
}

TEST_F(TowerFloorTest, TheDailyRewardIsTakenOnceAndItsButtonWaitsForTheReply)
{
    towerState(1, {1, 2, 3, 4});
    UI_BabelBattle* screen = shown();
    ASSERT_NE(screen, nullptr);
    screen->showReward();
    Widget* popup = rewards(screen);
    ASSERT_NE(popup, nullptr);
    BabelItem* daily = itemIn(popup, "layer_i_1");
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->getCount(), 100) << "level 1 takes floor 1's";
    auto* take = FindWidget<Button>(popup, "Button_lq");
    ASSERT_NE(take, nullptr);
    // The daily button is marked by its tag, and the take handler sends -1 as the floor for it.
    EXPECT_EQ(take->getTag(), UI_BabelBattle::kDailyRewardTag);
    // Cleared so that at(0) below is the event this tap delivered.
    events.events.clear();
    screen->buttonReciveReward(take, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(sent(CSBabelGetReward::PACKET_ID), std::vector<ByteVector>{Bytes().i32(-1).data});
    // The button is disabled as soon as it is tapped, before any reply, so a second tap cannot
    // send again.
    EXPECT_FALSE(take->isTouchEnabled());
    EXPECT_EQ(delivered(EVENT_WAITING).at(0).nParam1, 1) << "the waiting indicator shows";

    // The reply stores today's date: the button stays dimmed.
    SCAskBabelInfoRet reply;
    reply.m_nLevel = 1;
    reply.m_nDailyRewardDate = today();
    reply.m_ucReplyKind = SCAskBabelInfoRet::REPLY_REWARD_TAKEN;
    // The reply carries today's daily date, so once it is handled the button stays both
    // untouchable and dimmed.
    receive(reply);
    step(0.05);
    EXPECT_FALSE(take->isTouchEnabled());
    EXPECT_FALSE(take->isBright());
}

TEST_F(TowerFloorTest, TheRewardsPopupClosesFromTheTouchDown)
{
    towerState(2, {1, 2, 3, 4});
    UI_BabelBattle* screen = shown();
    ASSERT_NE(screen, nullptr);
    screen->showReward();
    ASSERT_NE(rewards(screen), nullptr);
    screen->buttonQuitReward(FindWidget<Button>(rewards(screen), "Button_fh"),
                             engine::ui::TOUCH_EVENT_BEGAN);
    step(0.4);
    EXPECT_EQ(rewards(screen), nullptr);
}

TEST_F(TowerFloorTest, ASmallRestraintTableShowsEachOfItsRowsOnce)
{
    towerState(2, {1, 2, 3, 4});
    UI_BabelBattle* screen = shown();
    ASSERT_NE(screen, nullptr);
    screen->showRestrict();
    auto* popup = dynamic_cast<Widget*>(screen->getChildByTag(UI_BabelBattle::kTagRestrict));
    ASSERT_NE(popup, nullptr);
    std::set<int> heroes;
    // Holders 1 to 5 are scanned and empty ones are skipped. Every filled one must be a hero, and
    // the ids gathered must be exactly 521, 522 and 523.
    for (int i = 1; i <= 5; ++i) {
        if (BabelItem* item = itemIn(popup, ("layer_i_" + std::to_string(i)).c_str())) {
            EXPECT_EQ(item->getKind(), BabelItem::kHero);
            heroes.insert(item->getId());
        }
    }
    EXPECT_EQ(heroes, (std::set<int>{521, 522, 523}));
}

// The restraint hints are a page of their own: it hides the floor (no hero of it over the drop
// row, no second back), lays out its words, heroes and back apart on the screen, and takes the
// touches meant for the floor under it until its back closes it.
TEST_F(TowerFloorTest, TheHintsPageHidesTheFloorAndTakesItsTouches)
{
    using testing_support::DrawnTreeBoxOnScreen;
    using testing_support::Overlap;
    using testing_support::Within;
    // The design screen, 640 by 960, that every box below must fit within.
    const engine::CCRect screenBox(0, 0, 640, 960);
    towerState(2, {1, 2, 3, 4});
    // shownUnderFinger lets tapOn deliver real touches, so the hit testing between the popup and
    // the floor is exercised.
    UI_BabelBattle* screen = shownUnderFinger();
    ASSERT_NE(screen, nullptr);
    tapOn(screen->getWidgetByName("Button_sx"));
    auto* popup = dynamic_cast<Widget*>(screen->getChildByTag(UI_BabelBattle::kTagRestrict));
    ASSERT_NE(popup, nullptr);
    step(0.5);
    testing_support::OffscreenGL::shared()->saveFrame("babel_hints");
    EXPECT_TRUE(testing_support::Paints(popup)) << "the floor shows through the hints";
    EXPECT_TRUE(Within(screenBox, DrawnTreeBoxOnScreen(popup)));
    std::vector<std::pair<std::string, engine::CCRect>> parts;
    for (const char* name :
         {"caption_hint", "layer_i_1", "layer_i_2", "layer_i_3", "button_back"}) {
        Widget* part = FindWidget<Widget>(popup, name);
        ASSERT_NE(part, nullptr) << name;
        engine::CCRect box = DrawnTreeBoxOnScreen(part);
        // When a node is hung on the part, the box of that first node replaces the widget tree's
        // box, since the node is what is drawn.
        if (engine::CCArray* nodes = part->getNodes(); nodes != nullptr && nodes->count() > 0) {
            box = testing_support::NodeBoxOnScreen(
                static_cast<engine::CCNode*>(nodes->objectAtIndex(0)));
        }
        EXPECT_TRUE(Within(box, screenBox)) << name << " at " << testing_support::BoxText(box);
        // Each part is compared only with the parts placed before it, so every pair is checked
        // once.
        for (const auto& [other, otherBox] : parts) {
            EXPECT_FALSE(Overlap(box, otherBox)) << name << " over " << other;
        }
        parts.emplace_back(name, box);
    }

    // Cleared so that only events from the taps below are counted.
    events.events.clear();
    tapOn(screen->getWidgetByName("button_back"));
    // These taps land on the floor's back and fight under the hints: neither may pop the panel or
    // start a show.
    tapOn(screen->getWidgetByName("Button_fight"));
    EXPECT_TRUE(delivered(EVENT_POP_PANEL).empty()) << "the floor's back, under the hints";
    EXPECT_EQ(screen->getShow(), nullptr) << "the floor's fight, under the hints";
    // Only the popup's own back removes it from the screen.
    tapOn(FindWidget<Widget>(popup, "button_back"));
    EXPECT_EQ(screen->getChildByTag(UI_BabelBattle::kTagRestrict), nullptr);
}

// The rewards page answers a finger as its buttons say: a floor below takes its reward and leaves
// the list, a floor not reached yet and the page's ground do nothing (the floor's back under it
// least of all), and each row's button says in words what it is.
TEST_F(TowerFloorTest, TheRewardsRowsAnswerAFingerAsTheyShow)
{
    // On floor 3, floors 1 and 2 are takeable and floor 3 onward are not, so the list checks both
    // kinds of row.
    towerState(3, {1, 2, 3, 4});
    UI_BabelBattle* screen = shownUnderFinger();
    ASSERT_NE(screen, nullptr);
    tapOn(screen->getWidgetByName("Button_f"));
    Widget* popup = rewards(screen);
    ASSERT_NE(popup, nullptr);
    step(0.5);
    testing_support::OffscreenGL::shared()->saveFrame("babel_reward_rows");
    EXPECT_TRUE(testing_support::Paints(popup));
    const std::vector<std::pair<std::string, bool>> offered = {
        {"1", true},  {"2", true},  {"3", false}, {"5", false},
        {"6", false}, {"7", false}, {"8", false}};
    ASSERT_EQ(rows(screen), offered);
    // Floor 3's button stays visible with its "lq" caption shown, even though it cannot be taken.
    Button* unreached = takeButtonOf(screen, "3");
    ASSERT_NE(unreached, nullptr);
    auto* caption = FindWidget<engine::ui::ImageView>(unreached, "lq");
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->isVisible()) << "the floor not reached says so on its button";

    events.events.clear();
    // Tapping the unreached row and then the floor's back under the page sends no packet, pops no
    // panel and leaves the rows as they were.
    tapOn(unreached);
    tapOn(screen->getWidgetByName("button_back"));
    EXPECT_TRUE(sent(CSBabelGetReward::PACKET_ID).empty());
    EXPECT_TRUE(delivered(EVENT_POP_PANEL).empty()) << "the floor's back, under the page";
    EXPECT_EQ(rows(screen), offered);

    // Taking floor 1 sends 1 and removes only that first row.
    tapOn(takeButtonOf(screen, "1"));
    EXPECT_EQ(sent(CSBabelGetReward::PACKET_ID), std::vector<ByteVector>{Bytes().i32(1).data});
    const std::vector<std::pair<std::string, bool>> left(offered.begin() + 1, offered.end());
    EXPECT_EQ(rows(screen), left);
    tapOn(FindWidget<Widget>(popup, "Button_fh"));
    step(0.4);
    EXPECT_EQ(rewards(screen), nullptr);
}

TEST_F(TowerFloorTest, AnEmptySlotOpensTheTowerPickerForThatSlot)
{
    // Slot index 2, the third slot, is empty, and its hero_add button carries that index as its
    // tag.
    towerState(2, {1, 2, 0, 4});
    UI_BabelBattle* screen = shown();
    ASSERT_NE(screen, nullptr);
    const std::vector<Widget*> heroes = slotsOf(screen->getHeroLayer());
    ASSERT_EQ(heroes.size(), 4u);
    Widget* add = FindWidget<Widget>(heroes[2], "hero_add");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->getTag(), 2);
    events.events.clear();
    // The touch records the slot to fill through SetBabelSlotToSet and pushes exactly one panel,
    // the tower's hero picker.
    screen->onHeroHeadTouched(add, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(base()->GetBabelSlotToSet(), 2);
    const std::vector<EventDefine> pushes = delivered(EVENT_PUSH_PANEL);
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].nParam1, PANEL_INVITE_FRIENDS_FOR_BABEL);
}

TEST_F(TowerFloorTest, TheRewardsButtonsRedPointFollowsWhatCanBeTaken)
{
    towerState(1, {1, 2, 3, 4});
    UI_BabelBattle* screen = shown();
    ASSERT_NE(screen, nullptr);
    auto* button = FindWidget<Button>(screen->getRootWidget(), "Button_f");
    // Time is stepped rather than updateUI called, so the red point is refreshed by the screen
    // over time.
    step(1.1);
    Widget* dot = FindWidget<Widget>(button, kRedPointName);
    ASSERT_NE(dot, nullptr) << "today's reward is open";
    EXPECT_TRUE(dot->isVisible());
    BabelBattleData data = base()->GetBabelData();
    // Once today's daily reward is marked taken, nothing is left to take, and the dot hides on the
    // next refresh.
    data.m_nDailyRewardDate = today();
    base()->SetBabelData(data);
    step(1.1);
    EXPECT_FALSE(dot->isVisible());
}

TEST_F(TowerFloorTest, AWonFloorsGiftLeadsTheWalkToTheFloorTheReplyStored)
{
    towerState(2, {1, 2, 3, 4});
    UI_BabelBattle* screen = shown();
    ASSERT_NE(screen, nullptr);
    // The settlement puts up the gift on the show layer; the second item holder is filled and the
    // third is left empty.
    settleWonFloor(3);
    step(0.05);
    auto* gift =
        dynamic_cast<Widget*>(screen->getShowLayer()->getChildByTag(UI_BabelBattle::kTagGift));
    ASSERT_NE(gift, nullptr);
    EXPECT_NE(itemIn(gift, "layer_item_2"), nullptr);
    EXPECT_EQ(itemIn(gift, "layer_item_3"), nullptr);
    testing_support::OffscreenGL::shared()->saveFrame("babel_gift");

    Widget* map = screen->getMapRoot();
    // Taking the gift removes it and starts the door timeline at once.
    screen->onGetGiftWhenWin(FindWidget<Button>(gift, "Button_cz"), engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(screen->getShowLayer()->getChildByTag(UI_BabelBattle::kTagGift), nullptr);
    EXPECT_TRUE(FindTimeline(map, "xingjin_men")->isPlaying());
    // The ground timeline has not started at 1.95 s but is playing by 2.05 s, and the floor stays
    // 2 through that part of the walk.
    step(1.95);
    EXPECT_FALSE(FindTimeline(map, "xingjin_dimian")->isPlaying());
    step(0.1);
    EXPECT_TRUE(FindTimeline(map, "xingjin_dimian")->isPlaying());
    EXPECT_EQ(screen->getFloor().m_nFloor, 2) << "the floor waits for the walk";
    // After the further 2.52 s the battle timeline plays, and only then does the floor, with its
    // number, become 3.
    step(2.52);
    EXPECT_TRUE(FindTimeline(map, "zhandou")->isPlaying());
    EXPECT_EQ(screen->getFloor().m_nFloor, 3);
    EXPECT_EQ(text(screen->getRootWidget(), "cengnum"), "3");
}

TEST_F(TowerFloorTest, AScreenLayoutWithoutAButtonGivesNoScreenAndNamesIt)
{
    towerState(2, {1, 2, 3, 4});
    contentkit::ContentFolder content(folder.Path());
    contentkit::LayoutFile layout("ui/ui_ttt_2.ExportJson");
    // The layout is rewritten with a root that holds only a back button, and no Button_fight.
    layout.Root().children.push_back(
        {contentkit::Kind::Button, "button_back", 0, 1, {20, 880, 120, 60}, "Back"});
    ASSERT_TRUE(layout.WriteTo(content));
    ::LogCapture capture;
    // Create fails and returns nullptr instead of a screen with a missing control, and the log
    // names both the file and the button it lacks.
    EXPECT_EQ(UI_BabelBattle::create(), nullptr);
    EXPECT_TRUE(capture.Contains("ui_ttt_2.ExportJson has no Button_fight"));
}

}  // namespace
