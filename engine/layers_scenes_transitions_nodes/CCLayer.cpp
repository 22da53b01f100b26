// Sections, in order; each starts at a "// ---- " line:
//   CCLayer: construction
//   CCLayer: touch, accelerometer and keypad registration
//   CCLayer: life cycle
//   CCLayer: default delegate callbacks
//   CCLayerRGBA
//   CCLayerColor
//   CCLayerGradient

#include "engine/layers_scenes_transitions_nodes/CCLayer.h"

#include <cmath>

#include "engine/CCDirector.h"
#include "engine/keypad_dispatcher/CCKeypadDispatcher.h"
#include "engine/platform/linux/CCAccelerometer.h"
#include "engine/script_support/CCScriptSupport.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/support/CCFillMeter.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// CCLayer

// ---- CCLayer: construction

CCLayer::CCLayer()
    : m_bTouchEnabled(false),
      m_bAccelerometerEnabled(false),
      m_bKeypadEnabled(false),
      m_pScriptTouchHandlerEntry(nullptr),
      m_nTouchPriority(0),
      m_eTouchMode(kCCTouchesAllAtOnce)
{
    // With the anchor point ignored for positioning, the centred anchor set next affects rotation
    // and scaling but not where the position places the layer.
    m_bIgnoreAnchorPointForPosition = true;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
}

CCLayer::~CCLayer()
{
    // Gives back the reference the layer holds on its script touch handler entry, if any.
    unregisterScriptTouchHandler();
}

CCLayer* CCLayer::create()
{
    auto* layer = new CCLayer();
    return autoreleasedIf(layer, layer->init());
}

bool CCLayer::init()
{
    // Without a director the layer cannot take the window size and init fails.
    CCDirector* director = CCDirector::sharedDirector();
    if (!director) {
        return false;
    }
    // The size is the window size at the time of init and does not follow later window changes.
    setContentSize(director->getWinSize());
    m_bTouchEnabled = false;
    m_bAccelerometerEnabled = false;
    return true;
}

// ---- CCLayer: touch, accelerometer and keypad registration

void CCLayer::registerWithTouchDispatcher()
{
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    // A script handler overrides the layer's own mode and priority: multi-touch registers as a
    // standard delegate at priority 0, otherwise as a targeted one with the handler's priority and
    // swallow flag.
    if (m_pScriptTouchHandlerEntry) {
        if (m_pScriptTouchHandlerEntry->isMultiTouches()) {
            dispatcher->addStandardDelegate(this, 0);
        } else {
            dispatcher->addTargetedDelegate(this, m_pScriptTouchHandlerEntry->getPriority(),
                                            m_pScriptTouchHandlerEntry->getSwallowsTouches());
        }
        return;
    }
    if (m_eTouchMode == kCCTouchesOneByOne) {
        // One-by-one mode always swallows the touches it claims; m_nTouchPriority is used only in
        // this branch, and standard delegates always get priority 0.
        dispatcher->addTargetedDelegate(this, m_nTouchPriority, true);
    } else {
        dispatcher->addStandardDelegate(this, 0);
    }
}

void CCLayer::registerScriptTouchHandler(int handler, bool isMultiTouches, int priority,
                                         bool swallowsTouches)
{
    // Any earlier entry is released first so that replacing a handler does not keep the old one
    // alive.
    unregisterScriptTouchHandler();
    m_pScriptTouchHandlerEntry =
        CCTouchScriptHandlerEntry::create(handler, isMultiTouches, priority, swallowsTouches);
    // The layer keeps its own reference, returned by unregisterScriptTouchHandler or the
    // destructor.
    m_pScriptTouchHandlerEntry->retain();
}

void CCLayer::unregisterScriptTouchHandler()
{
    if (m_pScriptTouchHandlerEntry) {
        m_pScriptTouchHandlerEntry->release();
        m_pScriptTouchHandlerEntry = nullptr;
    }
}

void CCLayer::unregisterFromTouchDispatcher()
{
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

bool CCLayer::isTouchEnabled()
{
    return m_bTouchEnabled;
}

void CCLayer::setTouchEnabled(bool enabled)
{
    if (m_bTouchEnabled == enabled) {
        return;
    }
    m_bTouchEnabled = enabled;
    // While the layer is off the stage only the flag changes; onEnter registers it later.
    if (!m_bRunning) {
        return;
    }
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterFromTouchDispatcher();
    }
}

void CCLayer::reregisterTouches()
{
    // A disabled layer needs nothing more, since the next registration reads the new mode and
    // priority; an enabled one is cycled off and on so a running layer re-registers with them.
    if (m_bTouchEnabled) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void CCLayer::setTouchMode(ccTouchesMode mode)
{
    if (m_eTouchMode == mode) {
        return;
    }
    m_eTouchMode = mode;
    reregisterTouches();
}

ccTouchesMode CCLayer::getTouchMode()
{
    return m_eTouchMode;
}

void CCLayer::setTouchPriority(int priority)
{
    if (m_nTouchPriority == priority) {
        return;
    }
    m_nTouchPriority = priority;
    reregisterTouches();
}

int CCLayer::getTouchPriority()
{
    return m_nTouchPriority;
}

void CCLayer::setAccelerometerDelegate(CCAccelerometerDelegate* delegate)
{
    // Without an accelerometer the call silently does nothing.
    if (CCAccelerometer* accelerometer = CCDirector::sharedDirector()->getAccelerometer()) {
        accelerometer->setDelegate(delegate);
    }
}

bool CCLayer::isAccelerometerEnabled()
{
    return m_bAccelerometerEnabled;
}

void CCLayer::setAccelerometerEnabled(bool enabled)
{
    if (m_bAccelerometerEnabled == enabled) {
        return;
    }
    m_bAccelerometerEnabled = enabled;
    if (m_bRunning) {
        setAccelerometerDelegate(enabled ? this : nullptr);
    }
}

void CCLayer::setAccelerometerInterval(double interval)
{
    // The interval is neither stored nor applied unless the layer is enabled and running, so it
    // must be set again after each onEnter.
    if (!m_bAccelerometerEnabled || !m_bRunning) {
        return;
    }
    if (CCAccelerometer* accelerometer = CCDirector::sharedDirector()->getAccelerometer()) {
        accelerometer->setAccelerometerInterval(static_cast<float>(interval));
    }
}

bool CCLayer::isKeypadEnabled()
{
    return m_bKeypadEnabled;
}

void CCLayer::setKeypadEnabled(bool enabled)
{
    if (m_bKeypadEnabled == enabled) {
        return;
    }
    m_bKeypadEnabled = enabled;
    // As with touches, a layer off the stage only records the flag for onEnter to apply.
    if (!m_bRunning) {
        return;
    }
    CCKeypadDispatcher* dispatcher = CCDirector::sharedDirector()->getKeypadDispatcher();
    if (enabled) {
        dispatcher->addDelegate(this);
    } else {
        dispatcher->removeDelegate(this);
    }
}

// ---- CCLayer: life cycle

void CCLayer::onEnter()
{
    if (m_bTouchEnabled) {
        registerWithTouchDispatcher();
    }
    CCNode::onEnter();
    if (m_bAccelerometerEnabled) {
        setAccelerometerDelegate(this);
    }
    if (m_bKeypadEnabled) {
        CCDirector::sharedDirector()->getKeypadDispatcher()->addDelegate(this);
    }
}

void CCLayer::onEnterTransitionDidFinish()
{
    // The delegate is set again because every layer's onExit clears the single shared delegate
    // unconditionally, which may have happened after this layer's onEnter.
    if (m_bAccelerometerEnabled) {
        setAccelerometerDelegate(this);
    }
    CCNode::onEnterTransitionDidFinish();
}

void CCLayer::onExit()
{
    // Each registration is undone according to its flag, and the flags are kept, so entering the
    // stage again restores every one of them.
    if (m_bTouchEnabled) {
        unregisterFromTouchDispatcher();
    }
    if (m_bAccelerometerEnabled) {
        setAccelerometerDelegate(nullptr);
    }
    if (m_bKeypadEnabled) {
        CCDirector::sharedDirector()->getKeypadDispatcher()->removeDelegate(this);
    }
    CCNode::onExit();
}

// ---- CCLayer: default delegate callbacks

bool CCLayer::ccTouchBegan(CCTouch*, CCEvent*)
{
    // Returning true claims every targeted touch, so this layer receives its moved, ended and
    // cancelled calls.
    return true;
}

void CCLayer::ccTouchMoved(CCTouch*, CCEvent*) {}

void CCLayer::ccTouchEnded(CCTouch*, CCEvent*) {}

void CCLayer::ccTouchCancelled(CCTouch*, CCEvent*) {}

void CCLayer::ccTouchesBegan(CCSet*, CCEvent*) {}

void CCLayer::ccTouchesMoved(CCSet*, CCEvent*) {}

void CCLayer::ccTouchesEnded(CCSet*, CCEvent*) {}

void CCLayer::ccTouchesCancelled(CCSet*, CCEvent*) {}

void CCLayer::didAccelerate(CCAcceleration*) {}

void CCLayer::keyBackClicked() {}

void CCLayer::keyMenuClicked() {}

// ---------------------------------------------------------------------------------------------
// CCLayerRGBA

// ---- CCLayerRGBA

CCLayerRGBA* CCLayerRGBA::create()
{
    auto* layer = new CCLayerRGBA();
    return autoreleasedIf(layer, layer->init());
}

bool CCLayerRGBA::init()
{
    return CCLayer::init();
}

// ---------------------------------------------------------------------------------------------
// CCLayerColor

// ---- CCLayerColor

CCLayerColor::CCLayerColor() : m_pSquareVertices(), m_pSquareColors(), m_tBlendFunc()
{
    // The constructor's blend function is replaced in initWithColor, which every create path
    // calls.
    m_tBlendFunc.src = GL_ONE;
    m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
}

CCLayerColor* CCLayerColor::create()
{
    auto* layer = new CCLayerColor();
    return autoreleasedIf(layer, layer->init());
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color)
{
    auto* layer = new CCLayerColor();
    return autoreleasedIf(layer, layer->initWithColor(color));
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color, float width, float height)
{
    auto* layer = new CCLayerColor();
    return autoreleasedIf(layer, layer->initWithColor(color, width, height));
}

bool CCLayerColor::init()
{
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    return initWithColor(ccc4(0, 0, 0, 0), size.width, size.height);
}

bool CCLayerColor::initWithColor(const ccColor4B& color)
{
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool CCLayerColor::initWithColor(const ccColor4B& color, float width, float height)
{
    // The result of CCLayer::init is ignored, and the window size it sets is overwritten by
    // setContentSize below.
    CCLayer::init();
    // The vertex colours built by updateColor are not premultiplied, so the source is weighted by
    // its alpha here.
    m_tBlendFunc.src = GL_SRC_ALPHA;
    m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    m_tDisplayedColor = m_tRealColor = ccc3(color.r, color.g, color.b);
    m_cDisplayedOpacity = m_cRealOpacity = color.a;
    // Vertex 0 stays at the origin; setContentSize fills in the other three corners.
    for (ccVertex2F& vertex : m_pSquareVertices) {
        vertex = ccVertex2F{0, 0};
    }
    // updateColor is virtual, so a gradient computes its corner colours here from the fields its
    // own initWithColor set beforehand.
    updateColor();
    setContentSize(CCSize(width, height));
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionColor));
    return true;
}

void CCLayerColor::setContentSize(const CCSize& size)
{
    // The corners go bottom-left, bottom-right, top-left, top-right, so the triangle strip 0-1-2,
    // 1-2-3 covers the rectangle.
    m_pSquareVertices[1] = ccVertex2F{size.width, 0};
    m_pSquareVertices[2] = ccVertex2F{0, size.height};
    m_pSquareVertices[3] = ccVertex2F{size.width, size.height};
    CCLayerRGBA::setContentSize(size);
}

ccBlendFunc CCLayerColor::getBlendFunc()
{
    return m_tBlendFunc;
}

void CCLayerColor::setBlendFunc(ccBlendFunc blendFunc)
{
    m_tBlendFunc = blendFunc;
}

void CCLayerColor::updateColor()
{
    // Every corner takes the same colour: a displayed colour (255, 128, 0) at opacity 128 becomes
    // about (1, 0.5, 0, 0.5).
    const ccColor4F plain = ccc4f(m_tDisplayedColor.r / 255.0f, m_tDisplayedColor.g / 255.0f,
                                  m_tDisplayedColor.b / 255.0f, m_cDisplayedOpacity / 255.0f);
    for (ccColor4F& corner : m_pSquareColors) {
        corner = plain;
    }
}

void CCLayerColor::setColor(const ccColor3B& color)
{
    // updateColor reads the displayed colour, so the base setter has to run first.
    CCLayerRGBA::setColor(color);
    updateColor();
}

void CCLayerColor::setOpacity(unsigned char opacity)
{
    CCLayerRGBA::setOpacity(opacity);
    updateColor();
}

void CCLayerColor::draw()
{
    ccGLEnable(m_eGLServerState);
    if (m_pShaderProgram) {
        m_pShaderProgram->use();
        m_pShaderProgram->setUniformsForBuiltins();
    }
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color);
    // The vertex and colour arrays are read from the layer's memory at draw time, four entries
    // each.
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, m_pSquareVertices);
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_FLOAT, GL_FALSE, 0, m_pSquareColors);
    ccGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ccGLDrawIssued();
    if (CCFillMeter::isOn()) {
        // The fill meter receives the same four corners, two floats each, with a stride of one
        // vertex.
        CCFillMeter::addVertices(GL_TRIANGLE_STRIP, &m_pSquareVertices[0].x, sizeof(ccVertex2F), 2,
                                 4);
    }
}

// ---------------------------------------------------------------------------------------------
// CCLayerGradient

// ---- CCLayerGradient

namespace {

// The float nearest the square root of 2.
constexpr float kSqrt2 = 1.4142135f;

// A weight of 1 gives the start colour and 0 gives the end colour, linearly in between.
ccColor4F mix(const ccColor4F& start, const ccColor4F& end, float weight)
{
    return ccc4f(end.r + (start.r - end.r) * weight, end.g + (start.g - end.g) * weight,
                 end.b + (start.b - end.b) * weight, end.a + (start.a - end.a) * weight);
}

}  // namespace

CCLayerGradient::CCLayerGradient()
    : m_endColor(ccBLACK),
      m_cStartOpacity(255),
      m_cEndOpacity(255),
      m_AlongVector(0, 0),
      m_bCompressedInterpolation(true)
{
}

CCLayerGradient* CCLayerGradient::create()
{
    auto* layer = new CCLayerGradient();
    return autoreleasedIf(layer, layer->init());
}

CCLayerGradient* CCLayerGradient::create(const ccColor4B& start, const ccColor4B& end)
{
    auto* layer = new CCLayerGradient();
    return autoreleasedIf(layer, layer->initWithColor(start, end));
}

CCLayerGradient* CCLayerGradient::create(const ccColor4B& start, const ccColor4B& end,
                                         const CCPoint& vector)
{
    auto* layer = new CCLayerGradient();
    return autoreleasedIf(layer, layer->initWithColor(start, end, vector));
}

bool CCLayerGradient::init()
{
    return initWithColor(ccc4(0, 0, 0, 255), ccc4(0, 0, 0, 255));
}

bool CCLayerGradient::initWithColor(const ccColor4B& start, const ccColor4B& end)
{
    // The default vector (0, -1) puts the start colour along the top edge and the end colour along
    // the bottom.
    return initWithColor(start, end, CCPoint(0, -1));
}

bool CCLayerGradient::initWithColor(const ccColor4B& start, const ccColor4B& end,
                                    const CCPoint& vector)
{
    m_endColor = ccc3(end.r, end.g, end.b);
    m_cEndOpacity = end.a;
    m_cStartOpacity = start.a;
    m_AlongVector = vector;
    m_bCompressedInterpolation = true;
    // The start alpha is passed as 255 because the start opacity is kept in m_cStartOpacity; the
    // layer's own opacity stays full and scales both ends.
    return CCLayerColor::initWithColor(ccc4(start.r, start.g, start.b, 255));
}

void CCLayerGradient::updateColor()
{
    CCLayerColor::updateColor();
    const float length =
        std::sqrt(m_AlongVector.x * m_AlongVector.x + m_AlongVector.y * m_AlongVector.y);
    // A zero vector leaves the plain colour from CCLayerColor::updateColor: the start colour at
    // the layer's opacity, ignoring both end opacities.
    if (length == 0) {
        return;
    }
    CCPoint u(m_AlongVector.x / length, m_AlongVector.y / length);
    if (m_bCompressedInterpolation) {
        // With compression, an axis vector reaches both colours exactly: for u = (0, -1) the
        // stretch is √2, so the top corners get weight 1 and the bottom ones 0. Without it they
        // would get about 0.85 and 0.15. A diagonal has |x| + |y| = √2 and is left unchanged.
        const float stretch = kSqrt2 / (std::fabs(u.x) + std::fabs(u.y));
        u = CCPoint(u.x * stretch, u.y * stretch);
    }
    const float opacity = m_cDisplayedOpacity / 255.0f;
    // The start uses the displayed colour, which a parent may tint, while the end always uses
    // m_endColor as set; both alphas are the displayed opacity times their own opacity, so 128 and
    // 255 give about 0.5.
    const ccColor4F start = ccc4f(m_tDisplayedColor.r / 255.0f, m_tDisplayedColor.g / 255.0f,
                                  m_tDisplayedColor.b / 255.0f, opacity * m_cStartOpacity / 255.0f);
    const ccColor4F end = ccc4f(m_endColor.r / 255.0f, m_endColor.g / 255.0f, m_endColor.b / 255.0f,
                                opacity * m_cEndOpacity / 255.0f);
    const float twoC = 2.0f * kSqrt2;
    m_pSquareColors[0] = mix(start, end, (kSqrt2 + u.x + u.y) / twoC);
    m_pSquareColors[1] = mix(start, end, (kSqrt2 - u.x + u.y) / twoC);
    m_pSquareColors[2] = mix(start, end, (kSqrt2 + u.x - u.y) / twoC);
    m_pSquareColors[3] = mix(start, end, (kSqrt2 - u.x - u.y) / twoC);
}

const ccColor3B& CCLayerGradient::getStartColor()
{
    return m_tRealColor;
}

void CCLayerGradient::setStartColor(const ccColor3B& color)
{
    // The start colour is the layer's own colour, so it goes through setColor and getStartColor
    // returns the real colour.
    setColor(color);
}

const ccColor3B& CCLayerGradient::getEndColor()
{
    return m_endColor;
}

void CCLayerGradient::setEndColor(const ccColor3B& color)
{
    m_endColor = color;
    updateColor();
}

unsigned char CCLayerGradient::getStartOpacity()
{
    return m_cStartOpacity;
}

void CCLayerGradient::setStartOpacity(unsigned char opacity)
{
    m_cStartOpacity = opacity;
    updateColor();
}

unsigned char CCLayerGradient::getEndOpacity()
{
    return m_cEndOpacity;
}

void CCLayerGradient::setEndOpacity(unsigned char opacity)
{
    m_cEndOpacity = opacity;
    updateColor();
}

const CCPoint& CCLayerGradient::getVector()
{
    return m_AlongVector;
}

void CCLayerGradient::setVector(const CCPoint& vector)
{
    m_AlongVector = vector;
    updateColor();
}

void CCLayerGradient::setCompressedInterpolation(bool compressed)
{
    m_bCompressedInterpolation = compressed;
    // No equality check: every call recomputes the corner colours.
    updateColor();
}

bool CCLayerGradient::isCompressedInterpolation()
{
    return m_bCompressedInterpolation;
}

}  // namespace engine
