#ifndef ENGINE_SPRITE_NODES_CCSPRITE_H
#define ENGINE_SPRITE_NODES_CCSPRITE_H

#include "engine/base_nodes/CCNode.h"
#include "engine/ccTypes.h"
#include "engine/cocoa/CCAffineTransform.h"
#include "engine/cocoa/CCGeometry.h"
#include "engine/sprite_nodes/CCTextureProtocol.h"

namespace engine {

class CCSpriteBatchNode;
class CCSpriteFrame;
class CCTexture2D;
class CCTextureAtlas;

// The atlas index of a sprite that has no quad in an atlas.
const unsigned int kCCSpriteNoAtlasIndex = 0xFFFFFFFF;

// Shows one rectangle of a texture as one textured, coloured quad. On its own the sprite keeps
// the quad and draws it itself. Inside a sprite batch node the quad lives in the batch node's
// atlas: the sprite only marks it dirty when its geometry changes and recomputes it when the
// batch node draws (updateTransform), and its colour goes straight into the atlas.
//
// Rectangles are in points; a rotated rectangle is stored in the texture turned by 90 degrees
// and shown upright.
class CCSprite : public CCNodeRGBA, public CCTextureProtocol {
public:
    CCSprite();
    ~CCSprite() override;

    // The empty sprite: the shared 2 x 2 white texture with a zero rect.
    static CCSprite* create();
    // Null when the image cannot be loaded.
    static CCSprite* create(const char* file);
    static CCSprite* create(const char* file, const CCRect& rect);
    static CCSprite* createWithTexture(CCTexture2D* texture);
    static CCSprite* createWithTexture(CCTexture2D* texture, const CCRect& rect);
    // Null for a null frame.
    static CCSprite* createWithSpriteFrame(CCSpriteFrame* frame);
    // Null when the sprite-frame cache holds no frame of that name.
    static CCSprite* createWithSpriteFrameName(const char* name);

    bool init() override;
    virtual bool initWithTexture(CCTexture2D* texture);
    virtual bool initWithTexture(CCTexture2D* texture, const CCRect& rect);
    virtual bool initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated);
    virtual bool initWithSpriteFrame(CCSpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const char* name);
    virtual bool initWithFile(const char* file);
    virtual bool initWithFile(const char* file, const CCRect& rect);

    // A batched sprite keeps showing the batch node's texture. Null means the white texture.
    void setTexture(CCTexture2D* texture) override;
    CCTexture2D* getTexture() override { return m_pobTexture; }
    void setBlendFunc(ccBlendFunc blendFunc) override { m_sBlendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() override { return m_sBlendFunc; }

    virtual CCSpriteBatchNode* getBatchNode() { return m_pobBatchNode; }
    // Non-null puts the sprite in batch mode; null returns it to drawing itself.
    virtual void setBatchNode(CCSpriteBatchNode* batchNode);

    virtual void setTextureRect(const CCRect& rect);
    // The untrimmed size becomes the content size.
    virtual void setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize);
    virtual void setVertexRect(const CCRect& rect) { m_obRect = rect; }
    virtual void setDisplayFrame(CCSpriteFrame* frame);
    virtual bool isFrameDisplayed(CCSpriteFrame* frame);
    // A new autoreleased frame describing what the sprite shows.
    virtual CCSpriteFrame* displayFrame();
    // Shows frame `index` of the named animation of the animation cache; an unknown name or an
    // index past its frames leaves the sprite as it is.
    virtual void setDisplayFrameWithAnimationName(const char* animationName, int frameIndex);

    virtual bool isDirty() { return m_bDirty; }
    virtual void setDirty(bool dirty) { m_bDirty = dirty; }
    virtual void setTextureCoords(CCRect rect);
    virtual void updateBlendFunc();
    virtual void setReorderChildDirtyRecursively();
    virtual void setDirtyRecursively(bool value);

    void setVertexZ(float vertexZ) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setScale(float scale) override;
    void setScale(float scaleX, float scaleY) override;
    using CCNode::setPosition;
    void setPosition(const CCPoint& position) override;
    void setSkewX(float skewX) override;
    void setSkewY(float skewY) override;
    void setAnchorPoint(const CCPoint& anchorPoint) override;
    void setVisible(bool visible) override;
    void setRotation(float rotation) override;
    void setRotationX(float rotationX) override;
    void setRotationY(float rotationY) override;

    using CCNode::addChild;
    // Batched: the child must be a sprite; anything else is not added.
    void addChild(CCNode* child, int zOrder, int tag) override;
    using CCNode::removeChild;
    void removeChild(CCNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(CCNode* child, int zOrder) override;
    void sortAllChildren() override;

    void draw() override;
    void updateTransform() override;

    void setOpacity(unsigned char opacity) override;
    void updateDisplayedOpacity(unsigned char parentOpacity) override;
    void setColor(const ccColor3B& color) override;
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() override { return m_bOpacityModifyRGB; }

    void setFlipX(bool flipX);
    void setFlipY(bool flipY);
    bool isFlipX() const { return m_bFlipX; }
    bool isFlipY() const { return m_bFlipY; }
    // Writes the displayed colour into the quad (and the atlas when batched).
    void updateColor();

    unsigned int getAtlasIndex() const { return m_uAtlasIndex; }
    void setAtlasIndex(unsigned int atlasIndex) { m_uAtlasIndex = atlasIndex; }
    CCTextureAtlas* getTextureAtlas() { return m_pobTextureAtlas; }
    void setTextureAtlas(CCTextureAtlas* atlas) { m_pobTextureAtlas = atlas; }
    const ccV3F_C4B_T2F_Quad& getQuad() const { return m_sQuad; }
    virtual const CCRect& getTextureRect() const { return m_obRect; }
    const CCPoint& getOffsetPosition() const { return m_obOffsetPosition; }
    bool isTextureRectRotated() const { return m_bRectRotated; }

protected:
    // After a geometry setter: the atlas copy must be recomputed, the children's too.
    void markBatchedGeometryDirty();
    // The quad's corners from the offset position and the rect size, untransformed.
    void setQuadVerticesFromRect();

    CCTextureAtlas* m_pobTextureAtlas;
    unsigned int m_uAtlasIndex;
    CCSpriteBatchNode* m_pobBatchNode;
    bool m_bDirty;
    bool m_bRecursiveDirty;
    bool m_bHasChildren;
    bool m_bShouldBeHidden;
    CCAffineTransform m_transformToBatch;
    ccBlendFunc m_sBlendFunc;
    CCTexture2D* m_pobTexture;
    CCRect m_obRect;
    bool m_bRectRotated;
    CCPoint m_obOffsetPosition;
    CCPoint m_obUnflippedOffsetPositionFromCenter;
    ccV3F_C4B_T2F_Quad m_sQuad;
    bool m_bOpacityModifyRGB;
    bool m_bFlipX;
    bool m_bFlipY;
};

// Calls the function on each sprite of the array, in order; other objects and a null array are
// skipped. Sprite and batch node walk their children this way.
template <typename Function>
void forEachSprite(CCArray* array, Function apply)
{
    if (!array) {
        return;
    }
    for (unsigned int i = 0; i < array->count(); ++i) {
        if (auto* sprite = dynamic_cast<CCSprite*>(array->objectAtIndex(i))) {
            apply(sprite);
        }
    }
}

}  // namespace engine

#endif  // ENGINE_SPRITE_NODES_CCSPRITE_H
