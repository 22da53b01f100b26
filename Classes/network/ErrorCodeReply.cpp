// The client's one table of server refusals: each known code becomes a tip for the player, an
// event for the screen or state that waits for the answer, or both.
#include <map>
#include <vector>

#include "Classes/Game/Game.h"
#include "Classes/network/MsgHandler.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/WordDictory.h"
#include "Public/Packets/SessionPackets.h"
#include "base/Utility.h"

namespace {

enum StepKind {
    CLOSE,        // the connection
    HIDE,         // the waiting indicator
    TIP_BY_KEY,   // the dictionary text of the key
    TIP_LITERAL,  // the text as written, untranslated
    EVENT,        // the event with its first int
};

struct Step {
    StepKind kind;
    const char* text;
    EVENT_INDEX_DEFINE event;
    int param;
};

Step Close()
{
    return {CLOSE, nullptr, EVENT_NONE, 0};
}
Step Hide()
{
    return {HIDE, nullptr, EVENT_NONE, 0};
}
Step Tip(const char* key)
{
    return {TIP_BY_KEY, key, EVENT_NONE, 0};
}
Step Literal(const char* text)
{
    return {TIP_LITERAL, text, EVENT_NONE, 0};
}
Step Event(EVENT_INDEX_DEFINE event, int param = 0)
{
    return {EVENT, nullptr, event, param};
}

// The steps of every known code, in the order they run.
const std::map<int, std::vector<Step>>& Refusals()
{
    static const std::map<int, std::vector<Step>> table = {
        {2, {Event(EVENT_LOGIN_PLAYER_ONLINE)}},
        {3, {Event(EVENT_LOGIN_PLAYER_IN_BATTLE)}},
        {4, {Event(EVENT_LOGIN_SERVER_ERROR)}},
        {5, {Close(), Hide(), Tip("IDS_2013_0626_SERVER_FULL"), Event(EVENT_SERVER_FULL)}},
        {6, {Hide(), Tip("IDS_2013_0620_ACCOUNT_EXSIT")}},
        {7, {Hide(), Tip("IDS_2013_0620_ACCOUNT_NOT_EXSIT")}},
        {8, {Hide(), Tip("IDS_2013_0620_ACCOUNT_BINDOK"), Event(EVENT_ACCOUNT_BOUND)}},
        {9, {Hide(), Tip("IDS_2013_0620_PASSWD_ERROR")}},
        {10, {Event(EVENT_NICKNAME_RESULT, 1)}},
        {11, {Event(EVENT_NICKNAME_RESULT, 0)}},
        {25, {Hide(), Tip("IDS_VIT_NOT_ENOUGH")}},
        {26, {Hide(), Tip("IDS_2013_0522_HORSEENEGYNOTINPVP")}},
        {27, {Hide(), Tip("IDS_2013_0604_PVP_GOLDNOTENEF")}},
        {28, {Hide(), Tip("IDS_2013_0522_CANNOTFANDPVP")}},
        {29, {Hide(), Tip("IDS_2013_0605_PVP_TARGETONLINE")}},
        {30, {Hide(), Tip("IDS_2013_0605_PVP_TARGETBATTING")}},
        {31, {Hide(), Event(EVENT_GOLD_NOT_ENOUGH)}},
        {32, {Tip("IDS_2013_0528_SEARCH_ALREADY_FRIEND")}},
        {33, {Tip("IDS_2013_0529_ADDED_PLAYERS_FRIEND_NUM_GET_LIMIT")}},
        {34, {Tip("IDS_2013_0529_SELF_FRIEND_NUM_GET_LIMIT")}},
        {35, {Tip("IDS_2013_0529_ENERGY_GIFT_CAN_NOT_GIVE")}},
        {37, {Tip("IDS_2013_0531_NO_CURRENT_ENERGY_GIFT_TAKE_TIMES")}},
        {39, {Hide(), Event(EVENT_GOLD_NOT_ENOUGH)}},
        {40, {Hide(), Event(EVENT_GEM_NOT_ENOUGH)}},
        {41, {Hide(), Tip("IDS_2013_0718_HEROPART_NOT_ENERGY")}},
        {42, {Hide(), Tip("IDS_2013_0718_ENERGY2_NOT_ENERGY")}},
        {43, {Hide(), Tip("IDS_2013_0718_ENERGY1_NOT_ENERGY")}},
        {45, {Tip("IDS_2013_0723_LOTTERY_GEM_NOT_ENERGY"), Hide()}},
        {46, {Tip("IDS_2014_0910_FriendValueNotEnough"), Hide()}},
        {47, {Literal("Server config error"), Hide()}},
        {48, {Literal("Activity is not open")}},
        {49, {Literal("Level is low")}},
    };
    return table;
}

void Run(const Step& step)
{
    Game* game = Game::sharedGame();
    switch (step.kind) {
        case CLOSE:
            if (game->GetNetworkManager() != nullptr) {
                game->GetNetworkManager()->Close();
            }
            break;
        case HIDE:
            game->endWaitingSeverResponse();
            break;
        case TIP_BY_KEY: {
            const std::string text =
                WordDictory::sharedWordDictory()->GetWordDictoryByKey(step.text);
            game->PopupSystemTips(text.c_str());
            break;
        }
        case TIP_LITERAL:
            game->PopupSystemTips(step.text);
            break;
        case EVENT:
            game->TransformEvent(step.event, step.param, 0, 0);
            break;
    }
}

}  // namespace

namespace MSG_HANDLER {

MSG_HANDLER_RETURN onSCErrorCode(IMsgHandler* /*handler*/, Packet* packet)
{
    const int code = static_cast<SCErrorCode*>(packet)->m_nErrorCode;
    // A refusal always releases the screen that waited for an answer.
    Game::sharedGame()->endWaitingSeverResponse();
    const auto found = Refusals().find(code);
    if (found == Refusals().end()) {
        SDK_Log("server error code %d is not known: no tip or event of its own", code);
    } else {
        for (const Step& step : found->second) {
            Run(step);
        }
    }
    // Every reply ends the wait, so the screen that waits tells its refusal apart by this.
    Game::sharedGame()->TransformEvent(EVENT_SERVER_REFUSAL, code, 0, 0);
    return MSG_RETURN_OK;
}

}  // namespace MSG_HANDLER
