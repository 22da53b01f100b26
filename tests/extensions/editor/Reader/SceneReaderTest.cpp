// Loading scene files: every component kind from a generated scene, the game objects' keys and
// defaults, the order and limits of components and children, and files that are missing or
// malformed, none of which stops the program.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base_nodes/CCNode.h"
#include "engine/cocoa/CCArray.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/tilemap_parallax_nodes/CCTMXTiledMap.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/Components/CCComAttribute.h"
#include "extensions/editor/Components/CCComAudio.h"
#include "extensions/editor/Components/CCComController.h"
#include "extensions/editor/Components/CCComRender.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/Reader/SceneReader.h"
#include "extensions/editor/Trigger/TriggerMng.h"
#include "tests/extensions/editor/Reader/SceneTestSupport.h"

using contentkit::SceneComponent;
using contentkit::SceneObject;
using engine::CCNode;
using engine::extension::CCComAttribute;
using engine::extension::CCComAudio;
using engine::extension::CCComRender;
using engine::extension::SceneReader;
using engine::extension::TriggerMng;

namespace {

// Adds helpers that load a scene through the shared scene reader and look into the node tree it
// builds. The file names are relative to the temporary content folder, which the base fixture
// makes the only search path.
class SceneReaderTest : public reader_test::SceneLoadTest {
protected:
    // Returns the root node built from the file, or null when the file gives no root. The reader
    // also keeps the last root it built, which the first test checks through getNode.
    CCNode* loadScene(const std::string& path)
    {
        return SceneReader::sharedSceneReader()->createNodeWithSceneFile(path.c_str());
    }

    // The index follows the order in which children were added, so tests use it to check ordering.
    // There is no bounds check, so callers assert the child count first.
    static CCNode* childAt(CCNode* node, unsigned int index)
    {
        return static_cast<CCNode*>(node->getChildren()->objectAtIndex(index));
    }

    // Finds a component by name and, if it is a render component, casts the node it holds to the
    // expected type. Either miss gives null, so a test can assert instead of crashing; for
    // example, renderOf<CCSprite>(node, "CCSprite") is null if that component holds a tiled map.
    template <typename Kind>
    static Kind* renderOf(CCNode* node, const char* name)
    {
        auto* render = dynamic_cast<CCComRender*>(node->getComponent(name));
        return render != nullptr ? dynamic_cast<Kind*>(render->getNode()) : nullptr;
    }
};

// Writes every file the component kinds load, then a scene whose root holds two game objects. One
// carries one component of each kind; the other carries a sprite taken from a sprite sheet frame.
TEST_F(SceneReaderTest, AGeneratedSceneWithEveryComponentKindLoads)
{
    writeComponentFiles();
    // writeComponentFiles asserts inside a void helper, and a failed assertion there only returns
    // from the helper, so the failure must be checked here to stop the test.
    ASSERT_FALSE(HasFatalFailure());
    // The later checks read 30 back as the x position, 7 as the tag and 2 as the z order. The
    // armature entry names "stand" as the movement to play, and the background audio entry sets
    // its loop flag.
    SceneObject all{"all", 30, 40, 7, 2};
    all.components = {
        {"CCSprite", "scene/tree.png"},
        {"CCTMXTiledMap", "scene/ground.tmx"},
        {"CCParticleSystemQuad", "scene/spark.plist"},
        {"CCArmature", "scene/hero.ExportJson", 0, "", false, "stand"},
        {"GUIComponent", "ui/panel.ExportJson"},
        {"CCComAudio", "sound/hit.wav"},
        {"CCBackgroundAudio", "sound/theme.wav", 0, "", true},
        {"CCComAttribute", "scene/stats.json"},
        {"CCComController"},
    };
    // Resource type 1 with a plist takes the sprite from the frame "leaf.png" in
    // scene/leaves.plist (20 wide) rather than from a picture file.
    SceneComponent leaf{"CCSprite", "leaf.png", 1, "scene/leaves.plist"};
    // With a name set, the component is looked up as "leaf" instead of by its class name.
    leaf.name = "leaf";
    SceneObject framed{"framed", 0, 0, 8};
    framed.components = {leaf};
    // The tags 7 and 8 let the checks below find each game object under the root.
    ASSERT_TRUE(
        contentkit::WriteScene(content, "scene/all.json", {"root", 0, 0, 1, 0, {}, {all, framed}}));

    CCNode* root = loadScene("scene/all.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(SceneReader::sharedSceneReader()->getNode(), root);
    ASSERT_EQ(root->getChildrenCount(), 2u);
    CCNode* node = root->getChildByTag(7);
    ASSERT_NE(node, nullptr);
    // Position and z order come from the game object's own keys.
    EXPECT_EQ(node->getPosition().x, 30);
    EXPECT_EQ(node->getZOrder(), 2);

    auto* sprite = renderOf<engine::CCSprite>(node, "CCSprite");
    ASSERT_NE(sprite, nullptr);
    // 32 is the width of scene/tree.png as written by writeComponentFiles.
    EXPECT_EQ(sprite->getContentSize().width, 32);
    // A render component's node is added as a child of its game object.
    EXPECT_EQ(sprite->getParent(), node);
    auto* map = renderOf<engine::CCTMXTiledMap>(node, "CCTMXTiledMap");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapSize().width, 4);
    auto* particles = renderOf<engine::CCParticleSystemQuad>(node, "CCParticleSystemQuad");
    ASSERT_NE(particles, nullptr);
    // The particle node keeps its own origin instead of taking the object's x of 30.
    EXPECT_EQ(particles->getPosition().x, 0);
    auto* armature = renderOf<engine::extension::CCArmature>(node, "CCArmature");
    ASSERT_NE(armature, nullptr);
    // The armature plays the movement named in its component data as soon as it is loaded.
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "stand");
    EXPECT_TRUE(armature->getAnimation()->getIsPlaying());
    auto* group = renderOf<engine::ui::TouchGroup>(node, "GUIComponent");
    ASSERT_NE(group, nullptr);
    // The GUI component wraps the loaded layout in a touch group, so the layout's widgets can be
    // found by name.
    EXPECT_NE(group->getWidgetByName("badge"), nullptr);
    // Five render nodes, all under the game object.
    EXPECT_EQ(node->getChildrenCount(), 5u);

    auto* effect = dynamic_cast<CCComAudio*>(node->getComponent("CCComAudio"));
    ASSERT_NE(effect, nullptr);
    // The stored file name is the full path under the search folder, not the relative name from
    // the scene.
    EXPECT_EQ(effect->getFile(), temp.path() + "/sound/hit.wav");
    EXPECT_FALSE(effect->isLoop());
    // Background audio is also a CCComAudio but is kept under its own name, and its loop flag
    // comes from the component's data.
    auto* music = dynamic_cast<CCComAudio*>(node->getComponent("CCBackgroundAudio"));
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isLoop());
    // Mix_PlayingMusic returns 1 while music is playing.
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "background music starts as the scene is read";
    auto* attribute = dynamic_cast<CCComAttribute*>(node->getComponent("CCComAttribute"));
    ASSERT_NE(attribute, nullptr);
    ASSERT_TRUE(attribute->getDocument().IsObject());
    // The attribute component parses scene/stats.json, so "hp" reads as 12.
    EXPECT_EQ(attribute->getDocument()["hp"].GetInt(), 12);
    EXPECT_NE(
        dynamic_cast<engine::extension::CCComController*>(node->getComponent("CCComController")),
        nullptr);

    auto* leafSprite = renderOf<engine::CCSprite>(root->getChildByTag(8), "leaf");
    ASSERT_NE(leafSprite, nullptr);
    // 20 is the width of the "leaf.png" frame in the sheet, not the width of any standalone
    // picture.
    EXPECT_EQ(leafSprite->getContentSize().width, 20);

    // Removing the music's component stops it.
    node->removeComponent("CCBackgroundAudio");
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// Each key on a game object sets the matching property. The root has none of these keys, so it
// keeps the node defaults: visible, tag -1, scale 1 and z order 0.
TEST_F(SceneReaderTest, GameObjectKeysApplyWithTheirDefaults)
{
    writeText("scene/keys.json", R"({"classname": "CCNode", "gameobjects": [
        {"classname": "CCNode", "x": 12.5, "y": -3, "visible": 0, "objecttag": 44,
         "zorder": -2, "scalex": 2, "scaley": 0.5, "rotation": 90}]})");
    CCNode* root = loadScene("scene/keys.json");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(root->getTag(), -1);
    EXPECT_EQ(root->getScaleX(), 1.0f);
    EXPECT_EQ(root->getZOrder(), 0);
    CCNode* child = root->getChildByTag(44);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getPosition().x, 12.5f);
    EXPECT_EQ(child->getPosition().y, -3.0f);
    // A numeric visible of 0 reads as false.
    EXPECT_FALSE(child->isVisible());
    EXPECT_EQ(child->getZOrder(), -2);
    EXPECT_EQ(child->getScaleX(), 2.0f);
    EXPECT_EQ(child->getScaleY(), 0.5f);
    EXPECT_EQ(child->getRotation(), 90.0f);
}

// A null element stops reading its list, so the entries after it are lost while those before it
// stay.
TEST_F(SceneReaderTest, ANullEntryEndsTheComponentsAndTheChildren)
{
    ASSERT_TRUE(contentkit::WritePicture(content, "scene/a.png", 8, 8));
    writeText("scene/nulls.json", R"({"classname": "CCNode",
        "components": [
          {"classname": "CCSprite", "name": "first", "fileData": {"path": "scene/a.png", "resourceType": 0}},
          null,
          {"classname": "CCSprite", "name": "third", "fileData": {"path": "scene/a.png", "resourceType": 0}}],
        "gameobjects": [{"classname": "CCNode", "objecttag": 1}, null,
                        {"classname": "CCNode", "objecttag": 3}]})");
    CCNode* root = loadScene("scene/nulls.json");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->getComponent("first"), nullptr);
    EXPECT_EQ(root->getComponent("third"), nullptr);
    EXPECT_NE(root->getChildByTag(1), nullptr);
    EXPECT_EQ(root->getChildByTag(3), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 2u);  // the sprite and the first child
}

// Both sprites fall back to the name "CCSprite". The first one attached is kept, so only the
// 8-wide sprite is shown and no second render node is added.
TEST_F(SceneReaderTest, OnlyTheFirstOfTwoSameNamedComponentsIsAttached)
{
    ASSERT_TRUE(contentkit::WritePicture(content, "scene/a.png", 8, 8));
    ASSERT_TRUE(contentkit::WritePicture(content, "scene/b.png", 16, 16));
    writeText("scene/twice.json", R"({"classname": "CCNode", "components": [
          {"classname": "CCSprite", "fileData": {"path": "scene/a.png", "resourceType": 0}},
          {"classname": "CCSprite", "fileData": {"path": "scene/b.png", "resourceType": 0}}]})");
    CCNode* root = loadScene("scene/twice.json");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    auto* sprite = renderOf<engine::CCSprite>(root, "CCSprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize().width, 8);
    EXPECT_EQ(childAt(root, 0), sprite);
}

// An entry whose classname is not CCNode, or that has no classname, is skipped along with its own
// game objects (tag 5 never appears), while the siblings after it still load.
TEST_F(SceneReaderTest, AChildThatIsNoNodeIsDroppedWithItsSubtreeAndItsSiblingsStay)
{
    writeText("scene/drop.json", R"({"classname": "CCNode", "gameobjects": [
        {"classname": "CCNode", "objecttag": 1},
        {"classname": "CCSprite", "objecttag": 2,
         "gameobjects": [{"classname": "CCNode", "objecttag": 5}]},
        {"objecttag": 6},
        {"classname": "CCNode", "objecttag": 3}]})");
    CCNode* root = loadScene("scene/drop.json");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 2u);
    EXPECT_EQ(childAt(root, 0)->getTag(), 1);
    EXPECT_EQ(childAt(root, 1)->getTag(), 3);
}

// Components are attached before child game objects are built, so the render node is child 0 and
// the tag-2 object is child 1.
TEST_F(SceneReaderTest, RenderNodesArriveBeforeChildGameObjects)
{
    ASSERT_TRUE(contentkit::WritePicture(content, "scene/a.png", 8, 8));
    SceneObject root{"root", 0, 0, 1};
    root.components = {{"CCSprite", "scene/a.png"}};
    root.children = {SceneObject{"child", 0, 0, 2}};
    ASSERT_TRUE(contentkit::WriteScene(content, "scene/order.json", root));
    CCNode* node = loadScene("scene/order.json");
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->getChildrenCount(), 2u);
    EXPECT_EQ(childAt(node, 0), renderOf<engine::CCSprite>(node, "CCSprite"));
    EXPECT_EQ(childAt(node, 1)->getTag(), 2);
}

// Files that must not stop the program: each gives the root it can (or null) and says why
// in a log line.
TEST_F(SceneReaderTest, MalformedScenesLoadWhatTheyCanWithoutCrashing)
{
    ASSERT_TRUE(contentkit::WritePicture(content, "scene/a.png", 8, 8));
    // Wraps a tagged node in 2000 levels of game objects, which nests past the reader's depth
    // limit. The reader keeps the shallow levels, so the root still has one child.
    std::string deep = R"({"classname": "CCNode", "objecttag": 0})";
    for (int i = 0; i < 2000; ++i) {
        deep = R"({"classname": "CCNode", "gameobjects": [)" + deep + "]}";
    }
    struct Case {
        const char* name;
        std::string text;  // empty: no file at all
        // Whether a root is expected. logWords is a phrase the captured log must contain; an empty
        // phrase matches any log, because find("") returns 0.
        bool builds;
        const char* logWords;
    };
    const std::vector<Case> cases = {
        {"missing file", "", false, "not loaded"},
        {"zero first byte", std::string("\0{}", 3), false, "not loaded"},
        {"not JSON", "{\"classname\": \"CCNode\",", false, "not valid JSON"},
        {"array root", R"([{"classname": "CCNode"}])", false, "not a \"CCNode\""},
        {"root of another class", R"({"classname": "CCSprite"})", false, "not a \"CCNode\""},
        {"root without classname", R"({"x": 1})", false, "not a \"CCNode\""},
        {"wrong-typed keys", R"({"classname": "CCNode", "visible": true, "objecttag": 1.5,
           "x": "left", "components": {"a": 1}, "gameobjects": "none", "Triggers": 5})",
         true, ""},
        {"component without classname", R"({"classname": "CCNode", "components": [{"name": "x"}]})",
         true, "(no classname)"},
        {"component of a widget class", R"({"classname": "CCNode", "components": [
           {"classname": "Button", "fileData": {"path": "scene/a.png", "resourceType": 0}}]})",
         true, "no component kind \"Button\""},
        {"component of an unknown class", R"({"classname": "CCNode", "components": [
           {"classname": "CCLabel"}]})",
         true, "no component kind"},
        {"file data of the wrong type", R"({"classname": "CCNode", "components": [
           {"classname": "CCSprite", "fileData": "scene/a.png"}]})",
         true, "refused"},
        {"component element not an object", R"({"classname": "CCNode", "components": [7, "x"]})",
         true, "no component kind"},
        {"absolute file name",
         R"({"classname": "CCNode", "components": [
           {"classname": "CCSprite", "fileData": {"path": ")" +
             temp.path() + R"(/scene/a.png", "resourceType": 0}}]})",
         true, "only names inside the search folders"},
        {"climbing file name", R"({"classname": "CCNode", "components": [
           {"classname": "CCComAttribute", "fileData": {"path": "scene/../../a.json", "resourceType": 0}}]})",
         true, "only names inside the search folders"},
        {"missing image", R"({"classname": "CCNode", "components": [
           {"classname": "CCSprite", "fileData": {"path": "scene/gone.png", "resourceType": 0}}]})",
         true, "refused"},
        {"nested past the limit", deep, true, "nested deeper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // &c - &cases[0] is the case's index, so each case writes its own file; the fourth case,
        // for example, uses scene/bad_3.json.
        const std::string path =
            std::string("scene/bad_") + std::to_string(&c - &cases[0]) + ".json";
        // Only the missing-file case has empty text. The zero-byte case holds three bytes, so it
        // is written.
        if (!c.text.empty()) {
            writeText(path, c.text);
        }
        // The reader prints its reasons to stdout, which is captured here for the log check.
        testing::internal::CaptureStdout();
        CCNode* root = loadScene(path);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(root != nullptr, c.builds);
        if (root != nullptr) {
            // Nothing of a refused component is shown; the deep file keeps its first levels.
            EXPECT_EQ(root->getChildrenCount(), c.text == deep ? 1u : 0u);
        }
        // The full log is printed when the phrase is not found.
        EXPECT_NE(log.find(c.logWords), std::string::npos) << log;
        frame();
    }
}

// A CCSprite root builds no node, yet trigger 4 and its event 9 still reach the trigger manager.
TEST_F(SceneReaderTest, TriggersAreReadEvenWhenTheRootBuildsNoNode)
{
    writeText("scene/triggers.json", R"({"classname": "CCSprite",
        "Triggers": [{"id": 4, "events": [{"id": 9}]}]})");
    EXPECT_EQ(loadScene("scene/triggers.json"), nullptr);
    ASSERT_NE(TriggerMng::getInstance()->getTriggerObj(4), nullptr);
    ASSERT_NE(TriggerMng::getInstance()->get(9), nullptr);
    // Event 9 lists exactly the one trigger.
    EXPECT_EQ(TriggerMng::getInstance()->get(9)->count(), 1u);
}

}  // namespace
