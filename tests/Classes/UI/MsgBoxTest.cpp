/*
 * Tests UIMsgBox by building boxes from layouts, pictures and table rows that the screen fixture
 * writes before each test. The button tests call buttonTouched directly. They check the order of
 * what follows: the owner's listener, the click sound, the box leaving the scene, and then the
 * stored game event, the touch block and the close report. The reward tests point the static
 * UI_CDKEY::result at a local result before calling cdkeyReward and clear it afterwards. They then
 * read where each icon card lands inside the "item" container. The layout tests run a frame and
 * compare the on-screen boxes of the prompt, the panel and the buttons.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/cdkey/UI_CDKEY.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UI_HeroPartCard.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "Classes/table/TableDefine.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/ScreenBoxes.h"

namespace {

// These ids tie the table rows below to the gift items: kHero is the hero row's id and is named
// again in column 4 of the hero part row. kHeroHead is both the picture written to the content
// folder and the hero row's column 3.
const int kHero = 2001;
const int kHeroPart = 3001;
const char* const kHeroHead = "hero/head_2001.png";

// The owner of a box: notes each press and whether the box still stood at that moment.
class Owner : public engine::CCObject {
public:
    // This runs at the moment the box calls its listener, so the parent and the last sound it
    // records show the box's state before its own follow-up steps. The first test relies on this
    // to prove that the listener comes before the removal and before the click sound.
    void pressed(engine::CCObject* sender, int tag)
    {
        tags.push_back(tag);
        boxStillShown = static_cast<engine::CCNode*>(sender)->getParent() != nullptr;
        soundBeforeListener = settings()->getLastEffect();
    }

    // The settings are reached through the game singleton, so this reads the same object the box
    // records its last played effect in.
    static GameSettingData* settings()
    {
        return Game::sharedGame()->GetDataCenter()->getGameSettingData();
    }

    std::vector<int> tags;
    bool boxStillShown = false;
    std::string soundBeforeListener;
};

class MsgBoxTest : public screentest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Every layout that a test below passes to makeBox or shownBox is listed here.
        writeLayouts({"ui_tishijm_2.ExportJson", "ui_tishijm_4.ExportJson",
                      "ui_tishijm_5.ExportJson", "ui_tishijm_6.ExportJson",
                      "ui_tishijm_7.ExportJson", "ui_dhm_jl.ExportJson", "ui_item.ExportJson",
                      "ui_tou.ExportJson", "ui_suipian_3.ExportJson"});
        // The shared sheet written by writeSuiteContent is put into the sprite frame cache, so its
        // frames can be found by name once the layouts load.
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
    }

    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        // With &&, a failure to write the sheet skips the picture and reports failure. The hero
        // head is written as a 120 by 120 picture.
        return contentkit::WriteSharedSheet(content) &&
               contentkit::WritePicture(content, kHeroHead, 120, 120);
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        // The dictionary row holds a format with one %d, which openReward(2) is expected to turn
        // into "第2天的奖励".
        tree.Table(TABLE_DICT)
            .Row({{0, "100"}, {1, "IDS_20150213_openreward_result"}, {2, "第%d天的奖励"}});
        // Day 2: gold, gems, nothing, moonlight.
        tree.Table(TABLE_OPENREWARD)
            .Row({{0, "2"},
                  {1, "3"},
                  {2, "500"},
                  {3, "1"},
                  {4, "5"},
                  {5, "20"},
                  {6, "1"},
                  {7, "-1"},
                  {10, "8"},
                  {11, "30"},
                  {12, "1"}});
        // The hero row puts kHeroHead in column 3, so the hero card built by cdkeyReward has a
        // picture to draw.
        tree.Table(TABLE_HERO)
            .Row({{0, std::to_string(kHero)}, {1, "Hero"}, {3, kHeroHead}, {11, "3"}, {13, "2"}});
        // Column 4 of the part row names kHero, linking the part to the hero row above.
        tree.Table(TABLE_HEROPART)
            .Row({{0, std::to_string(kHeroPart)}, {1, "Part"}, {4, std::to_string(kHero)}});
        // Quest 7: no first reward, 40 gold as the second.
        tree.Table(TABLE_DAILYQUESTS)
            .Row({{0, "7"}, {6, "-1"}, {9, "3"}, {10, "40"}, {11, "1"}, {13, "none"}});
    }

    // If init or loadModel fails, the object has not been autoreleased yet, so it is deleted here
    // and null is returned. On success, autorelease means the caller gets a box it does not own.
    UIMsgBox* makeBox(const char* layout)
    {
        auto* box = new UIMsgBox();
        if (!box->init() || !box->loadModel(layout)) {
            delete box;
            return nullptr;
        }
        box->autorelease();
        return box;
    }

    // A box on screen whose "enter" has ended, with the events so far forgotten.
    UIMsgBox* shownBox(const char* layout, Owner* owner)
    {
        UIMsgBox* box = makeBox(layout);
        if (box == nullptr) {
            return nullptr;
        }
        // The listener is attached before the box joins the scene, so every press made in a test
        // reaches the given owner.
        box->addButtonTouchEventListener(owner, msgboxbuttonselector(Owner::pressed));
        scene->addChild(box);
        step(0.5);
        events.events.clear();
        return box;
    }

    engine::ui::Widget* button(UIMsgBox* box, int tag)
    {
        // This searches the whole widget tree under the root and returns null when the layout has
        // no widget with that tag. The prompt test relies on the null to skip absent buttons.
        return engine::ui::UIHelper::seekWidgetByTag(box->getRootWidget(), tag);
    }

    // Where the middle of every icon's card stands in the box's "item" container, by tag: the
    // middle of the layout the card is made of, which fills the card.
    std::vector<engine::CCPoint> iconMiddles(UIMsgBox* box, int tags)
    {
        std::vector<engine::CCPoint> middles;
        engine::ui::Widget* container = box->getWidgetByName("item");
        for (int tag = 0; tag < tags; ++tag) {
            engine::CCNode* icon = container->getChildByTag(tag);
            // Missing tags are skipped rather than failed. For example, openReward asks for 4
            // tags, but its empty third slot has no icon, so only 3 middles come back.
            if (icon == nullptr || icon->getChildren() == nullptr) {
                continue;
            }
            auto* card = dynamic_cast<engine::ui::Widget*>(icon->getChildren()->objectAtIndex(0));
            if (card == nullptr) {
                ADD_FAILURE() << "icon " << tag << " is not made of a layout";
                continue;
            }
            const engine::CCSize size = card->getSize();
            // The card's middle is taken to world space and back into the container's space. This
            // folds in the card's and the icon's own positions and scales.
            const engine::CCPoint middle = container->convertToNodeSpace(
                card->convertToWorldSpace(engine::CCPoint(size.width / 2, size.height / 2)));
            // The coordinates are rounded so the tests can compare them with exact whole numbers
            // such as -120 and 60.
            middles.push_back(engine::CCPoint(std::round(middle.x), std::round(middle.y)));
        }
        return middles;
    }

    // The x of every icon's middle in the box's "item" container, by tag.
    std::vector<float> iconXs(UIMsgBox* box, int tags)
    {
        std::vector<float> xs;
        for (const engine::CCPoint& middle : iconMiddles(box, tags)) {
            xs.push_back(middle.x);
        }
        return xs;
    }

    Owner owner;
};

// The stored event is bound to button 2 and that same button is pressed. The listener then sees
// the box still on screen and no sound yet. The click sound and the removal come straight after.
// Once a frame passes, the events arrive in this order: the stored event with its own parameters,
// the touch block with nParam1 1, and the close report with nParam1 0.
TEST_F(MsgBoxTest, PressCallsTheListenerThenQueuesTheEventThenUnblocksThenReportsTheClose)
{
    UIMsgBox* box = shownBox("ui_tishijm_4.ExportJson", &owner);
    ASSERT_NE(box, nullptr);
    EventDefine stored;
    stored.index = EVENT_CONFIRM_RESET_STAGE;
    stored.nParam1 = 10003;
    stored.strParam = "stage";
    box->setBtnGameEvent(2, stored);
    box->buttonTouched(button(box, 2), engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(owner.tags, std::vector<int>({2}));
    EXPECT_TRUE(owner.boxStillShown);
    EXPECT_EQ(owner.soundBeforeListener, "");
    EXPECT_EQ(Owner::settings()->getLastEffect(), "sound/btnclick.wav");
    EXPECT_EQ(box->getParent(), nullptr);
    step(0.02);
    ASSERT_EQ(events.indexes(), std::vector<int>({EVENT_CONFIRM_RESET_STAGE, EVENT_TOUCH_BLOCK,
                                                  EVENT_MSGBOX_CLOSED}));
    EXPECT_EQ(events.events[0].nParam1, 10003);
    EXPECT_EQ(events.events[0].strParam, "stage");
    EXPECT_EQ(events.events[1].nParam1, 1);
    EXPECT_EQ(events.events[2].nParam1, 0);
}

// The stored event belongs to button 2, so pressing button 1 sends only the touch block and the
// close report.
TEST_F(MsgBoxTest, AButtonWithoutStoredEventOnlyInformsTheOwnerAndCloses)
{
    UIMsgBox* box = shownBox("ui_tishijm_4.ExportJson", &owner);
    ASSERT_NE(box, nullptr);
    EventDefine stored;
    stored.index = EVENT_CONFIRM_RESET_STAGE;
    box->setBtnGameEvent(2, stored);
    box->buttonTouched(button(box, 1), engine::ui::TOUCH_EVENT_ENDED);
    step(0.02);
    EXPECT_EQ(owner.tags, std::vector<int>({1}));
    EXPECT_EQ(events.indexes(), std::vector<int>({EVENT_TOUCH_BLOCK, EVENT_MSGBOX_CLOSED}));
}

// Only TOUCH_EVENT_ENDED counts as a press. Began, moved and canceled leave the box in the scene,
// tell the owner nothing and send no event.
TEST_F(MsgBoxTest, TouchesThatDoNotEndOnAButtonChangeNothing)
{
    UIMsgBox* box = shownBox("ui_tishijm_4.ExportJson", &owner);
    ASSERT_NE(box, nullptr);
    for (engine::ui::TouchEventType type :
         {engine::ui::TOUCH_EVENT_BEGAN, engine::ui::TOUCH_EVENT_MOVED,
          engine::ui::TOUCH_EVENT_CANCELED}) {
        box->buttonTouched(button(box, 2), type);
    }
    step(0.02);
    EXPECT_TRUE(owner.tags.empty());
    EXPECT_EQ(box->getParent(), scene);
    EXPECT_TRUE(events.events.empty());
    // The root takes the touches that miss the buttons, so nothing beneath is reached.
    EXPECT_TRUE(box->getRootWidget()->isTouchEnabled());
}

// Each box is made by its own makeBox call. Pressing the first box must not reach the second box's
// owner or take the second box off the scene.
TEST_F(MsgBoxTest, TwoBoxesOfOneLayoutCloseIndependently)
{
    Owner other;
    UIMsgBox* first = shownBox("ui_tishijm_4.ExportJson", &owner);
    UIMsgBox* second = shownBox("ui_tishijm_4.ExportJson", &other);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->buttonTouched(button(first, 2), engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(owner.tags, std::vector<int>({2}));
    EXPECT_TRUE(other.tags.empty());
    EXPECT_EQ(second->getParent(), scene);
    // The second box's prompt and timelines are its own.
    second->setPrompt("Still here");
    // Tag 4 in the second box's tree is the label that setPrompt writes to.
    EXPECT_STREQ(static_cast<engine::ui::Label*>(
                     engine::ui::UIHelper::seekWidgetByTag(second->getRootWidget(), 4))
                     ->getStringValue(),
                 "Still here");
    // A null target still starts the "quit" timeline. It is checked on the second box after the
    // first box has already closed.
    second->removeWithAnimation(nullptr);
    EXPECT_TRUE(second->getAnimationByName("quit")->isPlaying());
}

TEST_F(MsgBoxTest, GiftCodeIconsAreCentredOnTheContainer)
{
    struct Case {
        const char* name;
        int items;
        std::vector<float> xs;
    };
    // The cards are expected 120 apart and centred on the container's origin. Card i of n sits at
    // (i - (n - 1) / 2) * 120, so three cards give -120, 0 and 120.
    const std::vector<Case> cases = {
        {"one item", 1, {0}},
        {"two items", 2, {-60, 60}},
        {"three items", 3, {-120, 0, 120}},
    };
    SCPayCDKeyRet result;
    // cdkeyReward reads its items from this static pointer. It is pointed at the local result here
    // and set back to null after the loop.
    UI_CDKEY::result = &result;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // cleanup empties the result between cases, so each case shows only its own items.
        result.cleanup();
        result.SetText("Gift");
        for (int i = 0; i < c.items; ++i) {
            DROP_ITEM_DEFINE item;
            item.m_nKind = eRes_Gold;
            item.m_nId = 100 * (i + 1);
            result.addItem(item);
        }
        UIMsgBox* box = makeBox("ui_dhm_jl.ExportJson");
        ASSERT_NE(box, nullptr);
        box->cdkeyReward();
        EXPECT_EQ(iconXs(box, c.items), c.xs);
    }
    UI_CDKEY::result = nullptr;
}

TEST_F(MsgBoxTest, AGiftWithAHeroAndAHeroPartShowsTheirCardsInARowAcrossTheMiddle)
{
    SCPayCDKeyRet result;
    UI_CDKEY::result = &result;
    result.SetText("Gift");
    // The three items are a hero, a hero part and gold, in that order, so tags 0, 1 and 2 are
    // expected to hold a hero card, a part card and a gold icon.
    for (const auto& [kind, id] : std::vector<std::pair<int, int>>{
             {eRes_Hero, kHero}, {eRes_HeroPart, kHeroPart}, {eRes_Gold, 500}}) {
        DROP_ITEM_DEFINE item;
        item.m_nKind = kind;
        item.m_nId = id;
        item.m_nCount = 1;
        result.addItem(item);
    }
    UIMsgBox* box = shownBox("ui_dhm_jl.ExportJson", &owner);
    ASSERT_NE(box, nullptr);
    box->cdkeyReward();
    engine::ui::Widget* container = box->getWidgetByName("item");
    auto* hero = dynamic_cast<UIHeroListCard*>(container->getChildByTag(0));
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getHeroData().m_nHeroId, kHero);
    auto* part = dynamic_cast<UI_HeroPartCard*>(container->getChildByTag(1));
    ASSERT_NE(part, nullptr);
    ASSERT_NE(part->getHeroPartData(), nullptr);
    EXPECT_EQ(static_cast<int>(part->getHeroPartData()->nId), kHeroPart);
    const std::vector<engine::CCPoint> middles = iconMiddles(box, 3);
    ASSERT_EQ(middles.size(), 3u);
    for (size_t i = 0; i < middles.size(); ++i) {
        SCOPED_TRACE(i);
        // With i running from 0 to 2, (i - 1) * 120 gives -120, 0 and 120, all at y 0, making one
        // row centred on the container.
        EXPECT_EQ(middles[i].x, (static_cast<float>(i) - 1) * 120);
        EXPECT_EQ(middles[i].y, 0);
    }
    // The row's middle is the screen's, and the box lies inside the screen.
    const engine::CCPoint origin = container->convertToWorldSpace(engine::CCPoint(0, 0));
    EXPECT_EQ(std::round(origin.x), 320);
    EXPECT_GT(origin.y, 300);
    EXPECT_LT(origin.y, 660);
    // One frame is drawn before the saved image is written and the drawing check is made.
    frame();
    testing_support::OffscreenGL::shared()->saveFrame("msgbox_reward_hero_and_part");
    EXPECT_TRUE(screentest::drewSomething());
    UI_CDKEY::result = nullptr;
}

TEST_F(MsgBoxTest, TheGiftsNameIsShownThroughThePeerTextRule)
{
    SCPayCDKeyRet result;
    UI_CDKEY::result = &result;
    result.SetText("\xd0\xc2\xca\xd6\xc0\xf1\xb0\xfc");  // 新手礼包 in GBK
    UIMsgBox* box = makeBox("ui_dhm_jl.ExportJson");
    ASSERT_NE(box, nullptr);
    // The label is expected to hold the same words as UTF-8 text, so cdkeyReward must convert the
    // gift's text rather than copy its bytes.
    box->cdkeyReward();
    EXPECT_STREQ(
        static_cast<engine::ui::Label*>(box->getWidgetByName("Label_giftname"))->getStringValue(),
        "新手礼包");
    UI_CDKEY::result = nullptr;
}

TEST_F(MsgBoxTest, OpenServerRewardsKeepTheirSlotsAndTitleTheDay)
{
    UIMsgBox* box = makeBox("ui_dhm_jl.ExportJson");
    ASSERT_NE(box, nullptr);
    // Day 2 fills four slots spaced 120 apart, at -180, -60, 60 and 180. The third slot is
    // "nothing", so no icon stands at 60, and the others keep their places instead of closing up
    // around the centre.
    box->openReward(2);
    EXPECT_EQ(iconXs(box, 4), std::vector<float>({-180, -60, 180}));
    EXPECT_STREQ(
        static_cast<engine::ui::Label*>(box->getWidgetByName("Label_giftname"))->getStringValue(),
        "第2天的奖励");
}

TEST_F(MsgBoxTest, QuestWithoutFirstRewardShowsOnlyTheSecond)
{
    UIMsgBox* box = makeBox("ui_tishijm_7.ExportJson");
    ASSERT_NE(box, nullptr);
    // Quest 7's column 6 is -1, so there is no first reward. The forty gold shows in pic_1 and
    // label Label_num_1, while pic_2 is hidden and its label stays empty.
    box->dailyQuestsReward(7);
    auto label = [box](const char* name) {
        return std::string(
            static_cast<engine::ui::Label*>(box->getWidgetByName(name))->getStringValue());
    };
    EXPECT_FALSE(box->getWidgetByName("pic_2")->isVisible());
    EXPECT_EQ(label("Label_num_2"), "");
    EXPECT_TRUE(box->getWidgetByName("pic_1")->isVisible());
    EXPECT_EQ(label("Label_num_1"), "40");
    engine::ui::Widget* picture = box->getWidgetByName("pic_1");
    // The drawn width, size times horizontal scale, is what is checked, so a picture shrunk by its
    // scale still passes.
    EXPECT_NEAR(picture->getSize().width * picture->getScaleX(), 40, 0.5);
}

// A prompt as long as the game's longest breaks into lines inside its panel, above the buttons,
// in every box that asks something; a short one stays on its line in the middle.
TEST_F(MsgBoxTest, PromptsOfAnyLengthStayInsideTheirPanelAboveTheButtons)
{
    struct Case {
        const char* name;
        std::string prompt;
    };
    const std::vector<Case> cases = {
        {"a short prompt", "Reset the stage?"},
        {"a long sentence of words",
         "The hero has reached his top level already: do you still want to choose him as the "
         "hero to enhance?"},
        {"a long line without spaces",
         "白马义从已达到最高等级,确定作为强化英雄吗?"
         "花费30钻石重置1次挑战?(今日还可重置3次)"},
    };
    // Each of the four layouts is tried with all three prompts: short, long with spaces, and long
    // without spaces.
    for (const char* layout : {"ui_tishijm_2.ExportJson", "ui_tishijm_4.ExportJson",
                               "ui_tishijm_5.ExportJson", "ui_tishijm_6.ExportJson"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(layout) + ": " + c.name);
            UIMsgBox* box = shownBox(layout, &owner);
            ASSERT_NE(box, nullptr);
            box->setPrompt(c.prompt.c_str());
            frame();
            auto* prompt = dynamic_cast<engine::ui::Label*>(
                engine::ui::UIHelper::seekWidgetByTag(box->getRootWidget(), UIMsgBox::kPromptTag));
            ASSERT_NE(prompt, nullptr);
            // The text's drawn box is compared against the panel widget's box on screen. This
            // catches a line that runs past the panel even when the label widget itself fits.
            const engine::CCRect words = testing_support::DrawnBoxOnScreen(prompt);
            const engine::CCRect panel =
                testing_support::WidgetBoxOnScreen(box->getWidgetByName("panel"));
            EXPECT_TRUE(testing_support::Within(words, panel))
                << testing_support::BoxText(words) << " in " << testing_support::BoxText(panel);
            for (int tag = 1; tag <= UIMsgBox::kButtonCount; ++tag) {
                // Tags run from 1 to kButtonCount. A layout without a given button gives null
                // here, and that tag is skipped.
                if (engine::ui::Widget* pressed = button(box, tag)) {
                    EXPECT_FALSE(testing_support::Overlap(
                        words, testing_support::WidgetBoxOnScreen(pressed)))
                        << "button " << tag;
                }
            }
            // The box is removed before the next case, so boxes don't pile up in the scene and
            // cover one another.
            box->removeFromParent();
        }
    }
}

TEST_F(MsgBoxTest, SnapshotOfAPromptBox)
{
    UIMsgBox* box = shownBox("ui_tishijm_4.ExportJson", &owner);
    ASSERT_NE(box, nullptr);
    box->setPrompt("Reset the stage?");
    frame();
    // Only the first snapshot is followed by the drawing check. The long prompt's image is saved
    // without one.
    testing_support::OffscreenGL::shared()->saveFrame("msgbox_prompt");
    EXPECT_TRUE(screentest::drewSomething());
    box->setPrompt("白马义从已达到最高等级,确定作为强化英雄吗?");
    frame();
    testing_support::OffscreenGL::shared()->saveFrame("msgbox_long_prompt");
}

}  // namespace
