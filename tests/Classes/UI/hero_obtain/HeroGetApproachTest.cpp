/*
 * Tests the hero-obtain popup as the registry opens it: which drop stages it lists and in what
 * order, how it fills its card, names and slots, and what touching a stage or back does. AddRows
 * seeds heroes, one part and enemy drop rows. shown() opens, retains and adds the popup, listed()
 * reduces its stage list, and tapStage() touches a slot by name. Tests that open the popup several
 * times release and null it each round, so TearDown releases at most the last one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/DropStages.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/hero/UIHeroGetApproach.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "tests/Classes/UI/hero_obtain/HeroObtainFixture.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/ScreenBoxes.h"
#include "tests/support/ScreenLetters.h"

namespace {

using heroobtain::EnemyRow;
using heroobtain::HeroObtainFixture;

const int kHero = 1044;
const int kPartOnlyHero = 1045;
const int kNoDropHero = 1046;
const int kChanceZeroHero = 1047;
const int kPartOfPartOnly = 3045;
const int kFirstStagesHero = 1048;
// Heroes dropped in one stage each, for touching that stage.
const std::pair<int, int> kOneStageHeroes[] = {
    {2001, 10204}, {2002, 10150}, {2003, 90001}, {2004, 10160}};

// Returns the hero whose only drop stage is the given one, or -1 when none is; the touch test
// opens the popup for that hero so the touched stage fills slot 1.
int heroDroppedIn(int stage)
{
    for (const auto& [hero, dropStage] : kOneStageHeroes) {
        if (dropStage == stage) {
            return hero;
        }
    }
    return -1;
}

using Stages = std::vector<std::pair<int, bool>>;

class HeroGetApproachTest : public HeroObtainFixture {
protected:
    void AddRows(tablefixture::TableTree& tree) override
    {
        for (int hero : {kHero, kPartOnlyHero, kNoDropHero, kChanceZeroHero, kFirstStagesHero}) {
            AddHero(tree, hero, 3, 5, 2, 3);
        }
        AddParts(tree, {{kPartOfPartOnly, kPartOnlyHero, 10, 5, 100}});
        // Each row gives a stage, a drop chance, a dropped hero and a dropped part. kHero drops in
        // four distinct stages, 10307 twice, so the three slots must leave one stage out and show
        // 10307 once.
        AddEnemies(tree, {
                             {10401, 0.2f, kHero, -1, -1},
                             {10204, 0.1f, kHero, -1, -1},
                             {10307, 0.5f, kHero, -1, -1},
                             {10102, 0.3f, kHero, -1, -1},
                             {10307, 0.5f, kHero, -1, -1},
                             // Hero stages that count only through the part's hero.
                             {10206, 0, -1, -1, kPartOfPartOnly},
                             {10110, 0.4f, kChanceZeroHero, -1, -1},
                             {10304, 0, kChanceZeroHero, -1, -1},
                             {10150, 0.2f, kHero + 100, -1, -1},
                             {10000, 0.1f, kFirstStagesHero, -1, -1},
                             {10001, 0.1f, kFirstStagesHero, -1, -1},
                             {10050, 0.1f, kFirstStagesHero, -1, -1},
                             {10051, 0.1f, kFirstStagesHero, -1, -1},
                         });
        // Each one-stage hero drops only in its own stage at a nonzero chance, so that stage is
        // its sole listed stage.
        for (const auto& [hero, stage] : kOneStageHeroes) {
            AddHero(tree, hero, 2, 4, 1, 2);
            AddEnemies(tree, {{stage, 0.5f, hero, -1, -1}});
        }
    }

    void TearDown() override
    {
        // popup is null after tests that release it themselves, so this only balances the retain
        // of the last shown().
        if (popup != nullptr) {
            popup->release();
        }
        HeroObtainFixture::TearDown();
    }

    // The popup as the hub opens it: made through the screen table and added to the scene.
    UIHeroGetApproach* shown(int heroId)
    {
        // Registers the screen table before opening so ScreenRegistry::Open can build the popup.
        UI_MainPanel::registerScreens();
        ScreenArgs args;
        args.nParam1 = heroId;
        // dynamic_cast gives null if the registry builds another type, which each caller asserts
        // against.
        popup = dynamic_cast<UIHeroGetApproach*>(ScreenRegistry::Open(SCREEN_HERO_APPROACH, args));
        if (popup != nullptr) {
            // The retain keeps the popup alive once it leaves the scene, so tests can still call
            // getParent() after it closes.
            popup->retain();
            scene->addChild(popup);
        }
        return popup;
    }

    // Pairs of stageId and open let one EXPECT_EQ check both order and openness; an empty slot
    // appears as {-1, false}.
    static Stages listed(const DropStageList& stages)
    {
        Stages out;
        for (const DropStage& stage : stages) {
            out.emplace_back(stage.stageId, stage.open);
        }
        return out;
    }

    void tapStage(int k)
    {
        char name[16];
        // Slots are named guanka_1 to guanka_3, counting from 1, which fits the 16-byte buffer.
        std::snprintf(name, sizeof name, "guanka_%d", k);
        tapEnded(find(popup->getRoot(), name));
    }

    UIHeroGetApproach* popup = nullptr;
};

TEST_F(HeroGetApproachTest, ReachedStagesComeHighestFirstThenTheLockedLowestFirst)
{
    struct Case {
        const char* name;
        int lastNormal;
        Stages expected;
    };
    // With lastNormal 10306, every stage up to 10307 is reached, so three open stages fill the
    // slots highest first and 10401 is left out; with 10110 only 10102 is reached, then locked
    // 10204 and 10307 follow lowest first; with -1 nothing is reached.
    const Case cases[] = {
        {"three reached of four", 10306, {{10307, true}, {10204, true}, {10102, true}}},
        {"one reached", 10110, {{10102, true}, {10204, false}, {10307, false}}},
        {"none reached", -1, {{10102, false}, {10204, false}, {10307, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().m_nMaxNormalStage = c.lastNormal;
        UIHeroGetApproach* shownPopup = shown(kHero);
        ASSERT_NE(shownPopup, nullptr);
        EXPECT_EQ(listed(shownPopup->getStages()), c.expected);
        shownPopup->removeFromParent();
        // Releasing and nulling each round lets the next shown() start fresh and keeps TearDown
        // from releasing again.
        popup->release();
        popup = nullptr;
    }
}

// The first normal and the first elite stage are open before any stage is cleared.
TEST_F(HeroGetApproachTest, WithNothingClearedTheFirstStageOfEachKindIsReached)
{
    struct Case {
        const char* name;
        int lastNormal;
        int lastElite;
        Stages expected;
    };
    // With nothing cleared, 10050 and 10000 are reached and listed highest first, then locked
    // 10001; clearing 10000 opens 10001, and clearing 10050 opens 10051, so three reached stages
    // fill the slots and locked 10001 drops out.
    const Case cases[] = {
        {"nothing cleared", -1, -1, {{10050, true}, {10000, true}, {10001, false}}},
        {"the first normal stage cleared",
         10000,
         -1,
         {{10050, true}, {10001, true}, {10000, true}}},
        {"the first elite stage cleared", -1, 10050, {{10051, true}, {10050, true}, {10000, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().m_nMaxNormalStage = c.lastNormal;
        player().m_nMaxEliteStage = c.lastElite;
        UIHeroGetApproach* shownPopup = shown(kFirstStagesHero);
        ASSERT_NE(shownPopup, nullptr);
        EXPECT_EQ(listed(shownPopup->getStages()), c.expected);
        shownPopup->removeFromParent();
        popup->release();
        popup = nullptr;
    }
}

TEST_F(HeroGetApproachTest, APartDropCountsAndADropWithoutAChanceDoesNot)
{
    player().m_nMaxNormalStage = 10306;
    ASSERT_NE(shown(kPartOnlyHero), nullptr);
    // 10206's row drops only kPartOnlyHero's part, yet the stage is listed; the other two slots
    // stay empty.
    EXPECT_EQ(listed(popup->getStages()), (Stages{{10206, true}, {-1, false}, {-1, false}}));
    popup->removeFromParent();
    popup->release();

    ASSERT_NE(shown(kChanceZeroHero), nullptr);
    // 10110 counts at chance 0.4, while 10304's chance of 0 keeps it off the list.
    EXPECT_EQ(listed(popup->getStages()), (Stages{{10110, true}, {-1, false}, {-1, false}}))
        << "10304's row drops the hero at no chance";
}

TEST_F(HeroGetApproachTest, TheCardTheNamesAndTheStageSlotsAreFilled)
{
    player().m_nMaxNormalStage = 10110;
    record().m_mapHandbook[kHero] = 1;
    ASSERT_NE(shown(kHero), nullptr);
    engine::ui::Widget* root = popup->getRoot();
    EXPECT_STREQ(
        dynamic_cast<engine::ui::Label*>(find(root, "target_tujian_name"))->getStringValue(),
        "Hero 1044");
    EXPECT_STREQ(dynamic_cast<engine::ui::Label*>(find(root, "guanka_1_2"))->getStringValue(),
                 "Stage 10102");
    EXPECT_STREQ(dynamic_cast<engine::ui::Label*>(find(root, "guanka_1_1"))->getStringValue(),
                 "Chapter 101");
    EXPECT_STREQ(dynamic_cast<engine::ui::ImageView*>(find(root, "zhuangtai1"))->getTextureFile(),
                 "ui_all/ui_icon_pass.png");
    EXPECT_STRNE(dynamic_cast<engine::ui::ImageView*>(find(root, "zhuangtai2"))->getTextureFile(),
                 "ui_all/ui_icon_pass.png")
        << "a locked stage shows no pass mark";
    // Slot k carries tag kFirstStageTag + k - 1, so guanka_2 has kFirstStageTag + 1.
    EXPECT_EQ(find(root, "guanka_2")->getTag(), UIHeroGetApproach::kFirstStageTag + 1);
    EXPECT_FALSE(find(root, "cometext")->isVisible());
    engine::ui::Widget* holder = find(root, "target_tujian");
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<UIHeroListCard*>(holder->getChildren()->objectAtIndex(0)), nullptr);
    // Stepping lets the popup draw before the frame is saved and the marks' pixels are read.
    step(0.5);
    testing_support::OffscreenGL::shared()->saveFrame("hero_get_approach");
    // Each stage's mark says in words, white on its picture, whether the stage is reached.
    for (const char* mark : {"zhuangtai1", "zhuangtai2"}) {
        SCOPED_TRACE(mark);
        // Counts letter pixels inside the box the mark is drawn in on screen; more than zero means
        // words were drawn on it.
        const int lettered =
            testing_support::LetterPixelsIn(testing_support::DrawnBoxOnScreen(find(root, mark)));
        EXPECT_GT(lettered, 0) << "words on the mark";
    }
}

TEST_F(HeroGetApproachTest, AHeroWithoutDropsSaysSoAndItsSlotsAreDisabled)
{
    ASSERT_NE(shown(kNoDropHero), nullptr);
    engine::ui::Widget* root = popup->getRoot();
    EXPECT_TRUE(find(root, "cometext")->isVisible());
    for (const char* slot : {"guanka_1", "guanka_2", "guanka_3"}) {
        EXPECT_FALSE(find(root, slot)->isEnabled()) << slot;
    }
    // A disabled slot still answers the touch with a tip and pushes no panel.
    tapStage(1);
    EXPECT_EQ(tips(), std::vector<std::string>{"No Battle Scene!"});
    EXPECT_TRUE(pushed().empty());
}

TEST_F(HeroGetApproachTest, TouchingAStageChecksItsKindThenOpensTheChapterList)
{
    struct Case {
        const char* name;
        int stage;
        int level;
        int entriesUsed;
        std::string tip;  // "" when the list opens
        int findId;
        int kind;
        bool autoOpen;
    };
    const std::string unlockElite = "精英副本在20级开放";
    // Normal and elite stages set the find id to themselves and auto-open; an activity stage sets
    // only kind 2; each refusal expects -1, 0 and false.
    const Case cases[] = {
        {"a normal stage opens on itself", 10204, 30, 0, "", 10204, 0, true},
        {"a normal stage knows no daily limit", 10204, 30, 99, "", 10204, 0, true},
        {"an elite stage opens on itself", 10150, 30, 0, "", 10150, 1, true},
        {"an elite stage out of entries", 10150, 30, 3, "今日次数已用完", -1, 0, false},
        {"an elite stage below its level", 10150, 10, 0, unlockElite, -1, 0, false},
        {"an activity stage opens the activity list on nothing", 90001, 30, 0, "", -1, 2, false},
        {"an activity stage below its level", 90001, 24, 0, "活动副本在25级开放", -1, 0, false},
        {"more energy than the player has", 10160, 30, 0, "体力不足", -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.events.clear();
        // Resetting the campaign statics each round keeps one case's values from leaking into the
        // next case's checks.
        resetCampaignStatics();
        player().m_nLevel = c.level;
        // Records entries used today: an elite stage at 3 is refused, while a normal stage at 99
        // still opens.
        enteredToday(c.stage, c.entriesUsed);
        ASSERT_NE(shown(heroDroppedIn(c.stage)), nullptr);
        ASSERT_EQ(popup->getStages()[0].stageId, c.stage);
        tapStage(1);
        if (c.tip.empty()) {
            EXPECT_TRUE(tips().empty());
            EXPECT_EQ(pushed(), std::vector<int>{PANEL_COPY_SCENE_CATEGORY_LIST});
            // After a second of stepping, the popup has finished closing and left its parent.
            step(1.0);
            EXPECT_EQ(popup->getParent(), nullptr) << "the popup closed";
        } else {
            EXPECT_EQ(tips(), std::vector<std::string>{c.tip});
            EXPECT_TRUE(pushed().empty());
            EXPECT_NE(popup->getParent(), nullptr) << "a refusal leaves the popup open";
            // A refused popup stays in the scene, so it is removed here before the next round
            // opens another.
            popup->removeFromParent();
        }
        EXPECT_EQ(UI_CopySceneCategoryList::s_nFindEnteredCopysceneId, c.findId);
        EXPECT_EQ(UI_CopySceneCategoryList::s_eCopySceneTypeSelected, c.kind);
        EXPECT_EQ(UI_CopySceneCategoryList::s_bAutoOpen, c.autoOpen);
        popup->release();
        popup = nullptr;
    }
}

TEST_F(HeroGetApproachTest, BackClosesThePopupThroughItsQuitTimeline)
{
    ASSERT_NE(shown(kHero), nullptr);
    tapEnded(find(popup->getRoot(), "button_back"));
    // Back starts the quit timeline instead of removing the popup at once; a second of stepping
    // completes it.
    EXPECT_NE(popup->getParent(), nullptr) << "it waits for its quit timeline";
    step(1.0);
    EXPECT_EQ(popup->getParent(), nullptr);
}

}  // namespace
