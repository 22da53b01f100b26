// The bloodline guide through its screens: the list and the awakening going on from 1101 and
// 1102, the awakening's result starting the bring-up guide and handing it to the list at 1150,
// the list pointing at the awakened hero's bring-up button (scrolled into view) at 1151, and the
// bring-up screen and its picker taking it to 1154, where it is recorded as done for good.
#include "tests/Classes/UI/GuideStepSupport.h"
#include "tests/Classes/UI/bloodline/BloodlineTestSupport.h"

using namespace bloodlinetest;
using guidetest::GuideAt;
using guidetest::GuideWatch;
using guidetest::GuideWord;

namespace {

const int kListEntered = 1101;
const int kListShown = 1102;
const int kAwakenShown = 1103;
const int kToBringUp = 1150;
const int kBringUpButton = 1151;
const int kSlots = 1152;
const int kPick = 1153;
const int kDone = 1154;
// The guide word's steps: awakening guided, bring-up running, bring-up done.
const int kAwakeGuided = 32;
const int kBringingUp = 33;
const int kBroughtUp = 34;
// An extra flag of the word that every advance keeps.
const int kOtherFlag = 1 << 16;

class BloodlineGuideTest : public BloodlineFixture {
protected:
    void Customise(tablefixture::TableTree& tree) override
    {
        BloodlineFixture::Customise(tree);
        guidetest::AddGuideSteps(tree, {1100, kListEntered, kListShown, kAwakenShown, kToBringUp,
                                        kBringUpButton, kSlots, kPick, kDone});
    }

    void SetUp() override
    {
        BloodlineFixture::SetUp();
        std::vector<std::string> layouts = guidetest::GuideLayouts();
        for (const char* screen :
             {"ui_god_1.ExportJson", "ui_god_1_ys.ExportJson", "ui_god_2.ExportJson",
              "ui_god_3.ExportJson", "ui_god_4.ExportJson", "ui_god_5.ExportJson"}) {
            layouts.push_back(screen);
        }
        writeLayouts(layouts);
        guide.start(scene);
    }

    void TearDown() override
    {
        guide.stop();
        BloodlineFixture::TearDown();
    }

    // The screen shown over the player, past its enter animation.
    template <typename Screen>
    Screen* entered(const Player& player)
    {
        Screen* screen = shown<Screen>(player);
        if (screen != nullptr) {
            step(1.0, 0.05);
        }
        return screen;
    }

    // The steps shown since the screen was shown.
    std::vector<int> shownSteps()
    {
        step(0.02);
        return GuideWatch::shownSteps(events.events);
    }

    // The guide stands at a step, its overlay showing.
    void showing(int guideStep)
    {
        BeginnerGuideLayer::ShowBeginnerGuide(guideStep, nullptr);
        GuideAt::Step(guideStep);
        step(0.02);
    }

    GuideWatch guide;
};

// Entering the list takes away the guide that brought the player here; from 1101 it shows
// 1102. The step 1150 of the awakening's result is taken away too: the list goes on from it
// only when its rows stand (next test).
TEST_F(BloodlineGuideTest, EnteringTheListTakesTheOverlayAwayAndGoesOnFrom1101)
{
    struct Case {
        const char* name;
        int current;
        bool overlayBefore;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"from the hero menu's 1101", kListEntered, true, {kListShown}},
        {"back from the awakening at 1103", kAwakenShown, true, {}},
        {"another step", 1100, true, {}},
        {"no guide", -1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuideAt::Step(c.current);
        if (c.overlayBefore) {
            showing(c.current);
        }
        GuideWatch::setWord(kAwakeGuided - 1);
        UI_BloodlineList* list = shown<UI_BloodlineList>(Player().hero(1, kBloodHero));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isRunning());
        BeginnerGuideLayer* overlay = guide.overlay();
        if (c.shown.empty()) {
            EXPECT_EQ(overlay, nullptr);
        } else {
            ASSERT_NE(overlay, nullptr);
            EXPECT_EQ(overlay->getStepId(), c.shown.back());
        }
        step(1.0, 0.05);
        EXPECT_EQ(shownSteps(), c.shown);
        EXPECT_EQ(GuideWatch::word(), kAwakeGuided - 1) << "the list records nothing";
        EXPECT_TRUE(GuideWatch::wordsSent(requests()).empty());
        list->removeFromParent();
        BeginnerGuideLayer::RemoveBeginnerGuide();
    }
}

// The awakening goes on from 1102 to 1103 and records the awakening guided (step 32, flags
// kept), sent once; at any other step it shows and records nothing.
TEST_F(BloodlineGuideTest, TheAwakeningGoesOnFrom1102AndRecordsTheAwakeningGuided)
{
    struct Case {
        const char* name;
        int current;
        std::vector<int> shown;
        int wordAfter;
    };
    const int before = 31 | kOtherFlag;
    const Case cases[] = {
        {"step 1102", kListShown, {kAwakenShown}, kAwakeGuided | kOtherFlag},
        {"step 1101", kListEntered, {}, before},
        {"step 1103 already", kAwakenShown, {}, before},
        {"no guide", -1, {}, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuideWatch::setWord(before);
        GuideAt::Step(c.current);
        UI_BloodlineJueXing::s_SelectHero = HeroGuid(1, 1);
        UI_BloodlineJueXing* screen =
            entered<UI_BloodlineJueXing>(Player().hero(1, kBloodHero).hero(2, kMaterial));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(shownSteps(), c.shown);
        EXPECT_EQ(GuideWatch::word(), c.wordAfter);
        const std::vector<int> sent =
            c.wordAfter == before ? std::vector<int>{} : std::vector<int>{c.wordAfter};
        EXPECT_EQ(GuideWatch::wordsSent(requests()), sent);
        screen->removeFromParent();
        BeginnerGuideLayer::RemoveBeginnerGuide();
    }
}

// The result of an awakening starts the bring-up guide (step 33) until it has been done once
// (flag bit 17), and on closing shows 1150 while that guide runs.
TEST_F(BloodlineGuideTest, TheAwakeningsResultStartsTheBringUpGuideUntilItIsDone)
{
    struct Case {
        const char* name;
        int word;
        std::vector<int> sent;
        std::vector<int> shownOnClosing;
    };
    const int guided = GuideWord(kBroughtUp, true);
    const Case cases[] = {
        {"after the awakening guide",
         kAwakeGuided | kOtherFlag,
         {kBringingUp | kOtherFlag},
         {kToBringUp}},
        {"a second awakening before any bring-up", kBringingUp, {kBringingUp}, {kToBringUp}},
        {"another guide running", 11, {kBringingUp}, {kToBringUp}},
        {"bring-up guided before", guided, {}, {}},
        {"bring-up guided, another guide running", GuideWord(11, true), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuideWatch::setWord(c.word);
        GuideAt::Step(kAwakenShown);
        UI_BloodlineJueXing::s_SelectHero = HeroGuid(1, 1);
        UI_BloodlineJueXingResult* result =
            entered<UI_BloodlineJueXingResult>(Player().hero(1, kBloodHero, 1));
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(GuideWatch::wordsSent(requests()), c.sent);
        EXPECT_EQ(GuideWatch::word(), c.sent.empty() ? c.word : c.sent.back());
        EXPECT_EQ(shownSteps(), std::vector<int>{}) << "nothing shown while it stands";

        events.events.clear();
        result->removeFromParent();
        EXPECT_EQ(shownSteps(), c.shownOnClosing);
        BeginnerGuideLayer::RemoveBeginnerGuide();
    }
}

// At 1150 the list points the guide (1151) at the awakened hero's bring-up button, scrolled so
// that the whole row is in view wherever it stands in the list.
TEST_F(BloodlineGuideTest, At1150TheListPointsAtTheAwakenedHerosBringUpButtonInView)
{
    struct Case {
        const char* name;
        int place;  // in the list's order
    };
    const Case cases[] = {
        {"the first row", 0},
        {"just below the view", 5},
        {"far down", 8},
        {"the last row", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player player;
        for (int serial = 1; serial <= 12; ++serial) {
            player.hero(serial, kBloodHero, 1, serial);
        }
        // The list's order, found from a first look at it.
        UI_BloodlineList* first = shown<UI_BloodlineList>(player);
        ASSERT_NE(first, nullptr);
        const HeroGuid awakened = first->getHeroes().getHeroes().at(c.place).first;
        first->removeFromParent();

        UI_BloodlineJueXing::s_SelectHero = awakened;
        GuideAt::Step(kToBringUp);
        UI_BloodlineList* list = entered<UI_BloodlineList>(player);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(shownSteps(), std::vector<int>{kBringUpButton});
        UI_BloodlineItem* row = list->getRow(awakened);
        ASSERT_NE(row, nullptr);
        engine::ui::ScrollView* view = list->getHeroGrid();
        const float bottom = row->getPositionY() + view->getInnerContainer()->getPositionY();
        EXPECT_GE(bottom, 0) << "the row's foot is in view";
        EXPECT_LE(bottom + UI_BloodlineList::kRowHeight, view->getSize().height + 0.5f)
            << "the row's head is in view";
        EXPECT_TRUE(row->isVisible());

        engine::CCPoint pointed;
        ASSERT_TRUE(guide.arrowPoint(pointed));
        const engine::CCPoint button =
            row->getYangChengButton()->convertToWorldSpace(engine::CCPoint(0, 0));
        EXPECT_NEAR(pointed.x, button.x, 0.5);
        EXPECT_NEAR(pointed.y, button.y, 0.5);
        EXPECT_TRUE(GuideWatch::wordsSent(requests()).empty()) << "the list records nothing";
        list->removeFromParent();
        BeginnerGuideLayer::RemoveBeginnerGuide();
    }
}

TEST_F(BloodlineGuideTest, The1151StepWaitsForAnAwakenedHerosRowAndOnlyAt1150)
{
    struct Case {
        const char* name;
        int current;
        int selected;  // serial; 9 is owned by nobody
    };
    const Case cases[] = {
        {"step 1151 already", kBringUpButton, 1},
        {"step 1103", kAwakenShown, 1},
        {"the awakened hero is gone", kToBringUp, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_BloodlineJueXing::s_SelectHero = HeroGuid(1, c.selected);
        GuideAt::Step(c.current);
        UI_BloodlineList* list =
            entered<UI_BloodlineList>(Player().hero(1, kBloodHero, 1).hero(2, kFreeHero, 1));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(shownSteps(), std::vector<int>{});
        EXPECT_EQ(guide.overlay(), nullptr);
        list->removeFromParent();
    }
}

// The bring-up screen goes on from 1151 to 1152, the picker from 1152 to 1153, and the bring-up
// screen from 1153 to 1154, recording the bring-up guide done with its flag (sent once). Other
// steps show and record nothing.
TEST_F(BloodlineGuideTest, TheBringUpScreensGoOnStepByStepAndRecordTheGuideDoneAt1153)
{
    struct Case {
        const char* name;
        bool picker;
        int current;
        std::vector<int> shown;
        int wordAfter;
    };
    const int running = kBringingUp | kOtherFlag;
    const int done = GuideWord(kBroughtUp, true) | kOtherFlag;
    const Case cases[] = {
        {"bring-up at 1151", false, kBringUpButton, {kSlots}, running},
        {"bring-up at 1153", false, kPick, {kDone}, done},
        {"bring-up at 1152", false, kSlots, {}, running},
        {"bring-up at 1154", false, kDone, {}, running},
        {"picker at 1152", true, kSlots, {kPick}, running},
        {"picker at 1151", true, kBringUpButton, {}, running},
        {"picker at 1153", true, kPick, {}, running},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuideWatch::setWord(running);
        GuideAt::Step(c.current);
        UI_BloodlineYangCheng::s_SelectHero = HeroGuid(1, 1);
        const Player player = Player().hero(1, kBloodHero, 1, 10).items(6000, 2);
        UI_MainCCSLayer* screen =
            c.picker ? static_cast<UI_MainCCSLayer*>(entered<UI_BloodlineYangChengList>(player))
                     : static_cast<UI_MainCCSLayer*>(entered<UI_BloodlineYangCheng>(player));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(shownSteps(), c.shown);
        EXPECT_EQ(GuideWatch::word(), c.wordAfter);
        const std::vector<int> sent =
            c.wordAfter == running ? std::vector<int>{} : std::vector<int>{c.wordAfter};
        EXPECT_EQ(GuideWatch::wordsSent(requests()), sent);
        screen->removeFromParent();
        BeginnerGuideLayer::RemoveBeginnerGuide();
    }
}

// The whole guide from the awakening's result to the bring-up's end, each screen made afresh as
// the hub makes it when it becomes the top page, the taps the guide asks for in between.
TEST_F(BloodlineGuideTest, TheBringUpGuideWalksFromTheResultToItsEnd)
{
    const Player player =
        Player().hero(1, kBloodHero, 1, 10).hero(2, kFreeHero, 0, 5).items(6000, 2);
    GuideWatch::setWord(kAwakeGuided);
    GuideAt::Step(kAwakenShown);
    UI_BloodlineJueXing::s_SelectHero = HeroGuid(1, 1);
    UI_BloodlineJueXingResult* result = entered<UI_BloodlineJueXingResult>(player);
    ASSERT_NE(result, nullptr);
    result->removeFromParent();

    UI_BloodlineList* list = entered<UI_BloodlineList>(player);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(BeginnerGuideLayer::getCurStepId(), kBringUpButton);
    UI_BloodlineItem* row = list->getRow(HeroGuid(1, 1));
    ASSERT_NE(row, nullptr);
    row->buttonEvent(row->getYangChengButton(), engine::ui::TOUCH_EVENT_ENDED);
    std::vector<EventDefine> pushed = delivered(EVENT_PUSH_PANEL);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].nParam1, PANEL_BLOODLINE_YANGCHENG);
    list->removeFromParent();

    UI_BloodlineYangCheng* bringUp = entered<UI_BloodlineYangCheng>(player);
    ASSERT_NE(bringUp, nullptr);
    EXPECT_EQ(BeginnerGuideLayer::getCurStepId(), kSlots);
    bringUp->buttonEvent(bringUp->getWidgetByName("hero_1"), engine::ui::TOUCH_EVENT_ENDED);
    pushed = delivered(EVENT_PUSH_PANEL);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].nParam1, PANEL_BLOODLINE_YANGCHENG_LIST);
    bringUp->removeFromParent();

    UI_BloodlineYangChengList* picker = entered<UI_BloodlineYangChengList>(player);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(BeginnerGuideLayer::getCurStepId(), kPick);
    auto* card = dynamic_cast<UITreasureCard*>(picker->getList()->getChildByTag(0));
    ASSERT_NE(card, nullptr);
    picker->selectEvent(card, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(delivered(EVENT_POP_PANEL).size(), 1u);
    picker->removeFromParent();

    bringUp = entered<UI_BloodlineYangCheng>(player);
    ASSERT_NE(bringUp, nullptr);
    EXPECT_EQ(BeginnerGuideLayer::getCurStepId(), kDone);
    EXPECT_EQ(GuideWatch::word(), GuideWord(kBroughtUp, true));
    EXPECT_EQ(GuideWatch::wordsSent(requests()), std::vector<int>{GuideWord(kBroughtUp, true)});
    bringUp->removeFromParent();

    // Done for good: the next awakening's result starts nothing.
    result = entered<UI_BloodlineJueXingResult>(player);
    ASSERT_NE(result, nullptr);
    events.events.clear();
    result->removeFromParent();
    EXPECT_EQ(shownSteps(), std::vector<int>{});
    EXPECT_EQ(GuideWatch::word(), GuideWord(kBroughtUp, true));
}

}  // namespace
