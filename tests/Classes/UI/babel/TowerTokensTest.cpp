/*
 * Tests for tower tokens (BabelHeroBall) and item cards (BabelItem). Each token test builds a
 * token through `token()`, which adds it to the fixture's scene so that `step()` can drive its
 * scheduled actions. The tests then check the token's health bar, its greying, its wings and its
 * result animations. The item test reads the plain item layout directly and uses it as the
 * reference for a kind that the card leaves untouched. It then compares each kind's name, icon,
 * count and chip mark against that reference and a case table.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "Classes/engine_ex/CCQvValueBar.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/Reader/GUIReader.h"
#include "tests/Classes/UI/babel/BabelTestSupport.h"
#include "tests/support/ScreenBoxes.h"

namespace {

using namespace babeltest;

class TowerTokensTest : public TowerFixture {
protected:
    // Builds a token with the first enemy, scale 1 and the bar placed above. It adds the token to
    // the scene only when creation succeeded, so a null result reaches the test's ASSERT instead
    // of `addChild`.
    BabelHeroBall* token(const HeroDynamicData* record, int score, bool showBar)
    {
        BabelHeroBall* ball =
            BabelHeroBall::create(record, kEnemies[0], score, 1.0f, true, showBar);
        if (ball != nullptr) {
            scene->addChild(ball);
        }
        return ball;
    }

    // Looks the tag up inside the token's group node. A missing group also gives null, so a test
    // comparing against null treats a missing group as a missing part.
    static engine::CCNode* part(BabelHeroBall* ball, int tag)
    {
        engine::CCNode* group = ball->getChildByTag(BabelHeroBall::kTagGroup);
        return group != nullptr ? group->getChildByTag(tag) : nullptr;
    }
};

TEST_F(TowerTokensTest, AnAnimatedBarEndsOnTheFractionOfTheScoreAfterItsTenSteps)
{
    // The score 2000 sets both the bar's maximum and its starting value. A fraction of 0.3 should
    // therefore end at 0.3 × 2000 = 600.
    BabelHeroBall* ball = token(nullptr, 2000, true);
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(ball->getBar(), nullptr);
    EXPECT_FLOAT_EQ(ball->getBar()->getMaximumValue(), 2000);
    EXPECT_FLOAT_EQ(ball->getBar()->getValue(), 2000);
    ball->setHPPercent(0.3f, true);
    // One second is long enough for the animated steps to finish.
    step(1.0);
    EXPECT_FLOAT_EQ(ball->getBar()->getValue(), 600);
    EXPECT_FLOAT_EQ(ball->getHPPercent(), 0.3f);
    EXPECT_FALSE(ball->isGrey());
    // The steps are over: nothing moves the bar any more.
    ball->getBar()->setValue(1234);
    step(0.3);
    EXPECT_FLOAT_EQ(ball->getBar()->getValue(), 1234);
}

// A token's health bar is a thin strip above or below its figure, no wider than the place a token
// has in the show's row (125 points), so that it covers neither its own figure nor its neighbours.
TEST_F(TowerTokensTest, TheHealthBarIsAStripBesideTheFigureWithinTheTokensPlace)
{
    // Both placements must keep the bar off the figure's middle, the token's position (320, 480).
    // The bar's bottom lies above 480 only when the bar is placed above.
    for (const bool above : {true, false}) {
        SCOPED_TRACE(above ? "above" : "below");
        BabelHeroBall* ball = BabelHeroBall::create(nullptr, kEnemies[0], 2000, 1.0f, above, true);
        ASSERT_NE(ball, nullptr);
        scene->addChild(ball);
        ball->setPosition(engine::CCPoint(320, 480));
        ASSERT_NE(ball->getBar(), nullptr);
        const engine::CCRect bar = testing_support::NodeBoxOnScreen(ball->getBar());
        EXPECT_LE(bar.extent.width, 125) << testing_support::BoxText(bar);
        // The bar must be at least four times as wide as it is tall. For example, a width of 120
        // allows a height of at most 30.
        EXPECT_LE(bar.extent.height * 4, bar.extent.width) << testing_support::BoxText(bar);
        EXPECT_FALSE(bar.containsPoint(engine::CCPoint(320, 480)))
            << testing_support::BoxText(bar) << " covers the figure's middle";
        EXPECT_EQ(bar.getMinY() > 480, above) << testing_support::BoxText(bar);
        ball->removeFromParent();
    }
}

TEST_F(TowerTokensTest, AFallenFractionGreysTheFigureAtOnceAndRunsNoStep)
{
    BabelHeroBall* ball = token(nullptr, 2000, true);
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(ball->getFigure(), nullptr);
    // 0.005 × 2000 = 10, which the bar shows at once. The value 1234 set by hand then outlasts 0.6
    // s of stepping, which shows that no animation was started.
    ball->setHPPercent(0.005f, true);
    EXPECT_FLOAT_EQ(ball->getBar()->getValue(), 10);
    EXPECT_TRUE(ball->isGrey());
    ball->getBar()->setValue(1234);
    step(0.6);
    EXPECT_FLOAT_EQ(ball->getBar()->getValue(), 1234) << "no progress step ran";
}

TEST_F(TowerTokensTest, WithoutABarTheFractionIsKeptAndNothingGreys)
{
    BabelHeroBall* ball = token(nullptr, 2000, false);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->getBar(), nullptr);
    // Unlike the case with a bar, the fraction is only recorded here: `getHPPercent` returns it,
    // but the figure stays coloured.
    ball->setHPPercent(0.005f, true);
    EXPECT_FLOAT_EQ(ball->getHPPercent(), 0.005f);
    EXPECT_FALSE(ball->isGrey());
}

TEST_F(TowerTokensTest, OnlyAHeroRecordWithAWingLevelShowsWings)
{
    HeroDynamicData winged;
    winged.m_nHeroId = kEnemies[0];
    const int32_t wing = 2;
    // Writes the 32-bit wing level into the last four bytes of the reserved buffer; the assert
    // below confirms that `GetWingLevel` reads back 2.
    std::memcpy(winged.m_aucReserved + HeroDynamicData::RESERVED_SIZE - sizeof wing, &wing,
                sizeof wing);
    ASSERT_EQ(winged.GetWingLevel(), 2);
    auto* wings = engine::extension::CCArmatureDataManager::sharedArmatureDataManager();
    // Registers the wing armature file so a wing part can be built for the winged record.
    wings->addArmatureFileInfo("anim/anim_wingeff_02.ExportJson");

    BabelHeroBall* withRecord = token(&winged, 100, false);
    BabelHeroBall* withoutRecord = token(nullptr, 100, false);
    ASSERT_NE(withRecord, nullptr);
    ASSERT_NE(withoutRecord, nullptr);
    EXPECT_NE(part(withRecord, BabelHeroBall::kTagWing), nullptr);
    EXPECT_EQ(part(withoutRecord, BabelHeroBall::kTagWing), nullptr);
    // A token without a record still gets its grade ring.
    EXPECT_NE(part(withoutRecord, BabelHeroBall::kTagGrade), nullptr) << "the grade's ring";
}

TEST_F(TowerTokensTest, ALostFigureGoesOnFromLoseToLoseAll)
{
    BabelHeroBall* ball = token(nullptr, 100, false);
    ASSERT_NE(ball, nullptr);
    // A set result flag followed by `playcalcanim(false)` starts the "lose" movement.
    ball->setResultFlag(true);
    ball->playcalcanim(false);
    ASSERT_NE(ball->getFigure(), nullptr);
    EXPECT_EQ(ball->getFigure()->getAnimation()->getCurrentMovementID(), "lose");
    // "lose" lasts a third of a second here; "lose_all" follows it.
    step(0.45);
    EXPECT_EQ(ball->getFigure()->getAnimation()->getCurrentMovementID(), "lose_all");
}

TEST_F(TowerTokensTest, AnItemShowsWhatItsKindNames)
{
    // A null name or icon means the card should keep what the plain layout shows. `chip` tells
    // whether the icon's first child must be the chip image.
    struct Case {
        const char* name;
        int kind;
        int id;
        const char* itemName;  // null: as the layout has it
        const char* icon;      // null: as the layout has it
        bool chip;
    };
    const Case cases[] = {
        {"hero", BabelItem::kHero, kHeroes[0], "Hero", "item/item_exp.png", false},
        {"hero part", BabelItem::kHeroPart, kPart, "Chip", "item/item_exp.png", true},
        {"treasure", BabelItem::kTreasure, kTreasure, "Sword", "item/item_gold_01.png", false},
        {"gold", BabelItem::kGold, 0, "Gold", "item/ui_gold.png", false},
        {"gems", BabelItem::kGems, 0, "Gems", "item/item_diamond.png", false},
        {"kind 6", 6, 1, nullptr, nullptr, false},
    };
    // Read straight from the layout file, this widget gives the reference name and icon for the
    // unchanged case.
    engine::ui::Widget* plain =
        engine::extension::GUIReader::shareReader()->widgetFromJsonFile("ui/ui_item_1.ExportJson");
    ASSERT_NE(plain, nullptr);
    const std::string plainName = text(plain, "itme_name");
    const std::string plainIcon = dynamic_cast<engine::ui::ImageView*>(
                                      engine::ui::UIHelper::seekWidgetByName(plain, "item_icon"))
                                      ->getTextureFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count 7 must appear as the text "7" in "word_num_3", on a widget at scale 1.
        BabelItem* item = BabelItem::create(c.kind, c.id, 7);
        ASSERT_NE(item, nullptr);
        engine::ui::Widget* root = item->getItemWidget();
        ASSERT_NE(root, nullptr);
        EXPECT_FLOAT_EQ(root->getScale(), 1.0f);
        EXPECT_EQ(text(root, "word_num_3"), "7");
        auto* icon = engine::ui::UIHelper::seekWidgetByName(root, "item_icon");
        auto* image = dynamic_cast<engine::ui::ImageView*>(icon);
        ASSERT_NE(image, nullptr);
        if (c.itemName == nullptr) {
            EXPECT_EQ(text(root, "itme_name"), plainName);
            EXPECT_EQ(image->getTextureFile(), plainIcon);
        } else {
            EXPECT_EQ(text(root, "itme_name"), c.itemName);
            EXPECT_STREQ(image->getTextureFile(), c.icon);
        }
        // The chip counts only when the icon's first child is an ImageView with the chip texture.
        // Of these cases, only the hero part expects it.
        const auto* chip =
            image->getChildrenCount() > 0
                ? dynamic_cast<engine::ui::ImageView*>(image->getChildren()->objectAtIndex(0))
                : nullptr;
        EXPECT_EQ(
            chip != nullptr && std::strcmp(chip->getTextureFile(), "item/ui_head_chip.png") == 0,
            c.chip);
    }
    // A hero's frame is his grade's.
    BabelItem* hero = BabelItem::create(BabelItem::kHero, kEnemies[2], 1);
    ASSERT_NE(hero, nullptr);
    auto* frame = dynamic_cast<engine::ui::ImageView*>(
        engine::ui::UIHelper::seekWidgetByName(hero->getItemWidget(), "item_b"));
    ASSERT_NE(frame, nullptr);
    EXPECT_STREQ(frame->getTextureFile(), "ui_all/ui_tou_3.png");
}

}  // namespace
