// The list view: how items stack with their gap, how the content follows them, and what the
// list reports for touches on its items.

#include <gtest/gtest.h>

#include <vector>

#include "extensions/editor/GUI/ListView.h"
#include "tests/extensions/editor/GUI/WidgetTestSupport.h"

using namespace widget_test;
using engine::ui::ListView;
using engine::ui::ListViewEventType;

namespace {

// The two numbers of a size or a point, for comparisons that print both on failure.
inline std::vector<float> dims(const engine::CCSize& size)
{
    return {size.width, size.height};
}
inline std::vector<float> dims(const engine::CCPoint& point)
{
    return {point.x, point.y};
}

// Logs each list event as its name and the list's selected index at that moment, e.g. "start@1";
// the name table is indexed directly by the event type, so the types are read as start, end, moved
// in that order.
class ListRecorder : public engine::CCObject {
public:
    void onList(engine::CCObject* sender, ListViewEventType type)
    {
        static const char* const kNames[] = {"start", "end", "moved"};
        // The listener is only registered on a ListView, so the sender is cast without a check.
        auto* list = static_cast<ListView*>(sender);
        events.push_back(std::string(kNames[type]) + "@" +
                         std::to_string(list->getCurSelectedIndex()));
    }

    Log events;
};

// An item of the given size, anchored at its centre, not touch enabled.
Widget* item(const char* name, float width, float height)
{
    Widget* widget = widgetAt(name, CCRect(0, 0, width, height));
    widget->setTouchEnabled(false);
    return widget;
}

// A 200 x 250 vertical list with its lower-left corner at (100, 50) on the screen.
class ListViewTest : public WidgetSceneTest {
protected:
    void SetUp() override
    {
        WidgetSceneTest::SetUp();
        // When the base fixture skips (no list is built), TearDown still runs, which is why it
        // checks the recorder for null.
        if (IsSkipped()) {
            return;
        }
        list = ListView::create();
        list->setSize(CCSize(200, 250));
        list->setPosition(CCPoint(100, 50));
        list->setName("list");
        // The recorder is a reference-counted object created here with one reference, which
        // TearDown gives back before the scene is torn down.
        listRecorder = new ListRecorder();
        list->addEventListenerListView(listRecorder, listvieweventselector(ListRecorder::onList));
        add(list);
    }

    void TearDown() override
    {
        if (listRecorder) {
            listRecorder->release();
        }
        WidgetSceneTest::TearDown();
    }

    void addItems(int count, float height)
    {
        for (int i = 0; i < count; ++i) {
            // Items are named item0, item1, … and are all 80 wide, so with the default centred
            // gravity their centres sit at x 100 of the 200-wide list.
            list->pushBackCustomItem(item(("item" + std::to_string(i)).c_str(), 80, height));
        }
    }

    // Item tops in the content's space, in list order.
    std::vector<float> tops()
    {
        std::vector<float> result;
        for (unsigned int i = 0; i < list->getItems()->count(); ++i) {
            result.push_back(list->getItem(i)->getTopInParent());
        }
        return result;
    }

    ListView* list = nullptr;
    ListRecorder* listRecorder = nullptr;
};

TEST_F(ListViewTest, ItemsStackFromTheTopWithTheMarginBetweenThem)
{
    list->setItemsMargin(10);
    addItems(3, 100);
    // Adding items only marks the layout as pending; the next frame performs it and clears the
    // flag.
    EXPECT_TRUE(list->isRefreshNeeded());
    frame();
    EXPECT_FALSE(list->isRefreshNeeded());
    // 3 items of 100 plus 2 gaps of 10 make 320, more than the 250 view, so the content grows to
    // 320 and the tops fall at 320, 320 - 110 = 210 and 100.
    EXPECT_EQ(dims(list->getInnerContainerSize()), dims(CCSize(200, 320)));
    EXPECT_EQ(tops(), (std::vector<float>{320, 210, 100}));
    EXPECT_FLOAT_EQ(list->getItem(0)->getPosition().x, 100) << "centred by default";
    // A top-aligned 320-high content in a 250 view has its bottom at -70.
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getTopInParent(), 250) << "top-aligned";
}

TEST_F(ListViewTest, AnEmptyListKeepsTheContentAtItsOwnSize)
{
    list->setItemsMargin(10);
    list->refreshView();
    EXPECT_EQ(dims(list->getInnerContainerSize()), dims(CCSize(200, 250)));
    addItems(3, 100);
    frame();
    // Once the items are gone the content shrinks back to the view's own height rather than
    // keeping the 320 it had.
    list->removeAllItems();
    frame();
    EXPECT_EQ(dims(list->getInnerContainerSize()), dims(CCSize(200, 250)));
    EXPECT_EQ(list->getChildrenCount(), 0u);
}

TEST_F(ListViewTest, RemovingTheFirstItemMakesTheNextOneFirstWithoutAMargin)
{
    list->setItemsMargin(10);
    addItems(3, 100);
    frame();
    Widget* second = list->getItem(1);
    list->removeItem(0);
    frame();
    ASSERT_EQ(list->getItem(0), second);
    // After the removal, 2 × 100 + 10 = 210, which is less than 250, so the content stays the
    // view's size and the items stack down from 250.
    EXPECT_EQ(dims(list->getInnerContainerSize()), dims(CCSize(200, 250)))
        << "210 of items in a 250 view";
    EXPECT_FLOAT_EQ(second->getTopInParent(), 250);
    // The second item's top is 250 - 100 - 10 = 140.
    EXPECT_FLOAT_EQ(list->getItem(1)->getTopInParent(), 140);
    EXPECT_EQ(list->getIndex(second), 0);

    // Index 5 is past the end and -1 is below the start; neither call may remove an item.
    list->removeItem(5);
    list->removeItem(-1);
    EXPECT_EQ(list->getItems()->count(), 2u) << "out of range removes nothing";
}

TEST_F(ListViewTest, InsertingPlacesItemsByIndexAndAnIndexPastTheEndAppends)
{
    addItems(2, 50);
    Widget* middle = item("middle", 80, 50);
    Widget* last = item("last", 80, 50);
    Widget* first = item("first", 80, 50);
    // Index 1 goes between item0 and item1, 99 appends after item1, and the negative index puts
    // "first" in front of everything.
    list->insertCustomItem(middle, 1);
    list->insertCustomItem(last, 99);
    list->insertCustomItem(first, -3);
    frame();
    std::vector<std::string> names;
    for (unsigned int i = 0; i < list->getItems()->count(); ++i) {
        names.push_back(list->getItem(i)->getName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"first", "item0", "middle", "item1", "last"}));
    // Five 50-high items with no margin fill the 250 view exactly, so the tops step down by 50
    // from 250.
    EXPECT_EQ(tops(), (std::vector<float>{250, 200, 150, 100, 50}));
    EXPECT_EQ(list->getIndex(last), 4);
    // A widget that was never added gives -1, and an index one past the last item gives nullptr.
    EXPECT_EQ(list->getIndex(item("stranger", 1, 1)), -1);
    EXPECT_EQ(list->getItem(5), nullptr);
}

TEST_F(ListViewTest, DefaultItemsAreClonesOfTheModel)
{
    EXPECT_FALSE(list->pushBackDefaultItem()) << "no model yet";
    Widget* model = item("model", 60, 40);
    list->setItemModel(model);
    // Passing null leaves the earlier model in place.
    list->setItemModel(nullptr);
    EXPECT_EQ(list->getItemModel(), model);
    EXPECT_TRUE(list->pushBackDefaultItem());
    EXPECT_TRUE(list->insertDefaultItem(0));
    ASSERT_EQ(list->getItems()->count(), 2u);
    // The default items are separate copies carrying the model's name and size, not the model
    // itself.
    EXPECT_NE(list->getItem(0), model);
    EXPECT_STREQ(list->getItem(0)->getName(), "model");
    EXPECT_EQ(dims(list->getItem(1)->getSize()), dims(CCSize(60, 40)));
}

TEST_F(ListViewTest, GravityPlacesItemsAcrossTheList)
{
    struct Case {
        const char* name;
        engine::ui::ListViewGravity gravity;
        float x;
    };
    // The rows run in order on one item, so the last row, whose gravity does not apply to a
    // vertical list, expects the centre left by the row before it.
    const std::vector<Case> cases = {
        {"left", engine::ui::LISTVIEW_GRAVITY_LEFT, 40},
        {"right", engine::ui::LISTVIEW_GRAVITY_RIGHT, 160},
        {"centre", engine::ui::LISTVIEW_GRAVITY_CENTER_HORIZONTAL, 100},
        {"a horizontal gravity keeps the last one", engine::ui::LISTVIEW_GRAVITY_TOP, 100},
    };
    addItems(1, 50);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        list->setGravity(row.gravity);
        frame();
        EXPECT_FLOAT_EQ(list->getItem(0)->getPosition().x, row.x);
    }
}

TEST_F(ListViewTest, AHorizontalListRunsItemsLeftToRight)
{
    list->setDirection(engine::ui::SCROLLVIEW_DIR_HORIZONTAL);
    list->setGravity(engine::ui::LISTVIEW_GRAVITY_BOTTOM);
    list->setItemsMargin(5);
    for (int i = 0; i < 3; ++i) {
        list->pushBackCustomItem(item("i", 90, 30));
    }
    frame();
    // 3 × 90 + 2 × 5 = 280, wider than the 200 view, so the content widens to 280 while its height
    // stays the view's 250.
    EXPECT_EQ(dims(list->getInnerContainerSize()), dims(CCSize(280, 250)));
    std::vector<float> lefts;
    for (unsigned int i = 0; i < 3; ++i) {
        lefts.push_back(list->getItem(i)->getLeftInParent());
        EXPECT_FLOAT_EQ(list->getItem(i)->getBottomInParent(), 0);
    }
    // Each left is the previous one plus 90 + 5.
    EXPECT_EQ(lefts, (std::vector<float>{0, 95, 190}));
}

TEST_F(ListViewTest, DirectionsOtherThanVerticalOrHorizontalChangeNothing)
{
    for (auto direction : {engine::ui::SCROLLVIEW_DIR_BOTH, engine::ui::SCROLLVIEW_DIR_NONE}) {
        list->setDirection(direction);
        // The rejected directions leave both the direction and the linear vertical layout it
        // implies unchanged.
        EXPECT_EQ(list->getDirection(), engine::ui::SCROLLVIEW_DIR_VERTICAL);
        EXPECT_EQ(list->getLayoutType(), engine::ui::LAYOUT_LINEAR_VERTICAL);
    }
}

// Each item holds a touch-enabled label; the list reports the item's index for touches on it.
TEST_F(ListViewTest, ATouchOnALabelInsideAnItemReportsThatItemsIndex)
{
    list->setItemsMargin(10);
    for (int i = 0; i < 3; ++i) {
        // Three 60-high rows with a margin of 10 take 200 of the 250 view, so row 1 has its top at
        // 250 - 70 = 180 and its bottom at 120.
        Layout* row = layoutAt(("row" + std::to_string(i)).c_str(), CCRect(0, 0, 200, 60));
        list->pushBackCustomItem(row);
        add(widgetAt(("label" + std::to_string(i)).c_str(), CCRect(10, 10, 100, 40)), row);
    }
    frame();
    // Clears the touch log so that only the presses below are compared.
    recorder->log.clear();
    // The label spans 10 to 50 of its row's height; its middle on screen, wherever the content
    // and the row lie.
    const float contentBottom = 50 + list->getInnerContainer()->getPosition().y;
    const float labelY = contentBottom + list->getItem(1)->getBottomInParent() + 30;

    down(160, labelY);
    up(160, labelY);
    // A plain tap gives the list a start and an end, both for item 1, and the label the whole
    // touch.
    EXPECT_EQ(listRecorder->events, (Log{"start@1", "end@1"}));
    EXPECT_EQ(events(), (Log{"label1.began", "label1.ended"}));

    listRecorder->events.clear();
    down(160, labelY);
    // The list reports each of the two moves for item 1, while the label's touch ends as cancelled
    // after the 20-point move instead of ending normally.
    move(160, labelY + 2);
    move(160, labelY + 20);
    up(160, labelY + 20);
    EXPECT_EQ(listRecorder->events, (Log{"start@1", "moved@1", "moved@1", "end@1"}));
    EXPECT_EQ(events().back(), "label1.canceled");
}

TEST_F(ListViewTest, ACloneCopiesItemsMarginAndDirection)
{
    list->setItemsMargin(10);
    list->setDirection(engine::ui::SCROLLVIEW_DIR_HORIZONTAL);
    addItems(2, 30);
    // The clone is taken before any frame has run.
    auto* copy = dynamic_cast<ListView*>(list->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getItems()->count(), 2u);
    EXPECT_FLOAT_EQ(copy->getItemsMargin(), 10);
    EXPECT_EQ(copy->getDirection(), engine::ui::SCROLLVIEW_DIR_HORIZONTAL);
    // The copy's layout type follows its horizontal direction.
    EXPECT_EQ(copy->getLayoutType(), engine::ui::LAYOUT_LINEAR_HORIZONTAL);
    // A child count of 2 shows the two items are the copy's only children and are not duplicated.
    EXPECT_EQ(copy->getChildrenCount(), 2u) << "only the items are cloned, once each";
}

}  // namespace
