// Bloodline awakening: the refusals in their order, the material sent, the before and after
// sides, the answer that opens the result, the result's comparison, and the screens that close
// when their hero is gone.
#include <climits>

#include "tests/Classes/UI/bloodline/BloodlineTestSupport.h"

using namespace bloodlinetest;

namespace {

// Each test starts with the base fixture's setup, then writes the layout files these screens load.
// The helpers choose the hero, press the awaken button, find the material card and read the
// awakening frames sent.
class BloodlineAwakeningTest : public BloodlineFixture {
protected:
    void SetUp() override
    {
        BloodlineFixture::SetUp();
        // The base fixture's SetUp runs first so that it is in place before these layouts are
        // written.
        writeLayouts({"ui_god_2.ExportJson", "ui_god_4.ExportJson", "ui_god_3.ExportJson",
                      "ui_tishijm_4.ExportJson"});
    }

    UI_BloodlineJueXing* awakening(const Player& player, int serial = 1)
    {
        // The screen reads its hero from this static selection, so it must be set before shown()
        // builds the screen. Being static, it also stays set from one case to the next.
        UI_BloodlineJueXing::s_SelectHero = HeroGuid(1, serial);
        return shown<UI_BloodlineJueXing>(player);
    }

    static void pressAwaken(UI_BloodlineJueXing* screen)
    {
        // A touch that ends on Button_sh is what these tests treat as pressing awaken.
        screen->buttonEvent(screen->getWidgetByName("Button_sh"), engine::ui::TOUCH_EVENT_ENDED);
    }

    static UIHeroListCard* materialCard(UI_BloodlineJueXing* screen)
    {
        // The card is the child tagged 0 of layer_item_1. A missing holder or a missing child both
        // give null, and the cases read null as "no card shown".
        auto* holder = dynamic_cast<engine::ui::Widget*>(screen->getWidgetByName("layer_item_1"));
        return holder != nullptr ? dynamic_cast<UIHeroListCard*>(holder->getChildByTag(0))
                                 : nullptr;
    }

    // Returns every CSHeroOperation frame sent so far in the test, not only the latest. That is
    // why counts grow from one press to the next.
    std::vector<ByteVector> awakenings() { return sent(CSHeroOperation::PACKET_ID); }
};

TEST_F(BloodlineAwakeningTest, RefusalsComeInOrderAndOnlyAFreeMaterialIsSent)
{
    struct Case {
        const char* name;
        Player player;
        const char* prompt;  // the gold box's
        const char* tip;     // the message box's
        int sentMaterial;    // serial sent; 0 for an empty list, -1 for no request
        int card;            // the material's card: -1 none, 0 enabled, 1 disabled
    };
    // The cases trace the refusal order. Gold 4000 with an enabled material gives the gold box and
    // no request. A hero at the star count gets the "Awakened" tip and no card. A material that is
    // only seated or chained is refused with its own tip. With no material owned, the card is
    // disabled and the "No material" tip shows. Only the free material goes out. A hero at level 2
    // names none and sends an empty list.
    const std::vector<Case> cases = {
        {"gold below the next level's",
         Player().hero(1, kBloodHero, 1).hero(2, kSecondMaterial).gold(4000), "Gold?", "", -1, 0},
        {"awakened to the star count", Player().hero(1, kBloodHero, kStars).hero(2, kMaterial), "",
         "Awakened", -1, -1},
        {"the material only in a team",
         Player().hero(1, kBloodHero).hero(2, kMaterial).seat(0, 1, 2), "", "In team", -1, 0},
        {"no material owned", Player().hero(1, kBloodHero), "", "No material", -1, 1},
        {"the free material in a chain",
         Player().hero(1, kBloodHero).hero(2, kMaterial).chain(0, 3, 2), "", "On destiny", -1, 0},
        {"a free material", Player().hero(1, kBloodHero).hero(2, kMaterial), "", "", 2, 0},
        {"no material named", Player().hero(1, kBloodHero, 2), "", "", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_BloodlineJueXing* screen = awakening(c.player);
        ASSERT_NE(screen, nullptr);
        UIHeroListCard* card = materialCard(screen);
        if (c.card < 0) {
            EXPECT_EQ(card, nullptr);
        } else {
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->isDisabled(), c.card == 1);
        }
        pressAwaken(screen);
        UIMsgBox* box = boxOn(screen);
        // An empty prompt means no box may open. A named prompt is checked, then answered yes.
        if (*c.prompt == '\0') {
            EXPECT_EQ(box, nullptr);
        } else {
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(text(box->getRootWidget(), "Label_prompt"), c.prompt);
            // Answering yes on the gold box pushes exactly one panel, the Hand of Midas.
            box->buttonTouched(box->getWidgetByName("Button_yes"), engine::ui::TOUCH_EVENT_ENDED);
            const std::vector<EventDefine> pushed = delivered(EVENT_PUSH_PANEL);
            ASSERT_EQ(pushed.size(), 1u);
            EXPECT_EQ(pushed[0].nParam1, PANEL_HAND_OF_MIDAS);
        }
        // A tip comes as an EVENT_SHOW_MSGBOX event, not as a box on the screen. At most one tip
        // may be raised per press.
        const std::vector<EventDefine> tips = delivered(EVENT_SHOW_MSGBOX);
        if (*c.tip == '\0') {
            EXPECT_TRUE(tips.empty());
        } else {
            ASSERT_EQ(tips.size(), 1u);
            EXPECT_EQ(tips[0].strParam, c.tip);
        }
        if (c.sentMaterial < 0) {
            EXPECT_TRUE(awakenings().empty());
        } else {
            // The count field is 1 when a serial is named and 0 for the empty list. Only a named
            // serial adds a byte 1, three zero bytes and the serial as i32. For "a free material"
            // the frame ends 1, 0, 0, 0, then 2.
            Bytes expected = heroOperation(1, HERO_OP_BLOOD_AWAKE, c.sentMaterial > 0 ? 1 : 0);
            if (c.sentMaterial > 0) {
                expected.u8(1).zeros(3).i32(c.sentMaterial);
            }
            EXPECT_EQ(awakenings(), std::vector<ByteVector>{expected.data});
        }
        // The screen is removed so that the next case's lookups find only its own screen.
        screen->removeFromParent();
    }
}

TEST_F(BloodlineAwakeningTest, TheFreeMaterialMetLastGoesAndOneAwakeningIsOutAtATime)
{
    Player player;
    player.hero(1, kBloodHero).hero(2, kMaterial).hero(3, kMaterial).hero(4, kMaterial);
    // Heroes 2 to 5 are all materials, but 5 sits in a team seat. That leaves 2, 3 and 4 free, and
    // the request must name 4, the last one met.
    player.hero(5, kMaterial).seat(0, 0, 5);
    UI_BloodlineJueXing* screen = awakening(player);
    ASSERT_NE(screen, nullptr);
    pressAwaken(screen);
    const Bytes expected = heroOperation(1, HERO_OP_BLOOD_AWAKE, 1).u8(1).zeros(3).i32(4);
    EXPECT_EQ(awakenings(), std::vector<ByteVector>{expected.data});
    // A second press while the first request is unanswered must send nothing.
    pressAwaken(screen);
    EXPECT_EQ(awakenings().size(), 1u) << "nothing more before the answer";
    // A refusing answer (0) ends the wait, so the next press sends a second frame.
    answer(0);
    pressAwaken(screen);
    EXPECT_EQ(awakenings().size(), 2u) << "a refusal lets the next one go";
}

TEST_F(BloodlineAwakeningTest, TheSidesShowTheLevelNowAndTheNextWithItsCapsAndGold)
{
    Player player;
    // The hero is at level 1 with bonuses HP 120, attack 40 and speed 0.25. The before side shows
    // each bonus with level 1's cap. The after side shows the next level's gain with its own cap,
    // for example "+50(<T>400)".
    player.hero(1, kBloodHero, 1).bonus(1, 120, 40, 0.25f).hero(2, kSecondMaterial);
    UI_BloodlineJueXing* screen = awakening(player);
    ASSERT_NE(screen, nullptr);
    engine::ui::Widget* root = screen->getRootWidget();
    EXPECT_EQ(text(root, "Label_hp_a"), "+120(<T>300)");
    EXPECT_EQ(text(root, "Label_aks_a"), "+40(<T>120)");
    EXPECT_EQ(text(root, "Label_speed_a"), "+0.25(<T>1.50)");
    EXPECT_EQ(text(root, "Label_hp_a2"), "+50(<T>400)");
    EXPECT_EQ(text(root, "Label_aks_a2"), "+20(<T>160)");
    EXPECT_EQ(text(root, "Label_speed_a2"), "+0.50(<T>2.50)");
    EXPECT_EQ(text(root, "Label_gold"), "5000");
    EXPECT_EQ(text(root, "word_nom"), "1/5");
    EXPECT_EQ(text(root, "Label_rolename_2"), "H5101 +2");
    // layer_2, the next-level side, is shown only while a next level exists. Label_s is its
    // opposite, as the top-level case below checks.
    EXPECT_TRUE(screen->getWidgetByName("layer_2")->isVisible());
    EXPECT_FALSE(screen->getWidgetByName("Label_s")->isVisible());
    auto* before = dynamic_cast<engine::ui::Widget*>(screen->getWidgetByName("layer_beff"));
    auto* after = dynamic_cast<engine::ui::Widget*>(screen->getWidgetByName("layer_later"));
    // Both sides carry a wing node here because the hero is already awakened.
    EXPECT_NE(before->getNodeByTag(bloodline::kWingTag), nullptr);
    EXPECT_NE(after->getNodeByTag(bloodline::kWingTag), nullptr);
    // Both wing animation files are registered, the before side's first and the after side's
    // second.
    EXPECT_EQ(screen->getArmatureFiles(),
              (std::vector<std::string>{"anim/anim_wingeff_01.ExportJson",
                                        "anim/anim_wingeff_02.ExportJson"}));
    // One step of the scheduler lets the scene draw before the frame is saved.
    step(0.1);
    testing_support::OffscreenGL::shared()->saveFrame("bloodline_awake_sides");
    screen->removeFromParent();

    // Not awakened yet: no wing before; at the top: no after side.
    Player fresh;
    fresh.hero(1, kBloodHero);
    screen = awakening(fresh);
    ASSERT_NE(screen, nullptr);
    before = dynamic_cast<engine::ui::Widget*>(screen->getWidgetByName("layer_beff"));
    EXPECT_EQ(before->getNodeByTag(bloodline::kWingTag), nullptr);
    // At level 0 no row exists, so both the bonus and the cap read 0.
    EXPECT_EQ(text(screen->getRootWidget(), "Label_hp_a"), "+0(<T>0)") << "no row at level 0";
    screen->removeFromParent();
    Player top;
    top.hero(1, kBloodHero, kStars);
    screen = awakening(top);
    ASSERT_NE(screen, nullptr);
    // At the star count the next side is hidden and Label_s shows in its place.
    EXPECT_FALSE(screen->getWidgetByName("layer_2")->isVisible());
    EXPECT_TRUE(screen->getWidgetByName("Label_s")->isVisible());
}

TEST_F(BloodlineAwakeningTest, ASuccessOpensTheResultAndRedrawsAtTheNewLevel)
{
    Player player;
    player.hero(1, kBloodHero).hero(2, kMaterial);
    UI_BloodlineJueXing* screen = awakening(player);
    ASSERT_NE(screen, nullptr);
    pressAwaken(screen);
    ASSERT_EQ(awakenings().size(), 1u);
    EXPECT_EQ(delivered(EVENT_WAITING).size(), 1u) << "the waiting indicator shows";

    // The stored hero is raised to level 1 with HP bonus 120 before the answer, so the redraw has
    // new figures to read. The events are cleared so that only the answer's events are counted.
    HeroDynamicData& hero = base()->getHeroesRef()[HeroGuid(1, 1)];
    hero.m_nAwakeLevel = 1;
    hero.m_nHpBonus = 120;
    events.events.clear();
    // A successful answer (1) opens the result panel as a popup and redraws the sides from the
    // raised data.
    answer(1);
    const std::vector<EventDefine> popups = delivered(EVENT_SHOW_POPUP_PANEL);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].nParam1, PANEL_BLOODLINE_JUEXING_RESULT);
    engine::ui::Widget* root = screen->getRootWidget();
    EXPECT_EQ(text(root, "word_nom"), "1/5");
    EXPECT_EQ(text(root, "Label_hp_a"), "+120(<T>300)");
    EXPECT_EQ(text(root, "Label_gold"), "5000");
    // Redrawing at the new level must not register the wing files a second time.
    EXPECT_EQ(screen->getArmatureFiles().size(), 2u) << "each wing file registered once";
    auto* armatures = engine::extension::CCArmatureDataManager::sharedArmatureDataManager();
    EXPECT_NE(armatures->getArmatureData("anim_wingeff_02"), nullptr);
    screen->removeFromParent();
    // Removing the screen unloads the wing armature data it registered.
    EXPECT_EQ(armatures->getArmatureData("anim_wingeff_02"), nullptr) << "let go of on exit";
}

TEST_F(BloodlineAwakeningTest, TheResultComparesTheLevelBeforeWithTheLevelReached)
{
    Player player;
    player.hero(1, kBloodHero, 2).bonus(1, 170, 60, 0.75f);
    // The result screen reads the same static selection as the awakening screen.
    UI_BloodlineJueXing::s_SelectHero = HeroGuid(1, 1);
    // The awakening screen beneath holds the wing of the level reached.
    engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        "anim/anim_wingeff_02.ExportJson");
    // With the hero at level 2, the result compares the level before, 1 (named "+1"), with the
    // level reached, 2.
    UI_BloodlineJueXingResult* result = shown<UI_BloodlineJueXingResult>(player);
    ASSERT_NE(result, nullptr);
    engine::ui::Widget* root = result->getRootWidget();
    EXPECT_EQ(text(root, "Label_rolename"), "H5101 +1");
    EXPECT_EQ(text(root, "Label_hp_a"), "+120(<T>300)");
    EXPECT_EQ(text(root, "Label_aks_a"), "+40(<T>120)");
    EXPECT_EQ(text(root, "Label_speed_a"), "+0.25(<T>1.50)");
    EXPECT_EQ(text(root, "Label_rolename_2"), "H5101 +2");
    EXPECT_EQ(text(root, "Label_hp_a2"), "+50(<T>400)");
    EXPECT_EQ(text(root, "Label_speed_a2"), "+0.50(<T>2.50)");
    auto* wing = dynamic_cast<engine::ui::Widget*>(result->getWidgetByName("layer_b"));
    EXPECT_NE(wing->getNodeByTag(bloodline::kWingTag), nullptr);

    // A touch ending on the root closes the result. The close shows as a popup event with panel
    // -1.
    result->buttonEvent(root, engine::ui::TOUCH_EVENT_ENDED);
    const std::vector<EventDefine> closed = delivered(EVENT_SHOW_POPUP_PANEL);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].nParam1, -1);
}

// The awakening level and the bonuses are the server's, anywhere in 32 bits: a level at either
// end has no next level (and names no material), and sums with a level's gains stay at the end.
TEST_F(BloodlineAwakeningTest, FiguresAtEitherEndOfTheRangeShowWithoutWrapping)
{
    const std::string top = std::to_string(INT_MAX);
    const std::string bottom = std::to_string(INT_MIN);
    struct Case {
        const char* name;
        int awakened;
        int bonus;  // HP and attack
        bool nextShown;
        std::string scoreBefore, scoreAfter;  // "" for not checked
    };
    // The first two cases put the level itself at INT_MAX or INT_MIN, which hides the next side
    // and the material card. The last two put both bonuses at an end, where both the score before
    // and the score after must read that same end.
    const std::vector<Case> cases = {
        {"awakened to the top of the range", INT_MAX, 0, false, "", ""},
        {"awakened to the bottom of the range", INT_MIN, 0, false, "", ""},
        {"bonuses at the top", 0, INT_MAX, true, top, top},
        {"bonuses at the bottom", 0, INT_MIN, true, bottom, bottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player player;
        player.hero(1, kBloodHero, c.awakened).bonus(1, c.bonus, c.bonus, 0).hero(2, kMaterial);
        UI_BloodlineJueXing* screen = awakening(player);
        ASSERT_NE(screen, nullptr);
        engine::ui::Widget* root = screen->getRootWidget();
        EXPECT_EQ(screen->getWidgetByName("layer_2")->isVisible(), c.nextShown);
        EXPECT_EQ(materialCard(screen) != nullptr, c.nextShown);
        if (!c.scoreBefore.empty()) {
            EXPECT_EQ(text(root, "fightpiont_num"), c.scoreBefore);
            EXPECT_EQ(text(root, "fightpiont_num_1"), c.scoreAfter);
            // At level 0 the cap reads 0, so only the raw bonus appears, unwrapped.
            EXPECT_EQ(text(root, "Label_hp_a"), "+" + std::to_string(c.bonus) + "(<T>0)");
        }
        screen->removeFromParent();
    }
}

TEST_F(BloodlineAwakeningTest, TheResultOfFiguresAtEitherEndOfTheRangeShowsThemWithoutWrapping)
{
    struct Case {
        const char* name;
        int awakened;
        int bonus;  // HP and attack
        const char* hpBefore;
    };
    // The third case is at level 1, where a level's gain is added to a bonus of INT_MIN. It must
    // still read "-2147483648".
    const std::vector<Case> cases = {
        {"reached the top of the range", INT_MAX, INT_MAX, "+2147483647(<T>0)"},
        {"reached the bottom of the range", INT_MIN, INT_MIN, "+-2147483648(<T>0)"},
        {"bonuses at the bottom after a level's gain", 1, INT_MIN, "+-2147483648(<T>0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player player;
        player.hero(1, kBloodHero, c.awakened).bonus(1, c.bonus, c.bonus, 0);
        UI_BloodlineJueXing::s_SelectHero = HeroGuid(1, 1);
        // Each case reuses the static selection set just above. The result reads the level from
        // the player's hero.
        UI_BloodlineJueXingResult* result = shown<UI_BloodlineJueXingResult>(player);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(text(result->getRootWidget(), "Label_hp_a"), c.hpBefore);
        result->removeFromParent();
    }
}

// A hero sold since the list was drawn: each screen closes as it opens and sends nothing.
TEST_F(BloodlineAwakeningTest, ScreensOfAHeroNoLongerOwnedCloseAtEntry)
{
    Player player;
    // The player owns only hero 2, so the selected hero (1, 1) is absent.
    player.hero(2, kMaterial);
    UI_BloodlineJueXing::s_SelectHero = HeroGuid(1, 1);
    UI_BloodlineYangCheng::s_SelectHero = HeroGuid(1, 1);
    // shown() still returns the screen, yet each of the first two screens raises one
    // EVENT_POP_PANEL to close itself.
    ASSERT_NE(shown<UI_BloodlineJueXing>(player), nullptr);
    EXPECT_EQ(delivered(EVENT_POP_PANEL).size(), 1u);
    ASSERT_NE(shown<UI_BloodlineYangCheng>(player), nullptr);
    EXPECT_EQ(delivered(EVENT_POP_PANEL).size(), 1u);
    // The result closes through a popup event with panel -1 instead of a pop.
    ASSERT_NE(shown<UI_BloodlineJueXingResult>(player), nullptr);
    const std::vector<EventDefine> closed = delivered(EVENT_SHOW_POPUP_PANEL);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].nParam1, -1);
    // No request frame of any kind is sent by any of the three screens.
    EXPECT_TRUE(requests().frames().empty());
}

}  // namespace
