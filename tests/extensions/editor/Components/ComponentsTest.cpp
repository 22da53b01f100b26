// Scene components: which component objects each kind accepts and which it refuses, the
// sprite taken from a sheet, and the input switches of the controller.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/cocoa/CCSet.h"
#include "engine/keypad_dispatcher/CCKeypadDispatcher.h"
#include "engine/platform/linux/CCAccelerometer.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/textures/CCTextureCache.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"
#include "extensions/editor/Components/CCComAttribute.h"
#include "extensions/editor/Components/CCComController.h"
#include "extensions/editor/Components/CCComRender.h"
#include "extensions/editor/Reader/ObjectFactory.h"
#include "extensions/editor/Reader/SceneReader.h"
#include "tests/extensions/editor/Reader/SceneTestSupport.h"

using engine::CCComponent;
using engine::extension::CCComController;
using engine::extension::ObjectFactory;

namespace {

// Loads scenes through the base fixture and adds made(), which builds a component the way the
// scene reader would.
class ComponentsTest : public reader_test::SceneLoadTest {
protected:
    void SetUp() override
    {
        SceneLoadTest::SetUp();
        engine::extension::SceneReader::sharedSceneReader();  // registers the component classes
    }

    // The component the scene reader would make for the object's class, after its serialize.
    CCComponent* made(const std::string& text, bool& accepted)
    {
        rapidjson::Document object;
        object.Parse(text.c_str());
        // Falls back to CCSprite when the text is not an object or has no string classname. Even
        // "[1, 2]" therefore yields a component, and its serialize then refuses the text.
        const char* className =
            object.IsObject() && object.HasMember("classname") && object["classname"].IsString()
                ? object["classname"].GetString()
                : "CCSprite";
        // dynamic_cast turns an object of a class that is not a component into null, which made
        // reports as not accepted.
        auto* component =
            dynamic_cast<CCComponent*>(ObjectFactory::getInstance()->createComponent(className));
        // accepted is false either when no component was made or when serialize refuses the
        // object. The component is returned in both cases, so callers can still inspect a refused
        // one.
        accepted = component != nullptr && component->serialize(&object);
        return component;
    }
};

TEST_F(ComponentsTest, EachKindAcceptsOnlyTheObjectsItCanLoad)
{
    // writeComponentFiles lays down the files the accepted cases load. If it failed, the test
    // stops here, since every later case would otherwise fail for the wrong reason.
    writeComponentFiles();
    ASSERT_FALSE(HasFatalFailure());
    // These files exist to be refused: a truncated JSON text, an armature file with no name in it,
    // and a real picture with a .jpg name, so that the .png check is what refuses it.
    writeText("scene/broken.json", "{\"hp\": ");
    writeText("scene/nameless.ExportJson", R"({"armature_data": []})");
    ASSERT_TRUE(contentkit::WritePicture(content, "scene/tree.jpg", 8, 8));
    // object builds {"classname": kind, "fileData": ...}, and file builds that fileData from a
    // path and a resourceType number.
    auto object = [](const char* kind, const std::string& fileData) {
        return std::string(R"({"classname": ")") + kind + R"(", "fileData": )" + fileData + "}";
    };
    auto file = [](const char* path, int type) {
        return std::string(R"({"path": ")") + path + R"(", "resourceType": )" +
               std::to_string(type) + "}";
    };
    struct Case {
        const char* name;
        std::string text;
        bool accepts;
    };
    // The first eight rows give only a path. Without a resourceType each kind is expected to
    // refuse, whatever file the path names.
    const std::vector<Case> cases = {
        {"sprite without a resource type", object("CCSprite", R"({"path": "scene/tree.png"})"),
         false},
        {"tile map without a resource type",
         object("CCTMXTiledMap", R"({"path": "scene/ground.tmx"})"), false},
        {"particles without a resource type",
         object("CCParticleSystemQuad", R"({"path": "scene/spark.plist"})"), false},
        {"armature without a resource type",
         object("CCArmature", R"({"path": "scene/hero.ExportJson"})"), false},
        {"layout without a resource type",
         object("GUIComponent", R"({"path": "ui/panel.ExportJson"})"), false},
        {"effect without a resource type", object("CCComAudio", R"({"path": "sound/hit.wav"})"),
         false},
        {"music without a resource type",
         object("CCBackgroundAudio", R"({"path": "sound/theme.wav"})"), false},
        {"attribute without a resource type",
         object("CCComAttribute", R"({"path": "scene/stats.json"})"), false},
        {"sprite from a file", object("CCSprite", file("scene/tree.png", 0)), true},
        {"sprite from a file that is no .png", object("CCSprite", file("scene/tree.jpg", 0)),
         false},
        {"sprite from a missing file", object("CCSprite", file("scene/none.png", 0)), false},
        {"sprite of resource type 2", object("CCSprite", file("scene/tree.png", 2)), false},
        {"sprite without file data", R"({"classname": "CCSprite"})", false},
        {"sprite with neither path nor list", object("CCSprite", R"({"resourceType": 0})"), false},
        {"sprite from a frame of a list without .plist",
         object("CCSprite",
                R"({"path": "leaf.png", "plistFile": "scene/leaves.txt", "resourceType": 1})"),
         false},
        {"sprite from a frame the list lacks",
         object("CCSprite",
                R"({"path": "stem.png", "plistFile": "scene/leaves.plist", "resourceType": 1})"),
         false},
        {"tile map from a frame",
         object(
             "CCTMXTiledMap",
             R"({"path": "scene/ground.tmx", "plistFile": "scene/leaves.plist", "resourceType": 1})"),
         false},
        {"tile map from a file that is no .tmx", object("CCTMXTiledMap", file("scene/tree.png", 0)),
         false},
        {"particles from a file that is no .plist",
         object("CCParticleSystemQuad", file("scene/tree.png", 0)), false},
        {"armature from an unreadable file", object("CCArmature", file("scene/none.ExportJson", 0)),
         false},
        {"armature file naming no armature",
         object("CCArmature", file("scene/nameless.ExportJson", 0)), false},
        {"layout from a missing file", object("GUIComponent", file("ui/none.ExportJson", 0)),
         false},
        {"audio of another class",
         R"({"classname": "CCComAudio", "fileData": {"path": "sound/hit.wav", "resourceType": 0}})",
         true},
        {"attribute from an unparsable file",
         object("CCComAttribute", file("scene/broken.json", 0)), true},
        {"attribute from a climbing name", object("CCComAttribute", file("../stats.json", 0)),
         false},
        {"effect from an absolute name", object("CCComAudio", file("/dev/zero", 0)), false},
        {"controller with a name", R"({"classname": "CCComController", "name": "brain"})", true},
        {"not an object", "[1, 2]", false},
    };
    // ASSERT_NE stops the loop when a class name yields no component, since a null would make the
    // accepted check meaningless.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool accepted = false;
        CCComponent* component = made(c.text, accepted);
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(accepted, c.accepts);
    }
}

TEST_F(ComponentsTest, ARefusedComponentStillTakesItsNameAndTheControllerKeepsItsOwn)
{
    // accepted starts true, so the false checked below shows that made wrote it.
    bool accepted = true;
    CCComponent* sprite =
        made(R"({"classname": "CCSprite", "name": "tree", "fileData": {}})", accepted);
    EXPECT_FALSE(accepted);
    // The name is taken even though serialize refused the empty fileData.
    EXPECT_STREQ(sprite->getName(), "tree");
    CCComponent* controller =
        made(R"({"classname": "CCComController", "name": "brain"})", accepted);
    EXPECT_TRUE(accepted);
    // The controller keeps its class name as its own name and ignores "brain".
    EXPECT_STREQ(controller->getName(), "CCComController");
}

TEST_F(ComponentsTest, ASpriteFromAFrameLoadsTheListWithThePictureBesideIt)
{
    // The sheet writes a list and its picture under maps/.
    contentkit::SpriteSheet sheet("maps/a.plist");
    sheet.Add("leaf.png", contentkit::Canvas::Flat(20, 10, {30, 200, 40, 255}));
    ASSERT_TRUE(sheet.WriteTo(content));
    // The list's own picture name points elsewhere: the picture used is the one beside it.
    std::string description = sheet.Description();
    // 5 is the length of "a.png". Only that name changes, and the edited text is then written back
    // over the list.
    const std::string::size_type own = description.find("a.png");
    ASSERT_NE(own, std::string::npos);
    description.replace(own, 5, "b.png");
    writeText("maps/a.plist", description);
    bool accepted = false;
    CCComponent* component = made(R"({"classname": "CCSprite", "fileData":
        {"path": "leaf.png", "plistFile": "maps/a.plist", "resourceType": 1}})",
                                  accepted);
    ASSERT_TRUE(accepted);
    auto* sprite = dynamic_cast<engine::CCSprite*>(
        static_cast<engine::extension::CCComRender*>(component)->getNode());
    ASSERT_NE(sprite, nullptr);
    // The texture is looked up by the absolute path of maps/a.png. A match shows the picture
    // beside the list was loaded, not the b.png the list now names.
    EXPECT_EQ(sprite->getTexture(), engine::CCTextureCache::sharedTextureCache()->textureForKey(
                                        (temp.path() + "/maps/a.png").c_str()));
}

// A controller that says which of its callbacks ran.
class Recorder : public CCComController {
public:
    // The constructor is private, so make is the only way to create one. The new object is handed
    // to the autorelease pool before it is returned.
    static Recorder* make(std::vector<std::string>& calls, const char* name)
    {
        auto* made = new Recorder(calls, name);
        made->autorelease();
        return made;
    }
    // Returns true, so the dispatcher counts the touch as taken by this delegate.
    bool ccTouchBegan(engine::CCTouch*, engine::CCEvent*) override
    {
        m_calls.push_back(m_who + " one");
        return true;
    }
    void ccTouchesBegan(engine::CCSet*, engine::CCEvent*) override
    {
        m_calls.push_back(m_who + " all");
    }
    void keyBackClicked() override { m_calls.push_back(m_who + " back"); }

private:
    // m_calls refers to the caller's vector, which must outlive the recorder. m_who prefixes each
    // entry so the entries show which recorder was called, in order.
    Recorder(std::vector<std::string>& calls, const char* name) : m_calls(calls), m_who(name) {}
    std::vector<std::string>& m_calls;
    std::string m_who;
};

class InputDelegateTest : public ComponentsTest {
protected:
    void touch()
    {
        // Enables dispatching, then sends one touch with id 0 at (10, 10) through began and then
        // ended, so no touch stays down between calls.
        engine::CCTouchDispatcher* dispatcher = director->getTouchDispatcher();
        dispatcher->setDispatchEvents(true);
        auto* finger = new engine::CCTouch();
        finger->setTouchInfo(0, 10, 10);
        engine::CCSet touches;
        touches.addObject(finger);
        // The set keeps its own reference, so dropping this one leaves the touch alive as long as
        // the set is.
        finger->release();
        dispatcher->touchesBegan(&touches, nullptr);
        dispatcher->touchesEnded(&touches, nullptr);
    }

    std::vector<std::string> calls;
};

TEST_F(InputDelegateTest, AllAtOnceRegistersAtPriorityZeroAndAPriorityChangeReRegistersAtOnce)
{
    Recorder* early = Recorder::make(calls, "early");
    Recorder* late = Recorder::make(calls, "late");
    // early is registered at -1. late, enabled in all-at-once mode, lands at 0, so early is called
    // first even though late stores -5.
    director->getTouchDispatcher()->addStandardDelegate(early, -1);
    late->setTouchPriority(-5);
    late->setTouchEnabled(true);  // whole sets, at priority 0 whatever the stored one
    touch();
    EXPECT_EQ(calls, (std::vector<std::string>{"early all", "late all"}));

    calls.clear();
    director->getTouchDispatcher()->removeDelegate(early);
    Recorder* other = Recorder::make(calls, "other");
    other->setTouchMode(engine::kCCTouchesOneByOne);
    other->setTouchPriority(10);
    other->setTouchEnabled(true);
    late->setTouchMode(engine::kCCTouchesOneByOne);  // now one touch at a time, at -5
    touch();
    // Only late, first in priority order at -5, records the touch. other, at 10, records nothing.
    EXPECT_EQ(calls, std::vector<std::string>{"late one"});
    calls.clear();
    // Changing the priority takes effect at once: other, now at -10, comes first and late records
    // nothing.
    other->setTouchPriority(-10);
    touch();
    EXPECT_EQ(calls, std::vector<std::string>{"other one"});
    // Both recorders are switched off, so neither stays registered with the dispatcher after the
    // test.
    late->setTouchEnabled(false);
    other->setTouchEnabled(false);
}

TEST_F(InputDelegateTest, KeypadAndAccelerometerSwitchesIgnoreTheCurrentValue)
{
    Recorder* first = Recorder::make(calls, "first");
    // Enabling twice must not register twice, so one back press records a single entry.
    first->setKeypadEnabled(true);
    first->setKeypadEnabled(true);
    director->getKeypadDispatcher()->dispatchKeypadMSG(engine::kTypeBackClicked);
    first->setKeypadEnabled(false);
    // After one disable, the second back press reaches nobody, even though enable ran twice.
    director->getKeypadDispatcher()->dispatchKeypadMSG(engine::kTypeBackClicked);
    EXPECT_EQ(calls, std::vector<std::string>{"first back"});

    auto* accelerometer = engine::AccelerometerDispatcher::sharedAccelerometerDispather();
    Recorder* second = Recorder::make(calls, "second");
    // The accelerometer dispatcher holds one delegate, and the second enable takes it over from
    // first.
    first->setAccelerometerEnabled(true);
    second->setAccelerometerEnabled(true);
    first->setAccelerometerEnabled(true);  // already on: the second keeps the readings
    EXPECT_EQ(accelerometer->getDelegate(), static_cast<engine::CCAccelerometerDelegate*>(second));
    second->setAccelerometerEnabled(false);
    // Disabling the current holder leaves the dispatcher with no delegate.
    EXPECT_EQ(accelerometer->getDelegate(), nullptr);
}

TEST_F(InputDelegateTest, ADestroyedControllerLeavesNoDispatcherPointingAtIt)
{
    auto* accelerometer = engine::AccelerometerDispatcher::sharedAccelerometerDispather();
    auto* controller = new CCComController();
    controller->setAccelerometerEnabled(true);
    ASSERT_EQ(accelerometer->getDelegate(),
              static_cast<engine::CCAccelerometerDelegate*>(controller));
    // This release drops the only reference and destroys the controller, and the dispatcher must
    // not keep pointing at it.
    controller->release();
    EXPECT_EQ(accelerometer->getDelegate(), nullptr);

    // One that lost the readings to another leaves the other's registration alone.
    Recorder* keeper = Recorder::make(calls, "keeper");
    auto* loser = new CCComController();
    loser->setAccelerometerEnabled(true);
    keeper->setAccelerometerEnabled(true);
    // loser no longer holds the readings, so destroying it must leave keeper's registration in
    // place.
    loser->release();
    EXPECT_EQ(accelerometer->getDelegate(), static_cast<engine::CCAccelerometerDelegate*>(keeper));
    keeper->setAccelerometerEnabled(false);
}

}  // namespace
