#ifndef ENGINE_SPRITE_NODES_CCANIMATIONCACHE_H
#define ENGINE_SPRITE_NODES_CCANIMATIONCACHE_H

#include "engine/cocoa/CCObject.h"

namespace engine {

class CCAnimation;
class CCDictionary;

// The process-wide table of named frame animations. Nothing in this program stores one, so
// every lookup answers null; sprites still ask it by name.
class CCAnimationCache : public CCObject {
public:
    ~CCAnimationCache() override;

    static CCAnimationCache* sharedAnimationCache();
    // The next sharedAnimationCache makes a new, empty cache.
    static void purgeSharedAnimationCache();

    // Not retained for the caller; null when no animation has the name.
    CCAnimation* animationByName(const char* name);

private:
    CCAnimationCache();
    CCAnimationCache(const CCAnimationCache&) = delete;
    CCAnimationCache& operator=(const CCAnimationCache&) = delete;

    CCDictionary* m_pAnimations;
};

}  // namespace engine

#endif  // ENGINE_SPRITE_NODES_CCANIMATIONCACHE_H
