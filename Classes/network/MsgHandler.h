/*
 * Declares the free functions that handle server replies, grouped by game area. Each one takes the
 * handler and the packet, then returns a MSG_HANDLER_RETURN to the dispatcher. OK means the reply
 * was handled, FAILED marks a reply that could not be used, and KEEP holds a notice back for
 * later.
 */
#ifndef CLASSES_NETWORK_MSGHANDLER_H
#define CLASSES_NETWORK_MSGHANDLER_H

#include "base/PacketHandler.h"

// Forward declarations are enough because only pointers to these types appear.
class IMsgHandler;
class Packet;

// The reply handlers: one per packet a server sends, registered with the packet's factory. Each
// reads its packet as its own class and reaches the game through Game::sharedGame(); the first
// argument is not used.
namespace MSG_HANDLER {

// ---- Login, reconnect and broadcasts
MSG_HANDLER_RETURN OnLCAskLoginRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCAskLoginGameRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCAskReconnectGameRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN OnSendPlayerInfo(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN OnSCOperationResponse(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCSendBroadcast(IMsgHandler* handler, Packet* packet);

// ---- Server refusals
MSG_HANDLER_RETURN onSCErrorCode(IMsgHandler* handler, Packet* packet);

// ---- Player, base and hero replies
MSG_HANDLER_RETURN OnPlayerInfoChange(IMsgHandler* handler, Packet* packet);
// Forwards the result and second value as event parameters; stores nothing.
MSG_HANDLER_RETURN OnSCEnterPersonalBaseRet(IMsgHandler* handler, Packet* packet);
// Replaces the whole base record, with CleanUp before the new data is set.
MSG_HANDLER_RETURN OnSendPersonalBaseInfo(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN OnSCPersonalBaseInfoChanged(IMsgHandler* handler, Packet* packet);
// Kind 1 removes hero parts, kind 0 adds them, and other kinds are ignored.
MSG_HANDLER_RETURN OnSCHeropartOperationRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN OnSCTreasureInfoChanged(IMsgHandler* handler, Packet* packet);
// A hero id new to the handbook is also added to Game's first-time heroes.
MSG_HANDLER_RETURN onSCHeroesManualChanged(IMsgHandler* handler, Packet* packet);
// Opening the first cell of the first bag may move the beginner guide on.
MSG_HANDLER_RETURN OnSCSuperItemBagInfoChanged(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN OnSCHeroSplitResult(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN OnSCSendAchievementDataChanged(IMsgHandler* handler, Packet* packet);
// Returns FAILED only for a change kind the client does not know.
MSG_HANDLER_RETURN OnSCHeroInfoChanged(IMsgHandler* handler, Packet* packet);

// ---- Campaign, battle and tower replies
MSG_HANDLER_RETURN OnSCSendCopysceneInfo(IMsgHandler* handler, Packet* packet);
// Ends the wait and always switches to the home state through the transition, whatever the stage
// type.
MSG_HANDLER_RETURN OnSCBattleResult(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN OnSendFightLogInfo(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN OnScAddBattleLog(IMsgHandler* handler, Packet* packet);
// Ends the wait, keeps the sweep results in a static and shows the sweep popup.
MSG_HANDLER_RETURN OnSCSweepResult(IMsgHandler* handler, Packet* packet);
// Stores the tower state, sends the event for the reply kind and then ends the wait.
MSG_HANDLER_RETURN onSCAskBabelInfo(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCAskBattleAssistantListRet(IMsgHandler* handler, Packet* packet);

// ---- Town, shop, lottery, reward and quest replies
MSG_HANDLER_RETURN OnSCSendAllBuildingData(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN OnCreateBuilding(IMsgHandler* handler, Packet* packet);
// Outside the home state the notice goes to Game's pool and the handler returns
// MSG_RETURN_KEEP.
MSG_HANDLER_RETURN OnBuildInfo(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN OnScLotteryRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN OnSCFaneOperateRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN OnSCSendLoginReward(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN OnScShopbuyItem(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN OnScSendTimerShopData(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN OnScTimerShopRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN OnSCDailyQuestDataChanged(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN OnSCQuestDataChanged(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCGetRewardResult(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCPayCDKeyRet(IMsgHandler* handler, Packet* packet);

// ---- Friend, mail, ranking and clan replies
MSG_HANDLER_RETURN onSCSearchPlayerRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCMakeFriendApproveRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCDeleteFriendRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCAskFriendReqMsgRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCAskFriendListRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCAskFriendMsgRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCClearMakeFriendsMsgRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCTakeEnergyGiftRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCGiveFriendVitGiftRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCGetFriendEnergyGift(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCMail(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN OnSCRankingListRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCCreateClanRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCLeaveClanRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCKickoutClanMemberRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCPromoteClanMemberRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCDemoteClanMemberRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCSearchClanRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCJoinClanRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCJoinClanApproveRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCAskClanMemberInfoRet(IMsgHandler* handler, Packet* packet);
MSG_HANDLER_RETURN onSCAskClanMessageRet(IMsgHandler* handler, Packet* packet);

}  // namespace MSG_HANDLER

#endif
