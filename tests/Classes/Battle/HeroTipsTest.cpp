/*
 * Checks the battle's hero tips popup against a small table set: hero 1002 of three stars out of
 * five, active skills 601 and 602, and friend skill 501. Each test starts the battle through the
 * harness and runs it until the team can operate. Then tipsFor writes a skill record into hero 0,
 * creates the tips, adds them to the battle under the tips tag and fills them from that hero.
 * Labels are read back by widget name through text, so the order startBattle, runUntil, tipsFor
 * must hold.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Classes/Battle/UI/UI_HeroTips.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/Battle/BattleHarness.h"
#include "tests/support/content/ContentKit.h"

namespace {

using battletest::BattleHarness;

class HeroTipsTest : public BattleHarness {
protected:
    void Customise(tablefixture::TableTree& tree) override
    {
        contentkit::ContentFolder content{folder.Path()};
        ASSERT_TRUE(contentkit::WriteState(content, "battle"));
        // The stars test expects this hero to show three filled stars out of five.
        tree.Table(TABLE_HERO).Row({{0, "1002"}, {1, "three of five"}, {11, "3"}, {12, "5"}});
        tree.Table(TABLE_ACTIVESKILLDATA)
            .Row({{0, "601"}, {1, "first"}, {12, "4"}})
            .Row({{0, "602"}, {1, "second"}, {12, "6"}});
        // With base 10 and growth 2, the power tests expect 10 + 2 x 1 = 12 at level 1.
        tree.Table(TABLE_SKILLDATA).Row({{0, "501"}, {1, "friend"}, {30, "10"}, {31, "2"}});
    }

    // Putting hero 1002 in slot 0 makes battle->hero(0) the hero whose tips are built.
    void Prepare(battletest::TestBattle& fight) override { fight.heroSlots = {{0, 1002}}; }

    // The tips of the hero with the given skill slots (0 to 2 friend, 3 to 5 active).
    UI_HeroTips* tipsFor(const std::vector<std::pair<int, int>>& skills)
    {
        // The record is value-initialised, so every slot not listed keeps skill 0; each listed
        // slot gets level 1, which the expected power of 12 depends on.
        HeroDynamicData record{};
        for (const auto& skill : skills) {
            record.m_anSkillId[skill.first] = skill.second;
            record.m_aucSkillLevel[skill.first] = 1;
        }
        battle->hero(0)->initSkillData(record);
        UI_HeroTips* tips = UI_HeroTips::create();
        if (tips != nullptr) {
            // Adding the tips under kTagHeroTips lets a test check, by tag lookup, that BeginHide
            // takes them off the battle.
            battle->addChild(tips, 14, BattleScene::kTagHeroTips);
            tips->SetHeroIndex(battle->hero(0));
        }
        return tips;
    }

    std::string text(UI_HeroTips* tips, const char* name)
    {
        auto* label = dynamic_cast<engine::ui::Label*>(
            engine::ui::UIHelper::seekWidgetByName(tips->getLayout(), name));
        // A missing widget, or one that is not a Label, reads as an empty string, so the
        // comparison fails without dereferencing null.
        return label != nullptr ? label->getStringValue() : "";
    }
};

TEST_F(HeroTipsTest, AHeroOfThreeOfFiveStarsShowsThreeStarsAndTwoEmptyOnes)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE, 600);
    UI_HeroTips* tips = tipsFor({});
    ASSERT_NE(tips, nullptr);
    // star_1 is the reference star: every other star is measured from its x position and sorted by
    // whether its size matches.
    engine::ui::Widget* model = engine::ui::UIHelper::seekWidgetByName(tips->getLayout(), "star_1");
    ASSERT_NE(model, nullptr);
    engine::ui::Widget* row = model->getWidgetParent();
    std::vector<float> filled;
    std::vector<float> empty;
    for (unsigned i = 0; i < row->getChildren()->count(); ++i) {
        auto* star = dynamic_cast<engine::ui::ImageView*>(row->getChildren()->objectAtIndex(i));
        if (star == nullptr || star == model) {
            continue;
        }
        (star->getSize().equals(model->getSize()) ? filled : empty)
            .push_back(star->getPositionX() - model->getPositionX());
    }
    // The stars overlap by 2 units. For example, a width of 30 gives a step of 28, with filled
    // stars at 0, 28 and 56 and empty ones at 84 and 112.
    const float step = model->getSize().width - 2;
    EXPECT_EQ(filled, (std::vector<float>{0, step, 2 * step}));
    EXPECT_EQ(empty, (std::vector<float>{3 * step, 4 * step}));

    // Filling the same tips a second time must rebuild the row rather than append to it, so five
    // stars still sit next to the model.
    tips->SetHeroIndex(battle->hero(0));
    unsigned stars = 0;
    for (unsigned i = 0; i < row->getChildren()->count(); ++i) {
        stars += row->getChildren()->objectAtIndex(i) != model ? 1 : 0;
    }
    EXPECT_EQ(stars, 5u) << "a second filling replaces the stars";
}

TEST_F(HeroTipsTest, OneSkillOfEachSideShowsOnceAndTwoActiveSkillsTurnEveryTwoSeconds)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE, 600);
    UI_HeroTips* tips = tipsFor({{0, 501}, {3, 601}});
    ASSERT_NE(tips, nullptr);
    frame(kFrame);
    frame(kFrame);
    EXPECT_EQ(text(tips, "w_kill_name"), "first");
    EXPECT_EQ(text(tips, "w_f_name"), "friend");
    auto* power = dynamic_cast<engine::ui::LabelAtlas*>(
        engine::ui::UIHelper::seekWidgetByName(tips->getLayout(), "num_skill"));
    ASSERT_NE(power, nullptr);
    // A level-1 skill shows base 10 plus growth 2 x 1.
    EXPECT_EQ(std::string(power->getStringValue()), "12") << "base and growth at level 1";
    EXPECT_EQ(tips->getActiveSkills(), (std::list<int>{601}));
    // BeginHide takes the tips off the battle at once, so the tag lookup on the next line finds
    // nothing.
    tips->BeginHide();
    EXPECT_EQ(battle->getChildByTag(BattleScene::kTagHeroTips), nullptr);

    tips = tipsFor({{0, 501}, {3, 601}, {4, 602}});
    ASSERT_NE(tips, nullptr);
    // The reads at 2.1, 4.1 and 6.1 seconds show first, second and first, so the shown active
    // skill alternates from one two-second window to the next.
    run(2.1);
    EXPECT_EQ(text(tips, "w_kill_name"), "first");
    run(2.0);
    EXPECT_EQ(text(tips, "w_kill_name"), "second");
    run(2.0);
    EXPECT_EQ(text(tips, "w_kill_name"), "first");
}

// The hero's level is the server's: the friend skill's power, 10 + 2 x level, passes int's range
// and reads as the nearer end.
TEST_F(HeroTipsTest, AFriendSkillsPowerPastIntsRangeReadsAsTheNearerEnd)
{
    ASSERT_NE(startBattle(), nullptr);
    runUntil(BATTLE_STATE_CORPS_CAN_OPERATE, 600);
    // At INT_MAX, 10 + 2 x level overflows upward and must read INT_MAX; at INT_MIN it overflows
    // downward and must read INT_MIN.
    for (int level : {INT_MAX, INT_MIN}) {
        SCOPED_TRACE(level);
        battle->hero(0)->setlevel(level);
        UI_HeroTips* tips = tipsFor({{0, 501}});
        ASSERT_NE(tips, nullptr);
        frame(kFrame);
        frame(kFrame);
        auto* power = dynamic_cast<engine::ui::LabelAtlas*>(
            engine::ui::UIHelper::seekWidgetByName(tips->getLayout(), "num_skill"));
        ASSERT_NE(power, nullptr);
        // Because the result stops at the nearer end of int's range, it equals the level itself at
        // both ends.
        EXPECT_EQ(std::string(power->getStringValue()), std::to_string(level));
        // The tips are hidden before the next level so that only one tips node sits under the tag.
        tips->BeginHide();
    }
}

}  // namespace
