// AnimatorController: the shared, read-only description an animator plays: parameters (bools and
// triggers), named states with their clips, and the transitions between them with their conditions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine/animation/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType : std::uint8_t { Bool, Trigger };

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Bool;
    bool DefaultValue = false;  // bools only
};

// If: the bool is true, or the trigger is set. IfNot: the bool is false (not for triggers).
enum class AnimatorConditionMode : std::uint8_t { If, IfNot };

struct AnimatorCondition {
    int Parameter = -1;  // index into the controller's parameters
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
};

inline constexpr int AnyState = -1;

// Taken when every condition holds and, with an exit time, once the state's normalised time has
// reached ExitTime (a looping state below 1: each time a loop passes that fraction). A transition
// with neither conditions nor exit time is never taken. The switch is immediate (no cross-fade); the
// triggers among its conditions are consumed.
struct AnimatorTransition {
    int From = AnyState;  // a state index, or AnyState
    int To = 0;
    bool HasExitTime = false;
    float ExitTime = 1.0f;  // normalised: 1 is the end of the first pass
    std::vector<AnimatorCondition> Conditions;
    // For AnyState transitions: whether one may restart the state it leads to. Off by default, so a
    // bool condition does not restart its state every frame.
    bool CanTransitionToSelf = false;
};

struct AnimatorState {
    std::string Name;
    std::shared_ptr<const AnimationClip> Clip;  // none: the state only takes time
    float Speed = 1.0f;                         // multiplies the animator's speed; >= 0
    float Length = 0.0f;                        // seconds of a pass when there is no clip
    bool Loop = false;                          // when there is no clip

    float PassLength() const { return Clip ? Clip->Length() : Length; }
    bool IsLooping() const { return Clip ? Clip->IsLooping() : Loop; }
};

class AnimatorController {
public:
    // Each returns the new index. Names must be unique (asserted; the JSON reader rejects repeats).
    int AddParameter(AnimatorParameter parameter);
    int AddState(AnimatorState state);
    void AddTransition(AnimatorTransition transition);
    // The state an animator enters when it starts; the first state added unless set.
    void SetDefaultState(int state) { m_DefaultState = state; }

    int FindParameter(std::string_view name) const;  // -1 when missing
    int FindState(std::string_view name) const;      // -1 when missing

    const std::vector<AnimatorParameter>& Parameters() const { return m_Parameters; }
    const std::vector<AnimatorState>& States() const { return m_States; }
    // In the order added; any-state transitions are tried before the current state's own.
    const std::vector<AnimatorTransition>& Transitions() const { return m_Transitions; }
    int DefaultState() const { return m_States.empty() ? -1 : m_DefaultState; }

private:
    std::vector<AnimatorParameter> m_Parameters;
    std::vector<AnimatorState> m_States;
    std::vector<AnimatorTransition> m_Transitions;
    int m_DefaultState = 0;
};

}  // namespace engine
