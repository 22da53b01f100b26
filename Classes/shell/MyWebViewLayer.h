#ifndef CLASSES_SHELL_MYWEBVIEWLAYER_H
#define CLASSES_SHELL_MYWEBVIEWLAYER_H

#include <string>

#include "engine/layers_scenes_transitions_nodes/CCLayer.h"

// The announcement in a game state's scene: it opens the panel when it enters the scene and
// takes every touch while it is there (ahead of the engine's menus), so that the game below
// cannot be touched; a touch that starts and ends on the close button closes it.
class MyWebViewLayer : public engine::CCLayer {
public:
    static const int kTouchPriority = -129;

    static MyWebViewLayer* create();
    // Closes the announcement that is open, if any.
    static void closeWebView();
    // Lets the game states open the announcement by its screen id.
    static void registerScreen();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::CCTouch* touch, engine::CCEvent* event) override;
    void ccTouchMoved(engine::CCTouch*, engine::CCEvent*) override {}
    void ccTouchEnded(engine::CCTouch* touch, engine::CCEvent* event) override;
    void ccTouchCancelled(engine::CCTouch*, engine::CCEvent*) override;

    void setUrl(const std::string& url) { m_strUrl = url; }
    const std::string& getUrl() const { return m_strUrl; }

private:
    bool onCloseButton(engine::CCTouch* touch) const;

    std::string m_strUrl;
    // A touch began on the close button.
    bool m_bClosePressed = false;
};

#endif
