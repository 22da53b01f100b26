// The hero tab against the stand-in: its menu, the palace with a hero's details, the handbook and
// the treasure bag, reached by finger, showing what the stand-in's player holds.
#include "Classes/UI/UITreasureCard.h"
#include "Classes/UI/UI_HeroMgrEntrance.h"
#include "Classes/UI/UI_TreasureBag.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/UIHeroBlankCard.h"
#include "Classes/UI/hero/UIHeroInfo.h"
#include "Classes/UI/hero/UI_HeroManual.h"
#include "Classes/UI/hero/UI_HeroPalace.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "tests/Classes/gamestate/StandInRoad.h"
#include "tests/peer/DemoHeroScreens.h"

using namespace startup_road;

namespace {

std::string shownCount(UI_MainCCSLayer* screen, const char* name)
{
    auto* count = dynamic_cast<engine::ui::LabelAtlas*>(screen->getWidgetByName(name));
    return count != nullptr ? count->getStringValue() : "<none>";
}

}  // namespace

// One test, since it reaches home on freshly written demo content.
TEST_F(StandInStageTest, TheHeroTabsMenuLeadsToThePalaceTheHandbookAndTheBag)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    ReachHomeWithTheTown();
    run(1.0, 1.0 / 60);
    const testpeer::GameAccount account = standIn.Account();
    Press(engine::ui::UIHelper::seekWidgetByName(hub()->getHubRoot(), "Button_hero"));
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_HeroMgrEntrance>(hub()) != nullptr; }));
    run(1.0, 1.0 / 60);
    auto* menu = FindInTree<UI_HeroMgrEntrance>(hub());
    auto openFromMenu = [&](const char* button, int panel) {
        Press(engine::ui::UIHelper::seekWidgetByName(menu, button));
        ASSERT_TRUE(RunUntil([this, panel] { return hubStack() == std::vector<int>{panel}; }));
        run(1.0, 1.0 / 60);
    };
    auto backToMenu = [&](UI_MainCCSLayer* screen) {
        Press(engine::ui::UIHelper::seekWidgetByName(screen, "button_back"));
        ASSERT_TRUE(RunUntil([this] { return hubStack().empty(); }));
        ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_HeroMgrEntrance>(hub()) != nullptr; }));
        run(1.0, 1.0 / 60);
        menu = FindInTree<UI_HeroMgrEntrance>(hub());
    };

    // The palace: every hero, against the slots; a hero's card opens its details over it.
    openFromMenu("Button_yl", PANEL_HERO_PALACE);
    auto* palace = FindInTree<UI_HeroPalace>(hub());
    ASSERT_NE(palace, nullptr);
    const std::string heroes = std::to_string(account.base.m_mapHeroes.size()) + "/" +
                               std::to_string(account.player.m_sHeroBagPlaces);
    EXPECT_EQ(shownCount(palace, "word_nom"), heroes);
    const HeroGuid first = account.base.m_mapHeroes.begin()->first;
    Press(palace->getCard(first));
    ASSERT_TRUE(RunUntil([this] {
        return dynamic_cast<UIHeroInfo*>(hub()->getHubRoot()->getChildByTag(HERO_INFO_TAG)) !=
               nullptr;
    }));
    run(1.0, 1.0 / 60);
    auto* details = dynamic_cast<UIHeroInfo*>(hub()->getHubRoot()->getChildByTag(HERO_INFO_TAG));
    EXPECT_EQ(shownCount(details, "num"), std::to_string(demoworld::HandbookNumber(0)));
    Press(engine::ui::UIHelper::seekWidgetByName(details, "button_back"));
    ASSERT_TRUE(
        RunUntil([this] { return hub()->getHubRoot()->getChildByTag(HERO_INFO_TAG) == nullptr; }));
    backToMenu(palace);

    // The handbook: the player's heroes and the one had once, against every hero listed; the
    // heroes never had are blank cards.
    openFromMenu("Button_tj", PANEL_HERO_MANUAL);
    auto* handbook = FindInTree<UI_HeroManual>(hub());
    ASSERT_NE(handbook, nullptr);
    const size_t listed = std::size(demoworld::kHeroes) + std::size(demoworld::kHandbookHeroes);
    EXPECT_EQ(shownCount(handbook, "word_nom"),
              std::to_string(account.base.m_mapHandbook.size()) + "/" + std::to_string(listed));
    for (const demoworld::HandbookHero& hero : demoworld::kHandbookHeroes) {
        SCOPED_TRACE(hero.id);
        engine::CCNode* card = handbook->getHeroGrid()->getChildByTag(hero.number);
        EXPECT_EQ(dynamic_cast<UIHeroBlankCard*>(card) != nullptr, hero.value < 0);
    }
    backToMenu(handbook);

    // The bag: what the player holds of each item.
    openFromMenu("Button_dj", PANEL_TREASURE_BAG);
    auto* bag = FindInTree<UI_TreasureBag>(hub());
    ASSERT_NE(bag, nullptr);
    for (const demoworld::BagItem& item : demoworld::kBagItems) {
        SCOPED_TRACE(item.id);
        engine::ui::Widget* cell = engine::ui::UIHelper::seekWidgetByTag(bag, item.id);
        ASSERT_NE(cell, nullptr);
        UITreasureCard* card = FindInTree<UITreasureCard>(cell);
        ASSERT_NE(card, nullptr);
        auto* count = dynamic_cast<engine::ui::LabelAtlas*>(
            engine::ui::UIHelper::seekWidgetByName(card, "word_num_3"));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(std::string(count->getStringValue()), std::to_string(item.held));
    }
}
