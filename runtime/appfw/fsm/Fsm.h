// A finite state machine of state objects owned by the machine: one current state that is entered,
// updated every frame and left; states move the machine on by asking for the next state's type.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "runtime/appfw/base/TypeName.h"
#include "runtime/appfw/fsm/FsmData.h"
#include "runtime/engine/core/Log.h"

namespace appfw {

template <class TOwner>
class Fsm;

// Life of a state: OnInit once when the machine is built; OnEnter / OnUpdate / OnLeave each time it is
// current; OnDestroy once when the machine shuts down. The machine owns its states, so GetFsm() never
// dangles while a state runs.
template <class TOwner>
class FsmState {
public:
    FsmState() = default;
    FsmState(const FsmState&) = delete;
    FsmState& operator=(const FsmState&) = delete;
    virtual ~FsmState() = default;

protected:
    virtual void OnInit() {}
    virtual void OnEnter() {}
    // elapseSeconds is scaled game time, realElapseSeconds unscaled; both of the frame just passed.
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {}
    // isShutdown is true when the machine is being shut down rather than moving to another state.
    virtual void OnLeave(bool isShutdown) {}
    virtual void OnDestroy() {}

    // Leaves this state and enters TState at once, inside the call: OnLeave(false) of this state, then
    // OnEnter of the next, whose state time starts at 0. Only the current state may ask; anything else,
    // or a type the machine does not hold, is logged and changes nothing.
    template <class TState>
    void ChangeState() {
        m_Fsm->ChangeState(typeid(TState), this);
    }

    Fsm<TOwner>& GetFsm() const { return *m_Fsm; }

private:
    friend class Fsm<TOwner>;
    Fsm<TOwner>* m_Fsm = nullptr;
};

// Main thread only.
template <class TOwner>
class Fsm {
public:
    using State = FsmState<TOwner>;

    // Takes the states (one object per state type) and initialises each, in the given order.
    Fsm(std::string name, TOwner& owner, std::vector<std::unique_ptr<State>> states)
        : m_Name(std::move(name)), m_Owner(owner) {
        for (auto& state : states) {
            if (!state) {
                engine::Log::Error("FSM '" + m_Name + "': a null state is ignored.");
                continue;
            }
            if (Find(typeid(*state))) {
                engine::Log::Error("FSM '" + m_Name + "': state " + ReadableTypeName(typeid(*state)) + " is given twice.");
                continue;
            }
            state->m_Fsm = this;
            m_States.push_back(std::move(state));
        }
        for (auto& state : m_States) state->OnInit();
    }
    Fsm(const Fsm&) = delete;
    Fsm& operator=(const Fsm&) = delete;
    ~Fsm() { Shutdown(); }

    const std::string& Name() const { return m_Name; }
    TOwner& Owner() const { return m_Owner; }
    int StateCount() const { return static_cast<int>(m_States.size()); }
    bool IsRunning() const { return m_Current != nullptr; }
    bool IsDestroyed() const { return m_Destroyed; }
    State* CurrentState() const { return m_Current; }
    // Scaled seconds since the current state was entered.
    float CurrentStateTime() const { return m_CurrentStateTime; }

    template <class TState>
    bool HasState() const {
        return Find(typeid(TState)) != nullptr;
    }
    template <class TState>
    TState* GetState() const {
        return static_cast<TState*>(Find(typeid(TState)));
    }

    // Enters TState; false (logged) when the machine already runs, is destroyed, or lacks the state.
    template <class TState>
    bool Start() {
        if (m_Current || m_Destroyed) {
            engine::Log::Error("FSM '" + m_Name + "' is already running or destroyed.");
            return false;
        }
        State* state = Find(typeid(TState));
        if (!state) {
            engine::Log::Error("FSM '" + m_Name + "' can not start state " + ReadableTypeName(typeid(TState)) + " which is not held.");
            return false;
        }
        Enter(*state);
        return true;
    }

    void Update(float elapseSeconds, float realElapseSeconds) {
        if (!m_Current) return;
        m_CurrentStateTime += elapseSeconds;
        m_Current->OnUpdate(elapseSeconds, realElapseSeconds);
    }

    // The current state leaves (isShutdown true), then every state is destroyed in registration order.
    void Shutdown() {
        if (m_Destroyed) return;
        if (State* current = m_Current) {
            m_Current = nullptr;
            current->OnLeave(true);
        }
        for (auto& state : m_States) state->OnDestroy();
        m_States.clear();
        m_Data.Clear();
        m_Destroyed = true;
    }

    FsmData& Data() { return m_Data; }
    const FsmData& Data() const { return m_Data; }

private:
    friend class FsmState<TOwner>;

    void ChangeState(const std::type_info& type, const State* caller) {
        if (caller != m_Current) {
            engine::Log::Error("FSM '" + m_Name + "': only the current state may change the state (to " + ReadableTypeName(type) + ").");
            return;
        }
        State* next = Find(type);
        if (!next) {
            engine::Log::Error("FSM '" + m_Name + "' can not change to state " + ReadableTypeName(type) + " which is not held.");
            return;
        }
        m_Current->OnLeave(false);
        Enter(*next);
    }

    void Enter(State& state) {
        m_Current = &state;
        m_CurrentStateTime = 0.0f;
        state.OnEnter();
    }

    State* Find(const std::type_info& type) const {
        for (const auto& state : m_States)
            if (typeid(*state) == type) return state.get();
        return nullptr;
    }

    std::string m_Name;
    TOwner& m_Owner;
    std::vector<std::unique_ptr<State>> m_States;
    State* m_Current = nullptr;
    float m_CurrentStateTime = 0.0f;
    FsmData m_Data;
    bool m_Destroyed = false;
};

}  // namespace appfw
