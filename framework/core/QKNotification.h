// The game-wide notification channel over the framework's event component: notices by channel id and
// key, delivered queued (next event dispatch) or at once, to handlers that are subscribed only once.
#pragma once

#include <any>
#include <array>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "framework/core/MemberTable.h"
#include "framework/core/QKEventArgs.h"
#include "runtime/appfw/event/EventArgsCast.h"
#include "runtime/appfw/event/EventComponent.h"

namespace qk {

// Main thread only, through GameEntryBase::Event (every call logs an error and does nothing while it is
// not registered). A handler is a free function or an object's member function; the same one (same
// function, or same object and member) is subscribed to an id at most once. A subscribed object must be
// removed before it is destroyed. Reset takes every subscription back from the registered event
// component and forgets them (the framework shutdown and GameEntryBase::ResetProcessState call it).
class QKNotification {
public:
    using Function = void (*)(appfw::EventSender sender, const QKEventArgs& e);
    template <class T>
    using Method = void (T::*)(appfw::EventSender sender, const QKEventArgs& e);

    static void AddNotification(int eventId, Function handler);
    // The object is named by the class that declares the member (a subclass object is accepted).
    template <class T>
    static void AddNotification(int eventId, std::type_identity_t<T>& target, Method<T> method) {
        Add(eventId, KeyOf(target, method), MemberCall<T, appfw::EventSender, const QKEventArgs&>(target, method));
    }
    // Nothing happens when the handler is not subscribed for that id.
    static void RemoveNotification(int eventId, Function handler);
    template <class T>
    static void RemoveNotification(int eventId, std::type_identity_t<T>& target, Method<T> method) {
        Remove(eventId, KeyOf(target, method));
    }

    // Handlers run at the event component's next Update, not inside the call.
    static void Push(appfw::EventSender sender, int eventId, std::string_view key, std::any userData = {});
    // Every handler of the id has run when the call returns.
    static void PushNow(appfw::EventSender sender, int eventId, std::string_view key, std::any userData = {});

    static void Reset();

private:
    // Identity of a handler: the function, or the object with its member (compared by its bytes).
    struct HandlerKey {
        const void* Target = nullptr;
        const std::type_info* Type = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> Callee{};
        bool operator==(const HandlerKey& other) const {
            return Target == other.Target && *Type == *other.Type && Callee == other.Callee;
        }
    };

    template <class Callable>
    static HandlerKey MakeKey(const void* target, const std::type_info& type, const Callable& callee) {
        static_assert(sizeof(Callable) <= sizeof(HandlerKey::Callee), "unexpected handler size");
        HandlerKey key{target, &type, {}};
        std::memcpy(key.Callee.data(), &callee, sizeof(Callable));
        return key;
    }
    template <class T>
    static HandlerKey KeyOf(T& target, Method<T> method) {
        return MakeKey(&target, typeid(T), method);
    }
    template <class Handler>
    static void Add(int eventId, const HandlerKey& key, Handler handler) {
        appfw::EventComponent* events = EventsFor("AddNotification", eventId);
        if (!events || IsSubscribed(*events, eventId, key)) return;
        auto call = [handler](appfw::EventSender sender, const appfw::GameEventArgs& e) {
            if (const auto* notice = appfw::EventArgsAs<QKEventArgs>(e, "QKNotification")) handler(sender, *notice);
        };
        // Within std::function's inline room, so that a subscription (a form's or a snake's at each
        // opening or showing) allocates nothing.
        static_assert(sizeof(call) <= 2 * sizeof(void*) && std::is_trivially_copyable_v<decltype(call)>);
        Remember(eventId, key, events->Subscribe(eventId, call));
    }
    static void Remove(int eventId, const HandlerKey& key);
    static appfw::EventComponent* EventsFor(std::string_view operation, int eventId);
    static bool IsSubscribed(const appfw::EventComponent& events, int eventId, const HandlerKey& key);
    // Records a subscription made on the registered event component.
    static void Remember(int eventId, const HandlerKey& key, appfw::EventToken token);

    // The event component is held by checked handle: a subscription made on a component that the
    // registry no longer names (a reset, a fixture's component gone) is stale and never followed.
    struct Subscription {
        RegisteredRef<appfw::EventComponent> Events;
        int EventId;
        HandlerKey Key;
        appfw::EventToken Token;
    };
    static inline std::vector<Subscription> s_Subscriptions;
};

}  // namespace qk
