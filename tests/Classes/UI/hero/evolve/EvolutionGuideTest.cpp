// The evolution guide through its screens: the enhance result starting it after step 109, the list
// pointing at the guide's own hero at step 603, the evolution screen going on at 604, and the
// guide recorded as done by the evolve button and by step 608, with what reaches the server.
#include <algorithm>

#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/UIHeroEvoTarget.h"
#include "Classes/UI/hero/UI_HeroEnhanceResult.h"
#include "Classes/UI/hero/UI_HeroListForEnhance.h"
#include "extensions/editor/GUI/Button.h"
#include "tests/Classes/UI/GuideStepSupport.h"
#include "tests/Classes/UI/hero/evolve/EvolveTestSupport.h"
#include "tests/support/Finger.h"

using namespace evolvetest;
using guidetest::GuideWatch;

namespace {

// The hero the guide evolves, and the steps it shows on these screens.
const int kGuideHero = 194001;
const int kEnhanceDone = 90;
const int kEvolutionStart = 600;
const int kOpenList = 603;
const int kPickHero = 604;
const int kEvolve = 605;
const int kEvolved = 608;
// The guide word's steps: the enhance guide running and done, evolution's running and done.
const int kEnhancing = 9;
const int kEnhanced = 10;
const int kEvolving = 11;
const int kEvolvedWord = 12;
// An extra flag of the word that every advance keeps.
const int kOtherFlag = 1 << 16;

class EvolutionGuideTest : public EvolveFixture {
protected:
    void Customise(tablefixture::TableTree& tree) override
    {
        EvolveFixture::Customise(tree);
        std::map<int, std::string> guideHero = heroCells(kGuideHero, 4, 6);
        guideHero[83] = std::to_string(4241);
        tree.Table(TABLE_HERO).Row(guideHero);
        guidetest::AddGuideSteps(tree, {kEnhanceDone, kEvolutionStart, kOpenList, kPickHero,
                                        kEvolve, 606, 607, kEvolved});
    }

    void SetUp() override
    {
        EvolveFixture::SetUp();
        std::vector<std::string> layouts = guidetest::GuideLayouts();
        layouts.push_back("ui_qhjm_2.ExportJson");
        writeLayouts(layouts);
        guide.start(scene);
    }

    void TearDown() override
    {
        guide.stop();
        UI_HeroListForEnhance::s_vMainHero.clear();
        UI_HeroListForEnhance::s_vSrcHeroes.clear();
        UI_HeroListForEnhance::s_oldHeroData = HeroDynamicData();
        UI_HeroListForEnhance::s_newHeroData = HeroDynamicData();
        EvolveFixture::TearDown();
    }

    // The steps shown since the events were last cleared.
    std::vector<int> shown()
    {
        step(0.02);
        return GuideWatch::shownSteps(events.events);
    }

    // The screen on the scene, past its enter animation.
    template <typename Screen>
    Screen* entered(Screen* screen)
    {
        if (screen != nullptr) {
            scene->addChild(screen);
            step(1.0, 0.05);
        }
        return screen;
    }

    // The hero's card's area in the world.
    static engine::CCRect worldArea(engine::ui::Widget* card)
    {
        const engine::CCSize size = card->getSize();
        const engine::CCPoint middle = testing_support::Finger::centreOf(card);
        const engine::CCPoint corner =
            card->convertToWorldSpace(engine::CCPoint(size.width, size.height)) -
            card->convertToWorldSpace(engine::CCPoint(0, 0));
        return engine::CCRect(middle.x - corner.x / 2, middle.y - corner.y / 2, corner.x, corner.y);
    }

    GuideWatch guide;
};

// The enhance guide ends on its result (step 90) before anything else; otherwise the result
// that follows step 109 starts the evolution guide at 600. Each start is recorded in the guide
// word, flags kept, and sent.
TEST_F(EvolutionGuideTest, TheEnhanceResultEndsTheEnhanceGuideOrStartsEvolutionsAfterStep109)
{
    struct Case {
        const char* name;
        int word;
        int current;
        std::vector<int> shown;
        int wordAfter;
    };
    const Case cases[] = {
        {"the enhance guide running", kEnhancing, 85, {kEnhanceDone}, kEnhanced},
        {"the enhance guide running at 109", kEnhancing, 109, {kEnhanceDone}, kEnhanced},
        {"after step 109", kEnhanced | kOtherFlag, 109, {kEvolutionStart}, kEvolving | kOtherFlag},
        {"another step", kEnhanced, 108, {}, kEnhanced},
        {"no guide", BeginnerData::kSkippedStep, -1, {}, BeginnerData::kSkippedStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersonalBaseInfo info;
        const HeroDynamicData hero = Hero(1, kByItems.id, 5);
        Own(info, hero);
        holds(info);
        UI_HeroListForEnhance::s_vMainHero = {hero.m_Guid};
        UI_HeroListForEnhance::s_oldHeroData = hero;
        GuideWatch::setWord(c.word);
        guidetest::GuideAt::Step(c.current);
        events.events.clear();
        UI_HeroEnhanceResult* screen = entered(UI_HeroEnhanceResult::create());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(GuideWatch::word(), c.wordAfter);
        const std::vector<int> sent =
            c.wordAfter == c.word ? std::vector<int>{} : std::vector<int>{c.wordAfter};
        EXPECT_EQ(GuideWatch::wordsSent(requests()), sent);
        screen->removeFromParent();
        BeginnerGuideLayer::RemoveBeginnerGuide();
    }
}

// At step 603 the list shows 604 with the arrow on the first card of the guide's hero; at any
// other step it shows nothing. The list records nothing and sends nothing.
TEST_F(EvolutionGuideTest, AtStep603TheListPointsAtTheFirstCardOfTheGuidesHero)
{
    struct Case {
        const char* name;
        int current;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"step 603", kOpenList, {kPickHero}},
        {"step 602", 602, {}},
        {"step 604 already", kPickHero, {}},
        {"no step", -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersonalBaseInfo info;
        Own(info, Hero(1, kByItems.id, kMaxLevel));
        Own(info, Hero(2, kGuideHero, 20));
        Own(info, Hero(3, kGuideHero, 10));
        Own(info, Hero(4, kTwoSpecial.id, 5));
        holds(info);
        GuideWatch::setWord(kEvolving);
        guidetest::GuideAt::Step(c.current);
        events.events.clear();
        UI_HeroListForEvolution* screen = entered(UI_HeroListForEvolution::create());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(GuideWatch::word(), kEvolving);
        EXPECT_TRUE(GuideWatch::wordsSent(requests()).empty());
        engine::CCPoint pointed;
        const bool arrow = guide.arrowPoint(pointed);
        EXPECT_EQ(arrow, !c.shown.empty());
        if (arrow) {
            // The first card of the guide's hero is the one the list shows first: the highest
            // row, then the leftmost place.
            UIHeroListCard* first = nullptr;
            for (int serial : {2, 3}) {
                UIHeroListCard* card = screen->getCard(HeroGuid(1, serial));
                ASSERT_NE(card, nullptr);
                if (first == nullptr || card->getPositionY() > first->getPositionY() ||
                    (card->getPositionY() == first->getPositionY() &&
                     card->getPositionX() < first->getPositionX())) {
                    first = card;
                }
            }
            EXPECT_TRUE(worldArea(first).containsPoint(pointed))
                << "the arrow shows (" << pointed.x << ", " << pointed.y << ")";
            for (int serial : {1, 2, 3, 4}) {
                UIHeroListCard* card = screen->getCard(HeroGuid(1, serial));
                if (card != first) {
                    EXPECT_FALSE(worldArea(card).containsPoint(pointed)) << "card " << serial;
                }
            }
        }
        screen->removeFromParent();
        BeginnerGuideLayer::RemoveBeginnerGuide();
    }
}

// A guide hero listed below the first screenful is brought into view for the arrow.
TEST_F(EvolutionGuideTest, AtStep603AGuideHeroOutOfViewIsScrolledIntoViewForTheArrow)
{
    PersonalBaseInfo info;
    for (int serial = 1; serial <= 35; ++serial) {
        Own(info, Hero(serial, kByItems.id, kMaxLevel));
    }
    Own(info, Hero(40, kGuideHero, 1));
    holds(info);
    guidetest::GuideAt::Step(kOpenList);
    UI_HeroListForEvolution* screen = entered(UI_HeroListForEvolution::create());
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(BeginnerGuideLayer::getCurStepId(), kPickHero);
    UIHeroListCard* card = screen->getCard(HeroGuid(1, 40));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    engine::CCPoint pointed;
    ASSERT_TRUE(guide.arrowPoint(pointed));
    EXPECT_TRUE(worldArea(card).containsPoint(pointed));
    engine::ui::ScrollView* view = screen->getHeroGrid();
    const engine::CCPoint low = view->convertToWorldSpace(engine::CCPoint(0, 0));
    EXPECT_GE(pointed.y, low.y) << "in the view";
    EXPECT_LE(pointed.y, low.y + view->getSize().height) << "in the view";
}

// The guide's pick at 604: its own hero goes on to the evolution screen, which shows 605; the
// list's leaving takes the overlay away.
TEST_F(EvolutionGuideTest, AtStep604TheGuidesHeroOpensTheEvolutionScreenWhichShows605)
{
    PersonalBaseInfo info;
    Own(info, Hero(1, kByItems.id));
    Own(info, Hero(2, kGuideHero, kMaxLevel));
    holds(info);
    GuideWatch::setWord(kEvolving);
    guidetest::GuideAt::Step(kOpenList);
    UI_HeroListForEvolution* list = entered(UI_HeroListForEvolution::create());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(BeginnerGuideLayer::getCurStepId(), kPickHero);
    events.events.clear();

    list->selectEvent(list->getCard(HeroGuid(1, 2)), 0);
    const std::vector<EventDefine> replaced = delivered(EVENT_REPLACE_PANEL);
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].nParam1, PANEL_HERO_EVOLUTION);
    EXPECT_EQ(UI_HeroEvolution::s_nEvolvedHeroGuid, HeroGuid(1, 2));
    list->onQuitAnimationStart();
    EXPECT_EQ(guide.overlay(), nullptr);
    list->removeFromParent();

    events.events.clear();
    UI_HeroEvolution* screen = entered(UI_HeroEvolution::create());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shown(), std::vector<int>{kEvolve});
    ASSERT_NE(guide.overlay(), nullptr);
    EXPECT_EQ(GuideWatch::word(), kEvolving);
    screen->onQuitAnimationStart();
    EXPECT_EQ(guide.overlay(), nullptr);
    EXPECT_EQ(BeginnerGuideLayer::getCurStepId(), kEvolve) << "the guide's place is kept";
}

TEST_F(EvolutionGuideTest, TheEvolutionScreenGoesOnOnlyFromStep604)
{
    for (int current : {kOpenList, kEvolve, kEvolved, -1}) {
        SCOPED_TRACE(current);
        PersonalBaseInfo info;
        Own(info, Hero(2, kGuideHero, kMaxLevel));
        holds(info);
        guidetest::GuideAt::Step(current);
        events.events.clear();
        UI_HeroEvolution* screen = evolutionOf(HeroGuid(1, 2));
        ASSERT_NE(screen, nullptr);
        step(1.0, 0.05);
        EXPECT_EQ(shown(), std::vector<int>{});
        screen->removeFromParent();
    }
}

// The evolution is recorded as done when the evolve button sends the request while the guide
// runs, and again when step 608 is shown over the evolution screen; the word goes to the server
// before the evolution's request.
TEST_F(EvolutionGuideTest, TheEvolveButtonAndStep608RecordTheEvolutionGuideDone)
{
    struct Case {
        const char* name;
        int word;
        int stepShown;
        std::vector<int> sentByButton;
        std::vector<int> sentByStep;
    };
    const int evolving = kEvolving | kOtherFlag;
    const int evolved = kEvolvedWord | kOtherFlag;
    const Case cases[] = {
        {"guided: the button and 608", evolving, kEvolved, {evolved}, {evolved}},
        {"guided: the button, then another step", evolving, 607, {evolved}, {}},
        {"another guide running", kEnhanced, kEvolved, {}, {kEvolvedWord}},
        {"no guide", BeginnerData::kSkippedStep, 606, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersonalBaseInfo info;
        Own(info, Hero(2, kFourStars.id, kMaxLevel));
        holds(info);
        GuideWatch::setWord(c.word);
        guidetest::GuideAt::Step(kEvolve);
        UI_HeroEvolution* screen = evolutionOf(HeroGuid(1, 2));
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->getTargets().size(), 1u);
        requests().clear();
        UIHeroEvoTarget* target = screen->getTargets().front();
        target->buttonEvoConfirmTouched(target->getEvolveButton(), engine::ui::TOUCH_EVENT_ENDED);
        EXPECT_EQ(GuideWatch::wordsSent(requests()), c.sentByButton);
        const std::vector<int> ids = requests().ids();
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids.back(), CSHeroOperation::PACKET_ID) << "the word goes first";
        game->endWaitingSeverResponse();

        requests().clear();
        BeginnerGuideLayer::ShowBeginnerGuide(c.stepShown, nullptr);
        step(0.05);
        EXPECT_EQ(GuideWatch::wordsSent(requests()), c.sentByStep);
        screen->removeFromParent();
        BeginnerGuideLayer::RemoveBeginnerGuide();
    }
}

}  // namespace
