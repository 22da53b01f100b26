// Hero parts and items against the stand-in: a hero compounded from the hero tab and revealed,
// an item synthesised from its material, and the stages where a hero is obtained.
#include "tests/Classes/gamestate/StandInRoad.h"

#include "Classes/UI/UI_HeroPartCompound.h"
#include "Classes/UI/UI_HeroParts.h"
#include "Classes/UI/UI_ItemSynthesize.h"
#include "Classes/UI/UI_TreasureBag.h"
#include "Classes/UI/hero/UIHeroGetApproach.h"
#include "Classes/UI/hero/UIHeroInfo.h"
#include "Classes/UI/hero/UI_HeroPartCard.h"
#include "Classes/UI/hero/UI_HeroReveal.h"
#include "Classes/table/TableDefine.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "tests/peer/DemoCampaign.h"
#include "tests/peer/DemoObtain.h"
#include "tests/support/ScreenColours.h"

using namespace startup_road;

namespace {

const int kHandbookColumn = 98;
// Half the side of the square around a face's middle where its colour shows.
const float kFaceHalf = 16;
// Frames within which a highlighted stage row shows its tint: its cycle is 0.4 s.
const int kTintFrames = 30;
const demoobtain::Part& kReadyPart = demoobtain::kParts[0];
const demoobtain::Item& kSword = demoobtain::kItems[0];
const demoobtain::Item& kIron = demoobtain::kItems[1];

int countOf(const std::map<int32_t, int32_t>& held, int id)
{
    const auto found = held.find(id);
    return found != held.end() ? found->second : 0;
}

void CollectPartCards(engine::CCNode* node, std::vector<UI_HeroPartCard*>& cards)
{
    if (node == nullptr) {
        return;
    }
    if (auto* card = dynamic_cast<UI_HeroPartCard*>(node)) {
        cards.push_back(card);
    }
    engine::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
        CollectPartCards(static_cast<engine::CCNode*>(children->objectAtIndex(i)), cards);
    }
}

bool ownsHero(const PersonalBaseInfo& base, int heroId)
{
    for (const auto& [guid, hero] : base.m_mapHeroes) {
        if (hero.m_nHeroId == heroId) {
            return true;
        }
    }
    return false;
}

}  // namespace

class StandInObtainTest : public StandInStageTest {
protected:
    // Home, the details of a hero as its card's long touch opens them, then where to obtain it.
    UIHeroGetApproach* OpenWhereToObtain(int heroId)
    {
        game->TransformEvent(EVENT_GOTO_TAB, MAIN_TAB_HOME, 0, 0);
        game->TransformEvent(EVENT_POP_PANEL, -1, 0, 0);
        run(0.5, 1.0 / 60);
        game->TransformEvent(EVENT_SHOW_HERO_INFO_BY_ID, heroId, 0, 0);
        UIHeroInfo* details = nullptr;
        RunUntil([&] {
            details = FindInTree<UIHeroInfo>(hub());
            return details != nullptr;
        });
        if (details == nullptr) {
            return nullptr;
        }
        run(1.0, 1.0 / 60);
        testing_support::OffscreenGL::shared()->saveFrame("demo_hero_info_" +
                                                          std::to_string(heroId));
        Press(engine::ui::UIHelper::seekWidgetByName(details, "huoqu"));
        UIHeroGetApproach* approach = nullptr;
        RunUntil([&] {
            approach = FindInTree<UIHeroGetApproach>(hub());
            return approach != nullptr;
        });
        run(1.0, 1.0 / 60);
        testing_support::OffscreenGL::shared()->saveFrame("demo_hero_get_approach_" +
                                                          std::to_string(heroId));
        return approach;
    }

    // The hero tab's entry of that name, pressed; the page it opens is on the stack.
    void OpenFromTheHeroTab(const char* entry, int panel)
    {
        Press(engine::ui::UIHelper::seekWidgetByName(hub()->getHubRoot(), "Button_hero"));
        engine::ui::Widget* button = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            button = engine::ui::UIHelper::seekWidgetByName(hub()->getContentLayer(), entry);
            return button != nullptr;
        }));
        run(1.0, 1.0 / 60);
        Press(button);
        ASSERT_TRUE(RunUntil([&] { return hubStack() == std::vector<int>{panel}; }));
        run(1.0, 1.0 / 60);
    }
};

// The demo player holds eight of the ten parts of a hero never owned and five part points: the
// hero tab's parts, the part's card, two points on the counter and the compound button; the
// stand-in takes eight parts, two points and the gold and gives the hero, which the reveal shows
// until a tap closes it.
TEST_F(StandInObtainTest, AHeroIsCompoundedFromTheHeroTabAndRevealed)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    KeepStandInLog();
    ReachHomeWithTheTown();
    const testpeer::GameAccount before = standIn.Account();
    ASSERT_FALSE(ownsHero(before.base, kReadyPart.hero));
    run(1.0, 1.0 / 60);
    OpenFromTheHeroTab("Button_sp", PANEL_HERO_PARTS);
    auto* parts = FindInTree<UI_HeroParts>(hub());
    ASSERT_NE(parts, nullptr);
    UI_HeroPartCard* card = nullptr;
    for (const UI_HeroParts::PartCard& shown : parts->getCards()) {
        if (shown.first == kReadyPart.id) {
            card = shown.second;
        }
    }
    ASSERT_NE(card, nullptr);
    // The card shows its hero's face, not only the frame it stands in.
    const demoobtain::Hero* hero = nullptr;
    for (const demoobtain::Hero& made : demoobtain::kHeroes) {
        hero = made.id == kReadyPart.hero ? &made : hero;
    }
    ASSERT_NE(hero, nullptr);
    auto* head = engine::ui::UIHelper::seekWidgetByName(card->getRootWidget(), "layer_head");
    ASSERT_NE(head, nullptr);
    auto* face = dynamic_cast<engine::ui::Widget*>(head->getChildByTag(0));
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(testing_support::ShowsColourAround(testing_support::Finger::centreOf(face),
                                                   kFaceHalf,
                                                   contentkit::ElementColour(hero->nature)))
        << "the face of hero " << hero->id;
    testing_support::OffscreenGL::shared()->saveFrame("demo_hero_parts");
    Press(engine::ui::UIHelper::seekWidgetByName(card->getRootWidget(), "layer_head"));
    ASSERT_TRUE(RunUntil([this] {
        return hubStack() == std::vector<int>{PANEL_HERO_PARTS, PANEL_HERO_PART_COMPOUND};
    }));
    run(1.0, 1.0 / 60);
    auto* compound = FindInTree<UI_HeroPartCompound>(hub());
    ASSERT_NE(compound, nullptr);
    const int points = kReadyPart.need - kReadyPart.held;
    for (int i = 0; i < points; ++i) {
        Press(compound->getWidgetByName("Button_js"));
    }
    ASSERT_EQ(compound->getPointsToUse(), points);
    testing_support::OffscreenGL::shared()->saveFrame("demo_hero_part_compound");
    Press(compound->getWidgetByName("Button_material"));

    UI_HeroReveal* reveal = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        reveal = FindInTree<UI_HeroReveal>(compound);
        return reveal != nullptr;
    })) << ::testing::PrintToString(StandInLog());
    const testpeer::GameAccount after = standIn.Account();
    EXPECT_TRUE(ownsHero(after.base, kReadyPart.hero));
    EXPECT_EQ(countOf(after.base.m_mapHeroParts, kReadyPart.id), 0);
    EXPECT_EQ(after.base.m_SimpleInfo.m_nHeroPartPoints,
              before.base.m_SimpleInfo.m_nHeroPartPoints - points);
    EXPECT_EQ(after.base.m_SimpleInfo.m_nGold, before.base.m_SimpleInfo.m_nGold - kReadyPart.gold);
    EXPECT_TRUE(ownsHero(*base()->getPersonalBaseData(), kReadyPart.hero))
        << "the client holds the new hero";
    EXPECT_EQ(base()->getPersonalBaseData()->m_SimpleInfo.m_nGold, after.base.m_SimpleInfo.m_nGold);
    EXPECT_EQ(UI_HeroReveal::s_nHeroTblIndex, kReadyPart.hero);
    // The handbook lists the new hero, and as had now.
    EXPECT_EQ(base()->getHeroesManualRef().count(kReadyPart.hero), 1u);
    EXPECT_GT(
        TableCellInt(TABLE_HERO, reinterpret_cast<const FIELD*>(GetHeroStaticData(kReadyPart.hero)),
                     kHandbookColumn),
        0);

    run(1.0, 1.0 / 60);
    ASSERT_TRUE(reveal->canClose());
    testing_support::OffscreenGL::shared()->saveFrame("demo_hero_reveal");
    reveal->retain();
    Press(reveal->getRootWidget());
    EXPECT_TRUE(RunUntil([reveal] { return reveal->getParent() == nullptr; }));
    reveal->release();
    EXPECT_EQ(hubStack(), (std::vector<int>{PANEL_HERO_PARTS, PANEL_HERO_PART_COMPOUND}));
}

// The demo player holds four iron and a sword: the synthesis, opened from the treasure bag on the
// sword, made of three iron and gold; the stand-in takes them and gives a second sword, and the
// screen shows the counts it now has.
TEST_F(StandInObtainTest, AnItemIsSynthesisedFromItsMaterial)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    KeepStandInLog();
    ReachHomeWithTheTown();
    const testpeer::GameAccount before = standIn.Account();
    run(1.0, 1.0 / 60);
    // The sword's cell of the bag opens its synthesis.
    OpenFromTheHeroTab("Button_dj", PANEL_TREASURE_BAG);
    auto* bag = FindInTree<UI_TreasureBag>(hub());
    ASSERT_NE(bag, nullptr);
    Press(engine::ui::UIHelper::seekWidgetByTag(bag, kSword.id));
    ASSERT_TRUE(RunUntil([&] {
        return hubStack() == std::vector<int>{PANEL_TREASURE_BAG, PANEL_ITEM_SYNTHESIZE};
    }));
    run(1.0, 1.0 / 60);
    auto* synthesis = FindInTree<UI_ItemSynthesize>(hub());
    ASSERT_NE(synthesis, nullptr);
    ASSERT_EQ(synthesis->getChain(), std::vector<int>{kSword.id});
    Press(engine::ui::UIHelper::seekWidgetByName(synthesis->getItemPanel(), "Button_material"));
    ASSERT_TRUE(RunUntil([&] {
        return countOf(base()->getPersonalBaseData()->m_mapItems, kSword.id) == kSword.held + 1;
    })) << ::testing::PrintToString(StandInLog());
    const testpeer::GameAccount after = standIn.Account();
    EXPECT_EQ(countOf(after.base.m_mapItems, kIron.id), kIron.held - kSword.materialCount);
    EXPECT_EQ(countOf(base()->getPersonalBaseData()->m_mapItems, kIron.id),
              kIron.held - kSword.materialCount);
    EXPECT_EQ(after.base.m_SimpleInfo.m_nGold, before.base.m_SimpleInfo.m_nGold - kSword.gold);
    run(0.5, 1.0 / 60);
    testing_support::OffscreenGL::shared()->saveFrame("demo_item_synthesize");
}

// A never-had hero's details and each stage its where-to-obtain names: a tap on a stage the player
// has reached opens the chapter list with that stage among its rows, highlighted, and its details
// show the stage's drops side by side in their view. The heroes made from parts, and the hero the
// first chapter drops.
TEST_F(StandInObtainTest, EveryStageWhereToObtainNamesIsInTheListItOpens)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    ReachHomeWithTheTown();
    run(1.0, 1.0 / 60);
    std::vector<int> heroes;
    for (const demoobtain::Part& part : demoobtain::kParts) {
        heroes.push_back(part.hero);
    }
    heroes.push_back(demoworld::kStageDropHero.id);
    for (const int hero : heroes) {
        for (size_t slot = 0; slot < kDropStageSlots; ++slot) {
            SCOPED_TRACE("hero " + std::to_string(hero) + ", slot " + std::to_string(slot));
            UIHeroGetApproach* approach = OpenWhereToObtain(hero);
            ASSERT_NE(approach, nullptr);
            const DropStage offered = approach->getStages()[slot];
            const int stage = offered.stageId;
            // A stage not reached yet has no row in the list to find.
            if (stage < 0 || !offered.open) {
                ASSERT_GT(slot, 0u) << "the hero or his parts drop on a stage reached";
                Press(engine::ui::UIHelper::seekWidgetByName(approach->getRoot(), "button_back"));
                run(1.0, 1.0 / 60);
                break;
            }
            const std::string name = "guanka_" + std::to_string(slot + 1);
            Press(engine::ui::UIHelper::seekWidgetByName(approach->getRoot(), name.c_str()));
            ASSERT_TRUE(RunUntil([this] {
                const std::vector<int> stack = hubStack();
                return !stack.empty() && stack.back() == PANEL_COPY_SCENE_CATEGORY_LIST;
            }));
            run(1.0, 1.0 / 60);
            auto* stages = FindInTree<UI_CopySceneList>(hub());
            ASSERT_NE(stages, nullptr) << "the stage's chapter is open";
            engine::ui::Widget* row = nullptr;
            std::vector<int> rows;
            for (unsigned int i = 0; i < stages->getListView()->getItems()->count(); ++i) {
                engine::ui::Widget* item = stages->getListView()->getItem(i);
                rows.push_back(item->getTag());
                row = item->getTag() == stage ? item : row;
            }
            ASSERT_NE(row, nullptr) << stage << " is not among " << ::testing::PrintToString(rows);
            engine::ui::Widget* button =
                engine::ui::UIHelper::seekWidgetByName(row, "Button_level_b");
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(PlayUntil(
                [button] {
                    const engine::ccColor3B colour = button->getColor();
                    return colour.r != 255 || colour.g != 255 || colour.b != 255;
                },
                kTintFrames))
                << "the stage is highlighted";
            // Its details show the drops of the stage: every hero part among them by its name,
            // and all the cards within the drops' view.
            if (!stages->detailsOpen()) {
                Press(row);
                ASSERT_TRUE(
                    RunUntil([stages] { return stages->detailsOpen() && !stages->isAnimating(); }));
            }
            run(0.5, 1.0 / 60);
            auto* details = FindInTree<UI_CopySceneInfo>(stages);
            std::vector<UI_HeroPartCard*> cards;
            CollectPartCards(details, cards);
            EXPECT_FALSE(cards.empty()) << "the stage drops a hero part";
            for (UI_HeroPartCard* card : cards) {
                EXPECT_NE(card->getHeroPartData(), nullptr) << "a card of no part";
            }
            auto* drops = dynamic_cast<engine::ui::ScrollView*>(
                engine::ui::UIHelper::seekWidgetByName(details, "ScrollView_gift"));
            ASSERT_NE(drops, nullptr);
            EXPECT_LE(drops->getInnerContainerSize().width, drops->getSize().width)
                << "the drops of stage " << stage << " run past their view";
            testing_support::OffscreenGL::shared()->saveFrame("demo_drop_stage_" +
                                                              std::to_string(stage));
        }
    }
}
