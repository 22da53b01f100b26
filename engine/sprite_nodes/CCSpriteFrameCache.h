#ifndef ENGINE_SPRITE_NODES_CCSPRITEFRAMECACHE_H
#define ENGINE_SPRITE_NODES_CCSPRITEFRAMECACHE_H

#include <set>
#include <string>

#include "engine/cocoa/CCObject.h"

namespace engine {

class CCDictionary;
class CCSpriteFrame;
class CCTexture2D;

// The process-wide table of named sprite frames. Sprite sheets (one image holding many pictures,
// described by a property list in format 0 to 3) load into it, and sprites find their frames in
// it by name or, for format 3 sheets, by alias. A name already present keeps its first frame.
// A sheet that cannot be read adds nothing and is not remembered. Main thread only.
class CCSpriteFrameCache : public CCObject {
public:
    ~CCSpriteFrameCache() override;

    static CCSpriteFrameCache* sharedSpriteFrameCache();
    static void purgeSharedSpriteFrameCache();

    // Loads the sheet once per name as passed; its image is named by the list's metadata
    // (beside the list) or else is the list's name with ".png" for its extension.
    void addSpriteFramesWithFile(const char* plist);
    void addSpriteFramesWithFile(const char* plist, const char* textureFileName);
    // These two forms neither consult nor remember the loaded names.
    void addSpriteFramesWithFile(const char* plist, CCTexture2D* texture);
    void addSpriteFramesWithDictionary(CCDictionary* dictionary, CCTexture2D* texture);

    // The frame stored under the name or under the frame name an alias stands for; not retained
    // for the caller. Null when there is none.
    CCSpriteFrame* spriteFrameByName(const char* name);
    // The same for a frame that is to be shown: when there is none, the run's log says so once,
    // with who asked (a widget, a source place).
    CCSpriteFrame* spriteFrameAskedFor(const char* name, const std::string& asker);

    void removeSpriteFrames();
    // Removes the frames nothing but the cache holds; when any went, every sheet may load again.
    void removeUnusedSpriteFrames();
    void removeSpriteFramesFromFile(const char* plist);
    // Aliases stay, so an alias of a removed frame finds nothing afterwards.
    void removeSpriteFramesFromDictionary(CCDictionary* dictionary);

private:
    CCSpriteFrameCache();
    CCSpriteFrameCache(const CCSpriteFrameCache&) = delete;
    CCSpriteFrameCache& operator=(const CCSpriteFrameCache&) = delete;

    void addFrame(const std::string& name, CCDictionary* entry, int format, CCTexture2D* texture);
    void addAliases(const std::string& name, CCDictionary* entry);

    CCDictionary* m_pSpriteFrames;
    CCDictionary* m_pSpriteFramesAliases;
    std::set<std::string> m_loadedFileNames;
};

}  // namespace engine

#endif  // ENGINE_SPRITE_NODES_CCSPRITEFRAMECACHE_H
