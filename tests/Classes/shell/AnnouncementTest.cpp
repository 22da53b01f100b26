/*
 * Checks the announcement panel: the layout arithmetic WebViewLayout::forView derives from a view
 * size, and the reduction of fetched HTML to plain text by MyWebView::textOfPage. On a live
 * director with a 640 by 960 view, it also checks how the panel is opened through the screen
 * registry, fetched over HTTP from a local peer, shown after a delay and closed. The
 * AnnouncementPanel fixture writes the three pictures the panel loads and runs a scene holding a
 * TouchWitness; tests reach the open panel through the shared MyWebViewBridge. TearDown closes any
 * panel and drops the HTTP client and touch delegates, so the next test starts without them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Game/ScreenRegistry.h"
#include "Classes/shell/MyWebView.h"
#include "Classes/shell/MyWebViewBridge.h"
#include "Classes/shell/MyWebViewLayer.h"
#include "engine/cocoa/CCSet.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"
#include "extensions/network/CCHttpClient.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"
#include "tests/peer/HttpPeer.h"
#include "tests/support/HangDeadline.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/tables/TreeFolder.h"

using engine::CCPoint;
using engine::CCRect;

namespace {

// Compares the four components one by one with float tolerance, so each mismatching component is
// reported on its own line.
void expectRect(const CCRect& actual, float x, float y, float width, float height)
{
    EXPECT_FLOAT_EQ(actual.origin.x, x);
    EXPECT_FLOAT_EQ(actual.origin.y, y);
    EXPECT_FLOAT_EQ(actual.extent.width, width);
    EXPECT_FLOAT_EQ(actual.extent.height, height);
}

TEST(AnnouncementLayout, APanelOnANarrowViewIsDrawnAtHalfSize)
{
    // The window is centred: (320 - 230) / 2 = 45 and (480 - 290) / 2 = 95. At this width the
    // close button and its word are half their 768-wide sizes (76 against 152, 40 against 80).
    const WebViewLayout layout = WebViewLayout::forView(320, 480);
    expectRect(layout.window, 45, 95, 230, 290);
    EXPECT_FLOAT_EQ(layout.scale, 0.5f);
    expectRect(layout.page, 22.5f, 35, 185, 190);
    expectRect(layout.closeButton, 77, 232.25f, 76, 38.5f);
    expectRect(layout.closeWord, 18, 9.25f, 40, 20);
}

TEST(AnnouncementLayout, WiderViewsScaleThePanelWithTheirWidth)
{
    // Width 552 is 768 × 0.71875, the same fraction as 230 of 320, and the height keeps the
    // 230:290 ratio; the origin is again centred, (768 - 552) / 2 = 108.
    const WebViewLayout layout = WebViewLayout::forView(768, 1024);
    expectRect(layout.window, 108, 164, 552, 696);
    EXPECT_FLOAT_EQ(layout.scale, 1.0f);
    expectRect(layout.page, 45, 70, 462, 496);
    expectRect(layout.closeButton, 200, 580.5f, 152, 77);
    expectRect(layout.closeWord, 36, 18.5f, 80, 40);
}

TEST(AnnouncementText, OnlyTheReadableTextOfThePageIsKept)
{
    struct Case {
        const char* name;
        std::string html;
        std::string text;
    };
    // Each case feeds one HTML string and expects the exact text, with SCOPED_TRACE naming the
    // failing case. An unknown entity is kept as written, and in the unclosed-tag case the blank
    // before the tag is dropped as well.
    const std::vector<Case> cases = {
        {"plain text", "Server news", "Server news"},
        {"tags dropped, blocks end lines",
         "<html><body><h1>News</h1><p>Line one<br>Line two</p></body></html>",
         "News\n\nLine one\nLine two"},
        {"scripts, styles, the head and comments left out",
         "<head><title>t</title></head><style>p{}</style><script>alert('x')</script>"
         "<!-- hidden --><p>Shown</p><SCRIPT type=x>run()</SCRIPT>",
         "Shown"},
        {"entities decoded", "a &amp; b &lt;c&gt; &quot;d&quot; &#20844;&#x544A; &bogus;",
         "a & b <c> \"d\" \xE5\x85\xAC\xE5\x91\x8A &bogus;"},
        {"blank runs and line ends of the source collapsed", "  one \t\r\n two  ", "one two"},
        {"at most one empty line between blocks", "a<p></p><p></p><br>b", "a\n\nb"},
        {"an unclosed tag ends the text", "before <p class='x", "before"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MyWebView::textOfPage(c.html), c.text);
    }
}

TEST(AnnouncementText, AHugePageIsCutAtACharacterBoundary)
{
    std::string html;
    // Builds at least twice the limit from three-byte sequences, so the text must be cut; a length
    // divisible by three shows the cut fell between characters rather than inside one.
    while (html.size() < MyWebView::kMaxTextBytes * 2) {
        html += "\xE5\x85\xAC";  // three bytes a character
    }
    const std::string text = MyWebView::textOfPage(html);
    EXPECT_LE(text.size(), MyWebView::kMaxTextBytes);
    EXPECT_EQ(text.size() % 3, 0u);
}

// A layer beneath the announcement that counts the touches it is offered.
class TouchWitness : public engine::CCLayer {
public:
    // Returning true claims the touch and counts it, so any touch that reaches this layer is seen;
    // a zero count while the panel is open means the panel took it first.
    bool ccTouchBegan(engine::CCTouch*, engine::CCEvent*) override
    {
        ++touches;
        return true;
    }
    void registerWithTouchDispatcher() override
    {
        // Registers at priority 0 with swallowing on, so a touch this layer claims goes no
        // further.
        engine::CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0,
                                                                                        true);
    }

    int touches = 0;
};

class AnnouncementPanel : public engine_test::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        // The view size must match the forView(640, 960) call in closeButtonCentre, or the pressed
        // point misses the button.
        ASSERT_TRUE(attachView(640, 960)) << "no GL context";
        contentkit::ContentFolder content(folder.Path());
        // Writes 64 by 32 pictures under the names the panel loads its background, button and
        // button word from; a failed write stops the test in SetUp.
        for (const char* picture : {MyWebView::kBackgroundImage, MyWebView::kCloseButtonImage,
                                    MyWebView::kCloseWordImage}) {
            ASSERT_TRUE(contentkit::WritePicture(content, picture, 64, 32));
        }
        scene = engine::CCScene::create();
        director->runWithScene(scene);
        witness = new TouchWitness();
        witness->init();
        witness->setTouchEnabled(true);
        scene->addChild(witness);
        witness->release();
        frame();
    }

    void TearDown() override
    {
        // Closes a panel a test left open before the HTTP client is destroyed; with nothing open
        // this does nothing, as the last test checks.
        MyWebViewLayer::closeWebView();
        engine::extension::CCHttpClient::destroyInstance();
        // Clears the witness and any panel registration so no delegate outlives this test's scene.
        director->getTouchDispatcher()->removeAllDelegates();
        DirectorTest::TearDown();
    }

    MyWebViewLayer* open(const std::string& url)
    {
        // Registration comes before Open, which builds the layer for SCREEN_ANNOUNCEMENT from the
        // address in args.text; a null result is returned as is and nothing is added.
        MyWebViewLayer::registerScreen();
        ScreenArgs args;
        args.text = url;
        auto* layer = static_cast<MyWebViewLayer*>(ScreenRegistry::Open(SCREEN_ANNOUNCEMENT, args));
        if (layer != nullptr) {
            // Tag 10001 is how the tests find the layer in the scene and see that it has gone.
            scene->addChild(layer, 0, 10001);
        }
        return layer;
    }

    // Frames until the panel shows something other than `before`, for at most ten seconds of
    // real time while the page travels.
    std::string waitForText(const std::string& before)
    {
        // Yields the empty string when no panel exists; otherwise the new text, or the unchanged
        // text once the deadline passes, which the caller's comparison then reports.
        const auto deadline = std::chrono::steady_clock::now() + kHangDeadline;
        MyWebView* panel = MyWebViewBridge::sharedMyWebViewBridge()->webView();
        while (panel != nullptr && panel->pageText() == before &&
               std::chrono::steady_clock::now() < deadline) {
            // Each frame gives the panel a chance to take a delivered response; the short sleep
            // gives the HTTP work time between frames.
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return panel != nullptr ? panel->pageText() : std::string();
    }

    void touch(float x, float y)
    {
        auto* finger = new engine::CCTouch();
        finger->setTouchInfo(0, x, y);
        auto* touches = new engine::CCSet();
        touches->addObject(finger);
        // Began and ended go through the dispatcher with the same one-touch set and no event, as a
        // single tap at (x, y) in view coordinates.
        director->getTouchDispatcher()->touchesBegan(touches, nullptr);
        director->getTouchDispatcher()->touchesEnded(touches, nullptr);
        touches->release();
        finger->release();
    }

    // The centre of the close button, in the view's coordinates (y downwards).
    CCPoint closeButtonCentre() const
    {
        const WebViewLayout layout = WebViewLayout::forView(640, 960);
        // The button rect is relative to the window, so the window origin is added to the button
        // origin plus half its size.
        return CCPoint(layout.window.origin.x + layout.closeButton.origin.x +
                           layout.closeButton.extent.width / 2,
                       layout.window.origin.y + layout.closeButton.origin.y +
                           layout.closeButton.extent.height / 2);
    }

    tablefixture::TreeFolder folder;
    engine::CCScene* scene = nullptr;
    TouchWitness* witness = nullptr;
};

TEST_F(AnnouncementPanel, ThePanelIsCentredAndShowsAfterASecond)
{
    MyWebViewLayer* layer = open("notaurl");
    ASSERT_NE(layer, nullptr);
    MyWebView* panel = MyWebViewBridge::sharedMyWebViewBridge()->webView();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), layer);
    // 640 - 460 = 180 and 960 - 580 = 380, halved to give the 90, 190 origin checked here.
    const CCPoint origin = panel->convertToWorldSpace(CCPoint(0, 0));
    EXPECT_FLOAT_EQ(origin.x, 90);
    EXPECT_FLOAT_EQ(origin.y, 190);
    EXPECT_FLOAT_EQ(panel->getContentSize().width, 460);
    EXPECT_FLOAT_EQ(panel->getContentSize().height, 580);

    EXPECT_FALSE(panel->isVisible());
    frame();  // the delay counts from the panel's first frame
    // 0.9 s after the first frame the panel is still hidden, and 1.1 s after it is shown, so the
    // delay lies between the two.
    frame(0.9);
    EXPECT_FALSE(panel->isVisible());
    frame(0.2);
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(AnnouncementPanel, ThePagesTextIsShownAndNothingOfItRuns)
{
    testpeer::HttpPeer peer([](const testpeer::HttpPeerRequest&) {
        testpeer::HttpPeerReply reply;
        reply.body = "<html><script>document.write('ran')</script><p>Maintenance at noon</p>";
        return reply;
    });
    open(peer.url("/announcement"));
    // The panel shows its address until the page arrives, so waiting for any other text waits for
    // the fetch; the script's output is absent and only one request was made.
    EXPECT_EQ(waitForText(peer.url("/announcement")), "Maintenance at noon");
    EXPECT_EQ(peer.requests().size(), 1u);
}

TEST_F(AnnouncementPanel, APageThatCannotBeFetchedShowsItsAddress)
{
    testpeer::HttpPeer peer([](const testpeer::HttpPeerRequest&) {
        testpeer::HttpPeerReply reply;
        reply.status = 404;
        reply.reason = "Not Found";
        reply.body = "<p>missing</p>";
        return reply;
    });
    const std::string address = peer.url("/gone");
    ::testing::internal::CaptureStdout();
    open(address);
    // Wait for the request to be answered, then for its delivery.
    const auto deadline = std::chrono::steady_clock::now() + kHangDeadline;
    // First the peer must have received the request, then up to 200 × 10 ms pass for the client to
    // hold an undelivered response; the two frames then hand it to the panel.
    while (peer.requests().empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (int i = 0;
         i < 200 &&
         engine::extension::CCHttpClient::getInstance()->getUndeliveredResponseCount() == 0;
         ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    frame();
    frame();
    const std::string logged = ::testing::internal::GetCapturedStdout();
    // After a 404 the panel keeps showing the address and the status is logged.
    EXPECT_EQ(MyWebViewBridge::sharedMyWebViewBridge()->webView()->pageText(), address);
    EXPECT_NE(logged.find("could not be fetched (status 404)"), std::string::npos) << logged;
}

TEST_F(AnnouncementPanel, TouchesStayOffTheGameAndTheCloseButtonClosesIt)
{
    MyWebViewLayer* layer = open("notaurl");
    ASSERT_NE(layer, nullptr);
    frame();
    // An initial frame followed by 1.1 s passes the show delay measured in the first panel test.
    frame(1.1);
    // (20, 20) lies outside the close button, so the witness sees nothing and the layer stays.
    touch(20, 20);
    EXPECT_EQ(witness->touches, 0);
    EXPECT_EQ(scene->getChildByTag(10001), layer) << "a touch beside the button keeps it open";

    const CCPoint button = closeButtonCentre();
    touch(button.x, button.y);
    // A frame lets the close take effect before the scene and the bridge are checked.
    frame();
    EXPECT_EQ(scene->getChildByTag(10001), nullptr);
    EXPECT_EQ(MyWebViewBridge::sharedMyWebViewBridge()->layer(), nullptr);
    touch(20, 20);
    EXPECT_EQ(witness->touches, 1) << "touches reach the game again";
}

TEST_F(AnnouncementPanel, LeavingTheStateRemovesTheAnnouncement)
{
    open("notaurl");
    frame();
    // Removing the layer with the scene's children, rather than calling closeWebView, must clear
    // both bridge pointers.
    scene->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(MyWebViewBridge::sharedMyWebViewBridge()->layer(), nullptr);
    EXPECT_EQ(MyWebViewBridge::sharedMyWebViewBridge()->webView(), nullptr);
    MyWebViewLayer::closeWebView();  // nothing is open: nothing happens
}

}  // namespace
