// The framework's event component: handlers subscribe to event ids; events are fired queued (dispatched
// on the component's next Update, in firing order) or now (dispatched inside the call).
#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "runtime/appfw/event/GameEventArgs.h"
#include "runtime/engine/core/Signal.h"

namespace appfw {

// Who fired an event: an identity to compare with, never dereferenced by the component. For a queued
// event the sender may be gone by the time the event is dispatched.
using EventSender = const void*;
using EventHandler = std::function<void(EventSender sender, const GameEventArgs& e)>;
using EventToken = engine::SubscriptionToken;  // 0 is none

// Main thread only; worker threads hand their results over through the main-thread queue first.
//
// Ownership of event arguments: Fire and FireNow take over a record acquired from the reference pool and
// give it back to the pool once every handler has run; handlers must not keep it. A null record, or one
// that is not in use from the pool, is logged as an error and not fired (the caller keeps what it had).
//
// Changes during a dispatch (one rule for both kinds of fire): a handler unsubscribed while an event is
// being dispatched is not called from that moment on; a handler subscribed while an event is being
// dispatched is first called for the next event dispatched to its id. Events fired (queued) while
// Update dispatches wait for the next Update, so one Update never runs more than what was queued before it.
class EventComponent {
public:
    EventComponent() = default;
    EventComponent(const EventComponent&) = delete;
    EventComponent& operator=(const EventComponent&) = delete;
    ~EventComponent();

    EventToken Subscribe(int id, EventHandler handler);
    // False when the token is not subscribed to that id (already removed, or never); nothing else happens.
    bool Unsubscribe(int id, EventToken token);
    bool Check(int id, EventToken token) const;
    int Count(int id) const;
    // Number of queued events waiting for the next Update.
    int EventCount() const { return static_cast<int>(m_Queue.size()); }

    // Called (instead of nothing) for an event whose id has no handler; empty to drop such events.
    void SetDefaultHandler(EventHandler handler) { m_DefaultHandler = std::move(handler); }

    // Queues the event for the next Update.
    void Fire(EventSender sender, GameEventArgs* e);
    // Dispatches the event to its handlers before returning.
    void FireNow(EventSender sender, GameEventArgs* e);

    // Dispatches the events queued before this call, in firing order. Once per frame, from the frame loop.
    void Update();

    // Gives every queued event back to the pool undelivered and drops all handlers.
    void Shutdown();

private:
    struct QueuedEvent {
        EventSender Sender;
        GameEventArgs* Args;
    };
    using HandlerList = engine::Signal<EventSender, const GameEventArgs&>;

    bool Accepts(const GameEventArgs* e) const;
    void Dispatch(EventSender sender, GameEventArgs& e);

    std::unordered_map<int, HandlerList> m_Handlers;  // lookup only; dispatch order is per list
    std::vector<QueuedEvent> m_Queue;
    std::vector<QueuedEvent> m_Dispatching;  // the batch Update is working through
    EventHandler m_DefaultHandler;
    bool m_Updating = false;
};

}  // namespace appfw
