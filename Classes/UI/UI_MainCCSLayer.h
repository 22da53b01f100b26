#ifndef CLASSES_UI_UI_MAINCCSLAYER_H
#define CLASSES_UI_UI_MAINCCSLAYER_H

#include <string>

#include "extensions/editor/GUI/Widget.h"

namespace engine {
class CCCallFunc;
namespace extension {
class ActionObject;
}
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace engine

// The tag of the VIP badge on a player-name label.
const int VIP_BADGE_TAG = 20141017;

// The base of every full screen and popup: one layout file under "ui/", loaded hidden, shown a
// moment after entering while its "enter" timeline sets the first frame, and closed through its
// "quit" timeline. While either timeline runs it asks the main panel to block touches.
//
// The timelines are those of the screen's own copy of the layout (its root widget's manager),
// so two screens of one layout never play or stop each other's.
class UI_MainCCSLayer : public engine::ui::Widget {
public:
    UI_MainCCSLayer();
    ~UI_MainCCSLayer() override;

    // Loads "ui/" + the file name and adds its tree hidden. False, with a log line and no tree,
    // when the file cannot be read: the screen's init then fails and its create gives null.
    bool loadLayout(const std::string& fileName, const char* caller = __builtin_FILE(),
                    int line = __builtin_LINE());

    void onEnter() override;
    void onExit() override;

    // Starts closing: the "quit" timeline, hidden at 90 % of it, then `done` (may be null; it
    // usually removes the screen). Without a "quit" timeline `done` runs at once. The screen
    // never removes itself.
    void removeWithAnimation(engine::CCCallFunc* done);

    // For those outside the screen (the auto login, tests), FindTimeline and FindWidget on the
    // screen's layout; the screen itself binds its widgets with WidgetBinding.h.
    engine::extension::ActionObject* getAnimationByName(const char* name);
    engine::ui::Widget* getWidgetByName(const char* name);

    engine::ui::Widget* getRootWidget() const { return m_pRootWidget; }
    const std::string& getLayoutName() const { return m_strLayoutName; }
    bool isClosing() const { return m_bClosing; }

    // Runs once the screen stands still (after "enter", or at once without it).
    virtual void onEnterAnimationCompleted() {}
    // Runs first when the screen starts closing.
    virtual void onQuitAnimationStart() {}

protected:
    engine::ui::Widget* m_pRootWidget;
    std::string m_strLayoutFolder;
    std::string m_strLayoutName;
    bool m_bClosing;

private:
    void funcEnterAnimationCompleted();
    void onTimerShowRootWidget(float elapsed);
    void funcQuitAnimationWillCompleted();
};

// Attaches (or updates) the VIP badge of a player-name label and returns it; null when the
// label draws no sprite or the badge layout cannot be read.
engine::ui::Widget* UpdatePlayerVipMark(engine::ui::Label* nameLabel, int vipLevel);

#endif
