// The enhance flow's hero list: choosing the main hero, toggling materials with their badges and
// disabled cards, the sort button, the scroll indicator and the list's own one-key choice.
#include <set>

#include "Classes/UI/hero/HeroCardGrid.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/Slider.h"
#include "tests/Classes/UI/hero/enhance/EnhanceTestSupport.h"

using namespace enhancetest;

namespace {

class HeroListForEnhanceTest : public EnhanceFixture {
protected:
    // The list on the scene in the mode given, every card made; its grid `gridHeight` high when
    // given.
    UI_HeroListForEnhance* shown(bool choosingTarget, float gridHeight = 0)
    {
        UI_HeroListForEnhance::s_bChooseTarget = choosingTarget;
        UI_HeroListForEnhance* screen = UI_HeroListForEnhance::create();
        if (screen == nullptr) {
            return nullptr;
        }
        if (gridHeight > 0) {
            engine::ui::ScrollView* grid = screen->getHeroGrid();
            grid->setSize(engine::CCSize(grid->getSize().width, gridHeight));
            screen->getGrid()->build();
        }
        scene->addChild(screen);
        step(0.2);
        return screen;
    }

    // `count` fodder heroes, serials 2 on, beside the main hero of serial 1.
    static PersonalBaseInfo MainAndFodder(int count)
    {
        PersonalBaseInfo info;
        Own(info, Hero(1, kMain, 9));
        for (int serial = 2; serial < 2 + count; ++serial) {
            Own(info, Hero(serial, kFodder));
        }
        return info;
    }

    void tap(UI_HeroListForEnhance* screen, int serial)
    {
        tapCard(screen->getCard(HeroGuid(1, serial)));
    }

    // The badge number each card shows, by serial; hidden badges left out.
    std::map<int, std::string> badges(UI_HeroListForEnhance* screen, int heroes)
    {
        std::map<int, std::string> shown;
        for (int serial = 1; serial <= heroes; ++serial) {
            UIHeroListCard* card = screen->getCard(HeroGuid(1, serial));
            auto* badge = dynamic_cast<engine::ui::Label*>(
                engine::ui::UIHelper::seekWidgetByName(card->getRootWidget(), "word_f"));
            if (badge != nullptr && badge->isVisible()) {
                shown[serial] = badge->getStringValue();
            }
        }
        return shown;
    }

    std::set<int> disabled(UI_HeroListForEnhance* screen, int heroes)
    {
        std::set<int> out;
        for (int serial = 1; serial <= heroes; ++serial) {
            if (screen->getCard(HeroGuid(1, serial))->isDisabled()) {
                out.insert(serial);
            }
        }
        return out;
    }
};

TEST_F(HeroListForEnhanceTest, SixteenHeroesMakeFourRowsOfTheGrid)
{
    holds(MainAndFodder(15));
    UI_HeroListForEnhance* screen = shown(true, 300);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getGrid()->getInnerHeight(), 452);
    EXPECT_EQ(text(screen->getRootWidget(), "word_nom"), "16/100");

    // The indicator reads 6 at the top and 93 at the bottom.
    auto* slider = dynamic_cast<engine::ui::Slider*>(screen->getWidgetByName("Slider"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getPercent(), 6);
    engine::ui::ScrollView* grid = screen->getHeroGrid();
    grid->getInnerContainer()->setPosition(engine::CCPoint(0, 0));
    screen->getGrid()->scrollEvent(grid, engine::ui::SCROLLVIEW_EVENT_SCROLLING);
    EXPECT_EQ(slider->getPercent(), 93);
}

TEST_F(HeroListForEnhanceTest, TheMaterialModeStandsTheGridOnTheBarOfCostAndExperience)
{
    holds(MainAndFodder(2));
    chooseMain(HeroGuid(1, 1));
    UI_HeroListForEnhance* target = shown(true);
    ASSERT_NE(target, nullptr);
    const engine::CCSize full = target->getHeroGrid()->getSize();
    const float bottom = target->getHeroGrid()->getPosition().y;
    EXPECT_FALSE(target->getWidgetByName("Button_one")->isVisible());
    EXPECT_EQ(target->getWidgetByName("word_money"), nullptr);
    target->removeFromParent();

    UI_HeroListForEnhance* materials = shown(false);
    ASSERT_NE(materials, nullptr);
    EXPECT_FLOAT_EQ(materials->getHeroGrid()->getSize().height, full.height - 110);
    EXPECT_FLOAT_EQ(materials->getHeroGrid()->getPosition().y, bottom + 110);
    EXPECT_TRUE(materials->getWidgetByName("Button_one")->isVisible());
    Widget* money = materials->getWidgetByName("word_money");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(text(materials->getRootWidget(), "word_money"), "0");
    tap(materials, 2);
    tap(materials, 3);
    EXPECT_EQ(text(materials->getRootWidget(), "word_money"), "1512");
    EXPECT_EQ(text(materials->getRootWidget(), "word_exp"), "98");
}

// With five chosen every card but the materials' and the main hero's is disabled, and a sixth
// tap changes nothing; removing the second of four moves the later badges down.
TEST_F(HeroListForEnhanceTest, MaterialsCarryTheirPlacesAndFiveDisableTheRest)
{
    holds(MainAndFodder(7));
    chooseMain(HeroGuid(1, 1));
    UI_HeroListForEnhance* screen = shown(false);
    ASSERT_NE(screen, nullptr);
    for (int serial : {5, 3, 7, 2}) {
        tap(screen, serial);
    }
    EXPECT_EQ(badges(screen, 8),
              (std::map<int, std::string>{{5, "1"}, {3, "2"}, {7, "3"}, {2, "4"}}));
    EXPECT_TRUE(disabled(screen, 8).empty());
    tap(screen, 3);
    EXPECT_EQ(UI_HeroListForEnhance::s_vSrcHeroes,
              (std::vector<HeroGuid>{HeroGuid(1, 5), HeroGuid(1, 7), HeroGuid(1, 2)}));
    EXPECT_EQ(badges(screen, 8), (std::map<int, std::string>{{5, "1"}, {7, "2"}, {2, "3"}}));

    tap(screen, 3);
    tap(screen, 4);
    EXPECT_EQ(disabled(screen, 8), (std::set<int>{6, 8}));
    tap(screen, 6);
    EXPECT_EQ(UI_HeroListForEnhance::s_vSrcHeroes.size(), 5u) << "a sixth is refused silently";
    EXPECT_TRUE(tips().empty());
    // The main hero's card is neither a material nor numbered.
    tap(screen, 1);
    EXPECT_EQ(badges(screen, 8).count(1), 0u);
    EXPECT_EQ(UI_HeroListForEnhance::s_vSrcHeroes.size(), 5u);
}

TEST_F(HeroListForEnhanceTest, TeamAndDestinyMembersAreNotTakenAsMaterials)
{
    PersonalBaseInfo info = MainAndFodder(3);
    info.m_mapTeamSlots[0] = HeroGuid(1, 2);
    info.m_aucDestinyCells[0] = 1;
    info.m_mapDestinySlots[0] = HeroGuid(1, 3);
    holds(info);
    chooseMain(HeroGuid(1, 1));
    UI_HeroListForEnhance* screen = shown(false);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(disabled(screen, 4), (std::set<int>{2, 3}));
    // A disabled card sends no tap; the destiny member's explanation is the list's own answer.
    screen->selectEvent(screen->getCard(HeroGuid(1, 3)), 0);
    const std::vector<EventDefine> boxes = delivered(EVENT_SHOW_MSGBOX);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strParam, kOnDestinyText);
    EXPECT_TRUE(UI_HeroListForEnhance::s_vSrcHeroes.empty());
}

// Choosing the main hero: a material cannot become it, a hero below its top level becomes it at
// once, a hero at its top level only once the box is confirmed.
TEST_F(HeroListForEnhanceTest, ChoosingTheMainHeroLeavesForTheEnhanceScreen)
{
    PersonalBaseInfo info = MainAndFodder(2);
    Own(info, Hero(4, kLowCap, 10));
    holds(info);
    UI_HeroListForEnhance::s_vSrcHeroes = {HeroGuid(1, 2)};
    UI_HeroListForEnhance* screen = shown(true);
    ASSERT_NE(screen, nullptr);
    tap(screen, 2);
    EXPECT_TRUE(UI_HeroListForEnhance::s_vMainHero.empty());
    EXPECT_TRUE(delivered(EVENT_REPLACE_PANEL).empty());

    standAsAHubPage(screen);
    tap(screen, 4);
    UIMsgBox* prompt = box(screen);
    ASSERT_NE(prompt, nullptr);
    auto* label = dynamic_cast<engine::ui::Label*>(
        engine::ui::UIHelper::seekWidgetByTag(prompt, UIMsgBox::kPromptTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(std::string(label->getStringValue()), "Capped is at the top level");
    EXPECT_EQ(boxPlace(prompt), "(0, 0) 640 x 960") << "the box covers the window";
    EXPECT_TRUE(UI_HeroListForEnhance::s_vMainHero.empty());
    EXPECT_EQ(UI_HeroListForEnhance::s_oldHeroData.m_Guid, HeroGuid(1, 4));
    screen->onMsgBoxConfirmSelectFullLevelHeroButtonTouch(prompt, 1);
    EXPECT_TRUE(UI_HeroListForEnhance::s_vMainHero.empty()) << "another button only closes";
    screen->onMsgBoxConfirmSelectFullLevelHeroButtonTouch(prompt, 2);
    EXPECT_EQ(UI_HeroListForEnhance::s_vMainHero, std::vector<HeroGuid>{HeroGuid(1, 4)});
    std::vector<EventDefine> replaced = delivered(EVENT_REPLACE_PANEL);
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].nParam1, PANEL_HERO_ENHANCE);

    events.events.clear();
    tap(screen, 1);
    EXPECT_EQ(UI_HeroListForEnhance::s_vMainHero, std::vector<HeroGuid>{HeroGuid(1, 1)});
    EXPECT_EQ(UI_HeroListForEnhance::s_oldHeroData.m_nLevel, 9);
    replaced = delivered(EVENT_REPLACE_PANEL);
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].nParam1, PANEL_HERO_ENHANCE);
}

TEST_F(HeroListForEnhanceTest, TheSortButtonStepsThroughSixOrdersSkippingTheHandbook)
{
    holds(MainAndFodder(2));
    UI_HeroListForEnhance* screen = shown(true);
    ASSERT_NE(screen, nullptr);
    auto* name = dynamic_cast<engine::ui::ImageView*>(screen->getWidgetByName("sort_name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::string(name->getTextureFile()), HeroSortPicture(PROPERTY_LEVEL));
    for (HeroListCardForSelectProperty next :
         {PROPERTY_HP, PROPERTY_ATTACK, PROPERTY_SPEED, PROPERTY_ACQUISITION, PROPERTY_BATTLE_SCORE,
          PROPERTY_LEVEL}) {
        SCOPED_TRACE(next);
        screen->buttonChangeProperty(nullptr, engine::ui::TOUCH_EVENT_ENDED);
        EXPECT_EQ(UI_HeroListForEnhance::s_dChangePropertyFlag, next);
        EXPECT_EQ(std::string(name->getTextureFile()), HeroSortPicture(next));
    }
    EXPECT_EQ(std::string(HeroSortPicture(PROPERTY_ACQUISITION)), "ui_all/ui_order_time.png");
    EXPECT_EQ(std::string(HeroSortPicture(PROPERTY_BATTLE_SCORE)), "ui_all/ui_order_zl.png");
}

// Back leaves as the finger goes down: the target list pops, the material list returns to the
// enhance screen.
TEST_F(HeroListForEnhanceTest, BackLeavesByModeWhenTheFingerGoesDown)
{
    holds(MainAndFodder(2));
    chooseMain(HeroGuid(1, 1));
    for (bool choosingTarget : {true, false}) {
        SCOPED_TRACE(choosingTarget);
        events.events.clear();
        UI_HeroListForEnhance* screen = shown(choosingTarget);
        ASSERT_NE(screen, nullptr);
        screen->buttonBackTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
        EXPECT_TRUE(delivered(EVENT_POP_PANEL).empty());
        EXPECT_TRUE(delivered(EVENT_REPLACE_PANEL).empty());
        screen->buttonBackTouched(nullptr, engine::ui::TOUCH_EVENT_BEGAN);
        EXPECT_EQ(delivered(EVENT_POP_PANEL).size(), choosingTarget ? 1u : 0u);
        EXPECT_EQ(delivered(EVENT_REPLACE_PANEL).size(), choosingTarget ? 0u : 1u);
        EXPECT_FALSE(screen->getWidgetByName("Slider")->isVisible());
        screen->removeFromParent();
    }
}

// The list's one-key takes from the grid as sorted, lets experienced level-1 heroes and the
// fixed heroes of a destiny chain in, and skips other destiny members without losing a place.
// Such a fixed hero then stays: a tap explains, and only clearing removes it.
TEST_F(HeroListForEnhanceTest, TheListsOneKeyTakesFixedDestinyMembersButNoOtherDestinyMember)
{
    PersonalBaseInfo info;
    Own(info, Hero(1, kMain, 9));
    Own(info, Hero(2, kFixed));
    Own(info, Hero(3, kFodder, 1, 40));
    Own(info, Hero(4, kFodder));
    Own(info, Hero(5, kFodder));
    Own(info, Hero(6, kFodder));
    Own(info, Hero(7, kFodderTwo));
    Own(info, Hero(8, kFodder));
    info.m_mapTeamSlots[0] = HeroGuid(1, 8);
    info.m_aucDestinyCells[0] = 1;
    info.m_aucDestinyCells[1] = 1;
    info.m_mapDestinySlots[0] = HeroGuid(1, 2);
    info.m_mapDestinySlots[1] = HeroGuid(1, 4);
    holds(info);
    chooseMain(HeroGuid(1, 1));
    UI_HeroListForEnhance* screen = shown(false);
    ASSERT_NE(screen, nullptr);
    screen->buttonEvent(screen->getWidgetByName("Button_one"), engine::ui::TOUCH_EVENT_ENDED);
    const std::vector<HeroGuid>& chosen = UI_HeroListForEnhance::s_vSrcHeroes;
    ASSERT_EQ(chosen.size(), 5u);
    EXPECT_EQ(chosen[0], HeroGuid(1, 2));
    EXPECT_EQ(std::set<HeroGuid>(chosen.begin() + 1, chosen.end()),
              (std::set<HeroGuid>{HeroGuid(1, 3), HeroGuid(1, 5), HeroGuid(1, 6), HeroGuid(1, 7)}));
    EXPECT_GT(UI_HeroListForEnhance::s_nExpGot, 0);

    // Five chosen: the destiny member's card stays enabled, and a tap explains.
    EXPECT_FALSE(screen->getCard(HeroGuid(1, 2))->isDisabled());
    tap(screen, 2);
    EXPECT_EQ(delivered(EVENT_SHOW_MSGBOX).size(), 1u);
    EXPECT_EQ(chosen.size(), 5u);
    tap(screen, 3);
    EXPECT_EQ(chosen.size(), 4u);
    EXPECT_TRUE(screen->getCard(HeroGuid(1, 2))->isDisabled()) << "fewer than five: disabled";
    screen->buttonCleanupTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(text(screen->getRootWidget(), "word_exp"), "0");
}

}  // namespace
