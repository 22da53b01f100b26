/*
 * Tests UI_Notice, the broadcast ticker. Its waiting notices live in the static maps NoticeData,
 * keyed by kind, and NoticeDataBySelf, which outlive any ticker, so the fixture empties both
 * around each test. Notices are queued with the static addNoticeData. A ticker shows one as soon
 * as it is created or shown again, styles it from its kind's row in TABLE_NOTICE and moves the
 * "layer_guangbo" strip across the screen. The tests read the chosen text and colour, move time
 * forward with stepTo to follow the strip, and count what is left in the queues after trimming.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/UI_Notice.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/Layout.h"
#include "tests/Classes/UI/ScreenTestSupport.h"

namespace {

using tablefixture::Gbk;

// Each text is turned into GBK with Gbk, while the expected results below are written as UTF-8.
// This shows the ticker converts its parameters before showing them.
std::vector<std::string> gbk(const std::vector<std::string>& texts)
{
    std::vector<std::string> out;
    for (const std::string& text : texts) {
        out.push_back(Gbk(text));
    }
    return out;
}

class NoticeTest : public screentest::ScreenFixture {
protected:
    void SetUp() override
    {
        // The queues are static and would otherwise carry notices over from earlier tests.
        UI_Notice::NoticeData.clear();
        UI_Notice::NoticeDataBySelf.clear();
        ScreenFixture::SetUp();
        writeLayouts({"ui_guangbo.ExportJson"});
    }

    void TearDown() override
    {
        UI_Notice::NoticeData.clear();
        UI_Notice::NoticeDataBySelf.clear();
        ScreenFixture::TearDown();
    }

    // Styles: the JSON kind, the trimmed kind, four shown kinds; kind 4 has no style.
    void Customise(tablefixture::TableTree& tree) override
    {
        // Column 2 is the format filled with the notice's texts, column 3 a picture and column 4
        // the colour as one number. For example, kind 1's 16776960 is expected to show as {255,
        // 255, 0}.
        tree.Table(TABLE_NOTICE)
            .Row({{0, "-1"}, {3, "notice_json.png"}, {4, "0"}})
            .Row({{0, "0"}, {2, "zero %s"}, {3, "notice_0.png"}, {4, "0"}})
            .Row({{0, "1"}, {2, "%s 获得了 %s"}, {3, "notice_1.png"}, {4, "16776960"}})
            .Row({{0, "2"}, {2, "公告"}, {3, "notice_2.png"}, {4, "65280"}})
            .Row({{0, "3"}, {2, "three %s"}, {3, "notice_3.png"}, {4, "255"}})
            .Row({{0, "5"}, {2, "five %s"}, {3, "notice_5.png"}, {4, "0"}});
    }

    UI_Notice* makeTicker()
    {
        // create can return null. The ticker is added to the scene only when it exists, and the
        // tests assert it is not null.
        UI_Notice* ticker = UI_Notice::create();
        if (ticker != nullptr) {
            scene->addChild(ticker);
        }
        return ticker;
    }

    static engine::ui::Layout* strip(UI_Notice* ticker)
    {
        return static_cast<engine::ui::Layout*>(ticker->getWidgetByName("layer_guangbo"));
    }
    static engine::ui::Label* text(UI_Notice* ticker)
    {
        return static_cast<engine::ui::Label*>(ticker->getWidgetByName("word"));
    }

    // Runs to the given time since the notice started.
    void stepTo(double seconds)
    {
        step(seconds - elapsed);
        elapsed = seconds;
    }

    double elapsed = 0;
};

// The JSON notice of kind -1 comes first even though it was added third. Next comes the highest
// kind waiting, 5. Kind 3 follows in arrival order, c before d, and kind 1 comes last. Once
// nothing is left, the strip is hidden.
TEST_F(NoticeTest, JsonNoticesGoFirstThenTheHighestKindWaiting)
{
    UI_Notice::addNoticeData(1, gbk({"甲", "宝剑"}));
    UI_Notice::addNoticeData(3, gbk({"c"}));
    UI_Notice::addNoticeData(-1, {R"({"cont":"first","color":255})"});
    UI_Notice::addNoticeData(5, gbk({"e"}));
    UI_Notice::addNoticeData(3, gbk({"d"}));
    UI_Notice* ticker = makeTicker();
    ASSERT_NE(ticker, nullptr);
    std::vector<std::string> shown;
    while (ticker->isShowing()) {
        shown.push_back(ticker->getShownText());
        ticker->showNext();
    }
    EXPECT_EQ(shown, std::vector<std::string>(
                         {"first", "five e", "three c", "three d", "甲 获得了 宝剑"}));
    EXPECT_FALSE(strip(ticker)->isVisible());
}

// Each case queues one notice on a ticker that is otherwise idle and shows it with showNext. The
// %s conversions are filled in order and extra texts are ignored. A %n inside a text is copied as
// it stands. A JSON notice takes "cont" and "color", and a non-number colour gives black. Input
// that is not a JSON object, or a notice with no text at all, gives an empty black line.
TEST_F(NoticeTest, EachStyleFillsItsTextAndColour)
{
    struct Case {
        const char* name;
        int kind;
        std::vector<std::string> params;
        std::string text;
        engine::ccColor3B colour;
    };
    const std::vector<Case> cases = {
        {"two texts in a Chinese format", 1, gbk({"甲", "宝剑"}), "甲 获得了 宝剑", {255, 255, 0}},
        {"a format without conversions", 2, {}, "公告", {0, 255, 0}},
        {"more texts than the format asks for", 2, {"x"}, "公告", {0, 255, 0}},
        {"four texts for one conversion", 3, {"a", "b", "c", "d"}, "three a", {0, 0, 255}},
        {"a conversion that is not for a text", 3, {"a%n"}, "three a%n", {0, 0, 255}},
        {"a JSON object", -1, {R"({"cont":"Hello","color":16711680})"}, "Hello", {255, 0, 0}},
        {"a JSON colour that is no number",
         -1,
         {R"({"cont":"Hi","color":"red"})"},
         "Hi",
         {0, 0, 0}},
        {"JSON that is no object", -1, {"[1, 2]"}, "", {0, 0, 0}},
        {"no JSON at all", -1, {"plain words"}, "", {0, 0, 0}},
        {"a JSON notice without its text", -1, {}, "", {0, 0, 0}},
    };
    UI_Notice* ticker = makeTicker();
    ASSERT_NE(ticker, nullptr);
    EXPECT_FALSE(ticker->isShowing());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_Notice::addNoticeData(c.kind, c.params);
        ticker->showNext();
        ASSERT_TRUE(ticker->isShowing());
        EXPECT_EQ(ticker->getShownText(), c.text);
        EXPECT_STREQ(text(ticker)->getStringValue(), c.text.c_str());
        const engine::ccColor3B& colour = text(ticker)->getColor();
        EXPECT_EQ(colour.r, c.colour.r);
        EXPECT_EQ(colour.g, c.colour.g);
        EXPECT_EQ(colour.b, c.colour.b);
    }
}

// Kind 4 outranks kind 1, so it is taken first. Having no style row, it is reported once on
// standard output and dropped, and kind 1's notice is shown in its place.
TEST_F(NoticeTest, ANoticeOfAKindWithoutStyleIsDroppedForTheNext)
{
    UI_Notice::addNoticeData(1, gbk({"a", "b"}));
    UI_Notice::addNoticeData(4, {"lost"});
    testing::internal::CaptureStdout();
    UI_Notice* ticker = makeTicker();
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_NE(ticker, nullptr);
    EXPECT_NE(log.find("kind 4 has no style"), std::string::npos) << log;
    EXPECT_EQ(ticker->getShownText(), "a 获得了 b");
}

// Three kind-0 notices are queued first. Kind 0 loses its oldest notice for each shown notice
// beyond 19, counted across all kinds. Nineteen trim nothing and twenty trim one. Twenty-two trim
// three, which empties it. Ten of kind 1 plus ten of kind 5 also trim one. JSON notices are not
// counted, so 19 of kind 3 plus 5 JSON trim nothing.
TEST_F(NoticeTest, TheTrimmedKindLosesItsOldestOnceTwentyShownNoticesWait)
{
    struct Case {
        const char* name;
        std::vector<int> kinds;  // added after three notices of kind 0
        std::vector<std::string> kindZeroLeft;
    };
    const std::vector<Case> cases = {
        {"nineteen waiting", std::vector<int>(19, 1), {"z0", "z1", "z2"}},
        {"the twentieth trims one", std::vector<int>(20, 1), {"z1", "z2"}},
        {"each one more trims one more", std::vector<int>(22, 2), {}},
        {"spread over kinds far apart",
         [] {
             std::vector<int> kinds(10, 1);
             kinds.insert(kinds.end(), 10, 5);
             return kinds;
         }(),
         {"z1", "z2"}},
        {"JSON notices do not count",
         [] {
             std::vector<int> kinds(19, 3);
             kinds.insert(kinds.end(), 5, -1);
             return kinds;
         }(),
         {"z0", "z1", "z2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_Notice::NoticeData.clear();
        for (const char* line : {"z0", "z1", "z2"}) {
            UI_Notice::addNoticeData(0, {line});
        }
        for (int kind : c.kinds) {
            UI_Notice::addNoticeData(kind, {"x"});
        }
        std::vector<std::string> left;
        // Each surviving kind-0 notice is identified by its only text, z0, z1 or z2.
        for (const NoticeInfo& notice : UI_Notice::NoticeData[0]) {
            left.push_back(notice.params.front());
        }
        EXPECT_EQ(left, c.kindZeroLeft);
    }
}

// A queued kind-0 notice leaves a new ticker idle with its strip hidden.
TEST_F(NoticeTest, TheKindZeroQueueIsNeverShown)
{
    UI_Notice::addNoticeData(0, {"z"});
    UI_Notice* ticker = makeTicker();
    ASSERT_NE(ticker, nullptr);
    EXPECT_FALSE(ticker->isShowing());
    EXPECT_FALSE(strip(ticker)->isVisible());
}

// The strip starts at x 640 and is about halfway at 0.5 seconds. It stands at 0 by 1.05 seconds
// and rests there until about 6 seconds. It then scrolls out at 640 points per 5 seconds, so a
// 1280-wide text takes 10 seconds and is at -640 halfway through.
TEST_F(NoticeTest, ALongTextSlidesInRestsThenScrollsOutAtOneScreenPerFiveSeconds)
{
    UI_Notice::addNoticeData(3, {std::string(200, 'W')});
    UI_Notice* ticker = makeTicker();
    ASSERT_NE(ticker, nullptr);
    engine::ui::Layout* bar = strip(ticker);
    // The width is truncated to a whole number before the scroll time is worked out from it.
    const float width = static_cast<int>(text(ticker)->getContentSize().width);
    ASSERT_GT(width, 640);
    const double scrollTime = width * 5 / 640;
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FLOAT_EQ(bar->getPositionX(), 640);
    stepTo(0.5);
    EXPECT_NEAR(bar->getPositionX(), 320, 10);
    stepTo(1.05);
    EXPECT_FLOAT_EQ(bar->getPositionX(), 0);
    stepTo(5.95);
    EXPECT_FLOAT_EQ(bar->getPositionX(), 0);
    stepTo(6 + scrollTime / 2);
    EXPECT_NEAR(bar->getPositionX(), -width / 2, width * 0.01);
    EXPECT_TRUE(ticker->isShowing());
    stepTo(6 + scrollTime + 0.05);
    EXPECT_FALSE(ticker->isShowing());
    EXPECT_FALSE(bar->isVisible());
}

// Kind 2 outranks kind 1, so its format, which has no conversions, is shown first and rests until
// about 6 seconds. Then the kind 1 notice starts sliding in from the right, still above x 560 just
// after it begins. The last notice is done by 12.05 seconds.
TEST_F(NoticeTest, AShortTextRestsFiveSecondsAndMakesWayForTheNext)
{
    UI_Notice::addNoticeData(2, {});
    UI_Notice::addNoticeData(1, gbk({"a", "b"}));
    UI_Notice* ticker = makeTicker();
    ASSERT_NE(ticker, nullptr);
    EXPECT_EQ(ticker->getShownText(), "公告");
    ASSERT_LT(text(ticker)->getContentSize().width, 640);
    stepTo(5.95);
    EXPECT_EQ(ticker->getShownText(), "公告");
    stepTo(6.05);
    EXPECT_EQ(ticker->getShownText(), "a 获得了 b");
    EXPECT_GT(strip(ticker)->getPositionX(), 560);
    stepTo(12.05);
    EXPECT_FALSE(ticker->isShowing());
    EXPECT_FALSE(strip(ticker)->isVisible());
}

TEST_F(NoticeTest, ShowingTheTickerAgainLeavesARunningNoticeAloneAndWakesAnIdleOne)
{
    UI_Notice::addNoticeData(2, {});
    UI_Notice* ticker = makeTicker();
    ASSERT_NE(ticker, nullptr);
    stepTo(3);
    // Hiding and showing a ticker mid-notice must not restart the strip, which stays at rest at x
    // 0.
    ticker->setVisible(false);
    ticker->setVisible(true);
    EXPECT_FLOAT_EQ(strip(ticker)->getPositionX(), 0);
    stepTo(6.05);
    EXPECT_FALSE(ticker->isShowing());

    // A notice queued while the ticker is idle waits until the ticker is shown again.
    UI_Notice::addNoticeData(3, {"late"});
    EXPECT_FALSE(ticker->isShowing());
    ticker->setVisible(true);
    EXPECT_TRUE(ticker->isShowing());
    EXPECT_EQ(ticker->getShownText(), "three late");
}

TEST_F(NoticeTest, NoticesWaitForATickerAndOutliveIt)
{
    // Both notices are queued before any ticker exists. The first ticker takes kind 3 and the
    // second finds kind 2 still waiting, so only a shown notice leaves the queue.
    UI_Notice::addNoticeData(2, {});
    UI_Notice::addNoticeData(3, {"kept"});
    UI_Notice* first = makeTicker();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getShownText(), "three kept");
    first->removeFromParent();
    frame();
    UI_Notice* second = makeTicker();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getShownText(), "公告");
}

}  // namespace

// Broadcasts that arrive while nothing shows them (at login) wait in bounded queues: a flood
// drops the oldest, whether it comes in one kind or spread over many, and says so once.
TEST_F(NoticeTest, AFloodOfBroadcastsKeepsTheQueuesBounded)
{
    struct Case {
        const char* name;
        int kinds;
    };
    const std::vector<Case> cases = {
        {"one kind", 1},
        {"a new kind each time", 1000000},
    };
    // Five times the broadcast cap is added to both queues in the same loop.
    const size_t flood = UI_Notice::kMaxWaitingNotices * 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_Notice::NoticeData.clear();
        UI_Notice::NoticeDataBySelf.clear();
        testing::internal::CaptureStdout();
        for (size_t i = 0; i < flood; ++i) {
            // With one kind, every notice is kind 1. With 1000000, each index up to that count
            // gets a kind of its own.
            const int kind = 1 + static_cast<int>(i) % c.kinds;
            UI_Notice::addNoticeData(kind, {std::to_string(i)});
            UI_Notice::addNoticeDataBySelf(kind, {std::to_string(i)});
        }
        const std::string said = testing::internal::GetCapturedStdout();
        size_t waiting = 0;
        std::string newest;
        // The notices are counted across all kinds, and the newest text is taken from the back of
        // the last non-empty queue.
        for (const auto& [kind, queue] : UI_Notice::NoticeData) {
            waiting += queue.size();
            if (!queue.empty()) {
                newest = queue.back().params.front();
            }
        }
        EXPECT_EQ(waiting, UI_Notice::kMaxWaitingNotices);
        EXPECT_LE(UI_Notice::NoticeData.size(), UI_Notice::kMaxWaitingNotices)
            << "no empty queue is left behind";
        EXPECT_EQ(newest, std::to_string(flood - 1)) << "the newest stays";
        ASSERT_EQ(UI_Notice::NoticeDataBySelf.size(), UI_Notice::kMaxWaitingSelfNotices);
        // Only the most recent kMaxWaitingSelfNotices remain, so the oldest left is numbered flood
        // minus that cap.
        EXPECT_EQ(UI_Notice::NoticeDataBySelf.front().begin()->second.front(),
                  std::to_string(flood - UI_Notice::kMaxWaitingSelfNotices));
        // Each queue's label must appear exactly once in the captured output, however many notices
        // were dropped.
        for (const char* queue : {"broadcasts:", "broadcasts about the player:"}) {
            const size_t first = said.find(queue);
            EXPECT_NE(first, std::string::npos) << queue << said;
            EXPECT_EQ(said.find(queue, first + 1), std::string::npos) << "one line: " << queue;
        }
    }
}
