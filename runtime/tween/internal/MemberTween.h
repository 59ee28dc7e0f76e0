// One tween over a getter/setter pair of a component, named at compile time, so that the tween's
// functions hold only a checked reference to the component (no allocation, nothing dangling): the
// shared core of the transform and UI shortcuts.
#pragma once

#include <cassert>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/tween/TweenManager.h"

namespace tween::detail {

inline TweenManager* Manager() {
    TweenManager* manager = TweenManager::Current();
    assert(manager && "shortcut tweens need a TweenManager");
    if (!manager) engine::Log::Error("Tween made without a TweenManager; nothing moves");
    return manager;
}

// Registers the tween under its target and property (so it can replace or be killed with others on
// the same property) and links its life to the target object.
template <class Owner>
Tween Targeted(Tween tween, const Owner& owner, TweenProperty property) {
    return tween.SetTarget(owner.Id(), property).SetLink(owner);
}

template <class Owner, class Value, Value (Owner::*Get)() const>
TweenGetter<Value> MemberGetter(engine::Ref<Owner> ref) {
    return [ref] {
        const Owner* owner = ref.Get();
        return owner ? (owner->*Get)() : Value{};
    };
}

template <class Owner, class Value, void (Owner::*Set)(Value)>
TweenSetter<Value> MemberSetter(engine::Ref<Owner> ref) {
    return [ref](Value value) {
        if (Owner* owner = ref.Get()) (owner->*Set)(value);
    };
}

template <class Owner, class Value, Value (Owner::*Get)() const, void (Owner::*Set)(Value)>
Tween MemberTween(Owner& owner, Value to, float duration, TweenProperty property) {
    TweenManager* manager = Manager();
    if (!manager) return {};
    const engine::Ref<Owner> ref(owner);
    return Targeted(manager->To<Value>(MemberGetter<Owner, Value, Get>(ref), MemberSetter<Owner, Value, Set>(ref), to,
                                       duration),
                    owner, property);
}

}  // namespace tween::detail
