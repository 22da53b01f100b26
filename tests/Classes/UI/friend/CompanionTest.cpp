/*
 * Tests two friend screens. The companion picker, UI_InviteFriendsForAttack, is checked in its
 * assistant mode, where it lists heroes in no team in rows of five, records the tapped hero as the
 * stage's assistant and opens the team choice. In its tower mode, the tapped hero fills a chosen
 * slot of the tower team and a team packet goes out. Its sort and back buttons, a tap while
 * closing and the registry's two panel ids are checked too. The companion card,
 * UI_AddFriendFromBattleCompanion, is checked for what it shows of a recorded assistant and for
 * when its button sends a friend request.
 */
#include <gtest/gtest.h>

#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/friend/UI_AddFriendFromBattleCompanion.h"
#include "Classes/UI/friend/UI_InviteFriendsForAttack.h"
#include "Classes/data/CopySceneData.h"
#include "Public/Packets/TowerPackets.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/Slider.h"
#include "tests/Classes/UI/friend/FriendTestSupport.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/tables/TableTree.h"

namespace {

using namespace friendtest;

// ---- The companions' picker

class CompanionPickerTest : public FriendFixture {
protected:
    void TearDown() override
    {
        // The back button test sets this static; it is cleared here so later tests start with it
        // off.
        UI_CopySceneCategoryList::s_bAutoOpen = false;
        FriendFixture::TearDown();
    }

    // Nine heroes, serials 1 to 9; serials 1 to 3 seated in hero teams.
    static Heroes NineWithThreeSeated()
    {
        Heroes heroes;
        for (int serial = 1; serial <= 9; ++serial) {
            // Ids come from kHeroIds by serial modulo 6, so serials 1 and 7 share an id; each
            // hero's level is its serial.
            heroes.hero(serial, kHeroIds[serial % 6], serial);
        }
        // Serials 1 and 2 go in team 0 and serial 3 in team 3; serials 4 to 9 stay free.
        heroes.seat(0, 0, 1).seat(0, 1, 2).seat(3, 2, 3);
        return heroes;
    }

    UI_InviteFriendsForAttack* picker(const Heroes& heroes, bool tower = false)
    {
        base()->setPersonalBaseData(heroes.info);
        requests();
        UI_InviteFriendsForAttack* screen = UI_InviteFriendsForAttack::create();
        // Tower mode is set before the screen is shown.
        if (screen != nullptr && tower) {
            screen->setSelectForBabel();
        }
        return shown(screen);
    }

    static std::vector<int> listedSerials(UI_InviteFriendsForAttack* screen)
    {
        std::vector<int> serials;
        // Tries serials 1 to 12 in order, so the result is ascending whatever order the cards sit
        // in.
        for (int serial = 1; serial <= 12; ++serial) {
            if (screen->getCard(HeroGuid(1, serial)) != nullptr) {
                serials.push_back(serial);
            }
        }
        return serials;
    }

    void choose(UI_InviteFriendsForAttack* screen, int serial)
    {
        UIHeroListCard* card = screen->getCard(HeroGuid(1, serial));
        ASSERT_NE(card, nullptr) << serial;
        card->headTouched(card, engine::ui::TOUCH_EVENT_BEGAN);
        card->headTouched(card, engine::ui::TOUCH_EVENT_ENDED);
    }
};

TEST_F(CompanionPickerTest, AssistantModeListsTheHeroesInNoTeamInRowsOfFive)
{
    UI_InviteFriendsForAttack* screen = picker(NineWithThreeSeated());
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isForBabel());
    // Serials 1 to 3 are seated and so get no card.
    EXPECT_EQ(listedSerials(screen), (std::vector<int>{4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(screen->getScrollView()->getChildrenCount(), 6u);
    std::vector<float> ys;
    for (int serial = 4; serial <= 9; ++serial) {
        ys.push_back(screen->getCard(HeroGuid(1, serial))->getPosition().y);
    }
    for (int i = 1; i < 5; ++i) {
        EXPECT_FLOAT_EQ(ys[i], ys[0]) << "the first row holds five";
    }
    EXPECT_LT(ys[5], ys[0]) << "the sixth starts the second row";
    // The sixth card, serial 9, starts row two under the first column.
    EXPECT_FLOAT_EQ(screen->getCard(HeroGuid(1, 9))->getPosition().x,
                    screen->getCard(HeroGuid(1, 4))->getPosition().x);
}

// The height counts every owned hero, listed or not, unless the view is higher.
TEST_F(CompanionPickerTest, TheGridIsAsHighAsEveryOwnedHeroWouldMakeIt)
{
    struct Case {
        const char* name;
        int owned;
        int seated;
        float viewHeight;
        int height;
    };
    // The expected heights are 113 per row of five owned heroes: nine owned make two rows, 226,
    // and twelve make three, 339. A 500-high view is already taller than that, so the height stays
    // 500.
    const Case cases[] = {
        {"nine owned, three seated, low view", 9, 3, 100, 226},
        {"twelve owned, five seated: two rows of cards in three rows' height", 12, 5, 100, 339},
        {"nine owned in a high view", 9, 3, 500, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Heroes heroes;
        for (int serial = 1; serial <= c.owned; ++serial) {
            heroes.hero(serial, kHeroIds[serial % 6]);
        }
        for (int serial = 1; serial <= c.seated; ++serial) {
            // Seats serial s at team s / 4, position s % 4: serials 1 to 3 go in team 0, serials 4
            // and 5 in team 1.
            heroes.seat(serial / 4, serial % 4, serial);
        }
        UI_InviteFriendsForAttack* screen = picker(heroes);
        ASSERT_NE(screen, nullptr);
        engine::ui::ScrollView* view = screen->getScrollView();
        view->setSize(engine::CCSize(view->getSize().width, c.viewHeight));
        // The list is laid out again after the view's height changes, so the new height counts.
        screen->changeForMy();
        EXPECT_EQ(screen->getContentHeight(), c.height);
        EXPECT_EQ(static_cast<int>(view->getChildrenCount()), c.owned - c.seated);
        // The slider shows only when the content is taller than the view.
        const bool scrolls = c.viewHeight < c.height;
        EXPECT_EQ(widget(screen->getRootWidget(), "Slider")->isVisible(), scrolls);
        // Removed so the next case's picker is the only one shown.
        screen->removeFromParent();
    }
}

TEST_F(CompanionPickerTest, ATapRecordsTheOwnHeroAsAssistantAndOpensTheTeamChoice)
{
    UI_InviteFriendsForAttack* screen = picker(NineWithThreeSeated());
    ASSERT_NE(screen, nullptr);
    choose(screen, 5);
    const CopySceneData* stage = center()->getCopysceneData();
    EXPECT_EQ(stage->getAssistantHero().m_Guid, HeroGuid(1, 5));
    EXPECT_EQ(stage->getAssistantHero().m_nHeroId, kHeroIds[5]);
    // The player's own hero is recorded with owner -1, the player's own name, level and VIP, no
    // extra, and as a friend.
    EXPECT_EQ(stage->getAssistantPlayerGuid(), -1);
    EXPECT_STREQ(stage->getAssistantPlayerName(), kOwnName);
    EXPECT_EQ(stage->getAssistantPlayerLevel(), 20);
    EXPECT_EQ(stage->getAssistantVipLv(), kVip);
    EXPECT_EQ(stage->getAssistantExtra(), 0);
    EXPECT_TRUE(stage->getAssistantIsFriend());
    EXPECT_EQ(navigation(),
              (std::vector<std::pair<int, int>>{{EVENT_PUSH_PANEL, PANEL_HERO_TEAM_CHOICE}}));
}

// Slot 1 is being filled; serials 1 and 2 are the tower team and serial 3 is nearly dead.
TEST_F(CompanionPickerTest, TowerModeFillsTheChosenSlotWithALivingHeroOutsideTheTeam)
{
    Heroes heroes = NineWithThreeSeated();
    base()->setPersonalBaseData(heroes.info);
    // The tower team holds serial 1 in slot 0 and serial 2 in slot 2. Serial 3, at 0.005 of its
    // HP, is left out, while serial 4 at 0.01 stays listed.
    BabelBattleData tower;
    tower.m_aTeam[0] = HeroGuid(1, 1);
    tower.m_aTeam[2] = HeroGuid(1, 2);
    base()->SetBabelData(tower);
    base()->setBabelHPPercent(HeroGuid(1, 3), 0.005f);
    base()->setBabelHPPercent(HeroGuid(1, 4), 0.01f);
    // Chooses slot 1 as the slot to fill before the picker is made.
    base()->ReadySetBabelTeam(1);
    requests();
    UI_InviteFriendsForAttack* screen = shown(UI_InviteFriendsForAttack::create());
    ASSERT_NE(screen, nullptr);
    screen->setSelectForBabel();
    EXPECT_TRUE(screen->isForBabel());
    EXPECT_EQ(listedSerials(screen), (std::vector<int>{4, 5, 6, 7, 8, 9}));
    // In tower mode Button_xz is hidden and takes no touch.
    EXPECT_FALSE(widget(screen->getRootWidget(), "Button_xz")->isVisible());
    EXPECT_FALSE(widget(screen->getRootWidget(), "Button_xz")->isTouchEnabled());
    EXPECT_TRUE(sent(CSBabelSetTeam::PACKET_ID).empty()) << "a tower team is kept as it is";

    choose(screen, 6);
    const std::vector<ByteVector> teams = sent(CSBabelSetTeam::PACKET_ID);
    ASSERT_EQ(teams.size(), 1u);
    // An empty entry: a 0xFF byte, three zero bytes and -1.
    const ByteVector empty = Bytes().u8(0xFF).zeros(3).i32(-1).data;
    // Slots in order: serial 1, the chosen serial 6 in slot 1, serial 2, then the empty fourth.
    // Each guid is a byte 1, three zero bytes and the serial.
    EXPECT_EQ(teams[0], Bytes()
                            .u8(1)
                            .zeros(3)
                            .i32(1)
                            .u8(1)
                            .zeros(3)
                            .i32(6)
                            .u8(1)
                            .zeros(3)
                            .i32(2)
                            .bytes(empty)
                            .data);
    // Once the team is sent, the picker pops itself.
    EXPECT_EQ(navigation(), (std::vector<std::pair<int, int>>{{EVENT_POP_PANEL, 0}}));
}

TEST_F(CompanionPickerTest, ThePropertyButtonCyclesPastTheHandbookOrderBackToTheScore)
{
    UI_InviteFriendsForAttack* screen = picker(NineWithThreeSeated());
    ASSERT_NE(screen, nullptr);
    std::vector<int> properties = {screen->getProperty()};
    engine::ui::Widget* button = widget(screen->getRootWidget(), "Button_show");
    // Each press sends began and then ended. The sort starts at 6, runs 0 to 4 and comes back to
    // 6, never stopping at 5.
    for (int press = 0; press < 6; ++press) {
        screen->buttonChangeProperty(button, engine::ui::TOUCH_EVENT_BEGAN);
        screen->buttonChangeProperty(button, engine::ui::TOUCH_EVENT_ENDED);
        properties.push_back(screen->getProperty());
    }
    EXPECT_EQ(properties, (std::vector<int>{6, 0, 1, 2, 3, 4, 6}));
    // Sorting changes only the order, never which heroes are listed.
    EXPECT_EQ(listedSerials(screen), (std::vector<int>{4, 5, 6, 7, 8, 9})) << "the same cards";
}

TEST_F(CompanionPickerTest, ATapWhileClosingDoesNothing)
{
    UI_InviteFriendsForAttack* screen = picker(NineWithThreeSeated());
    ASSERT_NE(screen, nullptr);
    UIHeroListCard* card = screen->getCard(HeroGuid(1, 4));
    ASSERT_NE(card, nullptr);
    // The card is retained across the removal so it stays valid for the direct selectEvent call,
    // and is released afterwards.
    card->retain();
    screen->removeWithAnimation(nullptr);
    ASSERT_TRUE(screen->isClosing());
    screen->selectEvent(card, 0);
    card->release();
    // No assistant was recorded, so the guid is still that of a default record.
    EXPECT_EQ(center()->getCopysceneData()->getAssistantHero().m_Guid, HeroDynamicData().m_Guid);
    EXPECT_TRUE(navigation().empty());
}

TEST_F(CompanionPickerTest, BackReopensTheLastStagesCategoryOnItsPress)
{
    UI_InviteFriendsForAttack* screen = picker(NineWithThreeSeated());
    ASSERT_NE(screen, nullptr);
    engine::ui::Widget* back = widget(screen->getRootWidget(), "button_back");
    // The release alone does nothing; the press is what acts.
    screen->buttonBackTouched(back, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_TRUE(navigation().empty()) << "the release does nothing";
    screen->buttonBackTouched(back, engine::ui::TOUCH_EVENT_BEGAN);
    // The press makes the category list open by itself, hides the slider and pops the picker.
    EXPECT_TRUE(UI_CopySceneCategoryList::s_bAutoOpen);
    EXPECT_FALSE(widget(screen->getRootWidget(), "Slider")->isVisible());
    EXPECT_EQ(navigation(), (std::vector<std::pair<int, int>>{{EVENT_POP_PANEL, 0}}));
}

TEST_F(CompanionPickerTest, SnapshotOfThePicker)
{
    UI_InviteFriendsForAttack* screen = picker(NineWithThreeSeated());
    ASSERT_NE(screen, nullptr);
    step(1.0);
    testing_support::OffscreenGL::shared()->saveFrame("invite_friends");
    EXPECT_TRUE(screentest::drewSomething());
}

TEST_F(CompanionPickerTest, TheMainPanelOpensTheTowerPickerInTowerMode)
{
    // The main panel's screens are registered before the registry opens them by panel id.
    UI_MainPanel::registerScreens();
    base()->setPersonalBaseData(NineWithThreeSeated().info);
    engine::CCNode* tower = ScreenRegistry::Open(PANEL_INVITE_FRIENDS_FOR_BABEL, ScreenArgs());
    engine::CCNode* stage = ScreenRegistry::Open(PANEL_INVITE_FRIENDS_FOR_ATTACK, ScreenArgs());
    ASSERT_NE(dynamic_cast<UI_InviteFriendsForAttack*>(tower), nullptr);
    ASSERT_NE(dynamic_cast<UI_InviteFriendsForAttack*>(stage), nullptr);
    // The tower panel id yields tower mode, and the stage id yields assistant mode.
    EXPECT_TRUE(static_cast<UI_InviteFriendsForAttack*>(tower)->isForBabel());
    EXPECT_FALSE(static_cast<UI_InviteFriendsForAttack*>(stage)->isForBabel());
}

// ---- The companion card

class CompanionCardTest : public FriendFixture {
protected:
    UI_AddFriendFromBattleCompanion* card(int owner, const std::string& name, bool isFriend,
                                          int vip = 0)
    {
        requests();
        // Records a kFourStarHero hero at level 10 for the owner, at owner level 33 with the given
        // VIP and friendship, and the card is then made from that record.
        center()->getCopysceneData()->setAssistantHero(heroRecord(kFourStarHero, 10), owner,
                                                       name.c_str(), 33, vip, 5, isFriend);
        return shown(UI_AddFriendFromBattleCompanion::create());
    }
};

TEST_F(CompanionCardTest, TheOwnerAndHisHeroAreShownWithTheHerosLitStarsOnly)
{
    UI_AddFriendFromBattleCompanion* screen = card(kFriendGuid, "Borin", false, 3);
    ASSERT_NE(screen, nullptr);
    engine::ui::Widget* root = screen->getRootWidget();
    EXPECT_EQ(screen->getOwnerGuid(), kFriendGuid);
    EXPECT_EQ(text(root, "player_name"), "Borin");
    EXPECT_EQ(text(root, "lv_num"), "33");
    for (int star = 1; star <= 7; ++star) {
        const std::string name = "star" + std::to_string(star);
        // Stars 1 to 4 exist and stars 5 to 7 do not.
        EXPECT_EQ(widget(root, name.c_str()) != nullptr, star <= 4) << name;
    }
    // Level 10: HP 500 + 100, attack 100 + 25, speed 3 + 2.5, each cut to a whole number.
    EXPECT_EQ(text(root, "Label_hp"), "600");
    EXPECT_EQ(text(root, "Label_atk"), "125");
    EXPECT_EQ(text(root, "Label_speed"), "5");
    EXPECT_EQ(text(root, "role_name"), "Hero1160");
    EXPECT_NE(widget(root, "role_b")->getChildrenCount(), 0u) << "the hero's card";
    auto* name = dynamic_cast<engine::ui::Label*>(widget(root, "player_name"));
    // With VIP 3, the name label carries a VIP badge child.
    EXPECT_NE(name->getChildByTag(VIP_BADGE_TAG), nullptr);
}

TEST_F(CompanionCardTest, TheRequestButtonAsksOnlyAnotherPlayerWhoIsNoFriendYet)
{
    struct Case {
        const char* name;
        int owner;
        bool isFriend;
        size_t requests;
    };
    const Case cases[] = {
        {"a stranger", kFriendGuid, false, 1},
        {"a friend", kFriendGuid, true, 0},
        {"the player's own hero recorded as no friend", -1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Events and requests are cleared per case, since each case's screen adds to both.
        events.events.clear();
        requests().clear();
        UI_AddFriendFromBattleCompanion* screen = card(c.owner, "Borin", c.isFriend);
        ASSERT_NE(screen, nullptr);
        screen->buttonRequestTouched(widget(screen->getRootWidget(), "Button_apple"),
                                     engine::ui::TOUCH_EVENT_ENDED);
        const auto asked = requests().decoded<CSMakeFriends>(CSMakeFriends::PACKET_ID);
        // Only the stranger gets a request; a friend and the player's own hero, owner -1, get
        // none.
        ASSERT_EQ(asked.size(), c.requests);
        if (!asked.empty()) {
            ASSERT_NE(asked[0], nullptr);
            EXPECT_EQ(asked[0]->m_nPlayerId, kFriendGuid);
        }
        // Whatever the owner, the card pops and then pushes the stage category list.
        EXPECT_EQ(navigation(),
                  (std::vector<std::pair<int, int>>{
                      {EVENT_POP_PANEL, -1}, {EVENT_PUSH_PANEL, PANEL_COPY_SCENE_CATEGORY_LIST}}));
        // Removed so the next case's card is the only one shown.
        screen->removeFromParent();
    }
}

TEST_F(CompanionCardTest, AnOwnersGbkNameReadsAsChinese)
{
    // The owner's name is stored as GBK bytes, and the label must show it as the same Chinese
    // text.
    UI_AddFriendFromBattleCompanion* screen = card(kFriendGuid, tablefixture::Gbk("张飞"), false);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(text(screen->getRootWidget(), "player_name"), "张飞");
}

}  // namespace
