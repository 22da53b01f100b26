// The check box: a click toggles it and reports the new state after the touch's own ended event,
// a release outside reports nothing at all, code that sets the state is silent, and each look is
// drawn off screen.

#include <gtest/gtest.h>

#include "engine/sprite_nodes/CCSprite.h"
#include "extensions/editor/GUI/CheckBox.h"
#include "tests/extensions/editor/GUI/LeafWidgetTestSupport.h"

using namespace leaf_widget_test;
using engine::CCPoint;
using engine::CCRect;
using engine::ui::CheckBox;
using engine::ui::CheckBoxEventType;
using engine::ui::UI_TEX_TYPE_LOCAL;
using widget_test::Log;

namespace {

// A 20 x 20 box in red, pressed box in green, a 10 x 10 white cross, a blue disabled box and a
// 10 x 10 grey disabled cross.
struct BoxPictures {
    // Each picture is written as a file in the test's temporary folder, and only its path is kept.
    // The files must exist when loadTextures reads them. The 20 x 20 box and the 10 x 10 cross
    // give the sizes that the tests below check.
    explicit BoxPictures(const enginetest::TempFolder& files)
        : box(writeSolidPng(files, "box.png", 20, 20, kRed)),
          pressed(writeSolidPng(files, "box_pressed.png", 20, 20, kGreen)),
          cross(writeSolidPng(files, "cross.png", 10, 10, kWhite)),
          disabled(writeSolidPng(files, "box_disabled.png", 20, 20, kBlue)),
          crossDisabled(writeSolidPng(files, "cross_disabled.png", 10, 10, kGrey))
    {
    }
    // Public so that the draw test can expect this grey at the centre of a disabled, selected box.
    static constexpr Pixel kGrey = {128, 128, 128, 255};
    std::string box, pressed, cross, disabled, crossDisabled;
};

// Loads the five pictures as local files in the order box, pressed, cross, disabled,
// cross-disabled; the box is not added to any parent here.
CheckBox* boxWith(const BoxPictures& pictures)
{
    CheckBox* box = CheckBox::create();
    box->loadTextures(pictures.box.c_str(), pictures.pressed.c_str(), pictures.cross.c_str(),
                      pictures.disabled.c_str(), pictures.crossDisabled.c_str(), UI_TEX_TYPE_LOCAL);
    return box;
}

// Writes "selected" or "unselected" into the touch recorder's log, so that the order of touch
// and state events shows in one list.
class StateRecorder : public engine::CCObject {
public:
    explicit StateRecorder(Log* log) : m_log(log) {}
    // The sender is ignored; any type other than selected is logged as "unselected".
    void onState(engine::CCObject*, CheckBoxEventType type)
    {
        m_log->push_back(type == engine::ui::CHECKBOX_STATE_EVENT_SELECTED ? "selected"
                                                                           : "unselected");
    }

private:
    // Not owned: it points into the touch recorder's log, which must outlive every state event.
    Log* m_log;
};

class CheckBoxTouchTest : public LeafTouchTest {
protected:
    // The base SetUp runs first because files, recorder and add come from it. The name "box" gives
    // the "box." prefix seen in the logged touch events.
    void SetUp() override
    {
        LeafTouchTest::SetUp();
        pictures = new BoxPictures(files);
        box = boxWith(*pictures);
        box->setPosition(CCPoint(240, 160));
        box->setName("box");
        add(box);
        // The listener writes into the same log as the touch recorder, so one list shows the order
        // of touch and state events.
        states = new StateRecorder(&recorder->log);
        box->addEventListenerCheckBox(states,
                                      checkboxselectedeventselector(StateRecorder::onState));
    }
    // The listener is a CCObject and is released, not deleted. The null check covers a SetUp that
    // stopped before creating it.
    void TearDown() override
    {
        delete pictures;
        if (states) {
            states->release();
        }
        LeafTouchTest::TearDown();
    }

    BoxPictures* pictures = nullptr;
    CheckBox* box = nullptr;
    StateRecorder* states = nullptr;
};

TEST_F(CheckBoxTouchTest, ANewBoxIsUnselectedAndTakesTouches)
{
    EXPECT_FALSE(box->getSelectedState());
    EXPECT_FALSE(box->getFrontCrossRenderer()->isVisible());
    EXPECT_TRUE(box->isTouchEnabled());
    EXPECT_TRUE(box->getSize().equals(engine::CCSize(20, 20)));
    EXPECT_STREQ(box->getDescription(), "CheckBox");
}

TEST_F(CheckBoxTouchTest, AClickTogglesAndReportsTheNewStateAfterTheTouch)
{
    // The box sits at (240, 160), so a tap there hits its centre. The state event is logged after
    // "box.ended", so the toggle is reported once the touch is over, not when it begins.
    tap(240, 160);
    EXPECT_EQ(events(), (Log{"box.began", "box.ended", "selected"}));
    EXPECT_TRUE(box->getSelectedState());
    EXPECT_TRUE(box->getFrontCrossRenderer()->isVisible());

    recorder->log.clear();
    // (245, 165) lies 5 pixels off the centre but still inside the box, which spans 230 to 250 and
    // 150 to 170.
    tap(245, 165);
    EXPECT_EQ(events(), (Log{"box.began", "box.ended", "unselected"}));
    EXPECT_FALSE(box->getSelectedState());
    EXPECT_FALSE(box->getFrontCrossRenderer()->isVisible());
}

TEST_F(CheckBoxTouchTest, AReleaseOutsideChangesNothingAndReportsNothing)
{
    struct Case {
        const char* name;
        bool selectedBefore;
    };
    // Both starting states are tried, because a release outside must leave either one as it was.
    for (const Case& row : {Case{"unselected", false}, Case{"selected", true}}) {
        SCOPED_TRACE(row.name);
        box->setSelectedState(row.selectedBefore);
        recorder->log.clear();
        down(240, 160);
        // x = 300 is outside the box's 230 to 250 span, so the finger leaves the box before it is
        // lifted.
        move(300, 160);
        up(300, 160);
        EXPECT_EQ(events(), (Log{"box.began", "box.moved"})) << "no cancel, no state event";
        EXPECT_EQ(box->getSelectedState(), row.selectedBefore);
        // Focus is cleared even though no ended or cancelled event is logged.
        EXPECT_FALSE(box->isFocused());
        EXPECT_TRUE(box->getBackGroundRenderer()->isVisible()) << "back to the normal look";
    }
}

TEST_F(CheckBoxTouchTest, StateSetByCodeIsSilent)
{
    box->setSelectedState(true);
    // Setting the same value a second time must also stay silent.
    box->setSelectedState(true);
    EXPECT_TRUE(box->getFrontCrossRenderer()->isVisible());
    EXPECT_TRUE(events().empty());
}

TEST_F(CheckBoxTouchTest, ACloneKeepsPicturesAndStateButNotTheListener)
{
    box->setSelectedState(true);
    // clone returns the base widget type; the dynamic_cast checks that the copy really is a check
    // box.
    auto* copy = dynamic_cast<CheckBox*>(box->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->getSelectedState());
    EXPECT_TRUE(copy->getSize().equals(engine::CCSize(20, 20)));
    EXPECT_TRUE(copy->getFrontCrossRenderer()->getContentSize().equals(engine::CCSize(10, 10)));
    copy->setName("copy");
    copy->setPosition(CCPoint(100, 100));
    add(copy);
    tap(100, 100);
    EXPECT_EQ(events(), (Log{"copy.began", "copy.ended"})) << "no state event reaches us";
    // The tap still toggled the copy from its cloned selected state; only the report is missing.
    EXPECT_FALSE(copy->getSelectedState());
}

class CheckBoxDrawTest : public LeafDrawTest {};

TEST_F(CheckBoxDrawTest, EachLookShowsItsPictures)
{
    struct Look {
        const char* name;
        bool selected, focused, bright;
        Pixel edge, centre;
    };
    const std::vector<Look> looks = {
        {"check_box_normal", false, false, true, kRed, kRed},
        {"check_box_selected", true, false, true, kRed, kWhite},
        {"check_box_pressed_selected", true, true, true, kGreen, kWhite},
        {"check_box_disabled", false, false, false, kBlue, kBlue},
        {"check_box_disabled_selected", true, false, false, kBlue, BoxPictures::kGrey},
    };
    // The temporary BoxPictures is needed only while loadTextures reads the files. Placed at (32,
    // 32), the 20 x 20 box spans 22 to 42, and the cross spans 27 to 37. So (24, 24) shows the box
    // outside the cross, and (32, 32) shows the cross itself.
    CheckBox* box = place(boxWith(BoxPictures(files)), 32, 32);
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        box->setSelectedState(look.selected);
        box->setBright(look.bright);
        // Focus on top of a bright box gives the pressed picture.
        box->setFocused(look.focused);
        drawAndSave(look.name);
        EXPECT_PIXEL_AT(24, 24, look.edge);
        EXPECT_PIXEL_AT(32, 32, look.centre);
        EXPECT_TRUE(inkedBounds().equals(CCRect(22, 22, 20, 20)));
        // Focus and brightness are reset so that each look starts from the normal one; the
        // selected state is set anew in each row.
        box->setFocused(false);
        box->setBright(true);
    }
}

TEST_F(CheckBoxDrawTest, ThePicturesStretchToTheWidgetsSize)
{
    CheckBox* box = boxWith(BoxPictures(files));
    box->setSelectedState(true);
    // Content adaptation must be off, or setSize would not stretch the pictures.
    box->ignoreContentAdaptWithSize(false);
    box->setSize(engine::CCSize(40, 30));
    place(box, 32, 32);
    drawAndSave("check_box_stretched");
    // 40 x 30 centred on (32, 32) spans 12 to 52 and 17 to 47. The 10 x 10 cross therefore scales
    // by 40 / 10 = 4 and 30 / 10 = 3.
    EXPECT_TRUE(inkedBounds().equals(CCRect(12, 17, 40, 30)));
    EXPECT_FLOAT_EQ(box->getFrontCrossRenderer()->getScaleX(), 4);
    EXPECT_FLOAT_EQ(box->getFrontCrossRenderer()->getScaleY(), 3);
    EXPECT_PIXEL_AT(32, 32, kWhite);
}

}  // namespace
