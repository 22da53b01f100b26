/*
 * Tests how a hero is aimed and launched in a battle built by the RealBattleTest fixture: drags
 * through the touch helpers, the blue arrow that grows and hides, slowing zones, the lowest launch
 * speed, automatic aim, beginner-guide steps and a rendered picture. AimingTest adds a flat blue
 * arrow image and a physics-debug setting to the content. Its aiming() starts the battle and runs
 * it until the player may operate. Subclasses build on it: AutomaticAimTest turns automatic
 * fighting on in Prepare, GuidedLaunchTest puts the battle's scene under a guide host state,
 * GuideStepTest adds guide rows and LaunchPictureTest reads pixels with physics drawing on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/Battle/DecelerationBall.h"
#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/ScreenRegistry.h"
#include "Classes/gamestate/StateMachine.h"
#include "engine/sprite_nodes/CCSpriteBatchNode.h"
#include "tests/Classes/Battle/RealBattle.h"
#include "tests/support/OffscreenGL.h"
#include "tests/support/content/ContentKit.h"

using namespace battletest;

namespace {

// Hero 2001 at level 2: 40 + 1 x 2, enhanced by 10: 30 + (52 - 30) x 0.5 metres a second.
constexpr float kLaunchSpeed = 41;
// A touch reaches the layer through the director's projection, a few thousandths of a point
// from where it was given.
constexpr float kTouchError = 0.01f;

// Degrees apart, the short way round.
float turnBetween(float a, float b)
{
    // fmod of the absolute difference gives 0 to 360, and the min folds that into 0 to 180; for
    // example 350 and 10 give d = 340, so the result is 20.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360 - d);
}

}  // namespace

class AimingTest : public RealBattleTest {
protected:
    void CustomiseMore(tablefixture::TableTree& tree) override
    {
        // A flat blue 40 by 80 image, so that LaunchPictureTest can find blue pixels where the
        // arrow sits over the hero.
        tree.SetFile("ui/other/arrow.png",
                     contentkit::Canvas::Flat(40, 80, contentkit::Colour{0, 0, 255, 255}, 0).Png());
        // "0" by default; LaunchPictureTest sets "1" before calling the base SetUp, so the value
        // is in place when this runs.
        tree.Config().Set("debug", "showphysics", showPhysics);
    }

    // Returns the hero in slot 0 only if the battle reaches BATTLE_STATE_CORPS_CAN_OPERATE within
    // runUntil's frame limit, and null otherwise, so callers assert on the result before touching.
    CorpsBall* aiming()
    {
        if (startBattle() == nullptr) {
            return nullptr;
        }
        // Flat, so that a touch arrives at the layer exactly where it was given.
        director->setProjection(engine::kCCDirectorProjection2D);
        runUntil(BATTLE_STATE_CORPS_CAN_OPERATE);
        return battle->getNowBattleState() == BATTLE_STATE_CORPS_CAN_OPERATE ? hero(0) : nullptr;
    }

    engine::CCNode* arrow()
    {
        // The blue arrow is the child tagged kTagBlueArrow under the battle's operate arrow, not a
        // direct child of the hero.
        return battle->getOperateArrow()->getChildByTag(BattleScene::kTagBlueArrow);
    }

    std::string showPhysics = "0";
};

// Press and release are in scene points with y upwards; angle is the expected launch direction in
// radians, which points from the release back towards the press: (320, 600) to (320, 700) gives
// (0, -100), so -pi/2.
struct Drag {
    const char* name;
    engine::CCPoint press;
    engine::CCPoint release;
    bool launches;
    float angle;
};

class DragTest : public AimingTest, public ::testing::WithParamInterface<Drag> {};

TEST_P(DragTest, AReleaseFarEnoughFromThePressLaunchesTheHeroAwayFromIt)
{
    const Drag& drag = GetParam();
    CorpsBall* ball = aiming();
    ASSERT_NE(ball, nullptr);
    down(drag.press.x, drag.press.y);
    moveTo(drag.release.x, drag.release.y);
    up(drag.release.x, drag.release.y);
    // A drag that does not launch must leave the battle operable, with touch still on and the body
    // at rest.
    if (!drag.launches) {
        EXPECT_EQ(battle->getNowBattleState(), BATTLE_STATE_CORPS_CAN_OPERATE);
        EXPECT_TRUE(battle->isTouchEnabled());
        EXPECT_FLOAT_EQ(ball->getBody()->GetLinearVelocity().Length(), 0);
        return;
    }
    EXPECT_EQ(battle->getNowBattleState(), BATTLE_STATE_CORPS_BATTLING);
    EXPECT_FALSE(battle->isTouchEnabled());
    // Comparing cos and sin lets angles that differ by a full turn match, such as pi against -pi.
    EXPECT_NEAR(std::cos(battle->getLaunchAngle()), std::cos(drag.angle), 1e-3);
    EXPECT_NEAR(std::sin(battle->getLaunchAngle()), std::sin(drag.angle), 1e-3);
    const b2Vec2 v = ball->getBody()->GetLinearVelocity();
    // The velocity is kLaunchSpeed along the angle: straight down gives (0, -41).
    EXPECT_NEAR(v.x, kLaunchSpeed * std::cos(drag.angle), 0.05);
    EXPECT_NEAR(v.y, kLaunchSpeed * std::sin(drag.angle), 0.05);
    EXPECT_TRUE(ball->getBody()->IsBullet());
    EXPECT_FLOAT_EQ(ball->getBody()->GetLinearDamping(), 1.2f);
    EXPECT_FALSE(arrow()->isVisible());
}

// Sixty points is the threshold: 380 - 320 launches and 379.9 does not, while a press at y 150
// does not launch even after a 250-point drag. Case names become test names, so they keep to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Drags, DragTest,
    ::testing::Values(Drag{"straight_down", {320, 600}, {320, 700}, true, -b2_pi / 2},
                      Drag{"exactly_60_points", {320, 600}, {380, 600}, true, b2_pi},
                      Drag{"short_of_60_points", {320, 600}, {379.9f, 600}, false, 0},
                      Drag{"up_and_right", {300, 500}, {240, 420}, true, std::atan2(80.0f, 60.0f)},
                      Drag{"pressed_in_the_bottom_band", {320, 150}, {320, 400}, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AimingTest, TheArrowGrowsWithTheDragUpToFourAndHidesInsideSixtyPoints)
{
    CorpsBall* ball = aiming();
    ASSERT_NE(ball, nullptr);
    down(320, 600);
    EXPECT_TRUE(arrow()->isVisible());  // hero 2001's common skill is the cross: the blue arrow
    // On the press alone the arrow shows at a scale of 0.1.
    EXPECT_FLOAT_EQ(arrow()->getScaleY(), 0.1f);
    struct Step {
        const char* name;
        engine::CCPoint to;
        bool shown;
        float scale;
        float rotation;
    };
    // The expected scales follow the distance from the press divided by 80, with 4 as the cap:
    // (240, 540) is 100 points from (320, 600), so 1.25; (320, 630) is 30 points away, inside 60,
    // so the arrow hides.
    const std::vector<Step> steps = {
        {"160 points up", {320, 760}, true, 2, 180},
        {"320 points up: the cap", {320, 920}, true, 4, 180},
        {"down and left", {240, 540}, true, 1.25f, std::atan(60.0f / 80) * -57.29578f + 90},
        {"back inside 60 points", {320, 630}, false, 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        moveTo(step.to.x, step.to.y);
        EXPECT_EQ(arrow()->isVisible(), step.shown);
        // isAiming must agree with the arrow's visibility at every step.
        EXPECT_EQ(battle->isAiming(), step.shown);
        if (step.shown) {
            // kTouchError allows for the small shift a touch takes on its way to the layer.
            EXPECT_NEAR(arrow()->getScaleY(), step.scale, kTouchError);
            EXPECT_LT(turnBetween(arrow()->getRotation(), step.rotation), 0.1f);
            EXPECT_FLOAT_EQ(arrow()->getPositionX(), ball->getPositionX());
        }
    }
}

TEST_F(AimingTest, ALaunchInsideASlowingZoneIsSlowedUnlessTheHeroIsImmune)
{
    ASSERT_NE(aiming(), nullptr);
    // A second zone at the last zone tag acts like the first.
    DecelerationBall* last = DecelerationBall::create(battle, 100, engine::CCPoint(500, 400));
    ASSERT_NE(last, nullptr);
    // The zone goes in at tag 10025, which the comment above names as the last zone tag.
    battle->addChild(last, 4, 10025);
    struct Case {
        const char* name;
        int slot;
        engine::CCPoint at;
        float rate;
    };
    // Inside a zone the rate is 0.5 and outside 1.0; the hero in slot 1 keeps 1.0 even inside the
    // first zone.
    const std::vector<Case> cases = {
        {"inside the first zone", 0, {200, 600}, 0.5f},
        {"inside the last zone", 0, {450, 450}, 0.5f},
        {"outside both", 0, {320, 300}, 1.0f},
        {"immune, inside", 1, {200, 600}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero(c.slot)->setPosition(c.at);
        EXPECT_FLOAT_EQ(battle->GetInDecelerationBallSpeedRate(hero(c.slot)), c.rate);
    }
    // With hero 0 in the first zone, a 100-point drag launches it at half speed, 0.5 x 41 = 20.5.
    hero(0)->setPosition(engine::CCPoint(200, 600));
    down(320, 600);
    up(320, 700);
    EXPECT_NEAR(hero(0)->getBody()->GetLinearVelocity().Length(), 0.5f * kLaunchSpeed, 1e-3);
}

TEST_F(AimingTest, TheLaunchSpeedNeverFallsBelowThirty)
{
    CorpsBall* ball = aiming();
    ASSERT_NE(ball, nullptr);
    // An enhancement of -40 would take the speed below 30; expecting exactly 30 shows the floor.
    ball->setenhancedSpeed(-40);
    down(320, 600);
    up(320, 700);
    EXPECT_NEAR(ball->getBody()->GetLinearVelocity().Length(), 30, 1e-3);
}

class AutomaticAimTest : public AimingTest {
protected:
    void Prepare(TestBattle& battle) override
    {
        RealBattleTest::Prepare(battle);
        // Set in Prepare, before the battle's first frame, so that the first turn is already
        // automatic.
        battle.m_bAutoFight = true;
    }
};

TEST_F(AutomaticAimTest, TheAutomaticBattleAimsAtTheNearestEnemyAndLaunchesHalfASecondLater)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE);
    ASSERT_EQ(battle->getNowBattleState(), BATTLE_STATE_CORPS_CAN_OPERATE);
    const engine::CCPoint from = hero(0)->getPosition();
    const engine::CCPoint target = enemy(0)->getPosition();  // (200, 700) is nearer than (450, 700)
    const float angle = std::atan2(target.y - from.y, target.x - from.x);
    // The angle is taken at CAN_OPERATE, before any frame passes, and touch is already off.
    EXPECT_NEAR(battle->getLaunchAngle(), angle, 1e-5);
    EXPECT_FALSE(battle->isTouchEnabled());
    run(0.3);
    EXPECT_NEAR(arrow()->getScaleY(), 4.3f, 1e-3);
    // The launch must come within 31 further frames of 1/60 s after the 0.3 s already run.
    const std::vector<int> seen = runUntil(BATTLE_STATE_CORPS_BATTLING, 31);
    EXPECT_EQ(battle->getNowBattleState(), BATTLE_STATE_CORPS_BATTLING);
    const b2Vec2 v = hero(0)->getBody()->GetLinearVelocity();
    EXPECT_NEAR(std::atan2(v.y, v.x), angle, 1e-3);
    EXPECT_FALSE(arrow()->isVisible());
}

// A game state of the test's own showing the battle's scene, so that the guide overlay has a
// place to stand.
class GuideHost : public BaseState {
public:
    // Showing the battle's scene, the host state gives the guide overlay a scene to be added to.
    explicit GuideHost(engine::CCScene* scene) { SetScene(scene); }
};

class GuidedLaunchTest : public AutomaticAimTest {
protected:
    static constexpr int kStep = 44;

    void CustomiseMore(tablefixture::TableTree& tree) override
    {
        AutomaticAimTest::CustomiseMore(tree);
        // Column 0 is the step id; the row lets step 44 be shown.
        tree.Table(TABLE_BEGINNERGUIDE).Row({{0, std::to_string(kStep)}, {1, "-1"}});
    }

    void TearDown() override
    {
        // The guide's state is cleared and its screen unregistered before the base TearDown shuts
        // the game down, so that the next test starts without an overlay.
        BeginnerGuideLayer::CleanUp();
        ScreenRegistry::Unregister(SCREEN_BEGINNER_GUIDE);
        AutomaticAimTest::TearDown();
    }

    // The battle's scene becomes the current game state's, with the guide overlay on it.
    BaseState* showGuide(int step = kStep)
    {
        StateManager* states = game->GetStateManager();
        // The state is added, switched to and updated once with zero time, and only then is the
        // guide screen registered and the step shown on the current state.
        states->_AddState(new GuideHost(scene), "guide host");
        states->SwitchState("guide host");
        states->Update(0);
        BeginnerGuideLayer::registerScreen();
        BeginnerGuideLayer::ShowBeginnerGuide(step, nullptr);
        return states->GetCurrentState();
    }
};

TEST_F(GuidedLaunchTest, TheGuideOverlayGoesWhenTheHeroIsLaunched)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE);
    BaseState* host = showGuide();
    ASSERT_NE(host->getBeginnerGuideUI(), nullptr);
    run(0.2);
    // While the hero is still aiming, the overlay stays.
    EXPECT_NE(host->getBeginnerGuideUI(), nullptr) << "still aiming";
    runUntil(BATTLE_STATE_CORPS_BATTLING, 31);
    ASSERT_EQ(battle->getNowBattleState(), BATTLE_STATE_CORPS_BATTLING);
    EXPECT_EQ(host->getBeginnerGuideUI(), nullptr);
    // The launch removes the overlay but keeps the current step id.
    EXPECT_EQ(BeginnerGuideLayer::getCurStepId(), kStep) << "the guide's place is kept";
}

// The guide's steps reaching the battle while the player aims, with the display and the arrows
// of the guide and of the hero.
class GuideStepTest : public GuidedLaunchTest {
protected:
    static constexpr int kHandsOnStep = 30;
    static constexpr int kHandsOffStep = 31;

    void CustomiseMore(tablefixture::TableTree& tree) override
    {
        // Skips GuidedLaunchTest's override so that the step 44 row is added here once, last,
        // keeping the ids ascending.
        AutomaticAimTest::CustomiseMore(tree);
        contentkit::ContentFolder content{folder.Path()};
        // ASSERT_TRUE in a void function only returns from it; a failed write stops the rows below
        // from being added.
        ASSERT_TRUE(contentkit::WriteState(content, "battle"));
        ASSERT_TRUE(contentkit::WriteLayout(content, "ui_xinshou_arrow.ExportJson"));
        // The table's rows go in ascending order, as the game's own file has them.
        tree.Table(TABLE_BEGINNERGUIDE)
            .Row({{0, "7"}, {1, "-1"}})
            .Row({{0, "12"}, {1, "-1"}})
            .Row({{0, std::to_string(kHandsOnStep)}, {1, "-1"}, {9, "1"}})
            .Row({{0, std::to_string(kHandsOffStep)}, {1, "-1"}, {9, "0"}})
            .Row({{0, std::to_string(kStep)}, {1, "-1"}});
    }

    // The player aims by hand; the cases switch the automatic battle on themselves.
    void Prepare(TestBattle& battle) override { RealBattleTest::Prepare(battle); }

    void guideStep(int step)
    {
        // One frame after the event lets the queued event reach the battle.
        game->TransformEvent(EVENT_GUIDE_STEP, step, 0, 0);
        frame(kFrame);
    }

    bool heroShowsGuideAction()
    {
        engine::CCNode* arrow = hero(0)->getChildByTag(CorpsBall::kTagGuideArrow);
        return arrow != nullptr && arrow->isVisible();
    }

    static bool overlayPointsSomewhere(BaseState* host)
    {
        // The overlay counts as pointing only if it is a BeginnerGuideLayer whose root widget
        // holds a child tagged kTagArrow.
        auto* overlay = dynamic_cast<BeginnerGuideLayer*>(host->getBeginnerGuideUI());
        return overlay != nullptr &&
               overlay->getRootWidget()->getChildByTag(BeginnerGuideLayer::kTagArrow) != nullptr;
    }
};

TEST_F(GuideStepTest, OnlyAStepAskingForThePlayersHandSwitchesTheAutomaticBattleOff)
{
    struct Case {
        const char* name;
        int step;
        bool stillAutomatic;
    };
    // Column 9 of the guide row decides: "1" turns automatic fighting off, "0" leaves it on, and a
    // step without a row (99) or step 0 leaves it on as well. m_nGuideStep records every step, 0
    // and 99 included.
    const std::vector<Case> cases = {{"a step asking for the player", kHandsOnStep, false},
                                     {"a step leaving it", kHandsOffStep, true},
                                     {"a step without a row", 99, true},
                                     {"no step", 0, true}};
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE);
    ASSERT_NE(battle->m_pAutoCheckBox, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the flag and the check box are reset each case, because the previous case may have
        // turned them off.
        battle->m_bAutoFight = true;
        battle->m_pAutoCheckBox->setSelectedState(true);
        guideStep(c.step);
        EXPECT_EQ(battle->m_bAutoFight, c.stillAutomatic);
        EXPECT_EQ(battle->m_pAutoCheckBox->getSelectedState(), c.stillAutomatic);
        EXPECT_EQ(battle->m_nGuideStep, c.step);
    }
}

TEST_F(GuideStepTest, ALaunchStepPointsAtTheHeroWhoseTurnItIsAndASkipTakesItsActionAway)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE);
    // Tag 20 is the hero in slot 0, since heroes sit at tags 20 plus their slot.
    ASSERT_EQ(battle->getNowOperateHeroTag(), 20);
    // The overlay elsewhere: the arrow comes, the hero's own action waits for the overlay.
    BaseState* host = showGuide();
    frame(kFrame);
    // Step 7 arrives while the overlay still shows step 44: the overlay's arrow appears but the
    // hero's guide action does not.
    guideStep(7);
    EXPECT_TRUE(overlayPointsSomewhere(host));
    EXPECT_FALSE(heroShowsGuideAction());

    BeginnerGuideLayer::ShowBeginnerGuide(7, nullptr);
    frame(kFrame);
    EXPECT_TRUE(overlayPointsSomewhere(host));
    // Once the overlay itself shows step 7, the hero's guide arrow shows too.
    EXPECT_TRUE(heroShowsGuideAction());

    game->TransformEvent(EVENT_GUIDE_SKIPPED, 0, 0, 0);
    frame(kFrame);
    // A skip removes the hero's guide arrow altogether rather than hiding it.
    EXPECT_EQ(hero(0)->getChildByTag(CorpsBall::kTagGuideArrow), nullptr);
}

TEST_F(GuideStepTest, StepTwelveTakesTheOverlayAwayUnlessAHerosSkillIsReady)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE);
    for (int slot = 0; slot < 3; ++slot) {
        // A precondition: no hero's active skill is ready at the start.
        ASSERT_GT(hero(slot)->getActiveSkillCountDown(), 0);
    }
    BaseState* host = showGuide(12);
    ASSERT_NE(host->getBeginnerGuideUI(), nullptr);
    frame(kFrame);
    EXPECT_EQ(host->getBeginnerGuideUI(), nullptr) << "no skill ready";

    // Counting down by the whole remaining count makes the third hero's skill ready.
    hero(2)->onSubActiveSkillCountDown(hero(2)->getActiveSkillCountDown());
    ASSERT_EQ(hero(2)->getActiveSkillCountDown(), 0);
    BeginnerGuideLayer::ShowBeginnerGuide(12, nullptr);
    frame(kFrame);
    EXPECT_NE(host->getBeginnerGuideUI(), nullptr) << "the third hero's skill is ready";
}

class LaunchPictureTest : public AimingTest {
protected:
    void SetUp() override
    {
        // Set before the base SetUp so the physics-drawing setting is written with the content.
        showPhysics = "1";
        AimingTest::SetUp();
    }

    // A design point as a pixel of the off-screen surface, which shows the whole design size.
    static testing_support::Pixel at(float x, float y)
    {
        testing_support::OffscreenGL* gl = testing_support::OffscreenGL::shared();
        // Design points scale to the surface size and truncate to whole pixels; on a 640 by 960
        // surface a point maps to the same pixel.
        return gl->readPixel(static_cast<int>(x * gl->width() / 640),
                             static_cast<int>(y * gl->height() / 960));
    }
    static bool blue(const testing_support::Pixel& p) { return p.b > 150 && p.r < 100; }
    // The outline of a body: red around the centre.
    static bool outlined(const engine::CCPoint& centre)
    {
        // Samples the points 40 to the left and right of the centre, and one red enough pixel is
        // enough.
        for (float dx : {-40.0f, 40.0f}) {
            const testing_support::Pixel p = at(centre.x + dx, centre.y);
            if (p.r > 150 && p.b < 100) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(LaunchPictureTest, ADragShowsTheArrowOnTheHeroAndTheReleaseSendsTheHeroUpTheField)
{
    CorpsBall* ball = aiming();
    ASSERT_NE(ball, nullptr);
    const engine::CCPoint start = ball->getPosition();
    // The press is above the hero and the drag comes 160 points down, which is far enough for the
    // arrow to show.
    down(start.x, 700);
    moveTo(start.x, 540);
    frame(kFrame);
    testing_support::OffscreenGL* gl = testing_support::OffscreenGL::shared();
    const bool aimedPicture = blue(at(start.x, start.y)) && outlined(start);
    if (!aimedPicture) {
        // The frame is saved only when the picture check fails, so it can be looked at afterwards.
        gl->saveFrame("battle_aim");
    }
    EXPECT_TRUE(blue(at(start.x, start.y))) << testing_support::describe(at(start.x, start.y));
    EXPECT_TRUE(outlined(start));

    // Releasing below the press sends the hero upwards: in 0.15 s it must rise more than 100
    // points and stay within 1 point of its x, leaving no blue at the start.
    up(start.x, 540);
    run(0.15);
    const engine::CCPoint now = ball->getPosition();
    const bool launchedPicture = !blue(at(start.x, start.y)) && outlined(now);
    if (!launchedPicture) {
        gl->saveFrame("battle_launch");
    }
    EXPECT_GT(now.y - start.y, 100);
    EXPECT_NEAR(now.x, start.x, 1);
    EXPECT_FALSE(blue(at(start.x, start.y)));
    EXPECT_TRUE(outlined(now));
}
