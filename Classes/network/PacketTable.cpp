// The packets the client receives: every class a login or game server sends, each registered
// once with the function that handles its reply. A reply whose handler is not given here is
// still read, so that its frame is checked, and then dropped with a log line. Classes the client
// only sends, and the heart beat, are not registered: a server that sends one has its frame
// skipped as unknown.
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

template <typename T>
void Reply(PacketFactoryManager& table, PacketHandlerFunc handler = nullptr)
{
    table.RegisterFactory(new PacketFactory_T<T>(), handler);
}

void RegisterSessionReplies(PacketFactoryManager& table)
{
    Reply<LCAskLoginRet>(table, MSG_HANDLER::OnLCAskLoginRet);
    Reply<SCAskLoginGameRet>(table, MSG_HANDLER::onSCAskLoginGameRet);
    Reply<SCAskReconnectGameRet>(table, MSG_HANDLER::onSCAskReconnectGameRet);
    Reply<SCOperationResponse>(table, MSG_HANDLER::OnSCOperationResponse);
    Reply<SCErrorCode>(table, MSG_HANDLER::onSCErrorCode);
    Reply<SCSendBroadcast>(table, MSG_HANDLER::onSCSendBroadcast);
}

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

void RegisterTownShopAndRewardReplies(PacketFactoryManager& table)
{
    Reply<SCSendAllBuildingData>(table, MSG_HANDLER::OnSCSendAllBuildingData);
    Reply<SCSendBuildInfo>(table);
    Reply<SCCreateBuilding>(table);
    Reply<SCAskLotteryRet>(table);
    Reply<SCFaneOperateRet>(table);
    Reply<SCSendLoginReward>(table);
    Reply<SCShopBuyItemRet>(table);
    Reply<SCDailyQuestDataChanged>(table);
    Reply<SCQuestDataChanged>(table);
    Reply<SCGetRewardResult>(table);
    Reply<SCPayCDKeyRet>(table);
    Reply<SCSendTimerShopData>(table);
    Reply<SCTimerShopRet>(table);
}

void RegisterSocialReplies(PacketFactoryManager& table)
{
    Reply<SCCreateClanRet>(table);
    Reply<SCLeaveClanRet>(table);
    Reply<SCKickoutClanMemberRet>(table);
    Reply<SCPromoteClanMemberRet>(table);
    Reply<SCDemoteClanMemberRet>(table);
    Reply<SCSearchClanRet>(table);
    Reply<SCJoinClanRet>(table);
    Reply<SCJoinClanApproveRet>(table);
    Reply<SCAskClanMemberInfoRet>(table);
    Reply<SCAskClanMessageRet>(table);
    Reply<SCSearchPlayerRet>(table);
    Reply<SCMakeFriendApproveRet>(table);
    Reply<SCDeleteFriendRet>(table);
    Reply<SCAskFriendReqMsgRet>(table);
    Reply<SCAskFriendListRet>(table);
    Reply<SCAskFriendMsgRet>(table);
    Reply<SCMail>(table);
    Reply<SCClearMakeFriendsMsgRet>(table);
    Reply<SCTakeEnergyGiftRet>(table);
    Reply<SCGiveFriendVitGiftRet>(table);
    Reply<SCGetEnergyGiftFromFriend>(table);
    Reply<SCRankingListRet>(table);
}

}  // namespace

void NetWorkManager::RegisterAllPacket()
{
    RegisterAllPacket(*PacketFactoryManager::GetInstancePtr());
}

void NetWorkManager::RegisterAllPacket(PacketFactoryManager& table)
{
    table.Init(kPacketIdCount);
    RegisterSessionReplies(table);
    RegisterPlayerAndHeroReplies(table);
    RegisterCampaignAndTowerReplies(table);
    RegisterTownShopAndRewardReplies(table);
    RegisterSocialReplies(table);
}
