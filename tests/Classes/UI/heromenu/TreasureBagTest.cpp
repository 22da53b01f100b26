// The treasure bag: a card in every cell of its grid whose item the item table has, with the
// count the player holds, and a tap that opens synthesis only for an item that can be obtained.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Classes/UI/UITreasureCard.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/UI_ItemSynthesize.h"
#include "Classes/UI/UI_TreasureBag.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/peer/DemoHeroScreens.h"
#include "tests/peer/DemoWorld.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/HeroScreenManifests.h"

namespace {

// Items of the grid's cells: one a stage drops, one synthesised from materials, one neither, and
// one the item table lacks.
const int kDropped = 7101;
const int kSynthesised = 7102;
const int kNeither = 7103;
const int kNoRow = demoworld::kFirstMaterial;

// Fixture for the treasure-bag tests. It builds the bag over a scene with a chosen set of held
// items. It finds cards by the item id used as each cell's tag, and reads panel pushes and pops
// from the recorded events.
class TreasureBagTest : public screentest::ScreenFixture {
protected:
    // Writes the "home" state and then the "hero_screens" state. The && stops at the first failed
    // write and reports false, so a second state is never written over a half-made folder.
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        return contentkit::WriteState(content, "home") &&
               contentkit::WriteState(content, "hero_screens");
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        // Replaces whatever tree the base fixture set up with the shared content tables, so the
        // three rows below are the only treasure rows this suite adds.
        tree = contentkit::ContentTables();
        // The rows differ only in column 8 ("-1" for kDropped, "0" for the rest) and in columns 9
        // and 10, which only kSynthesised has. The tap test expects exactly these differences to
        // decide which items open synthesis.
        tree.Table(TABLE_TREASURE)
            .Row({{0, std::to_string(kDropped)},
                  {1, "Elixir"},
                  {3, contentkit::BagItemPicture(kDropped)},
                  {8, "-1"}})
            .Row({{0, std::to_string(kSynthesised)},
                  {1, "Jade"},
                  {3, contentkit::BagItemPicture(kSynthesised)},
                  {8, "0"},
                  {9, "3"},
                  {10, "2"}})
            .Row({{0, std::to_string(kNeither)},
                  {1, "Book"},
                  {3, contentkit::BagItemPicture(kNeither)},
                  {8, "0"}});
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Both layouts are needed: ABagWithoutItsGridGivesNoScreen removes the second one and
        // expects create to fail.
        writeLayouts({"ui_itembag.ExportJson", "ui_itembag_ys.ExportJson"});
        // Loads the shared sheet into the frame cache so the pictures named in column 3 resolve
        // when the cards are built.
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
    }

    static PersonalBaseData* base()
    {
        return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
    }

    // Stores the held counts before the bag is created. The bag is added to the scene only when
    // create succeeds; a null result is passed back for the test to assert on.
    UI_TreasureBag* shown(const std::map<int, int>& held)
    {
        PersonalBaseInfo info;
        info.m_mapItems = held;
        base()->setPersonalBaseData(info);
        UI_TreasureBag* bag = UI_TreasureBag::create();
        if (bag != nullptr) {
            scene->addChild(bag);
        }
        return bag;
    }

    static engine::ui::Widget* cell(UI_TreasureBag* bag, int item)
    {
        // Cells are found by tag, and each cell's tag is the item id, so a wrong id yields null
        // rather than another item's cell.
        return engine::ui::UIHelper::seekWidgetByTag(bag->getScrollView(), item);
    }

    // The card in the item's cell; null when the cell holds none.
    static UITreasureCard* card(UI_TreasureBag* bag, int item)
    {
        engine::ui::Widget* holder = cell(bag, item);
        // A missing cell and a cell with no children both end with null, as does a cell whose
        // children include no card.
        engine::CCArray* children = holder != nullptr ? holder->getChildren() : nullptr;
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
            if (auto* found = dynamic_cast<UITreasureCard*>(children->objectAtIndex(i))) {
                return found;
            }
        }
        return nullptr;
    }

    int pops() const
    {
        // Events are not cleared here, so the count is cumulative: BackLeavesWhenTheFingerLifts
        // expects 0 after the press and 1 after the lift.
        const std::vector<int> indexes = events.indexes();
        return static_cast<int>(std::count(indexes.begin(), indexes.end(), EVENT_POP_PANEL));
    }

    std::vector<int> pushedPanels()
    {
        // One frame is stepped first so events queued by the tap are delivered. All events are
        // cleared afterwards, so the next call sees only what happened after this one.
        step(0.02);
        std::vector<int> panels;
        for (const EventDefine& event : events.events) {
            if (event.index == EVENT_PUSH_PANEL) {
                panels.push_back(event.nParam1);
            }
        }
        events.events.clear();
        return panels;
    }
};

TEST_F(TreasureBagTest, EveryItemWithACellShowsTheCountHeldAndOneNotHeldShowsNone)
{
    // kSynthesised is left out of the held map, so its card must show "0" rather than no count.
    UI_TreasureBag* bag = shown({{kDropped, 4}, {kNeither, 12}});
    ASSERT_NE(bag, nullptr);
    struct Case {
        const char* name;
        int item;
        const char* count;
    };
    const std::vector<Case> cases = {
        {"held", kDropped, "4"},
        {"held more", kNeither, "12"},
        {"not held", kSynthesised, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UITreasureCard* shownCard = card(bag, c.item);
        ASSERT_NE(shownCard, nullptr);
        EXPECT_EQ(shownCard->getTreasureId(), c.item);
        auto* count = dynamic_cast<engine::ui::LabelAtlas*>(
            engine::ui::UIHelper::seekWidgetByName(shownCard, "word_num_3"));
        ASSERT_NE(count, nullptr);
        EXPECT_STREQ(count->getStringValue(), c.count);
        // The card fills its cell's width, in the cell's middle.
        const float width = shownCard->getSize().width * shownCard->getScaleX();
        const engine::CCSize& box = cell(bag, c.item)->getSize();
        EXPECT_NEAR(width, box.width, 0.5f);
        // Position plus half the scaled size must land on the cell's middle within half a point.
        // For example, a cell 100 wide with a card scaled to 100 wide needs x = 0, giving 0 + 50 =
        // 50.
        EXPECT_NEAR(shownCard->getPosition().x + width / 2, box.width / 2, 0.5f);
        EXPECT_NEAR(
            shownCard->getPosition().y + shownCard->getSize().height * shownCard->getScaleY() / 2,
            box.height / 2, 0.5f);
    }
    // kNoRow still has a cell in the layout, but no table row, so no card may be placed in it.
    EXPECT_EQ(card(bag, kNoRow), nullptr) << "a cell of an item the table lacks stays empty";
}

TEST_F(TreasureBagTest, ATapOpensSynthesisOnlyForAnItemThatCanBeObtained)
{
    UI_TreasureBag* bag = shown({});
    ASSERT_NE(bag, nullptr);
    struct Case {
        const char* name;
        int item;
        std::vector<int> pushed;
    };
    const std::vector<Case> cases = {
        {"dropped by a stage", kDropped, {PANEL_ITEM_SYNTHESIZE}},
        {"synthesised", kSynthesised, {PANEL_ITEM_SYNTHESIZE}},
        {"neither", kNeither, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset before each tap so that a case which opens nothing cannot pass on the value a
        // previous case left.
        UI_ItemSynthesize::s_nTargetItem = 0;
        bag->itemTouched(cell(bag, c.item), engine::ui::TOUCH_EVENT_BEGAN);
        // The begin phase alone must open nothing; only the end phase acts.
        EXPECT_TRUE(pushedPanels().empty()) << "nothing before the finger lifts";
        bag->itemTouched(cell(bag, c.item), engine::ui::TOUCH_EVENT_ENDED);
        EXPECT_EQ(pushedPanels(), c.pushed);
        // The synthesis screen opens on the tapped item.
        EXPECT_EQ(UI_ItemSynthesize::s_nTargetItem, c.pushed.empty() ? 0 : c.item);
    }
}

TEST_F(TreasureBagTest, AGridShorterThanTheViewKeepsTheViewsHeightAndDoesNotBounce)
{
    UI_TreasureBag* bag = shown({});
    ASSERT_NE(bag, nullptr);
    engine::ui::ScrollView* view = bag->getScrollView();
    // An empty bag's grid is shorter than the view, yet the inner container must still be exactly
    // as tall as the view.
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, view->getSize().height);
    EXPECT_FALSE(view->isBounceEnabled());
}

TEST_F(TreasureBagTest, BackLeavesWhenTheFingerLifts)
{
    UI_TreasureBag* bag = shown({});
    ASSERT_NE(bag, nullptr);
    // The handler is called with no sender, so it must not depend on which widget was touched.
    bag->buttonBackTouched(nullptr, engine::ui::TOUCH_EVENT_BEGAN);
    step(0.02);
    EXPECT_EQ(pops(), 0);
    bag->buttonBackTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    step(0.02);
    EXPECT_EQ(pops(), 1);
}

TEST_F(TreasureBagTest, ABagWithoutItsGridGivesNoScreen)
{
    // With the grid layout gone, create must return null rather than a bag without a scroll view.
    folder.Remove("ui/ui_itembag_ys.ExportJson");
    EXPECT_EQ(UI_TreasureBag::create(), nullptr);
}

TEST_F(TreasureBagTest, SnapshotOfTheTreasureBag)
{
    UI_TreasureBag* bag = shown({{kDropped, 4}, {kNeither, 12}});
    ASSERT_NE(bag, nullptr);
    // A full second passes so the screen's first frames have drawn before the frame is saved.
    step(1.0);
    testing_support::OffscreenGL::shared()->saveFrame("treasure_bag");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
