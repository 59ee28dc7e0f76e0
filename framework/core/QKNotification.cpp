// Subscriptions of the notification channel, remembered per handler identity so that a handler is
// never subscribed twice, and the queued and immediate pushes.
#include "framework/core/QKNotification.h"

#include <algorithm>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"

namespace qk {

void QKNotification::AddNotification(int eventId, Function handler) {
    Add(eventId, MakeKey(nullptr, typeid(Function), handler), handler);
}

void QKNotification::RemoveNotification(int eventId, Function handler) {
    Remove(eventId, MakeKey(nullptr, typeid(Function), handler));
}

appfw::EventComponent* QKNotification::EventsFor(std::string_view operation, int eventId) {
    if (!GameEntryBase::Event) {
        QKDebug::Error(std::string(operation) + ": the event component is not registered; notice " +
                       std::to_string(eventId) + " is dropped.");
    }
    return GameEntryBase::Event;
}

bool QKNotification::IsSubscribed(const appfw::EventComponent& events, int eventId, const HandlerKey& key) {
    return std::any_of(s_Subscriptions.begin(), s_Subscriptions.end(), [&](const Subscription& s) {
        return s.Events.Get() == &events && s.EventId == eventId && s.Key == key && events.Check(eventId, s.Token);
    });
}

void QKNotification::Remember(int eventId, const HandlerKey& key, appfw::EventToken token) {
    // Records of the same handler whose subscription the component dropped (its shutdown), and records
    // on a component the registry no longer names, are stale.
    std::erase_if(s_Subscriptions, [&](const Subscription& s) {
        return !s.Events || (s.EventId == eventId && s.Key == key);
    });
    s_Subscriptions.push_back({RegisteredRef(GameEntryBase::Event), eventId, key, token});
}

void QKNotification::Remove(int eventId, const HandlerKey& key) {
    appfw::EventComponent* events = EventsFor("RemoveNotification", eventId);
    if (!events) return;
    std::erase_if(s_Subscriptions, [&](const Subscription& s) {
        if (s.Events.Get() != events || s.EventId != eventId || !(s.Key == key)) return false;
        events->Unsubscribe(eventId, s.Token);
        return true;
    });
}

namespace {

// The key is copied into the pooled record's own string, whose storage a reused record keeps: a key
// longer than a short string allocates only the first time a record holds one that long.
QKEventArgs* MakeNotice(int eventId, std::string_view key, std::any userData) {
    QKEventArgs* notice = QKEventArgs::Create(eventId, {}, std::move(userData));
    notice->EventType.assign(key);
    return notice;
}

}  // namespace

void QKNotification::Push(appfw::EventSender sender, int eventId, std::string_view key, std::any userData) {
    if (appfw::EventComponent* events = EventsFor("Push", eventId)) {
        events->Fire(sender, MakeNotice(eventId, key, std::move(userData)));
    }
}

void QKNotification::PushNow(appfw::EventSender sender, int eventId, std::string_view key, std::any userData) {
    if (appfw::EventComponent* events = EventsFor("PushNow", eventId)) {
        events->FireNow(sender, MakeNotice(eventId, key, std::move(userData)));
    }
}

void QKNotification::Reset() {
    for (const Subscription& s : s_Subscriptions) {
        if (appfw::EventComponent* events = s.Events.Get()) events->Unsubscribe(s.EventId, s.Token);
    }
    s_Subscriptions.clear();
}

}  // namespace qk
