// Who a timer belongs to: the checked id of a live engine::Object. The scheduler looks the owner up
// before every callback, so a timer never calls into an owner that is gone: it is dropped instead.
#pragma once

#include "runtime/engine/scene/Object.h"

namespace timer {

// Built from the owner itself (a component, a game object, or a plain object's TimerOwnerToken), never
// from an address or a made-up number, so that the key cannot outlive or mistake its owner.
class TimerOwner {
public:
    TimerOwner() = default;  // none: the timer runs until it ends or is cancelled
    TimerOwner(const engine::Object& owner) : m_Id(owner.Id()) {}  // NOLINT(google-explicit-constructor)

    engine::ObjectId Id() const { return m_Id; }
    bool IsNone() const { return m_Id == 0; }
    // True while the owner lives; always true for none.
    bool IsAlive() const { return m_Id == 0 || engine::Object::Find(m_Id) != nullptr; }
    friend bool operator==(const TimerOwner&, const TimerOwner&) = default;

private:
    engine::ObjectId m_Id = 0;
};

// What a plain object (a service, a queue, a simulated bridge) holds so that its timers die with it.
// A copy is a new owner, with no timers.
class TimerOwnerToken final : public engine::Object {};

}  // namespace timer
