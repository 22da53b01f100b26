// Sections, in order; each starts at a "// ---- " line:
//   Helpers
//   Construction and destruction
//   Geometry: z-order, scale, position, skew, anchor, size, rotation, visibility
//   Order of arrival, GL server state, anchor for position
//   Children: add, find, remove, reorder, sort
//   Tag, user data and object, shader program, grid, camera
//   Life cycle: enter, exit, cleanup
//   Visit and draw
//   Scheduler, action manager and actions
//   Transforms and coordinate conversion
//   Scheduled callbacks
//   Components and the per-frame update
//   CCNodeRGBA: colour and opacity cascade

#include "engine/base_nodes/CCNode.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/CCCamera.h"
#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/actions/CCActionManager.h"
#include "engine/cocoa/CCArray.h"
#include "engine/effects/CCGrid.h"
#include "engine/math/kmGL.h"
#include "engine/platform/CCCommon.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/support/component/CCComponentContainer.h"

namespace engine {

// Counter shared by every node. It starts at 1, so a child that went through addChild or
// reorderChild holds a non-zero number, while the constructor and each visit leave 0.
unsigned int s_globalOrderOfArrival = 1;

// ---- Helpers

namespace {

// π/180 as a float: 90 degrees times this is about 1.5708 radians.
constexpr float kDegreesToRadians = 0.017453292f;
// Capacity of the children array, which is created only on the first addChild; a node that never
// gets a child keeps a null array.
constexpr unsigned int kInitialChildCapacity = 4;

// Whether all four angles are zero of either sign, as four "== 0" tests say (a NaN is not zero),
// in a few integer operations: every bit of each angle but its sign bit must be clear.
bool allAnglesZero(float first, float second, float third, float fourth)
{
    uint32_t bits[4];
    const float angles[4] = {first, second, third, fourth};
    // Copying through memcpy reads the float bits without breaking C++ aliasing rules.
    std::memcpy(bits, angles, sizeof bits);
    // Example: -0.0f is 0x80000000, and shifting left by one drops the sign and leaves 0. The
    // smallest denormal or a NaN keeps a set bit, so the result is false.
    return ((bits[0] | bits[1] | bits[2] | bits[3]) << 1) == 0;
}

// Visits the children in array order, re-reading the count after each call because a call may
// add or remove children.
template <typename Visit>
void forEachChild(CCArray* children, Visit visit)
{
    if (!children) {
        return;
    }
    for (unsigned int i = 0; i < children->storage->elementCount; ++i) {
        visit(static_cast<CCNode*>(children->storage->slots[i]));
    }
}

// What every removal does to a child before the parent lets go of it: the exit calls while the
// parent runs, the cleanup when asked for, and no parent.
void leaveParent(CCNode* child, bool parentRunning, bool cleanup)
{
    // Exit calls run only when the parent is running, because only then did the child receive
    // onEnter. onExitTransitionDidStart comes before onExit, the reverse of the enter order in
    // addChild.
    if (parentRunning) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // The parent pointer is cleared last, so the child's exit and cleanup code can still reach its
    // parent.
    child->setParent(nullptr);
}

// Strict ordering for the child sort: lower z first, and on equal z the earlier arrival. Example:
// z -1 goes before z 0; with both at z 2, arrival 5 goes before arrival 7. Equal keys return
// false, so the insertion sort leaves them in place.
bool drawsBefore(CCNode* first, CCNode* second)
{
    if (first->getZOrder() != second->getZOrder()) {
        return first->getZOrder() < second->getZOrder();
    }
    return first->getOrderOfArrival() < second->getOrderOfArrival();
}

}  // namespace

// ---- Construction and destruction

CCNode::CCNode()
    : m_fRotationX(0),
      m_fRotationY(0),
      m_fScaleX(1),
      m_fScaleY(1),
      m_fVertexZ(0),
      m_fSkewX(0),
      m_fSkewY(0),
      m_sAdditionalTransform(CCAffineTransformMakeIdentity()),
      m_sTransform(CCAffineTransformMakeIdentity()),
      m_sInverse(CCAffineTransformMakeIdentity()),
      m_pCamera(nullptr),
      m_pGrid(nullptr),
      m_nZOrder(0),
      m_pChildren(nullptr),
      m_pParent(nullptr),
      m_nTag(kCCNodeTagInvalid),
      m_pUserData(nullptr),
      m_pUserObject(nullptr),
      m_pShaderProgram(nullptr),
      m_eGLServerState(0),
      m_uOrderOfArrival(0),
      m_pScheduler(CCDirector::sharedDirector()->getScheduler()),
      m_pActionManager(CCDirector::sharedDirector()->getActionManager()),
      m_bRunning(false),
      m_bTransformDirty(true),
      m_bInverseDirty(true),
      m_bAdditionalTransformDirty(false),
      m_bVisible(true),
      m_bIgnoreAnchorPointForPosition(false),
      m_bReorderChildDirty(false),
      m_nScriptHandler(0),
      m_pComponentContainer(new CCComponentContainer(this))
{
    // The scheduler and action manager come from the shared director and are retained here; the
    // destructor and the setters release them.
    if (m_pScheduler) {
        m_pScheduler->retain();
    }
    if (m_pActionManager) {
        m_pActionManager->retain();
    }
}

CCNode::~CCNode()
{
    // Components leave first: their removal unregisters the node from the scheduler.
    m_pComponentContainer->removeAll();
    delete m_pComponentContainer;
    releaseIfSet(m_pActionManager);
    releaseIfSet(m_pScheduler);
    releaseIfSet(m_pCamera);
    releaseIfSet(m_pGrid);
    releaseIfSet(m_pShaderProgram);
    releaseIfSet(m_pUserObject);
    // Children that something else still holds must not point back at this node, so their parent
    // pointers are cleared before the array is released. No exit or cleanup calls are made here.
    forEachChild(m_pChildren, [](CCNode* child) { child->m_pParent = nullptr; });
    releaseIfSet(m_pChildren);
}

CCNode* CCNode::create()
{
    auto* node = new CCNode();
    return autoreleasedIf(node, node->init());
}

bool CCNode::init()
{
    // The base node needs no setup. Subclasses chain to it and return false to make create fail.
    return true;
}

// ---- Geometry: z-order, scale, position, skew, anchor, size, rotation, visibility

void CCNode::markTransformDirty()
{
    // The inverse is derived from the transform, so both caches go stale together. Each is
    // recomputed on its next request.
    m_bTransformDirty = true;
    m_bInverseDirty = true;
}

void CCNode::setZOrder(int zOrder)
{
    // The parent first: sprites and batch nodes skip a reorder whose z the child already has.
    if (m_pParent) {
        m_pParent->reorderChild(this, zOrder);
    }
    // Stored after the parent's reorderChild, which also sets this value; the second store covers
    // a node without a parent.
    _setZOrder(zOrder);
}

// Unlike setZOrder, this neither marks the parent's children for sorting nor hands out an arrival
// number. addChild and reorderChild call it alongside doing both themselves.
void CCNode::_setZOrder(int z)
{
    m_nZOrder = z;
}

int CCNode::getZOrder()
{
    return m_nZOrder;
}

void CCNode::setVertexZ(float vertexZ)
{
    // Not part of the affine transform, so it marks nothing dirty: transform() writes it straight
    // into the z translation of the matrix on each draw.
    m_fVertexZ = vertexZ;
}

float CCNode::getVertexZ()
{
    return m_fVertexZ;
}

void CCNode::setScaleX(float scaleX)
{
    m_fScaleX = scaleX;
    markTransformDirty();
}

float CCNode::getScaleX()
{
    return m_fScaleX;
}

void CCNode::setScaleY(float scaleY)
{
    m_fScaleY = scaleY;
    markTransformDirty();
}

float CCNode::getScaleY()
{
    return m_fScaleY;
}

void CCNode::setScale(float scale)
{
    m_fScaleX = m_fScaleY = scale;
    markTransformDirty();
}

float CCNode::getScale()
{
    // Only the x scale: after setScale(2, 3) this returns 2.
    return m_fScaleX;
}

void CCNode::setScale(float scaleX, float scaleY)
{
    m_fScaleX = scaleX;
    m_fScaleY = scaleY;
    markTransformDirty();
}

void CCNode::setPosition(const CCPoint& position)
{
    m_obPosition = position;
    markTransformDirty();
}

const CCPoint& CCNode::getPosition()
{
    return m_obPosition;
}

void CCNode::setPosition(float x, float y)
{
    // All position setters funnel into the CCPoint form, so a subclass overriding that one sees
    // every position change.
    setPosition(CCPoint(x, y));
}

void CCNode::getPosition(float* x, float* y)
{
    *x = m_obPosition.x;
    *y = m_obPosition.y;
}

void CCNode::setPositionX(float x)
{
    setPosition(CCPoint(x, m_obPosition.y));
}

float CCNode::getPositionX()
{
    return m_obPosition.x;
}

void CCNode::setPositionY(float y)
{
    setPosition(CCPoint(m_obPosition.x, y));
}

float CCNode::getPositionY()
{
    return m_obPosition.y;
}

void CCNode::setSkewX(float skewX)
{
    m_fSkewX = skewX;
    markTransformDirty();
}

float CCNode::getSkewX()
{
    return m_fSkewX;
}

void CCNode::setSkewY(float skewY)
{
    m_fSkewY = skewY;
    markTransformDirty();
}

float CCNode::getSkewY()
{
    return m_fSkewY;
}

void CCNode::updateAnchorPointInPoints()
{
    // Example: a 100×50 content size with anchor (0.5, 0.5) gives (50, 25). It is recomputed
    // whenever either the anchor or the size changes.
    m_obAnchorPointInPoints = CCPoint(m_obContentSize.width * m_obAnchorPoint.x,
                                      m_obContentSize.height * m_obAnchorPoint.y);
}

void CCNode::setAnchorPoint(const CCPoint& anchorPoint)
{
    // An unchanged anchor leaves the cached transform valid.
    if (anchorPoint.equals(m_obAnchorPoint)) {
        return;
    }
    m_obAnchorPoint = anchorPoint;
    updateAnchorPointInPoints();
    markTransformDirty();
}

const CCPoint& CCNode::getAnchorPoint()
{
    return m_obAnchorPoint;
}

const CCPoint& CCNode::getAnchorPointInPoints()
{
    return m_obAnchorPointInPoints;
}

void CCNode::setContentSize(const CCSize& contentSize)
{
    // The same size needs no recomputation and keeps the cached transform.
    if (contentSize.equals(m_obContentSize)) {
        return;
    }
    m_obContentSize = contentSize;
    updateAnchorPointInPoints();
    markTransformDirty();
}

const CCSize& CCNode::getContentSize() const
{
    return m_obContentSize;
}

void CCNode::setVisible(bool visible)
{
    // Only visit reads this. While it is false, visit skips the node and its whole subtree, grid
    // capture included.
    m_bVisible = visible;
}

bool CCNode::isVisible()
{
    return m_bVisible;
}

void CCNode::setRotation(float rotation)
{
    // Sets both rotation axes. getRotation reports only the x one, so after setRotationX(30) and
    // setRotationY(60) it returns 30.
    m_fRotationX = m_fRotationY = rotation;
    markTransformDirty();
}

float CCNode::getRotation()
{
    return m_fRotationX;
}

void CCNode::setRotationX(float rotationX)
{
    m_fRotationX = rotationX;
    markTransformDirty();
}

float CCNode::getRotationX()
{
    return m_fRotationX;
}

void CCNode::setRotationY(float rotationY)
{
    m_fRotationY = rotationY;
    markTransformDirty();
}

float CCNode::getRotationY()
{
    return m_fRotationY;
}

// ---- Order of arrival, GL server state, anchor for position

void CCNode::setOrderOfArrival(unsigned int orderOfArrival)
{
    m_uOrderOfArrival = orderOfArrival;
}

unsigned int CCNode::getOrderOfArrival()
{
    return m_uOrderOfArrival;
}

void CCNode::setGLServerState(ccGLServerState glServerState)
{
    m_eGLServerState = glServerState;
}

ccGLServerState CCNode::getGLServerState()
{
    return m_eGLServerState;
}

void CCNode::ignoreAnchorPointForPosition(bool ignore)
{
    // Setting the flag to the value it already has keeps the cached transform.
    if (ignore == m_bIgnoreAnchorPointForPosition) {
        return;
    }
    m_bIgnoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

bool CCNode::isIgnoreAnchorPointForPosition()
{
    return m_bIgnoreAnchorPointForPosition;
}

// ---- Children: add, find, remove, reorder, sort

// A null child goes on to the full form too, so that the class that refuses it says so.
void CCNode::addChild(CCNode* child)
{
    addChild(child, child ? child->getZOrder() : 0, child ? child->getTag() : kCCNodeTagInvalid);
}

void CCNode::addChild(CCNode* child, int zOrder)
{
    addChild(child, zOrder, child ? child->getTag() : kCCNodeTagInvalid);
}

void CCNode::addChild(CCNode* child, int zOrder, int tag)
{
    // Logged and ignored; no array is created for it.
    if (!child) {
        CCLog("node: a null child was not added");
        return;
    }
    if (!m_pChildren) {
        m_pChildren = new CCArray();
        m_pChildren->initWithCapacity(kInitialChildCapacity);
    }
    // The child goes to the end of the array. The dirty flag makes the next sortAllChildren, run
    // from visitChildren, move it to its z-order place.
    m_bReorderChildDirty = true;
    m_pChildren->addObject(child);
    child->_setZOrder(zOrder);
    // Written directly, bypassing any override of setTag.
    child->m_nTag = tag;
    child->setParent(this);
    // Each addition takes the next global number, so among children of equal z the latest one is
    // drawn last.
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    // A child joining a running parent enters the scene at once. A child added to an idle parent
    // gets onEnter later, from the parent's own onEnter.
    if (m_bRunning) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

CCNode* CCNode::getChildByTag(int tag)
{
    if (!m_pChildren) {
        return nullptr;
    }
    // Linear search in the array's current order, which is draw order once sorted. With duplicate
    // tags, the first one found wins, and removeChildByTag removes only that one.
    for (unsigned int i = 0; i < m_pChildren->storage->elementCount; ++i) {
        auto* child = static_cast<CCNode*>(m_pChildren->storage->slots[i]);
        if (child->m_nTag == tag) {
            return child;
        }
    }
    return nullptr;
}

CCArray* CCNode::getChildren()
{
    return m_pChildren;
}

unsigned int CCNode::getChildrenCount() const
{
    return m_pChildren ? m_pChildren->count() : 0;
}

void CCNode::setParent(CCNode* parent)
{
    m_pParent = parent;
}

CCNode* CCNode::getParent()
{
    return m_pParent;
}

void CCNode::removeFromParent()
{
    // The one-argument removal forms all clean up the child, which stops its actions and scheduled
    // callbacks.
    removeFromParentAndCleanup(true);
}

void CCNode::removeFromParentAndCleanup(bool cleanup)
{
    if (m_pParent) {
        // A node without a parent is left as it is.
        m_pParent->removeChild(this, cleanup);
    }
}

void CCNode::removeChild(CCNode* child)
{
    removeChild(child, true);
}

void CCNode::removeChild(CCNode* child, bool cleanup)
{
    // A null child, or one not in this node's array, is ignored, so a second removal of the same
    // child does nothing.
    if (m_pChildren && child && m_pChildren->containsObject(child)) {
        detachChild(child, cleanup);
    }
}

void CCNode::detachChild(CCNode* child, bool cleanup)
{
    // The child still sits in the array while its exit and cleanup run; it is taken out only
    // afterwards.
    leaveParent(child, m_bRunning, cleanup);
    m_pChildren->removeObject(child);
}

void CCNode::removeChildByTag(int tag)
{
    removeChildByTag(tag, true);
}

void CCNode::removeChildByTag(int tag, bool cleanup)
{
    if (CCNode* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void CCNode::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void CCNode::removeAllChildrenWithCleanup(bool cleanup)
{
    // Every child gets its exit calls, its cleanup and a null parent before the array is emptied
    // in one step.
    forEachChild(m_pChildren,
                 [this, cleanup](CCNode* child) { leaveParent(child, m_bRunning, cleanup); });
    if (m_pChildren) {
        m_pChildren->removeAllObjects();
    }
}

void CCNode::reorderChild(CCNode* child, int zOrder)
{
    // Does not check that the child belongs to this node. The new arrival number sends the child
    // behind siblings of the same z at the next sort.
    m_bReorderChildDirty = true;
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    child->_setZOrder(zOrder);
}

void CCNode::sortAllChildren()
{
    // Nothing to do unless a child was added or reordered since the last sort.
    if (!m_bReorderChildDirty || !m_pChildren) {
        return;
    }
    // Insertion sort: stable, and cheap on the nearly sorted arrays that frames leave behind.
    CCObject** slots = m_pChildren->storage->slots;
    const unsigned int length = m_pChildren->storage->elementCount;
    // Example: children with (z, arrival) of (0,1), (-1,2), (0,3) become (-1,2), (0,1), (0,3). The
    // z -1 child moves left past (0,1), while (0,3) stays behind (0,1) because drawsBefore is
    // false for it.
    for (unsigned int i = 1; i < length; ++i) {
        auto* moving = static_cast<CCNode*>(slots[i]);
        unsigned int j = i;
        while (j > 0 && drawsBefore(moving, static_cast<CCNode*>(slots[j - 1]))) {
            slots[j] = slots[j - 1];
            --j;
        }
        slots[j] = moving;
    }
    // Cleared after the pass even for an empty or single-child array; a null array returns early
    // and leaves the flag set.
    m_bReorderChildDirty = false;
}

// ---- Tag, user data and object, shader program, grid, camera

int CCNode::getTag() const
{
    return m_nTag;
}

void CCNode::setTag(int tag)
{
    m_nTag = tag;
}

void* CCNode::getUserData()
{
    return m_pUserData;
}

void CCNode::setUserData(void* userData)
{
    m_pUserData = userData;
}

CCObject* CCNode::getUserObject()
{
    return m_pUserObject;
}

void CCNode::setUserObject(CCObject* userObject)
{
    // Uses the same retain-and-release assignment as the grid and shader program, so the node
    // keeps its user object alive. The raw user data pointer is not retained.
    assignRetained(m_pUserObject, userObject);
}

CCGLProgram* CCNode::getShaderProgram()
{
    return m_pShaderProgram;
}

void CCNode::setShaderProgram(CCGLProgram* shaderProgram)
{
    assignRetained(m_pShaderProgram, shaderProgram);
}

void CCNode::setGrid(CCGridBase* grid)
{
    assignRetained(m_pGrid, grid);
}

CCCamera* CCNode::getCamera()
{
    // Created lazily on first request. transform() applies a camera only when one exists, so
    // merely calling getCamera makes every later draw of this node go through the camera's
    // locate().
    if (!m_pCamera) {
        m_pCamera = new CCCamera();
    }
    return m_pCamera;
}

// ---- Life cycle: enter, exit, cleanup

bool CCNode::isRunning()
{
    return m_bRunning;
}

void CCNode::registerScriptHandler(int handler)
{
    // Replacing a handler just overwrites the stored number; nothing else is called.
    unregisterScriptHandler();
    m_nScriptHandler = handler;
}

void CCNode::unregisterScriptHandler()
{
    m_nScriptHandler = 0;
}

void CCNode::onEnter()
{
    // Set first, so a child added to this node while its children enter receives onEnter from
    // addChild. The isRunning test below then keeps the loop, which re-reads the count, from
    // entering that child a second time.
    m_bRunning = true;
    forEachChild(m_pChildren, [](CCNode* child) {
        if (!child->isRunning()) {
            child->onEnter();
        }
    });
    // This node's own callbacks and actions resume only after its subtree is running.
    if (m_pScheduler) {
        m_pScheduler->resumeTarget(this);
    }
    if (m_pActionManager) {
        m_pActionManager->resumeTarget(this);
    }
}

void CCNode::onEnterTransitionDidFinish()
{
    // Reaches every child with no running check; a child added while the node was running already
    // got this call from addChild.
    forEachChild(m_pChildren, [](CCNode* child) { child->onEnterTransitionDidFinish(); });
}

void CCNode::onExit()
{
    // The reverse of onEnter: this node pauses its callbacks and actions before marking itself
    // idle and taking its children out.
    if (m_pScheduler) {
        m_pScheduler->pauseTarget(this);
    }
    if (m_pActionManager) {
        m_pActionManager->pauseTarget(this);
    }
    m_bRunning = false;
    forEachChild(m_pChildren, [](CCNode* child) { child->onExit(); });
}

void CCNode::onExitTransitionDidStart()
{
    forEachChild(m_pChildren, [](CCNode* child) { child->onExitTransitionDidStart(); });
}

void CCNode::cleanup()
{
    // Stops this node's actions and scheduled callbacks, then every descendant's; the children
    // stay attached.
    stopAllActions();
    unscheduleAllSelectors();
    forEachChild(m_pChildren, [](CCNode* child) { child->cleanup(); });
}

// ---- Visit and draw

void CCNode::draw() {}

void CCNode::visit()
{
    if (!m_bVisible) {
        return;
    }
    // The push and pop bracket the node's transform, so it applies to this subtree and not to
    // siblings visited after it.
    kmGLPushMatrix();
    // The grid that captured the drawing is the one that shows it.
    CCGridBase* capture = m_pGrid && m_pGrid->isActive() ? m_pGrid : nullptr;
    if (capture) {
        capture->beforeDraw();
    }
    transform();
    // The node's own array: subclasses may count only some of their children.
    if (m_pChildren && m_pChildren->count() > 0) {
        visitChildren();
    } else {
        // A childless node just draws itself. With children, visitChildren calls draw between the
        // negative-z children and the rest.
        draw();
    }
    // Resets this node's own arrival number on each visit. Siblings drawn in the same frame are
    // reset too, so any later tie between them keeps their current array order through the stable
    // sort, until addChild or reorderChild hands out new numbers.
    m_uOrderOfArrival = 0;
    if (capture) {
        capture->afterDraw(this);
    }
    kmGLPopMatrix();
}

void CCNode::visitChildren()
{
    sortAllChildren();
    ccArray* children = m_pChildren->storage;
    // The index is shared by both loops, so children with negative z are visited before the node's
    // own draw and the rest after. Example: z values -2, -1, 0, 3 visit -2 and -1, then draw, then
    // visit 0 and 3.
    unsigned int i = 0;
    for (; i < children->elementCount; ++i) {
        auto* child = static_cast<CCNode*>(children->slots[i]);
        // Also stops at a null slot; the second loop then skips nulls. The split relies on the
        // sort above having put the negative z children first.
        if (!child || child->m_nZOrder >= 0) {
            break;
        }
        child->visit();
    }
    draw();
    for (; i < children->elementCount; ++i) {
        if (auto* child = static_cast<CCNode*>(children->slots[i])) {
            child->visit();
        }
    }
}

// ---- Scheduler, action manager and actions

void CCNode::setScheduler(CCScheduler* scheduler)
{
    // Setting the current scheduler again is a no-op. Otherwise every callback of this node is
    // removed from the old scheduler before the swap and is not carried over to the new one.
    if (scheduler == m_pScheduler) {
        return;
    }
    if (m_pScheduler) {
        m_pScheduler->unscheduleAllForTarget(this);
    }
    assignRetained(m_pScheduler, scheduler);
}

CCScheduler* CCNode::getScheduler()
{
    return m_pScheduler;
}

void CCNode::setActionManager(CCActionManager* actionManager)
{
    if (actionManager == m_pActionManager) {
        return;
    }
    if (m_pActionManager) {
        m_pActionManager->removeAllActionsFromTarget(this);
    }
    assignRetained(m_pActionManager, actionManager);
}

CCActionManager* CCNode::getActionManager()
{
    return m_pActionManager;
}

CCAction* CCNode::runAction(CCAction* action)
{
    // Passing !m_bRunning adds the action paused for a node outside the running scene; onEnter's
    // resumeTarget starts it.
    m_pActionManager->addAction(action, this, !m_bRunning);
    return action;
}

void CCNode::stopAction(CCAction* action)
{
    // Removes by action alone, without checking that it belongs to this node.
    m_pActionManager->removeAction(action);
}

void CCNode::stopAllActions()
{
    m_pActionManager->removeAllActionsFromTarget(this);
}

// ---- Transforms and coordinate conversion

void CCNode::updateTransform()
{
    // The base node only forwards the call down the tree.
    forEachChild(m_pChildren, [](CCNode* child) { child->updateTransform(); });
}

CCAffineTransform CCNode::nodeToParentTransform()
{
    // Returns the cache until a geometry setter marks it dirty.
    if (!m_bTransformDirty) {
        return m_sTransform;
    }
    float x = m_obPosition.x;
    float y = m_obPosition.y;
    const float ax = m_obAnchorPointInPoints.x;
    const float ay = m_obAnchorPointInPoints.y;
    // Example: position (10, 10), anchor in points (50, 25), scale 1. Normally the translation is
    // (-40, -15), putting the anchor at (10, 10). Ignoring the anchor gives (10, 10), putting the
    // bottom-left corner there.
    if (m_bIgnoreAnchorPointForPosition) {
        x += ax;
        y += ay;
    }
    const bool hasAnchor = !m_obAnchorPointInPoints.equals(CCPointZero);
    if (allAnglesZero(m_fRotationX, m_fRotationY, m_fSkewX, m_fSkewY)) {
        // Most nodes neither turn nor lean: the general form below with cosines of 1 and sines
        // of 0, written out so that moving many of them costs no trigonometry.
        if (hasAnchor) {
            // The anchor offset is scaled: at scale 2, an anchor of (50, 25) points moves the
            // translation by (-100, -50).
            x -= ax * m_fScaleX;
            y -= ay * m_fScaleY;
        }
        // The fields are a, b, c, d, tx and ty. The zeros carry the signs the general form would
        // give for an angle of 0.
        m_sTransform = {m_fScaleX, 0.0f * m_fScaleX, -0.0f * m_fScaleY, m_fScaleY, x, y};
    } else {
        const bool needsSkew = m_fSkewX != 0 || m_fSkewY != 0;
        m_sTransform = turnedOrLeaningTransform(x, y, needsSkew, hasAnchor);
    }
    if (m_bAdditionalTransformDirty) {
        // Uses the same argument order as nodeToWorldTransform, which puts a parent's transform
        // after a child's.
        m_sTransform = CCAffineTransformConcat(m_sTransform, m_sAdditionalTransform);
        m_bAdditionalTransformDirty = false;
    }
    m_bTransformDirty = false;
    return m_sTransform;
}

CCAffineTransform CCNode::turnedOrLeaningTransform(float x, float y, bool needsSkew,
                                                   bool hasAnchor) const
{
    const float ax = m_obAnchorPointInPoints.x;
    const float ay = m_obAnchorPointInPoints.y;
    float cx = 1, sx = 0, cy = 1, sy = 0;
    // Sines and cosines are computed only when there is rotation; a skew-only node keeps cos 1 and
    // sin 0.
    if (m_fRotationX != 0 || m_fRotationY != 0) {
        const float radiansX = m_fRotationX * kDegreesToRadians;
        const float radiansY = m_fRotationY * kDegreesToRadians;
        cx = std::cos(radiansX);
        // Negated angles make positive degrees turn clockwise with y up. At rotation 90, cos ≈ 0
        // and sin(-90°) = -1, so the matrix maps (1, 0) to (0, -scaleX).
        sx = std::sin(-radiansX);
        cy = std::cos(radiansY);
        sy = std::sin(-radiansY);
    }
    if (!needsSkew && hasAnchor) {
        // Without skew, the anchor is folded into the translation: the anchor point, scaled and
        // turned by the same matrix, is subtracted so that it lands on (x, y).
        x += -cy * ax * m_fScaleX + sx * ay * m_fScaleY;
        y += -sy * ax * m_fScaleX - cx * ay * m_fScaleY;
    }
    CCAffineTransform transform = CCAffineTransformMake(cy * m_fScaleX, sy * m_fScaleX,
                                                        -sx * m_fScaleY, cx * m_fScaleY, x, y);
    if (needsSkew) {
        const CCAffineTransform skew =
            CCAffineTransformMake(1.0f, std::tan(m_fSkewY * kDegreesToRadians),
                                  std::tan(m_fSkewX * kDegreesToRadians), 1.0f, 0.0f, 0.0f);
        // The skew acts in node space before scaling and turning, with shear factors tan(skew).
        // Example: a skewX of 45 shifts the point (0, 1) by 1 in x.
        transform = CCAffineTransformConcat(skew, transform);
        if (hasAnchor) {
            // With skew, the anchor offset is not folded in above. It becomes a translation by
            // minus the anchor in node space, applied before everything else.
            transform = CCAffineTransformTranslate(transform, -ax, -ay);
        }
    }
    return transform;
}

CCAffineTransform CCNode::parentToNodeTransform()
{
    // The forward transform comes through nodeToParentTransform, so recomputing the inverse also
    // refreshes that cache.
    if (m_bInverseDirty) {
        m_sInverse = CCAffineTransformInvert(nodeToParentTransform());
        m_bInverseDirty = false;
    }
    return m_sInverse;
}

CCAffineTransform CCNode::nodeToWorldTransform()
{
    CCAffineTransform t = nodeToParentTransform();
    // Walks to the root on every call, concatenating each ancestor's transform after the
    // accumulated one. Nothing is cached, and the cost grows with the node's depth.
    for (CCNode* ancestor = m_pParent; ancestor; ancestor = ancestor->getParent()) {
        t = CCAffineTransformConcat(t, ancestor->nodeToParentTransform());
    }
    return t;
}

CCAffineTransform CCNode::worldToNodeTransform()
{
    // Inverts the whole world transform instead of combining the cached parentToNode inverses.
    return CCAffineTransformInvert(nodeToWorldTransform());
}

void CCNode::setAdditionalTransform(const CCAffineTransform& additionalTransform)
{
    m_sAdditionalTransform = additionalTransform;
    m_bTransformDirty = true;
    m_bAdditionalTransformDirty = true;
}

void CCNode::transformAncestors()
{
    if (m_pParent) {
        // Recursing first means the root's transform is multiplied in before the parent's.
        m_pParent->transformAncestors();
        m_pParent->transform();
    }
}

void CCNode::transform()
{
    kmMat4 matrix;
    const CCAffineTransform t = nodeToParentTransform();
    CGAffineToGL(&t, matrix.mat);
    // Entry 14 is the z translation of the column-major matrix, so the vertex z goes there and
    // leaves the 2D part unchanged.
    matrix.mat[14] = m_fVertexZ;
    kmGLMultMatrix(&matrix);

    // A node drawn through a grid has its camera applied by the grid.
    if (!m_pCamera || (m_pGrid && m_pGrid->isActive())) {
        return;
    }
    const float ax = m_obAnchorPointInPoints.x;
    const float ay = m_obAnchorPointInPoints.y;
    // A non-zero anchor makes the camera pivot around it: the matrix moves to the anchor, applies
    // the camera, then moves back.
    const bool pivotOnAnchor = ax != 0.0f || ay != 0.0f;
    if (pivotOnAnchor) {
        kmGLTranslatef(ax, ay, 0);
    }
    m_pCamera->locate();
    if (pivotOnAnchor) {
        kmGLTranslatef(-ax, -ay, 0);
    }
}

CCRect CCNode::boundingBox()
{
    // Through the accessor: a node whose size is made on demand (a label) makes it here.
    const CCSize& size = getContentSize();
    const CCRect rect(0, 0, size.width, size.height);
    // Only this node's own content rect, mapped into parent space; children do not enlarge it.
    return CCRectApplyAffineTransform(rect, nodeToParentTransform());
}

CCPoint CCNode::convertToNodeSpace(const CCPoint& worldPoint)
{
    return CCPointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

CCPoint CCNode::convertToWorldSpace(const CCPoint& nodePoint)
{
    return CCPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

// ---- Scheduled callbacks

void CCNode::scheduleUpdate()
{
    scheduleUpdateWithPriority(0);
}

void CCNode::scheduleUpdateWithPriority(int priority)
{
    // Paused when added for an idle node; onEnter resumes it.
    m_pScheduler->scheduleUpdateForTarget(this, priority, !m_bRunning);
}

void CCNode::unscheduleUpdate()
{
    m_pScheduler->unscheduleUpdateForTarget(this);
}

void CCNode::schedule(SEL_SCHEDULE selector)
{
    schedule(selector, 0.0f, kCCRepeatForever, 0.0f);
}

void CCNode::schedule(SEL_SCHEDULE selector, float interval)
{
    schedule(selector, interval, kCCRepeatForever, 0.0f);
}

void CCNode::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay)
{
    m_pScheduler->scheduleSelector(selector, this, interval, repeat, delay, !m_bRunning);
}

void CCNode::scheduleOnce(SEL_SCHEDULE selector, float delay)
{
    // Passes a repeat count of 0 with the given delay. That it runs once rests on how the
    // scheduler reads that count.
    schedule(selector, 0.0f, 0, delay);
}

void CCNode::unschedule(SEL_SCHEDULE selector)
{
    // A null selector is ignored.
    if (selector) {
        m_pScheduler->unscheduleSelector(selector, this);
    }
}

void CCNode::unscheduleAllSelectors()
{
    m_pScheduler->unscheduleAllForTarget(this);
}

// ---- Components and the per-frame update

bool CCNode::addComponent(CCComponent* component)
{
    return m_pComponentContainer->add(component);
}

bool CCNode::removeComponent(const char* name)
{
    return m_pComponentContainer->remove(name);
}

bool CCNode::removeComponent(CCComponent* component)
{
    return m_pComponentContainer->remove(component);
}

void CCNode::removeAllComponents()
{
    m_pComponentContainer->removeAll();
}

CCComponent* CCNode::getComponent(const char* name) const
{
    return m_pComponentContainer->get(name);
}

void CCNode::update(float delta)
{
    // Skips the container call when there is nothing to step.
    if (!m_pComponentContainer->isEmpty()) {
        m_pComponentContainer->visit(delta);
    }
}

// ---- CCNodeRGBA: colour and opacity cascade

CCNodeRGBA* CCNodeRGBA::create()
{
    auto* node = new CCNodeRGBA();
    return autoreleasedIf(node, node->init());
}

bool CCNodeRGBA::init()
{
    // Base init runs first; a false result returns before the colour fields are touched.
    if (!CCNode::init()) {
        return false;
    }
    // Real and displayed values start at white and 255 with both cascades off, matching the field
    // initialisers.
    resetColorAndOpacity();
    return true;
}

}  // namespace engine
