/*
 * Exercises UI_MainCCSLayer screens and UIBase panels loaded from layout files that ScreenFixture
 * writes into the content folder. The cases cover enter and quit timelines, the touch reports sent
 * while entering and leaving, closing with a callback, failed loads, timelines kept per copy, the
 * VIP badge helper, widget binding and PlayTimeline. NotingScreen counts the hooks the base class
 * calls, while Panel and BindingScreen wrap the other creation paths. The fixture's step advances
 * time, and touchBlocks and events record what the screens sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIBase.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/UI/WidgetBinding.h"
#include "engine/actions/CCActionInstant.h"
#include "extensions/editor/Action/ActionManager.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/content/Layout.h"

namespace {

// A screen of a named layout that notes its hooks.
class NotingScreen : public UI_MainCCSLayer {
public:
    static NotingScreen* create(const std::string& layout)
    {
        auto* screen = new NotingScreen();
        // Returns the screen autoreleased when initWith succeeds and null otherwise, as
        // MissingLayoutFileGivesNoScreen checks.
        return engine::autoreleasedIf(screen, screen->initWith(layout));
    }

    bool initWith(const std::string& layout)
    {
        // Loads the layout only after the widget itself is initialised; if either step fails,
        // create returns null.
        return engine::ui::Widget::init() && loadLayout(layout);
    }

    void onEnterAnimationCompleted() override
    {
        ++completions;
        // Recorded at this moment because the root's visibility here differs from later: without
        // an enter timeline, completion runs while the root is still hidden.
        rootVisibleAtCompletion = m_pRootWidget->isVisible();
    }
    void onQuitAnimationStart() override { ++quitStarts; }

    // The closing callback.
    void done() { ++dones; }

    int completions = 0;
    bool rootVisibleAtCompletion = true;
    int quitStarts = 0;
    int dones = 0;
};

class Panel : public UIBase {
public:
    static Panel* create(const std::string& layout)
    {
        auto* panel = new Panel();
        // Panels load through UIBase; PanelsShowAtOnceAndNeverBlockTouches checks that the root
        // shows at once and that no touch reports are sent.
        return engine::autoreleasedIf(panel, panel->init() && panel->loadLayout(layout));
    }
};

// A screen that needs a button "Button_ok" and copes without a label "Label_note".
class BindingScreen : public UI_MainCCSLayer {
public:
    static constexpr const char* kLayout = "ui_binding.ExportJson";

    static BindingScreen* create()
    {
        auto* screen = new BindingScreen();
        return engine::autoreleasedIf(screen, screen->init());
    }

    bool init() override
    {
        if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
            return false;
        }
        // Optional: a missing label leaves note null and init still succeeds.
        note = FindWidget<engine::ui::Label>(m_pRootWidget, "Label_note");
        // Required: init fails, and the layout name and widget name are logged, when Button_ok is
        // absent or is not a Button.
        return BindWidget(m_pRootWidget, kLayout, "Button_ok", ok);
    }

    engine::ui::Button* ok = nullptr;
    engine::ui::Label* note = nullptr;
};

class ScreenBaseTest : public screentest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The message box layout has "enter" and "quit"; the item layout has no timeline.
        writeLayouts({"ui_tishijm_5.ExportJson", "ui_item.ExportJson", "ui_vip_sign.ExportJson"});
    }
};

TEST_F(ScreenBaseTest, WithoutEnterTimelineTheScreenCompletesInsideEnterAndUnblocksOnly)
{
    NotingScreen* screen = NotingScreen::create("ui_item.ExportJson");
    ASSERT_NE(screen, nullptr);
    scene->addChild(screen);
    // Completion ran inside addChild, before the root was shown; one step later the root is
    // visible and the only touch report is 1.
    EXPECT_EQ(screen->completions, 1);
    EXPECT_FALSE(screen->rootVisibleAtCompletion);
    step(0.05);
    EXPECT_TRUE(screen->getRootWidget()->isVisible());
    EXPECT_EQ(touchBlocks(), std::vector<int>({1}));
}

TEST_F(ScreenBaseTest, WithEnterTimelineTouchesStayBlockedUntilItsEnd)
{
    NotingScreen* screen = NotingScreen::create("ui_tishijm_5.ExportJson");
    ASSERT_NE(screen, nullptr);
    const float total = screen->getAnimationByName("enter")->getTotalTime();
    ASSERT_GT(total, 0.1f);
    scene->addChild(screen);
    EXPECT_FALSE(screen->getRootWidget()->isVisible());
    // Just before the timeline ends, the root shows but completion has not run and only the 0
    // report exists. A step of 0.1 later, completion adds a 1, and leaving the scene adds another
    // 1.
    step(total - 0.05);
    EXPECT_TRUE(screen->getRootWidget()->isVisible());
    EXPECT_EQ(screen->completions, 0);
    EXPECT_EQ(touchBlocks(), std::vector<int>({0}));
    step(0.1);
    EXPECT_EQ(screen->completions, 1);
    EXPECT_EQ(touchBlocks(), std::vector<int>({0, 1}));
    screen->removeFromParent();
    step(0.02);
    EXPECT_EQ(touchBlocks(), std::vector<int>({0, 1, 1}));
}

TEST_F(ScreenBaseTest, QuitTimelineHidesTheScreenAtNinetyPercentAndCallsBackAtItsEnd)
{
    NotingScreen* screen = NotingScreen::create("ui_tishijm_5.ExportJson");
    ASSERT_NE(screen, nullptr);
    scene->addChild(screen);
    // Half a second lets enter finish; the events so far are then dropped, so only those from
    // closing remain.
    step(0.5);
    events.events.clear();
    const float total = screen->getAnimationByName("quit")->getTotalTime();
    screen->removeWithAnimation(
        engine::CCCallFunc::create(screen, callfunc_selector(NotingScreen::done)));
    // The quit hook and the closing flag are set at once, before any time passes.
    EXPECT_EQ(screen->quitStarts, 1);
    EXPECT_TRUE(screen->isClosing());
    // The screen hides at nine tenths of the quit timeline: 0.02 before that point it still shows,
    // 0.01 after it is hidden, while its root widget stays visible.
    step(total * 0.9 - 0.02);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(touchBlocks(), std::vector<int>({0}));
    step(0.03);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(screen->getRootWidget()->isVisible());
    EXPECT_EQ(screen->dones, 0);
    // The callback runs only at the timeline's end, the last tenth plus a margin later.
    step(total * 0.1 + 0.01);
    EXPECT_EQ(screen->dones, 1);
}

TEST_F(ScreenBaseTest, ClosingWithoutQuitTimelineAndWithoutCallbackOnlyMarksTheScreen)
{
    NotingScreen* screen = NotingScreen::create("ui_item.ExportJson");
    ASSERT_NE(screen, nullptr);
    scene->addChild(screen);
    step(0.05);
    events.events.clear();
    // With no quit timeline and no callback, closing calls the hook and sets the flag but neither
    // hides the screen nor sends events.
    screen->removeWithAnimation(nullptr);
    step(0.05);
    EXPECT_EQ(screen->quitStarts, 1);
    EXPECT_TRUE(screen->isClosing());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(events.events.empty());
}

TEST_F(ScreenBaseTest, MissingLayoutFileGivesNoScreen)
{
    ::testing::internal::CaptureStdout();
    // Both creation paths fail on the same unreadable file, and the log names it under ui/.
    NotingScreen* screen = NotingScreen::create("ui_nowhere.ExportJson");
    Panel* panel = Panel::create("ui_nowhere.ExportJson");
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(screen, nullptr);
    EXPECT_EQ(panel, nullptr);
    EXPECT_NE(log.find("ui/ui_nowhere.ExportJson cannot be read"), std::string::npos) << log;
}

TEST_F(ScreenBaseTest, TwoCopiesOfOneLayoutNeverStopEachOthersTimelines)
{
    NotingScreen* first = NotingScreen::create("ui_tishijm_5.ExportJson");
    NotingScreen* second = NotingScreen::create("ui_tishijm_5.ExportJson");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each copy has its own enter ActionObject, even when built from the same layout.
    EXPECT_NE(first->getAnimationByName("enter"), second->getAnimationByName("enter"));
    scene->addChild(first);
    scene->addChild(second);
    step(0.05);
    // Leaving stops the first copy's timelines only.
    first->retain();
    first->removeFromParent();
    EXPECT_FALSE(first->getAnimationByName("enter")->isPlaying());
    EXPECT_TRUE(second->getAnimationByName("enter")->isPlaying());
    first->release();
    step(0.5);
    EXPECT_EQ(second->completions, 1);
    // Closing the second plays its own "quit", not one of another copy.
    NotingScreen* third = NotingScreen::create("ui_tishijm_5.ExportJson");
    scene->addChild(third);
    // Half a second lets the second and third copies finish entering before the close.
    step(0.5);
    second->removeWithAnimation(nullptr);
    EXPECT_TRUE(second->getAnimationByName("quit")->isPlaying());
    EXPECT_FALSE(third->getAnimationByName("quit")->isPlaying());
}

TEST_F(ScreenBaseTest, PanelsShowAtOnceAndNeverBlockTouches)
{
    Panel* panel = Panel::create("ui_tishijm_5.ExportJson");
    ASSERT_NE(panel, nullptr);
    scene->addChild(panel);
    // The panel's root is visible straight after addChild, with no enter step.
    EXPECT_TRUE(panel->getRootWidget()->isVisible());
    EXPECT_NE(panel->getWidgetByName("Button_yes"), nullptr);
    step(0.5);
    panel->removeFromParent();
    step(0.05);
    // Panels send no touch reports on entering or on leaving.
    EXPECT_TRUE(touchBlocks().empty());
}

TEST_F(ScreenBaseTest, VipBadgeIsAttachedOnceAndSitsBesideTheText)
{
    struct Case {
        const char* name;
        engine::CCPoint anchor;
        bool leftOfText;
    };
    const std::vector<Case> cases = {
        {"left-aligned name", engine::CCPoint(0, 0.5f), false},
        {"right-aligned name", engine::CCPoint(1, 0.5f), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ui::Label* label = engine::ui::Label::create();
        label->setFontSize(32);
        label->setText("Player");
        label->setAnchorPoint(c.anchor);
        scene->addChild(label);
        // Called twice, with levels 3 and 7: the second call reuses the badge under VIP_BADGE_TAG
        // and updates its number, so the label keeps one child.
        engine::ui::Widget* badge = UpdatePlayerVipMark(label, 3);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(UpdatePlayerVipMark(label, 7), badge);
        EXPECT_EQ(label->getChildrenCount(), 1u);
        EXPECT_EQ(label->getChildByTag(VIP_BADGE_TAG), badge);
        auto* number = static_cast<engine::ui::LabelAtlas*>(
            engine::ui::UIHelper::seekWidgetByName(badge, "pic_num"));
        EXPECT_STREQ(number->getStringValue(), "7");
        // The badge's x is negative only for the right-aligned name, which places it left of the
        // text.
        EXPECT_EQ(badge->getPositionX() < 0, c.leftOfText);
        // Removed so that the next case starts without this label.
        label->removeFromParent();
    }
}

}  // namespace

namespace {

TEST_F(ScreenBaseTest, AWidgetTheScreenNeedsMissingOrOfAnotherKindFailsItsCreateAndIsNamed)
{
    using contentkit::Kind;
    struct Case {
        const char* name;
        std::vector<contentkit::WidgetNode> widgets;
        bool made;
        bool noteFound;
    };
    const std::vector<Case> cases = {
        {"both there",
         {{Kind::Button, "Button_ok", 0, 1, {20, 20, 120, 60}, "OK"},
          {Kind::Label, "Label_note", 0, 2, {20, 100, 200, 30}, "Note"}},
         true,
         true},
        {"the optional label missing",
         {{Kind::Button, "Button_ok", 0, 1, {20, 20, 120, 60}, "OK"}},
         true,
         false},
        {"the needed button missing",
         {{Kind::Label, "Label_note", 0, 2, {20, 100, 200, 30}, "Note"}},
         false,
         false},
        {"a label where the button should be",
         {{Kind::Label, "Button_ok", 0, 1, {20, 20, 120, 60}, "OK"}},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewrites the binding layout for each case with just that case's widgets, before create
        // reads it.
        contentkit::ContentFolder content(folder.Path());
        contentkit::LayoutFile layout(std::string("ui/") + BindingScreen::kLayout);
        layout.Root().children = c.widgets;
        ASSERT_TRUE(layout.WriteTo(content));
        // Stdout is captured so that the missing-widget message can be checked.
        testing::internal::CaptureStdout();
        BindingScreen* screen = BindingScreen::create();
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(screen != nullptr, c.made);
        if (screen != nullptr) {
            EXPECT_NE(screen->ok, nullptr);
            EXPECT_EQ(screen->note != nullptr, c.noteFound);
            // A successful bind logs no missing widget, even when the optional label is absent.
            EXPECT_EQ(log.find("has no"), std::string::npos) << log;
        } else {
            // The same message names the layout and the needed widget whether the button is
            // missing or a label stands in its place.
            EXPECT_NE(log.find("ui_binding.ExportJson has no Button_ok"), std::string::npos) << log;
        }
    }
}

TEST_F(ScreenBaseTest, PlayTimelinePlaysTheTimelineOfTheLayoutTheRootWasLoadedFrom)
{
    NotingScreen* first = NotingScreen::create("ui_tishijm_5.ExportJson");
    NotingScreen* second = NotingScreen::create("ui_tishijm_5.ExportJson");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Looks up the quit timeline registered under the layout's file name on the root's own action
    // manager.
    auto ownQuit = [](NotingScreen* screen) {
        return screen->getRootWidget()->getWidgetActionManager()->getActionByName(
            "ui_tishijm_5.ExportJson", "quit");
    };
    ASSERT_NE(ownQuit(first), nullptr);

    // PlayTimeline returns the ActionObject it started, which is the first copy's own, and leaves
    // the second copy's quit idle.
    engine::extension::ActionObject* played = PlayTimeline(first->getRootWidget(), "quit");

    EXPECT_EQ(played, ownQuit(first));
    EXPECT_TRUE(ownQuit(first)->isPlaying());
    EXPECT_FALSE(ownQuit(second)->isPlaying());
    // An unknown timeline name and a null root both give null.
    EXPECT_EQ(PlayTimeline(first->getRootWidget(), "no_such_timeline"), nullptr);
    EXPECT_EQ(PlayTimeline(nullptr, "quit"), nullptr);
    // Stopped so that the timeline does not keep running after the test.
    ownQuit(first)->stop();
}

}  // namespace
