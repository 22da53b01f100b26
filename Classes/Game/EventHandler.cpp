/*
 * Queues game events and hands each one to every subscribed handler once per frame, while handlers
 * subscribe, unsubscribe or are destroyed at any moment, including from inside a delivery.
 * Handlers reach the manager through the shared game and only ask for changes. The manager keeps
 * those requests in pending sets and folds them in before and after each delivery pass, so the
 * subscriber set is changed only outside the walk. A handler's destructor calls Forget, so no
 * later delivery reaches it. Requests made while the game has no event manager are logged and
 * dropped.
 */
#include "Classes/Game/EventHandler.h"

#include "Classes/Game/Game.h"
#include "base/Utility.h"

namespace {

// Null before the game's parts start or after shutdown deletes them; the caller's name goes into
// the log line.
EventManager* sharedEventManager(const char* call)
{
    EventManager* manager = Game::sharedGame()->GetEventManager();
    if (manager == nullptr) {
        SDK_Log("EventHandler::%s before the game started: ignored", call);
    }
    return manager;
}

}  // namespace

EventHandler::~EventHandler()
{
    // Goes to the manager directly and without a log line, because a handler may die after
    // shutdown; with no manager there is nothing to forget.
    if (EventManager* manager = Game::sharedGame()->GetEventManager()) {
        manager->Forget(this);
    }
}

void EventHandler::beginHandler()
{
    if (EventManager* manager = sharedEventManager("beginHandler")) {
        manager->AddPendingSubscription(this);
    }
}

void EventHandler::endHandler()
{
    if (EventManager* manager = sharedEventManager("endHandler")) {
        manager->AddPendingUnsubscription(this);
    }
}

int EventManager::TransformEvent(EventDefine const& event)
{
    // Always reports 1 once queued; Game::TransformEvent reports 0 when there is no manager at
    // all.
    m_queue.push_back(event);
    return 1;
}

void EventManager::AddPendingSubscription(EventHandler* handler)
{
    m_pendingSubscriptions.insert(handler);
}

void EventManager::AddPendingUnsubscription(EventHandler* handler)
{
    m_pendingUnsubscriptions.insert(handler);
}

void EventManager::Forget(EventHandler* handler)
{
    // The pending-subscription set is never walked during a delivery, so it can be erased at once.
    m_pendingSubscriptions.erase(handler);
    // During a delivery the handler is only marked; Deliver skips marked handlers for the rest of
    // the pass, and ApplyPendingUnsubscriptions drops it afterwards.
    if (m_bDelivering) {
        m_pendingUnsubscriptions.insert(handler);
        return;
    }
    m_subscribers.erase(handler);
    m_pendingUnsubscriptions.erase(handler);
}

bool EventManager::IsSubscribed(EventHandler* handler) const
{
    return m_subscribers.count(handler) != 0;
}

void EventManager::Update(float /*dt*/)
{
    MergePendingSubscriptions();
    // Handlers may queue more events; the walk goes on until it reaches the queue's end. Each
    // event is copied first because queuing may move the stored ones.
    m_bDelivering = true;
    for (size_t i = 0; i < m_queue.size(); ++i) {
        const EventDefine event = m_queue[i];
        Deliver(event);
    }
    m_bDelivering = false;
    // The loop re-reads the size on each pass, so events queued during delivery have already been
    // delivered by now.
    m_queue.clear();
    // Merging before applying means a handler that subscribes and unsubscribes in the same frame
    // ends up unsubscribed.
    MergePendingSubscriptions();
    ApplyPendingUnsubscriptions();
}

void EventManager::Deliver(EventDefine const& event)
{
    for (EventHandler* handler : m_subscribers) {
        if (m_pendingUnsubscriptions.count(handler) == 0) {
            handler->HandlerEvent(event);
        }
    }
}

void EventManager::MergePendingSubscriptions()
{
    m_subscribers.insert(m_pendingSubscriptions.begin(), m_pendingSubscriptions.end());
    m_pendingSubscriptions.clear();
}

void EventManager::ApplyPendingUnsubscriptions()
{
    for (EventHandler* handler : m_pendingUnsubscriptions) {
        m_subscribers.erase(handler);
    }
    m_pendingUnsubscriptions.clear();
}
