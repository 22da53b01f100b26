/*
 * Checks the beginner-guide overlay shown over the home state, using a five-row guide table that
 * Customise builds. Each test shows a step, then drives it with taps sent through the director's
 * touch dispatcher, frames of the manual clock, or direct setStep calls. A TouchWitness sits under
 * the home scene at z -1 and counts the touches that get past the overlay. The recorded event list
 * shows which steps the guide announced. SetUp registers the guide screen, clears any leftover
 * guide and sets the player's guide word before any step is shown; TearDown unregisters the screen
 * and removes every touch delegate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/ScreenRegistry.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "engine/cocoa/CCSet.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "extensions/editor/Reader/GUIReader.h"
#include "tests/Classes/UI/LayerTouchSupport.h"
#include "tests/Classes/UI/ScreenTestSupport.h"

namespace {

using engine::CCPoint;
using engine::ui::Widget;

// Guide steps of the test table: 1 every part and a next step, ext parameter 7; 2 a hole; 3 a
// next button leading to 4, the last; 5 a mask that cannot be read.
const int kFullStep = 1;
const int kHoleStep = 2;
const int kButtonStep = 3;
const int kLastStep = 4;
// Step 5's mask path names a layout that writeLayouts never writes, so loading that step's mask
// fails.
const int kBrokenStep = 5;

class BeginnerGuideLayerTest : public screentest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The mask layouts here back steps 1 to 5 of the table, except step 5's; ui_xinxi is the
        // screen the snapshot test puts under the guide.
        writeLayouts({"ui_xinshou_arrow.ExportJson", "ui_xinshou_anim_1.ExportJson",
                      "ui_xinshou_npc_1.ExportJson", "ui_xinshou_tiaoguo.ExportJson",
                      "ui_xinshou_mask_1.ExportJson", "ui_xinshou_mask_2.ExportJson",
                      "ui_xinshou_mask_3.ExportJson", "ui_xinxi.ExportJson"});
        // The screen is registered afresh in every test and unregistered in TearDown, so no test
        // relies on another's registration.
        BeginnerGuideLayer::registerScreen();
        BeginnerGuideLayer::CleanUp();
        // enterState loads the state, puts its scene on screen, switches to it and draws one
        // frame. overlay() later asks this home state for the guide UI.
        home = enterState(kGameStateHomestead);
        witness = new layertouch::TouchWitness();
        witness->init();
        witness->setTouchEnabled(true);
        // z -1 keeps the witness behind the overlay, so it only counts touches the overlay lets
        // through.
        home->GetScene()->addChild(witness, -1);
        // addChild gives the scene its own reference, so after this release the scene alone owns
        // the witness.
        witness->release();
        // Past the first battle's guide, so the skip button may be offered.
        guideWord(3);
        // Entering home queues events of its own; clearing them leaves shownSteps with only the
        // steps a test causes.
        events.events.clear();
    }

    void TearDown() override
    {
        BeginnerGuideLayer::CleanUp();
        ScreenRegistry::Unregister(SCREEN_BEGINNER_GUIDE);
        // Every touch delegate, including the witness and any overlay, is dropped so none stays
        // registered for the next test.
        director->getTouchDispatcher()->removeAllDelegates();
        ScreenFixture::TearDown();
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        tree.SetTable(TABLE_BEGINNERGUIDE,
                      tablefixture::TableFile(tree.Table(TABLE_BEGINNERGUIDE).Path(),
                                              tablefixture::Columns{11, {2, 6, 7, 8}}.Words()));
        // Column 0 is the step id and column 1 the next step, where -1 ends the guide. Column 6 is
        // the mask layout and column 10 the value getExtParam returns. The tests read column 4's 1
        // on step 1 as putting the mask under the character.
        tree.Table(TABLE_BEGINNERGUIDE)
            .Row({{0, "1"},
                  {1, "2"},
                  {3, "1"},
                  {4, "1"},
                  {5, "1"},
                  {6, "ui/ui_xinshou_mask_1.ExportJson"},
                  {7, "hero"},
                  {8, "anim"},
                  {10, "7"}})
            .Row({{0, "2"}, {1, "-1"}, {6, "ui/ui_xinshou_mask_2.ExportJson"}, {10, "0"}})
            .Row({{0, "3"}, {1, "4"}, {6, "ui/ui_xinshou_mask_3.ExportJson"}})
            .Row({{0, "4"}, {1, "-1"}, {6, "ui/ui_xinshou_mask_3.ExportJson"}})
            .Row({{0, "5"}, {1, "-1"}, {6, "ui/no_such_mask.ExportJson"}});
    }

    // This overwrites the whole guide word. The skip test reads its low 16 bits back as the step.
    // A word of 0 keeps the skip button hidden, as NoSkipWhileTheFirstBattleIsGuided checks.
    static void guideWord(int word)
    {
        Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo.m_nBeginnerGuideFlags =
            word;
    }

    BeginnerGuideLayer* overlay() const
    {
        // This is null when no guide is up, which is how tests see a step end the guide.
        return dynamic_cast<BeginnerGuideLayer*>(home->getBeginnerGuideUI());
    }

    Widget* mask() const
    {
        // The mask is found by tag under the overlay's root. A step whose mask layout cannot be
        // read has none, so this returns null.
        return dynamic_cast<Widget*>(
            overlay()->getRootWidget()->getChildByTag(BeginnerGuideLayer::kTagMask));
    }

    Widget* maskPart(const char* name) const
    {
        // The search covers the mask's whole subtree, so nested parts such as hole, arrow and
        // Button_1 are found.
        return engine::ui::UIHelper::seekWidgetByName(mask(), name);
    }

    // The middle of a widget, in the world.
    static CCPoint centreOf(Widget* widget)
    {
        // Size is in the parent's space, so the middle is taken there and converted once. For
        // example, left 100, bottom 40 and size 80x20 give the parent point (140, 50).
        const CCPoint lowerLeft(widget->getLeftInParent(), widget->getBottomInParent());
        const CCPoint middle =
            lowerLeft + CCPoint(widget->getSize().width / 2, widget->getSize().height / 2);
        return widget->getParent()->convertToWorldSpace(middle);
    }

    // A whole tap of one finger through the director's dispatcher, in world points.
    void tap(const CCPoint& at)
    {
        // Both phases reuse one touch object, so the dispatcher sees one finger begin and end at
        // the same point.
        touch(at, &engine::CCTouchDispatcher::touchesBegan);
        touch(at, &engine::CCTouchDispatcher::touchesEnded);
    }

    std::vector<int> shownSteps() const
    {
        std::vector<int> steps;
        for (const EventDefine& event : events.events) {
            // Each guide-step event carries the shown step in nParam1, so the list keeps the order
            // in which steps were announced.
            if (event.index == EVENT_GUIDE_STEP) {
                steps.push_back(event.nParam1);
            }
        }
        return steps;
    }

    BaseState* home = nullptr;
    layertouch::TouchWitness* witness = nullptr;

private:
    void touch(const CCPoint& at,
               void (engine::CCTouchDispatcher::*phase)(engine::CCSet*, engine::CCEvent*))
    {
        // Touch input is in screen coordinates with y pointing down. The world y is therefore
        // flipped against the window height: with a 480-high window, world (5, 5) becomes (5,
        // 475).
        m_finger.setTouchInfo(0, at.x, director->getWinSize().height - at.y);
        engine::CCSet touches;
        touches.addObject(&m_finger);
        (director->getTouchDispatcher()->*phase)(&touches, nullptr);
        touches.removeAllObjects();
    }

    // One touch with id 0 serves every tap, so the begin and end of a tap belong to the same
    // finger.
    engine::CCTouch m_finger;
};

TEST_F(BeginnerGuideLayerTest, TheHoleLetsTouchesThroughAndTheRestAreSwallowed)
{
    BeginnerGuideLayer::ShowBeginnerGuide(kHoleStep, nullptr);
    ASSERT_NE(overlay(), nullptr);
    ASSERT_TRUE(overlay()->isHoleMode());
    Widget* hole = maskPart("hole");
    ASSERT_NE(hole, nullptr);
    // A frame lays the overlay out before the hole's position is read for the taps.
    frame();

    // A tap inside the hole reaches the witness behind the overlay and leaves the guide showing.
    tap(centreOf(hole));
    EXPECT_EQ(witness->touches, 1) << "the control under the hole gets the touch";
    EXPECT_NE(overlay(), nullptr);

    // One hole height above the centre lies outside the hole, and (5, 5) is near the screen's
    // lower-left corner. The overlay swallows both taps.
    const CCPoint outside = centreOf(hole) + CCPoint(0, hole->getSize().height);
    tap(outside);
    tap(CCPoint(5, 5));
    EXPECT_EQ(witness->touches, 1);
    EXPECT_NE(overlay(), nullptr) << "a touch outside the hole does not move the guide on";
    // The static current step stays 2, because touches outside the hole do not advance a hole
    // step.
    EXPECT_EQ(BeginnerGuideLayer::getCurStepId(), kHoleStep);
}

TEST_F(BeginnerGuideLayerTest, TheNextButtonAloneMovesTheGuideOnAndTheLastStepStays)
{
    BeginnerGuideLayer::ShowBeginnerGuide(kButtonStep, nullptr);
    ASSERT_NE(overlay(), nullptr);
    // Step 3 has no hole, so only its next button responds.
    EXPECT_FALSE(overlay()->isHoleMode());
    frame();
    tap(CCPoint(5, 5));
    EXPECT_EQ(overlay()->getStepId(), kButtonStep) << "a tap beside the button does nothing";
    EXPECT_EQ(witness->touches, 0);

    // Column 1 of step 3 is 4, so the button swaps the same overlay to step 4 rather than closing
    // it.
    tap(centreOf(maskPart("Button_1")));
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getStepId(), kLastStep);
    // The new step's mask is laid out again before its button is located.
    frame();
    tap(centreOf(maskPart("Button_1")));
    EXPECT_EQ(overlay(), nullptr) << "a negative next step ends the guide";
    // The static current step stays 4 after the overlay has gone.
    EXPECT_EQ(BeginnerGuideLayer::getCurStepId(), kLastStep);
    frame();
    EXPECT_EQ(shownSteps(), std::vector<int>({kButtonStep, kLastStep}));
}

TEST_F(BeginnerGuideLayerTest, AStepShowsItsCharacterFacingAsTheRowSays)
{
    BeginnerGuideLayer::ShowBeginnerGuide(kFullStep, nullptr);
    ASSERT_NE(overlay(), nullptr);
    // With column 4 set, step 1's mask sits at z -1, below the character.
    EXPECT_EQ(mask()->getZOrder(), -1) << "column 4 puts the mask under the character";
    auto* character = dynamic_cast<Widget*>(
        overlay()->getRootWidget()->getChildByTag(BeginnerGuideLayer::kTagCharacter));
    ASSERT_NE(character, nullptr);
    // Step 1 shows the character part mirrored on x.
    EXPECT_FLOAT_EQ(engine::ui::UIHelper::seekWidgetByName(character, "layer_hero")->getScaleX(),
                    -1.0f);
    EXPECT_NE(maskPart("arrow")->getChildByTag(BeginnerGuideLayer::kTagArrow), nullptr);
    // The next step has a place for the character too: the same one stays and faces ahead.
    overlay()->setStep(kHoleStep);
    EXPECT_EQ(overlay()->getRootWidget()->getChildByTag(BeginnerGuideLayer::kTagCharacter),
              character);
    EXPECT_FLOAT_EQ(engine::ui::UIHelper::seekWidgetByName(character, "layer_hero")->getScaleX(),
                    1.0f);
}

TEST_F(BeginnerGuideLayerTest, SkipIsOfferedAfterFiveSecondsOfAStep)
{
    BeginnerGuideLayer::ShowBeginnerGuide(kButtonStep, nullptr);
    ASSERT_NE(overlay(), nullptr);
    auto skip = [this] {
        return overlay()->getRootWidget()->getChildByTag(BeginnerGuideLayer::kTagSkipButton);
    };
    // Three seconds pass on step 3, which is not enough for the skip button.
    step(3.0, 0.1);
    // A new step starts the wait afresh.
    overlay()->setStep(kLastStep);
    step(4.9, 0.1);
    EXPECT_EQ(skip(), nullptr);
    // The scheduler starts counting at the frame after the step was shown.
    step(0.3, 0.1);
    ASSERT_NE(skip(), nullptr);

    // The list is cleared so the check below sees only events that follow the skip.
    events.events.clear();
    tap(centreOf(
        engine::ui::UIHelper::seekWidgetByName(static_cast<Widget*>(skip()), "Button_113667")));
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(BeginnerGuideLayer::getCurStepId(), -1);
    const int word =
        Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo.m_nBeginnerGuideFlags;
    // Skipping removes the overlay, sets the static step to -1 and writes kSkippedStep into the
    // low 16 bits of the guide word.
    EXPECT_EQ(word & 0xFFFF, static_cast<int>(BeginnerData::kSkippedStep));
    // The skipped event shows up after one more short step of the clock.
    step(0.02);
    const std::vector<int> queued = events.indexes();
    EXPECT_NE(std::find(queued.begin(), queued.end(), EVENT_GUIDE_SKIPPED), queued.end());
}

TEST_F(BeginnerGuideLayerTest, NoSkipWhileTheFirstBattleIsGuided)
{
    // With a word of 0, eight seconds pass on a step without any skip button.
    guideWord(0);
    BeginnerGuideLayer::ShowBeginnerGuide(kButtonStep, nullptr);
    ASSERT_NE(overlay(), nullptr);
    step(8.0, 0.5);
    EXPECT_EQ(overlay()->getRootWidget()->getChildByTag(BeginnerGuideLayer::kTagSkipButton),
              nullptr);
}

TEST_F(BeginnerGuideLayerTest, TheExtraParameterIsTheRowsOrMinusOne)
{
    struct Case {
        const char* name;
        int step;
        int param;
    };
    const std::vector<Case> cases = {
        {"set", kFullStep, 7}, {"zero", kHoleStep, 0}, {"no row", 999, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BeginnerGuideLayer::getExtParam(c.step), c.param);
    }
}

TEST_F(BeginnerGuideLayerTest, ATargetGetsAnArrowAboveItEvenWithoutAPlaceForOne)
{
    engine::CCNode* target = engine::CCNode::create();
    target->setPosition(CCPoint(200, 300));
    home->GetScene()->addChild(target);
    // The target is placed straight in the scene, so its position (200, 300) is its world
    // position.
    BeginnerGuideLayer::ShowBeginnerGuide(kButtonStep, target);
    ASSERT_NE(overlay(), nullptr);
    engine::CCNode* arrow = mask()->getChildByTag(BeginnerGuideLayer::kTagArrow);
    ASSERT_NE(arrow, nullptr);
    const CCPoint at = mask()->convertToWorldSpace(arrow->getPosition());
    EXPECT_NEAR(at.x, 200, 0.01);
    // The arrow goes 120 points above the target, at (200, 420), even on a mask with no arrow
    // part.
    EXPECT_NEAR(at.y, 420, 0.01);
    // The target is only kept while the step is built.
    BeginnerGuideLayer::ShowBeginnerGuide(kLastStep, nullptr);
    EXPECT_EQ(mask()->getChildByTag(BeginnerGuideLayer::kTagArrow), nullptr);
}

TEST_F(BeginnerGuideLayerTest, AStepWithoutARowShowsNothingAndKeepsTheStep)
{
    BeginnerGuideLayer::ShowBeginnerGuide(999, nullptr);
    EXPECT_EQ(overlay(), nullptr);
    BeginnerGuideLayer::ShowBeginnerGuide(kHoleStep, nullptr);
    ASSERT_NE(overlay(), nullptr);
    // An unknown step takes down the overlay of step 2, yet the static current step still reports
    // 2.
    BeginnerGuideLayer::ShowBeginnerGuide(999, nullptr);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(BeginnerGuideLayer::getCurStepId(), kHoleStep);
}

TEST_F(BeginnerGuideLayerTest, AnUnreadableMaskLeavesAStepThatAnyTouchMovesOn)
{
    BeginnerGuideLayer::ShowBeginnerGuide(kButtonStep, nullptr);
    ASSERT_NE(overlay(), nullptr);
    // Step 5's mask file is missing, so the overlay stays up without a mask.
    overlay()->setStep(kBrokenStep);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(mask(), nullptr);
    // Without a mask, any tap ends the guide and is still swallowed, so the witness counts
    // nothing.
    tap(CCPoint(5, 5));
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(witness->touches, 0);
}

TEST_F(BeginnerGuideLayerTest, SnapshotOfAGuideStepOverAScreen)
{
    Widget* screen =
        engine::extension::GUIReader::shareReader()->widgetFromJsonFile("ui/ui_xinxi.ExportJson");
    ASSERT_NE(screen, nullptr);
    // The info screen is put under a TouchGroup in the scene so that the guide is drawn over it.
    engine::ui::TouchGroup* group = engine::ui::TouchGroup::create();
    group->addWidget(screen);
    home->GetScene()->addChild(group);
    BeginnerGuideLayer::ShowBeginnerGuide(kFullStep, nullptr);
    ASSERT_NE(overlay(), nullptr);
    // Half a second of frames runs before the offscreen frame is saved under guide_step.
    step(0.5);
    testing_support::OffscreenGL::shared()->saveFrame("guide_step");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
