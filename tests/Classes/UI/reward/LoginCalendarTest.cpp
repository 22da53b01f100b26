/*
 * Drives the month login-reward calendar, UI_LoginReward, and its day cells. The day to show and
 * whether it was just granted go through two static members that create() reads, so every test
 * resets them before and after it runs. The helpers find cells by their day tag inside the grid's
 * scroll container. They send touch events straight to the calendar's handler and read the stored
 * reward id kept per server in the user defaults. The tests cover grid layout, initial scroll,
 * cards and names, marks overlapping text, scrolling, closing rules and the delayed tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/UITreasureCard.h"
#include "Classes/UI/UI_LoginReward.h"
#include "Classes/UI/UI_LoginRewardItem.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UI_HeroPartCard.h"
#include "engine/support/user_default/CCUserDefault.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/reward/RewardHubFixture.h"
#include "tests/support/ScreenBoxes.h"

namespace {

using engine::ui::Widget;

// The grid's view is 500 points high; a day's row 156.
const float kViewHeight = 500;

class LoginCalendarTest : public rewardhubtest::RewardHubFixture {
protected:
    // RewardID and IsGet are statics, so a value left by one test would change what the next
    // test's create() builds.
    void SetUp() override
    {
        RewardHubFixture::SetUp();
        UI_LoginReward::RewardID = 0;
        UI_LoginReward::IsGet = false;
    }

    void TearDown() override
    {
        UI_LoginReward::RewardID = 0;
        UI_LoginReward::IsGet = false;
        RewardHubFixture::TearDown();
    }

    // Sets the statics, creates the calendar, runs a tenth of a second of frames, then drains
    // events and sounds so later checks see only the test's own. Returns null when create()
    // refuses.
    UI_LoginReward* shown(int rewardId, bool isGet = false)
    {
        UI_LoginReward::RewardID = rewardId;
        UI_LoginReward::IsGet = isGet;
        UI_LoginReward* calendar = UI_LoginReward::create();
        if (calendar != nullptr) {
            scene->addChild(calendar);
            step(0.1);
            takeEvents();
            sound.calls.clear();
        }
        return calendar;
    }

    static std::vector<UI_LoginRewardItem*> cells(UI_LoginReward* calendar)
    {
        std::vector<UI_LoginRewardItem*> found;
        engine::CCArray* children = calendar->grid()->getInnerContainer()->getChildren();
        // Skips any child of the inner container that is not a day cell, and gives an empty list
        // when the container has no children array.
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
            if (auto* cell = dynamic_cast<UI_LoginRewardItem*>(children->objectAtIndex(i))) {
                found.push_back(cell);
            }
        }
        return found;
    }

    static UI_LoginRewardItem* cell(UI_LoginReward* calendar, int day)
    {
        // Each cell is tagged with its day number, so day 1 has tag 1.
        return dynamic_cast<UI_LoginRewardItem*>(
            calendar->grid()->getInnerContainer()->getChildByTag(day));
    }

    static bool shows(UI_LoginRewardItem* cell, const char* name)
    {
        return cell->getWidgetByName(name)->isVisible();
    }

    static std::string text(UI_LoginRewardItem* cell, const char* name)
    {
        return dynamic_cast<engine::ui::Label*>(cell->getWidgetByName(name))->getStringValue();
    }

    static std::string storedId()
    {
        // Reads the per-server "rewardId" key, with -1 when it is absent, as a string so failures
        // print plainly.
        return std::to_string(engine::CCUserDefault::sharedUserDefault()->getIntegerForKey(
            Game::sharedGame()->keyStrWithSrvId("rewardId").c_str(), -1));
    }

    void grid(UI_LoginReward* calendar, engine::ui::TouchEventType type)
    {
        // Feeds the calendar's touch handler as if the touch came from the grid.
        calendar->buttonEvent(calendar->grid(), type);
    }
};

TEST_F(LoginCalendarTest, TheMonthShowsADayACellTheDaysBeforeTheLoginDayGrantedAndItFramed)
{
    // The cases read a reward id as month times 100 plus day: 215 opens February at its 15th, so
    // the big number shows 15.
    UI_LoginReward* calendar = shown(215);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(std::string(dynamic_cast<engine::ui::LabelAtlas*>(calendar->getWidgetByName("num"))
                              ->getStringValue()),
              "15");
    EXPECT_FALSE(calendar->getWidgetByName("button_back")->isVisible());
    ASSERT_EQ(cells(calendar).size(), 28u) << "February stops at its 28th day";
    const float height = calendar->grid()->getInnerContainerSize().height;
    // 28 days in rows of four make 7 rows of 156, so the inner height is 1092.
    EXPECT_FLOAT_EQ(height, 7 * 156) << "seven rows of four";
    for (int day = 1; day <= 28; ++day) {
        SCOPED_TRACE(day);
        UI_LoginRewardItem* c = cell(calendar, day);
        ASSERT_NE(c, nullptr);
        const int i = day - 1;
        // Cells fill the rows left to right from the top. Day 6 has i = 5, so x is 1 * 136 + 68 =
        // 204 and y is 1092 - (1 * 156 + 78) = 858.
        EXPECT_FLOAT_EQ(c->getPositionX(), (i % 4) * 136 + 68);
        EXPECT_FLOAT_EQ(c->getPositionY(), height - ((i / 4) * 156 + 78));
        EXPECT_EQ(text(c, "word_day"), std::to_string(day));
        // Days up to the login day are ticked and dimmed; only the login day is framed.
        EXPECT_EQ(shows(c, "pic_gou"), day <= 15);
        EXPECT_EQ(shows(c, "pic_black"), day <= 15);
        EXPECT_EQ(shows(c, "pic_xuanzhong"), day == 15);
    }
    testing_support::OffscreenGL::shared()->saveFrame("login_calendar");
    EXPECT_TRUE(screentest::drewSomething());
}

TEST_F(LoginCalendarTest, AShortMonthFillsTheViewAndALateLoginDayOpensItAtTheFoot)
{
    struct Case {
        const char* name;
        int rewardId;
        int cells;
        float height;
        bool atFoot;
    };
    // A month shorter than the view is padded to the view's 500. A taller one opens at its top,
    // inner y = 500 - height, or at its foot, y = 0, when the login day lies low. For the 8th, y
    // is 500 - 1092 = -592.
    const Case cases[] = {
        {"a row's worth of March", 305, 10, kViewHeight, false},
        {"the 15th: 3 rows of 156 lie below 0.8 of the view", 215, 28, 7 * 156, true},
        {"the 8th: 2 rows do not", 208, 28, 7 * 156, false},
        {"December's 30th", 1230, 31, 8 * 156, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_LoginReward* calendar = shown(c.rewardId);
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(cells(calendar).size(), static_cast<size_t>(c.cells));
        EXPECT_FLOAT_EQ(calendar->grid()->getInnerContainerSize().height, c.height);
        const float y = calendar->grid()->getInnerContainer()->getPositionY();
        EXPECT_FLOAT_EQ(y, c.atFoot ? 0 : kViewHeight - c.height);
        calendar->removeFromParent();
    }
}

TEST_F(LoginCalendarTest, EachDayShowsItsRewardsCardAndName)
{
    // 201 opens February at its first day; the cells up to day 13 cover each case the fixture's
    // rewards give.
    UI_LoginReward* calendar = shown(201);
    ASSERT_NE(calendar, nullptr);
    auto cardOf = [calendar](int day) -> engine::CCNode* {
        auto* holder = dynamic_cast<engine::ui::Layout*>(cell(calendar, day)->cardHolder());
        return holder->getChildrenCount() == 1
                   ? static_cast<engine::CCNode*>(holder->getChildren()->objectAtIndex(0))
                   : nullptr;
    };
    EXPECT_NE(dynamic_cast<UIHeroListCard*>(cardOf(1)), nullptr);
    auto* item = dynamic_cast<UITreasureCard*>(cardOf(2));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(std::string(dynamic_cast<engine::ui::LabelAtlas*>(
                              engine::ui::UIHelper::seekWidgetByName(item, "word_num_3"))
                              ->getStringValue()),
              "2");
    // Unlike the day-reward popups, the calendar hides the item card's own name label.
    EXPECT_FALSE(engine::ui::UIHelper::seekWidgetByName(item, "itme_name")->isVisible());
    EXPECT_NE(dynamic_cast<UI_HeroPartCard*>(cardOf(3)), nullptr);
    auto* gold = dynamic_cast<UITreasureCard*>(cardOf(4));
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(std::string(gold->getCardName()), "第4天") << "an amount's card takes the day's name";
    EXPECT_EQ(std::string(dynamic_cast<engine::ui::LabelAtlas*>(
                              engine::ui::UIHelper::seekWidgetByName(gold, "word_num_3"))
                              ->getStringValue()),
              "400");
    EXPECT_EQ(text(cell(calendar, 4), "word_shuoming"), "第4天");
    // Day 10's kind makes neither a card nor a name, so its description is a single space.
    EXPECT_EQ(cardOf(10), nullptr) << "kind 9";
    EXPECT_EQ(text(cell(calendar, 10), "word_shuoming"), " ") << "kind 9 has no name either";
    // An unknown hero gives no card, but the cell still carries the day's name.
    EXPECT_EQ(cardOf(13), nullptr) << "a hero without a row";
    EXPECT_EQ(text(cell(calendar, 13), "word_shuoming"), "第13天");
}

// A granted day's marks lie over its card's top corners: its amount, its number and its name
// stay in sight.
TEST_F(LoginCalendarTest, ADaysMarksLeaveItsAmountNumberAndNameInSight)
{
    UI_LoginReward* calendar = shown(215);
    ASSERT_NE(calendar, nullptr);
    for (UI_LoginRewardItem* c : cells(calendar)) {
        SCOPED_TRACE(text(c, "word_day"));
        std::vector<std::pair<std::string, engine::CCRect>> seen;
        // Collects the day number, the description and any shown amount label as boxes that marks
        // must not cover.
        for (const char* name : {"word_day", "word_shuoming"}) {
            seen.emplace_back(name, testing_support::DrawnBoxOnScreen(c->getWidgetByName(name)));
        }
        for (const char* count : {"word_num_3", "word_num", "word_num_2"}) {
            Widget* amount = engine::ui::UIHelper::seekWidgetByName(c->cardHolder(), count);
            if (amount != nullptr && testing_support::ShownOnScreen(amount)) {
                seen.emplace_back(count, testing_support::DrawnBoxOnScreen(amount));
            }
        }
        for (const char* mark : {"pic_gou", "pic_black", "pic_xuanzhong"}) {
            Widget* shown = c->getWidgetByName(mark);
            if (!testing_support::ShownOnScreen(shown)) {
                continue;
            }
            const engine::CCRect drawn = testing_support::DrawnBoxOnScreen(shown);
            // Each shown mark is checked against the text and against the marks already added, so
            // marks must not cover each other either.
            for (const auto& [name, box] : seen) {
                EXPECT_FALSE(testing_support::Overlap(drawn, box))
                    << mark << " " << testing_support::BoxText(drawn) << " over " << name << " "
                    << testing_support::BoxText(box);
            }
            seen.emplace_back(mark, drawn);
        }
    }
}

// December opened at its third day stands at its top: the finger brings its 31st into view.
TEST_F(LoginCalendarTest, AFingerScrollsTheMonthToItsLastDay)
{
    // 1203 opens December at its 3rd, so the view starts at the top with day 31 below it.
    UI_LoginReward* calendar = shown(1203);
    ASSERT_NE(calendar, nullptr);
    UI_LoginRewardItem* last = cell(calendar, 31);
    ASSERT_NE(last, nullptr);
    const engine::CCRect grid = testing_support::WidgetBoxOnScreen(calendar->grid());
    EXPECT_FALSE(testing_support::Within(testing_support::DrawnTreeBoxOnScreen(last), grid))
        << "the last day starts out of view";
    // Kept, to tell a drag that closed it.
    calendar->retain();
    dragToTheFoot(calendar, calendar->grid());
    const bool open = calendar->getParent() != nullptr;
    EXPECT_TRUE(open) << "a drag never closes the calendar";
    if (open) {
        const engine::CCRect shownAt = testing_support::DrawnTreeBoxOnScreen(last);
        EXPECT_TRUE(testing_support::Within(shownAt, grid))
            << "the last day at " << testing_support::BoxText(shownAt) << ", the grid at "
            << testing_support::BoxText(grid);
    }
    calendar->release();
}

TEST_F(LoginCalendarTest, NoCalendarWithoutAGrantedDay)
{
    // With no granted day, create() returns null rather than an empty calendar.
    UI_LoginReward::RewardID = 0;
    EXPECT_EQ(UI_LoginReward::create(), nullptr);
}

TEST_F(LoginCalendarTest, ADragOverTheGridNeverClosesItAndATapAnywhereClosesItForGood)
{
    // The stored id is seeded so the test can see it survive a drag and be cleared by a tap.
    engine::CCUserDefault::sharedUserDefault()->setIntegerForKey(
        Game::sharedGame()->keyStrWithSrvId("rewardId").c_str(), 1207);
    UI_LoginReward* calendar = shown(1207);
    ASSERT_NE(calendar, nullptr);
    calendar->retain();
    // A began, moved, ended sequence over the grid counts as a drag, and a bare began on the root
    // ends nothing, so the calendar stays up and both ids keep 1207.
    grid(calendar, engine::ui::TOUCH_EVENT_BEGAN);
    grid(calendar, engine::ui::TOUCH_EVENT_MOVED);
    grid(calendar, engine::ui::TOUCH_EVENT_ENDED);
    calendar->buttonEvent(calendar->getRootWidget(), engine::ui::TOUCH_EVENT_BEGAN);
    EXPECT_EQ(calendar->getParent(), scene);
    EXPECT_EQ(UI_LoginReward::RewardID, 1207);
    EXPECT_EQ(storedId(), "1207");

    // Began then ended on the grid with no move is a tap: it removes the calendar, zeroes the
    // static and the stored id, and plays the back sound.
    grid(calendar, engine::ui::TOUCH_EVENT_BEGAN);
    grid(calendar, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(calendar->getParent(), nullptr);
    EXPECT_EQ(UI_LoginReward::RewardID, 0);
    EXPECT_EQ(storedId(), "0");
    EXPECT_EQ(sound.calls, std::vector<std::string>{"effect sound/btnback.wav"});
    calendar->release();

    calendar = shown(1207);
    ASSERT_NE(calendar, nullptr);
    calendar->retain();
    // A touch ending on the root outside the grid also closes it.
    calendar->buttonEvent(calendar->getRootWidget(), engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(calendar->getParent(), nullptr) << "a tap outside the grid";
    calendar->release();
}

TEST_F(LoginCalendarTest, ADayJustGrantedTicksAfterASecondWithItsEffect)
{
    // IsGet set marks the login day as just granted, so its tick and dimming are held back while
    // earlier days show theirs at once.
    UI_LoginReward* calendar = shown(1207, true);
    ASSERT_NE(calendar, nullptr);
    UI_LoginRewardItem* today = cell(calendar, 7);
    EXPECT_FALSE(shows(today, "pic_gou"));
    EXPECT_FALSE(shows(today, "pic_black"));
    EXPECT_TRUE(shows(cell(calendar, 6), "pic_gou")) << "only the day granted waits";
    // Counting shown()'s 0.1 s, the tick is still absent at 0.95 s and present at 1.05 s. It then
    // carries the grant effect as a child of the tick image.
    step(0.85);
    EXPECT_FALSE(shows(today, "pic_gou"));
    step(0.1);
    EXPECT_TRUE(shows(today, "pic_gou"));
    EXPECT_TRUE(shows(today, "pic_black"));
    ASSERT_NE(today->grantEffect(), nullptr);
    EXPECT_EQ(today->grantEffect()->getParent(), today->getWidgetByName("pic_gou"));
    EXPECT_EQ(cell(calendar, 8)->grantEffect(), nullptr);
}

TEST_F(LoginCalendarTest, LeavingForgetsTheDayButNotTheStoredOne)
{
    engine::CCUserDefault::sharedUserDefault()->setIntegerForKey(
        Game::sharedGame()->keyStrWithSrvId("rewardId").c_str(), 1207);
    UI_LoginReward* calendar = shown(1207);
    ASSERT_NE(calendar, nullptr);
    // Removal resets the static RewardID but leaves the stored id at 1207.
    calendar->removeFromParent();
    EXPECT_EQ(UI_LoginReward::RewardID, 0);
    EXPECT_EQ(storedId(), "1207") << "the next login shows it again";
}

}  // namespace
