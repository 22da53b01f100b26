// The replies of the town, the shops, the lottery, the reward calendars, the quests and the
// gift codes. Building notices that arrive outside the home state wait in Game's pool until
// the home state has its building objects and replays them.
//
// ---- Buildings
// ---- Lottery, moon well and login reward
// ---- Shops
// ---- Quests and rewards
// ---- Gift codes
#include <algorithm>
#include <list>
#include <string>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/UI_LoginReward.h"
#include "Classes/UI/cdkey/UI_CDKEY.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/BuildingObjManager.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/gamestate/StateMachine.h"
#include "Classes/network/MsgHandler.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/Packets/TownPackets.h"
#include "Public/PublicFunc.h"
#include "base/Utility.h"
#include "engine/support/user_default/CCUserDefault.h"

namespace {

// The building notices' kinds.
enum BuildingNotice {
    // Kinds 2 and 4 have no entry here. A notice of any kind not listed reaches the default case
    // and changes nothing.
    NOTICE_GUIDE = 1,
    NOTICE_UPGRADED = 3,
    NOTICE_FULL = 5,
    NOTICE_COLLECTED = 6,
    NOTICE_IDLE = 7,
    NOTICE_IDLE_AGAIN = 8,
    NOTICE_SPEED_BONUS_STARTED = 9,
    NOTICE_SPEED_BONUS_ENDED = 10,
    NOTICE_PRODUCING = 11,
    NOTICE_PRODUCED_FROM_RESERVE = 12,
};

// "sound/buy.wav".
const int kBuySoundEffect = 46;

// The key goes through keyStrWithSrvId, so each server keeps its own stored reward id.
const char* const kLoginRewardKey = "rewardId";

const float kSecondsPerHour = 3600.0f;

// Nothing here checks for a null data center. Every building, shop and quest handler dereferences
// it through Base() or Center().
DataCenter* Center()
{
    return Game::sharedGame()->GetDataCenter();
}

PersonalBaseData* Base()
{
    return Center()->getPersonalBaseData();
}

std::string Dictionary(const char* key)
{
    return WordDictory::sharedWordDictory()->GetWordDictoryByKey(key);
}

void ShowTip(const std::string& text)
{
    Game::sharedGame()->PopupSystemTips(text.c_str());
}

// ---- Buildings

void ReplaceTown(const SCSendAllBuildingData& town)
{
    // Each record is passed to addBuilding by address. EVENT_BUILDINGS_RECEIVED fires once, after
    // every record has been added.
    PersonalBaseData* base = Base();
    for (const Building& record : town.m_vecBuildings) {
        base->addBuilding(&record);
    }
    Game::sharedGame()->TransformEvent(EVENT_BUILDINGS_RECEIVED, 0, 0, 0);
}

// Each known record is overwritten whole, keyed by object id. Unknown ids are logged and skipped,
// and no event fires for an update.
void UpdateTown(const SCSendAllBuildingData& town)
{
    PersonalBaseData* base = Base();
    for (const Building& record : town.m_vecBuildings) {
        if (Building* stored = base->getBuildingDataByObjID(record.m_nObjectId)) {
            *stored = record;
        } else {
            SDK_Log("building update for unknown building %d: skipped", record.m_nObjectId);
        }
    }
}

// The guide step a notice of kind 1 opens, by logic type; 0 for none.
int GuideStepFor(int logicType)
{
    switch (logicType) {
        case BUILDING_LOGIC_WAR_TREE:
            return 202;
        case BUILDING_LOGIC_MOON_WELL:
            return 195;
        case BUILDING_LOGIC_TOWN_HALL:
            return 411;
        default:
            return 0;
    }
}

void ShowBuildingGuide(const Building& record)
{
    // The guide is applied once. The building is set idle at the end, so a repeated notice finds
    // it idle and does nothing.
    if (record.m_nState == BuildingObj::STATE_IDLE) {
        return;
    }
    const int step = GuideStepFor(record.m_nLogicType);
    if (step != 0) {
        BeginnerGuideLayer::ShowBeginnerGuide(step, nullptr);
    }
    if (record.m_nLogicType == BUILDING_LOGIC_MOON_WELL) {
        // The moon well also marks the land guide as done, in addition to its guide step.
        Center()->getBeginnerData()->setLandGuided();
    }
    Base()->setBuildingState(record.m_nObjectId, BuildingObj::STATE_IDLE);
}

void FinishUpgrade(Building& record, BuildingObj* object)
{
    Game* game = Game::sharedGame();
    const int id = record.m_nObjectId;
    // The finish time comes from the server clock, not the device clock.
    record.m_nLastLevelTime = game->GetServerTimeNow();
    // The level is the server's: one at the top of the range stays there.
    Base()->changeBuildingLevel(ClampToInt(static_cast<long long>(record.m_nLevel) + 1), id);
    Base()->setBuildingState(id, BuildingObj::STATE_IDLE);
    // The object is null while the town's objects are not built. The record and level still
    // change, and only the object's own reaction is skipped.
    if (object != nullptr) {
        object->OnUpgraded();
    }
    game->TransformEvent(EVENT_BUILDING_UPGRADED, id, 0, 0);
}

// The time a full production takes at the level's output. A building that yields nothing per
// hour would never fill: its countdown is 0 rather than a division by zero.
int ProductionSeconds(const Building& record)
{
    // Index 1 is the output per hour. Index 0 is the full amount for ordinary buildings, while
    // countdown buildings use their remaining m_nToProduce.
    const float perHour = static_cast<float>(record.m_anProduction[1]);
    if (perHour <= 0.0f) {
        return 0;
    }
    const int amount = record.m_nLogicType == BUILDING_LOGIC_COUNTDOWN ? record.m_nToProduce
                                                                       : record.m_anProduction[0];
    // For example, an amount of 500 at 100 per hour gives 500 × 3600 / 100 = 18000 seconds.
    const float seconds = static_cast<float>(amount) * kSecondsPerHour / perHour;
    // A negative amount gives negative seconds, which std::max turns into 0 before the clamp.
    return ClampToInt(static_cast<double>(std::max(0.0f, seconds)));
}

std::string CollectionTip(int logicType, int amount)
{
    switch (logicType) {
        case BUILDING_LOGIC_MOON_WELL:
            return FormatText(Dictionary("IDS_2014_0723_CORP_ENERGY"), {amount});
        case BUILDING_LOGIC_GOLD_MINE:
            return FormatText(Dictionary("IDS_2014_0723_CORP_GOLD"), {amount});
        default:
            return std::string();
    }
}

void Collect(Building& record, BuildingObj* object, int amount, int nextState)
{
    const int id = record.m_nObjectId;
    // The state after collection comes from the notice's second parameter. The building is not
    // always set to a fixed state.
    Base()->setBuildingState(id, nextState);
    if (object != nullptr) {
        object->popupCroppedNumber(amount);
    }
    record.m_nStored = 0;
    // The countdown restarts at a full production time. ProductionSeconds does not read m_nStored,
    // so zeroing it first does not change the result.
    record.m_nCountdown = ProductionSeconds(record);
    ShowTip(CollectionTip(record.m_nLogicType, amount));
}

// Amounts far from zero stop at the ends of the field instead of wrapping round to the other
// sign.
void ProduceFromReserve(Building& record, int amount)
{
    // The equality is tested before the subtraction. With 40 left and 40 produced, the reserve
    // drops to 0, 40 moves to storage and the building goes idle. With 30 produced, 10 remain and
    // the state is unchanged.
    const bool reserveUsedUp = record.m_nToProduce == amount;
    record.m_nToProduce = ClampToInt(static_cast<long long>(record.m_nToProduce) - amount);
    record.m_nStored = ClampToInt(static_cast<long long>(record.m_nStored) + amount);
    if (reserveUsedUp) {
        Base()->setBuildingState(record.m_nObjectId, BuildingObj::STATE_IDLE);
    }
}

void ApplyBuildingNotice(const SCSendBuildInfo& notice, Building& record, BuildingObj* object)
{
    const int id = notice.m_nObjectId;
    PersonalBaseData* base = Base();
    switch (notice.m_nKind) {
        case NOTICE_GUIDE:
            ShowBuildingGuide(record);
            break;
        case NOTICE_UPGRADED:
            FinishUpgrade(record, object);
            break;
        case NOTICE_FULL:
            base->setBuildingState(id, BuildingObj::STATE_FULL);
            break;
        case NOTICE_COLLECTED:
            Collect(record, object, notice.m_nParam1, notice.m_nParam2);
            break;
        case NOTICE_IDLE:
        case NOTICE_IDLE_AGAIN:
            base->setBuildingState(id, BuildingObj::STATE_IDLE);
            break;
        case NOTICE_SPEED_BONUS_STARTED:
            // Parameter 1 is kept as the bonus and parameter 2 as its second countdown. Kind 10
            // zeroes both.
            record.m_nSpeedBonus = notice.m_nParam1;
            record.m_nSecondCountdown = notice.m_nParam2;
            break;
        case NOTICE_SPEED_BONUS_ENDED:
            record.m_nSpeedBonus = 0;
            record.m_nSecondCountdown = 0;
            break;
        case NOTICE_PRODUCING:
            base->setBuildingState(id, BuildingObj::STATE_PRODUCING);
            break;
        case NOTICE_PRODUCED_FROM_RESERVE:
            ProduceFromReserve(record, notice.m_nParam1);
            break;
        default:
            break;
    }
}

// The building notice's object, or none: a town whose objects have not been built yet still
// takes the notice's changes to its records.
BuildingObj* TownObject(int id)
{
    BuildingObjManager* buildings = Game::sharedGame()->GetBuildingObjManager();
    // Either a missing manager or a missing object gives null. ApplyBuildingNotice accepts null
    // and skips only the object's display.
    BuildingObj* object = buildings != nullptr ? buildings->getBuildingObjById(id) : nullptr;
    if (object == nullptr) {
        SDK_Log("building notice for building %d without a town object: the object is skipped", id);
    }
    return object;
}

// ---- Shops

const char* TimerShopTipKey(int result)
{
    static const char* const kKeys[] = {
        "IDS_20141229_buy_ok",
        "IDS_20141229_gold_not_enough",
        "IDS_20141229_gem_not_enough",
        "IDS_20141229_herostuff_not_enough",
        "IDS_20141229_gem_not_enough_fresh",
        "IDS_20141229_id_error",
        "IDS_20141229_ok_fresh",
    };
    // The result indexes the table directly, so valid results run from 0 to 6. A result of 7 or -1
    // gives null and no tip.
    const int count = static_cast<int>(sizeof kKeys / sizeof kKeys[0]);
    return result >= 0 && result < count ? kKeys[result] : nullptr;
}

// ---- Gift codes

void KeepGiftCodeResult(const SCPayCDKeyRet& reply)
{
    // The kept result is created on the first success and reused afterwards.
    if (UI_CDKEY::result == nullptr) {
        UI_CDKEY::result = new SCPayCDKeyRet();
    }
    SCPayCDKeyRet& kept = *UI_CDKEY::result;
    // cleanup runs before the copy, so items from an earlier code do not stay beside the new ones.
    kept.cleanup();
    kept.m_ucResult = reply.m_ucResult;
    kept.SetText(reply.GetText());
    for (const DROP_ITEM_DEFINE& item : reply.m_vecItems) {
        kept.addItem(item);
    }
}

// The dictionary key of a refused gift code's message, or none.
const char* GiftCodeRefusalKey(int result)
{
    // Results 1, 4 and 5 share one message. Any result not listed, including 0, opens no box.
    switch (result) {
        case 1:
        case 4:
        case 5:
            return "IDS_20150311_cdkey_1";
        case 2:
            return "IDS_20150311_cdkey_2";
        case 3:
            return "IDS_20150311_cdkey_4";
        case 6:
            return "IDS_20150311_cdkey_3";
        default:
            return nullptr;
    }
}

}  // namespace

namespace MSG_HANDLER {

// ---- Buildings

MSG_HANDLER_RETURN OnSCSendAllBuildingData(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* town = static_cast<SCSendAllBuildingData*>(packet);
    // A flag of 0 adds every record as a full town and fires the event. Any other value only
    // overwrites buildings already known.
    if (town->m_nUpdateFlag == 0) {
        ReplaceTown(*town);
    } else {
        UpdateTown(*town);
    }
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN OnCreateBuilding(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* created = static_cast<SCCreateBuilding*>(packet);
    // The id used for the event is the one addBuilding returns, not a field read from the packet.
    const int id = Base()->addBuilding(&created->getBuildingData());
    Game::sharedGame()->TransformEvent(EVENT_BUILDING_CREATED, id, 0, 0);
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN OnBuildInfo(IMsgHandler* /*handler*/, Packet* packet)
{
    Game* game = Game::sharedGame();
    StateManager* states = game->GetStateManager();
    // Outside the home state, or with no state manager, the packet goes to Game's pool. This is
    // the only handler in the file that returns MSG_RETURN_KEEP in place of MSG_RETURN_OK.
    if (states == nullptr || !states->IsInState(kGameStateHomestead)) {
        game->AppendMsgToPoolForBuildings(packet);
        return MSG_RETURN_KEEP;
    }
    auto* notice = static_cast<SCSendBuildInfo*>(packet);
    Building* record = Base()->getBuildingDataByObjID(notice->m_nObjectId);
    // A notice for a building with no record is dropped, not pooled. The pool covers only the
    // wrong state.
    if (record == nullptr) {
        SDK_Log("building notice %d for unknown building %d: ignored", notice->m_nKind,
                notice->m_nObjectId);
        return MSG_RETURN_OK;
    }
    ApplyBuildingNotice(*notice, *record, TownObject(notice->m_nObjectId));
    return MSG_RETURN_OK;
}

// ---- Lottery, moon well and login reward

MSG_HANDLER_RETURN OnScLotteryRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* draw = static_cast<SCAskLotteryRet*>(packet);
    Game* game = Game::sharedGame();
    Base()->setLotteryResult(
        std::list<DROP_ITEM_DEFINE>(draw->m_vecItems.begin(), draw->m_vecItems.end()));
    game->TransformEvent(EVENT_LOTTERY_RESULT, 0, 0, 0);
    game->endWaitingSeverResponse();
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN OnSCFaneOperateRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* result = static_cast<SCFaneOperateRet*>(packet);
    Base()->setFaneOperateRet(result->m_nType, result->m_fValue, result->m_dqValues);
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN OnSCSendLoginReward(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reward = static_cast<SCSendLoginReward*>(packet);
    engine::CCUserDefault* settings = engine::CCUserDefault::sharedUserDefault();
    const std::string key = Game::sharedGame()->keyStrWithSrvId(kLoginRewardKey);
    UI_LoginReward::RewardID = reward->m_nRewardId;
    // A nonzero id is both used and stored for this server. An id of 0 falls back to the stored
    // one, default 0. For example, a reply of 0 with 3 stored sets RewardID to 3.
    if (reward->m_nRewardId != 0) {
        settings->setIntegerForKey(key.c_str(), reward->m_nRewardId);
    } else {
        UI_LoginReward::RewardID = settings->getIntegerForKey(key.c_str(), 0);
    }
    return MSG_RETURN_OK;
}

// ---- Shops

MSG_HANDLER_RETURN OnScShopbuyItem(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCShopBuyItemRet*>(packet);
    Game* game = Game::sharedGame();
    game->endWaitingSeverResponse();
    // Result 1 reports failure-or-other through the event with 1. Result 0 on gold purchases
    // reports through the event with 0. Result 0 on other kinds shows a tip and plays the buy
    // sound. Any other result does nothing beyond ending the wait.
    if (reply->m_nResult == 1) {
        game->TransformEvent(EVENT_SHOP_BUY_RESULT, 1, reply->m_nValueQ, reply->m_nValueP);
    } else if (reply->m_nResult == 0 && reply->m_nKind == CSAskShopBuyItem::KIND_GOLD) {
        game->TransformEvent(EVENT_SHOP_BUY_RESULT, 0, reply->m_nValueQ, reply->m_nValueP);
    } else if (reply->m_nResult == 0) {
        ShowTip("购买成功!");
        Center()->getGameSettingData()->playEffect(GameSettingData::AllSoundEffect[kBuySoundEffect],
                                                   false);
    }
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN OnScSendTimerShopData(IMsgHandler* /*handler*/, Packet* packet)
{
    Base()->setTimerShopItemData(static_cast<SCSendTimerShopData*>(packet)->GetData());
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN OnScTimerShopRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCTimerShopRet*>(packet);
    Game::sharedGame()->endWaitingSeverResponse();
    // A nonzero status ends the wait but shows no tip, whatever the result.
    if (reply->m_nStatus != 0) {
        return MSG_RETURN_OK;
    }
    if (const char* key = TimerShopTipKey(reply->m_nResult)) {
        ShowTip(Dictionary(key));
    }
    return MSG_RETURN_OK;
}

// ---- Quests and rewards

MSG_HANDLER_RETURN OnSCDailyQuestDataChanged(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* change = static_cast<SCDailyQuestDataChanged*>(packet);
    Game* game = Game::sharedGame();
    game->endWaitingSeverResponse();
    // The wait ends before the lookup, so a quest the player lacks still releases the waiting
    // screen.
    DailyQuestItem* quest = Center()->getPlayerData()->getDailyQuestItemById(change->m_cQuestId);
    if (quest == nullptr) {
        SDK_Log("daily quest %d is not the player's: ignored", change->m_cQuestId);
        return MSG_RETURN_OK;
    }
    quest->m_nProgress = change->m_cProgress;
    quest->m_sState = change->m_cState;
    game->TransformEvent(EVENT_DAILY_QUEST_CHANGED, change->m_cQuestId, 0, 0);
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN OnSCQuestDataChanged(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* change = static_cast<SCQuestDataChanged*>(packet);
    Game* game = Game::sharedGame();
    PlayerData* player = Center()->getPlayerData();
    const int id = change->m_sQuestId;
    game->endWaitingSeverResponse();
    // A known quest only takes the new value. An unknown one is added with the reply's id and
    // value.
    if (QuestItem* quest = player->getQuestItemById(id)) {
        quest->m_sValue = change->m_sValue;
    } else {
        QuestItem added;
        added.m_sId = change->m_sQuestId;
        added.m_sValue = change->m_sValue;
        player->setQuestItem(&added);
    }
    // Only a completed flag of exactly 1 marks the quest done. Other nonzero values do not.
    if (change->m_ucCompleted == 1) {
        player->setQuestSuccessById(id);
    }
    // The flag is cast to int8_t, so a byte above 127 reaches the event as a negative number. For
    // example, 200 becomes -56.
    game->TransformEvent(EVENT_GROW_QUEST_CHANGED, id, static_cast<int8_t>(change->m_ucCompleted),
                         0);
    return MSG_RETURN_OK;
}

MSG_HANDLER_RETURN onSCGetRewardResult(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCGetRewardResult*>(packet);
    Game* game = Game::sharedGame();
    switch (reply->m_sKind) {
        // Only these two kinds end the wait. A reply of any other kind leaves the waiting screen
        // as it is.
        case CSGetReward::REWARD_CONTINUOUS_SIGN_IN:
            game->endWaitingSeverResponse();
            break;
        case CSGetReward::REWARD_OPEN_SERVER:
            game->endWaitingSeverResponse();
            // The open-server reward is recorded and announced only on result 1.
            if (reply->m_sResult == 1) {
                Center()->getPlayerData()->setOpenReward(reply->m_sId);
                game->TransformEvent(EVENT_REWARD_TAKEN, reply->m_sId, 0, 0);
            }
            break;
        default:
            break;
    }
    return MSG_RETURN_OK;
}

// ---- Gift codes

MSG_HANDLER_RETURN onSCPayCDKeyRet(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCPayCDKeyRet*>(packet);
    Game* game = Game::sharedGame();
    game->endWaitingSeverResponse();
    // Only result 0 keeps the items and opens the gift code box. The box reads them back from
    // UI_CDKEY::result.
    if (reply->m_ucResult == 0) {
        KeepGiftCodeResult(*reply);
        game->PopupSystemMsgBox(MSGBOX_GIFT_CODE, nullptr);
    } else if (const char* key = GiftCodeRefusalKey(reply->m_ucResult)) {
        game->PopupSystemMsgBox(Dictionary(key).c_str());
    }
    return MSG_RETURN_OK;
}

}  // namespace MSG_HANDLER
