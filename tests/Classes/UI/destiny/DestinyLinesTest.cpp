#include <gtest/gtest.h>

#include <climits>

#include "tests/Classes/UI/destiny/DestinyTestSupport.h"

namespace {

using namespace destinytest;

class DestinyLinesTest : public DestinyFixture {
protected:
    UI_DestinyItem* line()
    {
        UI_DestinyItem* item = UI_DestinyItem::create();
        if (item != nullptr) {
            scene->addChild(item);
        }
        return item;
    }

    static HeroDynamicData Hero(int heroId, int level)
    {
        HeroDynamicData hero;
        hero.m_Guid = HeroGuid(1, 1);
        hero.m_nHeroId = heroId;
        hero.m_nLevel = level;
        return hero;
    }
};

// 30101: attack 80 + 1.5 a level, speed 2.25 + 0.125 a level; fate 3 gives 0.15 of the attack
// and fate 4 0.3 of the speed with 30201, fate 5 0.08 of the HP with 30301.
TEST_F(DestinyLinesTest, ACompleteFateShowsTheFlatBonusOfTheHerosStats)
{
    struct Case {
        const char* name;
        int fate;
        int level;
        std::vector<int> present;
        std::string text;
        bool active;
        int attack;
        float speed;
    };
    const std::vector<Case> cases = {
        // trunc(0.15 x trunc(80 + 18)) = trunc(14.7)
        {"attack", 3, 12, {30101, 30201}, "B|ATK+14", true, 14, 0},
        // 0.3 x trunc(2.25 + 0.75), not cut
        {"speed", 4, 6, {30101, 30201}, "B|SPD+0.90", true, 0, 0.9f},
        // The level is the server's: past int's range the attack reads as the nearer end, which
        // float holds as 2^31; 0.15 in float is 10066330 / 2^26, so the share is 10066330 x 32.
        {"attack at the top level of the range",
         3,
         INT_MAX,
         {30101, 30201},
         "B|ATK+322122560",
         true,
         322122560,
         0},
        {"attack at the bottom level of the range",
         3,
         INT_MIN,
         {30101, 30201},
         "B|ATK+-322122560",
         true,
         -322122560,
         0},
        {"inactive HP", 5, 6, {30101, 30201}, "C|HP+8%", false, 0, 0},
        {"inactive attack", 3, 12, {30101}, "B|ATK+15%", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_Destiny::pGoBattleList = c.present;
        UI_DestinyItem* item = line();
        ASSERT_NE(item, nullptr);
        HeroDynamicData hero = Hero(30101, c.level);
        ASSERT_TRUE(item->initData(c.fate, &hero));
        EXPECT_EQ(text(item->getRootWidget(), "t_maoshu_1"), c.text);
        EXPECT_EQ(text(item->getRootWidget(), "t_name_1"), "Oath");
        EXPECT_EQ(item->getIsGet(), c.active);
        EXPECT_EQ(item->getATK(), c.attack);
        EXPECT_EQ(item->getHP(), 0);
        EXPECT_NEAR(item->getSpeed(), c.speed, 1e-5);
        auto* star = dynamic_cast<engine::ui::ImageView*>(
            engine::ui::UIHelper::seekWidgetByName(item->getRootWidget(), "pic_light_1"));
        EXPECT_EQ(std::string(star->getTextureFile()),
                  c.active ? "ui_all/ui_star1.png" : "ui_all/ui_star2.png");
        item->removeFromParent();
    }
}

// Fate 1 lists 10101, 10201 and 10301: shown for 10101, it is complete when the other two are
// members or chain heroes, whichever hero of their families; shown for a hero the fate does not
// list, all three must be there.
TEST_F(DestinyLinesTest, AFateIsCompleteWhenItsOtherHeroesAreInTheTeamOrChain)
{
    struct Case {
        const char* name;
        int heroId;
        std::vector<int> present;
        bool active;
        std::string names;
    };
    const std::vector<Case> cases = {
        {"both partners", 10101, {10101, 10201, 10301}, true, "Guan Zhang"},
        {"evolved forms count", 10101, {10101, 10202, 10305}, true, "Guan Zhang"},
        {"one partner missing", 10101, {10101, 10201}, false, "Guan Zhang"},
        {"not listed, all present", 10401, {10101, 10201, 10301}, true, "Liu Guan Zhang"},
        {"not listed, one missing", 10401, {10201, 10301}, false, "Liu Guan Zhang"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_Destiny::pGoBattleList = c.present;
        UI_DestinyItem* item = line();
        ASSERT_NE(item, nullptr);
        HeroDynamicData hero = Hero(c.heroId, 1);
        ASSERT_TRUE(item->initData(1, &hero));
        EXPECT_EQ(item->getIsGet(), c.active);
        const std::string shown = text(item->getRootWidget(), "t_maoshu_1");
        EXPECT_EQ(shown.substr(0, shown.find('|')), c.names);
        item->removeFromParent();
    }
}

TEST_F(DestinyLinesTest, AFateOfNoOtherHeroHasNoNamesAndTheTableIdFormShowsPercentages)
{
    UI_DestinyItem* item = line();
    ASSERT_NE(item, nullptr);
    // Fate 7 lists only 10301: shown for 10305 nobody else is named, and no space is cut from
    // an empty text.
    ASSERT_TRUE(item->initData(7, 10305));
    EXPECT_EQ(text(item->getRootWidget(), "t_maoshu_1"), "|HP+10%");
    // A line filled for an owned hero keeps its results through a fill by table id.
    UI_Destiny::pGoBattleList = {30101, 30201};
    HeroDynamicData hero = Hero(30101, 12);
    ASSERT_TRUE(item->initData(3, &hero));
    ASSERT_TRUE(item->initData(3, 30101));
    EXPECT_EQ(text(item->getRootWidget(), "t_maoshu_1"), "B|ATK+15%");
    EXPECT_TRUE(item->getIsGet());
    EXPECT_EQ(item->getATK(), 14);
    EXPECT_FALSE(item->initData(99, 30101)) << "a fate without a row";
}

}  // namespace
