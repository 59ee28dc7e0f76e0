// Dispatch of one UI event to the handlers on an object, and the bubbling rule: an event sent up a
// hierarchy goes to the first object, from the hit object upwards, that has a handler of its kind.
#pragma once

#include <type_traits>

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/events/EventData.h"

namespace engine::ExecuteEvents {

// A handler counts when its component is enabled on an object active in the hierarchy and not being
// destroyed. Calls go in component order; a handler that adds components during the call does not
// see them called for this event.
template <class Handler>
Handler* AsHandler(Component& component) {
    if (!component.IsActiveAndEnabled() || component.IsDestroying()) return nullptr;
    return dynamic_cast<Handler*>(&component);
}

template <class Handler>
bool CanHandleEvent(const GameObject* target) {
    if (!target) return false;
    for (int i = 0; i < target->ComponentCount(); ++i)
        if (AsHandler<Handler>(target->GetComponentAt(i))) return true;
    return false;
}

// Calls `function` (a handler member such as &IPointerDownHandler::OnPointerDown) on every handler of
// that kind on `target` alone. The used flag is cleared first. Returns whether any handler was called.
template <class Handler, class Data>
bool Execute(GameObject* target, std::type_identity_t<Data>& eventData, void (Handler::*function)(Data&)) {
    if (!target) return false;
    eventData.Reset();
    bool handled = false;
    const int count = target->ComponentCount();
    for (int i = 0; i < count && i < target->ComponentCount(); ++i) {
        if (Handler* handler = AsHandler<Handler>(target->GetComponentAt(i))) {
            (handler->*function)(eventData);
            handled = true;
        }
    }
    return handled;
}

inline GameObject* ParentObject(const GameObject& object) {
    Transform* parent = object.transform().Parent();
    return parent ? &parent->gameObject() : nullptr;
}

// `root` itself, then its ancestors: the first that can handle the event, or nullptr.
template <class Handler>
GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* object = root; object; object = ParentObject(*object))
        if (CanHandleEvent<Handler>(object)) return object;
    return nullptr;
}

// Sends the event to the first object from `root` upwards that handles it; returns that object.
template <class Handler, class Data>
GameObject* ExecuteHierarchy(GameObject* root, std::type_identity_t<Data>& eventData,
                             void (Handler::*function)(Data&)) {
    GameObject* handler = GetEventHandler<Handler>(root);
    if (handler) Execute<Handler, Data>(handler, eventData, function);
    return handler;
}

}  // namespace engine::ExecuteEvents
