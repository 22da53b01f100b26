/*
 * Keeps a process-wide table of sprite frames by name, and an alias table that maps other names to
 * frame names. Both are filled from property-list sprite sheets. A sheet's metadata format picks a
 * reader (0, 1 or 2, or 3) that turns each entry into pixel geometry; addFrame then builds and
 * stores the frame, and format 3 also records aliases. Loading a list by its name alone resolves
 * the image path, loads the texture through the texture cache and records the name, so the list is
 * not read twice. Removals may clear those records. Lookups try frame names before aliases.
 */
#include "engine/sprite_nodes/CCSpriteFrameCache.h"

#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/cocoa/CCGeometry.h"
#include "engine/cocoa/CCString.h"
#include "engine/platform/CCCommon.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/sprite_nodes/CCSpriteFrame.h"
#include "engine/support/CCMissingAssets.h"
#include "engine/textures/CCTextureCache.h"

namespace engine {

namespace {

// Created on first use; purgeSharedSpriteFrameCache releases it, and the next call creates a fresh
// one.
CCSpriteFrameCache* s_sharedSpriteFrameCache = nullptr;

// What a frame entry says, in texture pixels.
struct FrameGeometry {
    CCRect rect;
    bool rotated = false;
    CCPoint offset;
    CCSize originalSize;
};

float floatOf(CCDictionary* entry, const char* key)
{
    return entry->valueForKey(key)->floatValue();
}

const char* textOf(CCDictionary* entry, const char* key)
{
    return entry->valueForKey(key)->getCString();
}

FrameGeometry readFormat0(CCDictionary* entry)
{
    FrameGeometry frame;
    frame.rect = CCRect(floatOf(entry, "x"), floatOf(entry, "y"), floatOf(entry, "width"),
                        floatOf(entry, "height"));
    frame.offset = CCPoint(floatOf(entry, "offsetX"), floatOf(entry, "offsetY"));
    // Some tools write the untrimmed size negated.
    const int width = entry->valueForKey("originalWidth")->intValue();
    const int height = entry->valueForKey("originalHeight")->intValue();
    // An originalWidth of -100 gives a width of 100.
    frame.originalSize = CCSize(static_cast<float>(width < 0 ? -width : width),
                                static_cast<float>(height < 0 ? -height : height));
    return frame;
}

FrameGeometry readFormat1Or2(CCDictionary* entry, int format)
{
    FrameGeometry frame;
    frame.rect = CCRectFromString(textOf(entry, "frame"));
    if (format == 2) {
        // Format 1 has no rotation flag, so its frames stay unrotated.
        frame.rotated = entry->valueForKey("rotated")->boolValue();
    }
    frame.offset = CCPointFromString(textOf(entry, "offset"));
    frame.originalSize = CCSizeFromString(textOf(entry, "sourceSize"));
    return frame;
}

FrameGeometry readFormat3(CCDictionary* entry)
{
    FrameGeometry frame;
    const CCSize spriteSize = CCSizeFromString(textOf(entry, "spriteSize"));
    frame.offset = CCPointFromString(textOf(entry, "spriteOffset"));
    frame.originalSize = CCSizeFromString(textOf(entry, "spriteSourceSize"));
    // Only the origin of the texture rectangle counts; the size is the sprite's.
    const CCRect textureRect = CCRectFromString(textOf(entry, "textureRect"));
    // A textureRect of {{2,4},{0,0}} with a spriteSize of {30,40} gives the rect (2, 4, 30, 40).
    frame.rect =
        CCRect(textureRect.origin.x, textureRect.origin.y, spriteSize.width, spriteSize.height);
    frame.rotated = entry->valueForKey("textureRotated")->boolValue();
    return frame;
}

// The "format" of the sheet's metadata; 0 without metadata.
int formatOf(CCDictionary* description)
{
    auto* metadata = dynamic_cast<CCDictionary*>(description->objectForKey("metadata"));
    // A sheet without metadata is read as format 0.
    return metadata ? metadata->valueForKey("format")->intValue() : 0;
}

// The image of a sheet loaded by name: the metadata's file beside the list, or the list's own
// name with ".png" for its extension.
std::string texturePathFor(CCDictionary* description, const std::string& plist)
{
    std::string texturePath;
    if (auto* metadata = dynamic_cast<CCDictionary*>(description->objectForKey("metadata"))) {
        texturePath = metadata->valueForKey("textureFileName")->getCString();
    }
    if (!texturePath.empty()) {
        return CCFileUtils::sharedFileUtils()->fullPathFromRelativeFile(texturePath.c_str(),
                                                                        plist.c_str());
    }
    const size_t dot = plist.rfind('.');
    const size_t slash = plist.rfind('/');
    // A dot in a folder name is not an extension.
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? plist.substr(0, dot) : plist) + ".png";
}

// The description in the file, owned by the caller, or null when the file is missing or holds
// no property-list dictionary.
CCDictionary* readDescription(const char* plist)
{
    const std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(plist);
    // The dictionary comes back retained, and each caller releases it when done.
    return CCDictionary::createWithContentsOfFileThreadSafe(fullPath.c_str());
}

}  // namespace

CCSpriteFrameCache::CCSpriteFrameCache()
    : m_pSpriteFrames(new CCDictionary()), m_pSpriteFramesAliases(new CCDictionary())
{
}

CCSpriteFrameCache::~CCSpriteFrameCache()
{
    releaseIfSet(m_pSpriteFrames);
    releaseIfSet(m_pSpriteFramesAliases);
}

CCSpriteFrameCache* CCSpriteFrameCache::sharedSpriteFrameCache()
{
    if (!s_sharedSpriteFrameCache) {
        s_sharedSpriteFrameCache = new CCSpriteFrameCache();
    }
    return s_sharedSpriteFrameCache;
}

void CCSpriteFrameCache::purgeSharedSpriteFrameCache()
{
    if (s_sharedSpriteFrameCache) {
        s_sharedSpriteFrameCache->release();
        s_sharedSpriteFrameCache = nullptr;
    }
}

void CCSpriteFrameCache::addSpriteFramesWithDictionary(CCDictionary* dictionary,
                                                       CCTexture2D* texture)
{
    if (!dictionary) {
        return;
    }
    const int format = formatOf(dictionary);
    auto* frames = dynamic_cast<CCDictionary*>(dictionary->objectForKey("frames"));
    // Nothing is added when the format falls outside 0 to 3.
    if (!frames || frames->count() == 0 || format < 0 || format > 3) {
        CCLog("sprite frame cache: sheet not loaded: no frames, or unknown format %d", format);
        return;
    }
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(frames, element)
    {
        auto* entry = dynamic_cast<CCDictionary*>(element->getObject());
        const std::string name = element->getStrKey();
        // A name already in the table keeps its first frame. Entries that are not dictionaries are
        // skipped.
        if (entry && !m_pSpriteFrames->objectForKey(name)) {
            addFrame(name, entry, format, texture);
        }
    }
}

void CCSpriteFrameCache::addFrame(const std::string& name, CCDictionary* entry, int format,
                                  CCTexture2D* texture)
{
    FrameGeometry geometry;
    if (format == 0) {
        geometry = readFormat0(entry);
    } else if (format == 3) {
        geometry = readFormat3(entry);
        addAliases(name, entry);
    } else {
        geometry = readFormat1Or2(entry, format);
    }
    auto* frame = new CCSpriteFrame();
    frame->initWithTexture(texture, geometry.rect, geometry.rotated, geometry.offset,
                           geometry.originalSize);
    m_pSpriteFrames->setObject(frame, name);
    // After this release, the table holds the only reference, which removeUnusedSpriteFrames
    // checks for.
    frame->release();
}

void CCSpriteFrameCache::addAliases(const std::string& name, CCDictionary* entry)
{
    auto* aliases = dynamic_cast<CCArray*>(entry->objectForKey("aliases"));
    if (!aliases) {
        return;
    }
    // One string serves every alias of the frame; the alias table keeps it alive.
    auto* frameName = new CCString(name);
    for (unsigned int i = 0; i < aliases->count(); ++i) {
        auto* alias = dynamic_cast<CCString*>(aliases->objectAtIndex(i));
        if (!alias) {
            // A non-string alias stops the loop; the aliases after it are ignored.
            break;
        }
        // An alias that another frame already used now points to this frame.
        m_pSpriteFramesAliases->setObject(frameName, alias->getCString());
    }
    frameName->release();
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, CCTexture2D* texture)
{
    CCDictionary* description = readDescription(plist);
    if (!description) {
        return;
    }
    addSpriteFramesWithDictionary(description, texture);
    description->release();
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, const char* textureFileName)
{
    // Nothing is loaded when the image cannot be loaded.
    if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(textureFileName)) {
        addSpriteFramesWithFile(plist, texture);
    }
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist)
{
    // The name is recorded only after its texture loads, so a sheet whose image failed can be
    // tried again.
    if (!plist || m_loadedFileNames.count(plist) > 0) {
        return;
    }
    CCDictionary* description = readDescription(plist);
    if (!description) {
        return;
    }
    const std::string texturePath = texturePathFor(description, plist);
    if (CCTexture2D* texture =
            CCTextureCache::sharedTextureCache()->addImage(texturePath.c_str())) {
        addSpriteFramesWithDictionary(description, texture);
        m_loadedFileNames.insert(plist);
    }
    description->release();
}

CCSpriteFrame* CCSpriteFrameCache::spriteFrameByName(const char* name)
{
    if (!name) {
        return nullptr;
    }
    // A real frame name wins over an alias spelled the same way.
    if (auto* frame = static_cast<CCSpriteFrame*>(m_pSpriteFrames->objectForKey(name))) {
        return frame;
    }
    auto* frameName = dynamic_cast<CCString*>(m_pSpriteFramesAliases->objectForKey(name));
    if (!frameName) {
        return nullptr;
    }
    return static_cast<CCSpriteFrame*>(m_pSpriteFrames->objectForKey(frameName->getCString()));
}

CCSpriteFrame* CCSpriteFrameCache::spriteFrameAskedFor(const char* name, const std::string& asker)
{
    CCSpriteFrame* frame = spriteFrameByName(name);
    if (!frame) {
        // The missing name is reported, and null is still returned.
        ccReportMissingAsset("sprite frame", name, asker);
    }
    return frame;
}

void CCSpriteFrameCache::removeSpriteFrames()
{
    m_pSpriteFrames->removeAllObjects();
    m_pSpriteFramesAliases->removeAllObjects();
    m_loadedFileNames.clear();
}

void CCSpriteFrameCache::removeUnusedSpriteFrames()
{
    bool removed = false;
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_pSpriteFrames, element)
    {
        // A count of 1 means only this table holds the frame.
        if (element->getObject()->retainCount() == 1) {
            m_pSpriteFrames->removeObjectForElememt(element);
            removed = true;
        }
    }
    if (removed) {
        // Any removed frame may belong to any recorded list, so every list becomes loadable again.
        m_loadedFileNames.clear();
    }
}

void CCSpriteFrameCache::removeSpriteFramesFromFile(const char* plist)
{
    CCDictionary* description = readDescription(plist);
    if (!description) {
        return;
    }
    removeSpriteFramesFromDictionary(description);
    // The list's name is forgotten, so a later load of this list reads it again.
    m_loadedFileNames.erase(plist);
    description->release();
}

void CCSpriteFrameCache::removeSpriteFramesFromDictionary(CCDictionary* dictionary)
{
    if (!dictionary) {
        return;
    }
    auto* frames = dynamic_cast<CCDictionary*>(dictionary->objectForKey("frames"));
    if (!frames) {
        return;
    }
    auto* keysToRemove = new CCArray();
    keysToRemove->init();
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(frames, element)
    {
        // Frames are matched by name alone, so a frame of that name from another sheet is removed
        // as well. Aliases stay in the alias table.
        if (m_pSpriteFrames->objectForKey(element->getStrKey())) {
            auto* key = new CCString(element->getStrKey());
            keysToRemove->addObject(key);
            key->release();
        }
    }
    m_pSpriteFrames->removeObjectsForKeys(keysToRemove);
    keysToRemove->release();
}

}  // namespace engine
