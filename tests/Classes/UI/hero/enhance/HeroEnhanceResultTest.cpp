// The enhance result on stepped time: the bar filling level by level with the level-up show, the
// last partial fill, the top level, the skip and the way back.
#include "Classes/UI/hero/UI_HeroEnhanceResult.h"

#include <limits>
#include <vector>

#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/LoadingBar.h"
#include "tests/Classes/UI/hero/enhance/EnhanceTestSupport.h"

using namespace enhancetest;

namespace {

class HeroEnhanceResultTest : public EnhanceFixture {
protected:
    // The main hero was `before` when chosen; the data center now holds `after`.
    UI_HeroEnhanceResult* shown(const HeroDynamicData& before, const HeroDynamicData& after)
    {
        PersonalBaseInfo info;
        Own(info, after);
        holds(info);
        UI_HeroListForEnhance::s_vMainHero = {after.m_Guid};
        UI_HeroListForEnhance::s_oldHeroData = before;
        UI_HeroListForEnhance::s_vSrcHeroes = {HeroGuid(1, 9)};
        UI_HeroEnhanceResult* screen = UI_HeroEnhanceResult::create();
        if (screen != nullptr) {
            scene->addChild(screen);
        }
        return screen;
    }

    static int percent(UI_HeroEnhanceResult* screen)
    {
        return dynamic_cast<engine::ui::LoadingBar*>(screen->getWidgetByName("player_exp_line"))
            ->getPercent();
    }
    static bool enabled(UI_HeroEnhanceResult* screen, const char* button)
    {
        return screen->getWidgetByName(button)->isEnabled();
    }
    static bool levelUpPlaying(UI_HeroEnhanceResult* screen)
    {
        return screen->getAnimationByName("lvup")->isPlaying();
    }
};

// Three levels gained: three fills of 0.5 s, each followed by the level-up show, then a fill of
// 0.3 s to the experience left over (40 of 100), which enables the way back as it starts.
TEST_F(HeroEnhanceResultTest, EachLevelGainedFillsTheBarThenTheRestFillsPartly)
{
    UI_HeroEnhanceResult* screen = shown(Hero(1, kMain, 3), Hero(1, kMain, 6, 40));
    ASSERT_NE(screen, nullptr);
    const float show = screen->getAnimationByName("lvup")->getTotalTime();
    ASSERT_GT(show, 0);
    EXPECT_EQ(text(screen->getRootWidget(), "Label_lv"), "3/60");
    EXPECT_EQ(text(screen->getRootWidget(), "word_hp"), "1031");
    step(0.45);
    EXPECT_EQ(screen->getCurLevel(), 3);
    EXPECT_GT(percent(screen), 50);
    EXPECT_LT(percent(screen), 100);
    EXPECT_FALSE(enabled(screen, "Button_back"));
    int shows = 0;
    int level = 3;
    double t = 0.45;
    for (; t < 3.5 && !enabled(screen, "Button_back"); t += 0.01) {
        step(0.01);
        if (screen->getCurLevel() != level) {
            level = screen->getCurLevel();
            EXPECT_TRUE(levelUpPlaying(screen)) << "level " << level;
            ++shows;
        }
    }
    // Each level takes its fill and its show; the frames add a little.
    EXPECT_NEAR(t, 3 * (0.5 + show), 0.1);
    EXPECT_EQ(shows, 3);
    EXPECT_EQ(screen->getCurLevel(), 6);
    EXPECT_EQ(text(screen->getRootWidget(), "Label_lvup_num"), "6");
    EXPECT_EQ(text(screen->getRootWidget(), "label_lvup_1"), "6");
    EXPECT_EQ(text(screen->getRootWidget(), "word_hp_add"), "+32");  // 1063 - 1031
    EXPECT_EQ(text(screen->getRootWidget(), "word_speed_add"), "+0.75");
    EXPECT_TRUE(enabled(screen, "Button_back"));
    EXPECT_FALSE(enabled(screen, "Button_add"));
    EXPECT_LT(percent(screen), 40);
    step(UI_HeroEnhanceResult::kLastFillSeconds + 0.02);
    EXPECT_EQ(percent(screen), 40);
    step(1);
    EXPECT_EQ(screen->getCurLevel(), 6);
}

TEST_F(HeroEnhanceResultTest, NoLevelGainedEnablesBackAtOnceAndFillsToTheExperience)
{
    UI_HeroEnhanceResult* screen = shown(Hero(1, kMain, 5, 10), Hero(1, kMain, 5, 70));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(enabled(screen, "Button_back"));
    EXPECT_FALSE(enabled(screen, "Button_add"));
    EXPECT_EQ(text(screen->getRootWidget(), "word_hp_add"), "+0");
    step(0.15);
    EXPECT_GT(percent(screen), 0);
    EXPECT_LT(percent(screen), 70);
    step(0.2);
    EXPECT_EQ(percent(screen), 70);
    EXPECT_EQ(screen->getCurLevel(), 5);
}

// Reaching the top level: both level labels carry the "lvmax" armature, the big one at twice the
// size, and the fills stop there.
TEST_F(HeroEnhanceResultTest, ReachingTheTopLevelShowsTheMaxMarkAndEndsTheFills)
{
    UI_HeroEnhanceResult* screen = shown(Hero(1, kLowCap, 8), Hero(1, kLowCap, 10));
    ASSERT_NE(screen, nullptr);
    step(2);
    EXPECT_EQ(screen->getCurLevel(), 10);
    EXPECT_TRUE(enabled(screen, "Button_back"));
    EXPECT_FALSE(enabled(screen, "Button_add"));
    EXPECT_EQ(text(screen->getRootWidget(), "Label_lvup_num"), "");
    EXPECT_EQ(text(screen->getRootWidget(), "label_lvup_1"), "");
    engine::extension::CCArmature* big = maxMark(screen->getRootWidget(), "Label_lvup_num");
    engine::extension::CCArmature* small = maxMark(screen->getRootWidget(), "label_lvup_1");
    ASSERT_NE(big, nullptr);
    ASSERT_NE(small, nullptr);
    EXPECT_FLOAT_EQ(big->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(small->getScale(), 1.0f);
}

TEST_F(HeroEnhanceResultTest, SkipJumpsToTheLevelAndExperienceReached)
{
    UI_HeroEnhanceResult* screen = shown(Hero(1, kMain, 3), Hero(1, kMain, 6, 40));
    ASSERT_NE(screen, nullptr);
    step(0.2);
    screen->buttonCalcTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(screen->getCurLevel(), 6);
    EXPECT_EQ(percent(screen), 40);
    EXPECT_EQ(text(screen->getRootWidget(), "Label_lvup_num"), "6");
    EXPECT_TRUE(enabled(screen, "Button_back"));
    EXPECT_FALSE(enabled(screen, "Button_add"));
    step(3);
    EXPECT_EQ(screen->getCurLevel(), 6);
    EXPECT_EQ(percent(screen), 40);
}

// The experience after enhancing is the server's figure: one at either end of 32 bits fills the
// bar to the nearer end, whether the fill runs its course or is skipped.
TEST_F(HeroEnhanceResultTest, ExperienceAtTheEndsOfItsRangeFillsTheBarToTheNearerEnd)
{
    struct Case {
        const char* name;
        int exp;
        bool skip;
        int percent;
    };
    const int lowest = std::numeric_limits<int>::min();
    const int highest = std::numeric_limits<int>::max();
    const std::vector<Case> cases = {
        {"the lowest, filled", lowest, false, 0},
        {"the highest, filled", highest, false, 100},
        {"the lowest, skipped", lowest, true, 0},
        {"the highest, skipped", highest, true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_HeroEnhanceResult* screen = shown(Hero(1, kMain, 5, 10), Hero(1, kMain, 5, c.exp));
        ASSERT_NE(screen, nullptr);
        if (c.skip) {
            screen->buttonCalcTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
        }
        step(1);
        EXPECT_EQ(percent(screen), c.percent);
        screen->removeFromParent();
    }
}

// The enhance screen starts again from the record after the enhancement, without materials.
TEST_F(HeroEnhanceResultTest, BackShowsTheBarsEmptiesTheMaterialsAndReturnsToTheEnhanceScreen)
{
    UI_HeroEnhanceResult* screen = shown(Hero(1, kMain, 3), Hero(1, kMain, 6, 40));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(UI_HeroListForEnhance::s_oldHeroData.m_nLevel, 6);
    EXPECT_EQ(UI_HeroListForEnhance::s_newHeroData.m_nExp, 40);
    EXPECT_EQ(text(screen->getRootWidget(), "word_luck"), "0");
    screen->buttonCalcTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    events.events.clear();
    screen->buttonBackTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_TRUE(UI_HeroListForEnhance::s_vSrcHeroes.empty());
    const std::vector<EventDefine> top = delivered(EVENT_SHOW_TOP_BAR);
    const std::vector<EventDefine> bottom = delivered(EVENT_SHOW_BOTTOM_BAR);
    ASSERT_EQ(top.size(), 1u);
    ASSERT_EQ(bottom.size(), 1u);
    EXPECT_EQ(top[0].nParam1, 0);
    EXPECT_EQ(bottom[0].nParam1, 0);
    const std::vector<EventDefine> replaced = delivered(EVENT_REPLACE_PANEL);
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].nParam1, PANEL_HERO_ENHANCE);
}

}  // namespace
