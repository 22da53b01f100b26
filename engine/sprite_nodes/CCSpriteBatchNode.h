#ifndef ENGINE_SPRITE_NODES_CCSPRITEBATCHNODE_H
#define ENGINE_SPRITE_NODES_CCSPRITEBATCHNODE_H

#include "engine/base_nodes/CCNode.h"
#include "engine/ccTypes.h"
#include "engine/sprite_nodes/CCTextureProtocol.h"

namespace engine {

class CCArray;
class CCSprite;
class CCTexture2D;
class CCTextureAtlas;

// The atlas capacity used when a capacity of 0 is asked for.
const unsigned int kCCSpriteBatchDefaultCapacity = 29;

// Draws many sprites of one texture with one draw call. It holds one quad per sprite it renders
// (its descendants: its children and, recursively, their children) in a texture atlas, in the
// same order as its descendants array; once per frame every sprite refreshes its quad and all
// quads are drawn at once. Children are never visited one by one.
//
// Children must be sprites showing the node's texture.
class CCSpriteBatchNode : public CCNode, public CCTextureProtocol {
public:
    CCSpriteBatchNode();
    ~CCSpriteBatchNode() override;

    // Null without a texture.
    static CCSpriteBatchNode* createWithTexture(
        CCTexture2D* texture, unsigned int capacity = kCCSpriteBatchDefaultCapacity);
    // Null when the image cannot be loaded.
    static CCSpriteBatchNode* create(const char* file,
                                     unsigned int capacity = kCCSpriteBatchDefaultCapacity);

    // A capacity of 0 gives the default capacity. False without a texture.
    bool initWithTexture(CCTexture2D* texture, unsigned int capacity);
    // On an empty texture.
    bool init() override;

    CCTexture2D* getTexture() override;
    // The blend function follows the texture's kind of alpha.
    void setTexture(CCTexture2D* texture) override;
    void setBlendFunc(ccBlendFunc blendFunc) override { m_blendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() override { return m_blendFunc; }

    using CCNode::addChild;
    // A child that is not a sprite is not added.
    void addChild(CCNode* child, int zOrder, int tag) override;
    using CCNode::removeChild;
    void removeChild(CCNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(CCNode* child, int zOrder) override;
    // Also gives the quads the drawing order: a sprite after its children of negative z-order
    // and before the others.
    void sortAllChildren() override;
    void draw() override;
    void visit() override;

    // Gives the sprite and its sprite children quads at the end of the atlas.
    void appendChild(CCSprite* sprite);
    // Takes the quads of the sprite and its children out of the atlas; they draw themselves
    // again.
    void removeSpriteFromAtlas(CCSprite* sprite);
    void updateAtlasIndex(CCSprite* sprite, int* curIndex);
    void reorderBatch(bool reorder) { m_bReorderChildDirty = reorder; }
    // For nodes that manage their own quads: the sprite's quad at the index, without making it
    // a child.
    void insertQuadFromSprite(CCSprite* sprite, unsigned int index);

    CCTextureAtlas* getTextureAtlas() { return m_pobTextureAtlas; }
    CCArray* getDescendants() { return m_pobDescendants; }

private:
    CCSpriteBatchNode(const CCSpriteBatchNode&) = delete;
    CCSpriteBatchNode& operator=(const CCSpriteBatchNode&) = delete;

    // About a third more; false when memory ran out.
    bool increaseAtlasCapacity();
    void updateBlendFunc();
    // Places the sprite at the current index, swapping it with whatever held that index.
    void placeAt(CCSprite* sprite, int* curIndex);
    void swap(unsigned int oldIndex, unsigned int newIndex);

    CCTextureAtlas* m_pobTextureAtlas;
    ccBlendFunc m_blendFunc;
    CCArray* m_pobDescendants;
};

}  // namespace engine

#endif  // ENGINE_SPRITE_NODES_CCSPRITEBATCHNODE_H
