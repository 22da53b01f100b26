/*
 * Exercises the shared shape cache by writing property-list shape files into a temporary content
 * folder, loading them, and attaching the named bodies' fixtures to bodies in a physics world the
 * test owns. Helpers parse a generated file into a tree, let a test alter one entry and write it
 * back, so a single malformed field can be tested while the rest stays valid. Because the cache is
 * one shared instance, its entries and its points-per-metre ratio persist between tests. That is
 * why every test uses its own body names, and why the frame test compares the ratio with the value
 * it found. Captured standard output shows why a file or body was left out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Battle/GB2ShapeCache.h"
#include "engine/platform/linux/CCPropertyList.h"
#include "tests/support/content/ContentFolder.h"
#include "tests/support/content/Plist.h"
#include "tests/support/content/Shapes.h"
#include "tests/support/tables/TreeFolder.h"

namespace {

using contentkit::ShapeBody;
using contentkit::ShapeFile;
using contentkit::ShapeFixture;
using Value = engine::CCPropertyListValue;

// Searches the parallel keys and values of a dictionary in order and returns null when the key is
// absent; the helpers below dereference the result, so they rely on the generated file having the
// key.
Value* entryOf(Value& dictionary, const std::string& key)
{
    for (size_t i = 0; i < dictionary.keys.size(); ++i) {
        if (dictionary.keys[i] == key) {
            return &dictionary.values[i];
        }
    }
    return nullptr;
}

// The file's text after a change to its tree.
std::string changed(const ShapeFile& file, const std::function<void(Value&)>& change)
{
    const std::string text = file.Description();
    Value root;
    std::string error;
    // A parse failure fails the test and shows the parser's message.
    EXPECT_TRUE(engine::ccParsePropertyList(text.data(), text.size(), &root, &error)) << error;
    change(root);
    return engine::ccWritePropertyList(root);
}

// The first fixture of the named body.
Value& fixtureOf(Value& root, const std::string& body)
{
    // Walks bodies, then the named body, then its fixtures array; at(0) throws if that array is
    // empty.
    return entryOf(*entryOf(*entryOf(root, "bodies"), body), "fixtures")->values.at(0);
}

// Only the outlines are set; every other setting keeps ShapeFixture's defaults.
ShapeFixture polygons(std::vector<std::vector<contentkit::Point>> outlines)
{
    ShapeFixture fixture;
    fixture.polygons = std::move(outlines);
    return fixture;
}

// A 64-point square centred on the origin, which is 2 by 2 metres at 32 points per metre.
const std::vector<contentkit::Point> kSquare = {{-32, -32}, {32, -32}, {32, 32}, {-32, 32}};

}  // namespace

class ShapeCacheTest : public ::testing::Test {
protected:
    // Writes the file under a name of this test's own and loads it.
    bool load(const std::string& name, const std::string& text)
    {
        const std::string path = "shapes/" + name + ".plist";
        EXPECT_TRUE(content.Write(path, text));
        // The cache reports problems on standard output, so the captured text lets tests check why
        // a load or a body was refused.
        testing::internal::CaptureStdout();
        const bool loaded = cache->addShapesWithFile(path);
        log = testing::internal::GetCapturedStdout();
        return loaded;
    }
    bool load(const ShapeFile& file) { return load(file.path, file.Description()); }

    b2Body* bodyWith(const std::string& shape)
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        // Each body lives in this test's own world, which is destroyed with the fixture.
        b2Body* body = world.CreateBody(&def);
        cache->addFixturesToBody(body, shape);
        return body;
    }

    // The body's fixtures in the order they were made (the library lists the newest first).
    static std::vector<b2Fixture*> fixtures(b2Body* body)
    {
        std::vector<b2Fixture*> list;
        for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            // Inserting at the front reverses the newest-first list, so index 0 is the first
            // fixture in the file.
            list.insert(list.begin(), f);
        }
        return list;
    }

    tablefixture::TreeFolder folder;
    contentkit::ContentFolder content{folder.Path()};
    engine::GB2ShapeCache* cache = engine::GB2ShapeCache::sharedGB2ShapeCache();
    b2World world{b2Vec2(0, 0)};
    std::string log;
};

TEST_F(ShapeCacheTest, APolygonFixtureBecomesOneFixturePerPolygonWithSharedSettingsInMetres)
{
    ShapeFixture shared = polygons(
        {kSquare, {{64, -32}, {96, -32}, {96, 0}}, {{0, 0}, {16, 0}, {16, 16}, {0, 16}, {-8, 8}}});
    shared.friction = 0.3f;
    shared.density = 2;
    shared.restitution = 0.6f;
    shared.sensor = true;
    shared.category = 0x0100;
    shared.mask = 0x00F0;
    shared.group = -3;
    ASSERT_TRUE(load(ShapeFile{"three", 32, {{"three", {0.25f, 0.75f}, {shared}}}}));

    // One fixture entry with three outlines becomes three fixtures, each with the same friction,
    // density, restitution, sensor flag and filter.
    const std::vector<b2Fixture*> made = fixtures(bodyWith("three"));
    ASSERT_EQ(made.size(), 3u);
    for (b2Fixture* fixture : made) {
        EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.3f);
        EXPECT_FLOAT_EQ(fixture->GetDensity(), 2.0f);
        EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.6f);
        EXPECT_TRUE(fixture->IsSensor());
        EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0100);
        EXPECT_EQ(fixture->GetFilterData().maskBits, 0x00F0);
        EXPECT_EQ(fixture->GetFilterData().groupIndex, -3);
    }
    // The second polygon's corner (64, -32) points at 32 points per metre.
    const auto* triangle = static_cast<const b2PolygonShape*>(made[1]->GetShape());
    ASSERT_EQ(triangle->m_count, 3);
    bool found = false;
    for (int i = 0; i < triangle->m_count; ++i) {
        found = found || (std::abs(triangle->m_vertices[i].x - 2) < 1e-5 &&
                          std::abs(triangle->m_vertices[i].y + 1) < 1e-5);
    }
    EXPECT_TRUE(found);
    // 0.01 is the physics library's own polygon skin radius, not a value taken from the file.
    EXPECT_FLOAT_EQ(triangle->m_radius, 0.01f);
    EXPECT_FLOAT_EQ(cache->anchorPointForShape("three").x, 0.25f);
    EXPECT_FLOAT_EQ(cache->anchorPointForShape("three").y, 0.75f);
    // Loading sets the cache-wide ratio to this file's 32.
    EXPECT_FLOAT_EQ(cache->getPtmRatio(), 32);
}

TEST_F(ShapeCacheTest, ACircleTakesItsRadiusAndCentreInMetres)
{
    ShapeFixture circle;
    circle.radius = 16;
    circle.centre = {32, -64};
    circle.callback = 7;
    ShapeFixture plain;
    plain.radius = 16;
    ASSERT_TRUE(load(ShapeFile{"round", 32, {{"round", {0.5f, 0.5f}, {circle, plain}}}}));
    const std::vector<b2Fixture*> made = fixtures(bodyWith("round"));
    ASSERT_EQ(made.size(), 2u);
    // Radius 16 / 32 gives 0.5 metres, and centre (32, -64) / 32 gives (1, -2).
    const auto* shape = static_cast<const b2CircleShape*>(made[0]->GetShape());
    EXPECT_FLOAT_EQ(shape->m_radius, 0.5f);
    EXPECT_FLOAT_EQ(shape->m_p.x, 1.0f);
    EXPECT_FLOAT_EQ(shape->m_p.y, -2.0f);
}

TEST_F(ShapeCacheTest, ABodyNameLoadedAgainKeepsTheLastFilesDefinitionAndOtherKindsAreSkipped)
{
    // The first file, at 32 points per metre, defines twice as a square.
    ASSERT_TRUE(load(ShapeFile{"first", 32, {{"twice", {0, 0}, {polygons({kSquare})}}}}));
    ShapeFixture ring;
    ring.radius = 32;
    // The second file redefines twice at 64 points per metre with two circles, and the first
    // circle is turned into a CHAIN fixture.
    ASSERT_TRUE(load("second", changed(ShapeFile{"second", 64, {{"twice", {1, 1}, {ring, ring}}}},
                                       [](Value& root) {
                                           *entryOf(fixtureOf(root, "twice"), "fixture_type") =
                                               Value::string("CHAIN");
                                       })));
    // A single circle of radius 32 / 64 = 0.5 remains, so the square from the first file is gone
    // entirely and the anchor (1, 1) comes from the second file.
    const std::vector<b2Fixture*> made = fixtures(bodyWith("twice"));
    ASSERT_EQ(made.size(), 1u);  // the chain was skipped, the circle stayed
    EXPECT_EQ(made[0]->GetType(), b2Shape::e_circle);
    EXPECT_FLOAT_EQ(made[0]->GetShape()->m_radius, 0.5f);
    EXPECT_FLOAT_EQ(cache->anchorPointForShape("twice").x, 1.0f);
}

TEST_F(ShapeCacheTest, MalformedBodiesAreLeftOutWithAReasonAndNeverReachThePhysicsLibrary)
{
    struct Case {
        const char* name;
        std::function<void(Value&)> change;
        const char* reason;
    };
    // Wraps a change so it lands on the first fixture of the body named bad.
    auto fixtureChange = [](std::function<void(Value&)> change) {
        return [change](Value& root) { change(fixtureOf(root, "bad")); };
    };
    // Replaces the fixture's polygons with one outline made of the given point strings.
    auto vertices = [fixtureChange](std::vector<std::string> points) {
        return fixtureChange([points](Value& fixture) {
            Value polygon = Value::array();
            for (const std::string& point : points) {
                polygon.values.push_back(Value::string(point));
            }
            entryOf(fixture, "polygons")->values = {polygon};
        });
    };
    const std::vector<Case> cases = {
        {"two vertices", vertices({"{0,0}", "{32,0}"}), "3 to 8 vertices"},
        {"nine vertices",
         vertices({"{0,0}", "{10,0}", "{20,5}", "{25,15}", "{20,25}", "{10,30}", "{0,30}",
                   "{-10,20}", "{-10,10}"}),
         "3 to 8 vertices"},
        {"points on one line", vertices({"{0,0}", "{10,10}", "{20,20}", "{30,30}"}), "no area"},
        {"one point thrice", vertices({"{5,5}", "{5,5}", "{5,5.01}"}), "no area"},
        {"a vertex that is no point", vertices({"{0,0}", "{32,0}", "sideways"}), "not a point"},
        {"a polygon that is no array",
         fixtureChange([](Value& f) { entryOf(f, "polygons")->values = {Value::string("x")}; }),
         "3 to 8 vertices"},
        {"friction missing",
         fixtureChange([](Value& f) { *entryOf(f, "friction") = Value::dictionary(); }),
         "lacks one of its settings"},
        {"density not a number",
         fixtureChange([](Value& f) { *entryOf(f, "density") = Value::string("heavy"); }),
         "lacks one of its settings"},
        {"negative density",
         fixtureChange([](Value& f) { *entryOf(f, "density") = Value::string("-1"); }),
         "out of range"},
        {"no fixtures",
         [](Value& root) {
             *entryOf(*entryOf(*entryOf(root, "bodies"), "bad"), "fixtures") =
                 Value::string("none");
         },
         "lacks its fixtures"},
        {"body not a dictionary",
         [](Value& root) { *entryOf(*entryOf(root, "bodies"), "bad") = Value::integer(3); },
         "lacks its fixtures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's index gives each file and good body a unique name, since the shared cache
        // keeps whatever earlier cases loaded.
        const std::string name = std::string("bad-") + std::to_string(&c - cases.data());
        ShapeFile file{name, 32, {{"bad", {0.5f, 0.5f}, {polygons({kSquare})}}}};
        ShapeFixture ring;
        ring.radius = 8;
        // A valid circle body rides in the same file to show that a refused body does not stop the
        // rest of the file from loading.
        file.bodies.push_back({"good-" + name, {0.5f, 0.5f}, {ring}});
        // The load itself still succeeds; only the malformed body is left out, with its name and
        // the case's reason in the log.
        ASSERT_TRUE(load(name, changed(file, c.change)));
        EXPECT_NE(log.find("bad"), std::string::npos);
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        EXPECT_FALSE(cache->hasShape("bad"));
        EXPECT_EQ(fixtures(bodyWith("good-" + name)).size(), 1u);
    }
}

// The file comes with an update: a filter is the low sixteen bits of its whole number, past the
// 64-bit range those of the nearer end (all of them for the top, none for the bottom); one that
// is not a number leaves its fixture out.
TEST_F(ShapeCacheTest, FilterBitsPastSixteenBitsTakeTheLowBitsAndPast64BitsThoseOfTheNearerEnd)
{
    struct Case {
        const char* name;
        const char* number;
        std::optional<uint16> bits;  // none: the fixture is refused
    };
    const std::vector<Case> cases = {
        {"2^31", "2147483648", 0x0000},
        {"2^32 + 5", "4294967301", 0x0005},
        {"2^62 + 0x7C00", "4611686018427419648", 0x7C00},
        {"-2^40 + 0x1234", "-1099511623116", 0x1234},
        {"-2^63, the bottom itself", "-9223372036854775808", 0x0000},
        {"2^63, one past the top", "9223372036854775808", 0xFFFF},
        {"far past the top", "1e30", 0xFFFF},
        {"far past the bottom", "-1e30", 0x0000},
        {"not a number", "nan", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "far-" + std::to_string(&c - cases.data());
        ShapeFile file{name, 32, {{name, {0.5f, 0.5f}, {polygons({kSquare})}}}};
        // All three filter keys get the same number, so one case checks category, mask and group
        // together.
        ASSERT_TRUE(load(name, changed(file, [&](Value& root) {
                             Value& fixture = fixtureOf(root, name);
                             for (const char* key :
                                  {"filter_categoryBits", "filter_maskBits", "filter_groupIndex"}) {
                                 *entryOf(fixture, key) = Value::string(c.number);
                             }
                         })));
        if (!c.bits) {
            EXPECT_NE(log.find("lacks one of its settings"), std::string::npos) << log;
            EXPECT_FALSE(cache->hasShape(name));
            continue;
        }
        const std::vector<b2Fixture*> made = fixtures(bodyWith(name));
        ASSERT_EQ(made.size(), 1u);
        // For example, 4294967301 is 2^32 + 5, whose low sixteen bits are 5.
        EXPECT_EQ(made[0]->GetFilterData().categoryBits, *c.bits);
        EXPECT_EQ(made[0]->GetFilterData().maskBits, *c.bits);
        // The group is signed, so 0xFFFF reads back as -1 while 0x7C00 stays 31744.
        EXPECT_EQ(made[0]->GetFilterData().groupIndex, static_cast<int16>(*c.bits));
    }
}

TEST_F(ShapeCacheTest, FilesWithoutTheirFrameAreRefusedAndUnknownShapesAddNothing)
{
    struct Case {
        const char* name;
        std::function<void(Value&)> change;
    };
    const std::vector<Case> cases = {
        {"no metadata", [](Value& root) { *entryOf(root, "metadata") = Value::array(); }},
        {"ratio zero",
         [](Value& root) {
             *entryOf(*entryOf(root, "metadata"), "ptm_ratio") = Value::string("0");
         }},
        {"ratio text",
         [](Value& root) {
             *entryOf(*entryOf(root, "metadata"), "ptm_ratio") = Value::string("x");
         }},
        {"bodies an array", [](Value& root) { *entryOf(root, "bodies") = Value::array(); }},
    };
    // Read first because earlier tests may have left a ratio in the shared cache; a refused file
    // must leave it unchanged.
    const float ratioBefore = cache->getPtmRatio();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeFile file{"frame", 16, {{"framed", {0, 0}, {polygons({kSquare})}}}};
        // Each change breaks the file's frame (metadata, a positive numeric ratio or a bodies
        // dictionary), so the whole file is refused rather than a single body.
        EXPECT_FALSE(load(std::string("frame-") + c.name, changed(file, c.change)));
        EXPECT_NE(log.find("refused"), std::string::npos);
        EXPECT_FALSE(cache->hasShape("framed"));
        EXPECT_FLOAT_EQ(cache->getPtmRatio(), ratioBefore);
    }
    // An empty text yields no tree and is refused as well.
    EXPECT_FALSE(load("empty", ""));
    testing::internal::CaptureStdout();
    // Asking for a name that was never loaded prints not loaded and adds no fixtures, and its
    // anchor reads back as zero.
    b2Body* body = bodyWith("never-loaded");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("not loaded"), std::string::npos);
    EXPECT_EQ(body->GetFixtureList(), nullptr);
    EXPECT_FLOAT_EQ(cache->anchorPointForShape("never-loaded").x, 0.0f);
}
