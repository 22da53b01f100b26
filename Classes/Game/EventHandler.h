#ifndef CLASSES_GAME_EVENTHANDLER_H
#define CLASSES_GAME_EVENTHANDLER_H

#include <memory>
#include <set>
#include <string>
#include <vector>

struct HeroDynamicData;

// Every game event number the client uses; the numbers are fixed because screens of every
// subsystem share them.
enum EVENT_INDEX_DEFINE {
    EVENT_NONE = 0,
    EVENT_START_RESOURCE_UPDATE = 1,
    EVENT_CHECK_UPDATE_AGAIN = 2,
    EVENT_SYSTEM_TIP = 3,
    EVENT_SHOW_MSGBOX = 4,
    EVENT_SHOW_VIP_MSGBOX = 5,
    EVENT_SHOW_REWARD_BOX = 6,
    EVENT_MSGBOX_CLOSED = 7,
    EVENT_CLOSE_MSGBOX = 8,
    EVENT_WAIT_TIMEOUT = 9,
    EVENT_SHOW_BUY_DIALOG = 10,
    EVENT_TOUCH_BLOCK = 11,
    EVENT_LOGIN_SERVER_ERROR = 12,
    EVENT_LOGIN_PLAYER_ONLINE = 13,
    EVENT_LOGIN_PLAYER_IN_BATTLE = 14,
    EVENT_BEGIN_LOGIN = 15,
    EVENT_SERVER_FULL = 16,
    EVENT_OPEN_SERVER_LIST = 17,
    EVENT_SERVER_SELECTED = 18,
    EVENT_BACK_TO_SPLASH = 19,
    EVENT_COPYSCENE_INFO_RECEIVED = 20,
    EVENT_BATTLE_DAMAGE = 21,
    EVENT_BATTLE_BEHIT = 22,
    EVENT_BUILDING_PRODUCED = 23,
    EVENT_ENTER_BASE_RET = 24,
    EVENT_BUILDINGS_RECEIVED = 25,
    EVENT_BUILDING_CREATED = 26,
    EVENT_SKIP_RESOURCE_UPDATE = 27,
    EVENT_SET_PVE_READY = 28,
    EVENT_START_STAGE = 29,
    EVENT_BUILDING_UPGRADED = 30,
    EVENT_LOTTERY_RESULT = 31,
    EVENT_SHOW_TOP_BAR = 33,
    EVENT_SHOW_BOTTOM_BAR = 34,
    EVENT_PUSH_PANEL = 41,
    EVENT_POP_PANEL = 42,
    EVENT_REPLACE_PANEL = 43,
    EVENT_SHOW_POPUP_PANEL = 44,
    EVENT_SHOW_HOME_PAGE = 45,
    EVENT_HERO_REVEAL_CLOSED = 46,
    EVENT_WAITING = 53,
    EVENT_ACCOUNT_BOUND = 58,
    EVENT_CLAN_MEMBERS_RECEIVED = 60,
    EVENT_TREASURES_CHANGED = 70,
    EVENT_TEAM_LEADER_CHANGED = 71,
    EVENT_HERO_INFO_CHANGED = 72,
    EVENT_SHOW_HERO_INFO = 73,
    EVENT_SHOW_HERO_INFO_BY_ID = 74,
    EVENT_SHOW_HERO_INFO_BY_DATA = 75,
    EVENT_SHOW_HERO_APPROACH = 76,
    EVENT_HERO_SPLIT_RESULT = 81,
    EVENT_CLOSE_HERO_INFO = 82,
    EVENT_BABEL_LEVEL_GIFT = 83,
    EVENT_BABEL_NEXT_LEVEL = 84,
    EVENT_OPERATION_RESPONSE = 85,
    EVENT_DAILY_QUEST_CHANGED = 86,
    EVENT_GROW_QUEST_CHANGED = 87,
    EVENT_CONFIRM_RESET_STAGE = 88,
    EVENT_CONFIRM_BUY_SKILL_POINTS = 89,
    EVENT_NEED_ENERGY = 90,
    EVENT_GEM_NOT_ENOUGH = 91,
    EVENT_GOLD_NOT_ENOUGH = 92,
    EVENT_VIP_TOO_LOW = 93,
    EVENT_TOWN_TREE_ARTIFACT = 94,
    EVENT_CHECK_UNLOCK = 95,
    EVENT_SHOW_NOTICE = 97,
    EVENT_SHOW_STORY = 98,
    EVENT_STORY_CLOSED = 99,
    EVENT_SHOW_LOGIN_REWARD = 100,
    EVENT_GUIDE_STEP = 101,
    EVENT_GUIDE_SKIPPED = 102,
    EVENT_NICKNAME_RESULT = 103,
    EVENT_NICKNAME_NEXT = 104,
    EVENT_NICKNAME_CHANGED = 105,
    EVENT_SHOP_BUY_RESULT = 106,
    EVENT_GOTO_TAB = 107,
    EVENT_CATEGORY_LIST_SCROLL = 109,
    EVENT_OPEN_LIST_ITEM = 110,
    EVENT_SWEEP_ITEM_SHOWN = 111,
    EVENT_CLOSE_LIST_ITEM = 112,
    EVENT_SWEEP_HERO_REVEAL = 113,
    EVENT_DESTINY_CHAIN_CHANGED = 115,
    EVENT_DESTINY_CELL_UNLOCKED = 116,
    EVENT_REWARD_TAKEN = 117,
    EVENT_SIGNIN_CHANGED = 118,
    // A server's error reply, with its code as the first int. The reply names no request: it
    // refuses the one the waiting screen has out.
    EVENT_SERVER_REFUSAL = 119,
};

// One queued game event. Copied by value; the user-data pointer belongs to whoever fired the
// event and must outlive its delivery.
struct EventDefine {
    EVENT_INDEX_DEFINE index = EVENT_NONE;
    int nParam1 = 0;
    int nParam2 = 0;
    int nParam3 = 0;
    float fParam1 = 0;
    float fParam2 = 0;
    std::string strParam;
    void* pUserData = nullptr;
    // A hero record the event carries for its whole life (the details of another player's hero):
    // a copy, since the widget that queued it may be gone when the event is delivered.
    std::shared_ptr<const HeroDynamicData> heroRecord;
};

// A subscriber to game events. Subscribing and unsubscribing take effect at the event manager's
// next delivery, so both are safe from inside HandlerEvent. A handler must unsubscribe before
// it is destroyed; one that does not is forgotten by its destructor, so that no event reaches
// a destroyed handler.
class EventHandler {
public:
    virtual ~EventHandler();

    virtual void beginHandler();
    virtual void endHandler();
    // Every queued event reaches every subscriber; each ignores what it does not handle.
    virtual int HandlerEvent(EventDefine const& event) = 0;
};

// The queue of game events and their subscribers, delivered once per frame by Game::update.
class EventManager {
public:
    int TransformEvent(EventDefine const& event);
    // Delivers every queued event, including those queued while delivering, then applies the
    // subscriptions made meanwhile and finally the unsubscriptions.
    void Update(float dt);

    void AddPendingSubscription(EventHandler* handler);
    void AddPendingUnsubscription(EventHandler* handler);
    // Drops every trace of a handler that is going away. During a delivery its entries stay
    // until the delivery ends, marked as unsubscribed, so that the walk stays valid.
    void Forget(EventHandler* handler);

    bool IsSubscribed(EventHandler* handler) const;
    size_t GetQueuedCount() const { return m_queue.size(); }

private:
    void MergePendingSubscriptions();
    void ApplyPendingUnsubscriptions();
    void Deliver(EventDefine const& event);

    std::set<EventHandler*> m_subscribers;
    std::vector<EventDefine> m_queue;
    std::set<EventHandler*> m_pendingSubscriptions;
    std::set<EventHandler*> m_pendingUnsubscriptions;
    bool m_bDelivering = false;
};

#endif
