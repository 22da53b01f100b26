/*
 * Tests the red-point badge and the skill name colours of UIUtil, the level check gIsLock, the
 * padlock UI_Item_Lock and its unlock animation, and the unlock notice UI_UnlockInfo. SetUp writes
 * the padlock and notice layouts and the shared sprite sheet, then loads the sheet into the frame
 * cache; Customise supplies the content tables with one extra unlock row. The player starts at
 * level 5 and is named "Lord", and tests that need another level set it themselves. A notice is
 * chosen through the static UI_UnlockInfo::UnlockId, which must be set before create.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_Item_Lock.h"
#include "Classes/UI/UI_UnlockInfo.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"

namespace {

using engine::CCPoint;
using engine::ui::Widget;

class BadgesAndLocksTest : public screentest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        writeLayouts({"ui_lock.ExportJson", "ui_tishi_lv.ExportJson"});
        contentkit::ContentFolder content(folder.Path());
        ASSERT_TRUE(contentkit::WriteSharedSheet(content));
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        // The red-point helper draws this frame, so the tests stop here if the sheet did not
        // provide it.
        ASSERT_NE(engine::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(
                      "ui_all/ui_redpoint.png"),
                  nullptr);
        player().m_nLevel = 5;
        player().SetNickName("Lord");
    }

    // The unlock rows of the notice: 2 opens at 3 and previews 10, 10 opens at 5 and previews 12,
    // 12 opens at 8 and previews nothing; 13 opens at 6.
    void Customise(tablefixture::TableTree& tree) override
    {
        // Replacing the whole tree gives the content tables, and then row 13 is added on top of
        // them.
        tree = contentkit::ContentTables();
        tree.Table(TABLE_UNLOCKLEVEL).Row({{0, "13"}, {1, "6"}, {2, "技能"}, {4, "0"}});
        tree.Client().Set("network", "version_url", "").Set("network", "serverlist_url", "");
    }

    static PlayerInfo& player()
    {
        return Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo;
    }

    // ignoreContentAdaptWithSize(false) makes setSize the content size, and the red point is
    // placed from that size and the anchor.
    static Widget* sizedWidget(float width, float height, CCPoint anchor)
    {
        Widget* widget = Widget::create();
        widget->ignoreContentAdaptWithSize(false);
        widget->setSize(engine::CCSize(width, height));
        widget->setAnchorPoint(anchor);
        return widget;
    }

    UI_Item_Lock* makeLock(LockType kind, float scaleX, float scaleY)
    {
        // init fails by returning false, in which case the lock is deleted here; on success it is
        // autoreleased, with the same ownership a create function would give.
        auto* lock = new UI_Item_Lock();
        if (!lock->init(kind, scaleX, scaleY)) {
            delete lock;
            return nullptr;
        }
        lock->autorelease();
        return lock;
    }

    UI_UnlockInfo* shownNotice(int unlockId)
    {
        // UnlockId is static, so it keeps its value after the test; every notice is made through
        // this helper, which sets it first.
        UI_UnlockInfo::UnlockId = unlockId;
        UI_UnlockInfo* notice = UI_UnlockInfo::create();
        if (notice != nullptr) {
            scene->addChild(notice);
            // One short frame is enough, because the notice shows at once without a delay.
            step(0.02);
        }
        return notice;
    }

    static std::string text(UI_UnlockInfo* notice, const char* name)
    {
        return part<engine::ui::Label>(notice, name)->getStringValue();
    }

    template <typename W>
    static W* part(UI_UnlockInfo* notice, const char* name)
    {
        // dynamic_cast gives null for a wrong type; text() dereferences the result without a
        // check.
        return dynamic_cast<W*>(notice->getWidgetByName(name));
    }
};

TEST_F(BadgesAndLocksTest, ARedPointKeepsItsFirstPlaceAndStaysWhenHidden)
{
    Widget* button = sizedWidget(100, 40, CCPoint(0.5f, 0.5f));
    scene->addChild(button);
    UIUtil::setRedPointVisible(button, true, CCPoint(3, -2));
    Widget* dot = engine::ui::UIHelper::seekWidgetByName(button, kRedPointName);
    ASSERT_NE(dot, nullptr);
    // The 24-point dot at half scale, its centre inside the top-right corner.
    const CCPoint first = dot->getPosition();
    // x is 100 × 0.5001 − 6 + 3 = 47.01 with the offset's 3 added, and y is 40 × 0.5001 − 6 − 2 =
    // 12.004 with its −2.
    EXPECT_NEAR(first.x, 100 * 0.5001f - 6 + 3, 1e-3);
    EXPECT_NEAR(first.y, 40 * 0.5001f - 6 - 2, 1e-3);
    EXPECT_EQ(dot->getZOrder(), kRedPointZOrder);

    // Hiding keeps the dot as a child and only makes it invisible.
    UIUtil::setRedPointVisible(button, false, CCPoint());
    EXPECT_FALSE(dot->isVisible());
    // Showing it again with another offset reuses the same dot at its first position; the offset
    // is used only when the dot is created.
    UIUtil::setRedPointVisible(button, true, CCPoint(40, 40));
    EXPECT_EQ(engine::ui::UIHelper::seekWidgetByName(button, kRedPointName), dot);
    EXPECT_TRUE(dot->isVisible());
    EXPECT_EQ(dot->getPosition().x, first.x);
    EXPECT_EQ(dot->getPosition().y, first.y);
}

TEST_F(BadgesAndLocksTest, HidingARedPointThatNeverShowedAddsNothing)
{
    Widget* button = sizedWidget(100, 40, CCPoint(0, 0));
    // A widget that never had a dot gets none, even a hidden one.
    UIUtil::setRedPointVisible(button, false, CCPoint());
    EXPECT_EQ(button->getChildrenCount(), 0u);
}

TEST_F(BadgesAndLocksTest, SkillNamesAreColouredByQuality)
{
    struct Case {
        const char* name;
        int quality;
        engine::ccColor3B colour;
    };
    const engine::ccColor3B white = engine::ccc3(255, 255, 255);
    const engine::ccColor3B magenta = engine::ccc3(255, 0, 255);
    const engine::ccColor3B orange = engine::ccc3(255, 127, 0);
    // The cases sit on the edges of each range: 1 is white, 2 green, 3 blue, 4 to 6 magenta, 7 to
    // 9 orange and 10 red, and anything below 1 or above 10 falls back to white.
    const std::vector<Case> cases = {
        {"below the qualities", 0, white},
        {"plain", 1, white},
        {"green", 2, engine::ccc3(0, 255, 0)},
        {"blue", 3, engine::ccc3(0, 0, 255)},
        {"magenta from", 4, magenta},
        {"magenta to", 6, magenta},
        {"orange from", 7, orange},
        {"orange to", 9, orange},
        {"red", 10, engine::ccc3(255, 0, 0)},
        {"above the qualities", 11, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::ccColor3B colour = UIUtil::getSkillNameColorByQuality(c.quality);
        EXPECT_EQ(colour.r, c.colour.r);
        EXPECT_EQ(colour.g, c.colour.g);
        EXPECT_EQ(colour.b, c.colour.b);
    }
}

TEST_F(BadgesAndLocksTest, AFeatureOpensAtItsLevel)
{
    struct Case {
        const char* name;
        int playerLevel;
        UNLOCK_TYPE feature;
        bool locked;
    };
    // Town opens at level 5, skill level-up at 6.
    const std::vector<Case> cases = {
        {"one level short", 4, UNLOCK_TOWN, true},
        {"at the level", 5, UNLOCK_TOWN, false},
        {"above the level", 9, UNLOCK_TOWN, false},
        {"another row", 5, UNLOCK_SKILL_LVUP, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().m_nLevel = c.playerLevel;
        EXPECT_EQ(gIsLock(c.feature), c.locked);
    }
}

TEST_F(BadgesAndLocksTest, AFeatureWithoutARowIsOpenAndSaysSo)
{
    player().m_nLevel = 1;
    testing::internal::CaptureStdout();
    // UNLOCK_BABEL has no row in the table. gIsLock then treats it as open and logs a line
    // containing "missing".
    const bool locked = gIsLock(UNLOCK_BABEL);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(locked);
    EXPECT_NE(log.find("missing"), std::string::npos) << log;
}

TEST_F(BadgesAndLocksTest, APadlockShowsOnlyItsClosedPictureAtItsScale)
{
    UI_Item_Lock* lock = makeLock(LOCK_ALTERNATE, 0.8f, 0.6f);
    ASSERT_NE(lock, nullptr);
    Widget* picture = lock->getWidgetByName("lock_1");
    ASSERT_NE(picture, nullptr);
    // The scales given to init are set on lock_1.
    EXPECT_FLOAT_EQ(picture->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(picture->getScaleY(), 0.6f);
    // The alternate padlock is the shared sheet's 55-point picture.
    EXPECT_FLOAT_EQ(picture->getContentSize().width, 55);
    // The closed picture lock_0 is visible, while light and chip stay hidden until an unlock runs.
    EXPECT_TRUE(lock->getWidgetByName("lock_0")->isVisible());
    EXPECT_FALSE(lock->getWidgetByName("light")->isVisible());
    EXPECT_FALSE(lock->getWidgetByName("chip")->isVisible());
}

TEST_F(BadgesAndLocksTest, TheUnlockAnimationPlaysOnceThenRecordsTheFeatureAndGoes)
{
    Widget* button = sizedWidget(96, 96, CCPoint(0.5f, 0.5f));
    // The grey tint lets the test see that the unlock restores the button to white.
    button->setColor(engine::ccc3(100, 100, 100));
    scene->addChild(button);
    UI_Item_Lock* lock = makeLock(LOCK_DEFAULT, 1, 1);
    ASSERT_NE(lock, nullptr);
    lock->setType(UNLOCK_TOWN);
    // Tag 100 lets the test see when the lock takes itself off the button.
    button->addChild(lock, 0, 100);
    // The test's waits are sized from the length of the layout's "anim" timeline.
    const float total = lock->getRootWidget()
                            ->getWidgetActionManager()
                            ->getActionByName("ui_lock.ExportJson", "anim")
                            ->getTotalTime();
    ASSERT_GT(total, 0.1f);
    EXPECT_FALSE(game->getUnlockById(UNLOCK_TOWN));

    // Starting the unlock hides the closed picture, shows the light and marks the lock as
    // unlocking at once.
    lock->runUnlockAction();
    EXPECT_TRUE(lock->isUnlocking());
    EXPECT_FALSE(lock->getWidgetByName("lock_0")->isVisible());
    EXPECT_TRUE(lock->getWidgetByName("light")->isVisible());
    step(total / 2);
    // A second start halfway would restart the wait if it were not ignored.
    lock->runUnlockAction();
    EXPECT_EQ(button->getChildByTag(100), lock);
    // The second half plus 0.05 s ends the animation. The lock is then off the button, the feature
    // is recorded in the game, and the tint is back to 255.
    step(total / 2 + 0.05);
    EXPECT_EQ(button->getChildByTag(100), nullptr);
    EXPECT_TRUE(game->getUnlockById(UNLOCK_TOWN));
    EXPECT_EQ(button->getColor().r, 255);
    EXPECT_EQ(button->getColor().b, 255);
}

TEST_F(BadgesAndLocksTest, TheNoticeCongratulatesNamesTheFeatureAndPreviewsTheNext)
{
    // Level 3 appears in the congratulation line. Feature 2 opens at 3 and previews 10, which
    // opens at 5, as say_33 shows.
    player().m_nLevel = 3;
    UI_UnlockInfo* notice = shownNotice(2);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->getRootWidget()->isVisible()) << "shown at once, without the delay";
    EXPECT_EQ(text(notice, "say_1"), "恭喜 Lord 等级提升到 3 级!");
    EXPECT_EQ(text(notice, "say_2"), "活动副本");
    // The 55-point padlock is enlarged to the 110-point square.
    EXPECT_FLOAT_EQ(part<Widget>(notice, "pic_1")->getScale(), 2.0f);
    EXPECT_EQ(text(notice, "say_33"), "5级时开放：");
    EXPECT_EQ(text(notice, "say_3"), "城镇");
    EXPECT_TRUE(part<Widget>(notice, "pic_2")->isVisible());
}

TEST_F(BadgesAndLocksTest, ANoticeWithNothingNextShowsOnlyTheFeature)
{
    // Feature 12 previews nothing, so the preview's label, its level line and its picture are
    // hidden.
    UI_UnlockInfo* notice = shownNotice(12);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(text(notice, "say_2"), "抽奖");
    EXPECT_TRUE(part<Widget>(notice, "pic_1")->isVisible());
    for (const char* name : {"say_3", "say_33", "pic_2"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(part<Widget>(notice, name)->isVisible());
    }
}

TEST_F(BadgesAndLocksTest, PicturesAreFittedToTheSquare)
{
    struct Case {
        const char* name;
        engine::CCSize size;
        float scale;
    };
    // In these cases a picture with both sides up to 110 is scaled to fill by its shorter side, so
    // 110 by 55 gives 110 / 55 = 2. A side over 110 sets the scale, so 200 by 50 gives 110 / 200 =
    // 0.55.
    const std::vector<Case> cases = {
        {"small square", {55, 55}, 2.0f},
        {"wide and large", {220, 110}, 0.5f},
        {"one side fits, the other short", {110, 55}, 2.0f},
        {"one side too long", {200, 50}, 0.55f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(UI_UnlockInfo::fitScale(c.size), c.scale);
    }
}

TEST_F(BadgesAndLocksTest, ClosingTheNoticeClicksRecordsTheFeatureAndAsksForMore)
{
    UI_UnlockInfo* notice = shownNotice(10);
    ASSERT_NE(notice, nullptr);
    // Events queued while the notice was shown are dropped, so only the closing counts.
    events.events.clear();
    notice->buttonEvent(notice->getRootWidget(), engine::ui::TOUCH_EVENT_BEGAN);
    EXPECT_EQ(notice->getParent(), scene) << "only the end of a touch closes it";
    // The end of the touch removes the notice, plays the click that the settings record as the
    // last effect, and records feature 10 as unlocked.
    notice->buttonEvent(notice->getRootWidget(), engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(notice->getParent(), nullptr);
    EXPECT_EQ(Game::sharedGame()->GetDataCenter()->getGameSettingData()->getLastEffect(),
              "sound/btnclick.wav");
    EXPECT_TRUE(game->getUnlockById(10));
    // The check is queued rather than sent at once, so a frame is stepped before reading it: one
    // EVENT_CHECK_UNLOCK with 0 as its first integer.
    step(0.02);
    std::vector<int> checks;
    for (const EventDefine& event : events.events) {
        if (event.index == EVENT_CHECK_UNLOCK) {
            checks.push_back(event.nParam1);
        }
    }
    EXPECT_EQ(checks, std::vector<int>({0}));
}

TEST_F(BadgesAndLocksTest, SnapshotOfTheUnlockNotice)
{
    UI_UnlockInfo* notice = shownNotice(2);
    ASSERT_NE(notice, nullptr);
    frame();
    // The rendered notice is saved under this name, and the frame must not be empty.
    testing_support::OffscreenGL::shared()->saveFrame("unlock_notice");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
