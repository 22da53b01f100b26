#ifndef ENGINE_LAYERS_SCENES_TRANSITIONS_NODES_CCLAYER_H
#define ENGINE_LAYERS_SCENES_TRANSITIONS_NODES_CCLAYER_H

#include "engine/CCAccelerometerDelegate.h"
#include "engine/base_nodes/CCNode.h"
#include "engine/keypad_dispatcher/CCKeypadDelegate.h"
#include "engine/sprite_nodes/CCTextureProtocol.h"
#include "engine/touch_dispatcher/CCTouchDelegateProtocol.h"

namespace engine {

class CCTouchScriptHandlerEntry;

enum ccTouchesMode {
    // A standard registration: the layer receives whole touch sets.
    kCCTouchesAllAtOnce = 0,
    // A targeted registration: one touch per call, claimed in ccTouchBegan.
    kCCTouchesOneByOne = 1,
};

// A node that takes input. It registers with the touch dispatcher, the accelerometer and the
// keypad dispatcher only while it is in the running scene and the input is enabled, and
// unregisters when it leaves. A layer registers its touches before its children enter, so of
// nested layers of equal priority the innermost is served first.
class CCLayer : public CCNode,
                public CCTouchDelegate,
                public CCAccelerometerDelegate,
                public CCKeypadDelegate {
public:
    CCLayer();
    ~CCLayer() override;

    static CCLayer* create();

    // Fails only without a director; the layer covers the window.
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // One by one, a layer that does not override this claims (and swallows) every touch.
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
    void ccTouchesBegan(CCSet* touches, CCEvent* event) override;
    void ccTouchesMoved(CCSet* touches, CCEvent* event) override;
    void ccTouchesEnded(CCSet* touches, CCEvent* event) override;
    void ccTouchesCancelled(CCSet* touches, CCEvent* event) override;
    void didAccelerate(CCAcceleration* acceleration) override;

    // Game layers override this to choose their own priority. The standard registration always
    // uses priority 0, whatever the touch priority.
    virtual void registerWithTouchDispatcher();
    virtual void registerScriptTouchHandler(int handler, bool isMultiTouches = false,
                                            int priority = 0, bool swallowsTouches = false);
    virtual void unregisterScriptTouchHandler();

    virtual bool isTouchEnabled();
    virtual void setTouchEnabled(bool enabled);
    virtual void setTouchMode(ccTouchesMode mode);
    virtual ccTouchesMode getTouchMode();
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority();
    virtual bool isAccelerometerEnabled();
    virtual void setAccelerometerEnabled(bool enabled);
    virtual void setAccelerometerInterval(double interval);
    virtual bool isKeypadEnabled();
    virtual void setKeypadEnabled(bool enabled);
    void keyBackClicked() override;
    void keyMenuClicked() override;

protected:
    bool m_bTouchEnabled;
    bool m_bAccelerometerEnabled;
    bool m_bKeypadEnabled;

private:
    CCLayer(const CCLayer&) = delete;
    CCLayer& operator=(const CCLayer&) = delete;

    void setAccelerometerDelegate(CCAccelerometerDelegate* delegate);
    void unregisterFromTouchDispatcher();
    void reregisterTouches();

    CCTouchScriptHandlerEntry* m_pScriptTouchHandlerEntry;
    int m_nTouchPriority;
    ccTouchesMode m_eTouchMode;
};

// A layer with a colour and an opacity that may cascade to its children.
class CCLayerRGBA : public CCRGBANode<CCLayer> {
public:
    static CCLayerRGBA* create();

    bool init() override;
};

// Fills its content rectangle with one colour, given per corner.
class CCLayerColor : public CCLayerRGBA, public CCBlendProtocol {
public:
    CCLayerColor();

    // Transparent black over the window.
    static CCLayerColor* create();
    static CCLayerColor* create(const ccColor4B& color);
    static CCLayerColor* create(const ccColor4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const ccColor4B& color, float width, float height);
    virtual bool initWithColor(const ccColor4B& color);
    ccBlendFunc getBlendFunc() override;
    void setBlendFunc(ccBlendFunc blendFunc) override;
    virtual void updateColor();

    void setContentSize(const CCSize& size) override;
    void draw() override;
    void setColor(const ccColor3B& color) override;
    void setOpacity(unsigned char opacity) override;

    // Corners in the order (0, 0), (w, 0), (0, h), (w, h).
    const ccVertex2F* getSquareVertices() const { return m_pSquareVertices; }
    const ccColor4F* getSquareColors() const { return m_pSquareColors; }

protected:
    ccVertex2F m_pSquareVertices[4];
    ccColor4F m_pSquareColors[4];
    ccBlendFunc m_tBlendFunc;
};

// Shades its content rectangle from a start colour (the layer's own) to an end colour along a
// vector; a zero vector leaves it plain. With compressed interpolation the extreme corners of a
// diagonal reach the pure start and end colours.
class CCLayerGradient : public CCLayerColor {
public:
    CCLayerGradient();

    static CCLayerGradient* create();
    static CCLayerGradient* create(const ccColor4B& start, const ccColor4B& end);
    static CCLayerGradient* create(const ccColor4B& start, const ccColor4B& end,
                                   const CCPoint& vector);

    bool init() override;
    // From top to bottom.
    virtual bool initWithColor(const ccColor4B& start, const ccColor4B& end);
    virtual bool initWithColor(const ccColor4B& start, const ccColor4B& end, const CCPoint& vector);
    using CCLayerColor::initWithColor;

    virtual const ccColor3B& getStartColor();
    virtual void setStartColor(const ccColor3B& color);
    virtual const ccColor3B& getEndColor();
    virtual void setEndColor(const ccColor3B& color);
    virtual unsigned char getStartOpacity();
    virtual void setStartOpacity(unsigned char opacity);
    virtual unsigned char getEndOpacity();
    virtual void setEndOpacity(unsigned char opacity);
    virtual const CCPoint& getVector();
    virtual void setVector(const CCPoint& vector);
    virtual void setCompressedInterpolation(bool compressed);
    virtual bool isCompressedInterpolation();

    void updateColor() override;

protected:
    ccColor3B m_endColor;
    unsigned char m_cStartOpacity;
    unsigned char m_cEndOpacity;
    CCPoint m_AlongVector;
    bool m_bCompressedInterpolation;
};

}  // namespace engine

#endif  // ENGINE_LAYERS_SCENES_TRANSITIONS_NODES_CCLAYER_H
