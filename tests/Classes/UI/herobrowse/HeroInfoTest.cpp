// The hero details popup: a hero kind at its shown level, an owned hero at its own with its
// experience, bonuses and skill levels, the skills taking turns until it closes, and its buttons.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/hero/UIHeroInfo.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/LoadingBar.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/content/ContentKit.h"

namespace {

// Three stars of five; HP 1500 growing 20.5, attack 300 growing 3.5, speed 1.35 growing 0.05;
// shown at level 5 as a kind; top level 20. A friend skill in slot 0, two active skills in slots
// 3 and 4.
const int kHeroId = 3601;
// kTopLevel is also the hero row's column 18. An owned hero at this level gets no "level/top"
// text, zero experience needed, and a top mark on lvl_vs1.
const int kTopLevel = 20;
// The three skill ids go into the hero row's columns 39, 42 and 43, and into the owned hero's
// skill slots 0, 3 and 4 (see Owned).
const int kFriendSkill = 8901;
const int kStrike = 8951;
const int kFlame = 8952;
// kLevelWithRow is the only level with a TABLE_HEROLEVELCONFIG row. Its column 3 holds kExpToNext,
// 400, which gives the experience bar a denominator; at other levels there is none.
const int kLevelWithRow = 9;
// Heroes with skills of one kind only.
const int kFriendOnlyHero = 3602;
// Both of these rows reuse the first hero's picture and fill a single skill column: 39 for the
// friend-only hero, 42 for the active-only one.
const int kActiveOnlyHero = 3603;
const int kExpToNext = 400;

class HeroInfoTest : public screentest::ScreenFixture {
protected:
    // Both content states are written for every test; the popup's layouts are added separately in
    // SetUp.
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        return contentkit::WriteState(content, "home") &&
               contentkit::WriteState(content, "hero_screens");
    }

    // Customise starts from the shared content tables and then adds rows keyed by column index.
    // The expected numbers below show how the popup reads each column.
    void Customise(tablefixture::TableTree& tree) override
    {
        tree = contentkit::ContentTables();
        tree.Table(TABLE_HERO)
            .Row({{0, std::to_string(kHeroId)},
                  {1, "Zhao"},
                  {2, "A story"},
                  {3, "h_3601.png"},
                  {8, "7"},
                  {10, "5"},
                  {11, "3"},
                  {12, "5"},
                  {13, "2"},
                  {18, std::to_string(kTopLevel)},
                  {23, "1500"},
                  {24, "20.5"},
                  {25, "300"},
                  {26, "3.5"},
                  {27, "1.35"},
                  {28, "0.05"},
                  {29, "11"},
                  {30, "0"},
                  {38, "1"},
                  {39, std::to_string(kFriendSkill)},
                  {42, std::to_string(kStrike)},
                  {43, std::to_string(kFlame)},
                  {98, "17"}})
            .Row({{0, std::to_string(kFriendOnlyHero)},
                  {1, "Wei"},
                  {3, "h_3601.png"},
                  {39, std::to_string(kFriendSkill)}})
            .Row({{0, std::to_string(kActiveOnlyHero)},
                  {1, "Shu"},
                  {3, "h_3601.png"},
                  {42, std::to_string(kStrike)}});
        // The friend skill's shown value is column 30 plus column 31 times the skill level,
        // truncated. At level 1 that is 40 + 2.5 = 42.5, shown as 42; at level 3 it is 40 + 7.5 =
        // 47.5, shown as 47.
        tree.Table(TABLE_SKILLDATA)
            .Row({{0, std::to_string(kFriendSkill)},
                  {1, "Rally"},
                  {2, "Raises the team"},
                  {3, "skill/rally.png"},
                  {5, "3"},
                  {30, "40"},
                  {31, "2.5"}});
        // Column 12 of an active skill is the figure skill_num_a shows, 33 for Strike.
        tree.Table(TABLE_ACTIVESKILLDATA)
            .Row({{0, std::to_string(kStrike)}, {1, "Strike"}, {2, "Hits"}, {5, "7"}, {12, "33"}})
            .Row({{0, std::to_string(kFlame)}, {1, "Flame"}, {2, "Burns"}, {5, "2"}, {12, "44"}});
        tree.Table(TABLE_HEROLEVELCONFIG)
            .Row({{0, std::to_string(kLevelWithRow)}, {3, std::to_string(kExpToNext)}});
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Both layouts are needed for create to succeed; APanelWithoutItsSkillsGivesNoPopup
        // removes the second to get a null popup.
        writeLayouts({"ui_tujian.ExportJson", "ui_tujian_vs.ExportJson"});
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            "ui/lvmax.ExportJson");
    }

    void TearDown() override
    {
        // The armature file registered in SetUp is purged before the base teardown, so the next
        // test registers it afresh.
        engine::extension::CCArmatureDataManager::purge();
        ScreenFixture::TearDown();
    }

    // Owned builds a hero with guid (1, 1) and growth 9, which the popup shows as lucky_word. It
    // has the friend skill at level 3 in slot 0 and both active skills at level 1 in slots 3 and
    // 4.
    static HeroDynamicData Owned(int level, int exp = 0)
    {
        HeroDynamicData hero;
        hero.m_Guid = HeroGuid(1, 1);
        hero.m_nHeroId = kHeroId;
        hero.m_nLevel = level;
        hero.m_nExp = exp;
        hero.m_nGrowth = 9;
        hero.m_anSkillId[0] = kFriendSkill;
        hero.m_aucSkillLevel[0] = 3;
        hero.m_anSkillId[3] = kStrike;
        hero.m_aucSkillLevel[3] = 1;
        hero.m_anSkillId[4] = kFlame;
        hero.m_aucSkillLevel[4] = 1;
        return hero;
    }

    UIHeroInfo* shown()
    {
        // The popup is added to the fixture's scene so step() drives its scheduled updates and
        // animations. A null result is passed back for the caller's ASSERT.
        UIHeroInfo* popup = UIHeroInfo::create();
        if (popup != nullptr) {
            scene->addChild(popup);
        }
        return popup;
    }

    // text reads either a Label or a LabelAtlas. A missing widget, or one of another type, yields
    // a placeholder naming it, which no expected value equals, so the failure message says which
    // widget was absent.
    static std::string text(UIHeroInfo* popup, const char* name)
    {
        engine::ui::Widget* widget = popup->getWidgetByName(name);
        if (auto* label = dynamic_cast<engine::ui::Label*>(widget)) {
            return label->getStringValue();
        }
        if (auto* atlas = dynamic_cast<engine::ui::LabelAtlas*>(widget)) {
            return atlas->getStringValue();
        }
        return "<no label " + std::string(name) + ">";
    }

    static bool visible(UIHeroInfo* popup, const char* name)
    {
        engine::ui::Widget* widget = popup->getWidgetByName(name);
        // Only the widget's own visible flag is read, not whether its parents are shown.
        return widget != nullptr && widget->isVisible();
    }
};

// Each stat is the row's base plus growth times level, truncated. At level 7, HP is 1500 + 20.5×7
// = 1643.5, shown as 1643; attack is 300 + 3.5×7 = 324.5, shown as 324; speed is 1.35 + 0.05×7 =
// 1.70. The HP bonus stays out of hp_vs and shows alone as "+100".
TEST_F(HeroInfoTest, AnOwnedHerosStatsAreTheRowsAtItsLevelWithoutTheBonuses)
{
    struct Case {
        const char* name;
        int level;
        const char* hp;
        const char* attack;
        const char* speed;
    };
    const std::vector<Case> cases = {
        {"level 7", 7, "1643", "324", "1.70"},
        {"level 4", 4, "1582", "314", "1.55"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIHeroInfo* popup = shown();
        ASSERT_NE(popup, nullptr);
        HeroDynamicData hero = Owned(c.level);
        hero.m_nHpBonus = 100;
        popup->updateUiByHerodata(&hero);
        EXPECT_EQ(text(popup, "hp_vs"), c.hp);
        EXPECT_EQ(text(popup, "atk_vs"), c.attack);
        EXPECT_EQ(text(popup, "speed_vs"), c.speed);
        EXPECT_EQ(text(popup, "hp_extra"), "+100");
        // Each case removes its popup so the next case starts with one popup on the scene.
        popup->removeFromParentAndCleanup(true);
    }
}

// The level is the server's: HP and attack past int's range read as the nearer end.
TEST_F(HeroInfoTest, StatsPastIntsRangeReadAsTheNearerEnd)
{
    // With a level at either end of int, 20.5 or 3.5 times the level falls outside int's range.
    // The expected text is the level itself, INT_MAX or INT_MIN, that is the clamped end.
    for (int level : {INT_MAX, INT_MIN}) {
        SCOPED_TRACE(level);
        UIHeroInfo* popup = shown();
        ASSERT_NE(popup, nullptr);
        HeroDynamicData hero = Owned(level);
        popup->updateUiByHerodata(&hero);
        EXPECT_EQ(text(popup, "hp_vs"), std::to_string(level));
        EXPECT_EQ(text(popup, "atk_vs"), std::to_string(level));
        popup->removeFromParentAndCleanup(true);
    }
}

// A zero bonus shows empty text rather than "+0". A speed bonus of 0.00009, which is nothing at
// the two decimals speed uses, is also empty. 12 and 0.25 show as "+12" and "+0.25".
TEST_F(HeroInfoTest, TheBonusesShowOnlyWhatIsThere)
{
    struct Case {
        const char* name;
        int attack;
        float speed;
        const char* attackText;
        const char* speedText;
    };
    const std::vector<Case> cases = {
        {"nothing", 0, 0, "", ""},
        {"a speck of speed", 0, 0.00009f, "", ""},
        {"some of both", 12, 0.25f, "+12", "+0.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIHeroInfo* popup = shown();
        ASSERT_NE(popup, nullptr);
        HeroDynamicData hero = Owned(3);
        hero.m_nAttackBonus = c.attack;
        hero.m_fSpeedBonus = c.speed;
        popup->updateUiByHerodata(&hero);
        EXPECT_EQ(text(popup, "atk_extra"), c.attackText);
        EXPECT_EQ(text(popup, "speed_extra"), c.speedText);
        popup->removeFromParentAndCleanup(true);
    }
}

// At level 9 with 150 experience, the bar is 150/400 = 37.5%, read as 37, and 400 − 150 = 250 is
// needed. At the top level the percent is −1, so the bar goes unchecked. The extreme figures
// clamp: INT_MIN gives 0% with all 400 needed, and INT_MAX gives 100% with 0 needed.
TEST_F(HeroInfoTest, ExperienceShowsItsShareOfTheNextLevelAndWhatIsLeft)
{
    struct Case {
        const char* name;
        int level;
        int exp;
        int percent;
        const char* needed;
        const char* levelText;
        bool topMark;
    };
    const std::vector<Case> cases = {
        {"150 of 400", kLevelWithRow, 150, 37, "250", "9/20", false},
        {"at the top level", kTopLevel, 0, -1, "0", "", true},
        // The server's figure may lie anywhere in 32 bits: the nearer end shows.
        {"the lowest experience", kLevelWithRow, std::numeric_limits<int>::min(), 0, "400", "9/20",
         false},
        {"the highest experience", kLevelWithRow, std::numeric_limits<int>::max(), 100, "0", "9/20",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIHeroInfo* popup = shown();
        ASSERT_NE(popup, nullptr);
        HeroDynamicData hero = Owned(c.level, c.exp);
        popup->updateUiByHerodata(&hero);
        auto* bar = dynamic_cast<engine::ui::LoadingBar*>(popup->getWidgetByName("exp"));
        ASSERT_NE(bar, nullptr);
        // A negative percent marks a case whose bar value is not checked.
        if (c.percent >= 0) {
            EXPECT_EQ(bar->getPercent(), c.percent);
        }
        EXPECT_EQ(text(popup, "needexp_vs"), c.needed);
        EXPECT_EQ(text(popup, "lvl_vs1"), c.levelText);
        // The top mark is a child tagged 7 on the level label, present only at kTopLevel.
        EXPECT_EQ(popup->getWidgetByName("lvl_vs1")->getNodeByTag(7) != nullptr, c.topMark);
        // ui_hidden holds what only an owned hero has; the hero-kind test expects it hidden.
        EXPECT_TRUE(visible(popup, "ui_hidden"));
        EXPECT_EQ(text(popup, "lucky_word"), "9") << "the hero's own luck";
        popup->removeFromParentAndCleanup(true);
    }
}

// A kind is shown at its row's column 10 level, 5: HP 1500 + 20.5×5 = 1602.5, shown as 1602, and
// speed 1.35 + 0.25 = 1.60. lvl_vs1 shows the top level alone, "20". Other fields come straight
// from the row: lucky_word from column 8 (7), num from column 98 (17), hp_extra from column 29
// ("+11").
TEST_F(HeroInfoTest, AHeroKindShowsTheRowsLevelAndHidesWhatOnlyAnOwnedHeroHas)
{
    UIHeroInfo* popup = shown();
    ASSERT_NE(popup, nullptr);
    popup->updateUiByTblIdx(kHeroId);
    EXPECT_EQ(text(popup, "hp_vs"), "1602");
    EXPECT_EQ(text(popup, "speed_vs"), "1.60");
    EXPECT_FALSE(visible(popup, "ui_hidden"));
    EXPECT_EQ(text(popup, "lvl_vs1"), "20");
    EXPECT_EQ(text(popup, "lucky_word"), "7");
    EXPECT_EQ(text(popup, "num"), "17");
    EXPECT_EQ(text(popup, "name"), "Zhao");
    EXPECT_EQ(text(popup, "hp_extra"), "+11") << "the row's bonus";
    EXPECT_EQ(text(popup, "skill_value_f"), "42") << "the friend skill at level 1";
    // Column 11 (3) gives full stars star1 to star3. Column 12 (5) adds empty stars star1_4 and
    // star1_5. Neither kind of star shows at 6 or 7.
    for (int star = 1; star <= 7; ++star) {
        SCOPED_TRACE(star);
        EXPECT_EQ(visible(popup, ("star" + std::to_string(star)).c_str()), star <= 3);
        EXPECT_EQ(visible(popup, ("star1_" + std::to_string(star)).c_str()), star > 3 && star <= 5);
    }
}

// A star and an empty star are pictures of stars: their boxes' corners show what lies beside
// them, their middles do not.
TEST_F(HeroInfoTest, TheStarsAreDrawnAsStarsNotAsBoxes)
{
    UIHeroInfo* popup = shown();
    ASSERT_NE(popup, nullptr);
    popup->updateUiByTblIdx(kHeroId);
    // A second of frames passes before pixels are read, so the popup has been drawn.
    step(1.0);
    const testing_support::OffscreenGL* gl = testing_support::OffscreenGL::shared();
    // scale turns design-size coordinates into framebuffer pixels; readPixel takes framebuffer
    // pixels.
    const float scale =
        static_cast<float>(gl->width()) / engine::CCDirector::sharedDirector()->getWinSize().width;
    auto at = [gl, scale](float x, float y) {
        return gl->readPixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
    };
    auto near = [](const testing_support::Pixel& a, const testing_support::Pixel& b) {
        // A tolerance of 24 per colour channel lets blending at edges still count as the same
        // colour.
        const int tolerance = 24;
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    };
    for (const char* name : {"star1", "star1_4"}) {
        SCOPED_TRACE(name);
        engine::ui::Widget* star = popup->getWidgetByName(name);
        ASSERT_NE(star, nullptr);
        ASSERT_TRUE(star->isVisible());
        const engine::CCSize& size = star->getSize();
        const engine::CCPoint& anchor = star->getAnchorPoint();
        // low is the star box's lower-left corner in world space: minus the anchor's share of the
        // size, converted out of the widget's space.
        const engine::CCPoint low = star->convertToWorldSpace(
            engine::CCPoint(-anchor.x * size.width, -anchor.y * size.height));
        // The reference pixel lies two units left of the box. One unit inside the corner must
        // match it, so the box itself is transparent there. The centre must not match it.
        const testing_support::Pixel beside = at(low.x - 2, low.y + 2);
        EXPECT_TRUE(near(at(low.x + 1, low.y + 2), beside)) << "a corner shows what lies beside";
        EXPECT_FALSE(near(at(low.x + size.width / 2, low.y + size.height / 2), beside))
            << "the middle shows the star";
    }
}

TEST_F(HeroInfoTest, AnOwnedHerosFriendSkillShowsAtTheSkillsLevel)
{
    UIHeroInfo* popup = shown();
    ASSERT_NE(popup, nullptr);
    HeroDynamicData hero = Owned(3);
    popup->updateUiByHerodata(&hero);
    EXPECT_EQ(text(popup, "skill_name_f"), "Rally");
    // The friend skill's level 3 gives 40 + 2.5×3 = 47.5, shown as 47, not the kind's level-1
    // value of 42.
    EXPECT_EQ(text(popup, "skill_value_f"), "47");
}

TEST_F(HeroInfoTest, AKindOfSkillTheHeroLacksShowsNoIcon)
{
    struct Case {
        const char* name;
        int hero;
        bool activeIconShown;
        bool friendIconShown;
    };
    const std::vector<Case> cases = {
        {"both kinds", kHeroId, true, true},
        {"a friend skill only", kFriendOnlyHero, false, true},
        {"an active skill only", kActiveOnlyHero, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIHeroInfo* popup = shown();
        ASSERT_NE(popup, nullptr);
        popup->updateUiByTblIdx(c.hero);
        // A tenth of a second lets the popup's scheduled update settle which type icons show.
        step(0.1);
        EXPECT_EQ(visible(popup, "skill_type_pic_a"), c.activeIconShown);
        EXPECT_EQ(visible(popup, "skill_type_pic"), c.friendIconShown);
        popup->removeFromParentAndCleanup(true);
    }
}

TEST_F(HeroInfoTest, TwoActiveSkillsTakeTurnsUntilThePopupCloses)
{
    UIHeroInfo* popup = shown();
    ASSERT_NE(popup, nullptr);
    HeroDynamicData hero = Owned(3);
    popup->updateUiByHerodata(&hero);
    step(0.1);
    EXPECT_EQ(text(popup, "skill_name_a"), "Strike");
    EXPECT_EQ(text(popup, "skill_num_a"), "33");
    // After 1.2 s the second active skill has taken its turn. After another 1.2 s the first is
    // back, so the two alternate.
    step(1.2);
    EXPECT_EQ(text(popup, "skill_name_a"), "Flame");
    EXPECT_EQ(text(popup, "skill_name_f"), "Rally") << "a single friend skill stays";
    step(1.2);
    EXPECT_EQ(text(popup, "skill_name_a"), "Strike");

    // The popup is retained so it outlives its own removal at the end of the quit timeline; this
    // keeps getActiveSkillQueue and getParent readable. release balances it.
    popup->retain();
    popup->closeWithAnimation();
    // The queue is copied right after closing starts. After 1.3 s, longer than one turn, it must
    // be unchanged.
    const std::deque<int> frozen = popup->getActiveSkillQueue();
    step(1.3);
    EXPECT_EQ(popup->getActiveSkillQueue(), frozen) << "no turn after closing began";
    step(2.0);
    EXPECT_EQ(popup->getParent(), nullptr) << "gone once its quit timeline ended";
    popup->release();
}

TEST_F(HeroInfoTest, AGuidThePlayerDoesNotOwnLeavesThePopupUnfilled)
{
    PersonalBaseInfo info;
    const HeroDynamicData hero = Owned(3);
    info.m_mapHeroes[hero.m_Guid] = hero;
    // The player owns only guid (1, 1), so a guid lookup for anything else finds no hero.
    Game::sharedGame()->GetDataCenter()->getPersonalBaseData()->setPersonalBaseData(info);
    struct Case {
        const char* name;
        ScreenArgs args;
        const char* shownName;
    };
    // The args' text picks the source. "guid" looks up nParam1 and nParam2, "id" takes nParam1 as
    // a table id, and "record" uses the shared heroRecord. The stranger differs from the owned
    // guid only in nParam1.
    ScreenArgs owned, stranger, byId, record;
    owned.text = "guid";
    owned.nParam1 = 1;
    owned.nParam2 = 1;
    stranger = owned;
    stranger.nParam1 = 2;
    byId.text = "id";
    byId.nParam1 = kHeroId;
    record.text = "record";
    record.heroRecord = std::make_shared<const HeroDynamicData>(Owned(kTopLevel));
    const std::vector<Case> cases = {
        {"owned", owned, "Zhao"},
        {"not owned", stranger, "Hero"},
        {"by table id", byId, "Zhao"},
        {"a record handed over", record, "Zhao"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIHeroInfo* popup = UIHeroInfo::create(c.args);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(text(popup, "name"), c.shownName);
    }
}

TEST_F(HeroInfoTest, TheButtonsCloseOrAskWhereToObtainTheHeroWhenTheFingerLifts)
{
    UIHeroInfo* popup = shown();
    ASSERT_NE(popup, nullptr);
    popup->updateUiByTblIdx(kHeroId);
    // queued delivers events with a short step and drops EVENT_TOUCH_BLOCK, but it never clears
    // the list. The second look therefore sees everything since the start, which works because the
    // first look is empty.
    const auto queued = [this] {
        step(0.02);
        std::vector<std::pair<int, int>> found;
        for (const EventDefine& event : events.events) {
            if (event.index != EVENT_TOUCH_BLOCK) {
                found.emplace_back(event.index, event.nParam1);
            }
        }
        return found;
    };
    // A touch that only begins queues nothing from either button.
    popup->buttonObtainTouched(nullptr, engine::ui::TOUCH_EVENT_BEGAN);
    popup->buttonBackTouched(nullptr, engine::ui::TOUCH_EVENT_BEGAN);
    EXPECT_TRUE(queued().empty());
    popup->buttonObtainTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    popup->buttonBackTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    // Lifting on obtain posts the shown kind's id with EVENT_SHOW_HERO_APPROACH, then a close.
    // Lifting on back posts one close. Both closes carry 0.
    EXPECT_EQ(queued(), (std::vector<std::pair<int, int>>{{EVENT_SHOW_HERO_APPROACH, kHeroId},
                                                          {EVENT_CLOSE_HERO_INFO, 0},
                                                          {EVENT_CLOSE_HERO_INFO, 0}}));
}

TEST_F(HeroInfoTest, APanelWithoutItsSkillsGivesNoPopup)
{
    // Without the skills layout, create returns null instead of a half-built popup.
    folder.Remove("ui/ui_tujian_vs.ExportJson");
    EXPECT_EQ(UIHeroInfo::create(), nullptr);
}

TEST_F(HeroInfoTest, SnapshotOfTheHeroDetails)
{
    UIHeroInfo* popup = shown();
    ASSERT_NE(popup, nullptr);
    // Level 9 with 150 experience and an attack bonus fills the bar, the needed figure and a bonus
    // label in the saved frame.
    HeroDynamicData hero = Owned(kLevelWithRow, 150);
    hero.m_nAttackBonus = 12;
    popup->updateUiByHerodata(&hero);
    step(1.0);
    testing_support::OffscreenGL::shared()->saveFrame("hero_info");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
