// The demo's play-through against the stand-in, one saved frame per step.
#include "engine/support/CCMissingAssets.h"
#include "extensions/editor/GUI/Button.h"
#include "tests/Classes/gamestate/StandInRoad.h"

using namespace startup_road;

namespace {

// A player's road through the demo, one saved frame per step in "playthrough/", each checked
// for what the player must see there, and nothing asked for on the way that the demo lacks.
class PlayThroughTest : public StandInStageTest {
protected:
    using Pixel = testing_support::Pixel;

    // The login flow's screens, as the program registers them, so the road starts on what a
    // player sees.
    void SetUp() override
    {
        StandInStageTest::SetUp();
        UI_GameUpdate::registerScreen();
        UI_GameLogin::registerScreen();
        UI_GameServerList::registerScreen();
        engine::ccForgetReportedMissingAssets();
    }

    void TearDown() override
    {
        for (int screen : {SCREEN_GAME_UPDATE, SCREEN_GAME_LOGIN, SCREEN_GAME_SERVER_LIST}) {
            ScreenRegistry::Unregister(screen);
        }
        StandInStageTest::TearDown();
    }

    static bool Near(const Pixel& pixel, const contentkit::Colour& colour, int tolerance)
    {
        return std::abs(pixel.r - colour.r) <= tolerance &&
               std::abs(pixel.g - colour.g) <= tolerance &&
               std::abs(pixel.b - colour.b) <= tolerance;
    }

    // The frame's pixel at a point of the 640 x 960 design.
    static Pixel At(float x, float y)
    {
        const testing_support::OffscreenGL* gl = testing_support::OffscreenGL::shared();
        const float scale = gl->width() / 640.0f;
        return gl->readPixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
    }

    // Whether any pixel in the box of the given half size around the point is of the colour.
    static bool Shows(const engine::CCPoint& centre, float halfWidth, float halfHeight,
                      const contentkit::Colour& colour, int tolerance = 24)
    {
        for (float y = centre.y - halfHeight; y <= centre.y + halfHeight; y += 2) {
            for (float x = centre.x - halfWidth; x <= centre.x + halfWidth; x += 2) {
                if (Near(At(x, y), colour, tolerance)) {
                    return true;
                }
            }
        }
        return false;
    }

    static void Step(const std::string& name)
    {
        EXPECT_FALSE(
            testing_support::OffscreenGL::shared()->saveFrame("playthrough/" + name).empty());
    }

    // The world boxes of the labels a player can see under the node.
    static void VisibleLabels(engine::CCNode* node,
                              std::vector<std::pair<std::string, engine::CCRect>>& out)
    {
        if (node == nullptr || !node->isVisible()) {
            return;
        }
        auto* widget = dynamic_cast<engine::ui::Widget*>(node);
        const bool label = dynamic_cast<engine::ui::Label*>(node) != nullptr ||
                           dynamic_cast<engine::ui::LabelAtlas*>(node) != nullptr;
        if (label && widget != nullptr && widget->getContentSize().width > 0) {
            const engine::CCSize size = widget->getContentSize();
            const engine::CCPoint low = widget->convertToWorldSpace(engine::CCPoint(0, 0));
            const engine::CCPoint high =
                widget->convertToWorldSpace(engine::CCPoint(size.width, size.height));
            out.push_back(
                {widget->getName(), engine::CCRect(low.x, low.y, high.x - low.x, high.y - low.y)});
        }
        if (engine::CCArray* children = node->getChildren()) {
            for (unsigned int i = 0; i < children->count(); ++i) {
                VisibleLabels(static_cast<engine::CCNode*>(children->objectAtIndex(i)), out);
            }
        }
    }

    static void ExpectNoLabelOverAnother(engine::CCNode* screen)
    {
        std::vector<std::pair<std::string, engine::CCRect>> labels;
        VisibleLabels(screen, labels);
        EXPECT_FALSE(labels.empty());
        for (size_t i = 0; i < labels.size(); ++i) {
            for (size_t j = i + 1; j < labels.size(); ++j) {
                const engine::CCRect& a = labels[i].second;
                const engine::CCRect& b = labels[j].second;
                const bool apart = a.getMaxX() <= b.getMinX() || b.getMaxX() <= a.getMinX() ||
                                   a.getMaxY() <= b.getMinY() || b.getMaxY() <= a.getMinY();
                EXPECT_TRUE(apart) << labels[i].first << " lies over " << labels[j].first;
            }
        }
    }

    // A drag down from the hero and its release: the hero is launched up the field.
    void Launch(const engine::CCPoint& hero)
    {
        finger.down(hero);
        frame(1.0 / 60);
        finger.moveTo(engine::CCPoint(hero.x, hero.y - 120));
        frame(1.0 / 60);
        finger.up(engine::CCPoint(hero.x, hero.y - 120));
        frame(1.0 / 60);
    }

    // The turns the play-through gives the team before one hero's active skill is ready, and
    // then before the anger gauge is full.
    static constexpr int kTurnsForAnActiveSkill = 8;
    static constexpr int kTurnsForTheAngerGauge = 8;

    // The aim arrow's colours (a common hit, a hit that passes through) above the hero.
    static bool ArrowAbove(const engine::CCPoint& hero)
    {
        const contentkit::Colour red = {236, 64, 48, 255}, blue = {64, 140, 240, 255};
        const engine::CCPoint above(hero.x, hero.y + 95);
        return Shows(above, 6, 30, red, 12) || Shows(above, 6, 30, blue, 12);
    }
};

}  // namespace

TEST_F(PlayThroughTest, APlayerGoesFromLoginThroughAStageToItsResultAndBackToTheHub)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    LogCapture log;
    BattleScene::setNextBattleSeed(1);
    ReachLogin();
    ReceiveServerList();
    run(0.5, 1.0 / 60);
    Step("1_login");
    auto* loginScreen = FindInTree<UI_GameLogin>(current()->GetScene());
    ASSERT_NE(loginScreen, nullptr);
    ExpectNoLabelOverAnother(loginScreen);
    engine::ui::Widget* begin = loginScreen->getWidgetByName("Button_begin");
    ASSERT_NE(begin, nullptr);
    const engine::CCPoint beginAt = testing_support::Finger::centreOf(begin);
    EXPECT_FALSE(Near(At(beginAt.x, beginAt.y), {0, 0, 0, 255}, 8))
        << "the login screen is not drawn";
    Press(begin);
    ASSERT_TRUE(RunUntil([this] {
        return states()->IsInState(kGameStateHomestead) &&
               game->GetBuildingObjManager()->getAllBuildings().size() ==
                   std::size(demoworld::kBuildings);
    }));
    CloseTheLoginCalendar();
    run(1.0, 1.0 / 60);
    Step("2_hub");
    ExpectNoLabelOverAnother(hub());

    // The campaign from the home page's strip, by a tap on its cell.
    engine::ui::Widget* page = hub() != nullptr ? hub()->getCurrentPage() : nullptr;
    ASSERT_NE(page, nullptr);
    Press(engine::ui::UIHelper::seekWidgetByName(page, "Button_campaign"));
    ASSERT_TRUE(RunUntil([this] { return hubStack() == std::vector<int>{PANEL_COPY_SCENE_MAP}; }));
    run(1.0, 1.0 / 60);
    Step("3_campaign");
    OpenTheFirstStage();
    if (HasFatalFailure()) {
        return;
    }
    run(1.0, 1.0 / 60);
    Step("3b_team_choice");
    auto* choice = FindInTree<UI_HeroTeamChoice>(hub());
    ASSERT_NE(choice, nullptr);
    Press(engine::ui::UIHelper::seekWidgetByName(choice->getRootWidget(), "Button_fight"));
    ASSERT_TRUE(RunUntil([this] { return states()->IsInState(kGameStateBattle); }));
    BattleScene* battle = static_cast<GameStateBattle*>(current())->GetBattleScene();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->m_pAutoCheckBox, nullptr);
    battle->m_pAutoCheckBox->setSelectedState(false);
    ASSERT_TRUE(PlayUntil(
        [battle] { return battle->getNowBattleState() == BATTLE_STATE_CORPS_CAN_OPERATE; }, 1800));
    run(1.0, 1.0 / 60);

    // The field: its walls at the border, every enemy in its element's colour where it stands.
    Step("4_battle");
    for (float y : {400.0f, 600.0f, 800.0f}) {
        EXPECT_TRUE(Shows({16, y}, 4, 4, contentkit::kStageWallColour)) << "left wall at " << y;
        EXPECT_TRUE(Shows({624, y}, 4, 4, contentkit::kStageWallColour)) << "right wall at " << y;
    }
    int enemies = 0;
    for (int tag = BattleScene::kTagFirstEnemy; tag <= BattleScene::kTagLastEnemy; ++tag) {
        auto* enemy = dynamic_cast<EnemyBall*>(battle->getChildByTag(tag));
        if (enemy == nullptr) {
            continue;
        }
        ++enemies;
        const auto hero = std::find_if(
            std::begin(demoworld::kHeroes), std::end(demoworld::kHeroes),
            [enemy](const demoworld::Hero& h) { return h.id == enemy->getheroindex(); });
        ASSERT_NE(hero, std::end(demoworld::kHeroes));
        const contentkit::Colour colour =
            contentkit::Shade(contentkit::ElementColour(hero->nature), 0.8f);
        EXPECT_TRUE(Shows(battle->convertToWorldSpace(enemy->getPosition()), 30, 30, colour))
            << "enemy " << enemy->getheroindex() << " is not seen where it stands";
    }
    EXPECT_GT(enemies, 0);

    // Aiming: a drag from the current hero pulls the arrow out ahead of it.
    auto* hero = dynamic_cast<CorpsBall*>(battle->getChildByTag(battle->getNowOperateHeroTag()));
    ASSERT_NE(hero, nullptr);
    const engine::CCPoint at = battle->convertToWorldSpace(hero->getPosition());
    EXPECT_FALSE(ArrowAbove(at)) << "an arrow before any drag";
    finger.down(at);
    frame(1.0 / 60);
    finger.moveTo(engine::CCPoint(at.x, at.y - 60));
    frame(1.0 / 60);
    finger.moveTo(engine::CCPoint(at.x, at.y - 120));
    frame(1.0 / 60);
    Step("5_aim");
    EXPECT_TRUE(ArrowAbove(at)) << "no arrow while aiming";
    finger.up(engine::CCPoint(at.x, at.y - 120));
    frame(1.0 / 60);
    run(0.3, 1.0 / 60);
    Step("6_launch");
    EXPECT_NE(battle->getNowBattleState(), BATTLE_STATE_CORPS_CAN_OPERATE) << "not launched";

    // An active skill by hand: the team plays on until the current hero's head has counted
    // down, a tap on that head chooses the skill and the launch plays its close-up.
    CorpsBall* ready = nullptr;
    for (int turn = 0; turn < kTurnsForAnActiveSkill && ready == nullptr; ++turn) {
        ASSERT_TRUE(PlayUntil(
            [battle] { return battle->getNowBattleState() == BATTLE_STATE_CORPS_CAN_OPERATE; },
            kStageFrames));
        auto* current =
            dynamic_cast<CorpsBall*>(battle->getChildByTag(battle->getNowOperateHeroTag()));
        ASSERT_NE(current, nullptr);
        if (current->getActiveSkillCountDown() <= 0) {
            ready = current;
        } else {
            Launch(battle->convertToWorldSpace(current->getPosition()));
        }
    }
    ASSERT_NE(ready, nullptr) << "no hero's active skill came ready in the first stage";
    const int slot = battle->getNowOperateHeroTag() - BattleScene::kTagFirstHero;
    ASSERT_LT(static_cast<size_t>(slot), battle->getHeroHeads().size());
    auto* countdown = dynamic_cast<engine::ui::LabelAtlas*>(engine::ui::UIHelper::seekWidgetByName(
        battle->getHeroHeads()[slot], ("skill_num_" + std::to_string(slot)).c_str()));
    ASSERT_NE(countdown, nullptr);
    EXPECT_STREQ(countdown->getStringValue(), "0") << "the ready head does not say so";
    Press(engine::ui::UIHelper::seekWidgetByName(
        battle->getHeroHeads()[slot], ("button_head_" + std::to_string(slot + 1)).c_str()));
    EXPECT_TRUE(battle->m_bActiveSkillChosen) << "a tap on the ready head chose no skill";
    run(0.3, 1.0 / 60);
    Step("6b_active_skill_chosen");
    Launch(battle->convertToWorldSpace(ready->getPosition()));
    ASSERT_TRUE(PlayUntil(
        [battle] { return battle->getNowBattleState() == BATTLE_STATE_ACTIVE_SKILL_PLAYING; }, 60));
    run(0.6, 1.0 / 60);
    Step("6c_active_skill");

    // The super skill by hand: the enemies' strikes on the team and its launches fill the anger
    // gauge; a tap on its button opens the picker, and the skill chosen there plays at the next
    // launch, all heroes at once.
    bool full = false;
    for (int turn = 0; turn < kTurnsForTheAngerGauge && !full; ++turn) {
        ASSERT_TRUE(PlayUntil(
            [battle] { return battle->getNowBattleState() == BATTLE_STATE_CORPS_CAN_OPERATE; },
            kStageFrames));
        full = battle->m_nAnger >= BattleScene::kFullAnger;
        if (!full) {
            auto* current =
                dynamic_cast<CorpsBall*>(battle->getChildByTag(battle->getNowOperateHeroTag()));
            ASSERT_NE(current, nullptr);
            Launch(battle->convertToWorldSpace(current->getPosition()));
        }
    }
    ASSERT_TRUE(full) << "the anger gauge did not fill in the first stage: " << battle->m_nAnger;
    auto* hud = dynamic_cast<engine::ui::TouchGroup*>(battle->getChildByTag(BattleScene::kTagHud));
    ASSERT_NE(hud, nullptr);
    Press(hud->getWidgetByName("Button_anger"));
    ASSERT_TRUE(battle->m_bAngerSelectShown) << "the anger button opened no picker";
    run(0.5, 1.0 / 60);
    Step("6d_anger_picker");
    engine::ui::Widget* picker = hud->getWidgetByTag(BattleScene::kTagSuperSkillPicker);
    ASSERT_NE(picker, nullptr);
    const std::string owned = "Button_" + std::to_string(demoworld::kSuperSkill.id);
    engine::ui::Widget* skill = engine::ui::UIHelper::seekWidgetByName(picker, owned.c_str());
    ASSERT_NE(skill, nullptr);
    EXPECT_TRUE(skill->isVisible()) << "the picker hides the player's super skill";
    auto* skillButton = dynamic_cast<engine::ui::Button*>(skill);
    ASSERT_NE(skillButton, nullptr);
    EXPECT_STREQ(skillButton->getTitleText(), "") << "a title covers the skill's icon";
    Press(skill);
    EXPECT_TRUE(battle->m_bSuperAllLaunch) << "the picker started no super skill";
    auto* launcher =
        dynamic_cast<CorpsBall*>(battle->getChildByTag(battle->getNowOperateHeroTag()));
    ASSERT_NE(launcher, nullptr);
    Launch(battle->convertToWorldSpace(launcher->getPosition()));
    ASSERT_TRUE(PlayUntil(
        [battle] { return battle->getNowBattleState() == BATTLE_STATE_SUPER_SKILL_PLAYING; }, 60));
    run(0.6, 1.0 / 60);
    Step("6e_super_skill");
    ASSERT_TRUE(PlayUntil(
        [battle] { return battle->getNowBattleState() == BATTLE_STATE_CORPS_BATTLING; }, 300));
    run(0.3, 1.0 / 60);
    Step("6f_super_skill_launch");
    int moving = 0;
    for (int tag = BattleScene::kTagFirstHero; tag <= 24; ++tag) {
        auto* hero = dynamic_cast<CorpsBall*>(battle->getChildByTag(tag));
        if (hero != nullptr && hero->getBody() != nullptr && hero->getBody()->IsAwake() &&
            hero->getBody()->GetLinearVelocity().LengthSquared() > 0) {
            ++moving;
        }
    }
    EXPECT_EQ(moving, demoworld::kTeamSize) << "not every hero was launched at once";

    // The automatic fight plays the rest to the victory.
    battle->m_pAutoCheckBox->setSelectedState(true);
    ASSERT_TRUE(
        PlayUntil([battle] { return battle->getNowBattleState() == BATTLE_STATE_CALC_RESULE; },
                  kStageFrames));
    run(1.0, 1.0 / 60);
    Step("7_victory");
    ASSERT_TRUE(
        PlayUntil([this] { return states()->IsInState(kGameStateHomestead); }, kStageFrames));
    ASSERT_TRUE(RunUntil([this] { return hubStack() == std::vector<int>{PANEL_BATTLE_RESULT}; }));
    run(1.0, 1.0 / 60);
    Step("8_result");
    auto* result = FindInTree<UI_BattleResult>(hub());
    ASSERT_NE(result, nullptr);
    ReachTheGoPhase(result);
    ASSERT_TRUE(result->inGoPhase());
    run(0.5, 1.0 / 60);
    Step("8a_result_go");

    // A touch leaves for the chapter list; the level the win raised has its popup over it.
    Press(engine::ui::UIHelper::seekWidgetByName(result->getRootWidget(), "layer_go"));
    ASSERT_TRUE(RunUntil(
        [this] { return hubStack() == std::vector<int>{PANEL_COPY_SCENE_CATEGORY_LIST}; }));
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_LevelUpReward>(hub()) != nullptr; }));
    auto* levelUp = FindInTree<UI_LevelUpReward>(hub());
    // It takes a tap only once its last step has shown.
    run(4.0, 1.0 / 60);
    Step("8b_level_up");
    Press(levelUp->getRootWidget());
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_LevelUpReward>(hub()) == nullptr; }));

    // Home again through the bottom bar.
    Press(engine::ui::UIHelper::seekWidgetByName(hub()->getHubRoot(), "batton_main"));
    ASSERT_TRUE(RunUntil([this] { return hubStack().empty(); }));
    run(1.0, 1.0 / 60);
    Step("9_hub_again");
    ExpectNoLabelOverAnother(hub());
    EXPECT_EQ(MissingLines(log), std::vector<std::string>());
}
