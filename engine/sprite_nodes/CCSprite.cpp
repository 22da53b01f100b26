// Sections, in order; each starts at a "// ---- " line:
//   Helpers
//   Construction, create and init functions
//   Texture, blend function and batch node
//   Texture rectangle, quad vertices and texture coordinates
//   Display frame and flipping
//   Colour and opacity
//   Geometry setters that dirty the batched quad
//   Children
//   Transform and draw

#include "engine/sprite_nodes/CCSprite.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <utility>

#include "engine/CCDirector.h"
#include "engine/cocoa/CCArray.h"
#include "engine/platform/CCCommon.h"
#include "engine/platform/CCImage.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/sprite_nodes/CCAnimation.h"
#include "engine/sprite_nodes/CCAnimationCache.h"
#include "engine/sprite_nodes/CCSpriteBatchNode.h"
#include "engine/sprite_nodes/CCSpriteFrame.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "engine/support/CCFillMeter.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureAtlas.h"
#include "engine/textures/CCTextureCache.h"

namespace engine {

// ---- Helpers

namespace {

// whiteTexture uses this one key both to look the texture up and to add it, so the lookup finds
// what the first call stored.
const char kWhiteTextureKey[] = "cc_2x2_white_image";

// The texture of sprites made without one: 2 x 2 opaque white pixels, made once and kept in the
// texture cache. Every sprite made without a texture asks for it, so it is found by its key alone:
// no file has that name, and searching the content folders for one each time would cost more
// than the rest of making the sprite.
CCTexture2D* whiteTexture()
{
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    if (CCTexture2D* texture = cache->cachedTexture(kWhiteTextureKey)) {
        return texture;
    }
    // 16 bytes is 2 x 2 pixels at 4 bytes each, the data size and dimensions given to
    // initWithImageData below.
    unsigned char pixels[16];
    std::memset(pixels, 0xFF, sizeof(pixels));
    CCImage* image = new CCImage();
    image->initWithImageData(pixels, sizeof(pixels), CCImage::kFmtRawData, 2, 2, 8);
    CCTexture2D* texture = cache->addUIImage(image, kWhiteTextureKey);
    // The image is only needed to build the texture, so the reference taken by new is dropped
    // here.
    image->release();
    return texture;
}

CCRect wholeTexture(CCTexture2D* texture)
{
    const CCSize size = texture->getContentSize();
    return CCRect(0, 0, size.width, size.height);
}

float contentScaleFactor()
{
    return CCDirector::sharedDirector()->getContentScaleFactor();
}

// Scales origin and extent alike from points to pixels; with a factor of 2, the rect (10, 20, 30,
// 40) becomes (20, 40, 60, 80).
CCRect rectInPixels(const CCRect& rect)
{
    const float f = contentScaleFactor();
    return CCRect(rect.origin.x * f, rect.origin.y * f, rect.extent.width * f,
                  rect.extent.height * f);
}

}  // namespace

// ---- Construction, create and init functions

CCSprite::CCSprite()
    : m_pobTextureAtlas(nullptr),
      m_uAtlasIndex(kCCSpriteNoAtlasIndex),
      m_pobBatchNode(nullptr),
      m_bDirty(false),
      m_bRecursiveDirty(false),
      m_bHasChildren(false),
      m_bShouldBeHidden(false),
      m_transformToBatch(CCAffineTransformIdentity),
      m_sBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
      m_pobTexture(nullptr),
      m_obRect(CCRectZero),
      m_bRectRotated(false),
      m_obOffsetPosition(CCPointZero),
      m_obUnflippedOffsetPositionFromCenter(CCPointZero),
      m_sQuad(),
      m_bOpacityModifyRGB(true),
      m_bFlipX(false),
      m_bFlipY(false)
{
}

// The batch node and atlas pointers are assigned without retain in this file, so only the texture
// is released.
CCSprite::~CCSprite()
{
    releaseIfSet(m_pobTexture);
}

// Every create function has the same shape: make the sprite with new, run one init, and pass the
// sprite and the init's outcome to autoreleasedIf.
CCSprite* CCSprite::create()
{
    CCSprite* sprite = new CCSprite();
    return autoreleasedIf(sprite, sprite->init());
}

CCSprite* CCSprite::create(const char* file)
{
    CCSprite* sprite = new CCSprite();
    return autoreleasedIf(sprite, sprite->initWithFile(file));
}

CCSprite* CCSprite::create(const char* file, const CCRect& rect)
{
    CCSprite* sprite = new CCSprite();
    return autoreleasedIf(sprite, sprite->initWithFile(file, rect));
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* texture)
{
    CCSprite* sprite = new CCSprite();
    return autoreleasedIf(sprite, sprite->initWithTexture(texture));
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* texture, const CCRect& rect)
{
    CCSprite* sprite = new CCSprite();
    return autoreleasedIf(sprite, sprite->initWithTexture(texture, rect));
}

CCSprite* CCSprite::createWithSpriteFrame(CCSpriteFrame* frame)
{
    // Checked before new, so no sprite is built for a null frame.
    if (!frame) {
        return nullptr;
    }
    CCSprite* sprite = new CCSprite();
    return autoreleasedIf(sprite, sprite->initWithSpriteFrame(frame));
}

CCSprite* CCSprite::createWithSpriteFrameName(const char* name)
{
    // If the lookup yields null, createWithSpriteFrame returns null.
    return createWithSpriteFrame(
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name));
}

bool CCSprite::init()
{
    // A null texture makes setTexture fall back to the white texture, and the zero rect gives a
    // sprite of zero size.
    return initWithTexture(nullptr, CCRectZero);
}

// Without a texture the sprite is the empty one: the white texture with a zero rect.
bool CCSprite::initWithTexture(CCTexture2D* texture)
{
    // wholeTexture uses the texture's content size, so the rect is in points, like every rect
    // these functions take.
    const CCRect rect = texture ? wholeTexture(texture) : CCRectZero;
    return initWithTexture(texture, rect);
}

bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect)
{
    return initWithTexture(texture, rect, false);
}

bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated)
{
    // If the base init fails, nothing below runs and the caller gets false.
    if (!CCNodeRGBA::init()) {
        return false;
    }
    // Clearing the batch node first matters: setTexture below returns early while m_pobBatchNode
    // is set, and setTextureCoords would read the atlas texture instead of the sprite's own.
    m_pobBatchNode = nullptr;
    m_bRecursiveDirty = false;
    setDirty(false);
    m_bOpacityModifyRGB = true;
    m_sBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    m_bFlipX = m_bFlipY = false;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_obOffsetPosition = CCPointZero;
    m_bHasChildren = false;

    // Zeroing the quad clears vertices and texture coordinates before all four corners get opaque
    // white.
    std::memset(&m_sQuad, 0, sizeof(m_sQuad));
    const ccColor4B white = {255, 255, 255, 255};
    m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = white;

    setShaderProgram(
        CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    // The texture must come before the rect: setTextureCoords divides by this texture's pixel size
    // and leaves the coordinates untouched when there is none.
    setTexture(texture);
    // Passing the rect's own extent as the untrimmed size makes content size equal the rect, so
    // the centring term in setTextureRect is zero.
    setTextureRect(rect, rotated, rect.extent);
    // Resets the atlas index and the dirty flags and rebuilds the quad's local vertices from the
    // offset and rect.
    setBatchNode(nullptr);
    return true;
}

bool CCSprite::initWithFile(const char* file)
{
    // When addImage yields no texture, init fails before CCNodeRGBA::init runs.
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file);
    if (!texture) {
        return false;
    }
    return initWithTexture(texture, wholeTexture(texture));
}

bool CCSprite::initWithFile(const char* file, const CCRect& rect)
{
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file);
    if (!texture) {
        return false;
    }
    return initWithTexture(texture, rect);
}

bool CCSprite::initWithSpriteFrame(CCSpriteFrame* frame)
{
    if (!frame) {
        return false;
    }
    // The frame's texture and rect are applied here without offset, rotation or original size;
    // setDisplayFrame then applies all of them.
    const bool initialised = initWithTexture(frame->getTexture(), frame->getRect());
    setDisplayFrame(frame);
    return initialised;
}

bool CCSprite::initWithSpriteFrameName(const char* name)
{
    return initWithSpriteFrame(
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name));
}

// ---- Texture, blend function and batch node

void CCSprite::setTexture(CCTexture2D* texture)
{
    // While batched, the sprite's own texture is left as it is; setTextureCoords reads the atlas
    // texture instead.
    if (m_pobBatchNode) {
        return;
    }
    if (!texture) {
        texture = whiteTexture();
    }
    if (texture == m_pobTexture) {
        return;
    }
    assignRetained(m_pobTexture, texture);
    // The blend function and the opacity-modify flag follow the new texture's kind of alpha.
    updateBlendFunc();
}

void CCSprite::updateBlendFunc()
{
    // A premultiplied texture already has alpha folded into its colour channels. So the source
    // factor is one, and vertex colours are premultiplied too through opacityModifyRGB. Otherwise
    // GL multiplies the source by its alpha.
    if (m_pobTexture && m_pobTexture->hasPremultipliedAlpha()) {
        m_sBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
        setOpacityModifyRGB(true);
    } else {
        m_sBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        setOpacityModifyRGB(false);
    }
}

void CCSprite::setBatchNode(CCSpriteBatchNode* batchNode)
{
    m_pobBatchNode = batchNode;
    if (batchNode) {
        // The transform to batch space starts from identity and is rebuilt in updateTransform once
        // the sprite is dirty.
        m_transformToBatch = CCAffineTransformIdentity;
        m_pobTextureAtlas = batchNode->getTextureAtlas();
        return;
    }
    // Leaving a batch: the sprite draws its own quad again, so no atlas slot is kept and the quad
    // goes back to local, untransformed vertices.
    m_uAtlasIndex = kCCSpriteNoAtlasIndex;
    m_pobTextureAtlas = nullptr;
    m_bRecursiveDirty = false;
    setDirty(false);
    setQuadVerticesFromRect();
}

// ---- Texture rectangle, quad vertices and texture coordinates

void CCSprite::setTextureRect(const CCRect& rect)
{
    setTextureRect(rect, false, rect.extent);
}

void CCSprite::setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize)
{
    // Stored first because setTextureCoords reads it.
    m_bRectRotated = rotated;
    // Content size is the untrimmed size while the rect may be trimmed; half their difference
    // centres the rect within the content.
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);

    CCPoint relativeOffset = m_obUnflippedOffsetPositionFromCenter;
    if (m_bFlipX) {
        relativeOffset.x = -relativeOffset.x;
    }
    if (m_bFlipY) {
        relativeOffset.y = -relativeOffset.y;
    }
    // Example: content 100 x 80, rect extent 60 x 40, unflipped offset (5, -3) with flipX gives
    // relativeOffset (-5, -3), so m_obOffsetPosition = (-5 + 20, -3 + 20) = (15, 17).
    m_obOffsetPosition.x = relativeOffset.x + (m_obContentSize.width - m_obRect.extent.width) / 2;
    m_obOffsetPosition.y = relativeOffset.y + (m_obContentSize.height - m_obRect.extent.height) / 2;

    // A batched sprite gets transformed vertices in updateTransform once dirty; an unbatched one
    // gets local vertices now.
    if (m_pobBatchNode) {
        setDirty(true);
    } else {
        setQuadVerticesFromRect();
    }
}

void CCSprite::setQuadVerticesFromRect()
{
    // Local-space corners from the offset across the rect's extent at z 0; the vertex shader's
    // CC_MVPMatrix places them on screen.
    const float x1 = m_obOffsetPosition.x;
    const float y1 = m_obOffsetPosition.y;
    const float x2 = x1 + m_obRect.extent.width;
    const float y2 = y1 + m_obRect.extent.height;
    m_sQuad.bl.vertices = {x1, y1, 0};
    m_sQuad.br.vertices = {x2, y1, 0};
    m_sQuad.tl.vertices = {x1, y2, 0};
    m_sQuad.tr.vertices = {x2, y2, 0};
}

// Plain ratios of the texture's pixel size; image rows run top first, so "top" is the smaller v.
void CCSprite::setTextureCoords(CCRect rect)
{
    // Coordinates are ratios of pixel sizes, so the rect is first converted to pixels. Example:
    // rect (32, 0, 64, 32) at factor 1 on a 256 x 128 texture gives left 0.125, right 0.375, top 0
    // and bottom 0.25.
    rect = rectInPixels(rect);
    CCTexture2D* texture = m_pobBatchNode ? m_pobTextureAtlas->getTexture() : m_pobTexture;
    if (!texture) {
        return;
    }
    const float width = static_cast<float>(texture->getPixelsWide());
    const float height = static_cast<float>(texture->getPixelsHigh());
    // A rotated rect lies turned in the texture, so its width and height trade roles. The u span
    // uses extent.height and the v span extent.width. bl takes (left, top) and tr takes (right,
    // bottom). Each flip therefore swaps the other axis's pair.
    if (m_bRectRotated) {
        float left = rect.origin.x / width;
        float right = (rect.origin.x + rect.extent.height) / width;
        float top = rect.origin.y / height;
        float bottom = (rect.origin.y + rect.extent.width) / height;
        if (m_bFlipX) {
            std::swap(top, bottom);
        }
        if (m_bFlipY) {
            std::swap(left, right);
        }
        m_sQuad.bl.texCoords = {left, top};
        m_sQuad.br.texCoords = {left, bottom};
        m_sQuad.tl.texCoords = {right, top};
        m_sQuad.tr.texCoords = {right, bottom};
    } else {
        float left = rect.origin.x / width;
        float right = (rect.origin.x + rect.extent.width) / width;
        float top = rect.origin.y / height;
        float bottom = (rect.origin.y + rect.extent.height) / height;
        if (m_bFlipX) {
            std::swap(left, right);
        }
        if (m_bFlipY) {
            std::swap(top, bottom);
        }
        // The bottom corners take the larger v, because the bottom of the quad shows the image's
        // last rows.
        m_sQuad.bl.texCoords = {left, bottom};
        m_sQuad.br.texCoords = {right, bottom};
        m_sQuad.tl.texCoords = {left, top};
        m_sQuad.tr.texCoords = {right, top};
    }
}

// ---- Display frame and flipping

void CCSprite::setDisplayFrame(CCSpriteFrame* frame)
{
    // Stored before setTextureRect, which reads it to place the quad.
    m_obUnflippedOffsetPositionFromCenter = frame->getOffset();
    CCTexture2D* texture = frame->getTexture();
    if (texture != m_pobTexture) {
        setTexture(texture);
    }
    m_bRectRotated = frame->isRotated();
    setTextureRect(frame->getRect(), m_bRectRotated, frame->getOriginalSize());
}

bool CCSprite::isFrameDisplayed(CCSpriteFrame* frame)
{
    // Compared by GL texture name, with 0 standing for no texture, together with the rect and the
    // unflipped offset; rotation and original size are not compared.
    CCTexture2D* frameTexture = frame->getTexture();
    const GLuint frameName = frameTexture ? frameTexture->getName() : 0;
    const GLuint ownName = m_pobTexture ? m_pobTexture->getName() : 0;
    return frame->getRect().equals(m_obRect) && frameName == ownName &&
           frame->getOffset().equals(m_obUnflippedOffsetPositionFromCenter);
}

CCSpriteFrame* CCSprite::displayFrame()
{
    // The frame is built in pixels: offset, rect and content size are all scaled by the content
    // scale factor; at factor 2, a 50 x 50 content size gives 100 x 100.
    const float f = contentScaleFactor();
    const CCPoint offset(m_obUnflippedOffsetPositionFromCenter.x * f,
                         m_obUnflippedOffsetPositionFromCenter.y * f);
    const CCSize size(m_obContentSize.width * f, m_obContentSize.height * f);
    return CCSpriteFrame::createWithTexture(m_pobTexture, rectInPixels(m_obRect), m_bRectRotated,
                                            offset, size);
}

void CCSprite::setDisplayFrameWithAnimationName(const char* animationName, int frameIndex)
{
    // A missing animation or an index outside 0 to count - 1 leaves the display frame unchanged.
    CCAnimation* animation =
        CCAnimationCache::sharedAnimationCache()->animationByName(animationName);
    if (!animation || frameIndex < 0 ||
        static_cast<unsigned int>(frameIndex) >= animation->getFrames()->count()) {
        return;
    }
    // addSpriteFrame stores only CCAnimationFrame objects, which the static_cast relies on.
    auto* frame = static_cast<CCAnimationFrame*>(animation->getFrames()->objectAtIndex(frameIndex));
    setDisplayFrame(frame->getSpriteFrame());
}

void CCSprite::setFlipX(bool flipX)
{
    if (m_bFlipX != flipX) {
        m_bFlipX = flipX;
        // Rerunning setTextureRect with the current rect, rotation and content size both mirrors
        // the texture coordinates and negates the offset.
        setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
    }
}

void CCSprite::setFlipY(bool flipY)
{
    if (m_bFlipY != flipY) {
        m_bFlipY = flipY;
        setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
    }
}

// ---- Colour and opacity

void CCSprite::updateColor()
{
    ccColor4B color = {m_tDisplayedColor.r, m_tDisplayedColor.g, m_tDisplayedColor.b,
                       m_cDisplayedOpacity};
    if (m_bOpacityModifyRGB) {
        // Example: opacity 128 and red 200 give 200 * 128 / 255, about 100.4, truncated to 100.
        const float factor = m_cDisplayedOpacity / 255.0f;
        color.r = static_cast<unsigned char>(color.r * factor);
        color.g = static_cast<unsigned char>(color.g * factor);
        color.b = static_cast<unsigned char>(color.b * factor);
    }
    m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = color;
    // An unbatched sprite draws m_sQuad directly, so updating the quad is enough.
    if (!m_pobBatchNode) {
        return;
    }
    // A batched sprite with an atlas slot writes its quad there at once; one without a slot is
    // only marked dirty.
    if (m_uAtlasIndex != kCCSpriteNoAtlasIndex) {
        m_pobTextureAtlas->updateQuad(&m_sQuad, m_uAtlasIndex);
    } else {
        setDirty(true);
    }
}

void CCSprite::setOpacity(unsigned char opacity)
{
    CCNodeRGBA::setOpacity(opacity);
    // The base class computes the displayed opacity; updateColor then writes it into the vertex
    // colours, as the three overrides below do for colour.
    updateColor();
}

void CCSprite::updateDisplayedOpacity(unsigned char parentOpacity)
{
    CCNodeRGBA::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void CCSprite::setColor(const ccColor3B& color)
{
    CCNodeRGBA::setColor(color);
    updateColor();
}

void CCSprite::updateDisplayedColor(const ccColor3B& parentColor)
{
    CCNodeRGBA::updateDisplayedColor(parentColor);
    updateColor();
}

void CCSprite::setOpacityModifyRGB(bool modify)
{
    // Repaints only on a change, so updateBlendFunc costs nothing when the flag stays the same.
    if (m_bOpacityModifyRGB != modify) {
        m_bOpacityModifyRGB = modify;
        updateColor();
    }
}

// ---- Geometry setters that dirty the batched quad

void CCSprite::markBatchedGeometryDirty()
{
    // Only batched sprites need this, since their quads hold transformed vertices.
    // m_bRecursiveDirty stops repeated walks when several setters run before updateTransform
    // clears it.
    if (m_pobBatchNode && !m_bRecursiveDirty) {
        setDirtyRecursively(true);
    }
}

void CCSprite::setDirtyRecursively(bool value)
{
    m_bRecursiveDirty = value;
    setDirty(value);
    // Children are marked too, because their batch transform is composed from this sprite's
    // m_transformToBatch.
    if (m_bHasChildren) {
        forEachSprite(m_pChildren, [](CCSprite* child) { child->setDirtyRecursively(true); });
    }
}

void CCSprite::setVertexZ(float vertexZ)
{
    CCNodeRGBA::setVertexZ(vertexZ);
    // Each geometry setter calls the base first and then marks the batched quads of this sprite
    // and its child sprites for recomputation.
    markBatchedGeometryDirty();
}

void CCSprite::setScaleX(float scaleX)
{
    CCNodeRGBA::setScaleX(scaleX);
    markBatchedGeometryDirty();
}

void CCSprite::setScaleY(float scaleY)
{
    CCNodeRGBA::setScaleY(scaleY);
    markBatchedGeometryDirty();
}

void CCSprite::setScale(float scale)
{
    CCNodeRGBA::setScale(scale);
    markBatchedGeometryDirty();
}

void CCSprite::setScale(float scaleX, float scaleY)
{
    CCNodeRGBA::setScale(scaleX, scaleY);
    markBatchedGeometryDirty();
}

void CCSprite::setPosition(const CCPoint& position)
{
    CCNodeRGBA::setPosition(position);
    markBatchedGeometryDirty();
}

void CCSprite::setSkewX(float skewX)
{
    CCNodeRGBA::setSkewX(skewX);
    markBatchedGeometryDirty();
}

void CCSprite::setSkewY(float skewY)
{
    CCNodeRGBA::setSkewY(skewY);
    markBatchedGeometryDirty();
}

void CCSprite::setAnchorPoint(const CCPoint& anchorPoint)
{
    CCNodeRGBA::setAnchorPoint(anchorPoint);
    markBatchedGeometryDirty();
}

void CCSprite::setVisible(bool visible)
{
    CCNodeRGBA::setVisible(visible);
    // Visibility counts as geometry here: updateTransform collapses a hidden sprite's quad to a
    // point and hides its child sprites through m_bShouldBeHidden.
    markBatchedGeometryDirty();
}

void CCSprite::setRotation(float rotation)
{
    CCNodeRGBA::setRotation(rotation);
    markBatchedGeometryDirty();
}

void CCSprite::setRotationX(float rotationX)
{
    CCNodeRGBA::setRotationX(rotationX);
    markBatchedGeometryDirty();
}

void CCSprite::setRotationY(float rotationY)
{
    CCNodeRGBA::setRotationY(rotationY);
    markBatchedGeometryDirty();
}

// ---- Children

void CCSprite::addChild(CCNode* child, int zOrder, int tag)
{
    // A null child is logged and ignored.
    if (!child) {
        CCLog("sprite: a null child was not added");
        return;
    }
    // In a batch every descendant needs an atlas quad, so only sprites are taken, and the batch
    // node is told before the base addChild.
    if (m_pobBatchNode) {
        auto* sprite = dynamic_cast<CCSprite*>(child);
        if (!sprite) {
            CCLog("sprite: child not added: a sprite drawn by a batch node takes only sprites");
            return;
        }
        m_pobBatchNode->appendChild(sprite);
        if (!m_bReorderChildDirty) {
            setReorderChildDirtyRecursively();
        }
    }
    CCNodeRGBA::addChild(child, zOrder, tag);
    // Lets setDirtyRecursively skip the child walk; it is cleared only in
    // removeAllChildrenWithCleanup.
    m_bHasChildren = true;
}

void CCSprite::removeChild(CCNode* child, bool cleanup)
{
    // When this sprite is not the child's parent, nothing is removed, not even from the atlas.
    if (!child || child->getParent() != this) {
        return;
    }
    if (m_pobBatchNode) {
        // Relies on addChild having admitted only sprites while a batch node is set.
        m_pobBatchNode->removeSpriteFromAtlas(static_cast<CCSprite*>(child));
    }
    CCNodeRGBA::removeChild(child, cleanup);
}

void CCSprite::removeAllChildrenWithCleanup(bool cleanup)
{
    if (CCSpriteBatchNode* batchNode = m_pobBatchNode) {
        // Atlas quads are removed first, because the walk needs the child list that the base call
        // clears.
        forEachSprite(m_pChildren,
                      [batchNode](CCSprite* child) { batchNode->removeSpriteFromAtlas(child); });
    }
    CCNodeRGBA::removeAllChildrenWithCleanup(cleanup);
    m_bHasChildren = false;
}

void CCSprite::reorderChild(CCNode* child, int zOrder)
{
    // With an unchanged z order, nothing is reordered and no flags are set.
    if (zOrder == child->getZOrder()) {
        return;
    }
    if (m_pobBatchNode && !m_bReorderChildDirty) {
        // Guarded by m_bReorderChildDirty, so the batch node is told once per change until the
        // next sort.
        setReorderChildDirtyRecursively();
        m_pobBatchNode->reorderBatch(true);
    }
    CCNodeRGBA::reorderChild(child, zOrder);
}

void CCSprite::setReorderChildDirtyRecursively()
{
    // Stops at a sprite that is already marked; otherwise it climbs the sprite parents until the
    // batch node or a parent that is not a sprite.
    if (m_bReorderChildDirty) {
        return;
    }
    m_bReorderChildDirty = true;
    if (m_pParent && m_pParent != m_pobBatchNode) {
        if (auto* parent = dynamic_cast<CCSprite*>(m_pParent)) {
            parent->setReorderChildDirtyRecursively();
        }
    }
}

void CCSprite::sortAllChildren()
{
    // Sorting runs only after a reorder has marked this sprite.
    if (!m_bReorderChildDirty) {
        return;
    }
    CCNodeRGBA::sortAllChildren();
    m_bReorderChildDirty = false;
    // In a batch, each child is asked to sort too; each child returns at once unless its own flag
    // is set.
    if (m_pobBatchNode && m_pChildren) {
        for (unsigned int i = 0; i < m_pChildren->count(); ++i) {
            static_cast<CCNode*>(m_pChildren->objectAtIndex(i))->sortAllChildren();
        }
    }
}

// ---- Transform and draw

void CCSprite::updateTransform()
{
    // The flag itself rather than isDirty(): a batch calls this for every sprite each frame.
    if (m_bDirty) {
        // Inside a batch every parent below the batch node is a sprite.
        auto* spriteParent = m_pobBatchNode && m_pParent && m_pParent != m_pobBatchNode
                                 ? static_cast<CCSprite*>(m_pParent)
                                 : nullptr;
        // A hidden sprite, or one whose sprite parent is hidden, gets a quad collapsed to a point,
        // so it keeps its atlas slot but covers no pixels.
        if (!m_bVisible || (spriteParent && spriteParent->m_bShouldBeHidden)) {
            m_sQuad.bl.vertices = m_sQuad.br.vertices = m_sQuad.tl.vertices =
                m_sQuad.tr.vertices = {0, 0, 0};
            m_bShouldBeHidden = true;
        } else {
            m_bShouldBeHidden = false;
            // The parent's batch transform is composed with this node's own, so a parent must be
            // updated before its children; the child walk below comes after this quad.
            m_transformToBatch = spriteParent
                                     ? CCAffineTransformConcat(nodeToParentTransform(),
                                                               spriteParent->m_transformToBatch)
                                     : nodeToParentTransform();
            const CCAffineTransform& t = m_transformToBatch;
            const float x1 = m_obOffsetPosition.x;
            const float y1 = m_obOffsetPosition.y;
            const float x2 = x1 + m_obRect.extent.width;
            const float y2 = y1 + m_obRect.extent.height;
            const float z = m_fVertexZ;
            // Each corner is the affine map of its local corner: x' = a*x + c*y + tx, y' = b*x +
            // d*y + ty. Example: scale 2 with translation (10, 0) takes (3, 4) to (16, 8).
            m_sQuad.bl.vertices = {t.a * x1 + t.c * y1 + t.tx, t.b * x1 + t.d * y1 + t.ty, z};
            m_sQuad.br.vertices = {t.a * x2 + t.c * y1 + t.tx, t.b * x2 + t.d * y1 + t.ty, z};
            m_sQuad.tl.vertices = {t.a * x1 + t.c * y2 + t.tx, t.b * x1 + t.d * y2 + t.ty, z};
            m_sQuad.tr.vertices = {t.a * x2 + t.c * y2 + t.tx, t.b * x2 + t.d * y2 + t.ty, z};
        }
        // A sprite without an atlas slot keeps the new quad to itself.
        if (m_pobTextureAtlas && m_uAtlasIndex != kCCSpriteNoAtlasIndex) {
            m_pobTextureAtlas->updateQuad(&m_sQuad, m_uAtlasIndex);
        }
        // Both flags are cleared so later setters can mark the sprite again.
        m_bRecursiveDirty = false;
        m_bDirty = false;
    }
    // Most batched sprites have no children: no walk of an empty tree each frame.
    if (m_pChildren && m_pChildren->count() > 0) {
        CCNodeRGBA::updateTransform();
    }
}

// The quad straight from memory as a four-corner strip: tl, bl, tr, br.
void CCSprite::draw()
{
    if (!m_pShaderProgram) {
        return;
    }
    ccGLEnable(m_eGLServerState);
    m_pShaderProgram->use();
    // Sets the built-in uniforms, among them the CC_MVPMatrix that the vertex shader uses.
    m_pShaderProgram->setUniformsForBuiltins();
    ccGLBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);
    // Texture name 0 is bound when the sprite holds no texture.
    ccGLBindTexture2D(m_pobTexture ? m_pobTexture->getName() : 0);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);

    // The three attributes interleave in one ccV3F_C4B_T2F per corner, so the stride is that
    // struct's size and each pointer starts at its field's offset within the first corner.
    const GLsizei stride = sizeof(ccV3F_C4B_T2F);
    const auto* corner = reinterpret_cast<const unsigned char*>(&m_sQuad);
    glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, stride,
                          corner + offsetof(ccV3F_C4B_T2F, vertices));
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          corner + offsetof(ccV3F_C4B_T2F, texCoords));
    // GL_TRUE normalises the colour bytes from 0 to 255 into 0 to 1 for the shader.
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          corner + offsetof(ccV3F_C4B_T2F, colors));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ccGLDrawIssued();
    // The fill meter is given this sprite's quad only while it is switched on.
    if (CCFillMeter::isOn()) {
        CCFillMeter::addQuads(&m_sQuad, 1);
    }
}

}  // namespace engine
