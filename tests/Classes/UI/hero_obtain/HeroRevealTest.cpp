/*
 * Checks the hero reveal screen against five hero rows added by the fixture. Each test picks a
 * hero through shown(), which writes the static hero index before create() and then attaches the
 * screen to the scene. TearDown puts the index back to 0, so no later screen starts from a test's
 * hero. The tests cover the row of stars and empty frames, the egg and caption textures chosen per
 * hero, closing on a tap once the "rolefirst" animation has run with exactly one close event, an
 * id with no row, and the order of sounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/hero/UI_HeroReveal.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "tests/Classes/UI/hero_obtain/HeroObtainFixture.h"
#include "tests/support/ReadableFrames.h"

namespace {

using engine::ui::ImageView;
using heroobtain::HeroObtainFixture;

const int kTwoOfFour = 1040;
const int kSecondEggHero = 171004;
const int kGradeThree = 1041;
const int kGradeFour = 1042;
const int kGradeOne = 1043;

class HeroRevealTest : public HeroObtainFixture {
protected:
    void AddRows(tablefixture::TableTree& tree) override
    {
        AddHero(tree, kTwoOfFour, 2, 4, 1, 2);
        AddHero(tree, kSecondEggHero, 5, 5, 2, 5);
        AddHero(tree, kGradeThree, 3, 5, 3, 3);
        AddHero(tree, kGradeFour, 4, 6, 4, 4);
        AddHero(tree, kGradeOne, 1, 3, 5, 1);
    }

    void TearDown() override
    {
        UI_HeroReveal::s_nHeroTblIndex = 0;
        HeroObtainFixture::TearDown();
    }

    UI_HeroReveal* shown(int heroId)
    {
        // The static index is written before create() so that the screen built next shows this
        // hero. create() may return null, and every test asserts against that.
        UI_HeroReveal::s_nHeroTblIndex = heroId;
        UI_HeroReveal* screen = UI_HeroReveal::create();
        if (screen != nullptr) {
            scene->addChild(screen);
        }
        return screen;
    }

    template <typename W>
    static W* part(UI_HeroReveal* screen, const char* name)
    {
        // dynamic_cast yields null both when no widget has that name and when the widget with that
        // name is of another type.
        return dynamic_cast<W*>(screen->getWidgetByName(name));
    }
};

TEST_F(HeroRevealTest, StarsFillTheirSlotsInARowCentredOnTheParent)
{
    UI_HeroReveal* screen = shown(kTwoOfFour);
    ASSERT_NE(screen, nullptr);
    const float spacing = 44;  // the layout's own, star 2 beside star 1
    // Four slots centred on x = 0 and 44 apart put slot i at (i - 1.5) × 44, which gives -66, -22,
    // 22 and 66.
    const float halves[] = {-1.5f, -0.5f, 0.5f, 1.5f};
    for (int i = 0; i < UI_HeroReveal::kMaxStars; ++i) {
        SCOPED_TRACE(i);
        ImageView* star = screen->getStar(i);
        ImageView* frame = screen->getStarFrame(i);
        // kTwoOfFour fills 2 of its 4 slots, so slots 0 and 1 show a star and slots 2 and 3 show
        // only a frame. Every slot from 4 up hides both.
        if (i < 4) {
            EXPECT_EQ(star->isVisible(), i < 2);
            EXPECT_EQ(frame->isVisible(), i >= 2);
            EXPECT_FLOAT_EQ(star->getPosition().x, halves[i] * spacing);
            EXPECT_FLOAT_EQ(frame->getPosition().x, halves[i] * spacing);
            EXPECT_FLOAT_EQ(star->getPosition().y, screen->getStar(0)->getPosition().y);
        } else {
            EXPECT_FALSE(star->isVisible()) << "beyond the slots nothing shows";
            EXPECT_FALSE(frame->isVisible());
        }
    }
    EXPECT_STREQ(part<engine::ui::Label>(screen, "Label_name")->getStringValue(), "Hero 1040");
    EXPECT_STREQ(part<engine::ui::Label>(screen, "Label_story")->getStringValue(),
                 "The story of hero 1040");
    step(0.5);
    testing_support::OffscreenGL::shared()->saveFrame("hero_reveal");
}

TEST_F(HeroRevealTest, TheEggAndTheStoryCaptionFollowTheHeroAndItsGrade)
{
    struct Case {
        const char* name;
        int hero;
        const char* egg;
        const char* caption;  // "" for none shown
    };
    const Case cases[] = {
        {"a hero of the second egg, whatever its grade", kSecondEggHero,
         "ui_all/ui_Ernie_egg_b.png", "ui_all/ui_hero_story_3.png"},
        {"grade 3", kGradeThree, "ui_all/ui_Ernie_egg_c.png", "ui_all/ui_hero_story_1.png"},
        {"grade 2", kTwoOfFour, "ui_all/ui_Ernie_egg_c.png", "ui_all/ui_hero_story_0.png"},
        {"grade 4", kGradeFour, "ui_all/ui_Ernie_egg_d.png", "ui_all/ui_hero_story_2.png"},
        {"grade 1", kGradeOne, "ui_all/ui_Ernie_egg_a.png", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_HeroReveal* screen = shown(c.hero);
        ASSERT_NE(screen, nullptr);
        EXPECT_STREQ(part<ImageView>(screen, "egg")->getTextureFile(), c.egg);
        auto* caption = part<ImageView>(screen, "pic_word");
        // An empty expected caption, as for the grade 1 hero, means the caption image must be
        // hidden. Only a shown caption has its texture checked.
        EXPECT_EQ(caption->isVisible(), c.caption[0] != '\0');
        if (c.caption[0] != '\0') {
            EXPECT_STREQ(caption->getTextureFile(), c.caption);
        }
        // Each case's screen is taken off the scene before the next one is made, so screens do not
        // pile up.
        screen->removeFromParent();
    }
}

TEST_F(HeroRevealTest, TapsWaitForTheAnimationThenOneClosesWithOneEvent)
{
    UI_HeroReveal* screen = shown(kTwoOfFour);
    ASSERT_NE(screen, nullptr);
    // Closing removes the screen from its parent. The extra retain keeps it alive so that
    // getParent() can still be read, and the release at the end balances it.
    screen->retain();
    engine::ui::Widget* root = screen->getRootWidget();
    EXPECT_FALSE(part<engine::ui::Widget>(screen, "layer_go")->isVisible());
    root->releaseUpEvent();
    EXPECT_NE(screen->getParent(), nullptr) << "a tap during the first animation does nothing";

    const float reveal = screen->getAnimationByName("rolefirst")->getTotalTime();
    // Stepping 0.05 past the animation's total time makes sure it has ended before the taps that
    // count.
    step(reveal + 0.05);
    EXPECT_TRUE(screen->canClose());
    EXPECT_TRUE(part<engine::ui::Widget>(screen, "layer_go")->isVisible());
    EXPECT_TRUE(delivered(EVENT_HERO_REVEAL_CLOSED).empty());

    // There are two taps after the animation: the first closes the screen, and the second must not
    // raise a second close event.
    root->releaseUpEvent();
    root->releaseUpEvent();
    EXPECT_EQ(screen->getParent(), nullptr);
    EXPECT_EQ(delivered(EVENT_HERO_REVEAL_CLOSED).size(), 1u);
    screen->release();
}

TEST_F(HeroRevealTest, AnUnknownHeroLeavesTheLayoutButStillAnimatesAndCloses)
{
    UI_HeroReveal* screen = shown(999999);
    ASSERT_NE(screen, nullptr);
    // With no row for 999999, the name label and the stars keep their values from the layout file,
    // star 6 included.
    EXPECT_STREQ(part<engine::ui::Label>(screen, "Label_name")->getStringValue(), "Hero");
    EXPECT_TRUE(screen->getStar(6)->isVisible()) << "the layout's stars stay as they were";
    step(1.0);
    screen->getRootWidget()->releaseUpEvent();
    EXPECT_EQ(delivered(EVENT_HERO_REVEAL_CLOSED).size(), 1u);
}

TEST_F(HeroRevealTest, TheEggFallsWithItsSoundsAndTheRevealSoundsAfterTwoSeconds)
{
    screentest::RecordingSound sound;
    game->GetDataCenter()->getGameSettingData()->setSoundOutput(&sound);
    ASSERT_NE(shown(kGradeThree), nullptr);
    // create() plays the first effect at once. Past the two-second mark, the effects are stopped
    // and the second one plays.
    EXPECT_EQ(sound.calls, std::vector<std::string>{"effect sound/chuci1.wav"});
    step(2.1);
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"effect sound/chuci1.wav", "stop effects",
                                                     "effect sound/chuci2.wav"}));
    // The recorder is a local, so it is unhooked before the test returns.
    game->GetDataCenter()->getGameSettingData()->setSoundOutput(nullptr);
}

}  // namespace
