#ifndef ENGINE_MISC_NODES_CCCLIPPINGNODE_H
#define ENGINE_MISC_NODES_CCCLIPPINGNODE_H

#include "engine/base_nodes/CCNode.h"

namespace engine {

class CCGLProgram;

// Draws its children only where its stencil node would draw or, inverted, only where it would
// not. Each clipping node being drawn owns one bit of the stencil buffer, so they nest up to the
// buffer's depth; deeper ones draw unclipped. The stencil is not a child: it takes this node's
// transform and life-cycle calls but has no parent link.
class CCClippingNode : public CCNode {
public:
    CCClippingNode();
    ~CCClippingNode() override;

    static CCClippingNode* create();
    static CCClippingNode* create(CCNode* stencil);

    bool init() override;
    // The first call in the process reads the stencil depth, so the GL context must be current.
    virtual bool init(CCNode* stencil);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void visit() override;

    CCNode* getStencil() const { return m_pStencil; }
    void setStencil(CCNode* stencil);
    // Stencil texels whose alpha is at or below it do not count; 1 turns the test off.
    float getAlphaThreshold() const { return m_fAlphaThreshold; }
    void setAlphaThreshold(float alphaThreshold) { m_fAlphaThreshold = alphaThreshold; }
    bool isInverted() const { return m_bInverted; }
    void setInverted(bool inverted) { m_bInverted = inverted; }

private:
    CCClippingNode(const CCClippingNode&) = delete;
    CCClippingNode& operator=(const CCClippingNode&) = delete;

    void visitClipped(GLint layer);
    void drawStencil(GLint mask);
    void useAlphaTestOnStencil();

    CCNode* m_pStencil;
    float m_fAlphaThreshold;
    bool m_bInverted;
};

// Gives the program to the node and to all its descendants.
void setProgram(CCNode* node, CCGLProgram* program);

}  // namespace engine

#endif  // ENGINE_MISC_NODES_CCCLIPPINGNODE_H
