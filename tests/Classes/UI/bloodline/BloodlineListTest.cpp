// The bloodline list: its rows a few a frame in sorted places, the row's buttons and red point,
// the sort button's cycle, the back button and the rows culled as the list scrolls.
#include "tests/Classes/UI/bloodline/BloodlineTestSupport.h"

using namespace bloodlinetest;

namespace {

// Every test here builds its own player and shows it through shown(), so the fixture adds only the
// list's layouts to the shared one.
class BloodlineListTest : public BloodlineFixture {
protected:
    void SetUp() override
    {
        BloodlineFixture::SetUp();
        // Only the list's layout and its ui_god_1_ys companion are written, because no test in
        // this file opens another screen.
        writeLayouts({"ui_god_1.ExportJson", "ui_god_1_ys.ExportJson"});
    }

    // Nine heroes with a bloodline first in the owned map, then five without; levels apart so
    // that the level order is known.
    static Player Fourteen()
    {
        // Of the fourteen heroes, nine have a bloodline, so the list is expected to hold nine rows
        // and to skip the other five.
        Player player;
        for (int serial = 1; serial <= 9; ++serial) {
            // Even serials get kBloodHero and odd serials get kFreeHero; both have a bloodline.
            // Each hero's level equals its serial, so the levels 1 to 9 are all different and any
            // level sort is fully determined.
            player.hero(serial, serial % 2 == 0 ? kBloodHero : kFreeHero, 0, serial);
        }
        for (int serial = 10; serial <= 14; ++serial) {
            // These heroes keep the defaults, awakening 0 and level 1; their table row clears the
            // bloodline flag.
            player.hero(serial, kPlainHero);
        }
        return player;
    }

    // This is the scroll view that holds the rows; getGrid() supplies the inner height and the
    // scroll handler instead.
    static engine::ui::ScrollView* rowsOf(UI_BloodlineList* list) { return list->getHeroGrid(); }

    // Only children that cast to UI_BloodlineItem are counted, so any other child of the scroll
    // view is ignored, and a null child array counts as zero rows.
    static int rowCount(UI_BloodlineList* list)
    {
        int rows = 0;
        engine::CCArray* children = rowsOf(list)->getChildren();
        for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
            rows += dynamic_cast<UI_BloodlineItem*>(children->objectAtIndex(i)) != nullptr ? 1 : 0;
        }
        return rows;
    }
};

TEST_F(BloodlineListTest, RowsComeSixAFrameAndStandInTheirSortedPlaces)
{
    UI_BloodlineList* list = shown<UI_BloodlineList>(Fourteen());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(text(list->getRootWidget(), "word_nom"), "9");
    // Six rows exist right after create(). One 0.02 s step adds the remaining three, because nine
    // rows need only two batches.
    EXPECT_EQ(rowCount(list), 6) << "after entry";
    step(0.02);
    EXPECT_EQ(rowCount(list), 9) << "after one frame";

    const int inner = list->getGrid()->getInnerHeight();
    const auto& sorted = list->getHeroes().getHeroes();
    ASSERT_EQ(sorted.size(), 9u);
    for (size_t i = 0; i < sorted.size(); ++i) {
        SCOPED_TRACE(i);
        UI_BloodlineItem* row = list->getRow(sorted[i].first);
        ASSERT_NE(row, nullptr);
        EXPECT_FLOAT_EQ(row->getPosition().x, 0);
        // Each row's y is its foot. Place i stands at inner height minus 130*(i+1), so place 0 is
        // at inner-130 and place 8 at inner-1170. The rows are stacked down from the top with no
        // gap between them.
        EXPECT_FLOAT_EQ(row->getPosition().y, inner - 130.0f * (i + 1));
    }
    // Serial 10 is a kPlainHero, which has no bloodline, so no row exists for it.
    EXPECT_EQ(list->getRow(HeroGuid(1, 10)), nullptr) << "a hero without a bloodline";
}

TEST_F(BloodlineListTest, AnUnawakenedHerosBringUpButtonIsDimmedAndOnlyTips)
{
    Player player;
    player.hero(1, kBloodHero).hero(2, kFreeHero, 1);
    UI_BloodlineList* list = shown<UI_BloodlineList>(player);
    ASSERT_NE(list, nullptr);
    UI_BloodlineItem* waiting = list->getRow(HeroGuid(1, 1));
    UI_BloodlineItem* awakened = list->getRow(HeroGuid(1, 2));
    ASSERT_NE(waiting, nullptr);
    ASSERT_NE(awakened, nullptr);
    // The bring-up button is dimmed only while awakening is 0; serial 2 was built at awakening 1.
    EXPECT_FALSE(waiting->getYangChengButton()->isBright());
    EXPECT_TRUE(awakened->getYangChengButton()->isBright());

    // A tap on the dimmed button posts the Not-awakened text from the dictionary as a system tip
    // and pushes no panel.
    waiting->buttonEvent(waiting->getYangChengButton(), engine::ui::TOUCH_EVENT_ENDED);
    const std::vector<EventDefine> tips = delivered(EVENT_SYSTEM_TIP);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].strParam, "Not awakened");
    EXPECT_TRUE(delivered(EVENT_PUSH_PANEL).empty());

    // A leftover choice is planted here so the next tap can be shown to clear s_vSrcHeroes.
    UI_BloodlineYangCheng::s_vSrcHeroes[3] = 6000;
    events.events.clear();
    awakened->buttonEvent(awakened->getYangChengButton(), engine::ui::TOUCH_EVENT_ENDED);
    std::vector<EventDefine> pushed = delivered(EVENT_PUSH_PANEL);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].nParam1, PANEL_BLOODLINE_YANGCHENG);
    EXPECT_EQ(UI_BloodlineYangCheng::s_SelectHero, HeroGuid(1, 2));
    EXPECT_TRUE(UI_BloodlineYangCheng::s_vSrcHeroes.empty()) << "a fresh choice";

    events.events.clear();
    // The awakening button pushes its panel even for a hero that has not awakened, and it records
    // that hero in the awakening screen's static.
    waiting->buttonEvent(waiting->getJueXingButton(), engine::ui::TOUCH_EVENT_ENDED);
    pushed = delivered(EVENT_PUSH_PANEL);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].nParam1, PANEL_BLOODLINE_JUEXING);
    EXPECT_EQ(UI_BloodlineJueXing::s_SelectHero, HeroGuid(1, 1));
}

TEST_F(BloodlineListTest, TheAwakenRedPointFollowsTheMaterialAtHand)
{
    struct Case {
        const char* name;
        int awakened;
        int material;  // the other hero owned; 0 for none
        bool seated;
        bool chained;
        bool expected;
    };
    // The cases follow the table set in Customise. Level 0 needs kMaterial and level 1 needs
    // kSecondMaterial. Level 2 needs no material, so the point shows with none owned. At kStars,
    // which is 3, the point stays off even with nothing asked.
    const std::vector<Case> cases = {
        {"a free material", 0, kMaterial, false, false, true},
        {"the material in a team", 0, kMaterial, true, false, false},
        {"the material in a destiny chain", 0, kMaterial, false, true, false},
        {"no material owned", 0, 0, false, false, false},
        {"level 1 asks for the second material", 1, kMaterial, false, false, false},
        {"level 1 with the second material", 1, kSecondMaterial, false, false, true},
        {"level 2 needs none", 2, 0, false, false, true},
        {"at the star count", kStars, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player player;
        player.hero(1, kBloodHero, c.awakened);
        if (c.material != 0) {
            player.hero(2, c.material);
        }
        if (c.seated) {
            // This puts serial 2 in team 1 at position 0, which is key 4 of the team slots.
            player.seat(1, 0, 2);
        }
        if (c.chained) {
            // This puts serial 2 in cell 1 of destiny team 0, which is key 1 of the destiny slots.
            player.chain(0, 1, 2);
        }
        UI_BloodlineList* list = shown<UI_BloodlineList>(player);
        ASSERT_NE(list, nullptr);
        UI_BloodlineItem* row = list->getRow(HeroGuid(1, 1));
        ASSERT_NE(row, nullptr);
        // The red point is looked up as a child named __red_point__ of the awakening button; if
        // that child is missing, it counts as not shown.
        engine::ui::Widget* point = row->getJueXingButton()->getChildByName("__red_point__");
        EXPECT_EQ(point != nullptr && point->isVisible(), c.expected);
        // The row's red point must agree with the data layer's own material check for the same
        // hero.
        EXPECT_EQ(base()->heroHasEnoughAwakeSrc(row->getHero()) != 0, c.expected);
        list->removeFromParent();
    }
}

TEST_F(BloodlineListTest, TheSortButtonCyclesLevelHpAttackSpeedAndScore)
{
    Player player;
    player.hero(1, kBloodHero, 0, 3).hero(2, kFreeHero, 0, 7);
    UI_BloodlineList* list = shown<UI_BloodlineList>(player);
    ASSERT_NE(list, nullptr);
    std::vector<int> seen;
    // Each press advances the static flag once; the cycle starts from the PROPERTY_LEVEL value
    // that resetStatics sets.
    for (int press = 0; press < 5; ++press) {
        list->buttonChangeProperty(nullptr, engine::ui::TOUCH_EVENT_ENDED);
        seen.push_back(UI_BloodlineList::s_dChangePropertyFlag);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 6, 0}));
    // PROPERTY_ACQUISITION is outside the five-step cycle, and the next press still lands it on
    // PROPERTY_BATTLE_SCORE.
    UI_BloodlineList::s_dChangePropertyFlag = PROPERTY_ACQUISITION;
    list->buttonChangeProperty(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(UI_BloodlineList::s_dChangePropertyFlag, PROPERTY_BATTLE_SCORE);
    list->removeFromParent();

    // The property outlives the screen.
    UI_BloodlineList* again = shown<UI_BloodlineList>(player);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(UI_BloodlineList::s_dChangePropertyFlag, PROPERTY_BATTLE_SCORE);
}

TEST_F(BloodlineListTest, BackPopsAsSoonAsTheFingerTouches)
{
    Player player;
    player.hero(1, kBloodHero);
    UI_BloodlineList* list = shown<UI_BloodlineList>(player);
    ASSERT_NE(list, nullptr);
    // Back reacts only to TOUCH_EVENT_BEGAN, so a release alone posts no pop.
    list->buttonBackTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_TRUE(delivered(EVENT_POP_PANEL).empty()) << "a release does nothing";
    list->buttonBackTouched(nullptr, engine::ui::TOUCH_EVENT_BEGAN);
    EXPECT_EQ(delivered(EVENT_POP_PANEL).size(), 1u);
}

TEST_F(BloodlineListTest, AnEmptyListShowsNoSliderAndDoesNotScroll)
{
    Player player;
    // A player whose only hero is a kPlainHero yields an empty list, with its count label showing
    // 0.
    player.hero(1, kPlainHero);
    UI_BloodlineList* list = shown<UI_BloodlineList>(player);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(text(list->getRootWidget(), "word_nom"), "0");
    EXPECT_EQ(rowCount(list), 0);
    auto* slider = engine::ui::UIHelper::seekWidgetByName(list->getRootWidget(), "Slider");
    ASSERT_NE(slider, nullptr);
    EXPECT_FALSE(slider->isVisible());
    // With no rows, bouncing is off as well as the slider hidden, so the view cannot be dragged.
    EXPECT_FALSE(rowsOf(list)->isBounceEnabled());
}

// Rows are hidden once their y plus the container's offset leaves [-120, view height + 80].
TEST_F(BloodlineListTest, TwentyRowsScrolledShowOnlyThoseNearTheView)
{
    Player player;
    for (int serial = 1; serial <= 20; ++serial) {
        player.hero(serial, kFreeHero, 0, serial);
    }
    UI_BloodlineList* list = shown<UI_BloodlineList>(player);
    ASSERT_NE(list, nullptr);
    step(0.1);
    ASSERT_EQ(rowCount(list), 20);
    engine::ui::ScrollView* view = rowsOf(list);
    const float viewHeight = view->getSize().height;
    // This offset scrolls the inner container exactly halfway. For example, with an inner height
    // of 2600 and a view of 500, the container moves to -1050.
    const float offset = -(list->getGrid()->getInnerHeight() - viewHeight) / 2;
    view->getInnerContainer()->setPosition(engine::CCPoint(0, offset));
    // The grid's scroll handler is called by hand with the scrolling event so that it culls
    // against the offset just set.
    list->getGrid()->scrollEvent(view, engine::ui::SCROLLVIEW_EVENT_SCROLLING);
    int shownRows = 0;
    for (const auto& entry : list->getHeroes().getHeroes()) {
        UI_BloodlineItem* row = list->getRow(entry.first);
        ASSERT_NE(row, nullptr);
        const float y = row->getPosition().y + offset;
        SCOPED_TRACE(y);
        // A row is visible exactly when its foot, offset into view space, lies between -120 and
        // the view height plus 80, both ends included.
        EXPECT_EQ(row->isVisible(), y >= -120 && y <= viewHeight + 80);
        shownRows += row->isVisible() ? 1 : 0;
    }
    // Expecting some rows shown and some hidden proves that culling took place in both directions.
    EXPECT_GT(shownRows, 0);
    EXPECT_LT(shownRows, 20);
    step(0.1);
    // The scrolled frame is rendered offscreen and saved under this name.
    testing_support::OffscreenGL::shared()->saveFrame("bloodline_list_scrolled");
}

}  // namespace
