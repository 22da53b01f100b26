#ifndef ENGINE_TILEMAP_PARALLAX_NODES_CCTMXXMLPARSER_H
#define ENGINE_TILEMAP_PARALLAX_NODES_CCTMXXMLPARSER_H

#include <map>
#include <string>
#include <vector>

#include "engine/cocoa/CCGeometry.h"
#include "engine/cocoa/CCObject.h"
#include "engine/platform/CCSAXParser.h"

namespace engine {

class CCArray;
class CCDictionary;
class CCTMXObjectGroup;

// The top three bits of a stored GID mirror the tile; the rest is the GID itself (0 = empty).
enum {
    kTMXTileFlipHorizontal = 0x80000000u,
    kTMXTileFlipVertical = 0x40000000u,
    kTMXTileFlipDiagonal = 0x20000000u,
    kTMXTileGIDMask = 0x1FFFFFFFu,
};

enum {
    kTMXOrientationOrthogonal = 0,
    kTMXOrientationHexagonal = 1,
    kTMXOrientationIsometric = 2,
};

// Where a following property element goes.
enum {
    kTMXParentNone = 0,
    kTMXParentMap = 1,
    kTMXParentLayer = 2,
    kTMXParentObjectGroup = 3,
    kTMXParentObject = 4,
    kTMXParentTile = 5,
};

// How the tile data of the data element being read is stored; each data element says it anew.
enum {
    kTMXLayerDataNone = 1,
    kTMXLayerDataBase64 = 2,
    kTMXLayerDataGzip = 4,
    kTMXLayerDataZlib = 8,
    kTMXLayerDataCsv = 16,
};

// One tileset: tiles cut from one image, owning the GIDs from its first GID upward.
class CCTMXTilesetInfo : public CCObject {
public:
    CCTMXTilesetInfo();
    ~CCTMXTilesetInfo() override;

    // The rectangle of the tile in the image, in pixels; flip bits are ignored. A tileset
    // whose image holds no whole column gives CCRectZero.
    CCRect rectForGID(unsigned int gid);
    // Tiles per image row; 0 when the image is narrower than one tile (or unknown yet).
    int columnCount() const;

    std::string m_sName;
    unsigned int m_uFirstGid;
    CCSize m_tTileSize;
    unsigned int m_uSpacing;
    unsigned int m_uMargin;
    std::string m_sSourceImage;
    // Not in the file: the layer that loads the image sets it.
    CCSize m_tImageSize;
};

// One layer as read: a grid of GIDs, row by row from the top row. When m_pTiles is set it holds
// at least width x height entries.
class CCTMXLayerInfo : public CCObject {
public:
    CCTMXLayerInfo();
    ~CCTMXLayerInfo() override;

    virtual CCDictionary* getProperties() { return m_pProperties; }
    virtual void setProperties(CCDictionary* properties);

    // Width x height when both are whole numbers in the reader's limits, else 0.
    unsigned int cellCount() const;
    // Replaces the tile array (malloc'd) and takes ownership of it.
    void adoptTiles(unsigned int* tiles);

    // Most cells a layer may hold; larger sizes are refused.
    static constexpr unsigned int kMaxCells = 1024u * 1024u;

protected:
    CCDictionary* m_pProperties;

public:
    std::string m_sName;
    CCSize m_tLayerSize;
    unsigned int* m_pTiles;
    bool m_bVisible;
    unsigned char m_cOpacity;
    bool m_bOwnTiles;
    unsigned int m_uMinGID;
    unsigned int m_uMaxGID;
    CCPoint m_tOffset;
};

// Reads a TMX map file into records for the tiled-map node. Map files are outside input: a
// record that names a missing parent, tile data of the wrong length and tileset files that
// loop back are skipped with a log line, and file names may not leave the map's folder.
class CCTMXMapInfo : public CCObject, public CCSAXDelegator {
public:
    CCTMXMapInfo();
    ~CCTMXMapInfo() override;

    // Autoreleased; null when the file is missing or empty.
    static CCTMXMapInfo* formatWithTMXFile(const char* tmxFile);

    bool initWithTMXFile(const char* tmxFile);
    // False only for a missing or empty file, or one already being read (a tileset file that
    // includes itself).
    bool parseXMLFile(const char* xmlFilename);

    virtual int getOrientation() { return m_nOrientation; }
    virtual void setOrientation(int orientation) { m_nOrientation = orientation; }
    virtual const CCSize& getMapSize() { return m_tMapSize; }
    virtual void setMapSize(const CCSize& size) { m_tMapSize = size; }
    virtual const CCSize& getTileSize() { return m_tTileSize; }
    virtual void setTileSize(const CCSize& size) { m_tTileSize = size; }
    virtual CCArray* getLayers() { return m_pLayers; }
    virtual void setLayers(CCArray* layers);
    virtual CCArray* getTilesets() { return m_pTilesets; }
    virtual void setTilesets(CCArray* tilesets);
    virtual CCArray* getObjectGroups() { return m_pObjectGroups; }
    virtual void setObjectGroups(CCArray* groups);
    virtual int getParentElement() { return m_nParentElement; }
    virtual void setParentElement(int element) { m_nParentElement = element; }
    virtual unsigned int getParentGID() { return m_uParentGID; }
    virtual void setParentGID(unsigned int gid) { m_uParentGID = gid; }
    virtual int getLayerAttribs() { return m_nLayerAttribs; }
    virtual void setLayerAttribs(int attribs) { m_nLayerAttribs = attribs; }
    virtual bool getStoringCharacters() { return m_bStoringCharacters; }
    virtual void setStoringCharacters(bool storing) { m_bStoringCharacters = storing; }
    virtual CCDictionary* getProperties() { return m_pProperties; }
    virtual void setProperties(CCDictionary* properties);

    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* ch, int len) override;

    const char* getCurrentString() const { return m_sCurrentString.c_str(); }
    void setCurrentString(const char* currentString) { m_sCurrentString = currentString; }
    const char* getTMXFileName() const { return m_sTMXFileName.c_str(); }
    void setTMXFileName(const char* fileName) { m_sTMXFileName = fileName; }
    // Integer GID key to a CCDictionary of that tile's properties.
    CCDictionary* getTileProperties() { return m_pTileProperties; }
    void setTileProperties(CCDictionary* tileProperties);

protected:
    void internalInit(const char* tmxFileName, const char* resourcePath);

private:
    typedef std::map<std::string, std::string> Attributes;

    void startMap(const Attributes& attributes);
    void startTileset(const Attributes& attributes);
    void startExternalTileset(const std::string& source, const Attributes& attributes);
    void startTile(const Attributes& attributes);
    void startLayer(const Attributes& attributes);
    void startObjectGroup(const Attributes& attributes);
    void startImage(const Attributes& attributes);
    void startData(const Attributes& attributes);
    void startObject(const Attributes& attributes);
    void startProperty(const Attributes& attributes);
    void startPolygon(const Attributes& attributes);
    void endData();

    bool isBeingRead(const std::string& fullPath) const;
    // The named file in the map's folder; "" when the name would leave that folder.
    std::string pathNextToMap(const std::string& source);
    CCTMXTilesetInfo* lastTileset();
    CCTMXLayerInfo* lastLayer();
    CCTMXObjectGroup* lastObjectGroup();
    CCDictionary* lastObject();
    CCDictionary* propertyTarget();
    // The decoded tile array of the current data text; null (after a log line) when it holds
    // fewer entries than the layer has cells.
    unsigned int* decodeTiles(const CCTMXLayerInfo& layer);
    unsigned int* decodeBase64Tiles(const CCTMXLayerInfo& layer);
    unsigned int* decodeCsvTiles(const CCTMXLayerInfo& layer);

protected:
    int m_nOrientation;
    CCSize m_tMapSize;
    CCSize m_tTileSize;
    CCArray* m_pLayers;
    CCArray* m_pTilesets;
    CCArray* m_pObjectGroups;
    int m_nParentElement;
    unsigned int m_uParentGID;
    int m_nLayerAttribs;
    bool m_bStoringCharacters;
    CCDictionary* m_pProperties;
    std::string m_sTMXFileName;
    std::string m_sResources;
    std::string m_sCurrentString;
    CCDictionary* m_pTileProperties;
    unsigned int m_uCurrentFirstGID;

private:
    // Full paths of the map and tileset files being read, outermost first.
    std::vector<std::string> m_openFiles;
};

}  // namespace engine

#endif  // ENGINE_TILEMAP_PARALLAX_NODES_CCTMXXMLPARSER_H
