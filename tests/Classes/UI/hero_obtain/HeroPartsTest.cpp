/*
 * Exercises the hero-part screens over the fixture's tables: the compound screen (its points
 * counter, shortfall tips, request and reveal, drop stages and stage jumps) and the parts list
 * (sort cycle, card layout, ready badge, navigation). Each test sets the player's parts, points
 * and gold with own(), builds a screen, presses widgets through their release events, then reads
 * the sent requests, delivered events and widget state. Compound screens come from
 * shownCompound(), which retains them. Loops over cases remove and release each one and null the
 * field, so TearDown releases only what is still held.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Classes/UI/UI_HeroPartCompound.h"
#include "Classes/UI/UI_HeroParts.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UI_HeroPartCard.h"
#include "Classes/UI/hero/UI_HeroReveal.h"
#include "Classes/UI/resolve/UI_HeroResolveList.h"
#include "Public/Packets/HeroPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "engine/CCDirector.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "tests/Classes/UI/hero_obtain/HeroObtainFixture.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/ScreenBoxes.h"

namespace {

using heroobtain::HeroObtainFixture;

// Heroes of the parts: stars and element.
const int kFireFive = 1050;    // 5 stars, element 1
const int kWaterThree = 1051;  // 3 stars, element 2
const int kFireThree = 1052;   // 3 stars, element 1
// Hero of the three extra part rows: 2 stars, 4 slots, element 3, grade 2.
const int kCapped = 1053;
// Parts: 8 needed, at most 6 points, 500 gold; the others for the list's orders.
const int kPart = 3050;
const int kPartOfWater = 3051;
const int kPartOfFire = 3052;
const int kNegativeCap = 3053;
const int kNeedsNone = 3054;
// Needs INT_MIN parts and costs INT_MAX gold: a row at the ends of the range.
const int kAtTheEnds = 3055;

// Adds four heroes, six part rows and the enemy rows that drop them. It also keeps the compound
// screen under test and the statics it touches.
class HeroPartsTest : public HeroObtainFixture {
protected:
    void AddRows(tablefixture::TableTree& tree) override
    {
        AddHero(tree, kFireFive, 5, 5, 1, 4);
        AddHero(tree, kWaterThree, 3, 5, 2, 3);
        AddHero(tree, kFireThree, 3, 5, 1, 3);
        AddHero(tree, kCapped, 2, 4, 3, 2);
        // kPart needs 8 parts, caps points at 6 and costs 500 gold; the water part needs 4 and the
        // fire part needs 10. The last three rows hold a negative cap, a need of zero, and
        // INT_MIN/INT_MAX.
        AddParts(tree, {{kPart, kFireFive, 8, 6, 500},
                        {kPartOfWater, kWaterThree, 4, 2, 100},
                        {kPartOfFire, kFireThree, 10, 2, 100},
                        {kNegativeCap, kCapped, 8, -2, 100},
                        {kNeedsNone, kCapped, 0, 5, 100},
                        {kAtTheEnds, kCapped, INT_MIN, 5, INT_MAX}});
        // kPart drops on four distinct stages, 10206 twice, all normal ones. The water part drops
        // on 10150, a 3-a-day stage, and the fire part on 90055, in activity chapter 900.
        AddEnemies(tree, {{10405, 0, -1, -1, kPart},
                          {10206, 0, -1, -1, kPart},
                          {10102, 0, -1, -1, kPart},
                          {10304, 0, -1, -1, kPart},
                          {10206, 0, -1, -1, kPart},
                          {10150, 0, -1, -1, kPartOfWater},
                          {90055, 0, -1, -1, kPartOfFire}});
    }

    // Releases the retained compound if a test left one, and resets both statics so the next
    // test's screen picks its own part and reveal hero.
    void TearDown() override
    {
        if (compound != nullptr) {
            compound->release();
        }
        UI_HeroPartCompound::selectHeroPartID = -1;
        UI_HeroReveal::s_nHeroTblIndex = 0;
        HeroObtainFixture::TearDown();
    }

    // Replaces the whole parts map, so parts from an earlier case never carry over; gold defaults
    // to enough for any ordinary part.
    void own(std::map<int32_t, int32_t> parts, int points, int gold = 10000)
    {
        record().m_mapHeroParts = std::move(parts);
        record().m_SimpleInfo.m_nHeroPartPoints = points;
        record().m_SimpleInfo.m_nGold = gold;
    }

    // Clears the recorded requests so a case sees only its own. The selected part is a static set
    // before create(), which is how the screen learns which part to show. The extra retain keeps
    // the screen alive after removeFromParent.
    UI_HeroPartCompound* shownCompound(int partId)
    {
        requests().clear();
        UI_HeroPartCompound::selectHeroPartID = partId;
        compound = UI_HeroPartCompound::create();
        if (compound != nullptr) {
            compound->retain();
            scene->addChild(compound);
        }
        return compound;
    }

    // Each press is one release event on the named widget; tapEnded fails the test if the name
    // finds nothing.
    void press(const char* name, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            tapEnded(compound->getWidgetByName(name));
        }
    }

    // The reveal the compound screen shows over itself; null when it shows none.
    UI_HeroReveal* reveal() const
    {
        // Scans only the direct children of the compound's root widget and keeps the last reveal
        // found, so a reveal added elsewhere reads as none.
        UI_HeroReveal* shownReveal = nullptr;
        engine::CCArray* children = compound->getRootWidget()->getChildren();
        for (unsigned int i = 0; i < children->count(); ++i) {
            if (auto* found = dynamic_cast<UI_HeroReveal*>(children->objectAtIndex(i))) {
                shownReveal = found;
            }
        }
        return shownReveal;
    }

    // Part ids in the list's card order, for comparing sort orders.
    static std::vector<int> order(const UI_HeroParts* list)
    {
        std::vector<int> ids;
        for (const UI_HeroParts::PartCard& card : list->getCards()) {
            ids.push_back(card.first);
        }
        return ids;
    }

    // Null whenever no compound is held; loops null it after release so TearDown does not release
    // twice.
    UI_HeroPartCompound* compound = nullptr;
};

// The cases trace the counter's ceiling. Need 8 and cap 6 with 4 points stop at 4. With 20 points
// the cap of 6 wins over 8-1=7. A cap of -2 and a need of 0 both leave 0.
TEST_F(HeroPartsTest, TheCounterStopsAtTheSmallestOfCapPointsAndOneLessThanNeeded)
{
    struct Case {
        const char* name;
        int part;
        int points;
        int expected;
    };
    const Case cases[] = {
        {"8 needed, 4 points, cap 6: the points", kPart, 4, 4},
        {"8 needed, 20 points, cap 6: the cap", kPart, 20, 6},
        {"a negative cap", kNegativeCap, 4, 0},
        {"a part that needs none", kNeedsNone, 4, 0},
        {"no points", kPart, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        own({}, c.points);
        ASSERT_NE(shownCompound(c.part), nullptr);
        // Ten presses is more than any case's ceiling, so the counter ends at that ceiling.
        press("Button_js", 10);
        EXPECT_EQ(compound->getPointsToUse(), c.expected);
        EXPECT_STREQ(dynamic_cast<engine::ui::Label*>(compound->getWidgetByName("Label_2"))
                         ->getStringValue(),
                     std::to_string(c.expected).c_str());
        // Twelve presses down from at most 6 check the floor at 0.
        press("Button_zj", 12);
        EXPECT_EQ(compound->getPointsToUse(), 0) << "never below 0";
        compound->removeFromParent();
        compound->release();
        compound = nullptr;
    }
}

// Shortfall tips: 3 owned plus 4 points make 7 of 8, leaving 1 short; 380 gold against 500 leaves
// 120 short. For INT_MIN parts or gold the true gap passes int's top, and the tip reads
// 2147483647.
TEST_F(HeroPartsTest, ShortPartsOrGoldAreTippedWithTheShortfallAndNothingIsSent)
{
    struct Case {
        const char* name;
        int owned;
        int points;
        int pointsUsed;
        int gold;
        std::string tip;
    };
    const Case cases[] = {
        {"3 owned and 4 points leave 1", 3, 10, 4, 10000, "碎片数量缺少1个!"},
        {"none owned and no points", 0, 0, 0, 10000, "碎片数量缺少8个!"},
        {"enough parts, 120 gold short", 8, 0, 0, 380, "金币缺少120个!"},
        {"parts owned at INT_MIN", INT_MIN, 0, 0, 10000, "碎片数量缺少2147483647个!"},
        {"gold at INT_MIN", 8, 0, 0, INT_MIN, "金币缺少2147483647个!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.events.clear();
        own({{kPart, c.owned}}, c.points, c.gold);
        ASSERT_NE(shownCompound(kPart), nullptr);
        press("Button_js", c.pointsUsed);
        press("Button_material");
        EXPECT_EQ(tips(), std::vector<std::string>{c.tip});
        // No frame of any kind is sent when a tip is shown.
        EXPECT_TRUE(requests().frames().empty());
        compound->removeFromParent();
        compound->release();
        compound = nullptr;
    }
}

// 5 owned plus 3 points reach the 8 needed, and 600 gold covers 500, so the request goes out
// carrying the part id and the 3 points.
TEST_F(HeroPartsTest, ACompoundSendsThePartAndPointsThenRevealsTheHeroOnItsAnswer)
{
    own({{kPart, 5}}, 10, 600);
    ASSERT_NE(shownCompound(kPart), nullptr);
    press("Button_js", 3);
    press("Button_material");
    const auto asked = requests().decoded<CSExchangeHeropart>(CSExchangeHeropart::PACKET_ID);
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_NE(asked[0], nullptr);
    EXPECT_EQ(asked[0]->m_nHeropartId, kPart);
    EXPECT_EQ(asked[0]->m_nUniversalParts, 3);
    EXPECT_TRUE(compound->isCompoundOut());

    // Kind 1 stands for parts taken by the compound; only such an answer reveals the part's hero.
    SCHeropartOperateionRet used;
    used.m_nKind = 1;
    used.m_mapParts[kPart] = 5;
    receive(used);
    UI_HeroReveal* shownReveal = reveal();
    ASSERT_NE(shownReveal, nullptr);
    EXPECT_EQ(shownReveal->getZOrder(), UI_HeroPartCompound::kRevealZOrder);
    EXPECT_EQ(UI_HeroReveal::s_nHeroTblIndex, kFireFive);
    EXPECT_FALSE(compound->isCompoundOut());
    auto* card =
        dynamic_cast<UI_HeroPartCard*>(compound->getWidgetByName("chip")->getChildByTag(0));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getNowNum(), 0) << "the card counts again";
    std::vector<int> bars;
    // The reveal hides both bars with -1, collected top first and then bottom.
    for (int index : {EVENT_SHOW_TOP_BAR, EVENT_SHOW_BOTTOM_BAR}) {
        for (const EventDefine& event : delivered(index)) {
            bars.push_back(event.nParam1);
        }
    }
    EXPECT_EQ(bars, (std::vector<int>{-1, -1}));
    step(0.5);
    testing_support::OffscreenGL::shared()->saveFrame("hero_part_compound_reveal");

    // Closing the reveal brings the bars back.
    events.events.clear();
    step(1.0);
    // Closing is the reveal root's release event; the bars come back with 0.
    shownReveal->getRootWidget()->releaseUpEvent();
    step(0.1);
    bars.clear();
    for (int index : {EVENT_SHOW_TOP_BAR, EVENT_SHOW_BOTTOM_BAR}) {
        for (const EventDefine& event : delivered(index)) {
            bars.push_back(event.nParam1);
        }
    }
    EXPECT_EQ(bars, (std::vector<int>{0, 0}));
}

// The hub sets its pages above the bottom bar; the reveal covers the screen all the same, its
// egg in sight at the top.
TEST_F(HeroPartsTest, TheRevealCoversTheScreenOverACompoundSetAboveTheBar)
{
    // With 8 owned no points are needed. The compound is moved up 120 as a hub page would be, and
    // the reveal's back must still span from the screen's bottom to its top.
    own({{kPart, 8}}, 0, 600);
    ASSERT_NE(shownCompound(kPart), nullptr);
    const float barHeight = 120;
    compound->setPosition(engine::CCPoint(0, barHeight));
    press("Button_material");
    SCHeropartOperateionRet used;
    used.m_nKind = 1;
    used.m_mapParts[kPart] = 8;
    receive(used);
    UI_HeroReveal* shownReveal = reveal();
    ASSERT_NE(shownReveal, nullptr);
    step(0.5);
    const engine::CCSize screen = engine::CCDirector::sharedDirector()->getWinSize();
    const engine::CCRect back =
        testing_support::WidgetBoxOnScreen(shownReveal->getWidgetByName("back"));
    EXPECT_FLOAT_EQ(back.getMinY(), 0);
    EXPECT_FLOAT_EQ(back.getMaxY(), screen.height);
    const engine::CCRect egg =
        testing_support::WidgetBoxOnScreen(shownReveal->getWidgetByName("egg"));
    EXPECT_LE(egg.getMaxY(), screen.height) << "the egg in full";
}

// A kind-0 answer is a gain from elsewhere. It reveals nothing, but it still resets the counter
// from 2 to 0.
TEST_F(HeroPartsTest, PartsThatChangeWithoutTheScreensCompoundRevealNothing)
{
    own({{kPart, 2}}, 4);
    ASSERT_NE(shownCompound(kPart), nullptr);
    press("Button_js", 2);
    SCHeropartOperateionRet gained;
    gained.m_nKind = 0;
    gained.m_mapParts[kPart] = 3;
    receive(gained);
    EXPECT_EQ(reveal(), nullptr);
    EXPECT_EQ(compound->getPointsToUse(), 0) << "every change of the base resets the counter";
}

// A part row needing INT_MIN parts at INT_MAX gold, with the player's figures at either end: the
// counter has nothing to spend, and the shortfalls read as the ends of int's range.
TEST_F(HeroPartsTest, FiguresAtTheEndsOfTheRangeGiveTheirShortfallsAtTheEnds)
{
    struct Case {
        const char* name;
        int owned;
        int gold;
        std::vector<std::string> tips;
        size_t sent;
    };
    const Case cases[] = {
        {"owned and gold at INT_MAX", INT_MAX, INT_MAX, {}, 1},
        {"owned at INT_MAX, gold at INT_MIN", INT_MAX, INT_MIN, {"金币缺少2147483647个!"}, 0},
        {"owned at INT_MIN, gold at 0", INT_MIN, 0, {"金币缺少2147483647个!"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.events.clear();
        own({{kAtTheEnds, c.owned}}, INT_MAX, c.gold);
        ASSERT_NE(shownCompound(kAtTheEnds), nullptr);
        // Even with INT_MAX points the ceiling stays 0, so one press up leaves the counter at 0.
        EXPECT_EQ(compound->getMaxPoints(), 0);
        press("Button_js");
        EXPECT_EQ(compound->getPointsToUse(), 0);
        press("Button_material");
        EXPECT_EQ(tips(), c.tips);
        EXPECT_EQ(requests().decoded<CSExchangeHeropart>(CSExchangeHeropart::PACKET_ID).size(),
                  c.sent);
        compound->removeFromParent();
        compound->release();
        compound = nullptr;
    }
}

// The compound's own replies may come over several frames, and any reply ends the wait: the
// reveal still follows the answer that takes the parts.
TEST_F(HeroPartsTest, AWaitEndedBeforeTheCompoundsAnswerStillRevealsTheHero)
{
    own({{kPart, 8}}, 0, 600);
    ASSERT_NE(shownCompound(kPart), nullptr);
    press("Button_material");
    // Ending the wait directly is no answer: the compound stays out until its kind-1 answer comes.
    game->endWaitingSeverResponse();
    step(0.05);
    EXPECT_TRUE(compound->isCompoundOut()) << "an end of waiting is no answer";
    SCHeropartOperateionRet used;
    used.m_nKind = 1;
    used.m_mapParts[kPart] = 8;
    receive(used);
    EXPECT_NE(reveal(), nullptr);
    EXPECT_FALSE(compound->isCompoundOut());
}

// A refusal comes as an operation's answer or as an error reply of any code; each answers the
// compound at once, so that parts gained after it reveal nothing, and the next compound goes out
// and reveals its hero.
TEST_F(HeroPartsTest, ARefusedCompoundIsAnsweredAndTheNextOneRevealsItsHero)
{
    // Five refusals: an operation answer with result 0 and four error replies, each built through
    // the same lambda with only its code set.
    SCOperationResponse refusedAnswer;
    refusedAnswer.m_nResult = 0;
    const auto errorReply = [](int code) {
        SCErrorCode reply;
        reply.m_nErrorCode = code;
        return reply;
    };
    SCErrorCode tooFewParts = errorReply(41);
    SCErrorCode tooLittleGold = errorReply(39);
    SCErrorCode configError = errorReply(47);
    SCErrorCode unknownCode = errorReply(44);
    struct Case {
        const char* name;
        Packet* refusal;
    };
    const Case cases[] = {
        {"an operation's answer of 0", &refusedAnswer},
        {"the error code of too little gold", &tooLittleGold},
        {"the error code of too few parts", &tooFewParts},
        {"the error code of the server's configuration", &configError},
        {"an error code the client does not know", &unknownCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        own({{kPart, 8}}, 0, 600);
        ASSERT_NE(shownCompound(kPart), nullptr);
        press("Button_material");
        ASSERT_TRUE(compound->isCompoundOut());
        receive(*c.refusal);
        // One short step delivers the refusal; after it the compound is no longer out.
        step(0.05);
        EXPECT_FALSE(compound->isCompoundOut());

        SCHeropartOperateionRet gained;
        gained.m_nKind = 0;
        gained.m_mapParts[kPart] = 1;
        receive(gained);
        EXPECT_EQ(reveal(), nullptr) << "parts from elsewhere are no compound's";

        // shownCompound cleared the requests for this case, so two means the refused request and
        // this one.
        press("Button_material");
        EXPECT_EQ(requests().decoded<CSExchangeHeropart>(CSExchangeHeropart::PACKET_ID).size(), 2u);
        SCHeropartOperateionRet used;
        used.m_nKind = 1;
        used.m_mapParts[kPart] = 8;
        receive(used);
        EXPECT_NE(reveal(), nullptr);
        compound->removeFromParent();
        compound->release();
        compound = nullptr;
    }
}

TEST_F(HeroPartsTest, DropStagesShowTheReachedThenTheLowestOfTheOthers)
{
    // The player has reached 10101. kPart drops on 10405, 10206, 10102, 10304 and 10206 again.
    // Three stages are shown: 10102 first and open, then 10206 and 10304 closed. 10206 appears
    // once, and 10405, the highest, is left out.
    player().m_nMaxNormalStage = 10101;
    own({{kPart, 1}}, 0);
    ASSERT_NE(shownCompound(kPart), nullptr);
    std::vector<std::pair<int, bool>> stages;
    for (const DropStage& stage : compound->getStages()) {
        stages.emplace_back(stage.stageId, stage.open);
    }
    EXPECT_EQ(stages,
              (std::vector<std::pair<int, bool>>{{10102, true}, {10206, false}, {10304, false}}));
    // The second stage is closed, so its state icon is the unpassed picture; the third stage's
    // chapter is 10304/100 = 103.
    auto* state = dynamic_cast<engine::ui::ImageView*>(compound->getWidgetByName("zhuangtai2"));
    EXPECT_STREQ(state->getTextureFile(), "ui_all/ui_icon_unpass.png");
    EXPECT_STREQ(
        dynamic_cast<engine::ui::Label*>(compound->getWidgetByName("guanka_3_1"))->getStringValue(),
        "Chapter 103");
    step(0.5);
    testing_support::OffscreenGL::shared()->saveFrame("hero_part_compound");
}

// The part's card lies clear of the back button, the title and the part's words and figures.
TEST_F(HeroPartsTest, ThePartsCardLeavesTheButtonsWordsAndFiguresInSight)
{
    own({{kPart, 1}}, 0);
    ASSERT_NE(shownCompound(kPart), nullptr);
    step(0.5);
    engine::ui::Widget* card =
        dynamic_cast<engine::ui::Widget*>(compound->getWidgetByName("chip")->getChildByTag(0));
    ASSERT_NE(card, nullptr);
    const engine::CCRect drawn = testing_support::DrawnTreeBoxOnScreen(card);
    // Every named widget's drawn box is checked against the whole drawn tree of the card.
    for (const char* name : {"button_back", "pic_word_q", "chip_name", "chip_text", "word_gold",
                             "caption_gold", "Label_4", "caption_points", "Button_zj", "Label_2",
                             "caption_use", "Button_js", "Button_material"}) {
        SCOPED_TRACE(name);
        const engine::CCRect other =
            testing_support::DrawnBoxOnScreen(compound->getWidgetByName(name));
        EXPECT_FALSE(testing_support::Overlap(drawn, other))
            << testing_support::BoxText(drawn) << " over " << testing_support::BoxText(other);
    }
    testing_support::OffscreenGL::shared()->saveFrame("hero_part_compound_card");
}

// The screen loads no picture into its title: the layout's own says what the screen is, in
// white words on its ground.
TEST_F(HeroPartsTest, TheCompoundTitleCarriesItsWords)
{
    own({{kPart, 1}}, 0);
    ASSERT_NE(shownCompound(kPart), nullptr);
    step(0.5);
    const testing_support::OffscreenGL* gl = testing_support::OffscreenGL::shared();
    // Converts screen points to framebuffer pixels, so stepping by 1/scale visits each pixel of
    // the title box once.
    const float scale =
        static_cast<float>(gl->width()) / engine::CCDirector::sharedDirector()->getWinSize().width;
    const engine::CCRect title =
        testing_support::DrawnBoxOnScreen(compound->getWidgetByName("pic_word_q"));
    int white = 0;
    for (float y = title.getMinY(); y < title.getMaxY(); y += 1 / scale) {
        for (float x = title.getMinX(); x < title.getMaxX(); x += 1 / scale) {
            const testing_support::Pixel pixel =
                gl->readPixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
            // A pixel counts as white only when all three channels exceed 230.
            white += pixel.r > 230 && pixel.g > 230 && pixel.b > 230 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 0) << "a bare box over " << testing_support::BoxText(title);
}

TEST_F(HeroPartsTest, AStageJumpTakesTheEliteIndexFirstAndTheActivityDigitLast)
{
    struct Case {
        const char* name;
        int part;
        int entriesUsed;
        std::vector<int> pushed;
        int kind;
        std::string tip;
    };
    // The first drop stage decides the jump. kPart's 10102 gives kind 0, the water part's 10150
    // kind 1, and the fire part's 90055 kind 2. Using up the 3 daily entries gives the entries
    // tip, pushes nothing and leaves the kind at its reset value.
    const Case cases[] = {
        {"a normal stage", kPart, 0, {PANEL_COPY_SCENE_CATEGORY_LIST}, 0, ""},
        {"an elite stage", kPartOfWater, 0, {PANEL_COPY_SCENE_CATEGORY_LIST}, 1, ""},
        {"an elite stage out of entries", kPartOfWater, 3, {}, 0, "今日次数已用完"},
        {"an activity stage of an elite index",
         kPartOfFire,
         0,
         {PANEL_COPY_SCENE_CATEGORY_LIST},
         2,
         ""},
        {"an activity stage of an elite index out of entries",
         kPartOfFire,
         3,
         {},
         0,
         "今日次数已用完"},
    };
    // 10500 is above every normal stage in the table, and level 30 passes both unlock levels (20
    // and 25), so only entries can block a jump.
    player().m_nMaxNormalStage = 10500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.events.clear();
        resetCampaignStatics();
        own({}, 0);
        ASSERT_NE(shownCompound(c.part), nullptr);
        // Marks this case's own first stage as entered; a jump that pushes the stage list also
        // records that stage to open.
        const int stage = compound->getStages()[0].stageId;
        enteredToday(stage, c.entriesUsed);
        press("guanka_1");
        EXPECT_EQ(pushed(), c.pushed);
        EXPECT_EQ(UI_CopySceneCategoryList::s_eCopySceneTypeSelected, c.kind);
        EXPECT_EQ(tips(),
                  c.tip.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.tip});
        if (!c.pushed.empty()) {
            EXPECT_EQ(UI_CopySceneCategoryList::s_nFindEnteredCopysceneId, stage);
        }
        compound->removeFromParent();
        compound->release();
        compound = nullptr;
    }
}

TEST_F(HeroPartsTest, TheSortButtonCyclesCompoundElementAndStarOrders)
{
    // kPart has 5 stars and element 1, the water part 3 stars and element 2, and the fire part 3
    // stars and element 1. Owned counts of 1/8, 4/4 and 6/10 make the water part the only one
    // ready.
    own({{kPart, 1}, {kPartOfWater, 4}, {kPartOfFire, 6}}, 0);
    UI_HeroParts* list = UI_HeroParts::create();
    ASSERT_NE(list, nullptr);
    scene->addChild(list);
    struct Step {
        const char* name;
        int order;
        std::vector<int> parts;
        const char* picture;
    };
    // The list starts in star order. Each tap moves to compound order (ready water first, kPart
    // with 1 of 8 last), then element order (both element-1 parts before water), then back to
    // stars. Each order has its own sort picture.
    const Step steps[] = {
        {"star order first",
         UI_HeroParts::SORT_STAR_LEVEL,
         {kPart, kPartOfWater, kPartOfFire},
         "ui_all/ui_order_2.png"},
        {"compound order",
         UI_HeroParts::SORT_COMPOUND,
         {kPartOfWater, kPartOfFire, kPart},
         "ui_all/ui_order_1.png"},
        {"element order",
         UI_HeroParts::SORT_NATURE,
         {kPart, kPartOfFire, kPartOfWater},
         "ui_all/ui_order_quality.png"},
        {"star order again",
         UI_HeroParts::SORT_STAR_LEVEL,
         {kPart, kPartOfWater, kPartOfFire},
         "ui_all/ui_order_2.png"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(s.name);
        // The first step checks the starting order, so only later steps tap the sort button.
        if (i > 0) {
            tapEnded(list->getWidgetByName("Button_show"));
        }
        EXPECT_EQ(list->getSortOrder(), s.order);
        EXPECT_EQ(order(list), s.parts);
        EXPECT_STREQ(dynamic_cast<engine::ui::ImageView*>(list->getWidgetByName("sort_name"))
                         ->getTextureFile(),
                     s.picture);
    }
    // The count label shows the number of owned parts listed, 3.
    EXPECT_STREQ(
        dynamic_cast<engine::ui::Label*>(list->getWidgetByName("word_nom"))->getStringValue(), "3");
    // The cards stand five a row from the top left, in the order shown.
    UI_HeroPartCard* first = list->getCards()[0].second;
    UI_HeroPartCard* second = list->getCards()[1].second;
    EXPECT_FLOAT_EQ(second->getPosition().y, first->getPosition().y);
    EXPECT_GT(second->getPosition().x, first->getPosition().x);
    step(0.5);
    testing_support::OffscreenGL::shared()->saveFrame("hero_parts");
}

// The list shows only what lies inside its view: every card's name stands there in full.
TEST_F(HeroPartsTest, EveryCardsNameLiesInsideTheList)
{
    // Five owned parts, including the two odd rows, so the cards fill more than one row.
    own({{kPart, 1}, {kPartOfWater, 4}, {kPartOfFire, 6}, {kNegativeCap, 2}, {kNeedsNone, 1}}, 0);
    UI_HeroParts* list = UI_HeroParts::create();
    ASSERT_NE(list, nullptr);
    scene->addChild(list);
    const engine::CCRect view =
        testing_support::WidgetBoxOnScreen(list->getWidgetByName("hero_list"));
    for (const UI_HeroParts::PartCard& card : list->getCards()) {
        SCOPED_TRACE(card.first);
        engine::ui::Widget* name =
            engine::ui::UIHelper::seekWidgetByName(card.second->getRootWidget(), "heroname");
        ASSERT_NE(name, nullptr);
        const engine::CCRect box = testing_support::WidgetBoxOnScreen(name);
        EXPECT_GE(box.getMinY(), view.getMinY());
        EXPECT_LE(box.getMaxY(), view.getMaxY());
        EXPECT_GE(box.getMinX(), view.getMinX());
        EXPECT_LE(box.getMaxX(), view.getMaxX());
    }
}

// A part ready to compound is badged on its card's top right corner, clear of the face.
TEST_F(HeroPartsTest, AReadyPartsRedPointSitsInItsCardsTopRightCorner)
{
    // The water part has 4 of its 4, so its card carries the red point, which must sit in the
    // right and top quarters of the head frame.
    own({{kPartOfWater, 4}}, 0);
    UI_HeroParts* list = UI_HeroParts::create();
    ASSERT_NE(list, nullptr);
    scene->addChild(list);
    ASSERT_EQ(list->getCards().size(), 1u);
    UI_HeroPartCard* card = list->getCards()[0].second;
    auto* dot = FindWidget<engine::ui::Widget>(card, "__red_point__");
    ASSERT_NE(dot, nullptr);
    ASSERT_TRUE(dot->isVisible());
    const engine::CCRect frame = testing_support::WidgetBoxOnScreen(
        engine::ui::UIHelper::seekWidgetByName(card->getRootWidget(), "head_jamb"));
    const engine::CCRect badge = testing_support::WidgetBoxOnScreen(dot);
    const engine::CCPoint middle((badge.getMinX() + badge.getMaxX()) / 2,
                                 (badge.getMinY() + badge.getMaxY()) / 2);
    EXPECT_TRUE(frame.containsPoint(middle)) << "the badge stands on the card";
    EXPECT_GT(middle.x, (frame.getMinX() + 3 * frame.getMaxX()) / 4) << "at its right";
    EXPECT_GT(middle.y, (frame.getMinY() + 3 * frame.getMaxY()) / 4) << "at its top";
    step(0.5);
    testing_support::OffscreenGL::shared()->saveFrame("hero_parts_ready");
}

TEST_F(HeroPartsTest, ACardOpensItsCompoundAndTheDecompositionButtonStartsEmpty)
{
    own({{kPart, 1}, {kPartOfWater, 4}}, 0);
    // Seeds a source hero so the decomposition button's clearing of the list can be seen.
    UI_HeroResolveList::s_vSrcHeroes.push_back(HeroGuid(1, 1));
    UI_HeroParts* list = UI_HeroParts::create();
    ASSERT_NE(list, nullptr);
    scene->addChild(list);
    // In the starting star order kPart comes first, so the second card is the water part's.
    UI_HeroPartCard* card = list->getCards()[1].second;
    engine::ui::Widget* head =
        engine::ui::UIHelper::seekWidgetByName(card->getRootWidget(), "layer_head");
    ASSERT_NE(head, nullptr);
    tapEnded(head);
    EXPECT_EQ(UI_HeroPartCompound::selectHeroPartID, list->getCards()[1].first);
    EXPECT_EQ(pushed(), std::vector<int>{PANEL_HERO_PART_COMPOUND});
    events.events.clear();
    // The decomposition button pushes the resolve panel and empties its static source list.
    tapEnded(list->getWidgetByName("Button_fenjie"));
    EXPECT_EQ(pushed(), std::vector<int>{PANEL_HERO_RESOLVE});
    EXPECT_TRUE(UI_HeroResolveList::s_vSrcHeroes.empty());
}

}  // namespace
