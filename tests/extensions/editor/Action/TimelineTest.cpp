// Layout timelines: a layout file's "animation" section read into named timelines, played on the
// director's stepped scheduler, posed at given times, and kept apart per loaded copy of a layout.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/CCScheduler.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/cocoa/CCWeakRef.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "extensions/editor/Action/ActionManager.h"
#include "extensions/editor/Action/ActionNode.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Json/DictionaryHelper.h"
#include "extensions/editor/Json/JsonDocument.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"
#include "tests/support/content/Layout.h"

using contentkit::KeyFrame;
using contentkit::Kind;
using contentkit::LayoutFile;
using contentkit::Timeline;
using contentkit::Track;
using engine::CCWeakRef;
using engine::extension::ActionManager;
using engine::extension::ActionNode;
using engine::extension::ActionObject;
using engine::extension::DictionaryHelper;
using engine::ui::UIHelper;
using engine::ui::Widget;

namespace {

// Half a turn in radians, used by the expected sine and Bezier-free curves below.
const double kPi = 3.14159265358979323846;
// Action tags that a Track names to pick its widget; heroLayout gives these tags to "hero" and
// "badge", so a track for kHero drives "hero".
const int kHero = 7;
const int kBadge = 8;

// Only x is varied and y stays 0, so tests read positions through getPositionX alone; tween is the
// easing kind of the segment that ends at this frame, and parameters are used by the custom kind
// -1.
KeyFrame moveTo(int frame, float x, int tween = 0, std::vector<float> parameters = {})
{
    KeyFrame key;
    key.frame = frame;
    key.tween = tween;
    key.position = std::make_pair(x, 0.0f);
    key.tweenParameters = std::move(parameters);
    return key;
}

// Sets only a rotation, so the frame adds a rotation kind and nothing else to its track.
KeyFrame rotateTo(int frame, float degrees)
{
    KeyFrame key;
    key.frame = frame;
    key.rotation = degrees;
    return key;
}

// Sets only an opacity, so the frame adds an opacity kind and nothing else.
KeyFrame fadeTo(int frame, int opacity)
{
    KeyFrame key;
    key.frame = frame;
    key.opacity = opacity;
    return key;
}

// A layout whose root holds "hero" (action tag 7) and "badge" (action tag 8).
LayoutFile heroLayout(const std::string& path = "ui/ui_hero.ExportJson")
{
    LayoutFile file(path);
    file.Root().children.push_back({Kind::Widget, "hero", 1, kHero, {100, 100, 50, 50}});
    file.Root().children.push_back({Kind::Widget, "badge", 2, kBadge, {200, 100, 50, 50}});
    return file;
}

Timeline timeline(const char* name, std::vector<Track> tracks, bool loop = false)
{
    // Unit time 0.1 s per frame, so frame 10 lies at 1 s and frame 30 at 3 s in every test below.
    return Timeline{name, loop, 0.1f, std::move(tracks)};
}

// The widgets of a kit layout, by name and action tag, as the layout loader makes them.
Widget* buildTree(const contentkit::WidgetNode& node)
{
    // Built depth-first; the action tag copied here is what a track's ActionTag is matched against
    // when the section is loaded.
    Widget* widget = Widget::create();
    widget->setName(node.name.c_str());
    widget->setTag(node.tag);
    widget->setActionTag(node.actionTag);
    for (const contentkit::WidgetNode& child : node.children) {
        widget->addChild(buildTree(child));
    }
    return widget;
}

// Counts the calls of a finish callback.
class Finish : public engine::CCObject {
public:
    // The count rises before then runs, so a callback that drops its own timeline is still
    // counted.
    void done()
    {
        ++calls;
        if (then) {
            then();
        }
    }

    // How many times the finish callback has run in the current test; tests compare it with
    // expected completions.
    int calls = 0;
    // Optional extra work run from inside the callback, used to act on the timeline while it is
    // finishing.
    std::function<void()> then;
};

class TimelineTest : public engine_test::DirectorTest {
protected:
    // The scene is retained and entered so widgets that build adds under it take part in the
    // running scene for the whole test.
    void SetUp() override
    {
        DirectorTest::SetUp();
        scene = engine::CCScene::create();
        scene->retain();
        scene->onEnter();
        finish = new Finish();
        // One callback object is reused across plays and timelines, so it is retained here and
        // released in TearDown.
        callback = engine::CCCallFunc::create(finish, callfunc_selector(Finish::done));
        callback->retain();
    }

    void TearDown() override
    {
        // The shared manager outlives a test, so timelines loaded into it are dropped first,
        // before the scene and callback they may point at go away.
        ActionManager::shareManager()->releaseActions();
        scene->onExit();
        scene->release();
        callback->release();
        finish->release();
        DirectorTest::TearDown();
    }

    // The copy's widgets, running in the scene.
    Widget* build(const LayoutFile& file)
    {
        Widget* root = buildTree(file.Root());
        scene->addChild(root);
        return root;
    }

    // Hands an "animation" section to a manager, as the layout loader does.
    void loadSection(ActionManager* manager, const char* path, const std::string& json,
                     Widget* root)
    {
        // ASSERT_FALSE in this void helper ends only the helper, and the caller's later lookups
        // then find nothing; the manager gets only the "animation" sub-dictionary and derives its
        // key from the path itself.
        rapidjson::Document document;
        document.Parse(json.c_str());
        ASSERT_FALSE(document.HasParseError()) << json;
        manager->initWithDictionary(
            path, DictionaryHelper::shareHelper()->getSubDictionary_json(document, "animation"),
            root);
    }

    void load(ActionManager* manager, const LayoutFile& file, Widget* root)
    {
        loadSection(manager, file.Path().c_str(), file.Json(), root);
    }

    // A loaded copy of the layout: its widgets, with its timelines in its root's own manager.
    Widget* loadCopy(const LayoutFile& file)
    {
        // Each call makes a new widget tree, so every copy has its own root and its own manager
        // with its own timelines.
        Widget* root = build(file);
        load(root->getWidgetActionManager(), file, root);
        return root;
    }

    ActionObject* timelineOf(Widget* root, const LayoutFile& file, const char* name)
    {
        // Looks up under file.Key(), the key the manager derived from the file's path, in the
        // root's own manager rather than the shared one.
        return root->getWidgetActionManager()->getActionByName(file.Key().c_str(), name);
    }

    // One step of the director's scheduler: actions first, then the timelines' checks.
    void tick(float dt) { director->getScheduler()->update(dt); }

    // Popping the pool frees objects released by removeFromParentAndCleanup, so weak references to
    // destroyed widgets read null afterwards.
    void drainPool() { engine::CCPoolManager::sharedPoolManager()->pop(); }

    static Widget* child(Widget* root, const char* name)
    {
        return UIHelper::seekWidgetByName(root, name);
    }

    engine::CCScene* scene = nullptr;
    Finish* finish = nullptr;
    engine::CCCallFunc* callback = nullptr;
};

// ---- playback

TEST_F(TimelineTest, SegmentsLastTheirFrameDistanceTimesTheUnitTime)
{
    // Frames 0, 10 and 30 at 0.1 s each give a total of 3.0 s, from the earliest frame to the
    // latest.
    LayoutFile file = heroLayout();
    file.Timelines().push_back(
        timeline("enter", {{kHero, {moveTo(0, 0), moveTo(10, 100), moveTo(30, 400)}}}));
    Widget* root = loadCopy(file);
    Widget* hero = child(root, "hero");
    ActionObject* enter = timelineOf(root, file, "enter");
    ASSERT_NE(enter, nullptr);
    EXPECT_FLOAT_EQ(enter->getTotalTime(), 3.0f);

    // Key frames at 0 s (x 0), 1 s (x 100) and 3 s (x 400), straight lines between them.
    auto path = [](double t) { return t <= 1 ? 100 * t : 100 + 300 * (t - 1) / 2; };
    enter->play();
    tick(0.1f);  // the starting step: no time passes for the actions yet
    EXPECT_NEAR(hero->getPositionX(), 0, 1e-3);
    double elapsed = 0;
    // The steps add up to 2.75 s and so stay inside the last segment; after 0.5, 0.5, 0.5 the
    // elapsed 1.5 s gives 100 + 300 * 0.5 / 2 = 175.
    for (float step : {0.5f, 0.5f, 0.5f, 1.0f, 0.25f}) {
        tick(step);
        elapsed += step;
        SCOPED_TRACE(elapsed);
        EXPECT_NEAR(hero->getPositionX(), path(elapsed), 1e-3);
    }
}

TEST_F(TimelineTest, RotationTurnsByTheDifferenceToThePreviousFrame)
{
    // From 350 to 10 degrees the widget turns by the plain difference, -340, not the short +20.
    LayoutFile file = heroLayout();
    file.Timelines().push_back(timeline("spin", {{kHero, {rotateTo(0, 350), rotateTo(10, 10)}}}));
    Widget* root = loadCopy(file);
    Widget* hero = child(root, "hero");
    ActionObject* spin = timelineOf(root, file, "spin");
    ASSERT_NE(spin, nullptr);

    spin->play();
    tick(0.1f);
    const float start = hero->getRotation();
    // std::remainder compares angles modulo 360, so an equivalent stored angle also passes.
    EXPECT_NEAR(std::remainder(start - 350, 360.0f), 0, 1e-3) << "the first frame's angle";
    // Halfway through the 1 s segment, -340 * 0.5 = -170.
    tick(0.5f);
    EXPECT_NEAR(hero->getRotation() - start, -170, 1e-3) << "the long way round, backwards";
    // At 1.1 s the segment is past its end and holds the full -340.
    tick(0.6f);
    EXPECT_NEAR(hero->getRotation() - start, -340, 1e-3);

    // Posing turns from the previous frame's angle, wherever the widget stood.
    spin->stop();
    hero->setRotation(90);
    // At 0.25 s the pose is 350 + 0.25 * -340 = 265, regardless of the 90 set just before.
    spin->updateToFrameByTime(0.25f);
    EXPECT_NEAR(std::remainder(hero->getRotation() - (350 - 85), 360.0f), 0, 1e-3);
}

TEST_F(TimelineTest, EveryKindStartsAtPlayTimeButIsPosedAtItsFrameTime)
{
    LayoutFile file = heroLayout();
    // The fade's first frame is 20 (2 s), but playing starts its segment at play time while posing
    // puts it at its frame time.
    KeyFrame late = fadeTo(20, 50);
    file.Timelines().push_back(
        timeline("enter", {{kHero, {moveTo(0, 0), moveTo(10, 100), late, fadeTo(30, 250)}}}));
    Widget* root = loadCopy(file);
    Widget* hero = child(root, "hero");
    ActionObject* enter = timelineOf(root, file, "enter");
    ASSERT_NE(enter, nullptr);
    EXPECT_FLOAT_EQ(enter->getTotalTime(), 3.0f) << "from the earliest to the latest frame";

    enter->play();
    tick(0.1f);
    // On the starting step the fade stands on its first value.
    EXPECT_EQ(hero->getOpacity(), 50);
    tick(0.5f);
    EXPECT_NEAR(hero->getPositionX(), 50, 1e-3);
    // After 0.5 s the fade is halfway through its own 1 s segment from 50 to 250, which is 150,
    // although frame 20 lies at 2 s.
    EXPECT_NEAR(hero->getOpacity(), 150, 1) << "the fade does not wait for frame 20";
    enter->stop();

    // Posing at 1 s lies before the fade's first frame at 2 s.
    enter->updateToFrameByTime(1.0f);
    EXPECT_NEAR(hero->getPositionX(), 100, 1e-3);
    EXPECT_EQ(hero->getOpacity(), 50) << "before its first frame a kind stands on that frame";
}

TEST_F(TimelineTest, PosingAtATimeInterpolatesWithTheEasingOfTheSegmentsEnd)
{
    LayoutFile file = heroLayout();
    // Frame 30 eases its segment quadratically in.
    file.Timelines().push_back(timeline(
        "pose",
        {{kHero,
          {moveTo(0, 0), moveTo(10, 100), moveTo(30, 400, 4), fadeTo(20, 100), fadeTo(30, 200)}}}));
    Widget* root = loadCopy(file);
    Widget* hero = child(root, "hero");
    ActionObject* pose = timelineOf(root, file, "pose");
    ASSERT_NE(pose, nullptr);

    struct Case {
        const char* name;
        float time;
        double x;
        int opacity;
    };
    const double untouchedX = -7;
    const int untouchedOpacity = 9;
    // At 2 s the quadratic-in segment from 1 s to 3 s is at progress 0.5, so x = 100 + 300 * 0.25
    // = 175; at 2.5 s progress 0.75 gives 268.75, and the linear fade from 2 s to 3 s is at 150.
    const std::vector<Case> cases = {
        {"the start", 0, 0, 100},
        {"exactly on a frame", 1, 100, 100},
        {"eased halfway", 2, 100 + 300 * 0.5 * 0.5, 100},
        {"eased three quarters", 2.5f, 100 + 300 * 0.75 * 0.75, 150},
        {"on the last frame", 3, 400, 200},
        {"after every frame", 5, untouchedX, untouchedOpacity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from values no frame holds, so a pose that writes nothing is seen as
        // the untouched values.
        hero->setPositionX(untouchedX);
        hero->setOpacity(untouchedOpacity);
        pose->updateToFrameByTime(c.time);
        EXPECT_NEAR(hero->getPositionX(), c.x, 1e-3);
        EXPECT_NEAR(hero->getOpacity(), c.opacity, 1);
    }
}

TEST_F(TimelineTest, EasingKindsShapeTheSegmentThatEndsAtTheirFrame)
{
    using Curve = std::function<double(double)>;
    struct Case {
        const char* name;
        int tween;
        std::vector<float> parameters;
        Curve f;
    };
    // The segment runs from frame 0 to 10, so time t in seconds is also its progress; the custom
    // curve at 0.5 gives 0.375 + 0.375 + 0.125 = 0.875, so x = 87.5, while fewer than four custom
    // values or an unknown kind fall back to linear.
    const std::vector<Case> cases = {
        {"linear", 0, {}, [](double t) { return t; }},
        {"sine in", 1, {}, [](double t) { return 1 - std::cos(t * kPi / 2); }},
        {"quadratic in", 4, {}, [](double t) { return t * t; }},
        {"quadratic out", 5, {}, [](double t) { return 1 - (1 - t) * (1 - t); }},
        {"cubic in-out at an even pace", 9, {}, [](double t) { return t; }},
        {"quartic out", 11, {}, [](double t) { return 1 - std::pow(1 - t, 4); }},
        {"quintic in", 13, {}, [](double t) { return std::pow(t, 5); }},
        {"circle in", 19, {}, [](double t) { return 1 - std::sqrt(1 - t * t); }},
        {"custom curve",
         -1,
         {0, 1, 1, 1},
         [](double t) { return 3 * t * (1 - t) * (1 - t) + 3 * t * t * (1 - t) + t * t * t; }},
        {"custom curve short of its values", -1, {0, 1}, [](double t) { return t; }},
        {"unknown kind", 99, {}, [](double t) { return t; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutFile file = heroLayout();
        file.Timelines().push_back(
            timeline("go", {{kHero, {moveTo(0, 0), moveTo(10, 100, c.tween, c.parameters)}}}));
        // A fresh layout copy per case, so each pose starts from a new hero.
        Widget* root = loadCopy(file);
        ActionObject* go = timelineOf(root, file, "go");
        ASSERT_NE(go, nullptr);
        for (double t : {0.25, 0.5, 0.75}) {
            go->updateToFrameByTime(static_cast<float>(t));
            EXPECT_NEAR(child(root, "hero")->getPositionX(), 100 * c.f(t), 1e-3) << "at " << t;
        }
    }
}

TEST_F(TimelineTest, FileValuesReachTheWidgetAsTheyArePlayed)
{
    struct Case {
        const char* name;
        const char* frame;
        std::function<void(Widget*)> check;
    };
    // Opacity 300 keeps 300 - 256 = 44; colours 511, 256 and -1 keep 255, 0 and 255.
    const std::vector<Case> cases = {
        {"opacity keeps its low 8 bits", R"({"frameid": 0, "opacity": 300})",
         [](Widget* w) { EXPECT_EQ(w->getOpacity(), 44); }},
        {"scale y is 0 when absent", R"({"frameid": 0, "scalex": 2})",
         [](Widget* w) {
             EXPECT_FLOAT_EQ(w->getScaleX(), 2);
             EXPECT_FLOAT_EQ(w->getScaleY(), 0);
         }},
        {"colour channels keep their low 8 bits",
         R"({"frameid": 0, "colorr": 511, "colorg": 256, "colorb": -1})",
         [](Widget* w) {
             EXPECT_EQ(w->getColor().r, 255);
             EXPECT_EQ(w->getColor().g, 0);
             EXPECT_EQ(w->getColor().b, 255);
         }},
        {"a frame object carrying no kind adds nothing", R"({"frameid": 4})",
         [](Widget* w) {
             EXPECT_FLOAT_EQ(w->getScaleX(), 1);
             EXPECT_EQ(w->getOpacity(), 255);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutFile file = heroLayout();
        Widget* root = build(file);
        // One track for ActionTag 7, the hero, with the case's single frame object.
        const std::string json =
            std::string(R"({"animation": {"actionlist": [{"name": "go", "unittime": 0.1, )") +
            R"("actionnodelist": [{"ActionTag": 7, "actionframelist": [)" + c.frame + "]}]}]}}";
        loadSection(root->getWidgetActionManager(), "ui/raw.ExportJson", json, root);
        // The key is the path's file name without its folder, "ui/raw.ExportJson" becoming
        // "raw.ExportJson".
        ActionObject* go = root->getWidgetActionManager()->getActionByName("raw.ExportJson", "go");
        ASSERT_NE(go, nullptr);
        go->play();
        // The starting step applies the first frame's values.
        tick(0.1f);
        c.check(child(root, "hero"));
    }
}

// ---- finishing

TEST_F(TimelineTest, AFinishedTimelineCallsItsCallbackOncePerCompletion)
{
    LayoutFile file = heroLayout();
    // "enter" lasts 1 s; "light" loops over its own 1 s fade.
    file.Timelines().push_back(timeline("enter", {{kHero, {moveTo(0, 0), moveTo(10, 100)}}}));
    file.Timelines().push_back(
        timeline("light", {{kHero, {fadeTo(0, 0), fadeTo(10, 255)}}}, /*loop=*/true));
    Widget* root = loadCopy(file);
    ActionObject* enter = timelineOf(root, file, "enter");
    ASSERT_NE(enter, nullptr);

    // After the starting step and 0.5 s the timeline is still running; thirty more 0.1 s steps run
    // past its end.
    enter->play(callback);
    tick(0.1f);
    tick(0.5f);
    EXPECT_EQ(finish->calls, 0);
    for (int i = 0; i < 30; ++i) {
        tick(0.1f);
    }
    EXPECT_EQ(finish->calls, 1) << "once, not on every frame after the end";
    EXPECT_TRUE(enter->isPlaying()) << "until it is stopped";
    enter->stop();
    EXPECT_FALSE(enter->isPlaying());

    // Play without a callback still calls the one stored by the earlier play.
    enter->play();
    for (int i = 0; i < 30; ++i) {
        tick(0.1f);
    }
    EXPECT_EQ(finish->calls, 2) << "a plain play keeps the stored callback";
    enter->stop();

    // A looping timeline calls back at every completion and goes on.
    ActionObject* light = timelineOf(root, file, "light");
    ASSERT_NE(light, nullptr);
    light->play(callback);
    tick(0.1f);
    // Each loop round adds one completion: 1.01 s passes the 1 s end, and 0.1 s is the restart's
    // starting step, so 2 + 3 = 5 calls.
    for (int i = 0; i < 3; ++i) {
        tick(1.01f);  // past the end
        tick(0.1f);   // the restart's starting step
    }
    EXPECT_EQ(finish->calls, 5);
    EXPECT_TRUE(light->isPlaying());
    light->stop();
}

TEST_F(TimelineTest, ATimelineWithoutTracksFinishesAtOnce)
{
    LayoutFile file = heroLayout();
    file.Timelines().push_back(timeline("empty", {}));
    file.Timelines().push_back(timeline("pulse", {}, /*loop=*/true));
    Widget* root = loadCopy(file);
    ActionObject* empty = timelineOf(root, file, "empty");
    ActionObject* pulse = timelineOf(root, file, "pulse");
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(pulse, nullptr);
    // With no frames the total time is 0.
    EXPECT_FLOAT_EQ(empty->getTotalTime(), 0);

    // The scheduler's first step of a new check only starts it.
    empty->play(callback);
    tick(0.1f);
    EXPECT_EQ(finish->calls, 0);
    tick(0.1f);
    EXPECT_EQ(finish->calls, 1) << "on the first step that runs the check";
    tick(0.1f);
    EXPECT_EQ(finish->calls, 1);
    empty->stop();

    // The first step starts the check and each of the next four completes and restarts, so 1 + 4 =
    // 5 calls.
    pulse->play(callback);
    for (int i = 0; i < 5; ++i) {
        tick(0.1f);
    }
    EXPECT_EQ(finish->calls, 5) << "a looping one restarts on every step";
    pulse->stop();
}

TEST_F(TimelineTest, ACallbackMayStopOrDropItsOwnTimeline)
{
    LayoutFile file = heroLayout();
    file.Timelines().push_back(
        timeline("quit", {{kHero, {moveTo(0, 0), moveTo(10, 100)}}}, /*loop=*/true));
    Widget* root = loadCopy(file);
    ActionObject* quit = timelineOf(root, file, "quit");
    ASSERT_NE(quit, nullptr);
    // The callback drops every timeline of the root's own manager, including the one that is
    // calling it.
    finish->then = [root] { root->getWidgetActionManager()->releaseActions(); };
    quit->play(callback);
    tick(0.1f);
    // The starting step then 1.01 s passes the 1 s end, so the callback runs once.
    tick(1.01f);
    EXPECT_EQ(finish->calls, 1);
    for (int i = 0; i < 20; ++i) {
        tick(0.1f);
    }
    EXPECT_EQ(finish->calls, 1) << "dropped from inside its callback, it neither loops nor runs";
    EXPECT_EQ(timelineOf(root, file, "quit"), nullptr);
}

// ---- widgets that go away

TEST_F(TimelineTest, AWidgetDestroyedWhileItsTimelinePlaysLeavesItsTrackDone)
{
    LayoutFile file = heroLayout();
    // The hero's track lasts 3 s and the badge's 1 s, so with the hero alive the timeline would
    // end at 3 s.
    file.Timelines().push_back(timeline("enter", {{kHero, {moveTo(0, 0), moveTo(30, 300)}},
                                                  {kBadge, {moveTo(0, 0), moveTo(10, 50)}}}));
    Widget* root = loadCopy(file);
    // A weak reference lets the test see the hero freed without holding it alive.
    CCWeakRef<Widget> hero(child(root, "hero"));
    Widget* badge = child(root, "badge");
    ActionObject* enter = timelineOf(root, file, "enter");
    ASSERT_NE(enter, nullptr);

    enter->play(callback);
    tick(0.1f);
    tick(0.5f);
    hero.get()->removeFromParentAndCleanup(true);
    drainPool();
    ASSERT_EQ(hero.get(), nullptr) << "the widget is gone";

    // Elapsed 1.1 s: the badge's track ends at 1 s and the destroyed hero's track counts as done,
    // so the whole timeline completes.
    tick(0.6f);
    EXPECT_EQ(finish->calls, 1) << "the track of the destroyed widget counts as done";
    EXPECT_NEAR(badge->getPositionX(), 50, 1e-3);

    // Everything still works on what is left.
    enter->stop();
    // Posing at 0.5 s of the badge's 1 s segment from 0 to 50 gives 25.
    enter->updateToFrameByTime(0.5f);
    EXPECT_NEAR(badge->getPositionX(), 25, 1e-3);
    enter->play();
    // A new play restarts from frame 0: the starting step, then 0.5 s gives 25 again.
    tick(0.1f);
    tick(0.5f);
    EXPECT_NEAR(badge->getPositionX(), 25, 1e-3);
    enter->stop();
}

TEST_F(TimelineTest, DestroyingTheRootStopsItsOwnTimelines)
{
    LayoutFile file = heroLayout();
    file.Timelines().push_back(
        timeline("light", {{kHero, {fadeTo(0, 0), fadeTo(10, 255)}}}, /*loop=*/true));
    Widget* root = loadCopy(file);
    // The same file is also loaded into the shared manager for this root, so two managers hold
    // timelines for the same widgets.
    load(ActionManager::shareManager(), file, root);
    CCWeakRef<Widget> watched(root);
    timelineOf(root, file, "light")->play(callback);
    ActionObject* shared =
        ActionManager::shareManager()->getActionByName(file.Key().c_str(), "light");
    ASSERT_NE(shared, nullptr);
    tick(0.1f);
    tick(0.5f);

    // Only the root's own timeline was played; removing and freeing the root must stop it.
    root->removeFromParentAndCleanup(true);
    drainPool();
    ASSERT_EQ(watched.get(), nullptr);
    for (int i = 0; i < 30; ++i) {
        tick(0.1f);
    }
    EXPECT_EQ(finish->calls, 0) << "nothing of the root's own timeline runs afterwards";

    // The shared manager still holds a timeline of the destroyed copy: it plays nothing.
    shared->play(callback);
    shared->updateToFrameByTime(0.5f);
    tick(0.1f);
    tick(0.1f);
    EXPECT_EQ(finish->calls, 1) << "with no widget left, it is done at once";
    shared->stop();
}

// ---- managers and layout keys

TEST_F(TimelineTest, TimelinesAreStoredUnderTheFileNameWithoutItsFolders)
{
    struct Case {
        const char* name;
        const char* loaded;
        const char* asked;
        bool found;
    };
    // Only text up to and including the last forward slash is dropped; a backslash is kept as part
    // of the name, and case and extension are kept.
    const std::vector<Case> cases = {
        {"the folder goes", "ui/ui_xinshou_arrow.ExportJson", "ui_xinshou_arrow.ExportJson", true},
        {"lookups take the key as given", "ui/ui_xinshou_arrow.ExportJson",
         "ui/ui_xinshou_arrow.ExportJson", false},
        {"every folder level goes", "ui/cards/ui_card.ExportJson", "ui_card.ExportJson", true},
        {"only up to the last slash", "ui/cards/ui_card.ExportJson", "cards/ui_card.ExportJson",
         false},
        {"a bare name is its own key", "ui_plain.ExportJson", "ui_plain.ExportJson", true},
        {"the extension stays", "ui/ui_plain.ExportJson", "ui_plain", false},
        {"case matters", "ui/UI_Case.ExportJson", "ui_case.ExportJson", false},
        {"only a slash separates folders", "ui\\ui_win.ExportJson", "ui\\ui_win.ExportJson", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutFile file = heroLayout(c.loaded);
        file.Timelines().push_back(timeline("enter", {}));
        Widget* root = build(file);
        // A separate manager per case, so keys from one case cannot be found in another.
        auto* manager = new ActionManager();
        load(manager, file, root);
        EXPECT_EQ(manager->getActionByName(c.asked, "enter") != nullptr, c.found);
        EXPECT_EQ(manager->getActionByName(c.asked, "Enter"), nullptr) << "names are exact";
        manager->release();
    }
}

TEST_F(TimelineTest, ALaterLoadUnderTheSameKeyReplacesTheEarlier)
{
    LayoutFile first = heroLayout("ui/a/ui_same.ExportJson");
    // Two timelines of one name in one file: the first, a single frame with total 0, is the one
    // found.
    first.Timelines().push_back(timeline("enter", {{kHero, {moveTo(0, 0)}}}));
    first.Timelines().push_back(timeline("enter", {{kHero, {moveTo(0, 0), moveTo(20, 9)}}}));
    // A different folder but the same file name gives the same key, so this load replaces the
    // first file's entry.
    LayoutFile second = heroLayout("ui/b/ui_same.ExportJson");
    second.Timelines().push_back(timeline("enter", {{kHero, {moveTo(0, 0), moveTo(10, 9)}}}));
    Widget* firstRoot = build(first);
    Widget* secondRoot = build(second);
    ActionManager* manager = ActionManager::shareManager();

    load(manager, first, firstRoot);
    ActionObject* found = manager->getActionByName("ui_same.ExportJson", "enter");
    ASSERT_NE(found, nullptr);
    EXPECT_FLOAT_EQ(found->getTotalTime(), 0) << "of two of one name, the first";

    load(manager, second, secondRoot);
    found = manager->getActionByName("ui_same.ExportJson", "enter");
    ASSERT_NE(found, nullptr);
    // The replacing timeline has frames 0 and 10, so total 1 s, and its track points at the second
    // root's hero.
    EXPECT_FLOAT_EQ(found->getTotalTime(), 1);
    auto* track = static_cast<ActionNode*>(found->getActionNodeList()->objectAtIndex(0));
    EXPECT_EQ(track->getActionNode(), child(secondRoot, "hero"));

    // A file without timelines leaves an empty entry.
    loadSection(manager, "ui/b/ui_same.ExportJson", R"({"widgetTree": {}})", secondRoot);
    EXPECT_EQ(manager->getActionByName("ui_same.ExportJson", "enter"), nullptr);
    EXPECT_EQ(manager->playActionByName("ui_same.ExportJson", "enter"), nullptr);
}

TEST_F(TimelineTest, TwoCopiesOfOneLayoutAnimateIndependently)
{
    LayoutFile file = heroLayout();
    file.Timelines().push_back(timeline("enter", {{kHero, {moveTo(0, 0), moveTo(10, 100)}}}));
    // Each copy is loaded into its own manager and then into the shared one, so the shared entry
    // ends up holding the second copy's timeline.
    Widget* first = loadCopy(file);
    load(ActionManager::shareManager(), file, first);
    Widget* second = loadCopy(file);
    load(ActionManager::shareManager(), file, second);
    Widget* firstHero = child(first, "hero");
    Widget* secondHero = child(second, "hero");
    firstHero->setPositionX(-1);
    secondHero->setPositionX(-2);

    ASSERT_NE(timelineOf(first, file, "enter"), nullptr);
    timelineOf(first, file, "enter")->play();
    tick(0.1f);
    // Half of the 1 s segment from 0 to 100 moves only the first hero, to 50.
    tick(0.5f);
    EXPECT_NEAR(firstHero->getPositionX(), 50, 1e-3);
    EXPECT_EQ(secondHero->getPositionX(), -2);
    timelineOf(first, file, "enter")->stop();

    ASSERT_NE(ActionManager::shareManager()->playActionByName(file.Key().c_str(), "enter"),
              nullptr);
    tick(0.1f);
    // The shared timeline drives the second copy: 0.25 s of 1 s gives 25, and the first hero keeps
    // the 50 it had.
    tick(0.25f);
    EXPECT_NEAR(secondHero->getPositionX(), 25, 1e-3) << "the shared one holds the last copy's";
    EXPECT_NEAR(firstHero->getPositionX(), 50, 1e-3);
}

// ---- malformed sections

TEST_F(TimelineTest, MalformedSectionsAreReadWithDefaultsAndSaySo)
{
    struct Case {
        const char* name;
        const char* animation;
        std::vector<const char*> logWords;
        std::function<void(ActionManager*, Widget*)> check;
    };
    // Used where loading must leave no "enter" timeline under the key.
    auto nothingFound = [](ActionManager* manager, Widget*) {
        EXPECT_EQ(manager->getActionByName("ui_bad.ExportJson", "enter"), nullptr);
    };
    // logWords are substrings that must appear in the captured standard output; a frame value that
    // is not an object is skipped, and bad values fall back to defaults, such as position 0 and
    // unit time 0.
    const std::vector<Case> cases = {
        {"a null section", "null", {}, nothingFound},
        {"a list that is no list", R"({"actionlist": 5})", {"\"actionlist\""}, nothingFound},
        {"a timeline that is no object", R"({"actionlist": [3]})", {"not an object"}, nothingFound},
        {"a timeline without a name",
         R"({"actionlist": [{"loop": true}]})",
         {"without a name"},
         nothingFound},
        {"wrongly typed timeline values",
         R"({"actionlist": [{"name": "enter", "loop": "yes", "unittime": "fast",
             "actionnodelist": [{"ActionTag": 7, "actionframelist": [
               7, {"frameid": "ten", "positionx": "left", "tweenType": -1}]}]}]})",
         {"\"loop\"", "\"unittime\"", "\"frameid\"", "\"positionx\"", "not an object",
          "custom easing"},
         [](ActionManager* manager, Widget* root) {
             ActionObject* enter = manager->getActionByName("ui_bad.ExportJson", "enter");
             ASSERT_NE(enter, nullptr);
             Widget* hero = UIHelper::seekWidgetByName(root, "hero");
             hero->setPositionX(30);
             enter->play();
             EXPECT_EQ(hero->getPositionX(), 0) << "the frame with its defaults";
         }},
        {"a negative unit time",
         R"({"actionlist": [{"name": "enter", "unittime": -1}]})",
         {"below 0"},
         [](ActionManager* manager, Widget*) {
             ActionObject* enter = manager->getActionByName("ui_bad.ExportJson", "enter");
             ASSERT_NE(enter, nullptr);
             EXPECT_EQ(enter->getUnitTime(), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutFile file = heroLayout("ui/ui_bad.ExportJson");
        Widget* root = build(file);
        ActionManager* manager = root->getWidgetActionManager();
        // Output is captured across loading and playing, so messages from either step are seen.
        testing::internal::CaptureStdout();
        loadSection(manager, "ui/ui_bad.ExportJson",
                    std::string(R"({"animation": )") + c.animation + "}", root);
        if (ActionObject* enter = manager->getActionByName("ui_bad.ExportJson", "enter")) {
            enter->play();
        }
        const std::string output = testing::internal::GetCapturedStdout();
        for (const char* word : c.logWords) {
            EXPECT_NE(output.find(word), std::string::npos) << word << " in:\n" << output;
        }
        c.check(manager, root);
        // One scheduler step after each case lets anything played in it step once before the next
        // case.
        tick(0.1f);
    }
}

}  // namespace
