/*
 * Hit-tests a sprite by converting a world point into the sprite's node space and checking it
 * against the rectangle from the origin to the content size.
 */
#include "extensions/editor/Armature/utils/CCUtilMath.h"

#include "engine/sprite_nodes/CCSprite.h"

namespace engine {
namespace extension {

bool isSpriteContainPoint(CCSprite* sprite, CCPoint point, CCPoint& outPoint)
{
    outPoint = sprite->convertToNodeSpace(point);
    const CCSize& size = sprite->getContentSize();
    return CCRect(0, 0, size.width, size.height).containsPoint(outPoint);
}

}  // namespace extension
}  // namespace engine
