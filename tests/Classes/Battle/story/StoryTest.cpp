/*
 * Each test first writes a three-line story for the harness's stage at step 1, then checks how
 * UI_Story shows it. show() builds the dialog, places it in a TouchGroup inside a retained scene
 * and runs one second of frames, so the entrance is over before any check. touchScreen, said and
 * panel all go through the root widget: the first sends a began touch, the second reads the "say"
 * label, and the third finds a named widget. The tests cover no dialog when there are no rows,
 * stepping through lines with a hold, the close event, a skip that is stored in user settings, and
 * the speaker's picture in the frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Battle/story/UI_Story.h"
#include "engine/support/user_default/CCUserDefault.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/CCBone.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/Battle/BattleHarness.h"
#include "tests/support/content/ContentKit.h"

namespace {

using battletest::BattleHarness;

class StoryTest : public BattleHarness {
protected:
    static constexpr int kStep = 1;

    void Customise(tablefixture::TableTree& tree) override
    {
        contentkit::ContentFolder content{folder.Path()};
        ASSERT_TRUE(contentkit::WriteState(content, "battle"));
        ASSERT_TRUE(contentkit::WriteHeroSheet(content, "h_1001.png"));
        ASSERT_TRUE(contentkit::WriteHeroSheet(content, "h_1002.png"));
        tree.SetTable(TABLE_STORY,
                      tablefixture::TableFile(
                          "table/t_Story.txt",
                          tablefixture::Columns{16, {4, 5, 6, 7, 8, 9, 12, 13, 14, 15}}.Words()));
        // Three lines: the left speaker, the right one, the left one again.
        for (int line = 1; line <= 3; ++line) {
            tree.Table(TABLE_STORY)
                .Row({{0, std::to_string(line)},
                      {1, std::to_string(kStage)},
                      {2, std::to_string(kStep)},
                      {3, std::to_string(line)},
                      {4, "line " + std::to_string(line)},
                      {5, "h_1001.png"},
                      {7, "h_1002.png"},
                      {9, line == 2 ? "right" : "left"},
                      {10, line == 2 ? "2" : "1"}});
        }
    }

    // The dialog of the stage's first step on screen, standing still after its entrance.
    UI_Story* show()
    {
        // create returns null when no row matches the stage and step, and show passes that null
        // straight on.
        story = UI_Story::create(kStage, kStep);
        if (story == nullptr) {
            return nullptr;
        }
        scene = engine::CCScene::create();
        scene->retain();
        engine::ui::TouchGroup* group = engine::ui::TouchGroup::create();
        group->addWidget(story);
        scene->addChild(group);
        director->runWithScene(scene);
        // One second of frames ends the entrance and the first line's hold, so canNext is true
        // when show returns.
        run(1.0);
        return story;
    }

    void touchScreen()
    {
        // Only a began touch is sent, because the dialog acts when a touch begins, as the skip
        // test shows.
        story->buttonEvent(story->getRootWidget(), engine::ui::TOUCH_EVENT_BEGAN);
    }

    std::string said()
    {
        auto* say = dynamic_cast<engine::ui::Label*>(
            engine::ui::UIHelper::seekWidgetByName(story->getRootWidget(), "say"));
        // An empty string stands for a missing label, so comparisons fail instead of crashing.
        return say != nullptr ? say->getStringValue() : "";
    }

    engine::ui::Widget* panel(const char* name)
    {
        return engine::ui::UIHelper::seekWidgetByName(story->getRootWidget(), name);
    }

    // Null until show succeeds; the helpers that take story need show to have been called first.
    UI_Story* story = nullptr;
};

TEST_F(StoryTest, NoStoryGivesNoDialog)
{
    // A step with no rows and a stage with no rows both give null.
    EXPECT_EQ(UI_Story::create(kStage, 2), nullptr);
    EXPECT_EQ(UI_Story::create(kStage + 1, kStep), nullptr);
}

TEST_F(StoryTest, TouchesInsideALinesHoldDoNothingAndThreeLinesEndOnTheFourthCall)
{
    ASSERT_NE(show(), nullptr);
    EXPECT_EQ(said(), "line 1");
    EXPECT_EQ(UI_Story::SceenId, kStage);
    EXPECT_EQ(UI_Story::WindowId, kStep);
    EXPECT_FLOAT_EQ(panel("hero_r")->getScaleX(), 0.9f) << "the listener stands back";
    // The entrance and the first line's hold are over.
    ASSERT_TRUE(story->canNext());
    touchScreen();
    EXPECT_FALSE(story->canNext());
    run(0.2);
    touchScreen();  // within the hold
    run(1.0);
    EXPECT_EQ(said(), "line 2");
    EXPECT_EQ(story->getLineIndex(), 3);
    EXPECT_FLOAT_EQ(panel("hero_r")->getScaleX(), 1.0f) << "the right speaker speaks";
    EXPECT_FLOAT_EQ(panel("hero_l")->getScaleY(), 0.9f);

    touchScreen();
    run(1.0);
    EXPECT_EQ(said(), "line 3");
    EXPECT_EQ(recorder.count(EVENT_STORY_CLOSED), 0);
    // The told mark is stored under kStage × 100 + kStep, and it is set only when the dialog
    // closes.
    EXPECT_FALSE(game->getShowStoryById(kStage * 100 + kStep));

    // The fourth touch, with no line left, closes the dialog: one close event is sent and the
    // story is marked told.
    touchScreen();
    frame(kFrame);
    EXPECT_EQ(recorder.count(EVENT_STORY_CLOSED), 1);
    EXPECT_TRUE(game->getShowStoryById(kStage * 100 + kStep));
}

TEST_F(StoryTest, SkippingMarksTheStoryToldInTheStoredSettings)
{
    ASSERT_NE(show(), nullptr);
    engine::ui::Widget* skip = panel("skip");
    ASSERT_NE(skip, nullptr);
    EXPECT_TRUE(skip->isVisible());
    // An ended touch on the skip does nothing.
    story->buttonEvent(skip, engine::ui::TOUCH_EVENT_ENDED);
    frame(kFrame);
    EXPECT_EQ(recorder.count(EVENT_STORY_CLOSED), 0) << "the skip acts when the touch begins";

    story->buttonEvent(skip, engine::ui::TOUCH_EVENT_BEGAN);
    // Two began touches in a row must still give a single close event.
    story->buttonEvent(skip, engine::ui::TOUCH_EVENT_BEGAN);
    frame(kFrame);
    EXPECT_EQ(recorder.count(EVENT_STORY_CLOSED), 1) << "closed once however often it is hit";

    // What a later battle reads comes back from the store on disk.
    engine::CCUserDefault::purgeSharedUserDefault();
    // Purging both shared stores makes the next lookup read the mark back from disk instead of
    // from memory. Another step of the same stage stays unmarked.
    engine::CCSettingsStore::purgeSharedStore();
    EXPECT_TRUE(game->getShowStoryById(kStage * 100 + kStep));
    EXPECT_FALSE(game->getShowStoryById(kStage * 100 + 2));
}

TEST_F(StoryTest, SnapshotOfAStoryLineShowsTheSpeakersPicture)
{
    ASSERT_NE(show(), nullptr);
    auto* speaker = dynamic_cast<engine::extension::CCArmature*>(
        panel("hero_l")->getNodeByTag(UI_Story::kTagLeftSpeaker));
    ASSERT_NE(speaker, nullptr);
    engine::extension::CCBone* bone = speaker->getBone("enemy");
    ASSERT_NE(bone, nullptr);
    engine::CCNode* picture = bone->getDisplayRenderNode();
    ASSERT_NE(picture, nullptr);
    testing_support::OffscreenGL* gl = testing_support::OffscreenGL::shared();
    // The first frame is the one rendered at the end of show. The second is taken after hiding the
    // speaker, and the two are compared pixel by pixel on red and green.
    const std::vector<testing_support::Pixel> shown = gl->readFrame();
    gl->saveFrame("story_line");
    speaker->setVisible(false);
    frame(kFrame);
    const std::vector<testing_support::Pixel> without = gl->readFrame();
    int changed = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        changed += shown[i].r != without[i].r || shown[i].g != without[i].g ? 1 : 0;
    }
    EXPECT_GT(changed, 0) << "the left speaker's picture is drawn";
}

}  // namespace
