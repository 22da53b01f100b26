// The hero tab against the stand-in: its menu, the palace with a hero's details, the handbook and
// the treasure bag, reached by finger, showing what the stand-in's player holds.
#include <map>

#include "Classes/UI/UITreasureCard.h"
#include "Classes/UI/UI_HeroMgrEntrance.h"
#include "Classes/UI/UI_TreasureBag.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/UIHeroBlankCard.h"
#include "Classes/UI/hero/UIHeroInfo.h"
#include "Classes/UI/hero/UI_HeroManual.h"
#include "Classes/UI/hero/UI_HeroPalace.h"
#include "Classes/table/TableDefine.h"
#include "Public/TableRows.h"
#include "base/TableSystem.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "tests/Classes/gamestate/StandInRoad.h"
#include "tests/peer/DemoHeroScreens.h"

using namespace startup_road;

namespace {

// The hero table column read as each hero's handbook number. Rows with a positive value count as
// listed in the handbook.
const int kHandbookColumn = 98;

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
    // The account is read once, before any screen opens; every expected count below comes from
    // this copy.
    const testpeer::GameAccount account = standIn.Account();
    Press(engine::ui::UIHelper::seekWidgetByName(hub()->getHubRoot(), "Button_hero"));
    ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_HeroMgrEntrance>(hub()) != nullptr; }));
    run(1.0, 1.0 / 60);
    auto* menu = FindInTree<UI_HeroMgrEntrance>(hub());
    // Presses a menu button and waits until that panel is the only one on the stack. Its ASSERT
    // ends only the lambda, not the test.
    auto openFromMenu = [&](const char* button, int panel) {
        Press(engine::ui::UIHelper::seekWidgetByName(menu, button));
        ASSERT_TRUE(RunUntil([this, panel] { return hubStack() == std::vector<int>{panel}; }));
        run(1.0, 1.0 / 60);
    };
    // Back empties the stack and the menu is rebuilt. The menu pointer is refreshed, and since
    // openFromMenu captures it by reference, the next open presses the new menu's button.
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
    // Expected as held heroes over bag places. For example, 7 heroes with 20 places gives "7/20".
    const std::string heroes = std::to_string(account.base.m_mapHeroes.size()) + "/" +
                               std::to_string(account.player.m_sHeroBagPlaces);
    EXPECT_EQ(shownCount(palace, "word_nom"), heroes);
    // The map's first hero, the smallest guid.
    const HeroGuid first = account.base.m_mapHeroes.begin()->first;
    Press(palace->getCard(first));
    // The details are not a panel but a child of the hub root under HERO_INFO_TAG, so the wait
    // looks for that child, not the stack.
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

    // The handbook: the heroes the player has had, against every hero listed, each of them
    // listed; the heroes never had are blank cards.
    openFromMenu("Button_tj", PANEL_HERO_MANUAL);
    auto* handbook = FindInTree<UI_HeroManual>(hub());
    ASSERT_NE(handbook, nullptr);
    std::map<int, int> numbers;  // hero table id -> handbook number
    const CDataTable* heroRows = CTableSystem::GetInstancePtr()->GetTableById(TABLE_HERO);
    // Every hero row is walked, keeping only those with a positive handbook number.
    for (int line = 0; line < heroRows->GetRecordsNum(); ++line) {
        const FIELD* row = heroRows->GetLineByLineNo(static_cast<unsigned int>(line));
        if (TableCellInt(TABLE_HERO, row, kHandbookColumn) > 0) {
            numbers[row[0].iValue] = TableCellInt(TABLE_HERO, row, kHandbookColumn);
        }
    }
    // Heroes the player has had, over every hero the table lists.
    EXPECT_EQ(shownCount(handbook, "word_nom"), std::to_string(account.base.m_mapHandbook.size()) +
                                                    "/" + std::to_string(numbers.size()));
    for (const auto& [heroId, value] : account.base.m_mapHandbook) {
        SCOPED_TRACE(heroId);
        EXPECT_EQ(numbers.count(heroId), 1u) << "had, but not in the handbook";
    }
    int neverHad = 0;
    // Grid cards are tagged by handbook number. A card is blank exactly when the player never had
    // that hero.
    for (const auto& [heroId, number] : numbers) {
        SCOPED_TRACE(heroId);
        engine::CCNode* card = handbook->getHeroGrid()->getChildByTag(number);
        const bool blank = dynamic_cast<UIHeroBlankCard*>(card) != nullptr;
        EXPECT_EQ(blank, account.base.m_mapHandbook.count(heroId) == 0);
        neverHad += blank ? 1 : 0;
    }
    // At least one hero must be missing, so blank cards are checked and not only filled ones.
    EXPECT_GT(neverHad, 0);
    backToMenu(handbook);

    // The bag: what the player holds of each item.
    openFromMenu("Button_dj", PANEL_TREASURE_BAG);
    auto* bag = FindInTree<UI_TreasureBag>(hub());
    ASSERT_NE(bag, nullptr);
    for (const demoworld::BagItem& item : demoworld::kBagItems) {
        SCOPED_TRACE(item.id);
        // Bag cells are tagged by item id, and each one's count label must show the held amount.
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
