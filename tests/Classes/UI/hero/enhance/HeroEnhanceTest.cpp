// The enhance screen: the preview worked out by hand, the confirm checks in their order, the
// request's bytes, the one-key choice, the ways back to the list and the reply.
#include "Classes/UI/hero/UI_HeroEnhance.h"

#include <climits>
#include <set>

#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/Button.h"
#include "tests/Classes/UI/hero/enhance/EnhanceTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PacketBytes.h"

using namespace enhancetest;

namespace {

class HeroEnhanceTest : public EnhanceFixture {
protected:
    // The screen on the scene for the main hero, with the materials chosen.
    UI_HeroEnhance* shown(const HeroGuid& main, const std::vector<HeroGuid>& materials = {})
    {
        chooseMain(main);
        UI_HeroListForEnhance::s_bChooseTarget = false;
        UI_HeroListForEnhance::s_vSrcHeroes = materials;
        UI_HeroEnhance* screen = UI_HeroEnhance::create();
        if (screen != nullptr) {
            scene->addChild(screen);
        }
        return screen;
    }

    static void confirm(UI_HeroEnhance* screen)
    {
        screen->buttonConfirmTouched(nullptr, engine::ui::TOUCH_EVENT_BEGAN);
        screen->buttonConfirmTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    }

    static Widget* part(UI_HeroEnhance* screen, const char* name)
    {
        Widget* widget = screen->getWidgetByName(name);
        if (widget == nullptr) {
            widget = engine::ui::UIHelper::seekWidgetByName(screen->getToolBar(), name);
        }
        return widget;
    }
};

// Level 9, four stars, two materials: 9 x 30 x (4 x 0.2 + 2) x 2 = 1512 gold. Two level-1
// materials of the main hero's nature worth 33 each give 33 x 1.5 = 49.5, truncated to 49 at each
// addition: 98, not 99. Without materials both are 0 and the level after is not shown; a hero of
// no stars has no price, which no purse meets.
TEST_F(HeroEnhanceTest, ThePreviewShowsTheCostAndExperienceWorkedOutByHand)
{
    PersonalBaseInfo info;
    Own(info, Hero(1, kMain, 9));
    Own(info, Hero(2, kFodder));
    Own(info, Hero(3, kFodder));
    Own(info, Hero(4, kNoStars, 9));
    holds(info);
    struct Case {
        const char* name;
        int main;
        std::vector<HeroGuid> materials;
        int gold;
        int exp;
    };
    const std::vector<Case> cases = {
        {"two materials of the nature", 1, {HeroGuid(1, 2), HeroGuid(1, 3)}, 1512, 98},
        {"no materials", 1, {}, 0, 0},
        {"a hero of no stars", 4, {HeroGuid(1, 2)}, 2147483647, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_HeroEnhance* screen = shown(HeroGuid(1, c.main), c.materials);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(UI_HeroListForEnhance::s_nCostGold, c.gold);
        EXPECT_EQ(UI_HeroListForEnhance::s_nExpGot, c.exp);
        EXPECT_EQ(text(screen->getToolBar(), "word_money"), std::to_string(c.gold));
        EXPECT_EQ(text(screen->getToolBar(), "word_exp"), std::to_string(c.exp));
        const bool fed = !c.materials.empty();
        EXPECT_EQ(part(screen, "hero_lv_num")->isVisible(), fed);
        EXPECT_EQ(engine::ui::UIHelper::seekWidgetByTag(screen->getRootWidget(),
                                                        UI_HeroEnhance::kNewLevelMarkTag)
                      ->isVisible(),
                  fed);
        EXPECT_EQ(text(screen->getRootWidget(), "hero_lv_num_2"), "9");
        screen->removeFromParent();
    }
    // The starless hero's price refuses any gold.
    UI_HeroEnhance* starless = shown(HeroGuid(1, 4), {HeroGuid(1, 2)});
    confirm(starless);
    EXPECT_EQ(delivered(EVENT_GOLD_NOT_ENOUGH).size(), 1u);
    EXPECT_TRUE(enhanceRequests().empty());
}

// Stats at level 9 against level 12 once 300 experience buys three levels: HP 1000 + 10.5 x 9
// = 1094 (truncated) against 1126, attack 231 against 242, speed 102.75 against 103.5.
TEST_F(HeroEnhanceTest, TheStatsShowTheirGainsAtTheLevelTheMaterialsBuy)
{
    PersonalBaseInfo info;
    Own(info, Hero(1, kMain, 9));
    for (int serial = 2; serial <= 6; ++serial) {
        Own(info, Hero(serial, kFodder, 3));  // 200 + 33, x 1.5 each: 349
    }
    holds(info);
    UI_HeroEnhance* screen =
        shown(HeroGuid(1, 1), {HeroGuid(1, 2), HeroGuid(1, 3), HeroGuid(1, 4)});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(UI_HeroListForEnhance::s_nExpGot, 3 * 349);
    // 1047 experience from level 9, 100 a level: level 19 with 47 over.
    EXPECT_EQ(UI_HeroListForEnhance::s_newHeroData.m_nLevel, 19);
    Widget* root = screen->getRootWidget();
    EXPECT_EQ(text(root, "word_hp"), "1094");
    EXPECT_EQ(text(root, "word_attack"), "231");
    EXPECT_EQ(text(root, "word_speed"), "102.75");
    EXPECT_EQ(text(root, "word_hp_add"), "+105");     // 1199 - 1094
    EXPECT_EQ(text(root, "word_attack_add"), "+35");  // 266 - 231
    EXPECT_EQ(text(root, "word_speed_add"), "+2.50");
    EXPECT_EQ(text(root, "hero_lv_num"), "19");
    EXPECT_EQ(text(screen->getToolBar(), "word_lv_a"), "9");
    EXPECT_EQ(text(screen->getToolBar(), "word_lv_b"), "19");
    EXPECT_EQ(text(screen->getToolBar(), "word_money"),
              std::to_string(static_cast<int>(9 * 30 * 2.8f * 3)));
}

// The level is the server's: HP 1000 + 10.5 x level and attack 200 + 3.5 x level pass int's
// range, and each then reads as the nearer end (attack at level 300,000,000 is still inside it).
TEST_F(HeroEnhanceTest, StatsPastIntsRangeReadAsTheNearerEnd)
{
    struct Case {
        const char* name;
        int serial;
        int level;
        int hp;
        int attack;
    };
    const std::vector<Case> cases = {
        {"the top level of the range", 1, INT_MAX, INT_MAX, INT_MAX},
        {"the bottom level of the range", 2, INT_MIN, INT_MIN, INT_MIN},
    };
    PersonalBaseInfo info;
    for (const Case& c : cases) {
        Own(info, Hero(c.serial, kMain, c.level));
    }
    Own(info, Hero(3, kMain, 300000000));
    holds(info);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_HeroEnhance* screen = shown(HeroGuid(1, c.serial));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(text(screen->getRootWidget(), "word_hp"), std::to_string(c.hp));
        EXPECT_EQ(text(screen->getRootWidget(), "word_attack"), std::to_string(c.attack));
        screen->removeFromParent();
    }
    UI_HeroEnhance* screen = shown(HeroGuid(1, 3));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(text(screen->getRootWidget(), "word_hp"), std::to_string(INT_MAX));
}

// A hero that the materials take to its top level shows the "lvmax" armature instead of the
// number, in the screen and in the bar.
TEST_F(HeroEnhanceTest, TheTopLevelShowsTheMaxMarkInPlaceOfTheNumber)
{
    PersonalBaseInfo info;
    Own(info, Hero(1, kLowCap, 8));
    Own(info, Hero(2, kFodder, 3));
    holds(info);
    UI_HeroEnhance* screen = shown(HeroGuid(1, 1), {HeroGuid(1, 2)});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(UI_HeroListForEnhance::s_newHeroData.m_nLevel, 10);
    EXPECT_EQ(text(screen->getRootWidget(), "hero_lv_num"), "");
    EXPECT_NE(maxMark(screen->getRootWidget(), "hero_lv_num"), nullptr);
    EXPECT_EQ(maxMark(screen->getRootWidget(), "hero_lv_num_2"), nullptr);
    EXPECT_EQ(text(screen->getRootWidget(), "hero_lv_num_2"), "8");
    EXPECT_NE(maxMark(screen->getToolBar(), "word_lv_b"), nullptr);
    EXPECT_EQ(text(screen->getToolBar(), "word_lv_a"), "8");
}

// The checks run in order: no materials, then the gold (equal passes), then the first rare
// material (its box sends without the last check when confirmed), then the top level.
TEST_F(HeroEnhanceTest, ConfirmChecksMaterialsGoldRareMaterialsAndTheTopLevelInOrder)
{
    struct Case {
        const char* name;
        int mainLevel;
        std::vector<int> materials;  // serials: 2, 3 fodder, 4 rare, 5 rarer
        int gold;
        const char* tip;  // "" for none
        bool goldRefused;
        const char* boxPrompt;  // "" for none
        bool sent;
    };
    const std::vector<Case> cases = {
        {"no materials", 9, {}, 0, kNoMaterialsTip, false, "", false},
        {"gold one short", 9, {2, 3}, 1511, "", true, "", false},
        {"gold just enough", 9, {2, 3}, 1512, "", false, "", true},
        {"two rare materials: the first named",
         9,
         {2, 5, 4},
         100000,
         "",
         false,
         "Rarer has many stars",
         false},
        {"the top level", 60, {2}, 100000, kAtTopTip, false, "", false},
        {"a rare material at the top level: the box comes first",
         60,
         {4},
         100000,
         "",
         false,
         "Rare has many stars",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersonalBaseInfo info;
        Own(info, Hero(1, kMain, c.mainLevel));
        Own(info, Hero(2, kFodder));
        Own(info, Hero(3, kFodder));
        Own(info, Hero(4, kRare));
        Own(info, Hero(5, kRareToo));
        holds(info, c.gold);
        events.events.clear();
        std::vector<HeroGuid> materials;
        for (int serial : c.materials) {
            materials.push_back(HeroGuid(1, serial));
        }
        UI_HeroEnhance* screen = shown(HeroGuid(1, 1), materials);
        ASSERT_NE(screen, nullptr);
        standAsAHubPage(screen);
        confirm(screen);
        const std::vector<std::string> shownTips = tips();
        EXPECT_EQ(shownTips.empty() ? std::string() : shownTips.back(), c.tip);
        EXPECT_EQ(delivered(EVENT_GOLD_NOT_ENOUGH).size(), c.goldRefused ? 1u : 0u);
        UIMsgBox* prompt = box(screen);
        EXPECT_EQ(prompt != nullptr, *c.boxPrompt != '\0');
        if (prompt != nullptr) {
            auto* label = dynamic_cast<engine::ui::Label*>(
                engine::ui::UIHelper::seekWidgetByTag(prompt, UIMsgBox::kPromptTag));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(std::string(label->getStringValue()), c.boxPrompt);
            EXPECT_EQ(boxPlace(prompt), "(0, 0) 640 x 960") << "the box covers the window";
        }
        EXPECT_EQ(enhanceRequests().size(), c.sent ? 1u : 0u);
        if (prompt != nullptr) {
            // The confirmation sends, even for a hero at its top level.
            prompt->buttonTouched(engine::ui::UIHelper::seekWidgetByTag(prompt, 2),
                                  engine::ui::TOUCH_EVENT_ENDED);
            EXPECT_EQ(enhanceRequests().size(), 1u);
        }
        screen->removeFromParent();
    }
}

// Operation 3, parameter -1, the main hero's guid and the five materials in the order chosen,
// byte for byte as the protocol writes them.
TEST_F(HeroEnhanceTest, TheRequestCarriesTheMainHeroAndTheMaterialsInTheirOrder)
{
    PersonalBaseInfo info;
    Own(info, Hero(7, kMain, 9));
    for (int serial = 1; serial <= 6; ++serial) {
        Own(info, Hero(serial, kFodder));
    }
    holds(info);
    const std::vector<HeroGuid> materials = {HeroGuid(1, 5), HeroGuid(1, 2), HeroGuid(1, 6),
                                             HeroGuid(1, 1), HeroGuid(1, 3)};
    UI_HeroEnhance* screen = shown(HeroGuid(1, 7), materials);
    ASSERT_NE(screen, nullptr);
    confirm(screen);
    const std::vector<testing_support::SentFrame> frames = requests().frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, CSHeroOperation::PACKET_ID);
    CSHeroOperation expected;
    expected.m_ucOperation = HERO_OP_UPGRADE;
    expected.m_nParam = -1;
    expected.m_Target = HeroGuid(1, 7);
    for (const HeroGuid& guid : materials) {
        expected.AddHero(guid);
    }
    const ByteVector body(frames[0].body.begin(), frames[0].body.end());
    EXPECT_EQ(body, BodyOf(expected));
    const CSHeroOperation* sent = frames[0].as<CSHeroOperation>();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->m_vecHeroes, materials);
    EXPECT_EQ(sent->m_nParam, -1);
}

// The fixed material hero first, then the three of quality 1, then one of quality 2; never the
// heroes the feeding leaves alone.
TEST_F(HeroEnhanceTest, OneKeyTakesTheFixedHeroThenQualityOneThenQualityTwo)
{
    PersonalBaseInfo info;
    Own(info, Hero(1, kMain, 9));
    Own(info, Hero(2, kFixed));
    const std::set<HeroGuid> qualityOne = {HeroGuid(1, 3), HeroGuid(1, 4), HeroGuid(1, 5)};
    for (const HeroGuid& guid : qualityOne) {
        Own(info, Hero(guid.m_nSerial, kFodder));
    }
    const std::set<HeroGuid> qualityTwo = {HeroGuid(1, 6), HeroGuid(1, 7), HeroGuid(1, 8)};
    for (const HeroGuid& guid : qualityTwo) {
        Own(info, Hero(guid.m_nSerial, kFodderTwo));
    }
    // Left alone: heroes never fed, a team member, a destiny-chain member, a hero of level 2, one
    // with experience and one of quality 3.
    Own(info, Hero(10, kNeverA));
    Own(info, Hero(11, kNeverB));
    Own(info, Hero(12, kFodder));
    info.m_mapTeamSlots[0] = HeroGuid(1, 12);
    Own(info, Hero(13, kFodder));
    info.m_aucDestinyCells[0] = 1;
    info.m_mapDestinySlots[0] = HeroGuid(1, 13);
    Own(info, Hero(14, kFodder, 2));
    Own(info, Hero(15, kFodder, 1, 5));
    Own(info, Hero(16, kQualityThree));
    holds(info);
    UI_HeroEnhance* screen = shown(HeroGuid(1, 1));
    ASSERT_NE(screen, nullptr);
    screen->buttonEvent(screen->getWidgetByName("Button_one"), engine::ui::TOUCH_EVENT_ENDED);
    const std::vector<HeroGuid>& chosen = UI_HeroListForEnhance::s_vSrcHeroes;
    ASSERT_EQ(chosen.size(), 5u);
    EXPECT_EQ(chosen[0], HeroGuid(1, 2));
    EXPECT_EQ(std::set<HeroGuid>(chosen.begin() + 1, chosen.begin() + 4), qualityOne);
    EXPECT_EQ(qualityTwo.count(chosen[4]), 1u);
    // The slots show them, and the preview follows.
    EXPECT_NE(part(screen, "pic_head5")->getChildByTag(10), nullptr);
    EXPECT_GT(UI_HeroListForEnhance::s_nExpGot, 0);

    // Nobody to feed: nothing chosen.
    PersonalBaseInfo alone;
    Own(alone, Hero(1, kMain, 9));
    Own(alone, Hero(16, kQualityThree));
    holds(alone);
    screen->removeFromParent();
    UI_HeroEnhance* empty = shown(HeroGuid(1, 1), {});
    empty->buttonEvent(empty->getWidgetByName("Button_one"), engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_TRUE(UI_HeroListForEnhance::s_vSrcHeroes.empty());
}

// Back, the change button and the hero's picture (as the finger goes down) choose the main
// hero again; the slots' panel chooses materials. The materials stay chosen either way.
TEST_F(HeroEnhanceTest, TheWaysBackToTheListKeepTheMaterials)
{
    PersonalBaseInfo info;
    Own(info, Hero(1, kMain, 9));
    Own(info, Hero(2, kFodder));
    holds(info);
    struct Case {
        const char* name;
        std::function<void(UI_HeroEnhance*)> touch;
        bool choosingTarget;
    };
    const std::vector<Case> cases = {
        {"back",
         [](UI_HeroEnhance* s) { s->buttonBackTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED); },
         true},
        {"change",
         [](UI_HeroEnhance* s) {
             s->buttonEvent(s->getWidgetByName("Button_change"), engine::ui::TOUCH_EVENT_ENDED);
         },
         true},
        {"the hero's picture as the finger goes down",
         [](UI_HeroEnhance* s) { s->mainHeroTouched(nullptr, engine::ui::TOUCH_EVENT_BEGAN); },
         true},
        {"the slots",
         [](UI_HeroEnhance* s) { s->srcBgTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.events.clear();
        UI_HeroEnhance* screen = shown(HeroGuid(1, 1), {HeroGuid(1, 2)});
        ASSERT_NE(screen, nullptr);
        c.touch(screen);
        const std::vector<EventDefine> replaced = delivered(EVENT_REPLACE_PANEL);
        ASSERT_EQ(replaced.size(), 1u);
        EXPECT_EQ(replaced[0].nParam1, PANEL_HERO_LIST_FOR_ENHANCE);
        EXPECT_EQ(UI_HeroListForEnhance::s_bChooseTarget, c.choosingTarget);
        EXPECT_EQ(UI_HeroListForEnhance::s_vMainHero.empty(), c.choosingTarget);
        EXPECT_EQ(UI_HeroListForEnhance::s_vSrcHeroes, std::vector<HeroGuid>{HeroGuid(1, 2)});
        screen->removeFromParent();
    }
    // The picture does nothing when the finger only lifts.
    events.events.clear();
    UI_HeroEnhance* screen = shown(HeroGuid(1, 1), {HeroGuid(1, 2)});
    screen->mainHeroTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_TRUE(delivered(EVENT_REPLACE_PANEL).empty());
}

// A success hides the bars and the buttons and hands over to the result once the enhancement's
// timeline has played; a refusal changes nothing. Either ends the waiting.
TEST_F(HeroEnhanceTest, ASuccessfulReplyPlaysTheEnhancementThenOpensTheResult)
{
    PersonalBaseInfo info;
    Own(info, Hero(1, kMain, 9));
    Own(info, Hero(2, kFodder));
    holds(info);
    UI_HeroEnhance* screen = shown(HeroGuid(1, 1), {HeroGuid(1, 2)});
    ASSERT_NE(screen, nullptr);
    step(0.1);
    game->TransformEvent(EVENT_OPERATION_RESPONSE, 0, 0, 0);
    step(0.05);
    EXPECT_TRUE(screen->getToolBar()->isVisible());
    EXPECT_TRUE(screen->getWidgetByName("Button_one")->isEnabled());

    events.events.clear();
    game->TransformEvent(EVENT_OPERATION_RESPONSE, 1, 0, 0);
    step(0.02);
    EXPECT_FALSE(screen->getToolBar()->isVisible());
    EXPECT_FALSE(screen->getWidgetByName("Button_one")->isEnabled());
    EXPECT_FALSE(screen->getWidgetByName("Button_change")->isEnabled());
    EXPECT_FALSE(screen->getWidgetByName("layer_hero")->isVisible());
    std::vector<int> bars;
    for (int index : {EVENT_SHOW_TOP_BAR, EVENT_SHOW_BOTTOM_BAR}) {
        for (const EventDefine& event : delivered(index)) {
            bars.push_back(event.nParam1);
        }
    }
    EXPECT_EQ(bars, (std::vector<int>{-1, -1}));
    engine::extension::ActionObject* enhance = screen->getAnimationByName("intensify");
    ASSERT_NE(enhance, nullptr);
    EXPECT_TRUE(enhance->isPlaying());
    EXPECT_TRUE(delivered(EVENT_REPLACE_PANEL).empty());
    step(enhance->getTotalTime());
    const std::vector<EventDefine> replaced = delivered(EVENT_REPLACE_PANEL);
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].nParam1, PANEL_HERO_ENHANCE_RESULT);
}

TEST_F(HeroEnhanceTest, ALayoutWithoutAWidgetItBindsGivesNoScreen)
{
    PersonalBaseInfo info;
    Own(info, Hero(1, kMain, 9));
    holds(info);
    chooseMain(HeroGuid(1, 1));
    const contentkit::LayoutManifest* manifest = contentkit::FindManifest("ui_qhjm_1.ExportJson");
    ASSERT_NE(manifest, nullptr);
    contentkit::LayoutManifest broken = *manifest;
    broken.widgets.erase(std::remove_if(broken.widgets.begin(), broken.widgets.end(),
                                        [](const contentkit::WidgetEntry& entry) {
                                            return std::string(entry.name) == "pic_head3";
                                        }),
                         broken.widgets.end());
    contentkit::ContentFolder content(folder.Path());
    ASSERT_TRUE(contentkit::LayoutFor(broken).WriteTo(content));
    LogCapture log;
    EXPECT_EQ(UI_HeroEnhance::create(), nullptr);
    EXPECT_TRUE(log.Contains("ui_qhjm_1.ExportJson has no pic_head3"));
}

}  // namespace
