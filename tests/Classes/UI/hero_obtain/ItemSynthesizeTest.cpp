/*
 * Checks the item synthesis screen on a chain of items: the top item needs two of the middle one,
 * and the middle needs one drop-only item. Beside it are a gold-only item, one that asks for a
 * count of no material, an item nothing drops, and three stages that drop the drop-only item.
 * shown() sets the gold, clears the request log, writes the static target and creates the screen,
 * retaining it; TearDown releases it and resets the target to -1. The tests walk the chain through
 * the material card and the breadcrumbs, check labels and card placement, and check the gates
 * before a CSTreasureOperate is sent. They also check that one request is out at a time until an
 * SCOperationResponse comes, and that the drop panel lists stages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/UITreasureCard.h"
#include "Classes/UI/UI_ItemSynthesize.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Public/Packets/HeroPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "tests/Classes/UI/hero_obtain/HeroObtainFixture.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/ScreenBoxes.h"

namespace {

using heroobtain::HeroObtainFixture;

// A chain: the top item is made of two of the middle one, which is made of one of the last,
// which only drops.
const int kTop = 5040;
const int kMiddle = 5041;
const int kDropOnly = 5042;
const int kGoldOnly = 5043;
const int kNoMaterialButCount = 5044;
const int kNeverDropped = 5045;

class ItemSynthesizeTest : public HeroObtainFixture {
protected:
    void AddRows(tablefixture::TableTree& tree) override
    {
        // Each row gives the id, gold cost, material and material count, as the chain comment and
        // the cost label of 100 show. A cost of -1 with no material marks an item that is only
        // dropped.
        AddItems(tree, {{kTop, 100, kMiddle, 2},
                        {kMiddle, 50, kDropOnly, 1},
                        {kDropOnly, -1, -1, 0},
                        {kGoldOnly, 30, -1, 0},
                        {kNoMaterialButCount, 30, -1, 2},
                        {kNeverDropped, -1, -1, 0}});
        // Three stages drop kDropOnly and are given here out of id order. The stage list test
        // expects them back as 10102, 10307 and 90001.
        AddEnemies(tree, {{10307, 0, -1, kDropOnly, -1},
                          {10102, 0, -1, kDropOnly, -1},
                          {90001, 0, -1, kDropOnly, -1}});
    }

    void TearDown() override
    {
        // shown() retains the screen, so this release balances it. A test that releases a screen
        // itself nulls the pointer first.
        if (screen != nullptr) {
            screen->release();
        }
        UI_ItemSynthesize::s_nTargetItem = -1;
        HeroObtainFixture::TearDown();
    }

    UI_ItemSynthesize* shown(int item, int gold = 1000)
    {
        // The gold is written before create() so the new screen sees it. The request log is
        // cleared so that synthesesSent() counts only what this screen sends.
        record().m_SimpleInfo.m_nGold = gold;
        requests().clear();
        UI_ItemSynthesize::s_nTargetItem = item;
        screen = UI_ItemSynthesize::create();
        if (screen != nullptr) {
            screen->retain();
            scene->addChild(screen);
        }
        return screen;
    }

    UITreasureCard* cardIn(engine::ui::Widget* holder)
    {
        // A holder counts as holding a card only when it has exactly one child. Empty holders give
        // null, so crumbs() and the card count skip them.
        if (holder == nullptr || holder->getChildrenCount() != 1) {
            return nullptr;
        }
        return dynamic_cast<UITreasureCard*>(holder->getChildren()->objectAtIndex(0));
    }

    // The material card of the item panel, tapped; the card hands its touches on with itself as
    // the sender.
    void tapMaterial()
    {
        UITreasureCard* card = cardIn(find(screen->getItemPanel(), "material_item_1"));
        ASSERT_NE(card, nullptr);
        // The handler is called directly with the card as the sender, in the way the card passes
        // on its own touches.
        screen->onPressedSrcItem(card, engine::ui::TOUCH_EVENT_ENDED);
    }

    void tapCrumb(int k)
    {
        // k counts from 0 at the top of the chain.
        UITreasureCard* card = cardIn(screen->getBreadcrumb(k));
        ASSERT_NE(card, nullptr);
        screen->onPressedTargetItemInList(card, engine::ui::TOUCH_EVENT_ENDED);
    }

    std::vector<int> crumbs()
    {
        std::vector<int> ids;
        for (int k = 0; k < UI_ItemSynthesize::kBreadcrumbs; ++k) {
            // Empty breadcrumb holders are skipped, so the result is as long as the chain: one id
            // at the top and three at the deepest item.
            if (UITreasureCard* card = cardIn(screen->getBreadcrumb(k))) {
                ids.push_back(card->getTreasureId());
            }
        }
        return ids;
    }

    std::vector<bool> arrows()
    {
        // Arrow 0 shows from a chain of two and arrow 1 from a chain of three, so chains of length
        // 1, 2 and 3 give {false,false}, {true,false} and {true,true}.
        return {screen->getArrow(0)->isVisible(), screen->getArrow(1)->isVisible()};
    }

    int synthesesSent()
    {
        return static_cast<int>(
            requests().decoded<CSTreasureOperate>(CSTreasureOperate::PACKET_ID).size());
    }

    void answer(int result)
    {
        SCOperationResponse reply;
        reply.m_nResult = result;
        // A result of 0 makes the screen tip "failed"; a result of 1 lets it refresh. Either
        // answer frees the next request.
        receive(reply);
    }

    UI_ItemSynthesize* screen = nullptr;
};

TEST_F(ItemSynthesizeTest, TappingTheMaterialWalksDownAndTheCrumbsLeadBack)
{
    // One kMiddle, against the two that kTop needs, is still enough to walk down, because walking
    // does not check holdings.
    record().m_mapItems = {{kMiddle, 1}};
    ASSERT_NE(shown(kTop), nullptr);
    EXPECT_EQ(crumbs(), std::vector<int>{kTop});
    EXPECT_EQ(arrows(), (std::vector<bool>{false, false}));
    EXPECT_TRUE(screen->getItemPanel()->isVisible());
    EXPECT_FALSE(screen->getDropPanel()->isVisible());

    // Two taps go from kTop to kMiddle to kDropOnly. kDropOnly has no material, so the item panel
    // gives way to the drop panel.
    tapMaterial();
    tapMaterial();
    EXPECT_EQ(screen->getChain(), (std::vector<int>{kTop, kMiddle, kDropOnly}));
    EXPECT_EQ(crumbs(), (std::vector<int>{kTop, kMiddle, kDropOnly}));
    EXPECT_EQ(arrows(), (std::vector<bool>{true, true}));
    EXPECT_FALSE(screen->getItemPanel()->isVisible()) << "the deepest item only drops";
    EXPECT_TRUE(screen->getDropPanel()->isVisible());
    EXPECT_STREQ(dynamic_cast<engine::ui::ImageView*>(screen->getWidgetByName("pic_word_q"))
                     ->getTextureFile(),
                 "ui_all/ui_head_title_itemgive.png");

    // Tapping the crumb of the item already shown leaves the chain as it is. Tapping an earlier
    // crumb cuts the chain back to that crumb, and the crumbs and arrows follow.
    tapCrumb(2);
    EXPECT_EQ(screen->getChain().size(), 3u) << "the last crumb changes nothing";
    tapCrumb(1);
    EXPECT_EQ(screen->getChain(), (std::vector<int>{kTop, kMiddle}));
    EXPECT_EQ(crumbs(), (std::vector<int>{kTop, kMiddle}));
    EXPECT_EQ(arrows(), (std::vector<bool>{true, false}));
    EXPECT_TRUE(screen->getItemPanel()->isVisible());
    tapCrumb(0);
    EXPECT_EQ(screen->getChain(), std::vector<int>{kTop});
}

TEST_F(ItemSynthesizeTest, TheMaterialShowsItsCountsAndTheCostItsGold)
{
    record().m_mapItems = {{kMiddle, 1}, {kTop, 3}};
    ASSERT_NE(shown(kTop), nullptr);
    // 100 is kTop's gold cost from its row; it is not the 1000 gold the player holds.
    EXPECT_STREQ(dynamic_cast<engine::ui::Label*>(find(screen->getItemPanel(), "cost_num"))
                     ->getStringValue(),
                 "100");
    EXPECT_STREQ(dynamic_cast<engine::ui::Label*>(find(screen->getItemPanel(), "item_text_1"))
                     ->getStringValue(),
                 "What item 5040 is");
    UITreasureCard* material = cardIn(find(screen->getItemPanel(), "material_item_1"));
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->getTreasureId(), kMiddle);
    step(0.5);
    testing_support::OffscreenGL::shared()->saveFrame("item_synthesize");
}

// Every item's card lies within its holder, clear of the back button, the title, the arrows and
// the panel's words and buttons, at each depth of the chain.
TEST_F(ItemSynthesizeTest, TheCardsLeaveTheButtonsAndWordsInSight)
{
    record().m_mapItems = {{kMiddle, 1}};
    ASSERT_NE(shown(kTop), nullptr);
    const std::vector<const char*> others = {
        "button_back", "pic_word_q",      "arrow_1",  "arrow_2",         "target_item_name",
        "item_text_1", "material_name_1", "cost_num", "Button_material", "item_text",
        "guanka_1",    "guanka_2",        "guanka_3"};
    const std::vector<const char*> holders = {"item_list_1", "item_list_2", "item_list_3",
                                              "target_item", "material_item_1"};
    // Each depth is reached by tapping the material at the end of the previous one. step(0.5) lets
    // the layout settle before the boxes are read.
    for (int depth = 1; depth <= UI_ItemSynthesize::kBreadcrumbs; ++depth) {
        SCOPED_TRACE(depth);
        step(0.5);
        int cards = 0;
        for (const char* holderName : holders) {
            // Each panel has its own "target_item": the one shown holds the card.
            std::vector<engine::ui::Widget*> found;
            // The item and drop panels are searched as well as the root. A holder reached from
            // more than one root is kept once, so no card is counted twice.
            for (engine::ui::Widget* root :
                 {screen->getRootWidget(), screen->getItemPanel(), screen->getDropPanel()}) {
                engine::ui::Widget* holder = find(root, holderName);
                if (holder != nullptr && testing_support::ShownOnScreen(holder) &&
                    std::find(found.begin(), found.end(), holder) == found.end()) {
                    found.push_back(holder);
                }
            }
            for (engine::ui::Widget* holder : found) {
                UITreasureCard* card = cardIn(holder);
                if (card == nullptr) {
                    continue;
                }
                SCOPED_TRACE(holderName);
                ++cards;
                const engine::CCRect drawn = testing_support::DrawnTreeBoxOnScreen(card);
                const engine::CCRect own = testing_support::WidgetBoxOnScreen(holder);
                // The card's whole drawn tree must fit inside its holder's widget box. Its box
                // must also overlap no shown widget named in others.
                EXPECT_TRUE(testing_support::Within(drawn, own))
                    << testing_support::BoxText(drawn) << " in " << testing_support::BoxText(own);
                for (const char* name : others) {
                    engine::ui::Widget* other = find(screen->getRootWidget(), name);
                    if (other == nullptr || !testing_support::ShownOnScreen(other)) {
                        continue;
                    }
                    const engine::CCRect box = testing_support::DrawnBoxOnScreen(other);
                    EXPECT_FALSE(testing_support::Overlap(drawn, box))
                        << testing_support::BoxText(drawn) << " over " << name << " "
                        << testing_support::BoxText(box);
                }
            }
        }
        // At depths 1 and 2, the crumbs plus the item panel's target_item and material_item_1 hold
        // cards, giving depth + 2. At depth 3, the drop panel shows only its target_item, giving 3
        // + 1 = 4.
        EXPECT_EQ(cards, depth + (depth < UI_ItemSynthesize::kBreadcrumbs ? 2 : 1));
        if (depth < UI_ItemSynthesize::kBreadcrumbs) {
            tapMaterial();
        }
    }
    testing_support::OffscreenGL::shared()->saveFrame("item_synthesize_chain");
}

TEST_F(ItemSynthesizeTest, MaterialsAndGoldAreCheckedBeforeAnythingIsSent)
{
    struct Case {
        const char* name;
        int item;
        std::map<int32_t, int32_t> held;
        int gold;
        int sent;
        std::string tip;
        bool goldBox;
    };
    // kGoldOnly needs no material, so gold alone sends it. kNoMaterialButCount asks for 2 of no
    // item and gets the shortage tip, and one kMiddle of the two needed gets the same tip. 99 gold
    // against a cost of 100 raises EVENT_GOLD_NOT_ENOUGH with no tip, while exactly 100 gold is
    // enough.
    const Case cases[] = {
        {"no material and none needed: gold only", kGoldOnly, {}, 1000, 1, "", false},
        {"no material but a count", kNoMaterialButCount, {}, 1000, 0, "材料不足", false},
        {"one of two materials", kTop, {{kMiddle, 1}}, 1000, 0, "材料不足", false},
        {"materials without the gold", kTop, {{kMiddle, 2}}, 99, 0, "", true},
        {"materials and gold", kTop, {{kMiddle, 2}}, 100, 1, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Events are cleared for each case so that the gold-box count covers only this case.
        events.events.clear();
        record().m_mapItems = c.held;
        ASSERT_NE(shown(c.item, c.gold), nullptr);
        tapEnded(find(screen->getItemPanel(), "Button_material"));
        EXPECT_EQ(synthesesSent(), c.sent);
        EXPECT_EQ(tips(),
                  c.tip.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.tip});
        EXPECT_EQ(delivered(EVENT_GOLD_NOT_ENOUGH).size(), c.goldBox ? 1u : 0u);
        // The screen is released and the pointer nulled here, so TearDown does not release it
        // again. The next shown() retains a fresh screen.
        screen->removeFromParent();
        screen->release();
        screen = nullptr;
    }
}

TEST_F(ItemSynthesizeTest, OneSynthesisIsOutAtATimeAndItsAnswerRefreshesOrTipsFailed)
{
    record().m_mapItems = {{kMiddle, 4}};
    ASSERT_NE(shown(kTop), nullptr);
    engine::ui::Widget* button = find(screen->getItemPanel(), "Button_material");
    // The second tap comes before any answer, so only one CSTreasureOperate goes out, with mode 0
    // and item kTop.
    tapEnded(button);
    tapEnded(button);
    const auto sent = requests().decoded<CSTreasureOperate>(CSTreasureOperate::PACKET_ID);
    ASSERT_EQ(sent.size(), 1u) << "a second tap before the answer sends nothing";
    EXPECT_EQ(sent[0]->m_nMode, 0);
    EXPECT_EQ(sent[0]->m_nItemId, kTop);

    // A result of 0 tips "failed" and keeps the chain as it was.
    answer(0);
    EXPECT_EQ(tips(), std::vector<std::string>{"failed"});
    EXPECT_EQ(screen->getChain(), std::vector<int>{kTop});

    tapEnded(button);
    EXPECT_EQ(synthesesSent(), 2) << "the answer lets the next one go";
    // The holdings change before the successful answer, so the refresh reads the new counts.
    // step(0.02) gives the screen a frame to rebuild the target card.
    record().m_mapItems = {{kMiddle, 2}, {kTop, 1}};
    answer(1);
    step(0.02);
    UITreasureCard* shownItem = cardIn(find(screen->getItemPanel(), "target_item"));
    ASSERT_NE(shownItem, nullptr);
    EXPECT_EQ(screen->getChain(), std::vector<int>{kTop}) << "the chain stays";
}

TEST_F(ItemSynthesizeTest, ADropOnlyItemListsItsStagesAndOpensTheOpenOnes)
{
    // With a highest normal stage of 10200, stage 10102 is open while 10307 and 90001 are not. The
    // list comes out sorted by id, not in the order of the enemy rows.
    player().m_nMaxNormalStage = 10200;
    ASSERT_NE(shown(kDropOnly), nullptr);
    std::vector<std::pair<int, bool>> stages;
    for (const DropStage& stage : screen->getStages()) {
        stages.emplace_back(stage.stageId, stage.open);
    }
    EXPECT_EQ(stages,
              (std::vector<std::pair<int, bool>>{{10102, true}, {10307, false}, {90001, false}}));
    engine::ui::Widget* drop = screen->getDropPanel();
    EXPECT_STREQ(dynamic_cast<engine::ui::Label*>(find(drop, "guanka_3_1"))->getStringValue(),
                 "Chapter 900");

    // guanka_2 is the second entry, 10307, which is still closed. guanka_1 is 10102, which opens
    // the copy scene list with that stage to find and open automatically.
    tapEnded(find(drop, "guanka_2"));
    EXPECT_TRUE(pushed().empty()) << "a stage not open yet does nothing";
    tapEnded(find(drop, "guanka_1"));
    EXPECT_EQ(pushed(), std::vector<int>{PANEL_COPY_SCENE_CATEGORY_LIST});
    EXPECT_EQ(UI_CopySceneCategoryList::s_nFindEnteredCopysceneId, 10102);
    EXPECT_TRUE(UI_CopySceneCategoryList::s_bAutoOpen);
}

TEST_F(ItemSynthesizeTest, ADropOnlyItemWithoutStagesShowsEmptyEntriesThatDoNothing)
{
    ASSERT_NE(shown(kNeverDropped), nullptr);
    engine::ui::Widget* drop = screen->getDropPanel();
    // With no stage dropping kNeverDropped, all three entries remain, each with an empty second
    // label. A tap on any of them opens no panel and gives no tip. The name[16] buffer holds the
    // longest name, "guanka_3_2".
    for (int k = 1; k <= 3; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "guanka_%d_2", k);
        EXPECT_STREQ(dynamic_cast<engine::ui::Label*>(find(drop, name))->getStringValue(), "");
        std::snprintf(name, sizeof name, "guanka_%d", k);
        tapEnded(find(drop, name));
    }
    EXPECT_TRUE(pushed().empty());
    EXPECT_TRUE(tips().empty());
}

}  // namespace
