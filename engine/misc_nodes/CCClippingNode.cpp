/*
 * Clips a subtree through the stencil buffer. visit picks one stencil bit per nesting level from
 * the shared layer counter. visitClipped saves the stencil state, clears that bit, and has
 * drawStencil write the stencil node's shape into it while GL_NEVER keeps colour off the screen.
 * It then draws the children where that bit and every lower bit are set, and restores the state.
 * Life-cycle calls are forwarded to the stencil, so it enters and leaves the scene together with
 * this node.
 */
#include "engine/misc_nodes/CCClippingNode.h"

#include "engine/CCDirector.h"
#include "engine/cocoa/CCArray.h"
#include "engine/draw_nodes/CCDrawingPrimitives.h"
#include "engine/math/kmGL.h"
#include "engine/misc_nodes/CCStencilState.h"
#include "engine/platform/CCCommon.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"

namespace engine {

namespace {

// Shared by every clipping node: the depth of the stencil buffer, read once, and the bit used by
// the clipping node being drawn (-1 when none is).
GLint s_stencilBits = -1;
GLint s_currentLayer = -1;
// Limits the too-deep warning to one log line for the whole process.
bool s_nestingWarned = false;

void warnNestingTooDeep()
{
    if (s_nestingWarned) {
        return;
    }
    s_nestingWarned = true;
    CCLog(
        "Nesting more than %d stencils is not supported. Everything will be drawn without "
        "stencil for this node and its childs.",
        s_stencilBits);
}

}  // namespace

CCClippingNode::CCClippingNode() : m_pStencil(nullptr), m_fAlphaThreshold(0), m_bInverted(false) {}

CCClippingNode::~CCClippingNode()
{
    releaseIfSet(m_pStencil);
}

CCClippingNode* CCClippingNode::create()
{
    return create(nullptr);
}

CCClippingNode* CCClippingNode::create(CCNode* stencil)
{
    auto* node = new CCClippingNode();
    return autoreleasedIf(node, node->init(stencil));
}

bool CCClippingNode::init()
{
    return init(nullptr);
}

bool CCClippingNode::init(CCNode* stencil)
{
    setStencil(stencil);
    m_fAlphaThreshold = 1;
    m_bInverted = false;
    // The depth is read only while it is still unknown (-1); every later clipping node reuses it.
    if (s_stencilBits < 0) {
        glGetIntegerv(GL_STENCIL_BITS, &s_stencilBits);
    }
    return true;
}

void CCClippingNode::setStencil(CCNode* stencil)
{
    assignRetained(m_pStencil, stencil);
}

void CCClippingNode::onEnter()
{
    CCNode::onEnter();
    // The node enters before its stencil. On the way out the stencil leaves first, mirroring this
    // order.
    if (m_pStencil) {
        m_pStencil->onEnter();
    }
}

void CCClippingNode::onEnterTransitionDidFinish()
{
    CCNode::onEnterTransitionDidFinish();
    if (m_pStencil) {
        m_pStencil->onEnterTransitionDidFinish();
    }
}

void CCClippingNode::onExitTransitionDidStart()
{
    if (m_pStencil) {
        m_pStencil->onExitTransitionDidStart();
    }
    CCNode::onExitTransitionDidStart();
}

void CCClippingNode::onExit()
{
    if (m_pStencil) {
        m_pStencil->onExit();
    }
    CCNode::onExit();
}

void CCClippingNode::visit()
{
    // A buffer with no stencil bits cannot clip, so the children draw unclipped.
    if (s_stencilBits < 1) {
        CCNode::visit();
        return;
    }
    if (!m_pStencil || !m_pStencil->isVisible()) {
        // With no visible stencil there is nothing to cut away. Inverted, that means everything
        // shows; otherwise nothing does, so the children draw only in the inverted case.
        if (m_bInverted) {
            CCNode::visit();
        }
        return;
    }
    // With 8 bits, layers 0..7 are usable. A node whose next layer would be 8 draws unclipped
    // after the one-time warning.
    if (s_currentLayer + 1 == s_stencilBits) {
        warnNestingTooDeep();
        CCNode::visit();
        return;
    }
    // The counter rises for this node's subtree and falls afterwards, so a clipping node nested
    // inside takes the next bit.
    ++s_currentLayer;
    visitClipped(s_currentLayer);
    --s_currentLayer;
}

void CCClippingNode::visitClipped(GLint layer)
{
    // Layer 2 gives mask 4 (binary 100) and innerMask 7 (binary 111). The children then need this
    // bit and the bit of every enclosing clipping node to be set.
    const GLint mask = 1 << layer;
    const GLint innerMask = mask | (mask - 1);

    CCStencilState saved;
    saved.save();

    glEnable(GL_STENCIL_TEST);
    glStencilMask(static_cast<GLuint>(mask));
    // The stencil clear value stays 0, so this clears only our bit.
    glClear(GL_STENCIL_BUFFER_BIT);

    // The stencil's pixels must leave no depth values behind. Depth writes stop while it draws,
    // and the earlier setting comes back afterwards.
    GLboolean depthWriteMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWriteMask);
    glDepthMask(GL_FALSE);

    drawStencil(mask);

    glDepthMask(depthWriteMask);

    glStencilFunc(GL_EQUAL, innerMask, static_cast<GLuint>(innerMask));
    // KEEP on every outcome: the children read the stencil but never change it.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    CCNode::visit();

    saved.restore();
}

void CCClippingNode::drawStencil(GLint mask)
{
    const GLuint bits = static_cast<GLuint>(mask);

    // Inverted, the whole window starts inside the clip and the stencil cuts it out.
    glStencilFunc(GL_NEVER, mask, bits);
    // GL_NEVER fails every fragment, so only the fail operation runs and no colour is written. The
    // full-window rectangle therefore sets this bit to 1 when inverted (REPLACE with ref mask) and
    // to 0 otherwise.
    glStencilOp(m_bInverted ? GL_REPLACE : GL_ZERO, GL_KEEP, GL_KEEP);
    const CCSize winSize = CCDirector::sharedDirector()->getWinSize();
    ccDrawSolidRect(CCPoint(0, 0), CCPoint(winSize.width, winSize.height), ccc4f(1, 1, 1, 1));

    glStencilFunc(GL_NEVER, mask, bits);
    // The second pass flips the operation, so the stencil's own fragments set the bit in normal
    // mode and clear it when inverted.
    glStencilOp(m_bInverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
    // Below 1 the stencil switches to the alpha-test shader, so its transparent texels are
    // discarded and leave the bit alone.
    if (m_fAlphaThreshold < 1) {
        useAlphaTestOnStencil();
    }
    // The stencil is not a child, so this node's transform is applied by hand around its visit.
    kmGLPushMatrix();
    transform();
    m_pStencil->visit();
    kmGLPopMatrix();
}

void CCClippingNode::useAlphaTestOnStencil()
{
    CCGLProgram* program =
        CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColorAlphaTest);
    const GLint location = program->getUniformLocationForName(kCCUniformAlphaTestValue);
    program->use();
    program->setUniformLocationWith1f(location, m_fAlphaThreshold);
    // The alpha-test program goes to the stencil and to every node under it.
    setProgram(m_pStencil, program);
}

void setProgram(CCNode* node, CCGLProgram* program)
{
    node->setShaderProgram(program);
    CCArray* children = node->getChildren();
    if (!children) {
        return;
    }
    ccArray* storage = children->storage;
    for (unsigned int i = 0; i < storage->elementCount; ++i) {
        auto* child = static_cast<CCNode*>(storage->slots[i]);
        // An empty slot ends the walk over the children.
        if (!child) {
            break;
        }
        setProgram(child, program);
    }
}

}  // namespace engine
