// The evolution's result: the light ring by the new star count, the star row centred on the stars
// in use, the new star's armature only when the count grew, OK, and the bars hidden while open.
#include "Classes/UI/hero/UI_HeroEvolutionResult.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/GUI/ImageView.h"
#include "tests/Classes/UI/hero/evolve/EvolveTestSupport.h"
#include "tests/support/LogCapture.h"

using namespace evolvetest;

namespace {

class HeroEvolutionResultTest : public EvolveFixture {
protected:
    // The hero evolved from `from` into `to`: the record before as the evolution screen took it,
    // the record after in the data center.
    UI_HeroEvolutionResult* resultOf(int from, int to)
    {
        PersonalBaseInfo info;
        Own(info, Hero(1, to));
        holds(info);
        // Serial 1 matches both records, the one held and the one in s_OldHeroData.
        UI_HeroEvolution::s_nEvolvedHeroGuid = HeroGuid(1, 1);
        UI_HeroEvolution::s_OldHeroData = Hero(1, from);
        UI_HeroEvolutionResult* screen = UI_HeroEvolutionResult::create();
        if (screen != nullptr) {
            // Not stepped here, so each test decides when the entrance runs.
            scene->addChild(screen);
        }
        return screen;
    }

    static engine::ui::ImageView* image(UI_HeroEvolutionResult* screen, const std::string& name)
    {
        return dynamic_cast<engine::ui::ImageView*>(screen->getWidgetByName(name.c_str()));
    }

    // Until the "star" timeline has played, after the screen's entrance.
    void playTheStars(UI_HeroEvolutionResult* screen)
    {
        engine::extension::ActionObject* enter = screen->getAnimationByName("enter");
        engine::extension::ActionObject* stars = screen->getAnimationByName("star");
        // A timeline that is missing counts as zero time; the extra 0.1 s margin lets the last
        // frame pass.
        step((enter != nullptr ? enter->getTotalTime() : 0) +
             (stars != nullptr ? stars->getTotalTime() : 0) + 0.1);
    }

    static engine::extension::CCArmature* newStar(UI_HeroEvolutionResult* screen, int place)
    {
        engine::ui::ImageView* slot = image(screen, "star1_" + std::to_string(place));
        // The armature, if any, is a child of image star1_<place> tagged kNewStarTag; a missing
        // image also gives null.
        return slot != nullptr ? dynamic_cast<engine::extension::CCArmature*>(
                                     slot->getNodeByTag(UI_HeroEvolutionResult::kNewStarTag))
                               : nullptr;
    }
};

TEST_F(HeroEvolutionResultTest, FourToFiveStarsOfSixRingMagentaAndLightTheFifthStar)
{
    // Where the layout puts the row, before a screen enters.
    UI_HeroEvolutionResult* probe = UI_HeroEvolutionResult::create();
    ASSERT_NE(probe, nullptr);
    // The probe is never added to the scene, so this is the layout's own position, before the
    // entering screen moves the row.
    const engine::CCPoint layerAt = probe->getWidgetByName("layer_star")->getPosition();
    UI_HeroEvolutionResult* screen = resultOf(kFourStars.id, 4241);
    ASSERT_NE(screen, nullptr);
    step(0.05);
    const engine::ccColor3B ring = screen->getWidgetByName("guangq")->getColor();
    EXPECT_EQ(ring.r, 255);
    EXPECT_EQ(ring.g, 0);
    EXPECT_EQ(ring.b, 255);
    for (int place = 1; place <= 7; ++place) {
        SCOPED_TRACE(place);
        // 4241 has 5 of 6 stars: star2 images 1 to 5 and star1 images 1 to 6 show, and place 7 is
        // hidden in both rows.
        EXPECT_EQ(image(screen, "star2_" + std::to_string(place))->isVisible(), place <= 5);
        EXPECT_EQ(image(screen, "star1_" + std::to_string(place))->isVisible(), place <= 6);
    }
    // The spacing is measured from the layout itself, so the centring check holds whatever spacing
    // the layout uses.
    const float spacing =
        image(screen, "star2_2")->getPosition().x - image(screen, "star2_1")->getPosition().x;
    ASSERT_GT(spacing, 0);
    EXPECT_FLOAT_EQ(screen->getWidgetByName("layer_star")->getPosition().x,
                    layerAt.x - 2.5f * spacing);
    // The bars hide while the screen is open.
    std::vector<int> bars;
    for (int index : {EVENT_SHOW_BOTTOM_BAR, EVENT_SHOW_TOP_BAR}) {
        for (const EventDefine& event : delivered(index)) {
            bars.push_back(event.nParam1);
        }
    }
    // Each bar is hidden once, with -1, while the screen is open.
    EXPECT_EQ(bars, (std::vector<int>{-1, -1}));

    EXPECT_EQ(newStar(screen, 5), nullptr) << "not before the star timeline has played";
    playTheStars(screen);
    engine::extension::CCArmature* star = newStar(screen, 5);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getName(), "anim_starlx");
    // Only place 5, the star the evolution added, holds the armature.
    for (int place : {1, 2, 3, 4, 6, 7}) {
        EXPECT_EQ(newStar(screen, place), nullptr) << place;
    }
}

TEST_F(HeroEvolutionResultTest, AnEvolutionKeepingItsStarsAddsNoArmature)
{
    // From 5 stars to 5 stars, so no place should gain an armature.
    UI_HeroEvolutionResult* screen = resultOf(kFiveStars.id, 4241);
    ASSERT_NE(screen, nullptr);
    playTheStars(screen);
    for (int place = 1; place <= 7; ++place) {
        EXPECT_EQ(newStar(screen, place), nullptr) << place;
    }
    EXPECT_EQ(tips(), std::vector<std::string>{kDoneTip}) << "every timeline still plays";
}

TEST_F(HeroEvolutionResultTest, OkPopsTheScreenAndItsExitBringsTheBarsBackAndDropsItsArmature)
{
    auto* data = engine::extension::CCArmatureDataManager::sharedArmatureDataManager();
    UI_HeroEvolutionResult* screen = resultOf(kFourStars.id, 4241);
    ASSERT_NE(screen, nullptr);
    step(0.05);
    EXPECT_NE(data->getArmatureData("anim_starlx"), nullptr);
    // Clears the bar events from the entrance, so only those from the exit are counted below.
    events.events.clear();
    screen->buttonOKTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    const std::vector<EventDefine> popped = delivered(EVENT_POP_PANEL);
    ASSERT_EQ(popped.size(), 1u);
    EXPECT_EQ(popped[0].nParam1, 0);
    // Removing the screen triggers its exit, which shows both bars (0) and drops anim_starlx from
    // the armature data.
    screen->removeFromParent();
    std::vector<int> bars;
    for (int index : {EVENT_SHOW_BOTTOM_BAR, EVENT_SHOW_TOP_BAR}) {
        for (const EventDefine& event : delivered(index)) {
            bars.push_back(event.nParam1);
        }
    }
    EXPECT_EQ(bars, (std::vector<int>{0, 0}));
    EXPECT_EQ(data->getArmatureData("anim_starlx"), nullptr);
}

TEST_F(HeroEvolutionResultTest, TheRingTakesTheColourOfEachStarCount)
{
    const struct {
        int stars;
        engine::ccColor3B colour;
    } cases[] = {{1, {255, 255, 255}}, {2, {255, 255, 255}}, {3, {0, 255, 0}},
                 {4, {0, 0, 255}},     {5, {255, 0, 255}},   {6, {255, 127, 0}},
                 {7, {255, 0, 0}},     {8, {255, 255, 255}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        const engine::ccColor3B colour = UI_HeroEvolutionResult::lightRingColour(c.stars);
        EXPECT_EQ(colour.r, c.colour.r);
        EXPECT_EQ(colour.g, c.colour.g);
        EXPECT_EQ(colour.b, c.colour.b);
    }
}

TEST_F(HeroEvolutionResultTest, ALayoutWithoutAWidgetItBindsGivesNoScreen)
{
    const contentkit::LayoutManifest* manifest = contentkit::FindManifest("ui_jhjm_3.ExportJson");
    ASSERT_NE(manifest, nullptr);
    // A copy of the manifest, minus guangq, is written into the test's content folder so that
    // create reads the broken layout.
    contentkit::LayoutManifest broken = *manifest;
    broken.widgets.erase(std::remove_if(broken.widgets.begin(), broken.widgets.end(),
                                        [](const contentkit::WidgetEntry& entry) {
                                            return std::string(entry.name) == "guangq";
                                        }),
                         broken.widgets.end());
    contentkit::ContentFolder content(folder.Path());
    ASSERT_TRUE(contentkit::LayoutFor(broken).WriteTo(content));
    // The capture starts before create so that the missing-widget message is caught.
    LogCapture log;
    EXPECT_EQ(UI_HeroEvolutionResult::create(), nullptr);
    EXPECT_TRUE(log.Contains("ui_jhjm_3.ExportJson has no guangq"));
}

}  // namespace
