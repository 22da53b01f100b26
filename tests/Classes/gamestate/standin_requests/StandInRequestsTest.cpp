// The requests the client sends against the stand-in, each answered or refused with what the
// client shows: every typed sender of the network manager leaves no request unanswered, and the
// requests that need a server the demo does not have (a fight against another player, a stage it
// lacks) are refused with a tip; a nickname, the beginner guide's word, skill points bought and a
// session resumed after its connection was lost are answered as the real servers answer them.
#include "tests/Classes/gamestate/StandInRoad.h"

#include "tests/peer/DemoFriends.h"
#include "tests/peer/DemoSkills.h"

using namespace startup_road;

namespace {

const int kStageTheDemoLacks = 10099;
const int kShopSkillPoints = 7;

class StandInRequestsTest : public StandInStageTest {
protected:
    void SetUp() override
    {
        StandInStageTest::SetUp();
        if (!HasFatalFailure()) {
            KeepStandInLog();
        }
    }

    // Whether an event of the kind, with the text when one is given, came since the events were
    // cleared, waiting for it as long as a reply may take.
    bool Came(int kind, const std::string& text = std::string())
    {
        return RunUntil([this, kind, text] {
            for (const EventDefine& event : events.events) {
                if (event.index == kind && (text.empty() || event.strParam == text)) {
                    return true;
                }
            }
            return false;
        });
    }

    std::string Text(const char* key)
    {
        return WordDictory::sharedWordDictory()->GetWordDictoryByKey(key);
    }

    // The lines of the stand-in's log that hold the words.
    std::vector<std::string> LinesWith(const std::string& words)
    {
        std::vector<std::string> found;
        for (const std::string& line : StandInLog()) {
            if (line.find(words) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    const PlayerInfo& Player() { return game->GetDataCenter()->getPlayerData()->m_playerInfo; }
};

}  // namespace

// Every typed sender, with what a screen may send, gets an answer or a refusal from the stand-in:
// none goes unanswered, none has its connection closed.
TEST_F(StandInRequestsTest, NoRequestTheClientSendsGoesUnanswered)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    ReachHomeWithTheTown();
    NetWorkManager* network = game->GetNetworkManager();
    const testpeer::GameAccount account = standIn.Account();
    const HeroGuid hero(0, 1);
    const std::vector<std::function<void()>> senders = {
        [&] { network->SendAskPlayerInfo(account.guid); },
        [&] { network->SendNickName("Ayla"); },
        [&] { network->askUpdateBeginnerGuideFlags(Player().m_nBeginnerGuideFlags); },
        [&] { network->SendBuildingOperation(-1, CSBuildingOperation::BO_COLLECT, 0, 0); },
        [&] { network->AskPVEInfo(kStageTheDemoLacks); },
        [&] { network->AskPvpInfo(0, 0, 0); },
        [&] { network->AskCalcBattleResult("", {}, BATTLE_RESULT_LOSE, 0, 0, -1); },
        [&] { network->askSweepPVE(kStageTheDemoLacks, 1); },
        [&] { network->askLottery(1, 0); },
        [&] { network->askBuyShopItem(CSAskShopBuyItem::KIND_GOLD, -1); },
        [&] { network->askBuyShopItem(0, -1); },
        [&] { network->askBuyShopItem(2, -1); },
        [&] { network->askBuyShopItem(3, kStageTheDemoLacks); },
        [&] { network->askBuyShopItem(kShopSkillPoints, -1); },
        [&] { network->askBuyItemInTimerShop(kTimerShopTabNormal, -1); },
        [&] { network->askBabelInfo(); },
        [&] {
            const HeroGuid team[4] = {InvalidHeroGuid, InvalidHeroGuid, InvalidHeroGuid,
                                      InvalidHeroGuid};
            network->askBabelSetTeam(team);
        },
        [&] { network->askBabelGetReward(true, 0); },
        [&] { network->askBabelCalc(false, {}, 0, {}); },
        [&] { network->askBabelReset(0); },
        [&] { network->askGetDailyQuestReward(-1); },
        [&] { network->askGetQuestReward(-1); },
        [&] { network->askGetOpenServerReward(-1); },
        [&] { network->askGetContinuousSignInReward(-1); },
        [&] { network->askPayCDKey("NO-SUCH-CODE"); },
        [&] { network->AddHeroToTeam(0, hero); },
        [&] { network->HeroSellRequest({}); },
        [&] { network->HeroUpgradeRequest(hero, {}); },
        [&] { network->HeroEvolveRequest(hero, 0); },
        [&] { network->HeroSplitRequest({}); },
        [&] { network->HeroBloodAwakeRequest(hero, {}); },
        [&] { network->HeroBloodBringupRequest(hero, {}); },
        [&] { network->HeroSkillLvupRequest(hero, 0); },
        [&] { network->HeroSkillUpgradeRequest(hero, 0); },
        [&] { network->AddHeroToDestinyChain(-1, hero); },
        [&] { network->ChangeActiveHeroTeam(0); },
        [&] { network->askChangeHeroTeamLeader(0); },
        [&] { network->RemoveAllFromHeroTeam(0); },
        [&] { network->RemoveAllFromDestinyChain(-1); },
        [&] { network->askUnlockDestinyCell(-1); },
        [&] { network->askExchangeHeropart(-1, 0); },
        [&] { network->askSynthesizeItem(-1); },
        [&] { network->askLevelUpSuperItemCell(-1, -1); },
        [&] { network->searchPlayer(-1, account.guid); },
        [&] { network->makeFriendApprove(PlayerPrimInfoWithAssisHero(), false); },
        [&] { network->deleteFriend(-1); },
        [&] { network->askFriendList(); },
        [&] { network->askFriendMsg(); },
        [&] { network->askFriendRequestMsg(); },
        [&] { network->askFriendMsgAllRead(); },
        [&] { network->askClearMakeFriendsMsg(); },
        [&] { network->askGetMailPrize(Mail()); },
        [&] { network->askSetMailReadFlag(Mail()); },
        [&] { network->sendEnergyGift(-1); },
        [&] { network->takeEnergyGift(-1); },
        [&] { network->askRankingList(0); },
        // The last: once the stand-in says it came, it has taken every request before it.
        [&] { network->askMakeFriends(-1); },
    };
    for (const std::function<void()>& send : senders) {
        send();
    }
    ASSERT_TRUE(RunUntil([this] { return !LinesWith("asked -1 for friendship").empty(); }))
        << ::testing::PrintToString(StandInLog());
    EXPECT_EQ(LinesWith("no answer to"), std::vector<std::string>());
    EXPECT_EQ(LinesWith("is not played here"), std::vector<std::string>());
    EXPECT_EQ(LinesWith("refused, closed"), std::vector<std::string>());
    EXPECT_TRUE(states()->IsInState(kGameStateHomestead));
}

// What needs a server the demo lacks is refused with the tip the client has for it; a nickname,
// the guide's word and skill points are answered as the real server answers them.
TEST_F(StandInRequestsTest, EachRequestIsAnsweredOrRefusedWithWhatThePlayerSees)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    ReachHomeWithTheTown();
    NetWorkManager* network = game->GetNetworkManager();
    const std::string kTakenName = demofriends::kFriends[0].name;
    const std::string kFreeName = "Ayla Moonfield";
    struct Case {
        const char* name;
        std::function<void()> ask;
        std::function<bool()> answered;
    };
    const std::vector<Case> cases = {
        {"a fight against another player", [&] { network->AskPvpInfo(0, 0, 0); },
         [&] { return Came(EVENT_SYSTEM_TIP, Text("IDS_2013_0522_CANNOTFANDPVP")); }},
        {"a stage the demo lacks", [&] { network->AskPVEInfo(kStageTheDemoLacks); },
         [&] { return Came(EVENT_SYSTEM_TIP, "Server config error"); }},
        {"a nickname another player holds", [&] { network->SendNickName(kTakenName); },
         [&] {
             return RunUntil([this] {
                 for (const EventDefine& event : events.events) {
                     if (event.index == EVENT_NICKNAME_RESULT && event.nParam1 == 1) {
                         return true;
                     }
                 }
                 return false;
             });
         }},
        {"a free nickname", [&] { network->SendNickName(kFreeName); },
         [&] {
             return Came(EVENT_NICKNAME_CHANGED) && Player().GetNickName() == kFreeName &&
                    standIn.Account().player.GetNickName() == kFreeName;
         }},
        {"skill points bought", [&] { network->askBuyShopItem(kShopSkillPoints, -1); },
         [&] {
             const int cap = demoskills::SkillPointCap(Player().m_nVipLevel);
             return Came(EVENT_SYSTEM_TIP, "购买成功!") &&
                    RunUntil([this, cap] { return Player().m_nSkillPoints == cap; });
         }},
        {"the beginner guide's word", [&] { network->askUpdateBeginnerGuideFlags(0x30007); },
         [&] {
             return RunUntil(
                 [this] { return standIn.Account().player.m_nBeginnerGuideFlags == 0x30007; });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.events.clear();
        c.ask();
        EXPECT_TRUE(c.answered()) << ::testing::PrintToString(StandInLog());
    }

    // A lost connection is reopened by the next request, and the session resumes on it: the
    // request is served, nothing is refused and the player stays at home.
    const size_t connectionsBefore = LinesWith("game server: a client connected").size();
    network->Close();
    ASSERT_TRUE(network->askUpdateBeginnerGuideFlags(0x50009));
    EXPECT_TRUE(RunUntil([this] {
        return standIn.Account().player.m_nBeginnerGuideFlags == 0x50009;
    })) << ::testing::PrintToString(StandInLog());
    EXPECT_EQ(LinesWith("game server: a client connected").size(), connectionsBefore + 1);
    EXPECT_EQ(LinesWith("refused, closed"), std::vector<std::string>());
    EXPECT_TRUE(states()->IsInState(kGameStateHomestead));
}
