// The subscriptions a form or a list cell holds (event component, notification channel, button clicks),
// taken back together: the form base clears its set on close, and every set clears itself when destroyed.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/MemberTable.h"
#include "framework/core/QKNotification.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/core/Signal.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Button;
}

namespace qk::main {

// Main thread only. Taken back in the order they were made; what they were made on may be gone by then
// (a reset event component, a destroyed button), and is then left alone.
class FormSubscriptions {
public:
    template <class T>
    using EventMethod = void (T::*)(appfw::EventSender sender, const appfw::GameEventArgs& e);

    FormSubscriptions() = default;
    // A copy (a form instantiated from its template) starts with none: handlers name their own object.
    FormSubscriptions(const FormSubscriptions&) {}
    FormSubscriptions& operator=(const FormSubscriptions&) = delete;
    ~FormSubscriptions() { Clear(); }

    // `handler` on event `eventId` of the registered event component (GameEntryBase::Event). Nothing
    // without one, or when the set holds that id already (a form opened twice hears an event once).
    void Subscribe(int eventId, appfw::EventHandler handler);
    template <class T>
    void Subscribe(int eventId, std::type_identity_t<T>& target, EventMethod<T> method) {
        Subscribe(eventId, MemberCall<T, appfw::EventSender, const appfw::GameEventArgs&>(target, method));
    }
    // A subscription made on the registered event component, taken back with the rest.
    void Add(int eventId, appfw::EventToken token);
    // `method` of `target` on notification channel `eventId` (QKNotification, which subscribes a handler once).
    template <class T>
    void AddNotification(int eventId, std::type_identity_t<T>& target, QKNotification::Method<T> method) {
        QKNotification::AddNotification<T>(eventId, target, method);
        using Members = MemberTable<T, QKNotification::Method<T>>;
        // The member by its index, so that the take-back fits std::function's inline room.
        auto take = [object = &target, member = Members::IndexOf(method), eventId] {
            QKNotification::RemoveNotification<T>(eventId, *object, Members::At(member));
        };
        static_assert(sizeof(take) <= 2 * sizeof(void*));
        m_Undo.push_back(take);
    }
    // `handler` on the `signal` of the component `owner` (a toggle's OnValueChanged); nothing without an
    // owner, and nothing to take back once the owner is gone.
    template <class C, class... Args>
    void Subscribe(C* owner, engine::Signal<Args...>& (C::*signal)(), std::type_identity_t<std::function<void(Args...)>> handler) {
        if (!owner) return;
        const engine::SubscriptionToken token = (owner->*signal)().Subscribe(std::move(handler));
        m_Undo.push_back([target = engine::Ref<C>(owner), signal, token] {
            if (C* live = target.Get()) (live->*signal)().Unsubscribe(token);
        });
    }
    // `handler` on every click of `button`; nothing without a button.
    void OnClick(engine::Button* button, std::function<void()> handler);

    // Takes every subscription back; the set can be filled again.
    void Clear();
    bool Holds(int eventId) const;

private:
    std::vector<int> m_EventIds;               // the event component's ids held
    std::vector<std::function<void()>> m_Undo;  // one per subscription, in the order made; storage kept
};

}  // namespace qk::main
