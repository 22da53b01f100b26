/*
 * Checks the game's event queue. Tests queue events through Game's TransformEvent calls and
 * deliver them with one EventManager::Update(0), while RecordingHandler subscribers record what
 * reaches them. ReactingHandler adds a hook that runs during delivery. Tests use that hook to
 * queue, subscribe, unsubscribe or delete handlers in mid-delivery, then check when the change
 * takes effect. TearDown unsubscribes both fixture handlers and delivers once more before the game
 * shuts down.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/Classes/Game/GameFixture.h"

using gametest::RecordingHandler;

namespace {

// Records like RecordingHandler and runs a reaction on every event it receives.
class ReactingHandler : public RecordingHandler {
public:
    // The event is recorded before the reaction runs, so a handler that unsubscribes in its
    // reaction still has the triggering event in its record.
    int HandlerEvent(EventDefine const& event) override
    {
        RecordingHandler::HandlerEvent(event);
        if (react) {
            react(event);
        }
        return 1;
    }

    // When empty, the handler only records.
    std::function<void(EventDefine const&)> react;
};

class EventQueue : public gametest::GameFixture {
protected:
    void TearDown() override
    {
        first.endHandler();
        second.endHandler();
        // One more delivery lets the manager act on the two endHandler calls before the base
        // fixture shuts the game down.
        deliver();
        GameFixture::TearDown();
    }

    // All integer parameters are 0; these tests only look at the index.
    void queue(EVENT_INDEX_DEFINE index) { game->TransformEvent(index, 0, 0, 0); }
    // One Update(0) delivers everything queued so far and, as the first test shows, anything
    // queued during that delivery.
    void deliver() { game->GetEventManager()->Update(0); }

    ReactingHandler first;
    ReactingHandler second;
};

// The expected record of a handler that must receive nothing.
const std::vector<int> kNone;

TEST_F(EventQueue, AnEventQueuedWhileDeliveringReachesEverySubscriberInTheSameUpdate)
{
    first.beginHandler();
    second.beginHandler();
    first.react = [this](EventDefine const& event) {
        if (event.index == EVENT_SYSTEM_TIP) {
            // The message box is queued while the tip is being delivered. It still reaches both
            // handlers in this Update, after the waiting event that was already queued.
            queue(EVENT_SHOW_MSGBOX);
        }
    };
    queue(EVENT_SYSTEM_TIP);
    queue(EVENT_WAITING);
    deliver();

    const std::vector<int> expected = {EVENT_SYSTEM_TIP, EVENT_WAITING, EVENT_SHOW_MSGBOX};
    EXPECT_EQ(first.indexes(), expected);
    EXPECT_EQ(second.indexes(), expected);
    EXPECT_EQ(game->GetEventManager()->GetQueuedCount(), 0u);
}

TEST_F(EventQueue, ASubscriptionMadeInsideAHandlerTakesEffectAtTheNextUpdate)
{
    first.beginHandler();
    first.react = [this](EventDefine const& event) {
        if (event.index == EVENT_SYSTEM_TIP) {
            // The handler subscribed here gets neither the waiting event still queued nor the
            // message box queued now; only later Updates reach it.
            second.beginHandler();
            queue(EVENT_SHOW_MSGBOX);
        }
    };
    queue(EVENT_SYSTEM_TIP);
    queue(EVENT_WAITING);
    deliver();
    EXPECT_EQ(second.indexes(), kNone);

    queue(EVENT_BEGIN_LOGIN);
    deliver();
    EXPECT_EQ(second.indexes(), std::vector<int>{EVENT_BEGIN_LOGIN});
}

TEST_F(EventQueue, AHandlerThatUnsubscribesWhileDeliveringGetsNothingMore)
{
    first.beginHandler();
    second.beginHandler();
    first.react = [this](EventDefine const& event) {
        if (event.index == EVENT_SHOW_MSGBOX) {
            // Unsubscribing while its own event is delivered keeps that event, but drops every
            // event after it, including the waiting event of the same Update.
            first.endHandler();
        }
    };
    queue(EVENT_SYSTEM_TIP);
    queue(EVENT_SHOW_MSGBOX);
    queue(EVENT_WAITING);
    deliver();
    queue(EVENT_BEGIN_LOGIN);
    deliver();

    EXPECT_EQ(first.indexes(), (std::vector<int>{EVENT_SYSTEM_TIP, EVENT_SHOW_MSGBOX}));
    EXPECT_EQ(second.indexes(), (std::vector<int>{EVENT_SYSTEM_TIP, EVENT_SHOW_MSGBOX,
                                                  EVENT_WAITING, EVENT_BEGIN_LOGIN}));
}

TEST_F(EventQueue, BeginAndEndBeforeOneUpdateLeaveTheHandlerUnsubscribedInEitherOrder)
{
    struct Case {
        const char* name;
        bool subscribedBefore;
        bool endFirst;
    };
    const Case cases[] = {
        {"end then begin, subscribed before", true, true},
        {"begin then end, subscribed before", true, false},
        {"end then begin, new handler", false, true},
        {"begin then end, new handler", false, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // In every case, an end and a begin made before one Update leave the handler unsubscribed,
        // whatever their order. A handler that was subscribed before first has one delivery to
        // become active.
        RecordingHandler handler;
        if (row.subscribedBefore) {
            handler.beginHandler();
            deliver();
        }
        if (row.endFirst) {
            handler.endHandler();
            handler.beginHandler();
        } else {
            handler.beginHandler();
            handler.endHandler();
        }
        queue(EVENT_SYSTEM_TIP);
        deliver();
        queue(EVENT_WAITING);
        deliver();
        EXPECT_EQ(handler.indexes(), kNone);
        EXPECT_FALSE(game->GetEventManager()->IsSubscribed(&handler));
    }
}

TEST_F(EventQueue, SubscribingTwiceDeliversEachEventOnce)
{
    first.beginHandler();
    first.beginHandler();
    queue(EVENT_SYSTEM_TIP);
    deliver();
    // Repeated beginHandler, before or after a delivery, does not double any delivery.
    first.beginHandler();
    queue(EVENT_WAITING);
    deliver();
    EXPECT_EQ(first.indexes(), (std::vector<int>{EVENT_SYSTEM_TIP, EVENT_WAITING}));
}

TEST_F(EventQueue, AnEventNobodyHearsIsDiscardedAtTheNextUpdate)
{
    queue(EVENT_SYSTEM_TIP);
    // With no subscriber, the event is dropped at that Update rather than kept for a later one.
    deliver();
    EXPECT_EQ(game->GetEventManager()->GetQueuedCount(), 0u);
    first.beginHandler();
    deliver();
    EXPECT_EQ(first.indexes(), kNone);
}

TEST_F(EventQueue, TheQueuingCallsFillTheRecordAndLeaveTheRestEmpty)
{
    first.beginHandler();
    int userData = 0;
    EventDefine prepared;
    prepared.index = EVENT_SHOW_HERO_INFO_BY_DATA;
    prepared.pUserData = &userData;
    // Each queuing call returns 1 once the game is started. The last two queue EVENT_WAITING with
    // nParam1 1, then 0.
    EXPECT_EQ(game->TransformEvent(EVENT_START_STAGE, 1, 2, 3), 1);
    EXPECT_EQ(game->TransformEvent(EVENT_SYSTEM_TIP, "你好"), 1);
    EXPECT_EQ(game->TransformEvent(EVENT_BATTLE_BEHIT, 4, 5, 1.5f, 2.5f), 1);
    EXPECT_EQ(game->TransformEvent(EVENT_BATTLE_DAMAGE, 6, 7, 8, 3.5f, 4.5f), 1);
    EXPECT_EQ(game->TransformEvent(prepared), 1);
    EXPECT_EQ(game->PopupSystemTips("tip"), 1);
    EXPECT_EQ(game->beginWaitingSeverResponse(), 1);
    EXPECT_EQ(game->endWaitingSeverResponse(), 1);
    deliver();

    // Eight calls give eight events, in call order.
    ASSERT_EQ(first.events.size(), 8u);
    const std::vector<EventDefine>& got = first.events;
    // Fields a call does not take stay zero, empty or null. The integer form leaves floats at 0,
    // the string form leaves nParam1 at 0, and the float forms leave pUserData null.
    EXPECT_EQ(got[0].nParam3, 3);
    EXPECT_EQ(got[0].fParam1, 0);
    EXPECT_EQ(got[0].strParam, "");
    EXPECT_EQ(got[1].strParam, "你好");
    EXPECT_EQ(got[1].nParam1, 0);
    EXPECT_EQ(got[2].nParam2, 5);
    EXPECT_EQ(got[2].nParam3, 0);
    EXPECT_FLOAT_EQ(got[2].fParam2, 2.5f);
    EXPECT_EQ(got[3].nParam3, 8);
    EXPECT_FLOAT_EQ(got[3].fParam1, 3.5f);
    EXPECT_EQ(got[3].pUserData, nullptr);
    // A prepared record keeps its own user-data pointer.
    EXPECT_EQ(got[4].pUserData, &userData);
    EXPECT_EQ(got[5].index, EVENT_SYSTEM_TIP);
    EXPECT_EQ(got[5].strParam, "tip");
    EXPECT_EQ(got[6].index, EVENT_WAITING);
    EXPECT_EQ(got[6].nParam1, 1);
    EXPECT_EQ(got[7].nParam1, 0);
}

TEST_F(EventQueue, RewardBoxesCarryTheirKindAndTheQuestId)
{
    struct Case {
        const char* name;
        int kind;
        std::vector<std::string> args;
        std::vector<int> expected;  // empty: nothing queued
    };
    // Quest boxes need their id in args[0] and carry it in nParam2; the growth quest ignores its
    // second argument. The gift-code and open-server boxes carry 0. Kind 7, and a quest without
    // its id, queue nothing.
    const Case cases[] = {
        {"daily quest", MSGBOX_DAILY_QUEST, {"12"}, {MSGBOX_DAILY_QUEST, 12, 0}},
        {"growth quest", MSGBOX_GROW_QUEST, {"7", "9"}, {MSGBOX_GROW_QUEST, 7, 0}},
        {"gift code", MSGBOX_GIFT_CODE, {"5"}, {MSGBOX_GIFT_CODE, 0, 0}},
        {"open-server reward", MSGBOX_OPEN_REWARD, {}, {MSGBOX_OPEN_REWARD, 0, 0}},
        {"unknown kind", 7, {"1"}, {}},
        {"quest without its id", MSGBOX_DAILY_QUEST, {}, {}},
    };
    first.beginHandler();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        first.events.clear();
        std::vector<std::string> args = row.args;
        game->PopupSystemMsgBox(static_cast<MSGBOXTYPE>(row.kind), &args);
        deliver();
        if (row.expected.empty()) {
            EXPECT_TRUE(first.events.empty());
            continue;
        }
        ASSERT_EQ(first.events.size(), 1u);
        const EventDefine& box = first.events[0];
        EXPECT_EQ(box.index, EVENT_SHOW_REWARD_BOX);
        EXPECT_EQ((std::vector<int>{box.nParam1, box.nParam2, box.nParam3}), row.expected);
    }
}

TEST_F(EventQueue, NothingIsQueuedBeforeTheGameStarts)
{
    // After shutdown, queuing calls return 0 and beginHandler subscribes nothing, and a restart
    // with Instance does not bring the handler back.
    game->shutdown();
    EXPECT_EQ(game->TransformEvent(EVENT_SYSTEM_TIP, "early"), 0);
    EXPECT_EQ(game->PopupSystemMsgBox("early"), 0);
    RecordingHandler handler;
    handler.beginHandler();  // logged and ignored, no crash
    game->Instance();
    EXPECT_FALSE(game->GetEventManager()->IsSubscribed(&handler));
}

TEST_F(EventQueue, AHandlerDestroyedWithoutUnsubscribingIsNeverCalledAgain)
{
    auto* forgetful = new RecordingHandler();
    forgetful->beginHandler();
    auto* doomed = new RecordingHandler();
    doomed->beginHandler();
    queue(EVENT_SYSTEM_TIP);
    deliver();
    // forgetful is destroyed while still subscribed and must not be called again.
    delete forgetful;

    // One handler destroys another while the queue delivers.
    first.beginHandler();
    // doomed is destroyed from inside the delivery of the waiting event. Nulling it makes later
    // reactions delete nothing.
    first.react = [&doomed](EventDefine const&) {
        delete doomed;
        doomed = nullptr;
    };
    queue(EVENT_WAITING);
    queue(EVENT_BEGIN_LOGIN);
    deliver();
    queue(EVENT_SHOW_MSGBOX);
    deliver();
    EXPECT_EQ(first.indexes(),
              (std::vector<int>{EVENT_WAITING, EVENT_BEGIN_LOGIN, EVENT_SHOW_MSGBOX}));
}

}  // namespace
