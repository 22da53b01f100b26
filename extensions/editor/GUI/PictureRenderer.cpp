/*
 * Builds and drives the node that draws a leaf widget's picture: a plain sprite, or a nine-slice
 * sprite when scale9 is set. Functions that take a scale9 flag must get the one the renderer was
 * made with, because they cast the renderer to the type that flag names. loadPicture fills the
 * renderer from an image file or a cached sprite frame. The inset, preferred-size and flip setters
 * adjust it afterwards, and stretchRendererToSize scales any renderer to fill a size.
 */
#include "extensions/editor/GUI/PictureRenderer.h"

#include "engine/sprite_nodes/CCSprite.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "engine/support/CCMissingAssets.h"
#include "extensions/GUI/CCControlExtension/CCScale9Sprite.h"

namespace engine {
namespace ui {

using extension::CCScale9Sprite;

CCNode* createPictureRenderer(bool scale9)
{
    if (scale9) {
        return CCScale9Sprite::create();
    }
    return CCSprite::create();
}

void loadPicture(CCNode* renderer, bool scale9, const char* name, TextureResType type,
                 const Widget* owner)
{
    if (!name || !*name || (type != UI_TEX_TYPE_LOCAL && type != UI_TEX_TYPE_PLIST)) {
        return;
    }
    const bool frame = type == UI_TEX_TYPE_PLIST;
    // The asker's words are made only for a frame that is missing: layouts load many pictures.
    if (frame && !CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name)) {
        // The report names the owner widget, or an empty widget name when no owner is given;
        // loading still goes ahead below.
        ccReportMissingAsset("sprite frame", name,
                             std::string("widget \"") + (owner ? owner->getName() : "") + "\"");
    }
    if (scale9) {
        auto* nineSlice = static_cast<CCScale9Sprite*>(renderer);
        if (frame) {
            nineSlice->initWithSpriteFrameName(name);
        } else {
            nineSlice->initWithFile(name);
        }
    } else {
        auto* sprite = static_cast<CCSprite*>(renderer);
        if (frame) {
            sprite->initWithSpriteFrameName(name);
        } else {
            sprite->initWithFile(name);
        }
    }
}

void setPictureCapInsets(CCNode* renderer, bool scale9, const CCRect& insets)
{
    if (scale9) {
        static_cast<CCScale9Sprite*>(renderer)->setCapInsets(insets);
    }
}

void setPicturePreferredSize(CCNode* renderer, bool scale9, const CCSize& size)
{
    if (scale9) {
        static_cast<CCScale9Sprite*>(renderer)->setPreferredSize(size);
    }
}

void flipPictureX(CCNode* renderer, bool scale9, bool flipped)
{
    if (scale9) {
        // Unflipping writes exactly 1, so any other X scale set on this renderer elsewhere is
        // replaced.
        renderer->setScaleX(flipped ? -1.0f : 1.0f);
    } else {
        static_cast<CCSprite*>(renderer)->setFlipX(flipped);
    }
}

void flipPictureY(CCNode* renderer, bool scale9, bool flipped)
{
    if (scale9) {
        renderer->setScaleY(flipped ? -1.0f : 1.0f);
    } else {
        static_cast<CCSprite*>(renderer)->setFlipY(flipped);
    }
}

bool stretchRendererToSize(CCNode* renderer, const CCSize& size, CCPoint* scale)
{
    const CCSize& natural = renderer->getContentSize();
    if (natural.width <= 0 || natural.height <= 0) {
        renderer->setScale(1.0f);
        return false;
    }
    // Each axis is scaled on its own, so the picture can be distorted: natural 50×20 stretched to
    // 100×60 gives a scale of (2, 3).
    const CCPoint stretch(size.width / natural.width, size.height / natural.height);
    renderer->setScale(stretch.x, stretch.y);
    if (scale) {
        *scale = stretch;
    }
    return true;
}

}  // namespace ui
}  // namespace engine
