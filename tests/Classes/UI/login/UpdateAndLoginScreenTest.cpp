/*
 * Checks the update screen and the login screen, and compares background and widget pixels for
 * both of them and the server list. Small helpers read label text, atlas text and visibility by
 * widget name. When a widget is missing or of another type they return "(no label)" or false, so a
 * failed lookup shows up as a wrong value instead of a crash. The update tests drive the logo
 * timer, progress readouts and the prompt box with its buttons. The login tests send single touch
 * phases to buttonEvent and check sounds, queued events and pending callbacks on
 * ChannelAccountService. The service is a shared instance, so it is reset before each login case
 * and after each login test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/login/UI_GameLogin.h"
#include "Classes/UI/login/UI_GameServerList.h"
#include "Classes/UI/login/UI_GameUpdate.h"
#include "Classes/shell/channel/ChannelAccountService.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "extensions/editor/Action/ActionManager.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/LoadingBar.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/login/LoginScreenFixture.h"
#include "tests/support/Finger.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/tables/TableTree.h"

using logintest::Seen;
using logintest::Tip;

namespace {

std::string labelText(UIBase* screen, const char* name)
{
    auto* label = dynamic_cast<engine::ui::Label*>(screen->getWidgetByName(name));
    // Returns the fallback text when the widget is absent or not a Label, so a comparison fails
    // with a readable value.
    return label != nullptr ? label->getStringValue() : "(no label)";
}

std::string atlasText(UIBase* screen, const char* name)
{
    auto* label = dynamic_cast<engine::ui::LabelAtlas*>(screen->getWidgetByName(name));
    return label != nullptr ? label->getStringValue() : "(no label)";
}

bool visible(UIBase* screen, const char* name)
{
    engine::ui::Widget* widget = screen->getWidgetByName(name);
    return widget != nullptr && widget->isVisible();
}

// ---- Update screen

class UpdateScreenTest : public logintest::LoginScreenFixture {
protected:
    // The prompt box the screen shows, or null.
    UIMsgBox* promptBox()
    {
        // Only the root widget's direct children are searched, and the first UIMsgBox found is
        // returned.
        engine::CCArray* children = screen->getRootWidget()->getChildren();
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
            if (auto* box = dynamic_cast<UIMsgBox*>(children->objectAtIndex(i))) {
                return box;
            }
        }
        return nullptr;
    }

    void press(UIMsgBox* box, int tag)
    {
        // Finds the box's button by tag and sends ENDED straight to the box's handler, skipping
        // hit testing.
        box->buttonTouched(engine::ui::UIHelper::seekWidgetByTag(box->getRootWidget(), tag),
                           engine::ui::TOUCH_EVENT_ENDED);
        // Advances the scene briefly before the caller checks whether the box has gone.
        step(0.02);
    }

    void touchBackground()
    {
        // Only ENDED is sent, which is the phase the background handler is checked with.
        screen->buttonEvent(screen->getWidgetByName("pic_black"), engine::ui::TOUCH_EVENT_ENDED);
    }

    UI_GameUpdate* screen = nullptr;
};

TEST_F(UpdateScreenTest, TheLogoGivesWayToTheCheckAfterTwoSeconds)
{
    screen = shown(UI_GameUpdate::create(), 0.02);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->getChildByTag(UI_GameUpdate::kTagLogo), nullptr);
    // After 1.9 seconds the logo must still be there; after another 0.2 seconds it must be gone,
    // so it leaves somewhere around the two-second mark.
    step(1.9);
    EXPECT_NE(screen->getChildByTag(UI_GameUpdate::kTagLogo), nullptr);
    step(0.2);
    EXPECT_EQ(screen->getChildByTag(UI_GameUpdate::kTagLogo), nullptr);
    EXPECT_TRUE(visible(screen, "pic_jiancha"));
    for (const char* hidden :
         {"Panel_update", "pic_version_2", "pic_version_num2", "pic_dianjigengxin"}) {
        EXPECT_FALSE(visible(screen, hidden)) << hidden;
    }
    EXPECT_TRUE(visible(screen, "pic_version_num1"));

    // Setting a new version reveals the second version widgets, which stayed hidden during the
    // check.
    screen->setNowVersion("1.0.3");
    screen->setNewVersion("1.0.4");
    EXPECT_EQ(atlasText(screen, "pic_version_num1"), "1.0.3");
    EXPECT_EQ(atlasText(screen, "pic_version_num2"), "1.0.4");
    EXPECT_TRUE(visible(screen, "pic_version_num2"));
    EXPECT_TRUE(visible(screen, "pic_version_2"));
}

TEST_F(UpdateScreenTest, ProgressShowsWholeCountsAndAPercentRoundedUp)
{
    struct Case {
        const char* name;
        float done;
        float total;
        std::string counts;
        std::string percent;
        int bar;
    };
    // Counts are cut to whole numbers and the percent is rounded up. For example, 1/3 is 33.3 %
    // and shows as 34; 2.9 of 4 shows as "2/4" and 72.5 % becomes 73; 0 of 0 shows 0 instead of
    // dividing by zero. The bar takes the same rounded value.
    const std::vector<Case> cases = {
        {"a third", 1, 3, "1/3", "34", 34},
        {"nothing to count", 0, 0, "0/0", "0", 0},
        {"all", 3, 3, "3/3", "100", 100},
        {"part of a file", 2.9f, 4, "2/4", "73", 73},
        // The counts are the server's: INT_MAX reaches here as 2^31, one past int's top.
        {"counts at the top of the range", static_cast<float>(INT_MAX), static_cast<float>(INT_MAX),
         "2147483647/2147483647", "100", 100},
    };
    screen = shown(UI_GameUpdate::create());
    ASSERT_NE(screen, nullptr);
    // showUpdating swaps the checking picture for the progress panel; setInfo is checked only
    // after this.
    screen->showUpdating();
    EXPECT_TRUE(visible(screen, "Panel_update"));
    EXPECT_FALSE(visible(screen, "pic_jiancha"));
    auto* bar = static_cast<engine::ui::LoadingBar*>(screen->getWidgetByName("LoadingBar_update"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->setInfo(c.done, c.total);
        EXPECT_EQ(labelText(screen, "Label_shuju"), c.counts);
        EXPECT_EQ(atlasText(screen, "pic_num"), c.percent);
        EXPECT_EQ(bar->getPercent(), c.bar);
    }
}

TEST_F(UpdateScreenTest, ThePromptNamesTheFilesAndTheirSizeInKilobytes)
{
    screen = shown(UI_GameUpdate::create());
    ASSERT_NE(screen, nullptr);
    // 1536 divided by 1024 is 1.5, shown with two decimals as "1.50K" beside the file count 3.
    screen->showTipsBox(3, 1536);
    UIMsgBox* box = promptBox();
    ASSERT_NE(box, nullptr);
    auto* prompt = dynamic_cast<engine::ui::Label*>(
        engine::ui::UIHelper::seekWidgetByTag(box->getRootWidget(), UIMsgBox::kPromptTag));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(std::string(prompt->getStringValue()),
              "本次更新文件数量为3,总大小为1.50K,是否现在更新?");
}

TEST_F(UpdateScreenTest, AFailedCheckSaysWhyInABoxWhoseButtonChecksAgain)
{
    screen = shown(UI_GameUpdate::create());
    ASSERT_NE(screen, nullptr);
    screen->showCheckFailed("the update server cannot be reached");
    UIMsgBox* box = promptBox();
    ASSERT_NE(box, nullptr);
    auto* prompt = dynamic_cast<engine::ui::Label*>(
        engine::ui::UIHelper::seekWidgetByTag(box->getRootWidget(), UIMsgBox::kPromptTag));
    ASSERT_NE(prompt, nullptr);
    // The reason passed to showCheckFailed becomes the prompt text unchanged.
    EXPECT_EQ(std::string(prompt->getStringValue()), "the update server cannot be reached");
    // Showing the failure queues nothing; only the button does.
    EXPECT_EQ(queued(), Seen{});

    press(box, 2);
    EXPECT_EQ(promptBox(), nullptr);
    EXPECT_EQ(queued(), Seen{"2:0,0"}) << "the button asks for another check";
}

TEST_F(UpdateScreenTest, ADeclinedPromptReopensFromTheBackgroundUntilTheDownloadIsAccepted)
{
    screen = shown(UI_GameUpdate::create());
    ASSERT_NE(screen, nullptr);
    touchBackground();
    // A background touch reopens a prompt only after one has been declined.
    EXPECT_EQ(promptBox(), nullptr) << "nothing was declined yet";

    screen->showTipsBox(2, 4096);
    ASSERT_NE(promptBox(), nullptr);
    // Button 1 declines: the box closes, the "click to update" hint appears in place of the
    // checking picture, and nothing is queued.
    press(promptBox(), 1);
    EXPECT_EQ(promptBox(), nullptr);
    EXPECT_TRUE(visible(screen, "pic_dianjigengxin"));
    EXPECT_FALSE(visible(screen, "pic_jiancha"));
    EXPECT_EQ(queued(), Seen{});

    touchBackground();
    // After a decline, each background touch can bring the same prompt back.
    ASSERT_NE(promptBox(), nullptr) << "the declined prompt comes back";
    // Accepting queues the download request, unlike declining.
    press(promptBox(), UI_GameUpdate::kAcceptTag);
    EXPECT_EQ(queued(), Seen{"1:0,0"});

    // The download runs: the background offers nothing more.
    screen->showUpdating();
    // Once the download is running the background no longer offers the prompt, which
    // canReopenPrompt confirms.
    touchBackground();
    EXPECT_EQ(promptBox(), nullptr);
    EXPECT_FALSE(screen->canReopenPrompt());
}

// ---- Login screen

class LoginScreenTest : public logintest::LoginScreenFixture {
protected:
    void TearDown() override
    {
        // Resets the shared account service before the base teardown, so callbacks left pending
        // cannot leak into the next test.
        ChannelAccountService::instance()->reset();
        LoginScreenFixture::TearDown();
    }

    void pressOn(UI_GameLogin* screen, const char* button, engine::ui::TouchEventType type)
    {
        // Sends one touch phase straight to the screen's handler for the named button, skipping
        // hit testing.
        screen->buttonEvent(screen->getWidgetByName(button), type);
    }

    // The timelines this screen plays: those of its background copy and its begin button.
    std::vector<engine::extension::ActionObject*> timelines(UI_GameLogin* screen)
    {
        std::vector<engine::extension::ActionObject*> found;
        engine::ui::Widget* cloud = screen->getWidgetByName("bg_yun_1");
        engine::ui::Widget* background =
            cloud != nullptr ? dynamic_cast<engine::ui::Widget*>(cloud->getParent()) : nullptr;
        for (const char* name : {"anim_yun_1", "anim_yun_2", "anim_bg"}) {
            found.push_back(background == nullptr
                                ? nullptr
                                : background->getWidgetActionManager()->getActionByName(
                                      "ui_login_back.ExportJson", name));
        }
        found.push_back(screen->getRootWidget()->getWidgetActionManager()->getActionByName(
            "ui_login_2.ExportJson", "pic_begin"));
        return found;
    }

    static bool holdsParticles(UI_GameLogin* screen)
    {
        // Scans the root widget's attached nodes; any particle system counts.
        engine::CCArray* nodes = screen->getRootWidget()->getNodes();
        for (unsigned int i = 0; nodes != nullptr && i < nodes->count(); ++i) {
            if (dynamic_cast<engine::CCParticleSystemQuad*>(nodes->objectAtIndex(i)) != nullptr) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(LoginScreenTest, TheZoneIsShownByNumberAndName)
{
    UI_GameLogin* screen = shown(UI_GameLogin::create());
    ASSERT_NE(screen, nullptr);
    // No zone is held until changeSeverInfo is called.
    EXPECT_EQ(screen->getServerInfo(), nullptr);
    ServerInfo zone;
    zone.id = 12;
    zone.name = tablefixture::Gbk("青龙");
    screen->changeSeverInfo(&zone);
    // The label puts the zone number before the name.
    EXPECT_EQ(labelText(screen, "Label_servername"), "12区 青龙");
    // The screen keeps the pointer it was given, not a copy, so the zone must outlive its use.
    EXPECT_EQ(screen->getServerInfo(), &zone);
    EXPECT_EQ(atlasText(screen, "pic_version_num"), game->GetVersionName());
}

TEST_F(LoginScreenTest, TheButtonsActWhenTheFingerTouchesThem)
{
    struct Case {
        const char* name;
        const char* button;
        int zoneState;  // -1: no zone chosen
        int channel;
        Seen seen;
        bool channelService;
        bool accountConfigured = true;
    };
    // A successful begin queues three things in order: a loading tip, a wait, then the login
    // event.
    const Seen login = {Tip("IDS_2013_0723_LOGINLOADING"), "wait 1", "15:0,0"};
    const Seen refusal = {Tip("IDS_2013_0723_LOGINSERVERERROR")};
    // Reading the cases: maintenance is refused with a tip before any channel or account path
    // runs. A nonzero channel sends begin to the account service instead of queuing. The account
    // button goes to the service only when a token is stored, and otherwise shows a tip. The
    // server button queues its event even for a zone under maintenance. Every case plays the click
    // sound on BEGAN.
    const std::vector<Case> cases = {
        {"begin on a normal zone", "Button_begin", ServerInfo::STATE_NORMAL, 0, login, false},
        {"begin on a full zone", "Button_begin", ServerInfo::STATE_FULL, 0, login, false},
        {"begin without a zone", "Button_begin", -1, 0, login, false},
        {"begin on a zone under maintenance", "Button_begin", ServerInfo::STATE_MAINTENANCE, 0,
         refusal, false},
        {"begin through a channel", "Button_begin", ServerInfo::STATE_NORMAL, 7, {}, true},
        {"maintenance refused before the channel", "Button_begin", ServerInfo::STATE_MAINTENANCE, 7,
         refusal, false},
        {"switch account", "Button_account", ServerInfo::STATE_NORMAL, 0, {}, true},
        {"switch account on a zone under maintenance", "Button_account",
         ServerInfo::STATE_MAINTENANCE, 0, refusal, false},
        {"switch account without an account configured",
         "Button_account",
         ServerInfo::STATE_NORMAL,
         0,
         {"tip No channel accounts here: press Begin"},
         false,
         false},
        {"choose a server", "Button_server", ServerInfo::STATE_MAINTENANCE, 0, {"17:0,0"}, false},
    };
    // The account name is set once for every case; only the token changes from case to case.
    engine::CCUserDefault::sharedUserDefault()->setStringForKey("channelAccount", "player");
    UI_GameLogin* screen = shown(UI_GameLogin::create());
    ASSERT_NE(screen, nullptr);
    ServerInfo zone;
    zone.id = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelAccountService::instance()->reset();
        zone.state = c.zoneState;
        // A negative state stands for no zone, so the screen gets null.
        screen->changeSeverInfo(c.zoneState < 0 ? nullptr : &zone);
        game->m_nChannelId = c.channel;
        // An empty token is how a case models no channel account being configured.
        engine::CCUserDefault::sharedUserDefault()->setStringForKey(
            "channelToken", c.accountConfigured ? "token" : "");
        sound.calls.clear();
        pressOn(screen, c.button, engine::ui::TOUCH_EVENT_BEGAN);
        EXPECT_EQ(sound.calls, (std::vector<std::string>{"effect sound/btnclick.wav"}));
        // A pending callback is the sign that the press was handed to the channel service.
        EXPECT_EQ(ChannelAccountService::instance()->pendingCallbacks() > 0, c.channelService);
        EXPECT_EQ(queued(), c.seen);
    }
}

TEST_F(LoginScreenTest, TheButtonsIgnoreTheRestOfTheTouch)
{
    UI_GameLogin* screen = shown(UI_GameLogin::create());
    ASSERT_NE(screen, nullptr);
    for (const char* button : {"Button_begin", "Button_account", "Button_server"}) {
        // Only BEGAN acts, so MOVED, ENDED and CANCELED must produce no sound, no event and no
        // pending callback.
        for (engine::ui::TouchEventType type :
             {engine::ui::TOUCH_EVENT_MOVED, engine::ui::TOUCH_EVENT_ENDED,
              engine::ui::TOUCH_EVENT_CANCELED}) {
            pressOn(screen, button, type);
        }
    }
    EXPECT_EQ(queued(), Seen{});
    EXPECT_TRUE(sound.calls.empty());
    EXPECT_EQ(ChannelAccountService::instance()->pendingCallbacks(), 0u);
}

TEST_F(LoginScreenTest, ClosingStopsTheScreensOwnTimelinesAndLeavesAnotherCopysRunning)
{
    UI_GameLogin* closing = shown(UI_GameLogin::create());
    UI_GameLogin* staying = shown(UI_GameLogin::create());
    ASSERT_NE(closing, nullptr);
    ASSERT_NE(staying, nullptr);
    // The retain keeps the closing copy alive after removeFromParent, so its timelines and nodes
    // can still be inspected.
    closing->retain();
    // The timelines are captured before removal because the lookup runs through widgets the
    // removal may detach.
    const std::vector<engine::extension::ActionObject*> closed = timelines(closing);
    for (engine::extension::ActionObject* timeline : closed) {
        ASSERT_NE(timeline, nullptr);
        EXPECT_TRUE(timeline->isPlaying());
    }
    EXPECT_TRUE(holdsParticles(closing));

    closing->removeFromParent();
    for (engine::extension::ActionObject* timeline : closed) {
        EXPECT_FALSE(timeline->isPlaying());
    }
    EXPECT_FALSE(holdsParticles(closing));
    // The second copy's timelines must keep playing, so closing one copy stops only its own.
    for (engine::extension::ActionObject* timeline : timelines(staying)) {
        ASSERT_NE(timeline, nullptr);
        EXPECT_TRUE(timeline->isPlaying());
    }
    // Balances the retain above.
    closing->release();
}

// ---- Snapshots

class LoginFlowSnapshotTest : public logintest::LoginScreenFixture {};

TEST_F(LoginFlowSnapshotTest, SnapshotsOfTheUpdateAndLoginScreens)
{
    UI_GameUpdate* update = shown(UI_GameUpdate::create(), 0.1);
    ASSERT_NE(update, nullptr);
    update->showUpdating();
    // One of three files gives the progress state in the saved frame.
    update->setInfo(1, 3);
    frame();
    testing_support::OffscreenGL::shared()->saveFrame("login_update");
    EXPECT_TRUE(screentest::drewSomething());
    update->removeFromParent();

    UI_GameLogin* login = shown(UI_GameLogin::create(), 0.5);
    ASSERT_NE(login, nullptr);
    ServerInfo zone;
    zone.id = 12;
    zone.name = tablefixture::Gbk("青龙");
    login->changeSeverInfo(&zone);
    frame();
    testing_support::OffscreenGL::shared()->saveFrame("login_screen");
    EXPECT_TRUE(screentest::drewSomething());
}

TEST_F(LoginFlowSnapshotTest, TheSharedBackgroundStaysBehindEachScreensWidgets)
{
    struct Case {
        const char* name;
        std::function<UIBase*()> make;
        const char* widget;
    };
    const std::vector<Case> cases = {
        {"update", [] { return UI_GameUpdate::create(); }, "pic_version_1"},
        {"login", [] { return UI_GameLogin::create(); }, "Button_begin"},
        {"server list", [] { return UI_GameServerList::create(); }, "button_back"},
    };
    testing_support::OffscreenGL* gl = testing_support::OffscreenGL::shared();
    const engine::CCSize design = director->getWinSize();
    // Converts design coordinates to pixels in the offscreen buffer. For example, if the buffer is
    // twice the design width, x = 600 reads column 1200.
    auto pixelAt = [&](const engine::CCPoint& at) {
        return gl->readPixel(static_cast<int>(at.x * gl->width() / design.width),
                             static_cast<int>(at.y * gl->height() / design.height));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIBase* screen = shown(c.make());
        ASSERT_NE(screen, nullptr);
        frame();
        // An empty spot of the background, away from every widget the layouts place.
        const testing_support::Pixel background = pixelAt(engine::CCPoint(600, 300));
        const testing_support::Pixel widget =
            pixelAt(testing_support::Finger::centreOf(screen->getWidgetByName(c.widget)));
        // A differing pixel shows the widget was drawn over the shared background and not hidden
        // behind it.
        EXPECT_FALSE(widget == background);
        // Each screen is removed before the next case, so only one screen covers the background at
        // a time.
        screen->removeFromParent();
    }
}

}  // namespace
