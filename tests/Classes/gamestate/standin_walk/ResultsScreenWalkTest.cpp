// The walk's third part: a won stage swept many times at once and an elite stage's entries
// bought back, the popups over the friends and the mail, and the screens that show what an
// operation brought (a bloodline awakened and brought up, heroes enhanced and decomposed, a
// tower floor fought, a battle's prizes). Each by finger against the stand-in, one frame each in
// "walk/", and nothing asked for that the demo lacks.
#include <algorithm>
#include <ctime>

#include "Classes/UI/Babel/UI_BabelBattle.h"
#include "Classes/UI/UITreasureCard.h"
#include "Classes/UI/UI_BattlePrize.h"
#include "Classes/UI/UI_HeroParts.h"
#include "Classes/UI/UI_TimerShop.h"
#include "Classes/UI/bloodline/UI_BloodlineYangCheng.h"
#include "Classes/UI/bloodline/UI_BloodlineYangChengList.h"
#include "Classes/UI/friend/UI_Friend.h"
#include "Classes/UI/friend/UI_FriendApplyMsg.h"
#include "Classes/UI/friend/UI_FriendInfo.h"
#include "Classes/UI/friend/UI_FriendList.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/UI_HeroEnhanceResult.h"
#include "Classes/UI/mail/UI_MailBox.h"
#include "Classes/UI/mail/UI_MailContent.h"
#include "Classes/UI/resolve/UI_HeroResolve.h"
#include "Classes/UI/resolve/UI_HeroResolveExplain.h"
#include "Classes/UI/resolve/UI_HeroResolveList.h"
#include "Classes/UI/resolve/UI_HeroResolveResult.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ListView.h"
#include "tests/Classes/gamestate/standin_walk/ScreenWalk.h"
#include "tests/peer/DemoMail.h"
#include "tests/peer/DemoShop.h"

using namespace screen_walk;

namespace {

class ResultsScreenWalkTest : public ScreenWalk {
protected:
    void TearDown() override
    {
        UI_HeroResolveList::s_vSrcHeroes.clear();
        UI_BloodlineYangCheng::s_vSrcHeroes.clear();
        UI_SaoDang::saoDangData.clear();
        UI_FriendInfo::s_fit = UI_FriendInfo::kShowsFriend;
        UI_FriendInfo::s_nFriendIdx = 0;
        UI_CopySceneMap::s_eCopySceneTypeSelected = UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL;
        UI_CopySceneCategoryList::s_eCopySceneTypeSelected =
            UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL;
        ScreenWalk::TearDown();
    }

    // The hero waiting for his bloodline, reached by the hero menu, awakened and the result
    // closed; then his bring-up, a slot's picker and a piece picked into that slot, and the
    // items one button fills in brought up, his training's light shown.
    void WalkTheBloodline()
    {
        AwakenTheWaitingHero("bloodline_awakening_result");
        auto* bringUp = OpenTheBringUp();
        ASSERT_NE(bringUp, nullptr);
        ASSERT_NO_FATAL_FAILURE(PickIntoTheFirstSlot(bringUp));
        // The picker took the bring-up's page, and the bring-up shown again is built anew.
        bringUp = FindInTree<UI_BloodlineYangCheng>(hub());
        ASSERT_NE(bringUp, nullptr);
        Press(Named(bringUp, "Button_one_1"));
        Press(Named(bringUp, "Button_s_Copy1"));
        ASSERT_TRUE(RunUntil([bringUp] { return bringUp->getEffectLayer()->isVisible(); }));
        run(0.8, 1.0 / 60);
        SaveWalkFrame("bloodline_bring_up_result");
    }

    // The first slot's picker opened and the first piece it offers picked.
    void PickIntoTheFirstSlot(UI_BloodlineYangCheng* bringUp)
    {
        Press(Named(bringUp, "hero_1"));
        auto* picker = Await<UI_BloodlineYangChengList>(hub());
        ASSERT_NE(picker, nullptr);
        SaveWalkFrame("bloodline_bringup_picker");
        UITreasureCard* first = nullptr;
        engine::CCArray* children = picker->getList()->getChildren();
        for (unsigned i = 0; first == nullptr && children != nullptr && i < children->count();
             ++i) {
            first = dynamic_cast<UITreasureCard*>(children->objectAtIndex(i));
        }
        ASSERT_NE(first, nullptr) << "the picker offers the pieces held";
        picked = first->getTreasureId();
        Press(Named(first, "item_b"));
        ASSERT_TRUE(RunUntil([this] {
            return hubStack() == std::vector<int>{PANEL_BLOODLINE_LIST, PANEL_BLOODLINE_YANGCHENG};
        }));
        run(1.0, 1.0 / 60);
        SaveWalkFrame("bloodline_bringup_slot_filled");
        const auto slot = UI_BloodlineYangCheng::s_vSrcHeroes.find(1);
        inFirstSlot = slot != UI_BloodlineYangCheng::s_vSrcHeroes.end() ? slot->second : 0;
    }

    // The fifth hero chosen from the enhance list, fed the demo's spare heroes by the one-key
    // choice, and the result.
    void WalkTheEnhance()
    {
        UI_HeroListForEnhance::s_bChooseTarget = true;
        UI_HeroListForEnhance::s_vMainHero.clear();
        UI_HeroListForEnhance::s_vSrcHeroes.clear();
        auto* list = Push<UI_HeroListForEnhance>(PANEL_HERO_LIST_FOR_ENHANCE);
        ASSERT_NE(list, nullptr);
        UIHeroListCard* card = list->getCard(HeroGuid(0, 5));
        ASSERT_NE(card, nullptr);
        list->getGrid()->bringIntoView(card);
        Press(Named(card->getRootWidget(), "layer_head"));
        auto* enhance = Await<UI_HeroEnhance>(hub());
        ASSERT_NE(enhance, nullptr);
        Press(Named(enhance, "Button_one"));
        ASSERT_FALSE(UI_HeroListForEnhance::s_vSrcHeroes.empty());
        Press(Named(enhance->getToolBar(), "Button_red"));
        auto* result = Await<UI_HeroEnhanceResult>(hub());
        ASSERT_NE(result, nullptr);
        ASSERT_TRUE(RunUntil([result] { return Named(result, "Button_back")->isEnabled(); }));
        run(0.5, 1.0 / 60);
        SaveWalkFrame("hero_enhance_result");
    }

    // The decomposition from the hero parts: its explanation over it, as its button opens it;
    // then the heroes of the one-touch choice decomposed, and the result.
    void WalkTheDecomposition()
    {
        auto* parts = Push<UI_HeroParts>(PANEL_HERO_PARTS);
        ASSERT_NE(parts, nullptr);
        Press(parts->getWidgetByName("Button_fenjie"));
        auto* resolve = Await<UI_HeroResolve>(hub());
        ASSERT_NE(resolve, nullptr);
        Press(resolve->getWidgetByName("Button_fjsm"));
        auto* explained = Await<UI_HeroResolveExplain>(hub());
        ASSERT_NE(explained, nullptr);
        SaveWalkFrame("decomposition_explained");
        CloseBy(explained, explained->getWidgetByName("button_back"));

        Press(resolve->getWidgetByName("hero_1"));
        auto* picker = Await<UI_HeroResolveList>(hub());
        ASSERT_NE(picker, nullptr);
        Press(picker->getWidgetByName("Button_one_"));
        ASSERT_FALSE(UI_HeroResolveList::s_vSrcHeroes.empty());
        Press(picker->getWidgetByName("Button_red"));
        ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_HeroResolveList>(hub()) == nullptr; }));
        resolve = Await<UI_HeroResolve>(hub());
        ASSERT_NE(resolve, nullptr);
        Press(resolve->getWidgetByName("Button_fj"));
        auto* result = Await<UI_HeroResolveResult>(hub());
        ASSERT_NE(result, nullptr);
        ASSERT_TRUE(RunUntil([result] { return result->isFinished(); }));
        SaveWalkFrame("decomposition_result");
        CloseBy(result, result->getRootWidget());
    }

    // The timed shop's goods renewed for gems, as the player asks for it: the price asked first,
    // then the goods moved on and a tip saying so.
    void WalkTheRenewal()
    {
        auto* shop = Push<UI_TimerShop>(PANEL_TIMER_SHOP);
        ASSERT_NE(shop, nullptr);
        const TimerShopItemData before = base()->getTimerShopItemData();
        Press(shop->getWidgetByName("Button_shuaxin"));
        UIMsgBox* box = AwaitBox();
        ASSERT_NE(box, nullptr);
        SaveWalkFrame("timed_shop_renewal_asked");
        events.events.clear();
        PressInBox(box, "Button_yes");
        EXPECT_TRUE(RunUntil([this] { return !Said(EVENT_SYSTEM_TIP).empty(); }));
        run(0.3, 1.0 / 60);
        SaveWalkFrame("timed_shop_renewed");
        renewalTips = Said(EVENT_SYSTEM_TIP);
        EXPECT_NE(base()->getTimerShopItemData().m_aCells[0][0].m_nGoodsId,
                  before.m_aCells[0][0].m_nGoodsId)
            << "the goods shown are other goods";
    }

    // The tower's first floor fought with the active team: the show, the victory, the gift and
    // the walk up to the next floor.
    void WalkTheTowerFight()
    {
        auto* tower = Push<UI_BabelBattle>(PANEL_BABEL_BATTLE);
        ASSERT_NE(tower, nullptr);
        ASSERT_TRUE(RunUntil([this] { return standIn.Tower().m_aTeam[3] != InvalidHeroGuid; }))
            << "the active team becomes the tower team";
        engine::ui::Layout* show = tower->getShowLayer();
        Press(tower->getWidgetByName("Button_fight"));
        ASSERT_TRUE(
            PlayUntil([show] { return show->getChildByTag(UI_BabelBattle::kTagResult) != nullptr; },
                      60 * 60));
        SaveWalkFrame("tower_fight_victory");
        ASSERT_TRUE(PlayUntil(
            [show] { return show->getChildByTag(UI_BabelBattle::kTagGift) != nullptr; }, 60 * 60));
        run(0.5, 1.0 / 60);
        SaveWalkFrame("tower_fight_gift");
        Press(
            Named(dynamic_cast<engine::ui::Widget*>(show->getChildByTag(UI_BabelBattle::kTagGift)),
                  "Button_cz"));
        ASSERT_TRUE(PlayUntil([tower] { return tower->getFloor().m_nFloor == 2; }, 60 * 10));
        run(0.5, 1.0 / 60);
        SaveWalkFrame("tower_next_floor");
    }

    // The prize boxes of the last battle, which only their panel id opens.
    void WalkThePrize()
    {
        game->TransformEvent(EVENT_POP_PANEL, -1, 0, 0);
        game->TransformEvent(EVENT_PUSH_PANEL, PANEL_BATTLE_PRIZE, 0, 0);
        ASSERT_NE(Await<UI_BattlePrize>(hub()), nullptr);
        run(2.5, 1.0 / 60);
        SaveWalkFrame("battle_prize");
        game->TransformEvent(EVENT_POP_PANEL, -1, 0, 0);
        run(0.3, 1.0 / 60);
    }

    // A stage's log as the stand-in holds it at the login: won with three stars, entered today
    // as often as given.
    void PlayedBefore(int stageId, int entriesToday)
    {
        Battle_Log played;
        played.m_nLastTime = static_cast<int32_t>(std::time(nullptr));
        played.m_ucEntriesToday = static_cast<uint8_t>(entriesToday);
        played.m_ucStars = 3;
        played.m_ucPassed = 1;
        standIn.SetStageLog(stageId, played);
    }

    // The sweep's results once they all show, kept, and closed by their back button.
    void ReadTheSweep(const char* frame)
    {
        UI_SaoDang* sweep = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            sweep = FindInTree<UI_SaoDang>(hub());
            return sweep != nullptr && sweep->getCompleteLayer()->isVisible();
        }));
        run(0.5, 1.0 / 60);
        SaveWalkFrame(frame);
        Press(Named(sweep->getRootWidget(), "button_back"));
        ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_SaoDang>(hub()) == nullptr; }));
        UI_SaoDang::saoDangData.clear();
        run(1.0, 1.0 / 60);
        // The runs' experience may have raised a level: its popup, closed by a tap.
        if (auto* levelUp = FindInTree<UI_LevelUpReward>(hub())) {
            run(4.0, 1.0 / 60);
            CloseBy(levelUp, levelUp->getRootWidget());
        }
    }

    // The first stage, won before: one sweep spends a ticket, then sweeping many asks first
    // for the gems of the runs past the tickets left.
    void WalkTheSweeps()
    {
        UI_CopySceneInfo* details = OpenTheFirstStagesDetails();
        ASSERT_NE(details, nullptr);
        Press(Named(details->getRootWidget(), "Button_cao_1"));
        ReadTheSweep("stage_sweep_once_results");
        Press(Named(details->getRootWidget(), "Button_cao_2"));
        sweepManyBox = ReadBox("stage_sweep_many_confirm", "Button_yes");
        // The details hang in the chapter list; the box over them covers the screen from its
        // corner all the same, its words in the middle.
        EXPECT_TRUE(lastBoxPlace.getMinX() == 0 && lastBoxPlace.getMinY() == 0)
            << "the box is laid at " << testing_support::BoxText(lastBoxPlace);
        ReadTheSweep("stage_sweep_many_results");
    }

    // The elite map from the chapter list's switch, and the elite stage's details, entered as
    // often as a day allows; null when a step did not come.
    UI_CopySceneInfo* OpenTheUsedUpEliteStage()
    {
        auto* chapters = FindInTree<UI_CopySceneCategoryList>(hub());
        EXPECT_NE(chapters, nullptr);
        if (chapters == nullptr) {
            return nullptr;
        }
        Press(Named(chapters->getRootWidget(), "Button_e"));
        EXPECT_TRUE(RunUntil(
            [this] { return !hubStack().empty() && hubStack().back() == PANEL_COPY_SCENE_MAP; }));
        auto* map = Await<UI_CopySceneMap>(hub());
        EXPECT_NE(map, nullptr);
        if (map == nullptr) {
            return nullptr;
        }
        Press(Named(map->getChapterNode(demoworld::kFirstChapter), "Button_1"));
        EXPECT_TRUE(RunUntil([this] {
            return !hubStack().empty() && hubStack().back() == PANEL_COPY_SCENE_CATEGORY_LIST;
        }));
        run(1.0, 1.0 / 60);
        // The elite list opens on its newest stage's details.
        auto* details = Await<UI_CopySceneInfo>(hub());
        EXPECT_NE(details, nullptr);
        if (details != nullptr) {
            EXPECT_EQ(details->getRemaining(), 0) << "the elite stage's entries are used up";
        }
        return details;
    }

    // The elite stage entered as often as a day allows: its fight offers the entries back for
    // gems, and the purchase says it is made.
    void WalkTheStageReset()
    {
        auto* details = OpenTheUsedUpEliteStage();
        ASSERT_NE(details, nullptr);
        SaveWalkFrame("stage_elite_entries_used");
        events.events.clear();
        Press(Named(details->getRootWidget(), "Button_fight"));
        resetBox = ReadBox("stage_reset_offer", "Button_yes");
        ASSERT_TRUE(RunUntil([this] { return !Said(EVENT_SYSTEM_TIP).empty(); }));
        run(0.5, 1.0 / 60);
        SaveWalkFrame("stage_reset_bought");
        resetTips = Said(EVENT_SYSTEM_TIP);
        EXPECT_EQ(details->getRemaining(), demoworld::kDailyEntries)
            << "the details show the entries bought back";
    }

    // A friend's card from the friend list, then the friend request read and accepted.
    void WalkTheFriends()
    {
        auto* list = OpenTheFriendList();
        ASSERT_NE(list, nullptr);
        SaveWalkFrame("friend_list");
        Press(list->getListView()->getItem(0));
        auto* card = Await<UI_FriendInfo>(hub());
        ASSERT_NE(card, nullptr);
        SaveWalkFrame("friend_info");
        Press(Named(card->getRootWidget(), "button_back_Copy0"));
        ASSERT_TRUE(RunUntil([this] { return FindInTree<UI_FriendInfo>(hub()) == nullptr; }));

        auto* friends = Push<UI_Friend>(PANEL_FRIEND);
        ASSERT_NE(friends, nullptr);
        Press(Named(friends->getRootWidget(), "Button_qh"));
        auto* requests = Await<UI_FriendApplyMsg>(hub());
        ASSERT_NE(requests, nullptr);
        ASSERT_GT(requests->getListView()->getItems()->count(), 0u);
        SaveWalkFrame("friend_application");
        Press(Named(requests->getListView()->getItem(0), "Button_yes"));
        ASSERT_TRUE(
            RunUntil([requests] { return requests->getListView()->getItems()->count() == 0; }));
        run(0.5, 1.0 / 60);
        SaveWalkFrame("friend_application_accepted");
    }

    // A friend's letter read, then the system gift opened and its prizes claimed.
    void WalkTheMail()
    {
        auto* box = Push<UI_MailBox>(PANEL_MAIL_BOX);
        ASSERT_NE(box, nullptr);
        ASSERT_GE(box->getMails().size(), 2u);
        Press(box->getListView()->getItem(0));
        auto* letter = Await<UI_MailContent>(box);
        ASSERT_NE(letter, nullptr);
        SaveWalkFrame("mail_letter");
        CloseBy(letter, Named(letter->getLayoutRoot(), "button_back"));

        // The letter read, the box lists the mails anew: the gift's row is found by its key.
        const auto giftRow = [box] {
            const std::vector<Mail>& mails = box->getMails();
            return std::find_if(
                       mails.begin(), mails.end(),
                       [](const Mail& mail) { return mail.m_nIdA == demomail::kGiftKeyA; }) -
                   mails.begin();
        };
        ASSERT_LT(giftRow(), static_cast<long>(box->getMails().size()));
        Press(box->getListView()->getItem(static_cast<unsigned int>(giftRow())));
        auto* gift = Await<UI_MailContent>(box);
        ASSERT_NE(gift, nullptr);
        EXPECT_EQ(gift->getMail().m_nIdA, demomail::kGiftKeyA);
        SaveWalkFrame("mail_gift");
        Press(Named(gift->getLayoutRoot(), "Button"));
        ASSERT_TRUE(RunUntil([box, &giftRow] { return box->getMails()[giftRow()].m_ucRead == 1; }));
        run(1.0, 1.0 / 60);
        SaveWalkFrame("mail_gift_claimed");
    }

    std::string sweepManyBox;
    std::string resetBox;
    std::vector<std::string> resetTips;
    std::vector<std::string> renewalTips;
    int picked = 0;
    int inFirstSlot = 0;
};

}  // namespace

// One login for the whole walk, which keeps it short.
TEST_F(ResultsScreenWalkTest, TheResultsPurchasesAndPopupsFindAllTheyAskFor)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    PlayedBefore(demoworld::kFirstChapterStages[0].id, 0);
    PlayedBefore(demoworld::kEliteStage.id, demoworld::kDailyEntries);
    LogCapture log;
    BeginAndReachHome(ReachTheLoginScreen());
    WalkTheSweeps();
    EXPECT_NE(sweepManyBox, "") << "sweeping past the tickets asks for the gems first";
    WalkTheStageReset();
    EXPECT_NE(resetBox, "") << "the entries' offer says its price";
    EXPECT_EQ(resetTips, std::vector<std::string>{"购买成功!"});
    WalkTheFriends();
    WalkTheMail();
    WalkTheBloodline();
    EXPECT_NE(picked, 0);
    EXPECT_EQ(inFirstSlot, picked) << "the piece picked fills the slot the picker was opened for";
    WalkTheEnhance();
    WalkTheDecomposition();
    WalkTheRenewal();
    EXPECT_EQ(renewalTips, std::vector<std::string>{"商品已刷新"});
    WalkTheTowerFight();
    WalkThePrize();
    EXPECT_EQ(MissingLines(log), std::vector<std::string>());
}

// With the day's resets bought, the used-up elite stage's fight offers none: a box says why, and
// nothing is asked of the stand-in.
TEST_F(ResultsScreenWalkTest, AStageResetAtTheDaysLimitSaysWhy)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    PlayedBefore(demoworld::kEliteStage.id, demoworld::kDailyEntries);
    const int vip = standIn.Account().player.m_nVipLevel;
    standIn.SetStageResetsToday(demoshop::kStageResetsByVip[vip]);
    LogCapture log;
    BeginAndReachHome(ReachTheLoginScreen());
    ASSERT_NE(OpenTheFirstStagesDetails(), nullptr);
    auto* details = OpenTheUsedUpEliteStage();
    ASSERT_NE(details, nullptr);
    const testpeer::GameAccount before = standIn.Account();
    Press(Named(details->getRootWidget(), "Button_fight"));
    EXPECT_EQ(
        ReadBox("stage_reset_at_the_limit", "Button_yes"),
        WordDictory::sharedWordDictory()->GetWordDictoryByKey("IDS_20141012_RESET_ACS_TO_LIMIT"));
    EXPECT_EQ(details->getRemaining(), 0);
    const testpeer::GameAccount after = standIn.Account();
    EXPECT_EQ(after.player.m_nStageResets, before.player.m_nStageResets);
    EXPECT_EQ(after.base.m_SimpleInfo.m_nGems, before.base.m_SimpleInfo.m_nGems);
    EXPECT_EQ(MissingLines(log), std::vector<std::string>());
}
