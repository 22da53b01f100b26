#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <tinyxml2.h>

#include <set>
#include <string>
#include <vector>

#include "engine/cocoa/CCDictionary.h"
#include "engine/cocoa/CCGeometry.h"
#include "engine/cocoa/CCString.h"
#include "tests/content_kit/KitTest.h"
#include "tests/support/content/Armature.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/Scene.h"
#include "tests/support/content/Shapes.h"

using contentkit::ArmatureFile;
using rapidjson::Value;

namespace {

typedef kit_test::KitTest KitEditorFiles;

std::string Str(const Value& object, const char* key)
{
    return object.HasMember(key) && object[key].IsString() ? object[key].GetString() : "<none>";
}

// Collects the "name" of each element of a JSON array, in order.
std::vector<std::string> Names(const Value& array)
{
    std::vector<std::string> names;
    for (const Value& item : array.GetArray()) {
        names.push_back(Str(item, "name"));
    }
    return names;
}

// Works like Names for XML, over the direct children called element, in document order. A null
// parent gives an empty list, so an absent TextureAtlas shows up as a size of 0.
std::vector<std::string> XmlNames(const tinyxml2::XMLElement* parent, const char* element)
{
    std::vector<std::string> names;
    for (const tinyxml2::XMLElement* child = parent ? parent->FirstChildElement(element) : nullptr;
         child != nullptr; child = child->NextSiblingElement(element)) {
        names.push_back(child->Attribute("name") ? child->Attribute("name") : "<none>");
    }
    return names;
}

// The bone and movement names the armature sample is expected to hold, in the order both formats
// list them.
const std::vector<std::string> kBones = {"body", "head"};
const std::vector<std::string> kMovements = {"stand", "attack"};

}  // namespace

TEST_F(KitEditorFiles, TheArmatureJsonNamesBonesMovementsEventsAndItsSheet)
{
    const ArmatureFile file = ArmatureFile::Sample("anim/hero.ExportJson", "hero");
    ASSERT_TRUE(file.WriteTo(*content));
    rapidjson::Document document;
    ParseJson("anim/hero.ExportJson", document);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_DOUBLE_EQ(1, document["content_scale"].GetDouble());

    const Value& armature = document["armature_data"][0];
    EXPECT_EQ("hero", Str(armature, "name"));
    // The version must be at least 0.3 because the loop below reads each frame's "fi" id.
    EXPECT_GE(armature["version"].GetDouble(), 0.3) << "frames carry frame ids";
    EXPECT_EQ(kBones, Names(armature["bone_data"]));
    // The second bone, "head", hangs under "body".
    EXPECT_EQ("body", Str(armature["bone_data"][1], "parent"));
    const Value& display = armature["bone_data"][0]["display_data"][0];
    EXPECT_EQ(0, display["displayType"].GetInt());

    const Value& animation = document["animation_data"][0];
    EXPECT_EQ("hero", Str(animation, "name"));
    EXPECT_EQ(kMovements, Names(animation["mov_data"]));
    const Value& attack = animation["mov_data"][1];
    EXPECT_FALSE(attack["lp"].GetBool());
    std::set<std::string> events;
    for (const Value& track : attack["mov_bone_data"].GetArray()) {
        // previous starts at -1 so that a first frame at index 0 passes the strictly increasing
        // check. Each bone track starts its order again.
        int previous = -1;
        for (const Value& frame : track["frame_data"].GetArray()) {
            EXPECT_GT(frame["fi"].GetInt(), previous) << "frames in time order";
            previous = frame["fi"].GetInt();
            if (frame.HasMember("evt")) {
                events.insert(frame["evt"].GetString());
            }
        }
    }
    EXPECT_EQ(std::set<std::string>{"hit"}, events);

    const Value& sheets = document["config_file_path"];
    ASSERT_EQ(1u, sheets.Size());
    // config_file_path is relative to the ExportJson's folder, so "anim/" is put in front to get
    // the path the sheet was written to.
    const std::string sheet = std::string("anim/") + sheets[0].GetString();
    EXPECT_EQ(file.SheetPath(), sheet);
    EXPECT_TRUE(content->Has("anim/hero0.png"))
        << "the image beside the sheet, as the reader makes it";
    // Loading the sheet into the shared frame cache lets each bone's display name be looked up as
    // a sprite frame. A bone whose picture is not in the sheet gives null.
    engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(sheet.c_str());
    for (const Value& bone : armature["bone_data"].GetArray()) {
        const std::string picture = Str(bone["display_data"][0], "name");
        EXPECT_NE(nullptr, engine::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(
                               picture.c_str()))
            << picture;
    }
    EXPECT_EQ(2u, document["texture_data"].Size());
}

TEST_F(KitEditorFiles, TheArmatureXmlTwinHoldsTheSameArmature)
{
    const ArmatureFile file = ArmatureFile::Sample("anim/hero.xml", "hero");
    // The sample is expected to take the XML form from the path's ending, and that is confirmed
    // before writing.
    ASSERT_TRUE(file.IsXml());
    ASSERT_TRUE(file.WriteTo(*content));
    const std::string text = Read("anim/hero.xml");
    tinyxml2::XMLDocument document;
    ASSERT_EQ(tinyxml2::XML_SUCCESS, document.Parse(text.c_str(), text.size()));
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    ASSERT_NE(nullptr, root);
    EXPECT_FLOAT_EQ(2.0f, root->FloatAttribute("version"));
    const tinyxml2::XMLElement* armature =
        root->FirstChildElement("armatures")->FirstChildElement("armature");
    EXPECT_EQ(kBones, XmlNames(armature, "b"));
    EXPECT_STREQ("body",
                 armature->FirstChildElement("b")->NextSiblingElement("b")->Attribute("parent"));
    const tinyxml2::XMLElement* animation =
        root->FirstChildElement("animations")->FirstChildElement("animation");
    EXPECT_EQ(kMovements, XmlNames(animation, "mov"));
    // With no name given, this is the element after the first "mov", which is "attack", as the
    // kMovements check has just shown.
    const tinyxml2::XMLElement* attack = animation->FirstChildElement("mov")->NextSiblingElement();
    // The default of -1 makes a missing lp attribute fail instead of reading as 0.
    EXPECT_EQ(0, attack->IntAttribute("lp", -1));
    int total = 0;
    bool hit = false;
    for (const tinyxml2::XMLElement* f = attack->FirstChildElement("b")->FirstChildElement("f");
         f != nullptr; f = f->NextSiblingElement("f")) {
        // A frame without dr fails here instead of counting as zero.
        EXPECT_GE(f->IntAttribute("dr", -1), 0);
        hit = hit || (f->Attribute("evt") && std::string(f->Attribute("evt")) == "hit");
        total += f->IntAttribute("dr");
    }
    EXPECT_TRUE(hit);
    // The durations add up to the movement's own dr. For example, frames of 4 and 6 fill a
    // movement whose dr is 10.
    EXPECT_EQ(attack->IntAttribute("dr"), total) << "the frame durations fill the movement";
    // Two SubTexture entries match the two texture_data entries of the JSON form.
    EXPECT_EQ(2u, XmlNames(root->FirstChildElement("TextureAtlas"), "SubTexture").size());
}

TEST_F(KitEditorFiles, ASceneFileNestsGameObjectsWithTheirComponents)
{
    // The ground child's 10, 20 and 2 come back below as y 20 and objecttag 2, so the fields after
    // the name are read as x, y and tag.
    contentkit::SceneObject root{"map", 0, 0, 1};
    root.children.push_back({"ground", 10, 20, 2, 0, {{"CCSprite", "map/ground.png"}}});
    // The armature component selects "stand" as its action. The audio component's true comes back
    // below as loop 1.
    root.children.push_back({"effects",
                             0,
                             0,
                             3,
                             1,
                             {{"CCParticleSystemQuad", "effects/ring.plist"},
                              {"CCArmature", "anim/hero.ExportJson", 0, "", false, "stand"},
                              {"CCBackgroundAudio", "sound/back.mp3", 0, "", true}}});
    ASSERT_TRUE(contentkit::WriteScene(*content, "scene/map.json", root));
    rapidjson::Document document;
    ParseJson("scene/map.json", document);
    ASSERT_FALSE(HasFatalFailure());
    // The root is written as a plain CCNode, and it carries a Triggers array even though no
    // triggers are given.
    EXPECT_EQ("CCNode", Str(document, "classname"));
    EXPECT_TRUE(document["Triggers"].IsArray());
    const Value& children = document["gameobjects"];
    ASSERT_EQ(2u, children.Size());
    EXPECT_EQ(2, children[0]["objecttag"].GetInt());
    EXPECT_DOUBLE_EQ(20, children[0]["y"].GetDouble());
    const Value& components = children[1]["components"];
    ASSERT_EQ(3u, components.Size());
    EXPECT_EQ("CCParticleSystemQuad", Str(components[0], "classname"));
    EXPECT_EQ("effects/ring.plist", Str(components[0]["fileData"], "path"));
    EXPECT_EQ(0, components[0]["fileData"]["resourceType"].GetInt());
    EXPECT_EQ("stand", Str(components[1], "selectedactionname"));
    EXPECT_EQ(1, components[2]["loop"].GetInt());
    // A child with no children still writes an empty gameobjects array.
    EXPECT_EQ(0u, children[0]["gameobjects"].Size());
}

// Read the way the physics shape cache reads it: a dictionary of strings.
TEST_F(KitEditorFiles, AShapeListHoldsBodiesOfPolygonsAndCircles)
{
    ASSERT_TRUE(contentkit::ShapeFile::Sample("shapes/balls.plist").WriteTo(*content));
    engine::CCDictionary* root =
        engine::CCDictionary::createWithContentsOfFile("shapes/balls.plist");
    ASSERT_NE(nullptr, root);
    auto* metadata = static_cast<engine::CCDictionary*>(root->objectForKey("metadata"));
    ASSERT_NE(nullptr, metadata);
    EXPECT_EQ(1, metadata->valueForKey("format")->intValue());
    EXPECT_FLOAT_EQ(32, metadata->valueForKey("ptm_ratio")->floatValue());
    auto* bodies = static_cast<engine::CCDictionary*>(root->objectForKey("bodies"));
    ASSERT_NE(nullptr, bodies);

    auto* box = static_cast<engine::CCDictionary*>(bodies->objectForKey("box"));
    ASSERT_NE(nullptr, box);
    const engine::CCPoint anchor =
        engine::CCPointFromString(box->valueForKey("anchorpoint")->getCString());
    EXPECT_FLOAT_EQ(0.5f, anchor.x);
    auto* fixtures = static_cast<engine::CCArray*>(box->objectForKey("fixtures"));
    ASSERT_NE(nullptr, fixtures);
    ASSERT_EQ(1u, fixtures->count());
    auto* polygon = static_cast<engine::CCDictionary*>(fixtures->objectAtIndex(0));
    EXPECT_STREQ("POLYGON", polygon->valueForKey("fixture_type")->getCString());
    EXPECT_EQ(0xFFFF, polygon->valueForKey("filter_maskBits")->intValue());
    // The polygon leaves userdataCbValue out entirely, while the circle below sets it to 7.
    EXPECT_EQ(nullptr, polygon->objectForKey("userdataCbValue"));
    auto* polygons = static_cast<engine::CCArray*>(polygon->objectForKey("polygons"));
    ASSERT_EQ(1u, polygons->count());
    auto* vertices = static_cast<engine::CCArray*>(polygons->objectAtIndex(0));
    ASSERT_EQ(4u, vertices->count());
    // Vertices are stored as point strings and read back with CCPointFromString, and the first
    // corner lies at -32, -32.
    const engine::CCPoint first = engine::CCPointFromString(
        static_cast<engine::CCString*>(vertices->objectAtIndex(0))->getCString());
    EXPECT_FLOAT_EQ(-32, first.x);
    EXPECT_FLOAT_EQ(-32, first.y);

    auto* ball = static_cast<engine::CCDictionary*>(bodies->objectForKey("ball"));
    ASSERT_NE(nullptr, ball);
    auto* circle = static_cast<engine::CCDictionary*>(
        static_cast<engine::CCArray*>(ball->objectForKey("fixtures"))->objectAtIndex(0));
    EXPECT_STREQ("CIRCLE", circle->valueForKey("fixture_type")->getCString());
    EXPECT_EQ(7, circle->valueForKey("userdataCbValue")->intValue());
    auto* shape = static_cast<engine::CCDictionary*>(circle->objectForKey("circle"));
    ASSERT_NE(nullptr, shape);
    EXPECT_FLOAT_EQ(16, shape->valueForKey("radius")->floatValue());
    EXPECT_FLOAT_EQ(0, engine::CCPointFromString(shape->valueForKey("position")->getCString()).x);
}

TEST_F(KitEditorFiles, TheStatesArmaturesHaveTheBonesAndMovementsTheirUsersPlay)
{
    // Writing the "battle" state writes the story NPC and lose armatures checked below, among its
    // other files.
    ASSERT_TRUE(contentkit::WriteState(*content, "battle"));
    rapidjson::Document story;
    ParseJson("anim/anim_npc_story.ExportJson", story);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ("anim_npc_story", Str(story["armature_data"][0], "name"));
    EXPECT_EQ(std::vector<std::string>{"enemy"}, Names(story["armature_data"][0]["bone_data"]));
    // The movement names "1", "2" and "wait" are compared as strings, in this order.
    EXPECT_EQ((std::vector<std::string>{"1", "2", "wait"}),
              Names(story["animation_data"][0]["mov_data"]));
    rapidjson::Document lose;
    ParseJson("ui/anim_lose.ExportJson", lose);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(std::vector<std::string>{"lose_in"}, Names(lose["animation_data"][0]["mov_data"]));
}
