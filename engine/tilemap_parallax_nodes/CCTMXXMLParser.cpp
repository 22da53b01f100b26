// Sections, in order; each starts at a "// ---- " line:
//   Helpers: attributes and CSV numbers
//   CCTMXTilesetInfo
//   CCTMXLayerInfo
//   CCTMXMapInfo: loading and properties
//   CCTMXMapInfo: XML element handlers
//   CCTMXMapInfo: tile data decoding
//   CCTMXMapInfo: the elements being read

#include "engine/tilemap_parallax_nodes/CCTMXXMLParser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/cocoa/CCString.h"
#include "engine/platform/CCCommon.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/support/base64.h"
#include "engine/support/zip_support/ZipUtils.h"
#include "engine/tilemap_parallax_nodes/CCTMXObjectGroup.h"
#include "engine/tilemap_parallax_nodes/TMXSupport.h"

namespace engine {

// ---- Helpers: attributes and CSV numbers

namespace {

// An absent attribute yields a reference to one shared static empty string, so callers can keep
// the result as a reference without it dangling. A missing attribute reads the same as one set to
// empty text.
const std::string& attribute(const std::map<std::string, std::string>& attributes, const char* name)
{
    static const std::string absent;
    const auto found = attributes.find(name);
    return found != attributes.end() ? found->second : absent;
}

int intAttribute(const std::map<std::string, std::string>& attributes, const char* name)
{
    return ccParseDecimalInt(attribute(attributes, name).c_str());
}

float floatAttribute(const std::map<std::string, std::string>& attributes, const char* name)
{
    // atof gives 0 when the text holds no number, so an absent or non-numeric attribute reads as
    // 0.
    return static_cast<float>(std::atof(attribute(attributes, name).c_str()));
}

CCString* integerText(long long value)
{
    return CCString::createWithFormat("%lld", value);
}

// Pieces between separators, empty ones included; an empty text has no pieces.
std::vector<std::string> splitAt(const std::string& text, char separator)
{
    // Example: "1,,2" gives "1", "", "2", and "a," gives "a", "".
    std::vector<std::string> pieces;
    if (text.empty()) {
        return pieces;
    }
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type end = text.find(separator, start);
        // When no separator is left, end is npos and npos - start still covers the rest, so substr
        // takes everything up to the end.
        pieces.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return pieces;
        }
        start = end + 1;
    }
}

// Comma-separated unsigned 32-bit numbers with optional white space and a trailing comma; false
// for anything else.
bool parseCsvNumbers(const std::string& text, std::vector<unsigned int>* numbers)
{
    // Example: " 1, 2,\n3 ," gives 1, 2, 3. "1,,2", "1 2" and "-1" fail, and empty or all-space
    // text succeeds with no numbers.
    const char* cursor = text.c_str();
    const auto skipSpace = [&cursor] {
        while (std::isspace(static_cast<unsigned char>(*cursor))) {
            ++cursor;
        }
    };
    skipSpace();
    while (*cursor != '\0') {
        if (!std::isdigit(static_cast<unsigned char>(*cursor))) {
            return false;
        }
        unsigned long long value = 0;
        while (std::isdigit(static_cast<unsigned char>(*cursor))) {
            value = value * 10 + static_cast<unsigned>(*cursor - '0');
            // Checked after every digit, so the value never grows past what unsigned long long
            // holds. 4294967295 passes; 4294967296 fails.
            if (value > 0xFFFFFFFFull) {
                return false;
            }
            ++cursor;
        }
        // Numbers are appended as they are read, so on a false return the vector may hold a
        // partial list; the caller throws it away.
        numbers->push_back(static_cast<unsigned int>(value));
        skipSpace();
        // After a number, only a comma or the end of the text may follow.
        if (*cursor == ',') {
            ++cursor;
            skipSpace();
        } else if (*cursor != '\0') {
            return false;
        }
    }
    return true;
}

}  // namespace

// ---- CCTMXTilesetInfo

CCTMXTilesetInfo::CCTMXTilesetInfo()
    : m_uFirstGid(0), m_tTileSize(CCSizeZero), m_uSpacing(0), m_uMargin(0), m_tImageSize(CCSizeZero)
{
}

CCTMXTilesetInfo::~CCTMXTilesetInfo() = default;

int CCTMXTilesetInfo::columnCount() const
{
    // One spacing is added back because a row of n tiles has only n - 1 gaps. Width 100, margin 2,
    // spacing 1 and tile 32 give (100 - 4 + 1) / 33 = 2.9, so 2 columns.
    const float step = m_tTileSize.width + static_cast<float>(m_uSpacing);
    const float columns =
        (m_tImageSize.width - static_cast<float>(m_uMargin) * 2 + static_cast<float>(m_uSpacing)) /
        step;
    // Zero when the step is not positive or not even one column fits; rectForGID uses that to
    // avoid dividing by zero.
    return step > 0 && columns >= 1 ? tmx::truncateToInt(columns) : 0;
}

CCRect CCTMXTilesetInfo::rectForGID(unsigned int gid)
{
    const int columns = columnCount();
    if (columns == 0) {
        return CCRectZero;
    }
    // n is the tile's index within this tileset. With first GID 1, GID 5, 2 columns, margin 2,
    // spacing 1 and 32-pixel tiles, n = 4 is column 0, row 2, so the rect starts at (2, 68).
    const unsigned int n = (gid & kTMXTileGIDMask) - m_uFirstGid;
    const unsigned int perRow = static_cast<unsigned int>(columns);
    return CCRect(
        static_cast<float>(m_uMargin) +
            (m_tTileSize.width + static_cast<float>(m_uSpacing)) * static_cast<float>(n % perRow),
        static_cast<float>(m_uMargin) +
            (m_tTileSize.height + static_cast<float>(m_uSpacing)) * static_cast<float>(n / perRow),
        m_tTileSize.width, m_tTileSize.height);
}

// ---- CCTMXLayerInfo

CCTMXLayerInfo::CCTMXLayerInfo()
    : m_pProperties(new CCDictionary()),
      m_tLayerSize(CCSizeZero),
      m_pTiles(nullptr),
      m_bVisible(true),
      m_cOpacity(255),
      m_bOwnTiles(true),
      m_uMinGID(100000),
      m_uMaxGID(0),
      m_tOffset(CCPointZero)
{
}

CCTMXLayerInfo::~CCTMXLayerInfo()
{
    releaseIfSet(m_pProperties);
    // Tiles are freed only when this record owns them.
    if (m_bOwnTiles) {
        std::free(m_pTiles);
    }
}

void CCTMXLayerInfo::setProperties(CCDictionary* properties)
{
    assignRetained(m_pProperties, properties);
}

unsigned int CCTMXLayerInfo::cellCount() const
{
    const float width = m_tLayerSize.width;
    const float height = m_tLayerSize.height;
    // A side must be a whole number from 0 to kMaxCells. The product is then checked in double, so
    // it cannot overflow. 30x20 gives 600; 10x2.5 gives 0.
    const auto whole = [](float value) {
        return value >= 0 && value <= static_cast<float>(kMaxCells) && std::floor(value) == value;
    };
    if (!whole(width) || !whole(height) ||
        static_cast<double>(width) * static_cast<double>(height) > kMaxCells) {
        return 0;
    }
    return static_cast<unsigned int>(width) * static_cast<unsigned int>(height);
}

void CCTMXLayerInfo::adoptTiles(unsigned int* tiles)
{
    // A second data element for the same layer replaces the first buffer instead of leaking it.
    if (m_bOwnTiles) {
        std::free(m_pTiles);
    }
    m_pTiles = tiles;
    m_bOwnTiles = true;
}

// ---- CCTMXMapInfo: loading and properties

CCTMXMapInfo::CCTMXMapInfo()
    : m_nOrientation(kTMXOrientationOrthogonal),
      m_tMapSize(CCSizeZero),
      m_tTileSize(CCSizeZero),
      m_pLayers(nullptr),
      m_pTilesets(nullptr),
      m_pObjectGroups(nullptr),
      m_nParentElement(kTMXParentNone),
      m_uParentGID(0),
      m_nLayerAttribs(0),
      m_bStoringCharacters(false),
      m_pProperties(nullptr),
      m_pTileProperties(nullptr),
      m_uCurrentFirstGID(0)
{
}

CCTMXMapInfo::~CCTMXMapInfo()
{
    setTilesets(nullptr);
    setLayers(nullptr);
    setProperties(nullptr);
    setTileProperties(nullptr);
    setObjectGroups(nullptr);
}

CCTMXMapInfo* CCTMXMapInfo::formatWithTMXFile(const char* tmxFile)
{
    CCTMXMapInfo* info = new CCTMXMapInfo();
    return autoreleasedIf(info, info->initWithTMXFile(tmxFile));
}

bool CCTMXMapInfo::initWithTMXFile(const char* tmxFile)
{
    // internalInit stores the resolved path in m_sTMXFileName. That is the path read here, and
    // pathNextToMap resolves relative sources against it.
    internalInit(tmxFile, nullptr);
    return parseXMLFile(m_sTMXFileName.c_str());
}

void CCTMXMapInfo::internalInit(const char* tmxFileName, const char* resourcePath)
{
    // The element handlers add to these containers without null checks, so they must exist before
    // parsing starts.
    setTilesets(CCArray::create());
    setLayers(CCArray::create());
    if (tmxFileName != nullptr) {
        m_sTMXFileName = CCFileUtils::sharedFileUtils()->fullPathForFilename(tmxFileName);
    }
    if (resourcePath != nullptr) {
        m_sResources = resourcePath;
    }
    setObjectGroups(CCArray::createWithCapacity(4));
    setProperties(CCDictionary::create());
    setTileProperties(CCDictionary::create());
    m_sCurrentString = "";
    m_bStoringCharacters = false;
    m_nLayerAttribs = kTMXLayerDataNone;
    m_nParentElement = kTMXParentNone;
    m_uCurrentFirstGID = 0;
}

bool CCTMXMapInfo::parseXMLFile(const char* xmlFilename)
{
    const std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(xmlFilename);
    // Refusing a file already open stops a tileset file that includes itself, directly or through
    // others, from recursing forever.
    if (isBeingRead(fullPath)) {
        return false;
    }
    CCSAXParser parser;
    if (!parser.init("UTF-8")) {
        return false;
    }
    parser.setDelegator(this);
    // m_openFiles works as a stack of the files being read. Nested reads started by
    // startExternalTileset push and pop inside this call.
    m_openFiles.push_back(fullPath);
    const bool parsed = parser.parse(fullPath.c_str());
    m_openFiles.pop_back();
    return parsed;
}

bool CCTMXMapInfo::isBeingRead(const std::string& fullPath) const
{
    return std::find(m_openFiles.begin(), m_openFiles.end(), fullPath) != m_openFiles.end();
}

void CCTMXMapInfo::setLayers(CCArray* layers)
{
    assignRetained(m_pLayers, layers);
}

void CCTMXMapInfo::setTilesets(CCArray* tilesets)
{
    assignRetained(m_pTilesets, tilesets);
}

void CCTMXMapInfo::setObjectGroups(CCArray* groups)
{
    assignRetained(m_pObjectGroups, groups);
}

void CCTMXMapInfo::setProperties(CCDictionary* properties)
{
    assignRetained(m_pProperties, properties);
}

void CCTMXMapInfo::setTileProperties(CCDictionary* tileProperties)
{
    assignRetained(m_pTileProperties, tileProperties);
}

// ---- CCTMXMapInfo: XML element handlers

void CCTMXMapInfo::startElement(void* /*ctx*/, const char* name, const char** atts)
{
    Attributes attributes;
    // atts alternates names and values and ends with a null. The loop also stops at a name without
    // a value. emplace keeps the first of any duplicate names.
    for (const char** pair = atts; pair != nullptr && pair[0] != nullptr && pair[1] != nullptr;
         pair += 2) {
        attributes.emplace(pair[0], pair[1]);
    }
    // Elements not named here are ignored.
    const std::string element = name;
    if (element == "map") {
        startMap(attributes);
    } else if (element == "tileset") {
        startTileset(attributes);
    } else if (element == "tile") {
        startTile(attributes);
    } else if (element == "layer") {
        startLayer(attributes);
    } else if (element == "objectgroup") {
        startObjectGroup(attributes);
    } else if (element == "image") {
        startImage(attributes);
    } else if (element == "data") {
        startData(attributes);
    } else if (element == "object") {
        startObject(attributes);
    } else if (element == "property") {
        startProperty(attributes);
    } else if (element == "polygon") {
        startPolygon(attributes);
    }
}

void CCTMXMapInfo::endElement(void* /*ctx*/, const char* name)
{
    const std::string element = name;
    if (element == "data") {
        // Data with neither encoding is never decoded, and text was never collected for it.
        if ((m_nLayerAttribs & (kTMXLayerDataBase64 | kTMXLayerDataCsv)) != 0) {
            endData();
        }
    } else if (element == "map" || element == "layer" || element == "objectgroup" ||
               element == "object") {
        // Closing one of these stops properties from attaching until the next parent element
        // starts. Closing tile or tileset keeps the current parent.
        m_nParentElement = kTMXParentNone;
    }
}

void CCTMXMapInfo::textHandler(void* /*ctx*/, const char* ch, int len)
{
    // Text is kept only between a base64 or CSV data element's start and end.
    if (m_bStoringCharacters && len > 0) {
        m_sCurrentString.append(ch, static_cast<size_t>(len));
    }
}

void CCTMXMapInfo::startMap(const Attributes& attributes)
{
    const std::string& orientation = attribute(attributes, "orientation");
    // An unknown or missing orientation keeps the previous value, orthogonal at first.
    if (orientation == "orthogonal") {
        m_nOrientation = kTMXOrientationOrthogonal;
    } else if (orientation == "isometric") {
        m_nOrientation = kTMXOrientationIsometric;
    } else if (orientation == "hexagonal") {
        m_nOrientation = kTMXOrientationHexagonal;
    }
    m_tMapSize = CCSize(floatAttribute(attributes, "width"), floatAttribute(attributes, "height"));
    m_tTileSize =
        CCSize(floatAttribute(attributes, "tilewidth"), floatAttribute(attributes, "tileheight"));
    m_nParentElement = kTMXParentMap;
}

void CCTMXMapInfo::startTileset(const Attributes& attributes)
{
    const std::string& source = attribute(attributes, "source");
    if (!source.empty()) {
        startExternalTileset(source, attributes);
        return;
    }
    CCTMXTilesetInfo* tileset = new CCTMXTilesetInfo();
    tileset->m_sName = attribute(attributes, "name");
    // A nonzero value means this element sits inside an external tileset file. Its first GID comes
    // from the map's referencing element and is used once. For example, <tileset firstgid="33"
    // source="a.tsx"/> gives a.tsx's tileset 33.
    if (m_uCurrentFirstGID != 0) {
        tileset->m_uFirstGid = m_uCurrentFirstGID;
        m_uCurrentFirstGID = 0;
    } else {
        tileset->m_uFirstGid = static_cast<unsigned int>(intAttribute(attributes, "firstgid"));
    }
    tileset->m_uSpacing = static_cast<unsigned int>(intAttribute(attributes, "spacing"));
    tileset->m_uMargin = static_cast<unsigned int>(intAttribute(attributes, "margin"));
    tileset->m_tTileSize =
        CCSize(floatAttribute(attributes, "tilewidth"), floatAttribute(attributes, "tileheight"));
    m_pTilesets->addObject(tileset);
    // The array holds its own reference, so dropping the one from new leaves the array as the only
    // owner.
    tileset->release();
}

void CCTMXMapInfo::startExternalTileset(const std::string& source, const Attributes& attributes)
{
    const std::string path = pathNextToMap(source);
    if (path.empty()) {
        return;
    }
    // A file that cannot be read must not hand its first GID on to the next tileset.
    const unsigned int outerFirstGID = m_uCurrentFirstGID;
    m_uCurrentFirstGID = static_cast<unsigned int>(intAttribute(attributes, "firstgid"));
    const std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(path.c_str());
    if (isBeingRead(fullPath)) {
        CCLog("skipped the tileset file %s: it includes itself", fullPath.c_str());
    } else if (!parseXMLFile(fullPath.c_str())) {
        CCLog("could not read the tileset file %s", fullPath.c_str());
    }
    m_uCurrentFirstGID = outerFirstGID;
}

void CCTMXMapInfo::startTile(const Attributes& attributes)
{
    CCTMXTilesetInfo* tileset = lastTileset();
    if (tileset == nullptr) {
        CCLog("skipped a tile element that belongs to no tileset");
        m_nParentElement = kTMXParentNone;
        return;
    }
    // Tile ids count from 0 within their tileset. With first GID 33, id 4 gives 37, the key of
    // that tile's property dictionary.
    m_uParentGID = tileset->m_uFirstGid + static_cast<unsigned int>(intAttribute(attributes, "id"));
    CCDictionary* properties = new CCDictionary();
    m_pTileProperties->setObject(properties, static_cast<long>(m_uParentGID));
    properties->release();
    m_nParentElement = kTMXParentTile;
}

void CCTMXMapInfo::startLayer(const Attributes& attributes)
{
    CCTMXLayerInfo* layer = new CCTMXLayerInfo();
    layer->m_sName = attribute(attributes, "name");
    layer->m_tLayerSize =
        CCSize(floatAttribute(attributes, "width"), floatAttribute(attributes, "height"));
    // Only the exact text "0" hides a layer; a missing attribute leaves it visible.
    layer->m_bVisible = attribute(attributes, "visible") != "0";
    const std::string& opacity = attribute(attributes, "opacity");
    if (opacity.empty()) {
        layer->m_cOpacity = 255;
    } else {
        // The 0-1 fraction is scaled to 0-255 and truncated, then clamped. 0.5 gives 127, 2 gives
        // 255 and -1 gives 0.
        const long long scaled = tmx::truncateToInteger(std::atof(opacity.c_str()) * 255.0);
        layer->m_cOpacity = static_cast<unsigned char>(std::clamp(scaled, 0LL, 255LL));
    }
    layer->m_tOffset = CCPoint(floatAttribute(attributes, "x"), floatAttribute(attributes, "y"));
    m_pLayers->addObject(layer);
    layer->release();
    m_nParentElement = kTMXParentLayer;
}

void CCTMXMapInfo::startObjectGroup(const Attributes& attributes)
{
    CCTMXObjectGroup* group = new CCTMXObjectGroup();
    group->setGroupName(attribute(attributes, "name").c_str());
    // Converted from tiles to pixels with the map's tile size, which is only set once the map
    // element has been read. x 2 with 32-pixel tiles gives 64.
    group->setPositionOffset(CCPoint(floatAttribute(attributes, "x") * m_tTileSize.width,
                                     floatAttribute(attributes, "y") * m_tTileSize.height));
    m_pObjectGroups->addObject(group);
    group->release();
    m_nParentElement = kTMXParentObjectGroup;
}

void CCTMXMapInfo::startImage(const Attributes& attributes)
{
    CCTMXTilesetInfo* tileset = lastTileset();
    if (tileset == nullptr) {
        CCLog("skipped an image element that belongs to no tileset");
        return;
    }
    tileset->m_sSourceImage = pathNextToMap(attribute(attributes, "source"));
}

void CCTMXMapInfo::startData(const Attributes& attributes)
{
    const std::string& encoding = attribute(attributes, "encoding");
    const std::string& compression = attribute(attributes, "compression");
    m_nLayerAttribs = kTMXLayerDataNone;
    m_sCurrentString.clear();
    if (encoding == "base64") {
        m_nLayerAttribs |= kTMXLayerDataBase64;
        m_bStoringCharacters = true;
        if (compression == "gzip") {
            m_nLayerAttribs |= kTMXLayerDataGzip;
        } else if (compression == "zlib") {
            m_nLayerAttribs |= kTMXLayerDataZlib;
        }
    } else if (encoding == "csv") {
        m_nLayerAttribs |= kTMXLayerDataCsv;
        m_bStoringCharacters = true;
    }
}

void CCTMXMapInfo::startObject(const Attributes& attributes)
{
    CCTMXObjectGroup* group = lastObjectGroup();
    if (group == nullptr) {
        CCLog("skipped an object that belongs to no object group");
        m_nParentElement = kTMXParentNone;
        return;
    }
    CCDictionary* object = new CCDictionary();
    // These keys are stored even when absent, as empty strings.
    for (const char* key : {"name", "type", "width", "height", "gid"}) {
        object->setObject(CCString::create(attribute(attributes, key)), key);
    }
    const CCPoint& offset = group->getPositionOffset();
    // Wide enough that no sum of the file's numbers can overflow.
    const long long x =
        static_cast<long long>(intAttribute(attributes, "x")) + tmx::truncateToInt(offset.x);
    // Flips y against the map's pixel height. A map 10 tiles of 32 high is 320; y 100, height 20
    // and no offset give 320 - 100 - 20 = 200.
    const long long y =
        static_cast<long long>(tmx::truncateToInt(m_tMapSize.height * m_tTileSize.height)) -
        intAttribute(attributes, "y") - tmx::truncateToInt(offset.y) -
        intAttribute(attributes, "height");
    object->setObject(integerText(x), "x");
    object->setObject(integerText(y), "y");
    group->getObjects()->addObject(object);
    object->release();
    m_nParentElement = kTMXParentObject;
}

void CCTMXMapInfo::startProperty(const Attributes& attributes)
{
    CCDictionary* target = propertyTarget();
    if (target != nullptr) {
        target->setObject(CCString::create(attribute(attributes, "value")),
                          attribute(attributes, "name"));
    }
}

void CCTMXMapInfo::startPolygon(const Attributes& attributes)
{
    CCDictionary* object = lastObject();
    if (object == nullptr) {
        CCLog("skipped a polygon that belongs to no object");
        return;
    }
    // Cannot be null here, since lastObject found an object in the last group.
    const CCPoint& offset = lastObjectGroup()->getPositionOffset();
    CCArray* points = CCArray::create();
    // "0,0 10,5" gives two points, each shifted by the group offset; y is not flipped as the
    // object's y is. An empty piece adds a point with no keys.
    for (const std::string& piece : splitAt(attribute(attributes, "points"), ' ')) {
        const std::vector<std::string> parts = splitAt(piece, ',');
        CCDictionary* point = CCDictionary::create();
        if (!parts.empty()) {
            point->setObject(
                integerText(static_cast<long long>(ccParseDecimalInt(parts[0].c_str())) +
                            tmx::truncateToInt(offset.x)),
                "x");
        }
        if (parts.size() > 1) {
            point->setObject(
                integerText(static_cast<long long>(ccParseDecimalInt(parts[1].c_str())) +
                            tmx::truncateToInt(offset.y)),
                "y");
        }
        points->addObject(point);
    }
    object->setObject(points, "points");
}

// ---- CCTMXMapInfo: tile data decoding

void CCTMXMapInfo::endData()
{
    // Collection stops before decoding, whether or not decoding succeeds.
    m_bStoringCharacters = false;
    CCTMXLayerInfo* layer = lastLayer();
    if (layer == nullptr) {
        CCLog("skipped tile data that belongs to no layer");
    } else if (unsigned int* tiles = decodeTiles(*layer)) {
        layer->adoptTiles(tiles);
    }
    m_sCurrentString.clear();
}

unsigned int* CCTMXMapInfo::decodeTiles(const CCTMXLayerInfo& layer)
{
    if (layer.cellCount() == 0) {
        // A 0x0 layer is dropped quietly; other unusable sizes are logged.
        if (layer.m_tLayerSize.width != 0 || layer.m_tLayerSize.height != 0) {
            CCLog("skipped the tiles of layer \"%s\": its size %gx%g is not usable",
                  layer.m_sName.c_str(), layer.m_tLayerSize.width, layer.m_tLayerSize.height);
        }
        return nullptr;
    }
    // Only base64 or CSV data reaches here, since endData runs for nothing else, so non-CSV means
    // base64.
    return (m_nLayerAttribs & kTMXLayerDataCsv) != 0 ? decodeCsvTiles(layer)
                                                     : decodeBase64Tiles(layer);
}

unsigned int* CCTMXMapInfo::decodeBase64Tiles(const CCTMXLayerInfo& layer)
{
    const unsigned int cells = layer.cellCount();
    unsigned char* bytes = nullptr;
    int length = base64Decode(reinterpret_cast<const unsigned char*>(m_sCurrentString.data()),
                              static_cast<unsigned int>(m_sCurrentString.size()), &bytes);
    if (bytes == nullptr) {
        CCLog("skipped the tiles of layer \"%s\": they are not base64", layer.m_sName.c_str());
        return nullptr;
    }
    if ((m_nLayerAttribs & (kTMXLayerDataGzip | kTMXLayerDataZlib)) != 0) {
        unsigned char* inflated = nullptr;
        length = ZipUtils::ccInflateMemoryWithHint(bytes, static_cast<unsigned int>(length),
                                                   &inflated, cells * 4);
        std::free(bytes);
        bytes = inflated;
        if (bytes == nullptr) {
            CCLog("skipped the tiles of layer \"%s\": they do not inflate", layer.m_sName.c_str());
            return nullptr;
        }
    }
    // A 10x10 layer needs 400 bytes: 399 gives 99 whole cells and is rejected. Extra bytes are
    // allowed.
    if (static_cast<unsigned int>(length) / 4 < cells) {
        CCLog("skipped the tiles of layer \"%s\": %d bytes of tile data for its %u cells",
              layer.m_sName.c_str(), length, cells);
        std::free(bytes);
        return nullptr;
    }
    return reinterpret_cast<unsigned int*>(bytes);
}

unsigned int* CCTMXMapInfo::decodeCsvTiles(const CCTMXLayerInfo& layer)
{
    const unsigned int cells = layer.cellCount();
    std::vector<unsigned int> numbers;
    if (!parseCsvNumbers(m_sCurrentString, &numbers)) {
        CCLog("skipped the tiles of layer \"%s\": they are not comma-separated numbers",
              layer.m_sName.c_str());
        return nullptr;
    }
    // More numbers than cells are accepted and all of them are kept.
    if (numbers.size() < cells) {
        CCLog("skipped the tiles of layer \"%s\": %zu numbers for its %u cells",
              layer.m_sName.c_str(), numbers.size(), cells);
        return nullptr;
    }
    // Allocated with malloc because the layer record releases its tiles with std::free. Null on
    // allocation failure.
    auto* tiles = static_cast<unsigned int*>(std::malloc(numbers.size() * sizeof(unsigned int)));
    if (tiles != nullptr) {
        std::memcpy(tiles, numbers.data(), numbers.size() * sizeof(unsigned int));
    }
    return tiles;
}

// ---- CCTMXMapInfo: the elements being read

std::string CCTMXMapInfo::pathNextToMap(const std::string& source)
{
    std::string base = m_sTMXFileName;
    // A map path with no slash gives no directory, so sources resolve against the resources path,
    // or against nothing when that is unset.
    if (base.find('/') == std::string::npos) {
        base = m_sResources.empty() ? std::string() : m_sResources + "/";
    }
    return CCFileUtils::sharedFileUtils()->fullPathFromRelativeFile(source.c_str(), base.c_str());
}

CCTMXTilesetInfo* CCTMXMapInfo::lastTileset()
{
    return static_cast<CCTMXTilesetInfo*>(m_pTilesets->lastObject());
}

CCTMXLayerInfo* CCTMXMapInfo::lastLayer()
{
    return static_cast<CCTMXLayerInfo*>(m_pLayers->lastObject());
}

CCTMXObjectGroup* CCTMXMapInfo::lastObjectGroup()
{
    return static_cast<CCTMXObjectGroup*>(m_pObjectGroups->lastObject());
}

CCDictionary* CCTMXMapInfo::lastObject()
{
    // Property and polygon elements attach to the last object of the last group read.
    CCTMXObjectGroup* group = lastObjectGroup();
    return group != nullptr ? static_cast<CCDictionary*>(group->getObjects()->lastObject())
                            : nullptr;
}

CCDictionary* CCTMXMapInfo::propertyTarget()
{
    CCDictionary* target = nullptr;
    switch (m_nParentElement) {
        case kTMXParentMap:
            // Properties read while no parent element is open fall to the default case and are
            // dropped without a log.
            return m_pProperties;
        case kTMXParentLayer:
            target = lastLayer() != nullptr ? lastLayer()->getProperties() : nullptr;
            break;
        case kTMXParentObjectGroup:
            target = lastObjectGroup() != nullptr ? lastObjectGroup()->getProperties() : nullptr;
            break;
        case kTMXParentObject:
            target = lastObject();
            break;
        case kTMXParentTile:
            // dynamic_cast yields null if the stored entry is not a dictionary, and the property
            // is then skipped with the log below.
            target = dynamic_cast<CCDictionary*>(
                m_pTileProperties->objectForKey(static_cast<long>(m_uParentGID)));
            break;
        default:
            return nullptr;
    }
    if (target == nullptr) {
        CCLog("skipped a property whose owner is missing");
    }
    return target;
}

}  // namespace engine
