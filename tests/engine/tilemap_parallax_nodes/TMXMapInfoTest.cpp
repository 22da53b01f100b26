/*
 * Exercises the TMX map reader end to end. Each fixture test builds a map document with the
 * tmxtest helpers, writes it into a temporary folder and loads it with
 * CCTMXMapInfo::formatWithTMXFile. It then checks the layer, tileset, object group and property
 * records that come back. Parameterized suites cover orientations, layer attributes, every tile
 * data encoding and a set of malformed data blocks. The last suite calls
 * CCTMXTilesetInfo::rectForGID directly on hand-filled records, without any file or pool.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/cocoa/CCString.h"
#include "engine/tilemap_parallax_nodes/CCTMXObjectGroup.h"
#include "engine/tilemap_parallax_nodes/CCTMXXMLParser.h"
#include "tests/engine/tilemap_parallax_nodes/TmxFixtures.h"
#include "tests/support/TempFolder.h"

using engine::CCArray;
using engine::CCDictionary;
using engine::CCPoolManager;
using engine::CCRect;
using engine::CCString;
using engine::CCTMXLayerInfo;
using engine::CCTMXMapInfo;
using engine::CCTMXObjectGroup;
using engine::CCTMXTilesetInfo;
using tmxtest::Encoding;
using tmxtest::layerElement;
using tmxtest::mapDocument;

namespace {

class TMXMapInfoTest : public testing::Test {
protected:
    // Each test gets its own pool level, and objects autoreleased during the test are released by
    // the pop in TearDown. Info pointers returned by read must therefore not outlive the test
    // body.
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }

    // Writes the map as maps/<name> in the folder and reads it.
    CCTMXMapInfo* read(const std::string& document, const std::string& name = "level.tmx")
    {
        // The written file's path is what the reader resolves nested tileset and image sources
        // against. The "maps/" subfolder leaves room to place files one level above the map, for
        // the escape tests.
        return CCTMXMapInfo::formatWithTMXFile(folder.write("maps/" + name, document).c_str());
    }

    CCTMXMapInfo* readOrthogonal(const std::string& body)
    {
        // Every map built this way is 4 by 3 tiles of 32 by 32 pixels, so tests that pass only a
        // body share the same map sizes.
        return read(mapDocument("orthogonal", 4, 3, 32, 32, body));
    }

    // These three accessors cast objectAtIndex results without checking, so a caller must already
    // know the array holds at least index+1 records of that type.
    static CCTMXLayerInfo* layer(CCTMXMapInfo* info, unsigned int index)
    {
        return static_cast<CCTMXLayerInfo*>(info->getLayers()->objectAtIndex(index));
    }

    static CCTMXTilesetInfo* tileset(CCTMXMapInfo* info, unsigned int index)
    {
        return static_cast<CCTMXTilesetInfo*>(info->getTilesets()->objectAtIndex(index));
    }

    static CCTMXObjectGroup* group(CCTMXMapInfo* info, unsigned int index)
    {
        return static_cast<CCTMXObjectGroup*>(info->getObjectGroups()->objectAtIndex(index));
    }

    static std::vector<uint32_t> tilesOf(const CCTMXLayerInfo* layer)
    {
        // The copy takes exactly cellCount entries from the raw buffer. A null buffer gives an
        // empty vector, which lets tests tell a layer that kept no tiles apart from one with
        // decoded data.
        const unsigned int cells = layer->cellCount();
        return layer->m_pTiles != nullptr
                   ? std::vector<uint32_t>(layer->m_pTiles, layer->m_pTiles + cells)
                   : std::vector<uint32_t>();
    }

    static std::string text(CCDictionary* dictionary, const char* key)
    {
        // A missing key and a non-string value both come back as "<absent>", so tests can compare
        // every expectation as plain text.
        CCString* value = dynamic_cast<CCString*>(dictionary->objectForKey(key));
        return value != nullptr ? value->getCString() : "<absent>";
    }

    enginetest::TempFolder folder;
};

// Both a file that does not exist and an empty file must give null rather than an empty map
// record.
TEST_F(TMXMapInfoTest, MissingOrEmptyFileGivesNoMapInfo)
{
    EXPECT_EQ(CCTMXMapInfo::formatWithTMXFile((folder / "nothing.tmx").c_str()), nullptr);
    EXPECT_EQ(read(""), nullptr);
}

// Pairs the orientation attribute text with the constant the reader is expected to store for it.
struct OrientationCase {
    const char* text;
    int orientation;
};

class TMXMapOrientation : public TMXMapInfoTest,
                          public testing::WithParamInterface<OrientationCase> {};

TEST_P(TMXMapOrientation, MapElementGivesOrientationSizesAndParent)
{
    CCTMXMapInfo* info = read(mapDocument(GetParam().text, 10, 8, 64, 32, ""));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getOrientation(), GetParam().orientation);
    EXPECT_FLOAT_EQ(info->getMapSize().width, 10);
    EXPECT_FLOAT_EQ(info->getMapSize().height, 8);
    EXPECT_FLOAT_EQ(info->getTileSize().width, 64);
    EXPECT_FLOAT_EQ(info->getTileSize().height, 32);
    EXPECT_EQ(info->getLayers()->count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TMXMapOrientation,
    testing::Values(OrientationCase{"orthogonal", engine::kTMXOrientationOrthogonal},
                    OrientationCase{"isometric", engine::kTMXOrientationIsometric},
                    OrientationCase{"hexagonal", engine::kTMXOrientationHexagonal},
                    OrientationCase{"staggered", engine::kTMXOrientationOrthogonal}));

TEST_F(TMXMapInfoTest, ParentIsMapWhileInsideTheMapElement)
{
    // The probe hooks startElement so it can look at the parent state right after the map element
    // opens. That state is never visible from outside once reading finishes.
    struct Probe : CCTMXMapInfo {
        void startElement(void* ctx, const char* name, const char** atts) override
        {
            CCTMXMapInfo::startElement(ctx, name, atts);
            if (std::string(name) == "map") {
                parentAfterMap = getParentElement();
            }
        }
        // Stays -1 if startElement never saw a map element.
        int parentAfterMap = -1;
    } probe;
    const std::string path = folder.write("p.tmx", mapDocument("isometric", 1, 1, 8, 8, ""));
    probe.initWithTMXFile(path.c_str());
    EXPECT_EQ(probe.parentAfterMap, engine::kTMXParentMap);
    // After the whole document is read, the parent state must be back to none.
    EXPECT_EQ(probe.getParentElement(), engine::kTMXParentNone);
}

struct LayerAttributeCase {
    // Extra attribute text appended verbatim inside the layer tag; an empty string means defaults
    // only.
    const char* extra;
    bool visible;
    int opacity;
    float offsetX, offsetY;
};

class TMXLayerAttributes : public TMXMapInfoTest,
                           public testing::WithParamInterface<LayerAttributeCase> {};

TEST_P(TMXLayerAttributes, VisibilityOpacityAndOffset)
{
    CCTMXMapInfo* info =
        readOrthogonal(layerElement("ground", 2, 1, {1, 2}, Encoding::Base64, GetParam().extra));
    ASSERT_NE(info, nullptr);
    CCTMXLayerInfo* record = layer(info, 0);
    EXPECT_EQ(record->m_sName, "ground");
    EXPECT_EQ(record->m_bVisible, GetParam().visible);
    EXPECT_EQ(record->m_cOpacity, GetParam().opacity);
    EXPECT_FLOAT_EQ(record->m_tOffset.x, GetParam().offsetX);
    EXPECT_FLOAT_EQ(record->m_tOffset.y, GetParam().offsetY);
    // Even after reading tiles 1 and 2, the test expects the GID bounds to keep these starting
    // values, so decoding does not fill them in.
    EXPECT_EQ(record->m_uMinGID, 100000u);
    EXPECT_EQ(record->m_uMaxGID, 0u);
}

// Opacity is scaled by 255 and truncated, so 0.5 gives 127.5, which becomes 127. Values above 1
// clamp to 255 and negative values clamp to 0. Only "0" hides a layer, so "false" leaves it
// visible. x and y go into the offset unchanged, giving 2 and -1.5.
INSTANTIATE_TEST_SUITE_P(Attributes, TMXLayerAttributes,
                         testing::Values(LayerAttributeCase{"", true, 255, 0, 0},
                                         LayerAttributeCase{" opacity=\"0.5\"", true, 127, 0, 0},
                                         LayerAttributeCase{" opacity=\"1\"", true, 255, 0, 0},
                                         LayerAttributeCase{" opacity=\"3\"", true, 255, 0, 0},
                                         LayerAttributeCase{" opacity=\"-1\"", true, 0, 0, 0},
                                         LayerAttributeCase{" visible=\"0\"", false, 255, 0, 0},
                                         LayerAttributeCase{" visible=\"false\"", true, 255, 0, 0},
                                         LayerAttributeCase{" visible=\"1\" x=\"2\" y=\"-1.5\"",
                                                            true, 255, 2, -1.5f}));

class TMXTileData : public TMXMapInfoTest, public testing::WithParamInterface<Encoding> {};

TEST_P(TMXTileData, DecodesEveryCellWithItsFlags)
{
    // Includes GIDs with high flag bits set (0x80000000 and 0x20000000 on top of small ids) and
    // the full 29-bit value 0x1FFFFFFF. Every encoding must return them bit for bit, flags
    // included.
    const std::vector<uint32_t> gids = {1, 0, 0x80000005u, 7, 0x20000002u, 0x1FFFFFFFu};
    CCTMXMapInfo* info = readOrthogonal(layerElement("l", 3, 2, gids, GetParam()));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(tilesOf(layer(info, 0)), gids);
    // The layer record is expected to own the buffer it decoded.
    EXPECT_TRUE(layer(info, 0)->m_bOwnTiles);
}

TEST_P(TMXTileData, ShortDataLeavesTheLayerWithoutTiles)
{
    // Five values for a 3 by 2 layer is one short of its 6 cells. The layer is still listed, but
    // it keeps no tiles.
    CCTMXMapInfo* info = readOrthogonal(layerElement("short", 3, 2, {1, 2, 3, 4, 5}, GetParam()));
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getLayers()->count(), 1u);
    EXPECT_EQ(layer(info, 0)->m_pTiles, nullptr);
}

TEST_P(TMXTileData, EachLayerKeepsItsOwnEncoding)
{
    // The middle layer switches encoding (to Csv when the parameter is Zlib, otherwise to Zlib)
    // and the third switches back. Each layer must be decoded by its own data attributes, not by a
    // setting carried over from the previous one.
    const Encoding other = GetParam() == Encoding::Zlib ? Encoding::Csv : Encoding::Zlib;
    CCTMXMapInfo* info = readOrthogonal(layerElement("a", 2, 1, {3, 4}, GetParam()) +
                                        layerElement("b", 2, 1, {5, 6}, other) +
                                        layerElement("c", 2, 1, {7, 8}, GetParam()));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(tilesOf(layer(info, 0)), (std::vector<uint32_t>{3, 4}));
    EXPECT_EQ(tilesOf(layer(info, 1)), (std::vector<uint32_t>{5, 6}));
    EXPECT_EQ(tilesOf(layer(info, 2)), (std::vector<uint32_t>{7, 8}));
}

INSTANTIATE_TEST_SUITE_P(Encodings, TMXTileData,
                         testing::Values(Encoding::Base64, Encoding::Zlib, Encoding::Gzip,
                                         Encoding::Csv),
                         [](const testing::TestParamInfo<Encoding>& info) {
                             // Gives each instance a readable name from the encoding instead of a
                             // numeric index.
                             return std::string(tmxtest::encodingName(info.param));
                         });

struct BadDataCase {
    // Test name suffix, raw layer attributes, and the raw data element placed inside the layer.
    const char* name;
    const char* layerAttributes;
    const char* data;
};

class TMXBadTileData : public TMXMapInfoTest, public testing::WithParamInterface<BadDataCase> {};

TEST_P(TMXBadTileData, LayerKeepsNoTilesAndTheNextLayerStillReads)
{
    // The bad layer is written by hand so its attributes and data can be malformed in ways
    // layerElement would not produce. A valid layer follows it, to show reading goes on after the
    // failure.
    const std::string bad = std::string("<layer name=\"bad\" ") + GetParam().layerAttributes + ">" +
                            GetParam().data + "</layer>\n";
    CCTMXMapInfo* info = readOrthogonal(bad + layerElement("good", 2, 1, {9, 10}));
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getLayers()->count(), 2u);
    EXPECT_EQ(layer(info, 0)->m_pTiles, nullptr);
    EXPECT_EQ(tilesOf(layer(info, 1)), (std::vector<uint32_t>{9, 10}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TMXBadTileData,
    testing::Values(
        BadDataCase{"Base64Error", "width=\"1\" height=\"1\"",
                    "<data encoding=\"base64\">T=</data>"},
        BadDataCase{"NotZlib", "width=\"1\" height=\"1\"",
                    "<data encoding=\"base64\" compression=\"zlib\">AQAAAA==</data>"},
        BadDataCase{"CsvWord", "width=\"2\" height=\"1\"", "<data encoding=\"csv\">1,x</data>"},
        BadDataCase{"CsvTooLarge", "width=\"1\" height=\"1\"",
                    "<data encoding=\"csv\">4294967296</data>"},
        BadDataCase{"CsvEmptyEntry", "width=\"3\" height=\"1\"",
                    "<data encoding=\"csv\">1,,2</data>"},
        BadDataCase{"FractionalWidth", "width=\"1.5\" height=\"1\"",
                    "<data encoding=\"base64\">AQAAAAIAAAA=</data>"},
        BadDataCase{"NegativeHeight", "width=\"1\" height=\"-1\"",
                    "<data encoding=\"base64\">AQAAAA==</data>"},
        BadDataCase{"HugeSize", "width=\"100000\" height=\"100000\"",
                    "<data encoding=\"base64\">AQAAAA==</data>"},
        BadDataCase{"XmlTiles", "width=\"1\" height=\"1\"", "<data><tile gid=\"1\"/></data>"}),
    [](const testing::TestParamInfo<BadDataCase>& info) { return std::string(info.param.name); });

TEST_F(TMXMapInfoTest, LongerDataIsKept)
{
    // Two CSV values for a 1 by 1 layer are accepted, unlike short data, and the first value fills
    // the only cell.
    CCTMXMapInfo* info = readOrthogonal(layerElement("l", 1, 1, {4, 5}, Encoding::Csv));
    ASSERT_NE(info, nullptr);
    ASSERT_NE(layer(info, 0)->m_pTiles, nullptr);
    EXPECT_EQ(layer(info, 0)->m_pTiles[0], 4u);
}

TEST_F(TMXMapInfoTest, TilesetAttributesAndImageNextToTheMap)
{
    // The tileset element's attributes map straight onto the record, and the image element
    // supplies the source path.
    CCTMXMapInfo* info = readOrthogonal(
        "<tileset firstgid=\"3\" name=\"terrain\" tilewidth=\"16\" tileheight=\"24\" "
        "spacing=\"2\" margin=\"1\"><image source=\"art/terrain.png\" width=\"64\"/></tileset>");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getTilesets()->count(), 1u);
    CCTMXTilesetInfo* set = tileset(info, 0);
    EXPECT_EQ(set->m_sName, "terrain");
    EXPECT_EQ(set->m_uFirstGid, 3u);
    EXPECT_FLOAT_EQ(set->m_tTileSize.width, 16);
    EXPECT_FLOAT_EQ(set->m_tTileSize.height, 24);
    EXPECT_EQ(set->m_uSpacing, 2u);
    EXPECT_EQ(set->m_uMargin, 1u);
    // The image source is joined to the folder of the map file, not the working directory.
    EXPECT_EQ(set->m_sSourceImage, folder / "maps/art/terrain.png");
    // The width attribute on the image element is not copied, so the image size stays zero.
    EXPECT_FLOAT_EQ(set->m_tImageSize.width, 0);
}

// Numbers past the int range clamp rather than wrap: "4294967297" would otherwise read as 1 and
// quietly take the place of a real first GID.
TEST_F(TMXMapInfoTest, NumbersBeyondTheIntRangeClamp)
{
    // Firstgid and spacing clamp to INT_MAX, 2147483647. The margin clamps to INT_MIN and is then
    // stored unsigned. Object x and polygon point text clamp the same way, with the point y ending
    // as -2147483648.
    CCTMXMapInfo* info = read(mapDocument(
        "orthogonal", 5, 8, 32, 16,
        "<tileset firstgid=\"4294967297\" name=\"far\" tilewidth=\"8\" tileheight=\"8\" "
        "spacing=\"4294967298\" margin=\"-4294967297\"/>"
        "<objectgroup name=\"g\"><object x=\"4294967297\" y=\"0\">"
        "<polygon points=\"4294967297,-4294967297\"/></object></objectgroup>"));
    ASSERT_NE(info, nullptr);
    CCTMXTilesetInfo* set = tileset(info, 0);
    EXPECT_EQ(set->m_uFirstGid, 2147483647u);
    EXPECT_EQ(set->m_uSpacing, 2147483647u);
    EXPECT_EQ(set->m_uMargin, static_cast<unsigned int>(-2147483647 - 1));
    CCDictionary* object =
        static_cast<CCDictionary*>(group(info, 0)->getObjects()->objectAtIndex(0));
    EXPECT_EQ(text(object, "x"), "2147483647");
    CCArray* points = dynamic_cast<CCArray*>(object->objectForKey("points"));
    ASSERT_NE(points, nullptr);
    CCDictionary* point = static_cast<CCDictionary*>(points->objectAtIndex(0));
    EXPECT_EQ(text(point, "x"), "2147483647");
    EXPECT_EQ(text(point, "y"), "-2147483648");
}

TEST_F(TMXMapInfoTest, ExternalTilesetTakesTheMapsFirstGid)
{
    // The external file declares firstgid 1 and a property on tile id 2.
    folder.write("maps/tiles.tsx",
                 "<tileset firstgid=\"1\" name=\"outside\" tilewidth=\"8\" tileheight=\"8\">"
                 "<image source=\"sheet.png\"/><tile id=\"2\"><properties>"
                 "<property name=\"kind\" value=\"rock\"/></properties></tile></tileset>");
    CCTMXMapInfo* info = readOrthogonal(
        "<tileset firstgid=\"5\" source=\"tiles.tsx\"/>"
        "<tileset firstgid=\"40\" name=\"inline\" tilewidth=\"8\" tileheight=\"8\"/>");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getTilesets()->count(), 2u);
    EXPECT_EQ(tileset(info, 0)->m_sName, "outside");
    // The map's firstgid 5 overrides the 1 written inside the tsx file.
    EXPECT_EQ(tileset(info, 0)->m_uFirstGid, 5u);
    // sheet.png resolves next to the tsx file, which lives in maps/.
    EXPECT_EQ(tileset(info, 0)->m_sSourceImage, folder / "maps/sheet.png");
    EXPECT_EQ(tileset(info, 1)->m_uFirstGid, 40u);
    // Tile properties are keyed by GID, so tile id 2 of a set starting at 5 is stored under 7.
    CCDictionary* tile = dynamic_cast<CCDictionary*>(info->getTileProperties()->objectForKey(7));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(text(tile, "kind"), "rock");
}

TEST_F(TMXMapInfoTest, MissingExternalTilesetDoesNotLendItsFirstGid)
{
    // An external tileset whose file is missing adds no record. Its firstgid 5 must not leak onto
    // the following inline tileset, which keeps its own 40.
    CCTMXMapInfo* info = readOrthogonal(
        "<tileset firstgid=\"5\" source=\"absent.tsx\"/>"
        "<tileset firstgid=\"40\" name=\"inline\" tilewidth=\"8\" tileheight=\"8\"/>");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getTilesets()->count(), 1u);
    EXPECT_EQ(tileset(info, 0)->m_uFirstGid, 40u);
}

TEST_F(TMXMapInfoTest, TilesetFilesThatIncludeThemselvesAreReadOnce)
{
    // self.tsx names itself, a.tsx and b.tsx name each other, and the map also names its own file
    // as a tileset source. The expected result is one record each for self, a and b, in reading
    // order. Reading the map file as a tileset adds nothing.
    folder.write("maps/self.tsx",
                 "<tileset name=\"self\" tilewidth=\"8\" tileheight=\"8\">"
                 "<tileset firstgid=\"9\" source=\"self.tsx\"/></tileset>");
    folder.write("maps/a.tsx", "<tileset name=\"a\"><tileset source=\"b.tsx\"/></tileset>");
    folder.write("maps/b.tsx", "<tileset name=\"b\"><tileset source=\"a.tsx\"/></tileset>");
    CCTMXMapInfo* info = readOrthogonal(
        "<tileset firstgid=\"1\" source=\"self.tsx\"/><tileset firstgid=\"20\" source=\"a.tsx\"/>"
        "<tileset firstgid=\"30\" source=\"level.tmx\"/>");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getTilesets()->count(), 3u);
    EXPECT_EQ(tileset(info, 0)->m_sName, "self");
    EXPECT_EQ(tileset(info, 1)->m_sName, "a");
    EXPECT_EQ(tileset(info, 2)->m_sName, "b");
    EXPECT_EQ(info->getLayers()->count(), 0u);
}

TEST_F(TMXMapInfoTest, FileNamesMayNotLeaveTheMapsFolder)
{
    folder.write("outside.tsx", "<tileset name=\"outside\"/>");
    // Two external sources escape the maps folder (one relative with .., one absolute), and both
    // tilesets are dropped, leaving 3 of 5. Image sources that climb out or are absolute keep
    // their tileset but leave the image path empty. a/../b.png never leaves the folder, so it is
    // kept as written, without normalization.
    CCTMXMapInfo* info = readOrthogonal(
        "<tileset firstgid=\"1\" source=\"../outside.tsx\"/>"
        "<tileset firstgid=\"2\" source=\"" +
        (folder / "outside.tsx") +
        "\"/>"
        "<tileset firstgid=\"3\" name=\"up\"><image source=\"../secret.png\"/></tileset>"
        "<tileset firstgid=\"4\" name=\"abs\"><image source=\"/etc/passwd\"/></tileset>"
        "<tileset firstgid=\"5\" name=\"down\"><image source=\"a/../b.png\"/></tileset>");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getTilesets()->count(), 3u);
    EXPECT_EQ(tileset(info, 0)->m_sSourceImage, "");
    EXPECT_EQ(tileset(info, 1)->m_sSourceImage, "");
    EXPECT_EQ(tileset(info, 2)->m_sSourceImage, folder / "maps/a/../b.png");
}

TEST_F(TMXMapInfoTest, TilePropertiesAreKeyedByGid)
{
    // With firstgid 10, tile id 3 is stored under 13. Tile id 0 still gets an entry under 10,
    // holding an empty dictionary. A properties block directly under the tileset lands in the
    // map's properties.
    CCTMXMapInfo* info = readOrthogonal(
        "<tileset firstgid=\"10\" name=\"t\"><properties><property name=\"where\" "
        "value=\"map\"/></properties><tile id=\"3\"><properties><property name=\"solid\" "
        "value=\"yes\"/></properties></tile><tile id=\"0\"/></tileset>");
    ASSERT_NE(info, nullptr);
    CCDictionary* tile13 = dynamic_cast<CCDictionary*>(info->getTileProperties()->objectForKey(13));
    ASSERT_NE(tile13, nullptr);
    EXPECT_EQ(text(tile13, "solid"), "yes");
    CCDictionary* tile10 = dynamic_cast<CCDictionary*>(info->getTileProperties()->objectForKey(10));
    ASSERT_NE(tile10, nullptr);
    EXPECT_EQ(tile10->count(), 0u);
    EXPECT_EQ(text(info->getProperties(), "where"), "map");
}

TEST_F(TMXMapInfoTest, PropertiesGoToTheElementTheyFollow)
{
    // Properties attach to the element whose properties block they sit in. A bare property element
    // outside a block ("dropped" after the layer, "late" inside the group after the object) is
    // ignored.
    CCTMXMapInfo* info = read(mapDocument(
        "orthogonal", 4, 3, 32, 32,
        std::string("<properties><property name=\"music\" value=\"town.mp3\"/></properties>") +
            "<layer name=\"l\" width=\"1\" height=\"1\"><properties><property name=\"cc_vertexz\" "
            "value=\"-5\"/></properties>" +
            tmxtest::dataElement({1}, Encoding::Base64) +
            "</layer><property name=\"dropped\" value=\"1\"/>"
            "<objectgroup name=\"g\"><properties><property name=\"team\" value=\"red\"/>"
            "</properties><object name=\"door\"><properties><property name=\"to\" "
            "value=\"cave\"/></properties></object><property name=\"late\" value=\"1\"/>"
            "</objectgroup>"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(text(info->getProperties(), "music"), "town.mp3");
    // A count of 1 shows that "dropped" did not reach the map either.
    EXPECT_EQ(info->getProperties()->count(), 1u);
    EXPECT_EQ(text(layer(info, 0)->getProperties(), "cc_vertexz"), "-5");
    CCTMXObjectGroup* objects = group(info, 0);
    EXPECT_EQ(text(objects->getProperties(), "team"), "red");
    EXPECT_EQ(text(objects->getProperties(), "late"), "<absent>");
    CCDictionary* door = static_cast<CCDictionary*>(objects->getObjects()->objectAtIndex(0));
    EXPECT_EQ(text(door, "to"), "cave");
    EXPECT_EQ(text(door, "late"), "<absent>");
}

TEST_F(TMXMapInfoTest, ObjectsTurnToUpwardCoordinatesWithTheGroupOffset)
{
    // The map is 5 by 8 tiles of 32 by 16 pixels. The group's tile offset of x=1, y=2 becomes
    // pixels 1*32 and 2*16, which is 32 by 32.
    CCTMXMapInfo* info = read(mapDocument(
        "orthogonal", 5, 8, 32, 16,
        "<objectgroup name=\"spawns\" x=\"1\" y=\"2\">"
        "<object name=\"hero\" type=\"start\" x=\"10\" y=\"40\" width=\"24\" height=\"16\" "
        "gid=\"3\"/><object x=\"0\" y=\"0\"><polygon points=\"0,0 10,5 -3,8\"/></object>"
        "<object><polygon/></object><object><polygon points=\"7  1,2\"/></object>"
        "</objectgroup>"));
    ASSERT_NE(info, nullptr);
    CCTMXObjectGroup* spawns = group(info, 0);
    EXPECT_STREQ(spawns->getGroupName(), "spawns");
    EXPECT_FLOAT_EQ(spawns->getPositionOffset().x, 32);
    EXPECT_FLOAT_EQ(spawns->getPositionOffset().y, 32);
    ASSERT_EQ(spawns->getObjects()->count(), 4u);

    CCDictionary* hero = static_cast<CCDictionary*>(spawns->getObjects()->objectAtIndex(0));
    EXPECT_EQ(text(hero, "name"), "hero");
    EXPECT_EQ(text(hero, "type"), "start");
    EXPECT_EQ(text(hero, "width"), "24");
    EXPECT_EQ(text(hero, "height"), "16");
    EXPECT_EQ(text(hero, "gid"), "3");
    // The object x of 10 is shifted by the 32-pixel group offset, giving 42.
    EXPECT_EQ(text(hero, "x"), "42");
    EXPECT_EQ(text(hero, "y"), "40");

    const auto pointsOf = [&](unsigned int index) {
        CCDictionary* object =
            static_cast<CCDictionary*>(spawns->getObjects()->objectAtIndex(index));
        CCArray* points = dynamic_cast<CCArray*>(object->objectForKey("points"));
        std::vector<std::string> texts;
        // Builds "x,y" text for each point; an object without a points array gives an empty list.
        for (unsigned int i = 0; points != nullptr && i < points->count(); ++i) {
            CCDictionary* point = static_cast<CCDictionary*>(points->objectAtIndex(i));
            texts.push_back(text(point, "x") + "," + text(point, "y"));
        }
        return texts;
    };
    // Each polygon point is the group offset plus the point's own coordinates, so 10,5 becomes
    // 42,37 and -3,8 becomes 29,40.
    EXPECT_EQ(pointsOf(1), (std::vector<std::string>{"32,32", "42,37", "29,40"}));
    // An object with no name attribute still gets an empty name entry.
    EXPECT_EQ(text(static_cast<CCDictionary*>(spawns->getObjects()->objectAtIndex(1)), "name"), "");
    // A polygon element without a points attribute yields no points.
    EXPECT_TRUE(pointsOf(2).empty());
    // The double space splits "7  1,2" into "7", "" and "1,2". Missing coordinates stay absent
    // rather than turning into zero, while 7 still shifts to 39 and 1,2 becomes 33,34.
    EXPECT_EQ(pointsOf(3), (std::vector<std::string>{"39,<absent>", "<absent>,<absent>", "33,34"}));
}

TEST_F(TMXMapInfoTest, RecordsWithoutTheirParentAreSkipped)
{
    // Tile, image, object, data and polygon elements each appear before any parent that could take
    // them, and all are expected to be skipped. The tileset and layer that follow prove reading
    // continued.
    CCTMXMapInfo* info = readOrthogonal(
        "<tile id=\"1\"><properties><property name=\"p\" value=\"1\"/></properties></tile>"
        "<image source=\"x.png\"/><object name=\"stray\"><properties><property name=\"q\" "
        "value=\"2\"/></properties><polygon points=\"1,1\"/></object>"
        "<data encoding=\"base64\">AQAAAA==</data>"
        "<objectgroup name=\"g\"><polygon points=\"1,1\"/></objectgroup>"
        "<tileset firstgid=\"1\" name=\"t\"/>" +
        layerElement("l", 1, 1, {1}));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getTileProperties()->count(), 0u);
    EXPECT_EQ(info->getProperties()->count(), 0u);
    EXPECT_EQ(group(info, 0)->getObjects()->count(), 0u);
    // The stray image element seen earlier must not attach to the later tileset.
    EXPECT_EQ(tileset(info, 0)->m_sSourceImage, "");
    EXPECT_EQ(tilesOf(layer(info, 0)), (std::vector<uint32_t>{1}));
}

TEST_F(TMXMapInfoTest, MalformedXmlKeepsWhatTheReaderSaw)
{
    // A truncated document and plain text still give a map record, unlike a missing or empty file.
    EXPECT_NE(read("<map orientation=\"isometric\"><layer"), nullptr);
    EXPECT_NE(read("not xml at all"), nullptr);
}

struct RectCase {
    const char* name;
    float imageWidth;
    float tileWidth, tileHeight;
    unsigned int spacing, margin, firstGid, gid;
    // The rectangle rectForGID should return; an empty CCRect marks a gid that cannot be cut out.
    CCRect expected;
};

// No fixture here, so there is no pool or folder; each record is created with new and released by
// hand at the end.
class TMXRectForGID : public testing::TestWithParam<RectCase> {};

TEST_P(TMXRectForGID, CutsTheTileOutOfTheImage)
{
    const RectCase& sample = GetParam();
    CCTMXTilesetInfo* set = new CCTMXTilesetInfo();
    // The image height is fixed at 128, which every case's rows fit within.
    set->m_tImageSize = engine::CCSize(sample.imageWidth, 128);
    set->m_tTileSize = engine::CCSize(sample.tileWidth, sample.tileHeight);
    set->m_uSpacing = sample.spacing;
    set->m_uMargin = sample.margin;
    set->m_uFirstGid = sample.firstGid;
    const CCRect rect = set->rectForGID(sample.gid);
    EXPECT_TRUE(rect.equals(sample.expected)) << rect.origin.x << "," << rect.origin.y << " "
                                              << rect.extent.width << "x" << rect.extent.height;
    set->release();
}

// SpacingAndMargin: 34-pixel steps give seven whole columns in 256 pixels. gid 10 from firstgid 1
// is index 9, which is column 2, row 1. That yields x = 1 + 2*34 = 69 and y = 1 + 1*34 = 35. Flag
// bits above the GID do not move it. SecondRow: 64/16 gives 4 columns, so index 5 is column 1, row
// 1, at 16,8. A 10-pixel image, zero-sized tiles, or 20-pixel margins on a 32-pixel image leave no
// tile to cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, TMXRectForGID,
    testing::Values(RectCase{"SpacingAndMargin", 256, 32, 32, 2, 1, 1, 10, CCRect(69, 35, 32, 32)},
                    RectCase{"FlagsIgnored", 256, 32, 32, 2, 1, 1, 10 | 0xE0000000u,
                             CCRect(69, 35, 32, 32)},
                    RectCase{"FirstTile", 64, 16, 8, 0, 0, 5, 5, CCRect(0, 0, 16, 8)},
                    RectCase{"SecondRow", 64, 16, 8, 0, 0, 1, 6, CCRect(16, 8, 16, 8)},
                    RectCase{"NarrowerThanATile", 10, 16, 16, 0, 0, 1, 3, CCRect()},
                    RectCase{"ZeroSizedTiles", 64, 0, 0, 0, 0, 1, 3, CCRect()},
                    RectCase{"MarginsEatTheImage", 32, 16, 16, 0, 20, 1, 1, CCRect()}),
    [](const testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

}  // namespace
