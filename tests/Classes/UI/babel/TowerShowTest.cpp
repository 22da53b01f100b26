#include <gtest/gtest.h>

#include "Classes/UI/Babel/BabelShowSim.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/engine_ex/CCQvValueBar.h"
#include "Classes/gamestate/StateMachine.h"
#include "Public/Packets/SessionPackets.h"
#include "Public/Packets/TownPackets.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "tests/Classes/UI/babel/BabelTestSupport.h"
#include "tests/support/ScreenBoxes.h"

namespace {

using namespace babeltest;

// The floor's show on stepped time, on floor 2 with the whole team standing.
class TowerShowTest : public TowerFixture {
protected:
    UI_BabelBattle* fight()
    {
        towerState(2, {1, 2, 3, 4});
        UI_BabelBattle* screen = shown();
        if (screen != nullptr) {
            screen->buttonStartBattle(screen->getWidgetByName("Button_fight"),
                                      engine::ui::TOUCH_EVENT_ENDED);
        }
        return screen;
    }

    // The report of floor 2 that the show played apart must end on: what each of the heroes 1 to
    // 4 keeps, the enemies' fractions, the floor and whether it was won.
    static ByteVector report(const BabelShowSim& show)
    {
        Bytes body;
        body.i32(4);
        const std::vector<float> kept = show.heroResultFractions();
        for (int serial = 1; serial <= 4; ++serial) {
            body.u8(1).zeros(3).i32(serial).f32(kept[serial - 1]);
        }
        body.i32(4);
        for (float fraction : show.enemyFractions()) {
            body.f32(fraction);
        }
        body.i32(2).i32(show.won() ? 1 : 0);
        return body.data;
    }

    static engine::CCNode* node(UI_BabelBattle* screen, int tag)
    {
        return screen->getShowLayer()->getNodeByTag(tag);
    }

    // The whole tower team comes in nearly spent against whole enemies: floor 2 is lost, and the
    // floor view comes back by itself after the result.
    static void spentTeamOnFloorTwo()
    {
        towerState(2, {1, 2, 3, 4}, {{1, 0.05f}, {2, 0.05f}, {3, 0.05f}, {4, 0.05f}});
        base()->SetBabelTargetHpPercent({});
    }

    static void tapFight(UI_BabelBattle* screen)
    {
        screen->buttonStartBattle(screen->getWidgetByName("Button_fight"),
                                  engine::ui::TOUCH_EVENT_ENDED);
    }

    // On until the show has reported its floor.
    void playToTheReport()
    {
        for (double waited = 0; sent(CSBabelCalc::PACKET_ID).empty() && waited < kLongestShow;
             waited += 0.1) {
            step(0.1);
        }
    }

    // On through the lost result to the floor view.
    void playToTheFloorView()
    {
        playToTheReport();
        step(kLossShown + 0.1);
    }

    std::vector<int> pushed()
    {
        std::vector<int> panels;
        for (const EventDefine& event : delivered(EVENT_PUSH_PANEL)) {
            panels.push_back(event.nParam1);
        }
        return panels;
    }

    // Each control of the floor tapped once; the names of those that did what they do.
    std::vector<std::string> controlsActing(UI_BabelBattle* screen)
    {
        using Tap = void (*)(UI_BabelBattle*);
        using Acted = bool (*)(UI_BabelBattle*, const std::vector<int>& pushed);
        struct Control {
            const char* name;
            Tap tap;
            Acted acted;
        };
        static const Control controls[] = {
            {"reset",
             [](UI_BabelBattle* screen) {
                 screen->buttonResetBattle(screen->getWidgetByName("Button_cz"),
                                           engine::ui::TOUCH_EVENT_ENDED);
             },
             [](UI_BabelBattle* screen, const std::vector<int>&) {
                 return boxOn(screen) != nullptr;
             }},
            {"rewards",
             [](UI_BabelBattle* screen) {
                 screen->buttonReward(screen->getWidgetByName("Button_f"),
                                      engine::ui::TOUCH_EVENT_ENDED);
             },
             [](UI_BabelBattle* screen, const std::vector<int>&) {
                 return screen->getChildByTag(UI_BabelBattle::kTagRewards) != nullptr;
             }},
            {"restraint",
             [](UI_BabelBattle* screen) {
                 screen->buttonRestrict(screen->getWidgetByName("Button_sx"),
                                        engine::ui::TOUCH_EVENT_ENDED);
             },
             [](UI_BabelBattle* screen, const std::vector<int>&) {
                 return screen->getChildByTag(UI_BabelBattle::kTagRestrict) != nullptr;
             }},
            {"a team slot",
             [](UI_BabelBattle* screen) {
                 auto* slot = dynamic_cast<engine::ui::Widget*>(
                     screen->getHeroLayer()->getChildren()->objectAtIndex(0));
                 screen->onHeroHeadTouched(FindWidget<engine::ui::Widget>(slot, "hero_add"),
                                           engine::ui::TOUCH_EVENT_ENDED);
             },
             [](UI_BabelBattle*, const std::vector<int>& pushed) {
                 return pushed == std::vector<int>{PANEL_INVITE_FRIENDS_FOR_BABEL};
             }},
        };
        std::vector<std::string> acting;
        for (const Control& control : controls) {
            events.events.clear();
            control.tap(screen);
            if (control.acted(screen, pushed())) {
                acting.push_back(control.name);
            }
        }
        return acting;
    }

    const std::vector<std::string> kFloorControls = {"reset", "rewards", "restraint",
                                                     "a team slot"};
    static constexpr double kLongestShow = 60;
    static constexpr double kLossShown = 5.0;
};

TEST_F(TowerShowTest, TheStepsComeAtTheirTimesAndMarkTheNaturesThatRestrain)
{
    UI_BabelBattle* screen = fight();
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(node(screen, 20 + i), nullptr) << "tower token " << i;
        EXPECT_NE(node(screen, 30 + i), nullptr) << "enemy token " << i;
    }
    step(0.45);
    EXPECT_EQ(node(screen, 65), nullptr);
    step(0.1);
    EXPECT_NE(node(screen, 65), nullptr) << "the opening at 0.5 s";
    step(1.0);
    EXPECT_EQ(node(screen, 65), nullptr);
    auto* restrains = dynamic_cast<engine::extension::CCArmature*>(node(screen, 40));
    auto* restrained = dynamic_cast<engine::extension::CCArmature*>(node(screen, 41));
    ASSERT_NE(restrains, nullptr) << "fire restrains earth";
    ASSERT_NE(restrained, nullptr) << "water is restrained by earth";
    EXPECT_EQ(restrains->getName(), "eff_vs_kz_b");
    EXPECT_EQ(restrained->getName(), "eff_vs_bkz_b");
    EXPECT_EQ(node(screen, 42), nullptr) << "light and water: no mark";
    EXPECT_EQ(node(screen, 43), nullptr);
    auto* firstToken = dynamic_cast<BabelHeroBall*>(node(screen, 20));
    ASSERT_NE(firstToken, nullptr);
    EXPECT_NE(firstToken->getChildByTag(BabelHeroBall::kTagGroup)
                  ->getChildByTag(BabelHeroBall::kTagRestrict),
              nullptr);
    // Each step starts on the first frame after its delay: a frame late at most.
    step(3.05);
    EXPECT_NE(node(screen, 66), nullptr) << "the first battle's title at 4.5 s";
    EXPECT_EQ(node(screen, 40), nullptr);
    step(0.8);
    EXPECT_EQ(node(screen, 66), nullptr);
    EXPECT_NE(node(screen, 45), nullptr) << "the duels from 5.3 s";
    testing_support::OffscreenGL::shared()->saveFrame("babel_show");
}

TEST_F(TowerShowTest, TheBarsFollowTheTicksAndTheWinIsReported)
{
    UI_BabelBattle* screen = fight();
    ASSERT_NE(screen, nullptr);
    // The same floor played apart, for what the show must end on.
    const BabelShowSim* show = screen->getShow();
    ASSERT_NE(show, nullptr);
    BabelShowSim expected = *show;
    expected.runToEnd();
    ASSERT_TRUE(expected.won());

    step(5.35);
    auto* enemy = dynamic_cast<BabelHeroBall*>(node(screen, 30));
    ASSERT_NE(enemy, nullptr);
    const float before = enemy->getHPPercent();
    step(0.3);
    EXPECT_LT(enemy->getHPPercent(), before) << "the ticks wear the enemy down";
    EXPECT_FLOAT_EQ(enemy->getBar()->getValue(),
                    enemy->getHPPercent() * static_cast<float>(enemy->getBattleScore()));
    step(10.0);
    const std::vector<testing_support::SentFrame> frames = requests().frames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(sent(CSBabelCalc::PACKET_ID), std::vector<ByteVector>{report(expected)});
    EXPECT_NE(screen->getShowLayer()->getChildByTag(UI_BabelBattle::kTagResult), nullptr)
        << "the victory picture";
    // The tower heroes stand with the result, waiting for the gift.
    auto* shown = dynamic_cast<engine::ui::Widget*>(
        screen->getShowLayer()->getChildByTag(UI_BabelBattle::kTagResultHeroes));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(FindWidget<engine::ui::Widget>(shown, "hp"), nullptr);
}

// The floor view but back leaves the screen for the show, so that the show's figures and then the
// result stand alone over the map; the floor's gift stands clear of the victory banner and of the
// heroes shown with the result; after the walk the floor view is back where it stood.
TEST_F(TowerShowTest, TheFloorViewMakesWayForTheShowAndTheResultAndComesBack)
{
    using testing_support::DrawnTreeBoxOnScreen;
    using testing_support::Overlap;
    using testing_support::Within;
    const engine::CCRect screenBox(0, 0, 640, 960);
    const char* const floorView[] = {"cengnum",     "fightpiont_num_e", "fightpiont_num_i",
                                     "layer_enemy", "layer_heros",      "Button_cz",
                                     "Button_fight"};
    towerState(2, {1, 2, 3, 4});
    UI_BabelBattle* screen = shown();
    ASSERT_NE(screen, nullptr);
    step(0.5);  // the floor view slides in as the screen opens
    const auto boxOf = [screen](const char* name) {
        return DrawnTreeBoxOnScreen(screen->getWidgetByName(name));
    };
    std::map<std::string, engine::CCRect> placed;
    for (const char* name : floorView) {
        placed[name] = boxOf(name);
        EXPECT_TRUE(Within(placed[name], screenBox)) << name;
    }
    placed["button_back"] = boxOf("button_back");
    tapFight(screen);
    step(1.0);
    for (const char* name : floorView) {
        EXPECT_FALSE(Overlap(boxOf(name), screenBox))
            << name << " at " << testing_support::BoxText(boxOf(name)) << " during the show";
    }
    EXPECT_TRUE(boxOf("button_back").equals(placed["button_back"]))
        << "back stays during the show, at " << testing_support::BoxText(boxOf("button_back"));

    playToTheReport();
    ASSERT_NE(screen->getShowLayer()->getChildByTag(UI_BabelBattle::kTagResult), nullptr);
    settleWonFloor(3);
    step(0.5);
    auto* gift = dynamic_cast<engine::ui::Widget*>(
        screen->getShowLayer()->getChildByTag(UI_BabelBattle::kTagGift));
    ASSERT_NE(gift, nullptr);
    auto* result = dynamic_cast<engine::ui::Widget*>(
        screen->getShowLayer()->getChildByTag(UI_BabelBattle::kTagResult));
    ASSERT_NE(result, nullptr);
    std::vector<std::pair<std::string, engine::CCRect>> standing = {
        {"the victory banner",
         DrawnTreeBoxOnScreen(FindWidget<engine::ui::Widget>(result, "pic_win"))}};
    for (int k = 0; k < 4; ++k) {
        auto* hero = dynamic_cast<engine::ui::Widget*>(
            screen->getShowLayer()->getChildByTag(UI_BabelBattle::kTagResultHeroes + k));
        ASSERT_NE(hero, nullptr);
        standing.push_back({"result hero " + std::to_string(k), DrawnTreeBoxOnScreen(hero)});
    }
    // Each result hero's score and caption stand apart from the next one's, not in one run, even
    // with scores of five figures.
    const auto scoreOf = [screen](int k) {
        auto* hero = dynamic_cast<engine::ui::Widget*>(
            screen->getShowLayer()->getChildByTag(UI_BabelBattle::kTagResultHeroes + k));
        FindWidget<engine::ui::LabelAtlas>(hero, "fightpiont_num")->setStringValue("99999");
        const engine::CCRect score = testing_support::DrawnBoxOnScreen(
            FindWidget<engine::ui::Widget>(hero, "fightpiont_num"));
        const engine::CCRect caption = testing_support::DrawnBoxOnScreen(
            FindWidget<engine::ui::Widget>(hero, "caption_score"));
        return std::make_pair(std::min(score.getMinX(), caption.getMinX()),
                              std::max(score.getMaxX(), caption.getMaxX()));
    };
    const float kReadableGap = 12;
    for (int k = 0; k + 1 < 4; ++k) {
        EXPECT_GE(scoreOf(k + 1).first - scoreOf(k).second, kReadableGap)
            << "result hero " << k << "'s score runs into the next one's";
    }
    for (const char* name : {"cengnum", "layer_item_1", "layer_item_2", "Button_cz"}) {
        const engine::CCRect part =
            DrawnTreeBoxOnScreen(FindWidget<engine::ui::Widget>(gift, name));
        EXPECT_TRUE(Within(part, screenBox)) << name;
        for (const auto& [what, box] : standing) {
            EXPECT_FALSE(Overlap(part, box)) << "the gift's " << name << " over " << what;
        }
    }

    screen->onGetGiftWhenWin(FindWidget<engine::ui::Button>(gift, "Button_cz"),
                             engine::ui::TOUCH_EVENT_ENDED);
    step(5.0);
    ASSERT_EQ(screen->getFloor().m_nFloor, 3);
    for (const char* name : {"button_back", "fightpiont_num_e", "Button_cz", "Button_fight"}) {
        const engine::CCRect box = boxOf(name);
        EXPECT_TRUE(box.equals(placed[name]))
            << name << " stands at " << testing_support::BoxText(box) << ", not "
            << testing_support::BoxText(placed[name]);
    }
}

// Heroes 3 and 4 come in nearly spent and fall in their duels while 1 and 2 win theirs: two
// against two meet again in a second battle, whose figures stand for the survivors of each side
// and whose end decides the report.
TEST_F(TowerShowTest, SurvivorsOfBothSidesMeetInASecondBattle)
{
    towerState(2, {1, 2, 3, 4}, {{3, 0.05f}, {4, 0.05f}});
    UI_BabelBattle* screen = shown();
    ASSERT_NE(screen, nullptr);
    screen->buttonStartBattle(screen->getWidgetByName("Button_fight"),
                              engine::ui::TOUCH_EVENT_ENDED);
    ASSERT_NE(screen->getShow(), nullptr);
    BabelShowSim expected = *screen->getShow();
    expected.runToEnd();
    ASSERT_EQ(expected.heroSurvivors().size(), 2u);
    ASSERT_EQ(expected.enemySurvivors().size(), 2u);

    double waited = 0;
    while (node(screen, 50) == nullptr && waited < 20) {
        step(0.05);
        waited += 0.05;
    }
    ASSERT_NE(node(screen, 50), nullptr) << "the second battle's first tower figure";
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(node(screen, 50 + k) != nullptr, k < 2) << "tower figure " << k;
        EXPECT_EQ(node(screen, 55 + k) != nullptr, k < 2) << "enemy figure " << k;
        EXPECT_EQ(node(screen, 20 + k), nullptr) << "the first battle's tokens are gone";
    }
    // The figures stand in their places before they charge.
    step(0.05);
    testing_support::OffscreenGL::shared()->saveFrame("babel_second_battle");

    step(15.0);
    EXPECT_EQ(sent(CSBabelCalc::PACKET_ID), std::vector<ByteVector>{report(expected)});
}

TEST_F(TowerShowTest, LeavingTheScreenStopsTheShowAndSendsNothing)
{
    UI_BabelBattle* screen = fight();
    ASSERT_NE(screen, nullptr);
    step(6.0);
    screen->removeFromParent();
    step(15.0);
    EXPECT_TRUE(sent(CSBabelCalc::PACKET_ID).empty());
}

// Fight tapped again while the show plays starts no second show: the one report is the shown
// show's, and the floor view comes back with no figure of any show left over it, its fight button
// answering again.
TEST_F(TowerShowTest, FightTappedDuringTheShowStartsNoSecondShow)
{
    writeLayouts({"ui_tishijm_5.ExportJson"});
    struct Case {
        const char* name;
        double tappedAt;
        int showing;  // a node of the show at that moment
    };
    const Case cases[] = {
        {"during the opening", 1.0, 65},
        {"during the first battle", 5.6, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spentTeamOnFloorTwo();
        UI_BabelBattle* screen = shown();
        ASSERT_NE(screen, nullptr);
        tapFight(screen);
        ASSERT_NE(screen->getShow(), nullptr);
        BabelShowSim expected = *screen->getShow();
        expected.runToEnd();
        ASSERT_FALSE(expected.won());
        step(c.tappedAt);
        ASSERT_NE(node(screen, c.showing), nullptr);
        tapFight(screen);
        playToTheFloorView();
        EXPECT_EQ(sent(CSBabelCalc::PACKET_ID), std::vector<ByteVector>{report(expected)});
        EXPECT_EQ(screen->getShowLayer()->getNodes()->count(), 0u);
        EXPECT_EQ(screen->getShowLayer()->getChildrenCount(), 0u);
        EXPECT_EQ(boxOn(screen), nullptr);
        tapFight(screen);
        EXPECT_NE(boxOn(screen), nullptr) << "the fallen team is refused on the floor view";
        screen->removeFromParent();
    }
}

// The other controls of the floor take no touch while the show plays either, so that nothing
// (a reset least of all) changes the tower under it; they act again once the floor view is back.
TEST_F(TowerShowTest, TheFloorsControlsTakeNoTouchUntilTheFloorViewIsBack)
{
    writeLayouts({"ui_tishijm_4.ExportJson", "ui_tishijm_5.ExportJson"});
    spentTeamOnFloorTwo();
    UI_BabelBattle* screen = shown();
    ASSERT_NE(screen, nullptr);
    tapFight(screen);
    step(1.0);
    EXPECT_EQ(controlsActing(screen), std::vector<std::string>{}) << "in the opening";
    playToTheReport();
    step(1.0);
    EXPECT_EQ(controlsActing(screen), std::vector<std::string>{}) << "on the result";
    step(kLossShown);
    EXPECT_EQ(controlsActing(screen), kFloorControls) << "on the floor view";
}

// A won floor whose report the server refuses, or never answers, ends its show all the same: the
// floor comes back as the server last stated it (the floor fought, the team whole, the enemies
// unhurt), its controls act again, and a refusal's tip is shown.
TEST_F(TowerShowTest, AReportRefusedOrUnansweredGivesTheFloorBack)
{
    writeLayouts({"ui_tishijm_4.ExportJson", "ui_tishijm_5.ExportJson"});
    struct Case {
        const char* name;
        int refusal;  // the error code the server answers with; 0: no answer
        double waited;
        const char* tip;
    };
    const Case cases[] = {
        {"refused", 49, 0.1, "Level is low"},
        {"unanswered", 0, BaseState::kWaitLimit + 0.2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_BabelBattle* screen = fight();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->getShow() != nullptr);
        playToTheReport();
        ASSERT_FALSE(sent(CSBabelCalc::PACKET_ID).empty());
        step(1.0);
        ASSERT_NE(screen->getShowLayer()->getChildByTag(UI_BabelBattle::kTagResult), nullptr)
            << "the victory";
        events.events.clear();
        if (c.refusal != 0) {
            SCErrorCode refusal;
            refusal.m_nErrorCode = c.refusal;
            receive(refusal);
        }
        step(c.waited);
        std::vector<std::string> tips;
        for (const EventDefine& event : delivered(EVENT_SYSTEM_TIP)) {
            tips.push_back(event.strParam);
        }
        EXPECT_EQ(tips,
                  c.tip != nullptr ? std::vector<std::string>{c.tip} : std::vector<std::string>{});
        EXPECT_EQ(screen->getShowLayer()->getChildByTag(UI_BabelBattle::kTagResult), nullptr);
        EXPECT_EQ(screen->getShowLayer()->getChildrenCount(), 0u) << "the result's heroes gone";
        EXPECT_EQ(screen->getFloor().m_nFloor, 2);
        EXPECT_EQ(base()->GetBabelData().m_nLevel, 2);
        for (int serial = 1; serial <= 4; ++serial) {
            EXPECT_FLOAT_EQ(base()->GetBabelHeroHpPercent(HeroGuid(1, serial)), 1.0f)
                << "hero " << serial;
        }
        std::vector<float> enemies;
        base()->GetBabelTargetHpPercent(enemies);
        EXPECT_TRUE(enemies.empty());
        step(1.0);
        EXPECT_EQ(controlsActing(screen), kFloorControls);
        screen->removeFromParent();
    }
}

// Every reply ends the waiting indicator, the server's own pushes too: one that comes between the
// report and its settlement leaves the won floor waiting, and the settlement then plays once, its
// gift and walk to the next floor, with no floor given back before or after it.
TEST_F(TowerShowTest, AnUnrelatedPushLeavesTheReportWaitingForItsSettlement)
{
    SCQuestDataChanged quest;
    quest.m_sQuestId = 3;
    quest.m_sValue = 1;
    SCDailyQuestDataChanged dailyQuest;
    dailyQuest.m_cQuestId = 2;
    struct Case {
        const char* name;
        Packet* push;
    };
    const Case cases[] = {
        {"a quest's progress", &quest},
        {"a daily quest's progress", &dailyQuest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_BabelBattle* screen = fight();
        ASSERT_NE(screen, nullptr);
        playToTheReport();
        ASSERT_EQ(sent(CSBabelCalc::PACKET_ID).size(), 1u);
        step(1.0);
        receive(*c.push);
        step(1.0);
        EXPECT_NE(screen->getShowLayer()->getChildByTag(UI_BabelBattle::kTagResult), nullptr)
            << "the victory still waits for its settlement";
        EXPECT_EQ(controlsActing(screen), std::vector<std::string>{});

        settleWonFloor(3);
        step(BaseState::kWaitLimit);
        EXPECT_NE(screen->getShowLayer()->getChildByTag(UI_BabelBattle::kTagResult), nullptr)
            << "no floor given back past the screen's deadline";
        auto* gift = dynamic_cast<engine::ui::Widget*>(
            screen->getShowLayer()->getChildByTag(UI_BabelBattle::kTagGift));
        ASSERT_NE(gift, nullptr);
        EXPECT_EQ(screen->getFloor().m_nFloor, 2);
        screen->onGetGiftWhenWin(FindWidget<engine::ui::Button>(gift, "Button_cz"),
                                 engine::ui::TOUCH_EVENT_ENDED);
        step(5.0);
        EXPECT_EQ(screen->getFloor().m_nFloor, 3);
        EXPECT_EQ(base()->GetBabelData().m_nLevel, 3);
        EXPECT_EQ(screen->getShowLayer()->getChildrenCount(), 0u);
        EXPECT_EQ(sent(CSBabelCalc::PACKET_ID).size(), 1u);
        EXPECT_EQ(controlsActing(screen), kFloorControls);
        screen->removeFromParent();
    }
}

// The server may answer the report with the tower's plain state rather than a settlement: that
// state is the floor given back, and the screen's deadline later changes nothing of it.
TEST_F(TowerShowTest, APlainStateAnsweringTheReportIsTheFloorKept)
{
    writeLayouts({"ui_tishijm_4.ExportJson", "ui_tishijm_5.ExportJson"});
    UI_BabelBattle* screen = fight();
    ASSERT_NE(screen, nullptr);
    playToTheReport();
    step(1.0);
    SCAskBabelInfoRet stated;
    stated.m_nLevel = 2;
    stated.m_ucReplyKind = SCAskBabelInfoRet::REPLY_STATE;
    stated.m_vecEnemyHp = {0.25f, 0.25f, 0.25f, 0.25f};
    for (int slot = 0; slot < 4; ++slot) {
        stated.m_aTeam[slot] = HeroGuid(1, slot + 1);
        stated.m_mapTeamHp[HeroGuid(1, slot + 1)] = 0.4f;
    }
    receive(stated);
    for (double waited : {0.1, BaseState::kWaitLimit + 0.2}) {
        SCOPED_TRACE(waited);
        step(waited);
        EXPECT_EQ(screen->getShowLayer()->getChildByTag(UI_BabelBattle::kTagResult), nullptr);
        EXPECT_EQ(screen->getFloor().m_nFloor, 2);
        for (int serial = 1; serial <= 4; ++serial) {
            EXPECT_FLOAT_EQ(base()->GetBabelHeroHpPercent(HeroGuid(1, serial)), 0.4f)
                << "hero " << serial;
        }
        std::vector<float> enemies;
        base()->GetBabelTargetHpPercent(enemies);
        EXPECT_EQ(enemies, stated.m_vecEnemyHp);
    }
    EXPECT_EQ(controlsActing(screen), kFloorControls);
}

// Back stays on the screen through the show and leaves at a touch, which ends the show.
TEST_F(TowerShowTest, BackLeavesInTheMiddleOfTheShow)
{
    towerState(2, {1, 2, 3, 4});
    UI_BabelBattle* screen = shownUnderFinger();
    ASSERT_NE(screen, nullptr);
    tapFight(screen);
    for (double at : {1.0, 8.0}) {
        SCOPED_TRACE(at);
        step(at == 1.0 ? 1.0 : 7.0);
        ASSERT_NE(screen->getShowLayer()->getNodes()->count(), 0u) << "the show plays";
        auto* back = dynamic_cast<engine::ui::Widget*>(screen->getWidgetByName("button_back"));
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(testing_support::Within(testing_support::DrawnTreeBoxOnScreen(back),
                                            engine::CCRect(0, 0, 640, 960)));
        events.events.clear();
        tapOn(back);
        std::vector<int> popped;
        for (const EventDefine& event : delivered(EVENT_POP_PANEL)) {
            popped.push_back(event.nParam1);
        }
        EXPECT_EQ(popped, std::vector<int>{0});
    }
}

}  // namespace
