/*
 * Keeps one lazily created helper and passes sheet loading straight to the shared sprite frame
 * cache. purge deletes the helper, and the next sharedSpriteFrameCacheHelper call builds a new
 * one.
 */
#include "extensions/editor/Armature/utils/CCSpriteFrameCacheHelper.h"

#include "engine/sprite_nodes/CCSpriteFrameCache.h"

namespace engine {
namespace extension {

namespace {

CCSpriteFrameCacheHelper* s_sharedHelper = nullptr;

}  // namespace

CCSpriteFrameCacheHelper* CCSpriteFrameCacheHelper::sharedSpriteFrameCacheHelper()
{
    if (s_sharedHelper == nullptr) {
        s_sharedHelper = new CCSpriteFrameCacheHelper();
    }
    return s_sharedHelper;
}

void CCSpriteFrameCacheHelper::purge()
{
    delete s_sharedHelper;
    // Cleared so that later calls do not return the deleted object.
    s_sharedHelper = nullptr;
}

void CCSpriteFrameCacheHelper::addSpriteFrameFromFile(const char* plistPath, const char* imagePath)
{
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(plistPath, imagePath);
}

}  // namespace extension
}  // namespace engine
