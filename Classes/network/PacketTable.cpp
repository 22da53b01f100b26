// The packets the client receives: every class a login or game server sends, each registered
// once with the function that handles its reply. Classes the client only sends, and the heart
// beat, are not registered: a server that sends one has its frame skipped as unknown.
#include "Classes/network/MsgHandler.h"
#include "Classes/network/NetWorkManager.h"
#include "Public/Packets/CampaignPackets.h"
#include "Public/Packets/HeroPackets.h"
#include "Public/Packets/PlayerPackets.h"
#include "Public/Packets/SessionPackets.h"
#include "Public/Packets/SocialPackets.h"
#include "Public/Packets/TowerPackets.h"
#include "Public/Packets/TownPackets.h"
#include "base/PacketFactoryManager.h"

namespace {

// Ids 0 to 149.
const unsigned short kPacketIdCount = 150;

// Registers one reply class: a newly built factory for T, handed to the table together with the
// handler the reply goes to. Every registration below goes through this, so each class is named
// once beside its handler.
template <typename T>
void Reply(PacketFactoryManager& table, PacketHandlerFunc handler)
{
    table.RegisterFactory(new PacketFactory_T<T>(), handler);
}

// Six session classes: the login server's login reply, the game server's login and reconnect
// replies, operation responses, error codes and broadcasts.
void RegisterSessionReplies(PacketFactoryManager& table)
{
    Reply<LCAskLoginRet>(table, MSG_HANDLER::OnLCAskLoginRet);
    Reply<SCAskLoginGameRet>(table, MSG_HANDLER::onSCAskLoginGameRet);
    Reply<SCAskReconnectGameRet>(table, MSG_HANDLER::onSCAskReconnectGameRet);
    Reply<SCOperationResponse>(table, MSG_HANDLER::OnSCOperationResponse);
    Reply<SCErrorCode>(table, MSG_HANDLER::onSCErrorCode);
    Reply<SCSendBroadcast>(table, MSG_HANDLER::onSCSendBroadcast);
}

// Twelve classes covering the player's record, the personal base, hero parts, treasures, the
// heroes manual, super items, hero splits, achievements and hero changes.
void RegisterPlayerAndHeroReplies(PacketFactoryManager& table)
{
    Reply<SCSendPlayerInfo>(table, MSG_HANDLER::OnSendPlayerInfo);
    Reply<SCPlayerInfoChange>(table, MSG_HANDLER::OnPlayerInfoChange);
    Reply<SCEnterPersonalBaseRet>(table, MSG_HANDLER::OnSCEnterPersonalBaseRet);
    Reply<SCSendPersonalBaseInfo>(table, MSG_HANDLER::OnSendPersonalBaseInfo);
    Reply<SCPersonalBaseInfoChanged>(table, MSG_HANDLER::OnSCPersonalBaseInfoChanged);
    Reply<SCHeropartOperateionRet>(table, MSG_HANDLER::OnSCHeropartOperationRet);
    Reply<SCTreasureInfoChanged>(table, MSG_HANDLER::OnSCTreasureInfoChanged);
    Reply<SCHeroesManualChanged>(table, MSG_HANDLER::onSCHeroesManualChanged);
    Reply<SCSuperItemInfoChanged>(table, MSG_HANDLER::OnSCSuperItemBagInfoChanged);
    Reply<SCHeroSplitResult>(table, MSG_HANDLER::OnSCHeroSplitResult);
    Reply<SCSendAchievementDataChanged>(table, MSG_HANDLER::OnSCSendAchievementDataChanged);
    Reply<SCHeroInfoChanged>(table, MSG_HANDLER::OnSCHeroInfoChanged);
}

// Seven classes: campaign scene information, battle results, fight logs and added battle logs,
// sweep results, the battle assistant list and the Babel information.
void RegisterCampaignAndTowerReplies(PacketFactoryManager& table)
{
    Reply<SCSendCopysceneInfo>(table, MSG_HANDLER::OnSCSendCopysceneInfo);
    Reply<SCBattleResult>(table, MSG_HANDLER::OnSCBattleResult);
    Reply<SCSendFightLog>(table, MSG_HANDLER::OnSendFightLogInfo);
    Reply<SCAddBattleLog>(table, MSG_HANDLER::OnScAddBattleLog);
    Reply<SCSweepResult>(table, MSG_HANDLER::OnSCSweepResult);
    Reply<SCAskBattleAssistantListRet>(table, MSG_HANDLER::onSCAskBattleAssistantListRet);
    Reply<SCAskBabelInfoRet>(table, MSG_HANDLER::onSCAskBabelInfo);
}

// Thirteen classes: buildings, lottery, fane operations, login rewards, the shop and the timed
// shop, daily and growth quests, reward results and CD-key payment.
void RegisterTownShopAndRewardReplies(PacketFactoryManager& table)
{
    Reply<SCSendAllBuildingData>(table, MSG_HANDLER::OnSCSendAllBuildingData);
    Reply<SCSendBuildInfo>(table, MSG_HANDLER::OnBuildInfo);
    Reply<SCCreateBuilding>(table, MSG_HANDLER::OnCreateBuilding);
    Reply<SCAskLotteryRet>(table, MSG_HANDLER::OnScLotteryRet);
    Reply<SCFaneOperateRet>(table, MSG_HANDLER::OnSCFaneOperateRet);
    Reply<SCSendLoginReward>(table, MSG_HANDLER::OnSCSendLoginReward);
    Reply<SCShopBuyItemRet>(table, MSG_HANDLER::OnScShopbuyItem);
    Reply<SCDailyQuestDataChanged>(table, MSG_HANDLER::OnSCDailyQuestDataChanged);
    Reply<SCQuestDataChanged>(table, MSG_HANDLER::OnSCQuestDataChanged);
    Reply<SCGetRewardResult>(table, MSG_HANDLER::onSCGetRewardResult);
    Reply<SCPayCDKeyRet>(table, MSG_HANDLER::onSCPayCDKeyRet);
    Reply<SCSendTimerShopData>(table, MSG_HANDLER::OnScSendTimerShopData);
    Reply<SCTimerShopRet>(table, MSG_HANDLER::OnScTimerShopRet);
}

// Twenty-two classes: clan management, player search, friends and their requests and messages,
// mail, energy gifts given and taken, and ranking lists.
void RegisterSocialReplies(PacketFactoryManager& table)
{
    Reply<SCCreateClanRet>(table, MSG_HANDLER::onSCCreateClanRet);
    Reply<SCLeaveClanRet>(table, MSG_HANDLER::onSCLeaveClanRet);
    Reply<SCKickoutClanMemberRet>(table, MSG_HANDLER::onSCKickoutClanMemberRet);
    Reply<SCPromoteClanMemberRet>(table, MSG_HANDLER::onSCPromoteClanMemberRet);
    Reply<SCDemoteClanMemberRet>(table, MSG_HANDLER::onSCDemoteClanMemberRet);
    Reply<SCSearchClanRet>(table, MSG_HANDLER::onSCSearchClanRet);
    Reply<SCJoinClanRet>(table, MSG_HANDLER::onSCJoinClanRet);
    Reply<SCJoinClanApproveRet>(table, MSG_HANDLER::onSCJoinClanApproveRet);
    Reply<SCAskClanMemberInfoRet>(table, MSG_HANDLER::onSCAskClanMemberInfoRet);
    Reply<SCAskClanMessageRet>(table, MSG_HANDLER::onSCAskClanMessageRet);
    Reply<SCSearchPlayerRet>(table, MSG_HANDLER::onSCSearchPlayerRet);
    Reply<SCMakeFriendApproveRet>(table, MSG_HANDLER::onSCMakeFriendApproveRet);
    Reply<SCDeleteFriendRet>(table, MSG_HANDLER::onSCDeleteFriendRet);
    Reply<SCAskFriendReqMsgRet>(table, MSG_HANDLER::onSCAskFriendReqMsgRet);
    Reply<SCAskFriendListRet>(table, MSG_HANDLER::onSCAskFriendListRet);
    Reply<SCAskFriendMsgRet>(table, MSG_HANDLER::onSCAskFriendMsgRet);
    Reply<SCMail>(table, MSG_HANDLER::onSCMail);
    Reply<SCClearMakeFriendsMsgRet>(table, MSG_HANDLER::onSCClearMakeFriendsMsgRet);
    Reply<SCTakeEnergyGiftRet>(table, MSG_HANDLER::onSCTakeEnergyGiftRet);
    Reply<SCGiveFriendVitGiftRet>(table, MSG_HANDLER::onSCGiveFriendVitGiftRet);
    Reply<SCGetEnergyGiftFromFriend>(table, MSG_HANDLER::onSCGetFriendEnergyGift);
    Reply<SCRankingListRet>(table, MSG_HANDLER::OnSCRankingListRet);
}

}  // namespace

// The overload without parameters fills the process-wide table returned by
// PacketFactoryManager::GetInstancePtr; the other overload fills whichever table it is given.
void NetWorkManager::RegisterAllPacket()
{
    RegisterAllPacket(*PacketFactoryManager::GetInstancePtr());
}

void NetWorkManager::RegisterAllPacket(PacketFactoryManager& table)
{
    // Init comes first, so the table is sized for kPacketIdCount ids before any factory is added
    // to it.
    table.Init(kPacketIdCount);
    // The five groups register sixty classes in all, none of them twice, each with the handler
    // named beside it.
    RegisterSessionReplies(table);
    RegisterPlayerAndHeroReplies(table);
    RegisterCampaignAndTowerReplies(table);
    RegisterTownShopAndRewardReplies(table);
    RegisterSocialReplies(table);
}
