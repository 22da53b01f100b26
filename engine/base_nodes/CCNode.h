#ifndef ENGINE_BASE_NODES_CCNODE_H
#define ENGINE_BASE_NODES_CCNODE_H

#include "engine/ccTypes.h"
#include "engine/cocoa/CCAffineTransform.h"
#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCGeometry.h"
#include "engine/cocoa/CCObject.h"
#include "engine/shaders/ccGLStateCache.h"

namespace engine {

class CCAction;
class CCActionManager;
class CCArray;
class CCCamera;
class CCComponent;
class CCComponentContainer;
class CCGLProgram;
class CCGridBase;
class CCScheduler;

enum {
    kCCNodeTagInvalid = -1,
};

// Tie-break of the child sort: every addChild and reorderChild takes the next value.
extern unsigned int s_globalOrderOfArrival;

// The colour and opacity interface of nodes, sprites, labels and colour layers.
class CCRGBAProtocol {
public:
    virtual ~CCRGBAProtocol() = default;

    virtual void setColor(const ccColor3B& color) = 0;
    virtual const ccColor3B& getColor() = 0;
    virtual const ccColor3B& getDisplayedColor() = 0;
    virtual unsigned char getDisplayedOpacity() = 0;
    virtual unsigned char getOpacity() = 0;
    virtual void setOpacity(unsigned char opacity) = 0;
    virtual void setOpacityModifyRGB(bool value) = 0;
    virtual bool isOpacityModifyRGB() = 0;
    virtual bool isCascadeColorEnabled() = 0;
    virtual void setCascadeColorEnabled(bool cascadeColorEnabled) = 0;
    virtual void updateDisplayedColor(const ccColor3B& color) = 0;
    virtual bool isCascadeOpacityEnabled() = 0;
    virtual void setCascadeOpacityEnabled(bool cascadeOpacityEnabled) = 0;
    virtual void updateDisplayedOpacity(unsigned char opacity) = 0;
};

// The element of the scene tree. A node's transform relative to its parent comes from its
// position, anchor point, content size, scale, rotation and skew; its children are drawn in
// z-order and, within one z-order, in the order they arrived. While a node is outside the running
// scene its scheduled callbacks and actions are paused.
//
// Drawing subclasses draw with the node's shader program and GL server state; the base node only
// keeps them.
//
// While the node's grid is active, the node and its children draw through it (see CCGridBase).
class CCNode : public CCObject {
public:
    CCNode();
    ~CCNode() override;

    static CCNode* create();

    virtual bool init();

    // The node's colour and opacity interface, null for a node without one: what a dynamic cast
    // to CCRGBAProtocol finds, without the cost of searching the class tree, which setting a
    // colour on every picture of every widget made noticeable.
    virtual CCRGBAProtocol* asRGBA() { return nullptr; }

    virtual void setZOrder(int zOrder);
    // Stores the z-order without asking the parent to re-sort.
    virtual void _setZOrder(int z);
    virtual int getZOrder();
    virtual void setVertexZ(float vertexZ);
    virtual float getVertexZ();

    virtual void setScaleX(float scaleX);
    virtual float getScaleX();
    virtual void setScaleY(float scaleY);
    virtual float getScaleY();
    virtual void setScale(float scale);
    virtual float getScale();
    virtual void setScale(float scaleX, float scaleY);

    virtual void setPosition(const CCPoint& position);
    virtual const CCPoint& getPosition();
    virtual void setPosition(float x, float y);
    virtual void getPosition(float* x, float* y);
    virtual void setPositionX(float x);
    virtual float getPositionX();
    virtual void setPositionY(float y);
    virtual float getPositionY();

    virtual void setSkewX(float skewX);
    virtual float getSkewX();
    virtual void setSkewY(float skewY);
    virtual float getSkewY();

    virtual void setAnchorPoint(const CCPoint& anchorPoint);
    virtual const CCPoint& getAnchorPoint();
    virtual const CCPoint& getAnchorPointInPoints();
    virtual void setContentSize(const CCSize& contentSize);
    virtual const CCSize& getContentSize() const;

    virtual void setVisible(bool visible);
    virtual bool isVisible();

    virtual void setRotation(float rotation);
    virtual float getRotation();
    virtual void setRotationX(float rotationX);
    virtual float getRotationX();
    virtual void setRotationY(float rotationY);
    virtual float getRotationY();

    virtual void setOrderOfArrival(unsigned int orderOfArrival);
    virtual unsigned int getOrderOfArrival();
    virtual void setGLServerState(ccGLServerState glServerState);
    virtual ccGLServerState getGLServerState();

    virtual void ignoreAnchorPointForPosition(bool ignore);
    virtual bool isIgnoreAnchorPointForPosition();

    virtual void addChild(CCNode* child);
    virtual void addChild(CCNode* child, int zOrder);
    virtual void addChild(CCNode* child, int zOrder, int tag);
    virtual CCNode* getChildByTag(int tag);
    virtual CCArray* getChildren();
    virtual unsigned int getChildrenCount() const;
    virtual void setParent(CCNode* parent);
    virtual CCNode* getParent();
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(CCNode* child);
    virtual void removeChild(CCNode* child, bool cleanup);
    virtual void removeChildByTag(int tag);
    virtual void removeChildByTag(int tag, bool cleanup);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(CCNode* child, int zOrder);
    virtual void sortAllChildren();

    virtual CCGridBase* getGrid() { return m_pGrid; }
    // Retains the new grid, then releases the old one.
    virtual void setGrid(CCGridBase* grid);

    virtual int getTag() const;
    virtual void setTag(int tag);
    virtual void* getUserData();
    virtual void setUserData(void* userData);
    virtual CCObject* getUserObject();
    virtual void setUserObject(CCObject* userObject);
    virtual CCGLProgram* getShaderProgram();
    // Retains the new program and releases the old one.
    virtual void setShaderProgram(CCGLProgram* shaderProgram);

    virtual CCCamera* getCamera();
    virtual bool isRunning();

    virtual void registerScriptHandler(int handler);
    virtual void unregisterScriptHandler();
    int getScriptHandler() const { return m_nScriptHandler; }

    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void onExitTransitionDidStart();
    virtual void cleanup();

    virtual void draw();
    virtual void visit();

    // Moving to another manager drops every action this node has on the old one.
    virtual void setActionManager(CCActionManager* actionManager);
    virtual CCActionManager* getActionManager();
    virtual void setScheduler(CCScheduler* scheduler);
    virtual CCScheduler* getScheduler();

    virtual void updateTransform();
    virtual CCAffineTransform nodeToParentTransform();
    virtual CCAffineTransform parentToNodeTransform();
    virtual CCAffineTransform nodeToWorldTransform();
    virtual CCAffineTransform worldToNodeTransform();

    virtual bool addComponent(CCComponent* component);
    virtual bool removeComponent(const char* name);
    virtual bool removeComponent(CCComponent* component);
    virtual void removeAllComponents();
    CCComponent* getComponent(const char* name) const;

    // Steps the components when there are any; subclasses that override it and still want their
    // components stepped call this one.
    void update(float delta) override;

    // Concatenated once, at the next recomputation of the transform.
    void setAdditionalTransform(const CCAffineTransform& additionalTransform);

    // Applies the ancestors' transforms, root first, without this node's own.
    void transformAncestors();
    // Multiplies the current model-view matrix by this node's transform.
    void transform();

    CCRect boundingBox();
    CCPoint convertToNodeSpace(const CCPoint& worldPoint);
    CCPoint convertToWorldSpace(const CCPoint& nodePoint);

    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors();

    // Starts the action at once; it is stepped from the next frame while the node is running.
    CCAction* runAction(CCAction* action);
    // Stopped actions are released without being told.
    void stopAction(CCAction* action);
    void stopAllActions();

protected:
    void markTransformDirty();
    // The transform of a turned or skewed node; (x, y) is its position, already moved by the
    // anchor where the node ignores the anchor for its position.
    CCAffineTransform turnedOrLeaningTransform(float x, float y, bool needsSkew,
                                               bool hasAnchor) const;
    void updateAnchorPointInPoints();
    void detachChild(CCNode* child, bool cleanup);
    void visitChildren();

    float m_fRotationX;
    float m_fRotationY;
    float m_fScaleX;
    float m_fScaleY;
    float m_fVertexZ;
    CCPoint m_obPosition;
    float m_fSkewX;
    float m_fSkewY;
    CCPoint m_obAnchorPointInPoints;
    CCPoint m_obAnchorPoint;
    CCSize m_obContentSize;
    CCAffineTransform m_sAdditionalTransform;
    CCAffineTransform m_sTransform;
    CCAffineTransform m_sInverse;
    CCCamera* m_pCamera;
    CCGridBase* m_pGrid;
    int m_nZOrder;
    CCArray* m_pChildren;
    CCNode* m_pParent;
    int m_nTag;
    void* m_pUserData;
    CCObject* m_pUserObject;
    CCGLProgram* m_pShaderProgram;
    ccGLServerState m_eGLServerState;
    unsigned int m_uOrderOfArrival;
    CCScheduler* m_pScheduler;
    CCActionManager* m_pActionManager;
    bool m_bRunning;
    bool m_bTransformDirty;
    bool m_bInverseDirty;
    bool m_bAdditionalTransformDirty;
    bool m_bVisible;
    bool m_bIgnoreAnchorPointForPosition;
    bool m_bReorderChildDirty;
    int m_nScriptHandler;
    CCComponentContainer* m_pComponentContainer;
};

// Colour and opacity for a node class: the real values the node is given, the displayed values
// after its parent's cascade, and the passing of displayed values on to the children when
// cascading is on. Nodes, layers and bitmap-font labels share it.
template <class NodeBase>
class CCRGBANode : public NodeBase, public CCRGBAProtocol {
public:
    CCRGBAProtocol* asRGBA() override { return this; }

    unsigned char getOpacity() override { return m_cRealOpacity; }
    unsigned char getDisplayedOpacity() override { return m_cDisplayedOpacity; }
    void setOpacity(unsigned char opacity) override
    {
        m_cDisplayedOpacity = m_cRealOpacity = opacity;
        if (m_bCascadeOpacityEnabled) {
            CCRGBAProtocol* parent = cascadingParent(false);
            updateDisplayedOpacity(parent ? parent->getDisplayedOpacity() : 255);
        }
    }
    void updateDisplayedOpacity(unsigned char parentOpacity) override
    {
        m_cDisplayedOpacity = scaledByParent(m_cRealOpacity, parentOpacity);
        if (m_bCascadeOpacityEnabled) {
            forEachRGBAChild([this](CCRGBAProtocol* child) {
                child->updateDisplayedOpacity(m_cDisplayedOpacity);
            });
        }
    }
    bool isCascadeOpacityEnabled() override { return m_bCascadeOpacityEnabled; }
    void setCascadeOpacityEnabled(bool enabled) override { m_bCascadeOpacityEnabled = enabled; }

    const ccColor3B& getColor() override { return m_tRealColor; }
    const ccColor3B& getDisplayedColor() override { return m_tDisplayedColor; }
    void setColor(const ccColor3B& color) override
    {
        m_tDisplayedColor = m_tRealColor = color;
        if (m_bCascadeColorEnabled) {
            CCRGBAProtocol* parent = cascadingParent(true);
            updateDisplayedColor(parent ? parent->getDisplayedColor() : ccWHITE);
        }
    }
    void updateDisplayedColor(const ccColor3B& parentColor) override
    {
        m_tDisplayedColor.r = scaledByParent(m_tRealColor.r, parentColor.r);
        m_tDisplayedColor.g = scaledByParent(m_tRealColor.g, parentColor.g);
        m_tDisplayedColor.b = scaledByParent(m_tRealColor.b, parentColor.b);
        if (m_bCascadeColorEnabled) {
            forEachRGBAChild(
                [this](CCRGBAProtocol* child) { child->updateDisplayedColor(m_tDisplayedColor); });
        }
    }
    bool isCascadeColorEnabled() override { return m_bCascadeColorEnabled; }
    void setCascadeColorEnabled(bool enabled) override { m_bCascadeColorEnabled = enabled; }

    // Plain nodes and layers never premultiply their colour by the opacity.
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() override { return false; }

protected:
    void resetColorAndOpacity()
    {
        m_cDisplayedOpacity = m_cRealOpacity = 255;
        m_tDisplayedColor = m_tRealColor = ccWHITE;
        m_bCascadeColorEnabled = m_bCascadeOpacityEnabled = false;
    }

    // The parent's protocol when it cascades the given kind of value to its children.
    CCRGBAProtocol* cascadingParent(bool forColor)
    {
        CCRGBAProtocol* parent = this->m_pParent ? this->m_pParent->asRGBA() : nullptr;
        if (!parent) {
            return nullptr;
        }
        const bool cascades =
            forColor ? parent->isCascadeColorEnabled() : parent->isCascadeOpacityEnabled();
        return cascades ? parent : nullptr;
    }

    unsigned char m_cDisplayedOpacity = 255;
    unsigned char m_cRealOpacity = 255;
    ccColor3B m_tDisplayedColor = ccWHITE;
    ccColor3B m_tRealColor = ccWHITE;
    bool m_bCascadeColorEnabled = false;
    bool m_bCascadeOpacityEnabled = false;

private:
    // A value times the parent's share of 255, truncated.
    static unsigned char scaledByParent(unsigned char real, unsigned char parent)
    {
        return static_cast<unsigned char>(real * parent / 255.0);
    }

    // Visits the children that take colour and opacity, re-reading the count after each call.
    template <typename Visit>
    void forEachRGBAChild(Visit visit)
    {
        CCArray* children = this->m_pChildren;
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            if (auto* child = static_cast<CCNode*>(children->objectAtIndex(i))->asRGBA()) {
                visit(child);
            }
        }
    }
};

// A plain node with colour and opacity.
class CCNodeRGBA : public CCRGBANode<CCNode> {
public:
    static CCNodeRGBA* create();

    bool init() override;
};

}  // namespace engine

#endif  // ENGINE_BASE_NODES_CCNODE_H
