/*
 * Keeps a texture atlas with one quad per descendant sprite and draws them all with one call. The
 * quads stay in the same order as the descendants array. addChild hands sprites to appendChild,
 * which grows a full atlas and gives the sprite and its sprite children quads at the end.
 * removeChild takes them out again through removeSpriteFromAtlas and shifts later atlas indices
 * down. Each visit runs sortAllChildren, which, when a reorder is pending, walks the sorted tree
 * and swaps quads so atlas order matches drawing order. draw then has each direct child refresh
 * its quad through updateTransform and draws the whole atlas.
 */
#include "engine/sprite_nodes/CCSpriteBatchNode.h"

#include <GLES2/gl2.h>

#include <utility>

#include "engine/cocoa/CCArray.h"
#include "engine/effects/CCGrid.h"
#include "engine/math/kmGL.h"
#include "engine/platform/CCCommon.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureAtlas.h"
#include "engine/textures/CCTextureCache.h"

namespace engine {

// This premultiplied-alpha blend is only a default; initWithTexture replaces it through
// updateBlendFunc to suit the texture.
CCSpriteBatchNode::CCSpriteBatchNode()
    : m_pobTextureAtlas(nullptr),
      m_blendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
      m_pobDescendants(nullptr)
{
}

CCSpriteBatchNode::~CCSpriteBatchNode()
{
    releaseIfSet(m_pobTextureAtlas);
    releaseIfSet(m_pobDescendants);
}

CCSpriteBatchNode* CCSpriteBatchNode::createWithTexture(CCTexture2D* texture, unsigned int capacity)
{
    CCSpriteBatchNode* batchNode = new CCSpriteBatchNode();
    return autoreleasedIf(batchNode, batchNode->initWithTexture(texture, capacity));
}

CCSpriteBatchNode* CCSpriteBatchNode::create(const char* file, unsigned int capacity)
{
    // A failed image load gives a null texture, which initWithTexture rejects.
    return createWithTexture(CCTextureCache::sharedTextureCache()->addImage(file), capacity);
}

bool CCSpriteBatchNode::init()
{
    // The empty texture and a capacity of 0 give an atlas of the default capacity.
    CCTexture2D* texture = new CCTexture2D();
    texture->autorelease();
    return initWithTexture(texture, 0);
}

bool CCSpriteBatchNode::initWithTexture(CCTexture2D* texture, unsigned int capacity)
{
    if (!texture) {
        return false;
    }
    if (capacity == 0) {
        capacity = kCCSpriteBatchDefaultCapacity;
    }
    // A second initialisation replaces what the first one made.
    if (m_pobTextureAtlas) {
        m_pobTextureAtlas->release();
    }
    m_pobTextureAtlas = new CCTextureAtlas();
    // If this fails, the new atlas stays held and the destructor releases it.
    if (!m_pobTextureAtlas->initWithTexture(texture, capacity)) {
        return false;
    }
    // This must follow the atlas creation, because it reads the texture from the atlas.
    updateBlendFunc();
    // A second initialisation keeps the existing children array, but the descendants array is
    // always rebuilt empty.
    if (!m_pChildren) {
        m_pChildren = new CCArray();
        m_pChildren->initWithCapacity(capacity);
    }
    if (m_pobDescendants) {
        m_pobDescendants->release();
    }
    m_pobDescendants = new CCArray();
    m_pobDescendants->initWithCapacity(capacity);
    setShaderProgram(
        CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    return true;
}

CCTexture2D* CCSpriteBatchNode::getTexture()
{
    // Needs a successful initialisation, since the atlas is dereferenced without a check.
    return m_pobTextureAtlas->getTexture();
}

void CCSpriteBatchNode::setTexture(CCTexture2D* texture)
{
    m_pobTextureAtlas->setTexture(texture);
    // Any blend function set earlier through setBlendFunc is overwritten here.
    updateBlendFunc();
}

void CCSpriteBatchNode::updateBlendFunc()
{
    CCTexture2D* texture = m_pobTextureAtlas->getTexture();
    if (texture && texture->hasPremultipliedAlpha()) {
        m_blendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    } else {
        m_blendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
}

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder, int tag)
{
    auto* sprite = dynamic_cast<CCSprite*>(child);
    if (!sprite) {
        CCLog("sprite batch node: child not added: a batch draws only sprites");
        return;
    }
    CCNode::addChild(child, zOrder, tag);
    appendChild(sprite);
}

void CCSpriteBatchNode::reorderChild(CCNode* child, int zOrder)
{
    if (zOrder == child->getZOrder()) {
        return;
    }
    CCNode::reorderChild(child, zOrder);
}

void CCSpriteBatchNode::removeChild(CCNode* child, bool cleanup)
{
    if (!child || child->getParent() != this) {
        return;
    }
    // The static_cast holds because addChild admits only sprites. The quads come out before CCNode
    // drops the child.
    removeSpriteFromAtlas(static_cast<CCSprite*>(child));
    CCNode::removeChild(child, cleanup);
}

void CCSpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup)
{
    // Descendants are detached before the arrays are emptied, so each one draws itself again
    // afterwards.
    forEachSprite(m_pobDescendants, [](CCSprite* sprite) { sprite->setBatchNode(nullptr); });
    CCNode::removeAllChildrenWithCleanup(cleanup);
    m_pobDescendants->removeAllObjects();
    m_pobTextureAtlas->removeAllQuads();
}

bool CCSpriteBatchNode::increaseAtlasCapacity()
{
    // Integer arithmetic: a capacity of 29 becomes 30 * 4 / 3 = 40, and a capacity of 0 becomes 1.
    const unsigned int capacity = (m_pobTextureAtlas->getCapacity() + 1) * 4 / 3;
    return m_pobTextureAtlas->resizeCapacity(capacity);
}

void CCSpriteBatchNode::appendChild(CCSprite* sprite)
{
    // Set first, so the reorder is pending even when the atlas cannot grow.
    m_bReorderChildDirty = true;
    if (m_pobTextureAtlas->getTotalQuads() == m_pobTextureAtlas->getCapacity() &&
        !increaseAtlasCapacity()) {
        return;
    }
    sprite->setBatchNode(this);
    sprite->setDirty(true);
    m_pobDescendants->addObject(sprite);
    // The sprite's atlas index and its quad's slot are both the last one, keeping the atlas and
    // the array in step. With 3 descendants, the new sprite gets index 3.
    const unsigned int index = m_pobDescendants->count() - 1;
    sprite->setAtlasIndex(index);
    m_pobTextureAtlas->insertQuad(&sprite->getQuad(), index);
    // Children follow their parent at the end in tree order; sortAllChildren later moves quads
    // into z-order.
    forEachSprite(sprite->getChildren(), [this](CCSprite* child) { appendChild(child); });
}

void CCSpriteBatchNode::removeSpriteFromAtlas(CCSprite* sprite)
{
    // A sprite without a quad only loses its batch node.
    if (sprite->getAtlasIndex() != kCCSpriteNoAtlasIndex) {
        m_pobTextureAtlas->removeQuadAtIndex(sprite->getAtlasIndex());
    }
    sprite->setBatchNode(nullptr);
    const unsigned int position = m_pobDescendants->indexOfObject(sprite);
    if (position != kCCInvalidIndex) {
        // The parent's children array still holds the sprite.
        m_pobDescendants->removeObjectAtIndex(position);
        // Every quad after the removed one moved down a slot. Removing index 2 of 5 turns indices
        // 3 and 4 into 2 and 3.
        for (unsigned int i = position; i < m_pobDescendants->count(); ++i) {
            auto* later = static_cast<CCSprite*>(m_pobDescendants->objectAtIndex(i));
            later->setAtlasIndex(later->getAtlasIndex() - 1);
        }
    }
    forEachSprite(sprite->getChildren(), [this](CCSprite* child) { removeSpriteFromAtlas(child); });
}

void CCSpriteBatchNode::insertQuadFromSprite(CCSprite* sprite, unsigned int index)
{
    // The loop grows until there is both a free slot and an index below capacity. Index 35 with
    // capacity 29 grows the atlas once, to 40.
    while (index >= m_pobTextureAtlas->getCapacity() ||
           m_pobTextureAtlas->getCapacity() == m_pobTextureAtlas->getTotalQuads()) {
        if (!increaseAtlasCapacity()) {
            CCLog("sprite batch node: sprite not drawn: the atlas cannot grow past %u quads",
                  m_pobTextureAtlas->getCapacity());
            return;
        }
    }
    // The sprite joins neither the children nor the descendants. Marking it dirty makes
    // updateTransform write its quad at once.
    sprite->setBatchNode(this);
    sprite->setAtlasIndex(index);
    m_pobTextureAtlas->insertQuad(&sprite->getQuad(), index);
    sprite->setDirty(true);
    sprite->updateTransform();
}

void CCSpriteBatchNode::sortAllChildren()
{
    if (!m_bReorderChildDirty) {
        return;
    }
    // CCNode's sort puts m_pChildren in z-order first. Each child then sorts its own children, so
    // updateAtlasIndex walks sorted trees.
    CCNode::sortAllChildren();
    m_bReorderChildDirty = false;
    if (getChildrenCount() == 0) {
        return;
    }
    forEachSprite(m_pChildren, [](CCSprite* child) { child->sortAllChildren(); });
    // One counter runs through the whole depth-first walk, handing out consecutive atlas indices.
    int index = 0;
    forEachSprite(m_pChildren,
                  [this, &index](CCSprite* child) { updateAtlasIndex(child, &index); });
}

void CCSpriteBatchNode::updateAtlasIndex(CCSprite* sprite, int* curIndex)
{
    CCArray* children = sprite->getChildren();
    if (!children || children->count() == 0) {
        placeAt(sprite, curIndex);
        return;
    }
    bool placed = false;
    // Children are sorted, so a non-negative first child means every child draws after the parent.
    if (static_cast<CCNode*>(children->objectAtIndex(0))->getZOrder() >= 0) {
        placeAt(sprite, curIndex);
        placed = true;
    }
    // The parent takes the slot just before its first child of non-negative z-order. For example,
    // starting at index 5 with leaf children of z -1 and 2, the -1 child gets 5, the parent 6 and
    // the 2 child 7.
    forEachSprite(children, [&](CCSprite* child) {
        if (!placed && child->getZOrder() >= 0) {
            placeAt(sprite, curIndex);
            placed = true;
        }
        updateAtlasIndex(child, curIndex);
    });
    // When every child has negative z-order, the parent comes after all of them.
    if (!placed) {
        placeAt(sprite, curIndex);
    }
}

void CCSpriteBatchNode::placeAt(CCSprite* sprite, int* curIndex)
{
    const unsigned int oldIndex = sprite->getAtlasIndex();
    const auto newIndex = static_cast<unsigned int>(*curIndex);
    sprite->setAtlasIndex(newIndex);
    sprite->setOrderOfArrival(0);
    if (oldIndex != newIndex) {
        // Nothing moves when the sprite is already at its slot.
        swap(oldIndex, newIndex);
    }
    ++*curIndex;
}

// The descendant at the new index takes the old one, in the array and in the atlas.
void CCSpriteBatchNode::swap(unsigned int oldIndex, unsigned int newIndex)
{
    CCObject** descendants = m_pobDescendants->storage->slots;
    ccV3F_C4B_T2F_Quad* quads = m_pobTextureAtlas->getQuads();
    // The sprite now at newIndex is told its new index before both arrays swap. Moving a sprite
    // from 4 to 1 gives the sprite at 1 the index 4.
    static_cast<CCSprite*>(descendants[newIndex])->setAtlasIndex(oldIndex);
    std::swap(descendants[oldIndex], descendants[newIndex]);
    std::swap(quads[oldIndex], quads[newIndex]);
}

void CCSpriteBatchNode::visit()
{
    // An invisible batch draws nothing, and none of its children are visited.
    if (!m_bVisible) {
        return;
    }
    kmGLPushMatrix();
    // The grid that captured the drawing is the one that shows it.
    CCGridBase* capture = m_pGrid && m_pGrid->isActive() ? m_pGrid : nullptr;
    if (capture) {
        capture->beforeDraw();
        // The capture starts from an identity matrix and the children are not visited one by one.
        transformAncestors();
    }
    // Sorting before draw makes the quads match the z-order for this frame.
    sortAllChildren();
    transform();
    draw();
    if (capture) {
        capture->afterDraw(this);
    }
    kmGLPopMatrix();
    m_uOrderOfArrival = 0;
}

void CCSpriteBatchNode::draw()
{
    // An empty atlas skips all GL state changes.
    if (m_pobTextureAtlas->getTotalQuads() == 0) {
        return;
    }
    ccGLEnable(m_eGLServerState);
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    // addChild let in only sprites, so the children need no checking here, once a frame each.
    const ccArray* children = m_pChildren ? m_pChildren->storage : nullptr;
    for (unsigned int i = 0; children && i < children->elementCount; ++i) {
        // Each sprite recomputes its quad in the atlas here, if it is dirty, before the single
        // draw.
        static_cast<CCSprite*>(children->slots[i])->updateTransform();
    }
    ccGLBlendFunc(m_blendFunc.src, m_blendFunc.dst);
    m_pobTextureAtlas->drawQuads();
}

}  // namespace engine
