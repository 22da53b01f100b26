/*
 * Tests team cards and hero part cards on their own on the scene, against tables made here. There
 * are three hero rows that differ only in which of six skill slots are in use, icon rows for
 * friend and active skills, and two part rows. Fixture helpers init each card, autorelease it, add
 * it to the scene and then find its child widgets by name. ownParts writes owned part counts
 * straight into the personal base data, and TearDown clears them. Timing checks step the clock
 * around kSkillSeconds for icon turns and flashes, and compare opacity across steps to detect a
 * pulse.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Classes/UI/hero/UIHeroTeamCard.h"
#include "Classes/UI/hero/UI_HeroPartCard.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "Public/TableRows.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/content/ContentKit.h"

namespace {

using engine::ui::ImageView;
using engine::ui::LabelAtlas;
using engine::ui::Widget;

// Heroes of one row each: all three friend slots and the first active slot in use; no skill
// slot in use; the first active slot only, with two of them in use.
const int kThreeFriendsHero = 2101;
const int kNoSkillHero = 2102;
const int kTwoActiveHero = 2103;
const int kMaxLevel = 30;
const int kFriendSkills[] = {11, 12, 13};
const int kActiveSkills[] = {21, 22};
// Has no row in either skill table.
const int kMissingSkill = 99;
// Part 501 compounds kThreeFriendsHero from 12; part 502 names no hero row.
const int kPart = 501;
const int kPartWithoutHero = 502;
// The part card shows this need as "/12".
const int kPartsNeeded = 12;

std::string iconOf(int skill)
{
    // The path written into each skill row's icon column, against which the cards' textures are
    // compared.
    return "skill/icon_" + std::to_string(skill) + ".png";
}

HeroDynamicData Hero(int id, int level, const std::vector<int>& skills)
{
    HeroDynamicData hero;
    hero.m_Guid = HeroGuid(1, id);
    hero.m_nHeroId = id;
    hero.m_nLevel = level;
    // Fills skill slots from slot 0 in order. Slots past the vector's length keep whatever
    // HeroDynamicData holds by default.
    for (size_t slot = 0; slot < skills.size(); ++slot) {
        hero.m_anSkillId[slot] = skills[slot];
    }
    return hero;
}

// Records the cards' reports: which listener, which card and which value.
class Listener : public engine::CCObject {
public:
    void tapped(engine::CCObject* card, int value) { calls.push_back({"tap", card, value}); }
    void leader(engine::CCObject* card, int value) { calls.push_back({"leader", card, value}); }
    void head(engine::CCObject* sender, engine::ui::TouchEventType type)
    {
        calls.push_back({"head", sender, static_cast<int>(type)});
    }
    struct Call {
        std::string kind;
        engine::CCObject* sender;
        int value;
    };
    std::vector<Call> calls;
};

class HeroTeamCardsTest : public screentest::ScreenFixture {
protected:
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        return contentkit::WriteState(content, "home");
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        tree = contentkit::ContentTables();
        // Each hero has six in-use flags, which go to columns 39 to 44 in order. Only the card's
        // use of these flags decides which skill ids it shows.
        const std::vector<std::pair<int, std::vector<int>>> slotsInUse = {
            {kThreeFriendsHero, {1, 1, 1, 1, 0, 0}},
            {kNoSkillHero, {0, 0, 0, 0, 0, 0}},
            {kTwoActiveHero, {0, 0, 0, 1, 1, 0}}};
        for (const auto& hero : slotsInUse) {
            std::map<int, std::string> cells = {{0, std::to_string(hero.first)},
                                                {1, "Team"},
                                                {3, "h_1001"},
                                                {5, "head/tx_2001.png"},
                                                {11, "2"},
                                                {12, "5"},
                                                {13, "3"},
                                                {18, std::to_string(kMaxLevel)},
                                                {38, "1"},
                                                {100, "-1"},
                                                {101, "4"}};
            for (int slot = 0; slot < 6; ++slot) {
                cells[39 + slot] = std::to_string(hero.second[slot]);
            }
            tree.Table(TABLE_HERO).Row(cells);
        }
        for (int skill : kFriendSkills) {
            // Friend skills go in the skill table and active skills in the active skill table,
            // each with only an id and an icon path.
            tree.Table(TABLE_SKILLDATA).Row({{0, std::to_string(skill)}, {3, iconOf(skill)}});
        }
        for (int skill : kActiveSkills) {
            tree.Table(TABLE_ACTIVESKILLDATA).Row({{0, std::to_string(skill)}, {3, iconOf(skill)}});
        }
        // Column 4 names the hero that the part compounds and column 5 the count needed. Part 502
        // points at 9999, which has no hero row.
        tree.Table(TABLE_HEROPART)
            .Row({{0, std::to_string(kPart)},
                  {1, "Guan's seal"},
                  {4, std::to_string(kThreeFriendsHero)},
                  {5, std::to_string(kPartsNeeded)}})
            .Row({{0, std::to_string(kPartWithoutHero)}, {1, "Lost"}, {4, "9999"}, {5, "3"}});
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            "ui/lvmax.ExportJson");
    }

    void TearDown() override
    {
        // Empties the part map so one test's counts never reach the next.
        ownParts({});
        engine::extension::CCArmatureDataManager::purge();
        ScreenFixture::TearDown();
    }

    static void ownParts(const std::map<int, int>& parts)
    {
        // The second getPersonalBaseData reaches the stored data itself, whose part map is
        // replaced whole.
        Game::sharedGame()
            ->GetDataCenter()
            ->getPersonalBaseData()
            ->getPersonalBaseData()
            ->m_mapHeroParts = parts;
    }

    template <typename Card>
    Card* added(Card* made, float x = 0, float y = 0)
    {
        // On a failed init, the object made by new is released and nullptr is returned, so callers
        // can ASSERT_NE. Otherwise the object is autoreleased and the scene holds it.
        if (!made->init()) {
            made->release();
            return nullptr;
        }
        made->autorelease();
        made->setPosition(engine::CCPoint(x, y));
        scene->addChild(made);
        return made;
    }

    UIHeroTeamCard* teamCard(const HeroDynamicData& hero, float x = 0, float y = 0)
    {
        UIHeroTeamCard* card = added(new UIHeroTeamCard(), x, y);
        // Hero data is set only on a card whose init succeeded.
        if (card != nullptr) {
            card->initWithHeroData(hero);
        }
        return card;
    }

    UI_HeroPartCard* partCard(int part, float x = 0, float y = 0)
    {
        UI_HeroPartCard* card = added(new UI_HeroPartCard(), x, y);
        if (card != nullptr) {
            card->initDataById(part, false);
        }
        return card;
    }

    template <typename W>
    static W* part(Widget* root, const char* name)
    {
        return dynamic_cast<W*>(engine::ui::UIHelper::seekWidgetByName(root, name));
    }

    static std::string icon(UIHeroTeamCard* card, const char* name)
    {
        ImageView* image = part<ImageView>(card->getRootWidget(), name);
        // "<hidden>" lets one comparison cover both a shown texture and a hidden icon.
        return image->isVisible() ? image->getTextureFile() : "<hidden>";
    }
    // A flash tints the icon away from white for a moment.
    static bool flashing(UIHeroTeamCard* card, const char* name)
    {
        const engine::ccColor3B colour = part<ImageView>(card->getRootWidget(), name)->getColor();
        // Any tint other than pure white counts as a flash.
        return colour.r != 255 || colour.g != 255 || colour.b != 255;
    }
    // A pulse fades the owned count in and out: its opacity moves within a few tenths.
    bool pulsing(UI_HeroPartCard* card)
    {
        Widget* owned = part<Widget>(card->getRootWidget(), "word_1");
        // Reads the opacity after 0.1 and again 0.2 later; a label that is not pulsing reads the
        // same both times. Each call advances the clock by 0.3.
        step(0.1);
        const int before = owned->getOpacity();
        step(0.2);
        return owned->getOpacity() != before;
    }
    static engine::ccColor3B ownedColour(UI_HeroPartCard* card)
    {
        return part<Widget>(card->getRootWidget(), "word_1")->getColor();
    }
};

bool SameColour(const engine::ccColor3B& a, const engine::ccColor3B& b)
{
    // Compares the colours channel by channel.
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
const engine::ccColor3B kGreen = {0, 255, 0};
const engine::ccColor3B kRed = {255, 0, 0};

TEST_F(HeroTeamCardsTest, SkillsOfAKindTakeTurnsWithAFlashAndALoneOneStaysStill)
{
    // The row for this hero uses only the first active slot, so the second active skill is never
    // shown.
    UIHeroTeamCard* card = teamCard(Hero(kThreeFriendsHero, 5,
                                         {kFriendSkills[0], kFriendSkills[1], kFriendSkills[2],
                                          kActiveSkills[0], kActiveSkills[1], 0}));
    ASSERT_NE(card, nullptr);
    // Shown at once; the fourth and fifth slots' skills are not in use by the row.
    EXPECT_EQ(icon(card, "skill_f_icon"), iconOf(kFriendSkills[0]));
    EXPECT_EQ(icon(card, "skill_b_icon"), iconOf(kActiveSkills[0]));
    double elapsed = 0;
    for (int turn = 1; turn <= 4; ++turn) {
        SCOPED_TRACE(turn);
        const double due = turn * UIHeroTeamCard::kSkillSeconds;
        // elapsed tracks the clock since the card was made. This lands 0.1 before turn number turn
        // comes due, where the previous friend skill must still show.
        step(due - 0.1 - elapsed);
        EXPECT_EQ(icon(card, "skill_f_icon"), iconOf(kFriendSkills[(turn - 1) % 3]))
            << "not before its time";
        step(0.15);
        elapsed = due + 0.05;
        // 0.05 after the turn, the next friend skill shows and is tinted. For example, turn 1 goes
        // from 11 to 12, and turn 3 wraps to 11.
        EXPECT_EQ(icon(card, "skill_f_icon"), iconOf(kFriendSkills[turn % 3]));
        EXPECT_TRUE(flashing(card, "skill_f_icon"));
        EXPECT_EQ(icon(card, "skill_b_icon"), iconOf(kActiveSkills[0]));
        EXPECT_FALSE(flashing(card, "skill_b_icon")) << "one skill of its kind never flashes";
    }
}

TEST_F(HeroTeamCardsTest, SkillIconsWithoutSlotsOrRowsStayHidden)
{
    // The ids are set, but this row marks no slot in use, so both icons stay hidden.
    UIHeroTeamCard* none = teamCard(Hero(kNoSkillHero, 5, {11, 12, 13, 21, 22, 0}));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(icon(none, "skill_f_icon"), "<hidden>");
    EXPECT_EQ(icon(none, "skill_b_icon"), "<hidden>");

    // Two active slots in use, the second naming a skill without a row: the icon shows and hides
    // in turn.
    UIHeroTeamCard* two =
        teamCard(Hero(kTwoActiveHero, 5, {0, 0, 0, kActiveSkills[1], kMissingSkill, 0}));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(icon(two, "skill_b_icon"), iconOf(kActiveSkills[1]));
    EXPECT_EQ(icon(two, "skill_f_icon"), "<hidden>");
    // Just past one turn, slot 4's skill 99 has no row, so the icon hides. One more turn brings
    // back skill 22.
    step(UIHeroTeamCard::kSkillSeconds * 1.05);
    EXPECT_EQ(icon(two, "skill_b_icon"), "<hidden>");
    step(UIHeroTeamCard::kSkillSeconds);
    EXPECT_EQ(icon(two, "skill_b_icon"), iconOf(kActiveSkills[1]));
}

TEST_F(HeroTeamCardsTest, AtTheTopLevelTheLevelLabelCarriesTheArmatureInsteadOfDigits)
{
    struct Case {
        const char* name;
        int level;
        std::string digits;
        bool armature;
    };
    // The row's top level is kMaxLevel. At 30 the digits are empty and the armature is tagged
    // kMaxLevelTag; at 29 the digits read "29" with no armature.
    const std::vector<Case> cases = {{"top level", kMaxLevel, "", true},
                                     {"one below", kMaxLevel - 1, "29", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIHeroTeamCard* card = teamCard(Hero(kNoSkillHero, c.level, {}));
        ASSERT_NE(card, nullptr);
        auto* level = part<LabelAtlas>(card->getRootWidget(), "hero_lv_num");
        EXPECT_EQ(std::string(level->getStringValue()), c.digits);
        EXPECT_EQ(dynamic_cast<engine::extension::CCArmature*>(
                      level->getNodeByTag(UIHeroTeamCard::kMaxLevelTag)) != nullptr,
                  c.armature);
        EXPECT_TRUE(part<Widget>(card->getRootWidget(), "layer_hero")->isVisible());
    }
}

TEST_F(HeroTeamCardsTest, AnyPressOfThePositionIsATapAndTheBoxReportsTheLeader)
{
    Listener listener;
    UIHeroTeamCard* empty = added(new UIHeroTeamCard());
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(part<Widget>(empty->getRootWidget(), "Button_role")->isVisible());
    EXPECT_FALSE(part<Widget>(empty->getRootWidget(), "layer_hero")->isVisible());
    // The card reports its position as the value in both listener calls.
    empty->m_nPosition = 2;
    empty->addTouchEventListener(&listener,
                                 static_cast<UIHeroCardBase::SEL_HeroCardTouch>(&Listener::tapped));
    empty->addTeamLeaderCheckBoxTouchEventListener(
        &listener, static_cast<UIHeroCardBase::SEL_HeroCardTouch>(&Listener::leader));

    empty->roleButtonTouched(nullptr, engine::ui::TOUCH_EVENT_BEGAN);
    EXPECT_TRUE(listener.calls.empty());
    // The press is held for 2 seconds and still counts as a tap on release. The began touch alone
    // reports nothing.
    step(2.0);  // far past any long press
    empty->roleButtonTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0].kind, "tap");
    EXPECT_EQ(listener.calls[0].sender, empty);
    EXPECT_EQ(listener.calls[0].value, 2);
    step(0.02);
    // Checks every event recorded so far for the range of hero-info events.
    for (const EventDefine& event : events.events) {
        EXPECT_FALSE(event.index >= EVENT_SHOW_HERO_INFO &&
                     event.index <= EVENT_SHOW_HERO_INFO_BY_DATA)
            << "a team card opens no details";
    }

    empty->teamLeaderTouched(nullptr, engine::ui::TOUCH_EVENT_BEGAN);
    empty->teamLeaderTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    ASSERT_EQ(listener.calls.size(), 2u);
    EXPECT_EQ(listener.calls[1].kind, "leader");
    EXPECT_EQ(listener.calls[1].value, 2);
    // The badge setter and getter agree.
    empty->setTeamLeaderBadgeActive(true);
    EXPECT_TRUE(empty->isTeamLeaderBadgeActive());
}

TEST_F(HeroTeamCardsTest, ThePartCountIsGreenAndPulsingOnlyWithEnoughParts)
{
    struct Case {
        const char* name;
        int owned;
        engine::ccColor3B colour;
        bool pulses;
    };
    // Owning exactly the 12 needed is enough; 11 is red and still.
    const std::vector<Case> cases = {
        {"one more", kPartsNeeded + 1, kGreen, true},
        {"exactly", kPartsNeeded, kGreen, true},
        {"one fewer", kPartsNeeded - 1, kRed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ownParts({{kPart, c.owned}});
        UI_HeroPartCard* card = partCard(kPart);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getNowNum(), c.owned);
        EXPECT_EQ(std::string(part<LabelAtlas>(card->getRootWidget(), "word_1")->getStringValue()),
                  std::to_string(c.owned));
        EXPECT_EQ(std::string(part<LabelAtlas>(card->getRootWidget(), "word_2")->getStringValue()),
                  "/12");
        EXPECT_TRUE(SameColour(ownedColour(card), c.colour));
        EXPECT_EQ(pulsing(card), c.pulses);
        // The head layer carries the part id as its tag.
        EXPECT_EQ(part<Widget>(card->getRootWidget(), "layer_head")->getTag(), kPart);

        // Hidden and shown again, the pulse comes back only with enough parts.
        card->setNumVisible(false);
        // Hiding the numbers stops the pulse and disables the owned count.
        EXPECT_FALSE(pulsing(card));
        EXPECT_FALSE(part<Widget>(card->getRootWidget(), "word_1")->isEnabled());
        card->setNumVisible(true);
        EXPECT_TRUE(part<Widget>(card->getRootWidget(), "word_2")->isEnabled());
        // Showing them again brings the pulse back only when there are enough parts.
        EXPECT_EQ(pulsing(card), c.pulses);
    }
}

TEST_F(HeroTeamCardsTest, ThePartCardReadsItsCountAgainAfterACompound)
{
    ownParts({{kPart, kPartsNeeded + 3}});
    UI_HeroPartCard* card = partCard(kPart);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(pulsing(card));  // and now partly faded
    ownParts({{kPart, 3}});
    // reSetNum reads the owned count again. Dropping below the need turns it red, stops the pulse
    // and leaves the count fully opaque rather than mid-fade.
    card->reSetNum();
    EXPECT_EQ(card->getNowNum(), 3);
    EXPECT_FALSE(pulsing(card));
    EXPECT_TRUE(SameColour(ownedColour(card), kRed));
    EXPECT_EQ(part<Widget>(card->getRootWidget(), "word_1")->getOpacity(), 255);

    ownParts({});
    card->reSetNum();
    // An empty part map reads as 0.
    EXPECT_EQ(card->getNowNum(), 0) << "none left";
    ownParts({{kPart, kPartsNeeded}});
    card->reSetNum();
    EXPECT_TRUE(pulsing(card));
    EXPECT_TRUE(SameColour(ownedColour(card), kGreen));
}

TEST_F(HeroTeamCardsTest, APartCardShowsItsHeroAndOnlyWhatItKnows)
{
    ownParts({{kPart, 2}});
    // Part 601 has no row, so there is no part or hero data, and the count is 0 even though part
    // 501 is owned.
    UI_HeroPartCard* none = partCard(kPart + 100);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getHeroPartData(), nullptr);
    EXPECT_EQ(none->getHeroData(), nullptr);
    EXPECT_EQ(none->getNowNum(), 0);

    ownParts({});
    UI_HeroPartCard* unowned = partCard(kPart);
    ASSERT_NE(unowned, nullptr);
    // With no parts owned, both halves of the count are hidden, while the hero and part name still
    // show.
    EXPECT_FALSE(part<Widget>(unowned->getRootWidget(), "word_1")->isVisible());
    EXPECT_FALSE(part<Widget>(unowned->getRootWidget(), "word_2")->isVisible());
    ASSERT_NE(unowned->getHeroData(), nullptr);
    EXPECT_EQ(std::string(part<ImageView>(unowned->getRootWidget(), "head_jamb")->getTextureFile()),
              "ui_all/ui_tou_4.png");
    EXPECT_EQ(std::string(
                  part<engine::ui::Label>(unowned->getRootWidget(), "heroname")->getStringValue()),
              "Guan's seal");

    UI_HeroPartCard* lost = partCard(kPartWithoutHero);
    ASSERT_NE(lost, nullptr);
    EXPECT_NE(lost->getHeroPartData(), nullptr);
    // Part 502 has its own row but names hero 9999, which has no row.
    EXPECT_EQ(lost->getHeroData(), nullptr) << "a part naming no hero row shows no hero";

    // Touches of the head reach the owner with the head as the sender.
    Listener listener;
    // Head touches reach the listener with the head layer as the sender.
    unowned->addTouchEventListener(&listener, toucheventselector(Listener::head));
    auto* head = part<Widget>(unowned->getRootWidget(), "layer_head");
    // setCardTouchEnabled turns touches on for the head layer.
    unowned->setCardTouchEnabled(true);
    EXPECT_TRUE(head->isTouchEnabled());
    unowned->setScale(0.5f);
    // At half scale, the test expects a custom width of 60.
    EXPECT_FLOAT_EQ(unowned->getCustomSize().width, 60);
    EXPECT_FLOAT_EQ(unowned->getSize().height,
                    contentkit::FindManifest("ui_suipian_3.ExportJson")->height)
        << "the layout's height, whatever the card's scale";
}

TEST_F(HeroTeamCardsTest, SnapshotOfTheTeamAndPartCards)
{
    ownParts({{kPart, kPartsNeeded + 1}});
    // A card with three friend skills rotating at level 5, a card with two active skills at the
    // top level showing the armature, and an empty card.
    ASSERT_NE(teamCard(Hero(kThreeFriendsHero, 5, {11, 12, 13, 21, 0, 0}), 20, 600), nullptr);
    ASSERT_NE(teamCard(Hero(kTwoActiveHero, kMaxLevel, {0, 0, 0, 21, 22, 0}), 170, 600), nullptr);
    ASSERT_NE(added(new UIHeroTeamCard(), 320, 600), nullptr);
    ASSERT_NE(partCard(kPart, 40, 300), nullptr);
    // Each part card reads the count at init, so the second card shows 3 in red while the first
    // shows 13 in green.
    ownParts({{kPart, 3}});
    ASSERT_NE(partCard(kPart, 200, 300), nullptr);
    // Waits 0.3 so the first skill flash and the pulse have started before the frame is saved.
    step(0.3);
    testing_support::OffscreenGL::shared()->saveFrame("hero_part_card");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
