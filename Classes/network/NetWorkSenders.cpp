// The typed requests screens, states and reply handlers send. Each builds its packet from the
// class's defaults, sets only what it carries, and leaves the limits of lists and texts to the
// packet class, which keeps what fits.
//
// ---- Session senders
// ---- Town, campaign and tower senders
// ---- Hero and item senders
// ---- Social senders
#include <cstdint>

#include "Classes/network/NetWorkManager.h"
#include "Classes/network/NetworkGameSide.h"
#include "Public/Packets/HeroPackets.h"
#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "Public/Packets/SocialPackets.h"
#include "Public/Packets/TowerPackets.h"
#include "base/Utility.h"

namespace {

// Dictionary key of the tip that askMakeFriends shows; ShowTipByKey looks up its text, so only the
// key lives here.
const char* const kAskedFriendTipKey = "IDS_2013_0717_ASKADDFRIEND";

// Reward ids travel in 16 bits, which the server reads unsigned.
const int kMaxRewardId = 0xFFFF;
// With kMaxRewardId, the accepted ids run from -32768 to 65535. Each accepted id is sent as its
// low 16 bits, so 40000 leaves as the bit pattern the server reads back as 40000.
const int kMinRewardId = INT16_MIN;

}  // namespace

// ---- Session senders

bool NetWorkManager::AskLogin(int guid, const std::string& uniqueId, const std::string& deviceName,
                              const std::string& systemName, const std::string& systemVersion,
                              const std::string& model, const std::string& localizedModel,
                              const std::string& channelUserId, const std::string& channelToken)
{
    // A new login: until it reaches a game server, there is no session to resume.
    m_bReconnectAllowed = false;
    // The channel's user id and token go into the account fields and the device's unique id into
    // the device id. The channel id is taken from the game side, not from the caller.
    CLAskLogin ask;
    ask.m_nGuid = guid;
    ask.m_strAccountId = channelUserId;
    ask.m_strToken = channelToken;
    ask.m_strDeviceId = uniqueId;
    ask.m_strDeviceName = deviceName;
    ask.m_strSystemName = systemName;
    ask.m_strSystemVersion = systemVersion;
    ask.m_strModel = model;
    ask.m_strLocalizedModel = localizedModel;
    ask.m_nChannelId = m_pSide->GetChannelId();
    return SendMsg(&ask);
}

bool NetWorkManager::AskLoginGameServer(int guid, const std::string& key)
{
    // From here on, the flag that allows a closed game-server connection to be reopened is set. It
    // is set before the send, so this login request already counts as resumable.
    m_bReconnectAllowed = true;
    CSAskLoginGame ask;
    ask.m_nGuid = guid;
    ask.m_strKey = key;
    // The device id comes from the game side. GameNetworkSide returns an empty id here until its
    // owner calls SetDeviceUniqueId.
    ask.m_strDeviceId = m_pSide->GetDeviceUniqueId();
    return SendMsg(&ask);
}

bool NetWorkManager::SendAskPlayerInfo(int playerId)
{
    CSAskPlayerInfo ask;
    ask.m_nGuid = playerId;
    return SendMsg(&ask);
}

bool NetWorkManager::AskEnterPersonalBase(int id)
{
    CSAskEnterPersonalBase ask;
    ask.m_nGuid = id;
    return SendMsg(&ask);
}

bool NetWorkManager::SendNickName(const std::string& name)
{
    CSInputNickName ask;
    ask.m_strNickName = name;
    return SendMsg(&ask);
}

bool NetWorkManager::askUpdateBeginnerGuideFlags(int flags)
{
    CSUpdateBeginnerGuideFlags ask;
    ask.setFlags(flags);
    return SendMsg(&ask);
}

// ---- Town, campaign and tower senders

bool NetWorkManager::SendBuildingOperation(int buildingId, CSBuildingOperation::eBOType type, int a,
                                           int b)
{
    CSBuildingOperation ask;
    ask.m_nObjectId = buildingId;
    // The enum is stored in the packet's int field. a and b are passed through unchanged as its
    // two parameters.
    ask.m_nOperation = type;
    ask.m_nParam1 = a;
    ask.m_nParam2 = b;
    return SendMsg(&ask);
}

bool NetWorkManager::AskPVEInfo(int stageId)
{
    CSAskPVEInfo ask;
    ask.m_nStageId = stageId;
    return SendMsg(&ask);
}

bool NetWorkManager::AskPvpInfo(int a, int b, int c)
{
    CSAskPVPInfo ask;
    ask.m_nValueA = a;
    ask.m_nValueB = b;
    ask.m_nValueC = c;
    return SendMsg(&ask);
}

bool NetWorkManager::AskCalcBattleResult(const std::string& key,
                                         const std::vector<ONE_BATTLE_DATA>& rounds,
                                         BATTLE_RESULT result, int a, int b, int c)
{
    CSAskCalcBattle ask;
    // The rounds, the result and the key go through the packet's setters, which keep only what
    // fits. a, b and c land in the round, boss-hit and assistant fields, in that order.
    ask.setBattleData(rounds);
    ask.setBattleResult(result);
    ask.SetBattleKey(key);
    ask.m_nRound = a;
    ask.m_nBossHits = b;
    ask.m_nAssistantId = c;
    return SendMsg(&ask);
}

bool NetWorkManager::askSweepPVE(int stageId, int times)
{
    CSSweepPVE ask;
    ask.m_nStageId = stageId;
    ask.m_nTimes = times;
    return SendMsg(&ask);
}

bool NetWorkManager::askLottery(int draws, int currency)
{
    CSAskLottery ask;
    // draws comes first among the parameters, but the two are separate fields, so the order of
    // assignment changes nothing.
    ask.m_nCurrency = currency;
    ask.m_nDraws = draws;
    return SendMsg(&ask);
}

bool NetWorkManager::askBuyShopItem(int kind, int parameter)
{
    CSAskShopBuyItem ask;
    ask.m_nKind = kind;
    ask.m_nParam = parameter;
    return SendMsg(&ask);
}

bool NetWorkManager::askBuyItemInTimerShop(kTimerShopTab tab, int goodsId)
{
    CSAskBuyItemInTimerShop ask;
    ask.m_nTab = tab;
    ask.m_nGoodsId = goodsId;
    return SendMsg(&ask);
}

bool NetWorkManager::askBabelInfo()
{
    CSAskBabelInfo ask;
    return SendMsg(&ask);
}

bool NetWorkManager::askBabelSetTeam(const HeroGuid (&team)[4])
{
    CSBabelSetTeam ask;
    // There are exactly four slots, 0 to 3, and each gets the hero at the same index. Because the
    // parameter is an array reference, the caller must supply all four.
    for (int slot = 0; slot < 4; ++slot) {
        ask.SetTeam(slot, team[slot]);
    }
    return SendMsg(&ask);
}

bool NetWorkManager::askBabelGetReward(bool daily, int level)
{
    CSBabelGetReward ask;
    // A daily claim ignores level and sends DAILY_REWARD in the level field.
    // askBabelGetReward(true, 7) sends DAILY_REWARD; askBabelGetReward(false, 7) sends 7.
    ask.m_nLevel = daily ? CSBabelGetReward::DAILY_REWARD : level;
    return SendMsg(&ask);
}

bool NetWorkManager::askBabelCalc(bool flag, const std::map<HeroGuid, float>& heroHp, int level,
                                  const std::vector<float>& enemyHp)
{
    CSBabelCalc ask;
    // A std::map is visited in HeroGuid order, so each hero is added once and in a fixed order,
    // whatever order the caller inserted them in.
    for (const auto& entry : heroHp) {
        ask.AddHeroHPPercent(entry.first, entry.second);
    }
    ask.SetTargetPercent(enemyHp);
    ask.m_nLevel = level;
    // The bool travels as 1 or 0.
    ask.m_nWaitFlag = flag ? 1 : 0;
    return SendMsg(&ask);
}

bool NetWorkManager::askBabelReset(int kind)
{
    CSResetBabel ask;
    ask.m_nKind = kind;
    return SendMsg(&ask);
}

bool NetWorkManager::askGetDailyQuestReward(int id)
{
    return SendReward(CSGetReward::REWARD_DAILY_QUEST, id);
}

bool NetWorkManager::askGetQuestReward(int id)
{
    return SendReward(CSGetReward::REWARD_GROWTH_QUEST, id);
}

bool NetWorkManager::askGetOpenServerReward(int id)
{
    return SendReward(CSGetReward::REWARD_OPEN_SERVER, id);
}

bool NetWorkManager::askGetContinuousSignInReward(int id)
{
    return SendReward(CSGetReward::REWARD_CONTINUOUS_SIGN_IN, id);
}

// Shared by the four reward senders above, which differ only in kind. An out-of-range id leaves
// nothing on the wire, so this logs it, ends the waiting indicator itself and returns false.
bool NetWorkManager::SendReward(int kind, int id)
{
    // Cut to 16 bits, the id would name another reward, which the server would then give.
    if (id < kMinRewardId || id > kMaxRewardId) {
        SDK_Log("reward request of kind %d not sent: id %d does not fit its 16-bit field", kind,
                id);
        m_pSide->EndWaiting();
        return false;
    }
    CSGetReward ask;
    // The kind is cast without a check. In this file only the four senders above call this, each
    // with a CSGetReward constant.
    ask.m_sKind = static_cast<int16_t>(kind);
    // The id goes through uint16_t first. An id above 32767, such as 40000, fills the unsigned 16
    // bits as 40000, and those same bits are then kept in the signed member.
    ask.m_sId = static_cast<int16_t>(static_cast<uint16_t>(id));
    return SendMsg(&ask);
}

bool NetWorkManager::askPayCDKey(const std::string& code)
{
    CSAskPayCDKey ask;
    ask.SetCode(code);
    return SendMsg(&ask);
}

// ---- Hero and item senders

bool NetWorkManager::SendHeroOperation(int operation, const HeroGuid& target,
                                       const std::vector<HeroGuid>& heroes)
{
    CSHeroOperation ask;
    // The operation first: the list limit depends on it.
    ask.m_ucOperation = static_cast<uint8_t>(operation);
    // Sell and split have no single target and pass InvalidHeroGuid here.
    ask.m_Target = target;
    for (const HeroGuid& hero : heroes) {
        ask.AddHero(hero);
    }
    return SendMsg(&ask);
}

// Covers operations on one hero with one small number: a team slot, a destiny slot or a skill. The
// number is cast to 8 bits, so only 0 to 255 arrive unchanged; 300 would arrive as 44.
bool NetWorkManager::SendHeroCountOperation(int operation, const HeroGuid& hero, int count)
{
    CSHeroOperation ask;
    ask.m_ucOperation = static_cast<uint8_t>(operation);
    ask.m_Target = hero;
    ask.m_ucCount = static_cast<uint8_t>(count);
    return SendMsg(&ask);
}

bool NetWorkManager::AddHeroToTeam(int slotKey, const HeroGuid& hero)
{
    return SendHeroCountOperation(HERO_OP_ADD_TO_TEAM, hero, slotKey);
}

bool NetWorkManager::HeroSellRequest(const std::set<HeroGuid>& heroes)
{
    // The set is copied into a vector in its sorted order, so each hero appears at most once.
    return SendHeroOperation(HERO_OP_SELL, InvalidHeroGuid,
                             std::vector<HeroGuid>(heroes.begin(), heroes.end()));
}

bool NetWorkManager::HeroUpgradeRequest(const HeroGuid& target,
                                        const std::vector<HeroGuid>& materials)
{
    return SendHeroOperation(HERO_OP_UPGRADE, target, materials);
}

bool NetWorkManager::HeroEvolveRequest(const HeroGuid& target, int index,
                                       const std::vector<HeroGuid>* materials)
{
    CSHeroOperation ask;
    ask.m_ucOperation = HERO_OP_EVOLVE;
    ask.m_Target = target;
    ask.m_ucChoice = static_cast<uint8_t>(index);
    // Materials are attached only for a choice above 0 that comes with a list. Choice 0, or a null
    // list, sends the target alone.
    if (index > 0 && materials != nullptr) {
        for (const HeroGuid& hero : *materials) {
            ask.AddHero(hero);
        }
    }
    return SendMsg(&ask);
}

bool NetWorkManager::HeroSplitRequest(const std::vector<HeroGuid>& heroes)
{
    return SendHeroOperation(HERO_OP_SPLIT, InvalidHeroGuid, heroes);
}

bool NetWorkManager::HeroBloodAwakeRequest(const HeroGuid& target,
                                           const std::vector<HeroGuid>& materials)
{
    return SendHeroOperation(HERO_OP_BLOOD_AWAKE, target, materials);
}

bool NetWorkManager::HeroBloodBringupRequest(const HeroGuid& target, const std::vector<int>& items)
{
    CSHeroOperation ask;
    ask.m_ucOperation = HERO_OP_BLOOD_BRINGUP;
    ask.m_Target = target;
    for (int item : items) {
        // These are item ids added as treasures, not heroes. That is why this sender builds its
        // own packet instead of using SendHeroOperation, which takes only HeroGuid lists.
        ask.AddTreasure(item);
    }
    return SendMsg(&ask);
}

bool NetWorkManager::HeroSkillLvupRequest(const HeroGuid& hero, int skill)
{
    return SendHeroCountOperation(HERO_OP_SKILL_LEVELUP, hero, skill);
}

bool NetWorkManager::HeroSkillUpgradeRequest(const HeroGuid& hero, int skill)
{
    return SendHeroCountOperation(HERO_OP_SKILL_UPGRADE, hero, skill);
}

bool NetWorkManager::AddHeroToDestinyChain(int slotKey, const HeroGuid& hero)
{
    return SendHeroCountOperation(HERO_OP_ADD_TO_DESTINY, hero, slotKey);
}

// Each command puts its value into the one field it uses. Setting the leader fills m_nLeader, and
// setting or clearing a team fills the team index. Every other command, including clearing a
// destiny chain and unlocking a destiny cell, fills m_nDestinyValue.
bool NetWorkManager::SendChangeTeam(int command, int value)
{
    CSChangeTeam ask;
    ask.m_nCommand = command;
    switch (command) {
        case CSChangeTeam::CMD_SET_LEADER:
            ask.m_nLeader = value;
            break;
        case CSChangeTeam::CMD_SET_ACTIVE_TEAM:
        case CSChangeTeam::CMD_CLEAR_TEAM:
            ask.m_nTeamIndex = value;
            break;
        default:
            ask.m_nDestinyValue = value;
            break;
    }
    return SendMsg(&ask);
}

bool NetWorkManager::ChangeActiveHeroTeam(int team)
{
    return SendChangeTeam(CSChangeTeam::CMD_SET_ACTIVE_TEAM, team);
}

bool NetWorkManager::askChangeHeroTeamLeader(int leader)
{
    return SendChangeTeam(CSChangeTeam::CMD_SET_LEADER, leader);
}

bool NetWorkManager::RemoveAllFromHeroTeam(int team)
{
    return SendChangeTeam(CSChangeTeam::CMD_CLEAR_TEAM, team);
}

bool NetWorkManager::RemoveAllFromDestinyChain(int chain)
{
    return SendChangeTeam(CSChangeTeam::CMD_CLEAR_DESTINY_CHAIN, chain);
}

bool NetWorkManager::askUnlockDestinyCell(int cell)
{
    return SendChangeTeam(CSChangeTeam::CMD_UNLOCK_DESTINY_CELL, cell);
}

bool NetWorkManager::askExchangeHeropart(int heropart, int universalParts)
{
    CSExchangeHeropart ask;
    ask.setHeropartInfo(heropart);
    ask.m_nUniversalParts = universalParts;
    return SendMsg(&ask);
}

bool NetWorkManager::askSynthesizeItem(int itemId)
{
    CSTreasureOperate ask;
    ask.m_nMode = 0;
    ask.setItemId(itemId);
    return SendMsg(&ask);
}

bool NetWorkManager::askLevelUpSuperItemCell(int item, int cell)
{
    CSSuperItemOperate ask;
    ask.m_nOperation = 0;
    ask.m_nItemIndex = item;
    ask.m_nCellIndex = cell;
    return SendMsg(&ask);
}

// ---- Social senders

bool NetWorkManager::searchPlayer(int searchedPlayerId, int ownPlayerId)
{
    CSSearchPlayer ask;
    // The searched player comes first among the parameters, but the own id is set first here; both
    // are separate fields.
    ask.m_nOwnId = ownPlayerId;
    ask.m_nSearchedId = searchedPlayerId;
    return SendMsg(&ask);
}

bool NetWorkManager::askMakeFriends(int playerId)
{
    CSMakeFriends ask;
    ask.m_nPlayerId = playerId;
    // The tip is shown whether or not the packet was buffered, and the send's result is returned
    // unchanged.
    const bool sent = SendMsg(&ask);
    m_pSide->ShowTipByKey(kAskedFriendTipKey);
    return sent;
}

bool NetWorkManager::makeFriendApprove(const PlayerPrimInfoWithAssisHero& player, bool approve)
{
    CSMakeFriendApprove ask;
    ask.m_Requester = player;
    // The requester is copied whole, then the last byte of its name array is set to zero. This
    // keeps the name terminated within the array even when the copy filled it.
    ask.m_Requester.m_szName[PlayerPrimInfoWithAssisHero::NAME_SIZE - 1] = '\0';
    ask.m_ucAccept = approve ? 1 : 0;
    return SendMsg(&ask);
}

bool NetWorkManager::deleteFriend(int playerId)
{
    CSDeleteFriends ask;
    ask.m_nFriendId = playerId;
    return SendMsg(&ask);
}

bool NetWorkManager::askFriendList()
{
    CSAskFriendList ask;
    return SendMsg(&ask);
}

bool NetWorkManager::askFriendMsg()
{
    CSAskFriendMsg ask;
    return SendMsg(&ask);
}

bool NetWorkManager::askFriendRequestMsg()
{
    CSAskFriendReqMsg ask;
    return SendMsg(&ask);
}

bool NetWorkManager::askFriendMsgAllRead()
{
    CSAskFriendMsgAllRead ask;
    return SendMsg(&ask);
}

bool NetWorkManager::askClearMakeFriendsMsg()
{
    CSClearMakeFriendsMsg ask;
    const bool sent = SendMsg(&ask);
    // The waiting indicator starts only for a buffered request, so a failed send leaves none
    // running.
    if (sent) {
        m_pSide->BeginWaiting();
    }
    return sent;
}

bool NetWorkManager::askGetMailPrize(const Mail& mail)
{
    CSMailOperate ask;
    ask.SetMail(mail);
    ask.m_nOperation = CSMailOperate::OP_TAKE_ATTACHMENTS;
    // Taking attachments starts the waiting indicator once the request is buffered; marking a mail
    // as read, below, does not.
    const bool sent = SendMsg(&ask);
    if (sent) {
        m_pSide->BeginWaiting();
    }
    return sent;
}

bool NetWorkManager::askSetMailReadFlag(const Mail& mail)
{
    CSMailOperate ask;
    ask.SetMail(mail);
    ask.m_nOperation = CSMailOperate::OP_MARK_READ;
    return SendMsg(&ask);
}

bool NetWorkManager::sendEnergyGift(int playerId)
{
    CSGiveEnergGift ask;
    ask.m_nFriendId = playerId;
    ask.m_sValue = 0;
    return SendMsg(&ask);
}

bool NetWorkManager::takeEnergyGift(int playerId)
{
    CSTakeEnergyGift ask;
    ask.m_nFriendId = playerId;
    return SendMsg(&ask);
}

bool NetWorkManager::askRankingList(int type)
{
    CSAskRankingList ask;
    ask.m_nType = type;
    return SendMsg(&ask);
}
