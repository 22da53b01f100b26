// Mail and rankings against the stand-in, by finger from the hub: the home page's menu opens the
// mail box, the system gift is opened and claimed, its hero joins the roster; then the home
// page's ranking button opens the rankings and a row opens the player's card.
#include <algorithm>

#include "Classes/UI/mail/UI_MailBox.h"
#include "Classes/UI/mail/UI_MailContent.h"
#include "Classes/UI/rankinglist/UI_PlayerInfoInRankingList.h"
#include "Classes/UI/rankinglist/UI_RankingList.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "tests/Classes/gamestate/StandInRoad.h"
#include "tests/peer/DemoMail.h"

using namespace startup_road;

namespace {

engine::ui::Widget* Named(engine::ui::Widget* root, const char* name)
{
    return engine::ui::UIHelper::seekWidgetByName(root, name);
}

int HeroesOfKind(const PersonalBaseInfo& base, int heroId)
{
    int count = 0;
    for (const auto& owned : base.m_mapHeroes) {
        count += owned.second.m_nHeroId == heroId ? 1 : 0;
    }
    return count;
}

}  // namespace

TEST_F(StandInStageTest, TheGiftMailIsClaimedAndItsHeroArrivesThenTheRankingsShowACard)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    KeepStandInLog();
    ReachHomeWithTheTown();
    run(1.0, 1.0 / 60);
    auto* home = dynamic_cast<UI_HomePage*>(hub() != nullptr ? hub()->getCurrentPage() : nullptr);
    ASSERT_NE(home, nullptr);
    // The mail button sits in the page's first menu, beside the player's information.
    engine::ui::Widget* mailButton = Named(home, "Button_mail");
    ASSERT_NE(mailButton, nullptr);
    Press(Named(static_cast<engine::ui::Widget*>(mailButton->getParent()), "Button_r"));
    run(1.0, 1.0 / 60);
    ASSERT_TRUE(home->isSubMenuOpen(0));
    Press(mailButton);
    ASSERT_TRUE(RunUntil([this] { return hubStack() == std::vector<int>{PANEL_MAIL_BOX}; }));
    run(1.0, 1.0 / 60);
    auto* box = FindInTree<UI_MailBox>(hub());
    ASSERT_NE(box, nullptr);
    // The friend's letter and the gift are unread, the newer first; the sign-in mail was read.
    ASSERT_EQ(box->getMails().size(), 3u);
    EXPECT_EQ(box->getMails()[0].m_llTime, demomail::kFriendTime);
    EXPECT_EQ(box->getMails()[1].m_llTime, demomail::kGiftTime);
    EXPECT_EQ(box->getMails()[2].m_llTime, demomail::kSignInTime);
    testing_support::OffscreenGL::shared()->saveFrame("standin_mail_box");

    const int giftHero = demomail::kGiftPrizes[0].id;
    const PersonalBaseInfo before = standIn.Account().base;
    Press(box->getListView()->getItem(1));
    ASSERT_TRUE(RunUntil([box] { return FindInTree<UI_MailContent>(box) != nullptr; }));
    run(0.5, 1.0 / 60);
    auto* content = FindInTree<UI_MailContent>(box);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getMail().m_nIdA, demomail::kGiftKeyA);
    testing_support::OffscreenGL::shared()->saveFrame("standin_mail_content");
    Press(Named(content->getLayoutRoot(), "Button"));

    // The stand-in pays the prizes and sends the mail back read and empty; the hero arrives.
    ASSERT_TRUE(RunUntil([this, giftHero, &before] {
        PersonalBaseData* base = game->GetDataCenter()->getPersonalBaseData();
        return HeroesOfKind(*base->getPersonalBaseData(), giftHero) ==
               HeroesOfKind(before, giftHero) + 1;
    })) << ::testing::PrintToString(StandInLog());
    ASSERT_TRUE(RunUntil(
        [box] { return box->getMails().size() == 3u && box->getMails()[1].m_ucRead == 1; }));
    const PersonalBaseInfo after = standIn.Account().base;
    EXPECT_EQ(after.m_SimpleInfo.m_nGold,
              before.m_SimpleInfo.m_nGold + demomail::kGiftPrizes[1].id);
    EXPECT_EQ(after.m_SimpleInfo.m_nGems,
              before.m_SimpleInfo.m_nGems + demomail::kGiftPrizes[2].id);
    EXPECT_EQ(box->getMails()[1].m_llTime, demomail::kGiftTime);
    EXPECT_EQ(box->getMails()[1].m_ucRead, 1) << "the claimed gift is read";
    EXPECT_EQ(FindInTree<UI_MailContent>(box), nullptr);

    // Back home, then the rankings from the page's ranking button.
    Press(Named(box->getRootWidget(), "button_back"));
    ASSERT_TRUE(RunUntil([this] { return hubStack().empty(); }));
    run(1.0, 1.0 / 60);
    home = dynamic_cast<UI_HomePage*>(hub()->getCurrentPage());
    ASSERT_NE(home, nullptr);
    Press(Named(home, "Button_phb"));
    ASSERT_TRUE(RunUntil([this] {
        return hubStack() == std::vector<int>{PANEL_RANKING_LIST} &&
               FindInTree<UI_RankingList>(hub()) != nullptr;
    }));
    auto* rankings = FindInTree<UI_RankingList>(hub());
    ASSERT_NE(rankings, nullptr);
    // A page holds 50 ranks.
    const size_t listed = std::min(demomail::kRankingRows, 50);
    ASSERT_TRUE(RunUntil(
        [rankings, listed] { return rankings->getListView()->getItems()->count() == listed; }));
    run(1.0, 1.0 / 60);
    EXPECT_EQ(Named(rankings->getRootWidget(), "fightpiont_num") != nullptr, true);
    testing_support::OffscreenGL::shared()->saveFrame("standin_ranking_list");
    Press(rankings->getListView()->getItem(0));
    ASSERT_TRUE(RunUntil(
        [rankings] { return FindInTree<UI_PlayerInfoInRankingList>(rankings) != nullptr; }));
    run(0.5, 1.0 / 60);
    auto* card = FindInTree<UI_PlayerInfoInRankingList>(rankings);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getPlayerId(), demomail::kBattleScores[0].playerId);
    testing_support::OffscreenGL::shared()->saveFrame("standin_ranking_card");
    Press(Named(card->getRootWidget(), "button_back"));
    run(0.5, 1.0 / 60);

    // "51-100" turns to the ranks past the first page, and back.
    Press(Named(rankings->getRootWidget(), "Button_100"));
    const size_t secondPage = demomail::kRankingRows - listed;
    ASSERT_TRUE(RunUntil([rankings, secondPage] {
        return rankings->getFirstRank() == 51 &&
               rankings->getListView()->getItems()->count() == secondPage;
    }));
    run(0.5, 1.0 / 60);
    testing_support::OffscreenGL::shared()->saveFrame("standin_ranking_second_page");
    Press(Named(rankings->getRootWidget(), "Button_100"));
    ASSERT_TRUE(RunUntil([rankings] { return rankings->getFirstRank() == 1; }));

    // The level tab lists the level ranking.
    Press(Named(rankings->getRootWidget(), "Button_2"));
    const size_t levels = listed;
    ASSERT_TRUE(RunUntil([rankings, levels] {
        return rankings->getType() == 1 && rankings->getListView()->getItems()->count() == levels;
    }));
    // The player's own row reads the level the hub's header shows.
    const int ownPlace = demomail::kOwnPlaces[1];
    auto* ownLevel = dynamic_cast<engine::ui::LabelAtlas*>(
        Named(rankings->getListView()->getItem(ownPlace), "fightpiont_num"));
    ASSERT_NE(ownLevel, nullptr);
    EXPECT_EQ(std::string(ownLevel->getStringValue()),
              std::to_string(game->GetDataCenter()->getPlayerData()->m_playerInfo.m_nLevel));
}
