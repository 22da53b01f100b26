// Hero parts and items against the stand-in: a hero compounded from the hero tab and revealed,
// and an item synthesised from its material.
#include "tests/Classes/gamestate/StandInRoad.h"

#include "Classes/UI/UI_HeroPartCompound.h"
#include "Classes/UI/UI_HeroParts.h"
#include "Classes/UI/UI_ItemSynthesize.h"
#include "Classes/UI/UI_TreasureBag.h"
#include "Classes/UI/hero/UI_HeroPartCard.h"
#include "Classes/UI/hero/UI_HeroReveal.h"
#include "Classes/table/TableDefine.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "tests/peer/DemoObtain.h"

using namespace startup_road;

namespace {

const int kHandbookColumn = 98;
const demoobtain::Part& kReadyPart = demoobtain::kParts[0];
const demoobtain::Item& kSword = demoobtain::kItems[0];
const demoobtain::Item& kIron = demoobtain::kItems[1];

int countOf(const std::map<int32_t, int32_t>& held, int id)
{
    const auto found = held.find(id);
    return found != held.end() ? found->second : 0;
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
