/*
 * Checks how UI_RewardItem turns a reward kind, id and count given to setData into the head
 * picture, frame, count text, part mark and star row it shows, using the hero, part and treasure
 * rows the fixture adds. Each case builds a fresh icon with made(), which puts it on the fixture's
 * scene, and reads the icon's widgets back by their layout names. Each case removes its icon
 * before the next one starts. Unknown kinds and missing rows are compared against an icon that
 * never got data, and a final case saves a rendered row of icons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/UI_RewardItem.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "tests/Classes/UI/rewards/RewardsFixture.h"

namespace {

using engine::ui::ImageView;
using engine::ui::LabelAtlas;

class RewardItemTest : public rewardtest::RewardsFixture {
protected:
    // The tree is replaced wholesale first, so the reward rows must be added after that assignment
    // or they would be lost.
    void Customise(tablefixture::TableTree& tree) override
    {
        tree = contentkit::ContentTables();
        tree.Client().Set("network", "version_url", "").Set("network", "serverlist_url", "");
        rewardtest::AddRewardRows(tree);
    }

    // Returns nullptr when init fails, after deleting the icon, so every caller asserts on the
    // result. Otherwise the icon is autoreleased and the scene's addChild keeps it alive until the
    // case calls removeFromParent.
    UI_RewardItem* made()
    {
        auto* icon = new UI_RewardItem();
        if (!icon->init()) {
            delete icon;
            return nullptr;
        }
        icon->autorelease();
        scene->addChild(icon);
        return icon;
    }

    // Looks the widget up by its layout name; the cast takes it for an ImageView without checking.
    static ImageView* image(UI_RewardItem* icon, const char* name)
    {
        return static_cast<ImageView*>(icon->getWidgetByName(name));
    }
    static std::string count(UI_RewardItem* icon)
    {
        // The text of the "num" label; the cases below expect "" where no amount is shown.
        return static_cast<LabelAtlas*>(icon->getWidgetByName("num"))->getStringValue();
    }
    // The frame shown: the item frame's or the hero frame's picture, "" when neither shows.
    static std::string frame(UI_RewardItem* icon)
    {
        // Exactly one of the two frames must be visible to name a picture; both or neither give
        // "".
        if (image(icon, "layer_bg")->isVisible() && !image(icon, "head_jamb")->isVisible()) {
            return image(icon, "layer_bg")->getTextureFile();
        }
        if (image(icon, "head_jamb")->isVisible() && !image(icon, "layer_bg")->isVisible()) {
            return image(icon, "head_jamb")->getTextureFile();
        }
        return "";
    }
};

// For currency kinds the id is the amount shown and the count is unused: gems {5, 12, 9} show
// "12". Gold with id 0 shows "" even though its count is 500. Treasure 301 has quality 5 in column
// 2, so its frame is ui_item_5, while item 302 has quality 2 and gets ui_item_2. Hero 2001 has
// grade 3 in column 101, giving ui_tou_3. Part 401 points at hero 2001 through column 4, so it
// shows that hero's head with the part mark on.
TEST_F(RewardItemTest, EachKindShowsItsPictureFrameAndCount)
{
    struct Case {
        const char* name;
        int kind, id, count;
        std::string picture, frame, number;
        bool partMark;
    };
    const std::vector<Case> cases = {
        {"moonlight", 8, 40, 0, "item/item_moon.png", "ui_all/ui_item_3.png", "40", false},
        {"gems", 5, 12, 9, "item/item_diamond.png", "ui_all/ui_item_4.png", "12", false},
        {"gems of kind 6", 6, 7, 0, "item/item_diamond.png", "ui_all/ui_item_3.png", "7", false},
        {"gold", 3, 500, 0, "item/item_gold_01.png", "ui_all/ui_item_3.png", "500", false},
        {"gold without an amount", 3, 0, 500, "item/item_gold_01.png", "ui_all/ui_item_3.png", "",
         false},
        {"energy", 4, 30, 0, "item/item_tili.png", "ui_all/ui_item_3.png", "30", false},
        {"part points", 10, 8, 0, "item/ui_hj.png", "ui_all/ui_item_3.png", "8", false},
        {"experience", 11, 90, 0, "item/item_exp.png", "ui_all/ui_item_3.png", "90", false},
        {"treasure", 1, 301, 2, "item/t_301.png", "ui_all/ui_item_5.png", "2", false},
        {"item", 7, 302, 4, "item/t_wide.png", "ui_all/ui_item_2.png", "4", false},
        {"hero", 0, 2001, 1, "head/h_2001.png", "ui_all/ui_tou_3.png", "1", false},
        {"hero part", 2, 401, 6, "head/h_2001.png", "ui_all/ui_tou_3.png", "6", true},
        {"a negative count", 1, 301, -3, "item/t_301.png", "ui_all/ui_item_5.png", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_RewardItem* icon = made();
        ASSERT_NE(icon, nullptr);
        icon->setData(c.kind, c.id, c.count);
        EXPECT_EQ(std::string(image(icon, "layer_head")->getTextureFile()), c.picture);
        EXPECT_EQ(frame(icon), c.frame);
        EXPECT_EQ(count(icon), c.number);
        EXPECT_EQ(image(icon, "chip_icon")->isVisible(), c.partMark);
        // Detaching the icon keeps each case's icon off the scene while the next one is checked.
        icon->removeFromParent();
    }
}

// Every case passes count 5, but none may change what the freshly loaded layout shows.
TEST_F(RewardItemTest, UnknownKindsAndMissingRowsLeaveTheIconAsLoaded)
{
    struct Case {
        const char* name;
        int kind, id;
    };
    const std::vector<Case> cases = {
        {"kind 9", 9, 40},
        {"kind 12", 12, 40},
        {"no reward", -1, 40},
        {"no such hero", 0, 999},
        {"no such part", 2, 999},
        {"no such item", 1, 999},
        {"no such treasure", 7, 999},
    };
    // The reference icon never gets setData, so its widgets hold the layout's own pictures and
    // visibility.
    UI_RewardItem* loaded = made();
    ASSERT_NE(loaded, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_RewardItem* icon = made();
        ASSERT_NE(icon, nullptr);
        icon->setData(c.kind, c.id, 5);
        for (const char* name : {"layer_head", "layer_bg", "head_jamb", "chip_icon"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(std::string(image(icon, name)->getTextureFile()),
                      image(loaded, name)->getTextureFile());
            EXPECT_EQ(image(icon, name)->isVisible(), image(loaded, name)->isVisible());
        }
        EXPECT_EQ(count(icon), count(loaded));
        // The star row stays hidden even for kind 0 when hero 999 has no row.
        EXPECT_FALSE(icon->getWidgetByName("star")->isVisible());
        icon->removeFromParent();
    }
}

// Hero 2001 has "2" in column 11 and "4" in column 12, so two of its four stars are lit. Copies
// sit on one line, each width − 2 to the right of the last. With a 20-point star the pitch is 18,
// so slot 3 lands at x1 + 54.
TEST_F(RewardItemTest, AHeroShowsItsLitAndUnlitStarsOverlappingByTwoPoints)
{
    UI_RewardItem* icon = made();
    ASSERT_NE(icon, nullptr);
    icon->setData(0, 2001, 1);
    ImageView* first = icon->starAt(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(icon->getWidgetByName("star")->isVisible());
    const float x1 = first->getPositionX();
    const float pitch = first->getSize().width - 2;
    // 2 of 4 lit: the layout's star, one copy of it, then two unlit ones.
    const std::vector<std::string> pictures = {first->getTextureFile(), first->getTextureFile(),
                                               "ui_all/ui_lvstar_1.png", "ui_all/ui_lvstar_1.png"};
    for (int slot = 1; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        ImageView* star = icon->starAt(slot);
        ASSERT_NE(star, nullptr);
        EXPECT_NE(star, first);
        EXPECT_EQ(std::string(star->getTextureFile()), pictures[slot]);
        EXPECT_FLOAT_EQ(star->getPositionX(), x1 + slot * pitch);
        EXPECT_FLOAT_EQ(star->getPositionY(), first->getPositionY());
        EXPECT_EQ(star->getParent(), first->getParent());
    }
    // Only slots 0 to 3 exist for four stars, so slot 4 is null.
    EXPECT_EQ(icon->starAt(4), nullptr);
}

// setStar adds total − 1 copies beside the layout's star, capped at kMaxStars − 1. A total of 0 or
// 1 adds none. For "three of five" it adds 4 copies, and three of the five slots show the lit
// picture.
TEST_F(RewardItemTest, StarRowsHoldAtMostSevenStars)
{
    struct Case {
        const char* name;
        int lit, total;
        int made;
    };
    const std::vector<Case> cases = {
        {"no slots", 0, 0, 0},
        {"one slot", 1, 1, 0},
        {"three of five", 3, 5, 4},
        {"more slots than the row holds", 9, 12, UI_RewardItem::kMaxStars - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_RewardItem* icon = made();
        ASSERT_NE(icon, nullptr);
        const unsigned int before = icon->starAt(0)->getParent()->getChildrenCount();
        icon->setStar(c.lit, c.total);
        EXPECT_EQ(icon->starAt(0)->getParent()->getChildrenCount(), before + c.made);
        // Slot 0 is the layout's star, whose picture is the lit one, so it starts the count at 1.
        int lit = 1;
        for (int slot = 1; slot <= c.made; ++slot) {
            lit += std::string(icon->starAt(slot)->getTextureFile()) ==
                   icon->starAt(0)->getTextureFile();
        }
        // Lit slots are capped by the slots made: 9 lit in a row of kMaxStars counts kMaxStars.
        EXPECT_EQ(lit, c.made == 0 ? 1 : std::min(c.lit, c.made + 1));
        icon->removeFromParent();
    }
}

TEST_F(RewardItemTest, SnapshotOfARowOfRewards)
{
    // Each triple is kind, id, count; the icons sit 120 apart from x = 20 to x = 500 on y = 420.
    const int rewards[][3] = {{0, 2001, 1}, {2, 401, 6}, {1, 301, 2}, {3, 500, 0}, {5, 12, 0}};
    float x = 20;
    for (const auto& reward : rewards) {
        UI_RewardItem* icon = made();
        ASSERT_NE(icon, nullptr);
        icon->setData(reward[0], reward[1], reward[2]);
        icon->setPosition(engine::CCPoint(x, 420));
        x += 120;
    }
    // Advancing the scene lets it draw before the frame is saved and checked for drawn pixels.
    step(0.1);
    testing_support::OffscreenGL::shared()->saveFrame("reward_items");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
