/*
 * Builds hero list cards and a blank card on a test scene from a table tree with two custom hero
 * rows, then checks their stars, bottom value, top-level armature, badge, name colour, touch
 * handling and layout cache, along with the scroll-view culling helper and the skill-switch colour
 * actions. card() fills a card the way the lists do: init, add to the scene, initWithHeroData,
 * then the level view. The guide step is a static on BeginnerGuideLayer, so it is zeroed before
 * and after each test, and the armature data loaded in SetUp is purged in TearDown. Long presses
 * are timed by stepping frames, and details events are read after one more frame.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/UI/hero/UIHeroBlankCard.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "Public/PublicFunc.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/content/ContentKit.h"

namespace {

using engine::ui::Widget;

// Puts the guide at a step, as showing one would.
class GuideAt : public BeginnerGuideLayer {
public:
    // Deriving from BeginnerGuideLayer gives access to its step static without showing a guide.
    static void Step(int step) { s_nCurStep = step; }
};

// Two stars of five slots, nature 4, grade 3, handbook number 7, top level 30. Its HP and attack
// at level 1 are 3.5 and 2.5: a negative bonus tells truncating first from truncating the sum.
const int kHeroId = 2001;
const int kMaxLevel = 30;
// The same with growths of 50.5: past level 42,524,428 its HP and attack pass int's range.
const int kFastGrowerId = 2002;

// The bonuses of -10 and -5 make truncation order visible: HP 3.5 truncates to 3 and then adds -10
// to give -7, while truncating the sum -6.5 would give -6. Attack works the same way, 2.5 becoming
// 2 and then -3.
HeroDynamicData OwnedHero(int serial, int level)
{
    HeroDynamicData hero;
    hero.m_Guid = HeroGuid(1, serial);
    hero.m_nHeroId = kHeroId;
    hero.m_nLevel = level;
    // The HP bonus also shows that clamping happens before the bonus: a clamped INT_MAX HP reads
    // INT_MAX - 10.
    hero.m_nHpBonus = -10;
    hero.m_nAttackBonus = -5;
    hero.m_fSpeedBonus = 1.25f;
    return hero;
}

class HeroCardTest : public screentest::ScreenFixture {
protected:
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        return contentkit::WriteState(content, "home");
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        // The shared content tables come first, and the two hero rows are added on top, with
        // columns given by number.
        tree = contentkit::ContentTables();
        tree.Table(TABLE_HERO)
            .Row({{0, std::to_string(kHeroId)},
                  {1, "Card"},
                  {5, "head/tx_2001.png"},
                  {11, "2"},
                  {12, "5"},
                  {13, "4"},
                  {18, std::to_string(kMaxLevel)},
                  {23, "3"},
                  {24, "0.5"},
                  {25, "2"},
                  {26, "0.5"},
                  {27, "90.5"},
                  {28, "0.25"},
                  {98, "7"},
                  {100, "-1"},
                  {101, "3"}})
            .Row({{0, std::to_string(kFastGrowerId)},
                  {1, "Grower"},
                  {5, "head/tx_2001.png"},
                  {11, "2"},
                  {12, "5"},
                  {13, "4"},
                  {18, std::to_string(kMaxLevel)},
                  {23, "3"},
                  {24, "50.5"},
                  {25, "2"},
                  {26, "50.5"},
                  {27, "90.5"},
                  {28, "0.25"}});
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The shared sheet must be in the frame cache before any card loads, or the cards' image
        // frames cannot be found.
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        // The top-level marker armature is built from this export, so it must be registered before
        // a top-level card is made.
        engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            "ui/lvmax.ExportJson");
        GuideAt::Step(0);
    }

    void TearDown() override
    {
        GuideAt::Step(0);
        engine::extension::CCArmatureDataManager::purge();
        ScreenFixture::TearDown();
    }

    static PersonalBaseData* base()
    {
        return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
    }

    // A card of the record on the scene, filled as lists fill it.
    UIHeroListCard* card(const HeroDynamicData& hero)
    {
        // When init fails the half-made card is released and nullptr is returned, which lets the
        // cache test see the failure as a null card.
        auto* made = new UIHeroListCard();
        if (!made->init()) {
            made->release();
            return nullptr;
        }
        made->autorelease();
        scene->addChild(made);
        // The record is applied only after the card is on the scene, and then the level view is
        // chosen, as the lists do.
        made->initWithHeroData(hero);
        made->changeBottomShow(PROPERTY_LEVEL);
        return made;
    }

    template <typename W>
    static W* part(UIHeroCardBase* card, const char* name)
    {
        // If the name is missing or the widget is another type, the result is nullptr.
        return dynamic_cast<W*>(
            engine::ui::UIHelper::seekWidgetByName(card->getRootWidget(), name));
    }

    // The hero-details events queued, delivered by the next frame.
    std::vector<EventDefine> detailsEvents()
    {
        // One 0.02 s frame delivers queued events. The filter keeps every index from
        // EVENT_SHOW_HERO_INFO to EVENT_SHOW_HERO_INFO_BY_DATA inclusive and drops the rest.
        step(0.02);
        std::vector<EventDefine> out;
        for (const EventDefine& event : events.events) {
            if (event.index >= EVENT_SHOW_HERO_INFO &&
                event.index <= EVENT_SHOW_HERO_INFO_BY_DATA) {
                out.push_back(event);
            }
        }
        return out;
    }

    void pressLong(UIHeroListCard* card)
    {
        card->headTouched(card, engine::ui::TOUCH_EVENT_BEGAN);
        // 0.4 s passes between press and release, long enough for a long press; tap() lets no
        // frame pass.
        step(0.4);
        card->headTouched(card, engine::ui::TOUCH_EVENT_ENDED);
    }

    void tap(UIHeroListCard* card)
    {
        card->headTouched(card, engine::ui::TOUCH_EVENT_BEGAN);
        card->headTouched(card, engine::ui::TOUCH_EVENT_ENDED);
    }

    // Counts the taps a card reports.
    class TapCounter : public engine::CCObject {
    public:
        void tapped(engine::CCObject*, int) { ++taps; }
        int taps = 0;
    };
    void listen(UIHeroListCard* card, TapCounter& counter)
    {
        // The tap counter's method is cast to the card's own selector type, which reports the card
        // and an int.
        card->addTouchEventListener(
            &counter, static_cast<UIHeroCardBase::SEL_HeroCardTouch>(&TapCounter::tapped));
    }
};

TEST_F(HeroCardTest, StarsFillTheSlotsWithClonesOfTheFullAndOfOneNewEmptyStar)
{
    UIHeroListCard* shown = card(OwnedHero(1, 1));
    ASSERT_NE(shown, nullptr);
    engine::ui::ImageView* first = shown->getStarImage(0);
    ASSERT_NE(first, nullptr);
    // Star 0 is the anchor. Star d sits at x0 + d × (w - 2), so neighbouring stars overlap by two
    // points.
    const float x0 = first->getPosition().x, y0 = first->getPosition().y;
    const float w = first->getSize().width;
    for (int d = 1; d < 5; ++d) {
        SCOPED_TRACE(d);
        engine::ui::ImageView* star = shown->getStarImage(d);
        ASSERT_NE(star, nullptr);
        EXPECT_FLOAT_EQ(star->getPosition().x, x0 + d * (w - 2));
        EXPECT_FLOAT_EQ(star->getPosition().y, y0);
        EXPECT_EQ(star->getParent(), first->getParent());
        EXPECT_EQ(star->getZOrder(), first->getZOrder());
    }
    EXPECT_EQ(shown->getStarImage(5), nullptr) << "five slots make five stars";
    // The second star is the full one copied; the third the new empty star, the rest its copies.
    EXPECT_EQ(shown->getStarImage(1)->getSize().width, w);
    // Stars 2 to 4 use the empty star texture and are each a separate image. Star 1, the copied
    // full star, keeps the other texture.
    for (int d = 2; d < 5; ++d) {
        SCOPED_TRACE(d);
        EXPECT_NE(shown->getStarImage(d), shown->getStarImage(2 == d ? 1 : 2));
        EXPECT_EQ(std::string(shown->getStarImage(d)->getTextureFile()), "ui_all/ui_lvstar_1.png");
    }
    EXPECT_NE(std::string(shown->getStarImage(1)->getTextureFile()), "ui_all/ui_lvstar_1.png");
}

TEST_F(HeroCardTest, TheBottomShowsTheChosenValue)
{
    struct Case {
        const char* name;
        int property;
        int level;
        const char* widget;  // the one value widget shown
        std::string text;
        bool stars;
    };
    const HeroDynamicData hero = OwnedHero(1, 1);
    // For each property exactly one of word_lv, word and zhanli is visible. The star row shows
    // only for level, acquisition and handbook. The acquisition and handbook views show the level,
    // so levels 4 and 5 read 4 and 5.
    const std::vector<Case> cases = {
        {"level", PROPERTY_LEVEL, 1, "word_lv", "1", true},
        // 3.5 truncated, then -10; truncating the sum would give -6.
        {"hp", PROPERTY_HP, 1, "word", "-7", false},
        {"attack", PROPERTY_ATTACK, 1, "word", "-3", false},
        {"speed", PROPERTY_SPEED, 1, "word", "92.00", false},
        {"order of acquisition", PROPERTY_ACQUISITION, 4, "word_lv", "4", true},
        {"handbook order", PROPERTY_HANDBOOK, 5, "word_lv", "5", true},
        {"battle score", PROPERTY_BATTLE_SCORE, 1, "zhanli",
         std::to_string(gGetHeroBattleScore(hero)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeroDynamicData shownHero = hero;
        shownHero.m_nLevel = c.level;
        UIHeroListCard* shown = card(shownHero);
        ASSERT_NE(shown, nullptr);
        shown->changeBottomShow(static_cast<HeroListCardForSelectProperty>(c.property));
        for (const char* name : {"word_lv", "word", "zhanli"}) {
            EXPECT_EQ(part<Widget>(shown, name)->isVisible(), name == std::string(c.widget))
                << name;
        }
        EXPECT_EQ(part<Widget>(shown, "star")->isVisible(), c.stars);
        // A word_lv view keeps its digits in the child word_lv_1, while the other views hold the
        // text on the named widget itself.
        const std::string text =
            c.widget == std::string("word_lv")
                ? part<engine::ui::LabelAtlas>(shown, "word_lv_1")->getStringValue()
                : part<engine::ui::LabelAtlas>(shown, c.widget)->getStringValue();
        EXPECT_EQ(text, c.text);
    }
}

// A server's level takes a hero's HP and attack past int's range: each reads as the nearer end
// before its bonus (-10 and -5) is added, and the sum stays at that end.
TEST_F(HeroCardTest, HpAndAttackPastIntsRangeReadAsTheNearerEndBeforeTheBonus)
{
    struct Case {
        const char* name;
        int level;
        int property;
        std::string text;
    };
    // Level 300000000 times a growth of 50.5 is about 1.5 × 10^10, past INT_MAX, so HP reads
    // INT_MAX and then drops 10 for the bonus. A level of INT_MIN clamps to INT_MIN, and the bonus
    // cannot go lower.
    const std::vector<Case> cases = {
        {"hp at level 300000000", 300000000, PROPERTY_HP, std::to_string(INT_MAX - 10)},
        {"attack at level 300000000", 300000000, PROPERTY_ATTACK, std::to_string(INT_MAX - 5)},
        {"hp at the top level of the range", INT_MAX, PROPERTY_HP, std::to_string(INT_MAX - 10)},
        {"hp at the bottom level of the range", INT_MIN, PROPERTY_HP, std::to_string(INT_MIN)},
        {"attack at the bottom level of the range", INT_MIN, PROPERTY_ATTACK,
         std::to_string(INT_MIN)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeroDynamicData hero = OwnedHero(1, c.level);
        // The fast grower's 50.5 growth is what lets these levels pass int's range.
        hero.m_nHeroId = kFastGrowerId;
        UIHeroListCard* shown = card(hero);
        ASSERT_NE(shown, nullptr);
        shown->changeBottomShow(static_cast<HeroListCardForSelectProperty>(c.property));
        EXPECT_EQ(part<engine::ui::LabelAtlas>(shown, "word")->getStringValue(), c.text);
    }
}

TEST_F(HeroCardTest, AtTheTopLevelOneLoopingArmatureStandsForTheLevel)
{
    UIHeroListCard* shown = card(OwnedHero(1, kMaxLevel));
    ASSERT_NE(shown, nullptr);
    auto* top = dynamic_cast<engine::extension::CCArmature*>(
        shown->getNodeByTag(UIHeroListCard::kMaxLevelTag));
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->isVisible());
    EXPECT_FALSE(part<Widget>(shown, "word_lv")->isVisible());
    // The layout's lvmax widget is removed, and the tagged armature takes its place.
    EXPECT_EQ(part<Widget>(shown, "lvmax"), nullptr) << "the marker gave its place away";
    EXPECT_TRUE(top->getAnimation()->getIsPlaying());

    shown->changeBottomShow(PROPERTY_HP);
    EXPECT_FALSE(top->isVisible());
    shown->changeBottomShow(PROPERTY_LEVEL);
    // Going back to the level view reuses the first armature, and the count of one node shows that
    // no second one was added.
    EXPECT_EQ(shown->getNodeByTag(UIHeroListCard::kMaxLevelTag), top);
    EXPECT_TRUE(top->isVisible());
    EXPECT_EQ(shown->getNodes()->count(), 1u);
}

TEST_F(HeroCardTest, NameColourBadgeAndMarks)
{
    UIHeroListCard* shown = card(OwnedHero(1, 1));
    ASSERT_NE(shown, nullptr);
    // 0x0080FF gives red 255, green 128 and blue 0, so the low byte is taken as red and the high
    // byte as blue.
    shown->setNameColor(0x0080FF);
    const engine::ccColor3B colour = part<engine::ui::Label>(shown, "heroname")->getColor();
    EXPECT_EQ(colour.r, 255);
    EXPECT_EQ(colour.g, 128);
    EXPECT_EQ(colour.b, 0);

    // With a second argument of 0 the number is written but word_f and pic_f stay hidden and pic_z
    // shows; with 1 the two are swapped.
    shown->showBadge(5, 0);
    EXPECT_EQ(std::string(part<engine::ui::Label>(shown, "word_f")->getStringValue()), "5");
    EXPECT_FALSE(part<Widget>(shown, "word_f")->isVisible());
    EXPECT_FALSE(part<Widget>(shown, "pic_f")->isVisible());
    EXPECT_TRUE(part<Widget>(shown, "pic_z")->isVisible());
    shown->showBadge(3, 1);
    EXPECT_TRUE(part<Widget>(shown, "word_f")->isVisible());
    EXPECT_TRUE(part<Widget>(shown, "pic_f")->isVisible());
    EXPECT_FALSE(part<Widget>(shown, "pic_z")->isVisible());
}

TEST_F(HeroCardTest, CullingKeepsTheCardsNearTheVisibleBand)
{
    engine::ui::ScrollView* view = engine::ui::ScrollView::create();
    view->setSize(engine::CCSize(600, 500));
    view->setInnerContainerSize(engine::CCSize(600, 1500));
    scene->addChild(view);
    struct Case {
        float y;
        bool visible;
    };
    // With the container at -300, a child shows from 180 - 300 = -120 to 880 - 300 = 580.
    const std::vector<Case> cases = {{150, false}, {200, true}, {880, true}, {881, false}};
    std::vector<Widget*> children;
    for (const Case& c : cases) {
        Widget* child = Widget::create();
        child->setPosition(engine::CCPoint(0, c.y));
        view->addChild(child);
        children.push_back(child);
    }
    // The inner container is moved before culling, because the helper judges each child by where
    // it sits with the container's offset applied.
    view->getInnerContainer()->setPosition(engine::CCPoint(0, -300));
    UIScrollViewHerocardChildrenCulling(view);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(children[i]->isVisible(), cases[i].visible) << "child at " << cases[i].y;
    }
}

TEST_F(HeroCardTest, ALongPressOpensTheDetailsByTheCardsKind)
{
    HeroDynamicData owned = OwnedHero(3, 5);
    PersonalBaseInfo info;
    info.m_mapHeroes[owned.m_Guid] = owned;
    base()->setPersonalBaseData(info);

    // A table id only: by id; the player's hero: by guid; another player's: a record the event
    // owns, still whole after the card is gone.
    HeroDynamicData byId;
    // A record with only a table id and no owner guid opens the details by id.
    byId.m_nHeroId = kHeroId;
    UIHeroListCard* idCard = card(byId);
    ASSERT_NE(idCard, nullptr);
    pressLong(idCard);
    std::vector<EventDefine> got = detailsEvents();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].index, EVENT_SHOW_HERO_INFO_BY_ID);
    EXPECT_EQ(got[0].nParam1, kHeroId);

    events.events.clear();
    // This hero is in the player's data, so the event carries its guid: nParam1 is the serial 3
    // and nParam2 is the 1 given to HeroGuid.
    pressLong(card(owned));
    got = detailsEvents();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].index, EVENT_SHOW_HERO_INFO);
    EXPECT_EQ(got[0].nParam1, 3);
    EXPECT_EQ(got[0].nParam2, 1);

    events.events.clear();
    HeroDynamicData other = OwnedHero(9, 12);
    UIHeroListCard* otherCard = card(other);
    // The extra reference keeps the card alive through the long press while it is removed, so the
    // event can be checked against a card that is already gone.
    otherCard->retain();
    otherCard->headTouched(otherCard, engine::ui::TOUCH_EVENT_BEGAN);
    // The timer starts counting at its first frame, then one frame of the whole press.
    step(0.01);
    step(0.3, 0.3);
    // The card's record address is kept only to compare with the event's record, which must be a
    // separate copy.
    const HeroDynamicData* cardsRecord = &otherCard->getHeroData();
    otherCard->removeFromParent();
    otherCard->release();
    got = detailsEvents();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].index, EVENT_SHOW_HERO_INFO_BY_DATA);
    ASSERT_NE(got[0].heroRecord, nullptr);
    EXPECT_NE(got[0].heroRecord.get(), cardsRecord);
    EXPECT_EQ(got[0].heroRecord->m_Guid, other.m_Guid);
    EXPECT_EQ(got[0].heroRecord->m_nLevel, 12);
}

TEST_F(HeroCardTest, NoDetailsDuringAGuideStepOrAfterTheFingerMoved)
{
    UIHeroListCard* shown = card(OwnedHero(1, 1));
    ASSERT_NE(shown, nullptr);
    TapCounter counter;
    listen(shown, counter);
    // At guide step 104 the long press opens no details and is reported as an ordinary tap.
    GuideAt::Step(104);
    pressLong(shown);
    EXPECT_TRUE(detailsEvents().empty());
    EXPECT_EQ(counter.taps, 1) << "a press the guide holds ends as a tap";

    GuideAt::Step(0);
    shown->headTouched(shown, engine::ui::TOUCH_EVENT_BEGAN);
    // A move between press and release cancels the details even after 0.4 s, but the release still
    // counts as a tap.
    shown->headTouched(shown, engine::ui::TOUCH_EVENT_MOVED);
    step(0.4);
    shown->headTouched(shown, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_TRUE(detailsEvents().empty());
    EXPECT_EQ(counter.taps, 2);
}

TEST_F(HeroCardTest, ADisabledCardOpensDetailsButNeverTaps)
{
    UIHeroListCard* shown = card(OwnedHero(1, 1));
    ASSERT_NE(shown, nullptr);
    TapCounter counter;
    listen(shown, counter);
    // While disabled, a tap reports nothing, yet a long press still sends one details event.
    shown->setDisabled(true);
    tap(shown);
    EXPECT_EQ(counter.taps, 0);
    pressLong(shown);
    EXPECT_EQ(detailsEvents().size(), 1u);
    EXPECT_EQ(counter.taps, 0);

    shown->setDisabled(false);
    tap(shown);
    EXPECT_EQ(counter.taps, 1);
    pressLong(shown);
    EXPECT_EQ(counter.taps, 1) << "a long press is no tap";
}

TEST_F(HeroCardTest, CardsOfAKindCloneOneReadingOfTheLayout)
{
    UIHeroListCard* first = card(OwnedHero(1, 1));
    ASSERT_NE(first, nullptr);
    contentkit::ContentFolder content(folder.Path());
    // The layout file is overwritten with text that is not a layout, so any card that reads the
    // file again fails.
    ASSERT_TRUE(content.Write("ui/ui_tou.ExportJson", "not a layout"));
    UIHeroListCard* second = card(OwnedHero(2, 1));
    // The second card is cloned from the layout read by the first, so it builds despite the broken
    // file and has a root of its own.
    ASSERT_NE(second, nullptr) << "the second card reads no file";
    EXPECT_NE(second->getRootWidget(), first->getRootWidget());
    // Once the cache is purged the next init reads the broken file and fails; the valid layout is
    // then written back.
    UIHeroCardBase::purgeCachedModels();
    auto* broken = new UIHeroListCard();
    EXPECT_FALSE(broken->init()) << "after a purge the file is read again";
    broken->release();
    ASSERT_TRUE(contentkit::WriteLayout(content, "ui_tou.ExportJson"));
}

// Cards as the lists show them: by level (one at the top level), a value, a badge, a disabled
// card and one marked new.
// A listener of the blank card's own kind that drops the card when the finger lifts, as a
// handbook rebuilding its grid would.
class BlankCardOwner : public engine::CCObject {
public:
    // The sender and type are recorded for each touch, and on a release the sender is removed from
    // its parent.
    void touched(engine::CCObject* sender, engine::ui::TouchEventType type)
    {
        senders.push_back(sender);
        types.push_back(type);
        if (type == engine::ui::TOUCH_EVENT_ENDED) {
            static_cast<engine::CCNode*>(sender)->removeFromParent();
        }
    }
    std::vector<engine::CCObject*> senders;
    std::vector<int> types;
};

TEST_F(HeroCardTest, ABlankCardShowsItsNumberAndHandsEveryTouchOfItsHeadOn)
{
    auto* blank = new UIHeroBlankCard();
    ASSERT_TRUE(blank->init());
    blank->autorelease();
    scene->addChild(blank);
    // A blank card starts with hero id -1 and takes its size from its root widget.
    EXPECT_EQ(blank->m_nHeroId, -1);
    EXPECT_FLOAT_EQ(blank->getSize().width, blank->getRootWidget()->getSize().width);
    ASSERT_TRUE(blank->initWithAtlasNo(42));
    EXPECT_EQ(std::string(part<engine::ui::LabelAtlas>(blank, "num")->getStringValue()), "42");
    auto* head = part<Widget>(blank, "head");
    EXPECT_TRUE(head->isTouchEnabled());

    BlankCardOwner owner;
    // The listener is added through Widget's own method, so the owner receives the standard touch
    // callback.
    blank->Widget::addTouchEventListener(&owner, toucheventselector(BlankCardOwner::touched));
    for (engine::ui::TouchEventType type :
         {engine::ui::TOUCH_EVENT_BEGAN, engine::ui::TOUCH_EVENT_MOVED,
          engine::ui::TOUCH_EVENT_CANCELED, engine::ui::TOUCH_EVENT_ENDED}) {
        // Each touch is passed on with the card itself as sender, not the head, and in the order
        // it arrived, canceled included.
        blank->headTouched(head, type);
    }
    EXPECT_EQ(owner.types, (std::vector<int>{0, 1, 3, 2}));
    EXPECT_EQ(owner.senders, std::vector<engine::CCObject*>(4, blank));
    // Dropped by its owner, the card lives to the end of the frame, then goes.
    EXPECT_EQ(blank->getParent(), nullptr);
    step(0.02);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(HeroCardTest, ASkillSwitchFlashesTheColourAndComesBackToWhite)
{
    auto* icon = engine::ui::ImageView::create();
    scene->addChild(icon);
    PlaySkillIconSwitchAction(icon);
    auto* label = engine::CCNodeRGBA::create();
    scene->addChild(label);
    PlaySkillLabelSwitchAction(label);
    step(0.3);
    // At 0.3 s the icon and the plain colour node both sit near the flash colour, within 12 per
    // channel.
    for (const engine::ccColor3B& colour : {icon->getColor(), label->getColor()}) {
        EXPECT_NEAR(colour.r, 70, 12);
        EXPECT_NEAR(colour.g, 130, 12);
        EXPECT_NEAR(colour.b, 180, 12);
    }
    // By 0.65 s both actions have finished, and each channel is back at exactly 255.
    step(0.35);
    for (const engine::ccColor3B& colour : {icon->getColor(), label->getColor()}) {
        EXPECT_EQ(colour.r, 255);
        EXPECT_EQ(colour.g, 255);
        EXPECT_EQ(colour.b, 255);
    }
}

TEST_F(HeroCardTest, SnapshotOfHeroCards)
{
    const HeroListCardForSelectProperty shows[] = {PROPERTY_LEVEL, PROPERTY_LEVEL, PROPERTY_HP,
                                                   PROPERTY_SPEED, PROPERTY_LEVEL};
    const int levels[] = {5, kMaxLevel, 8, 3, 12};
    // Five cards sit 126 points apart from x = 68. The second is at the top level, the third shows
    // HP with a badge, the fourth shows speed and is disabled, and the fifth is marked new.
    for (int i = 0; i < 5; ++i) {
        UIHeroListCard* shown = card(OwnedHero(i + 1, levels[i]));
        ASSERT_NE(shown, nullptr);
        shown->changeBottomShow(shows[i]);
        shown->setPosition(engine::CCPoint(68 + 126.0f * i, 600));
        if (i == 2) {
            shown->showBadge(2, 1);
        } else if (i == 3) {
            shown->setDisabled(true);
        } else if (i == 4) {
            shown->setNewMarkVisible(true);
        }
    }
    // 0.3 s of frames lets the top-level armature and the card actions draw before the frame is
    // saved.
    step(0.3);
    testing_support::OffscreenGL::shared()->saveFrame("hero_cards");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
