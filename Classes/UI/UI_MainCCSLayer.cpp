/*
 * Serves as the base screen for "ui/" layouts and hands subclasses the load, entry, exit and quit
 * phases. loadLayout reads the layout and adds it hidden, and onEnter reveals it shortly after. If
 * an "enter" timeline exists, onEnter blocks touch, plays it and calls onEnterAnimationCompleted
 * when it ends. removeWithAnimation plays "quit", hides the screen near the end, then runs the
 * caller's callback. Touch blocking goes through Game events, and onExit always releases it.
 * UpdatePlayerVipMark adds or reuses a VIP badge beside a name label.
 */
#include "Classes/UI/UI_MainCCSLayer.h"

#include <cstdio>

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "base/Utility.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/cocoa/CCArray.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::extension::ActionObject;

namespace {

// The first frames are hidden so that the "enter" timeline can pose the layout first.
const float kShowRootDelay = 0.02f;
// Of a "quit" timeline's time, the part after which the screen is already hidden.
const float kQuitHideShare = 0.9f;

void queueTouchBlock(int unblock)
{
    // The argument is the `unblock` flag: 0 asks Game to block touch and 1 to release it.
    Game::sharedGame()->TransformEvent(EVENT_TOUCH_BLOCK, unblock, 0, 0);
}

}  // namespace

UI_MainCCSLayer::UI_MainCCSLayer()
    : m_pRootWidget(nullptr), m_strLayoutFolder("ui/"), m_bClosing(false)
{
}

UI_MainCCSLayer::~UI_MainCCSLayer() = default;

bool UI_MainCCSLayer::loadLayout(const std::string& fileName, const char* caller, int line)
{
    m_strLayoutName = fileName;
    // The folder prefix applies, so "ui_lock.ExportJson" is read from "ui/ui_lock.ExportJson".
    const std::string path = m_strLayoutFolder + fileName;
    engine::ui::Widget* root =
        engine::extension::GUIReader::shareReader()->widgetFromJsonFile(path.c_str(), caller, line);
    if (root == nullptr) {
        SDK_Log("screen layout %s cannot be read: no screen", path.c_str());
        return false;
    }
    m_pRootWidget = root;
    addChild(root);
    // It stays hidden until onTimerShowRootWidget, 0.02 s after onEnter.
    root->setVisible(false);
    return true;
}

void UI_MainCCSLayer::onEnter()
{
    engine::ui::Widget::onEnter();
    ActionObject* enter = FindTimeline(m_pRootWidget, "enter");
    if (enter != nullptr) {
        // Touch stays blocked for the timeline's full length and is released by
        // funcEnterAnimationCompleted.
        queueTouchBlock(0);
        enter->play();
        runAction(engine::CCSequence::createWithTwoActions(
            engine::CCDelayTime::create(enter->getTotalTime()),
            engine::CCCallFunc::create(
                this, callfunc_selector(UI_MainCCSLayer::funcEnterAnimationCompleted))));
    } else {
        // Without an entry timeline, the subclass hook runs right away and touch is released at
        // once.
        onEnterAnimationCompleted();
        queueTouchBlock(1);
    }
    scheduleOnce(schedule_selector(UI_MainCCSLayer::onTimerShowRootWidget), kShowRootDelay);
}

void UI_MainCCSLayer::onExit()
{
    for (const char* name : {"enter", "quit"}) {
        ActionObject* timeline = FindTimeline(m_pRootWidget, name);
        if (timeline != nullptr && timeline->isPlaying()) {
            timeline->stop();
        }
    }
    // Touch is released even if an entry or quit animation is cut short, so a screen leaving
    // mid-animation cannot leave touch blocked.
    queueTouchBlock(1);
    engine::ui::Widget::onExit();
}

void UI_MainCCSLayer::removeWithAnimation(engine::CCCallFunc* done)
{
    onQuitAnimationStart();
    m_bClosing = true;
    ActionObject* quit = FindTimeline(m_pRootWidget, "quit");
    // Without a quit timeline the callback runs at once and no touch block is queued.
    if (quit == nullptr) {
        if (done != nullptr) {
            done->execute();
        }
        return;
    }
    quit->play();
    const float total = quit->getTotalTime();
    engine::CCArray* steps = engine::CCArray::create();
    // For a 1 s quit: the screen hides at 0.9 s and the callback runs at 1 s.
    steps->addObject(engine::CCDelayTime::create(total * kQuitHideShare));
    steps->addObject(engine::CCCallFunc::create(
        this, callfunc_selector(UI_MainCCSLayer::funcQuitAnimationWillCompleted)));
    steps->addObject(engine::CCDelayTime::create(total * (1 - kQuitHideShare)));
    if (done != nullptr) {
        steps->addObject(done);
    }
    runAction(engine::CCSequence::create(steps));
    // This block is not released by the sequence. The release comes from onExit when the screen
    // leaves.
    queueTouchBlock(0);
}

ActionObject* UI_MainCCSLayer::getAnimationByName(const char* name)
{
    return FindTimeline(m_pRootWidget, name);
}

engine::ui::Widget* UI_MainCCSLayer::getWidgetByName(const char* name)
{
    return FindWidget<engine::ui::Widget>(m_pRootWidget, name);
}

void UI_MainCCSLayer::funcEnterAnimationCompleted()
{
    onEnterAnimationCompleted();
    queueTouchBlock(1);
}

void UI_MainCCSLayer::onTimerShowRootWidget(float /*elapsed*/)
{
    if (m_pRootWidget != nullptr) {
        m_pRootWidget->setVisible(true);
    }
}

void UI_MainCCSLayer::funcQuitAnimationWillCompleted()
{
    setVisible(false);
}

// ---- VIP badge

engine::ui::Widget* UpdatePlayerVipMark(engine::ui::Label* nameLabel, int vipLevel)
{
    if (nameLabel == nullptr) {
        return nullptr;
    }
    auto* renderer = dynamic_cast<engine::CCSprite*>(nameLabel->getVirtualRenderer());
    if (renderer == nullptr) {
        return nullptr;
    }
    const engine::CCRect& rect = renderer->getTextureRect();
    // The renderer's texture rect extents stand in for the text's width and height.
    const float textWidth = rect.getMaxX();
    const float textHeight = rect.getMaxY();

    // The badge is found by tag, so repeated calls reuse one badge instead of stacking new ones.
    auto* badge = dynamic_cast<engine::ui::Widget*>(nameLabel->getChildByTag(VIP_BADGE_TAG));
    if (badge == nullptr) {
        badge = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(
            "ui/ui_vip_sign.ExportJson");
        if (badge == nullptr) {
            SDK_Log("the VIP badge layout cannot be read: no badge");
            return nullptr;
        }
        nameLabel->addChild(badge, 0, VIP_BADGE_TAG);
    }
    badge->setAnchorPoint(engine::CCPoint(0.5f, 0.5f));
    auto* number = FindWidget<engine::ui::LabelAtlas>(badge, "pic_num");
    if (number != nullptr) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", vipLevel);
        number->setStringValue(text);
    }
    // The scale follows the font size: a 24-point name gives 0.75, and 32 gives 1.
    const float scale = static_cast<float>(nameLabel->getFontSize()) * 0.03125f;
    badge->setScale(scale);
    const float badgeWidth = scale * badge->getSize().width;

    const engine::CCPoint& anchor = nameLabel->getAnchorPoint();
    // A right-anchored name (anchor x above 0.9) puts the badge left of the text. Otherwise it
    // goes right. With text 100 wide and a badge 40 wide: x = 120 or −120.
    const float x = anchor.x > 0.9f ? -badgeWidth / 2 - textWidth : textWidth + badgeWidth / 2;
    float y = (1 - anchor.y) * textHeight - 0.28f * textHeight;
    // For text 30 high: anchor y 0 gives 30 − 8.4 = 21.6. Anchor y 0.5 gives 15 − 8.4 − 4.2 = 2.4.
    if (anchor.y > 0.1f) {
        y -= 0.14f * textHeight;
    }
    badge->setPosition(engine::CCPoint(x, y));

    ContinueTimeline(badge, "xing");
    return badge;
}
