#ifndef EXTENSIONS_EDITOR_ARMATURE_UTILS_CCUTILMATH_H
#define EXTENSIONS_EDITOR_ARMATURE_UTILS_CCUTILMATH_H

#include "engine/cocoa/CCGeometry.h"

namespace engine {

class CCSprite;

namespace extension {

// Whether the world point lies on the sprite's rectangle (edges included); outPoint receives
// the point in the sprite's node space.
bool isSpriteContainPoint(CCSprite* sprite, CCPoint point, CCPoint& outPoint);

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ARMATURE_UTILS_CCUTILMATH_H
