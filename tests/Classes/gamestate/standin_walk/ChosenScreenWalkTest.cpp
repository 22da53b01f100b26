// The walk's second half: the screens a player reaches only once he has chosen a hero, a stage,
// a draw or an item, each by finger against the stand-in, their main buttons pressed, the
// refusals on the way read, one frame each in "walk/", and nothing asked for that the demo lacks.
#include <algorithm>

#include "Classes/UI/UITreasureCard.h"
#include "Classes/UI/UI_HeroPartCompound.h"
#include "Classes/UI/UI_HeroParts.h"
#include "Classes/UI/UI_ItemSynthesize.h"
#include "Classes/UI/UI_TreasureBag.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/UIHeroBlankCard.h"
#include "Classes/UI/hero/UIHeroEvoTarget.h"
#include "Classes/UI/hero/UIHeroGetApproach.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UI_HeroEvolution.h"
#include "Classes/UI/hero/UI_HeroEvolutionResult.h"
#include "Classes/UI/hero/UI_HeroListForSkillLvup.h"
#include "Classes/UI/hero/UI_HeroManual.h"
#include "Classes/UI/hero/UI_HeroPartCard.h"
#include "Classes/UI/hero/UI_HeroSkill.h"
#include "Classes/UI/hero/UI_HeroSkillEvolution.h"
#include "Classes/UI/lottery/UI_Lottery.h"
#include "Classes/UI/lottery/UI_LotteryResult.h"
#include "Public/GameConfig.h"
#include "extensions/editor/GUI/Button.h"
#include "tests/Classes/gamestate/standin_walk/ScreenWalk.h"
#include "tests/peer/DemoEvolve.h"
#include "tests/peer/DemoObtain.h"
#include "tests/peer/DemoSkills.h"

using namespace screen_walk;

namespace {

const HeroGuid kLeader(0, 1);
// The hero the player makes from parts, which a stage's boss drops.
const demoobtain::Part& kFromParts = demoobtain::kParts[0];
const demoobtain::Item& kSword = demoobtain::kItems[0];

int SkillPoints(Game* game)
{
    return game->GetDataCenter()->getPlayerData()->m_playerInfo.m_nSkillPoints;
}

// A skill slot of the hero that one more level would raise, or -1.
int RaisableSlot(const HeroDynamicData& hero)
{
    for (int slot = 0; slot < demoworld::kHeroSkillSlots; ++slot) {
        const demoskills::SkillStage* stage = demoskills::FindStage(hero.m_anSkillId[slot]);
        const int level = hero.m_aucSkillLevel[slot];
        if (stage != nullptr && level < stage->topLevel && level < hero.m_nLevel) {
            return slot;
        }
    }
    return -1;
}

int HeroIdOf(const UIHeroBlankCard& card)
{
    return card.m_nHeroId;
}
int HeroIdOf(const UIHeroListCard& card)
{
    return card.getHeroData().m_nHeroId;
}

// The handbook's card of a hero, of the kind given: blank for a hero never had, a list card for
// one had; or null.
template <typename Card>
Card* HandbookCardOf(engine::CCNode* node, int heroId)
{
    auto* card = dynamic_cast<Card*>(node);
    if (card != nullptr && HeroIdOf(*card) == heroId) {
        return card;
    }
    engine::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
        if (Card* found = HandbookCardOf<Card>(
                static_cast<engine::CCNode*>(children->objectAtIndex(i)), heroId)) {
            return found;
        }
    }
    return nullptr;
}

class ChosenScreenWalkTest : public ScreenWalk {
protected:
    // The grid's content moved, at once, so that the card stands in the middle of the view or as
    // near as the content's edges let it.
    void ScrollToMiddle(engine::ui::ScrollView* grid, engine::ui::Widget* card)
    {
        const float view = grid->getSize().height;
        const float inner = grid->getInnerContainerSize().height;
        const float middle = view / 2 - card->getPosition().y - card->getSize().height / 2;
        grid->jumpToDestination(engine::CCPoint(0, std::clamp(middle, view - inner, 0.0f)));
        run(0.5, 1.0 / 60);
    }

    HeroDynamicData Leader()
    {
        HeroDynamicData hero;
        base()->getHeroDataByGuid(kLeader, hero);
        return hero;
    }

    // The leader's skills: his grown friend skill evolved, every skill point spent on levels,
    // then a level asked for without points and the buy button, each answered by the VIP box.
    void WalkTheSkills()
    {
        auto* list = Push<UI_HeroListForSkillLvup>(PANEL_HERO_LIST_FOR_SKILL_LVUP);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->getCard(kLeader), nullptr);
        Press(Named(list->getCard(kLeader)->getRootWidget(), "layer_head"));
        auto* skills = Await<UI_HeroSkill>(hub());
        ASSERT_NE(skills, nullptr);
        SaveWalkFrame("hero_skill");

        const int grown = Leader().m_anSkillId[demoskills::kGrownSlot];
        Press(Named(skills->getSkillItem(demoskills::kGrownSlot), "Button_j"));
        auto* evolution = Await<UI_HeroSkillEvolution>(hub());
        ASSERT_NE(evolution, nullptr);
        SaveWalkFrame("hero_skill_evolution");
        Press(Named(evolution->getRootWidget(), "Button_s"));
        EXPECT_TRUE(
            RunUntil([&] { return Leader().m_anSkillId[demoskills::kGrownSlot] != grown; }));
        run(1.0, 1.0 / 60);
        SaveWalkFrame("hero_skill_evolved");
        Press(Named(hub()->getCurrentPage(), "button_back"));
        skills = Await<UI_HeroSkill>(hub());
        ASSERT_NE(skills, nullptr);

        while (SkillPoints(game) > 0) {
            const int points = SkillPoints(game);
            const int slot = RaisableSlot(Leader());
            ASSERT_GE(slot, 0) << "no skill to spend a point on";
            Press(Named(skills->getSkillItem(slot), "Button_s"));
            ASSERT_TRUE(RunUntil([&] { return SkillPoints(game) < points; }));
            run(0.6, 1.0 / 60);
        }
        SaveWalkFrame("hero_skill_no_points");
        Press(Named(skills->getSkillItem(RaisableSlot(Leader())), "Button_s"));
        noPointsBox = ReadBox("hero_skill_level_without_points", "Button_no");
        Press(Named(skills->getRootWidget(), "Button_buy"));
        buyBox = ReadBox("hero_skill_buy_points_vip_box", "Button_yes");
        EXPECT_TRUE(RunUntil([this] {
            return !hubStack().empty() && hubStack().back() == PANEL_VIP;
        })) << "the VIP box's button leads to the VIP page";
        run(1.0, 1.0 / 60);
        SaveWalkFrame("hero_skill_vip_page");
    }

    // The hero at his top level chosen to enhance, as the hero menu's Enhance chooses: a box asks
    // first, naming him, and its yes opens his enhance screen.
    void WalkTheTopLevelEnhance()
    {
        UI_HeroListForEnhance::s_bChooseTarget = true;
        UI_HeroListForEnhance::s_vMainHero.clear();
        UI_HeroListForEnhance::s_vSrcHeroes.clear();
        auto* list = Push<UI_HeroListForEnhance>(PANEL_HERO_LIST_FOR_ENHANCE);
        ASSERT_NE(list, nullptr);
        UIHeroListCard* card = list->getCard(HeroGuid(0, demoevolve::kOwned[0].serial));
        ASSERT_NE(card, nullptr);
        list->getGrid()->bringIntoView(card);
        Press(Named(card->getRootWidget(), "layer_head"));
        topLevelBox = ReadBox("hero_enhance_top_level_confirm", "Button_yes");
        ASSERT_NE(Await<UI_HeroEnhance>(hub()), nullptr) << "yes opens his enhance screen";
        SaveWalkFrame("hero_enhance_top_level");
    }

    // The hero ready to evolve: his evolution screen, the ordinary target's button and the
    // result, closed by its OK.
    void WalkTheEvolution()
    {
        auto* evolution = OpenTheEvolutionOf(HeroGuid(0, demoevolve::kOwned[0].serial));
        ASSERT_NE(evolution, nullptr);
        ASSERT_FALSE(evolution->getTargets().empty());
        SaveWalkFrame("hero_evolution");
        Press(evolution->getTargets()[0]->getEvolveButton());
        auto* result = Await<UI_HeroEvolutionResult>(hub());
        ASSERT_NE(result, nullptr);
        run(1.0, 1.0 / 60);
        SaveWalkFrame("hero_evolution_result");
        Press(Named(result, "Button_queding"));
        EXPECT_TRUE(RunUntil([this] { return hubStack().empty(); }));
    }

    UIHeroGetApproach* WhereToObtain()
    {
        return dynamic_cast<UIHeroGetApproach*>(
            hub()->getHubRoot()->getChildByTag(HERO_APPROACH_TAG));
    }

    // A hero's details from the palace and where to obtain him; then a hero never had, from the
    // handbook, where to obtain him and the stage that drops him.
    void WalkTheDetailsAndWhereToObtain()
    {
        ASSERT_NE(OpenTheHerosDetails(kLeader), nullptr);
        SaveWalkFrame("hero_details");
        Press(Named(Details(), "huoqu"));
        ASSERT_TRUE(RunUntil([this] { return WhereToObtain() != nullptr; }));
        run(1.0, 1.0 / 60);
        SaveWalkFrame("hero_details_where_to_obtain");
        Press(Named(WhereToObtain()->getRoot(), "button_back"));
        ASSERT_TRUE(RunUntil([this] { return WhereToObtain() == nullptr; }));

        auto* handbook = Push<UI_HeroManual>(PANEL_HERO_MANUAL);
        ASSERT_NE(handbook, nullptr);
        UIHeroBlankCard* blank =
            HandbookCardOf<UIHeroBlankCard>(handbook->getHeroGrid(), kFromParts.hero);
        ASSERT_NE(blank, nullptr) << "the handbook has the hero made from parts as never had";
        ScrollToMiddle(handbook->getHeroGrid(), blank);
        SaveWalkFrame("handbook_never_had");
        Press(blank);
        ASSERT_TRUE(RunUntil([this] { return WhereToObtain() != nullptr; }));
        run(1.0, 1.0 / 60);
        SaveWalkFrame("handbook_where_to_obtain");
        UIHeroGetApproach* approach = WhereToObtain();
        ASSERT_GT(approach->getStages()[0].stageId, 0) << "a stage yields the hero never had";
        Press(engine::ui::UIHelper::seekWidgetByTag(approach->getRoot(),
                                                    UIHeroGetApproach::kFirstStageTag));
        EXPECT_TRUE(RunUntil([this] {
            return !hubStack().empty() && hubStack().back() == PANEL_COPY_SCENE_CATEGORY_LIST;
        })) << "the stage opens its chapter's list";
        run(1.0, 1.0 / 60);
        SaveWalkFrame("handbook_where_to_obtain_stage");
    }

    // The hero parts: the part ready to compound, its points, the compound and the reveal,
    // closed by a tap.
    void WalkTheCompound()
    {
        auto* parts = Push<UI_HeroParts>(PANEL_HERO_PARTS);
        ASSERT_NE(parts, nullptr);
        const demoobtain::Part& ready = kFromParts;
        UI_HeroPartCard* card = nullptr;
        for (const UI_HeroParts::PartCard& shown : parts->getCards()) {
            card = shown.first == ready.id ? shown.second : card;
        }
        ASSERT_NE(card, nullptr);
        Press(Named(card->getRootWidget(), "layer_head"));
        auto* compound = Await<UI_HeroPartCompound>(hub());
        ASSERT_NE(compound, nullptr);
        for (int point = ready.held; point < ready.need; ++point) {
            Press(compound->getWidgetByName("Button_js"));
        }
        SaveWalkFrame("hero_part_compound");
        Press(compound->getWidgetByName("Button_material"));
        UI_HeroReveal* reveal = Await<UI_HeroReveal>(compound);
        ASSERT_NE(reveal, nullptr);
        RunUntil([reveal] { return reveal->canClose(); });
        SaveWalkFrame("hero_part_compound_reveal");
        reveal->retain();
        Press(reveal->getRootWidget());
        EXPECT_TRUE(RunUntil([reveal] { return reveal->getParent() == nullptr; }));
        reveal->release();
    }

    // The handbook once the hero made from parts is had: his card a hero's, no longer blank.
    void WalkTheHandbookAfterTheCompound()
    {
        auto* handbook = Push<UI_HeroManual>(PANEL_HERO_MANUAL);
        ASSERT_NE(handbook, nullptr);
        UIHeroListCard* card =
            HandbookCardOf<UIHeroListCard>(handbook->getHeroGrid(), kFromParts.hero);
        ASSERT_NE(card, nullptr) << "the hero made from parts shows as had";
        EXPECT_EQ(HandbookCardOf<UIHeroBlankCard>(handbook->getHeroGrid(), kFromParts.hero),
                  nullptr);
        ScrollToMiddle(handbook->getHeroGrid(), card);
        SaveWalkFrame("handbook_after_compound");
    }

    // The day's free draw: the box, the new hero's reveal, the result.
    void WalkTheLottery()
    {
        game->TransformEvent(EVENT_POP_PANEL, -1, 0, 0);
        Press(Named(hub()->getHubRoot(), "Button_roll"));
        auto* lottery = Await<UI_Lottery>(hub());
        ASSERT_NE(lottery, nullptr);
        Press(lottery->getWidgetByName("button_silver_one"));
        auto* result = Await<UI_LotteryResult>(hub());
        ASSERT_NE(result, nullptr);
        int reveals = 0;
        RunUntil([&] {
            UI_HeroReveal* reveal = Reveal();
            if (reveal != nullptr && reveal->canClose()) {
                if (reveals++ == 0) {
                    SaveWalkFrame("lottery_reveal");
                }
                reveal->retain();
                Press(reveal->getRootWidget());
                RunUntil([reveal] { return reveal->getParent() == nullptr; });
                reveal->release();
            }
            return result->leavable() && Reveal() == nullptr;
        });
        EXPECT_GT(reveals, 0) << "the free draw brings a hero never had";
        run(0.5, 1.0 / 60);
        SaveWalkFrame("lottery_result");
        Press(result->getRootWidget());
        EXPECT_TRUE(RunUntil([this] { return hubStack().empty(); }));
    }

    // The destiny chain's first team member, his details.
    void WalkTheDestinyDetails()
    {
        ASSERT_NE(OpenTheDestinyDetails(), nullptr);
        SaveWalkFrame("destiny_details");
    }

    // The sword's cell in the bag: its synthesis, made of iron, and the bag holding one more.
    void WalkTheBagSynthesis()
    {
        auto* bag = Push<UI_TreasureBag>(PANEL_TREASURE_BAG);
        ASSERT_NE(bag, nullptr);
        const int held = game->GetDataCenter()->getItemCountById(kSword.id);
        Press(engine::ui::UIHelper::seekWidgetByTag(bag, kSword.id));
        auto* synthesis = Await<UI_ItemSynthesize>(hub());
        ASSERT_NE(synthesis, nullptr) << "the sword's cell opens its synthesis";
        SaveWalkFrame("treasure_bag_synthesis");
        Press(Named(synthesis->getItemPanel(), "Button_material"));
        ASSERT_TRUE(RunUntil(
            [&] { return game->GetDataCenter()->getItemCountById(kSword.id) == held + 1; }));
        run(0.5, 1.0 / 60);
        SaveWalkFrame("treasure_bag_synthesised");
        Press(Named(synthesis->getRootWidget(), "button_back"));
        ASSERT_TRUE(
            RunUntil([this] { return hubStack() == std::vector<int>{PANEL_TREASURE_BAG}; }));
        bag = Await<UI_TreasureBag>(hub());
        ASSERT_NE(bag, nullptr);
        auto* count = dynamic_cast<engine::ui::LabelAtlas*>(
            Named(engine::ui::UIHelper::seekWidgetByTag(bag, kSword.id), "word_num_3"));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(std::string(count->getStringValue()), std::to_string(held + 1))
            << "the bag shows the sword made";
        SaveWalkFrame("treasure_bag_after_synthesis");
    }

    std::string topLevelBox;
    std::string noPointsBox;
    std::string buyBox;
};

}  // namespace

TEST_F(ChosenScreenWalkTest, TheScreensOfAChosenHeroDrawOrItemFindAllTheyAskFor)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    LogCapture log;
    BeginAndReachHome(ReachTheLoginScreen());
    WalkTheSkills();
    EXPECT_NE(noPointsBox, "") << "a level asked for without points says why";
    EXPECT_NE(buyBox.find(std::to_string(GameConfig::GetInstancePtr()->m_nVipLevelBuySkillPoint)),
              std::string::npos)
        << "buying points names the VIP level it takes: " << buyBox;
    EXPECT_EQ(buyBox.find("扫荡"), std::string::npos) << "nor does it speak of sweeps: " << buyBox;
    WalkTheTopLevelEnhance();
    EXPECT_NE(topLevelBox.find(demoevolve::kSource.name), std::string::npos)
        << "the box names the hero at his top level: " << topLevelBox;
    WalkTheEvolution();
    WalkTheDetailsAndWhereToObtain();
    WalkTheCompound();
    WalkTheHandbookAfterTheCompound();
    WalkTheLottery();
    WalkTheDestinyDetails();
    WalkTheBagSynthesis();
    EXPECT_EQ(MissingLines(log), std::vector<std::string>());
}
