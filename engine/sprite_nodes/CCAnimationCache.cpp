/*
 * Keeps one lazily made cache of named animations in a file-local pointer. sharedAnimationCache
 * creates the cache on its first call, and purgeSharedAnimationCache releases it and clears the
 * pointer. animationByName looks names up in a dictionary that the cache creates and releases.
 */
#include "engine/sprite_nodes/CCAnimationCache.h"

#include "engine/cocoa/CCDictionary.h"
#include "engine/sprite_nodes/CCAnimation.h"

namespace engine {

namespace {

CCAnimationCache* s_pSharedAnimationCache = nullptr;

}  // namespace

CCAnimationCache::CCAnimationCache() : m_pAnimations(new CCDictionary()) {}

CCAnimationCache::~CCAnimationCache()
{
    releaseIfSet(m_pAnimations);
}

CCAnimationCache* CCAnimationCache::sharedAnimationCache()
{
    if (!s_pSharedAnimationCache) {
        s_pSharedAnimationCache = new CCAnimationCache();
    }
    return s_pSharedAnimationCache;
}

void CCAnimationCache::purgeSharedAnimationCache()
{
    if (s_pSharedAnimationCache) {
        s_pSharedAnimationCache->release();
        s_pSharedAnimationCache = nullptr;
    }
}

CCAnimation* CCAnimationCache::animationByName(const char* name)
{
    if (!name) {
        return nullptr;
    }
    // An object stored under the name that is not a CCAnimation also yields null, since
    // dynamic_cast gives null for it.
    return dynamic_cast<CCAnimation*>(m_pAnimations->objectForKey(name));
}

}  // namespace engine
